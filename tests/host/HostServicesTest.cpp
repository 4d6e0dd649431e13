#include "host/desktop/HostServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/desktop/DesktopJavaBridge.h"
#include "host/desktop/HostOptions.h"
#include "platform/jni/TableJavaBridge.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(HostServices, ServicesAddressesAreCheckedBeforeUse) {
    for (const char* good :
         {"http://127.0.0.1:8080", "https://services.example.org/base", "http://localhost"}) {
        HostOptions o;
        std::string error;
        EXPECT_TRUE(HostOptions::parse({"--services", good}, o, error)) << good << error;
        EXPECT_EQ(o.servicesUrl, good);
    }
    for (const char* bad : {"ftp://x", "127.0.0.1:8080", "http://", "http://a b",
                            "http://h/$(reboot)", "file:///etc/passwd"}) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(HostOptions::parse({"--services", bad}, o, error)) << bad;
        EXPECT_NE(error.find("--services"), std::string::npos) << error;
    }
}

TEST(HostServices, DesktopAnswersComeFromTheLocaleAndTheDataFolder) {
    EXPECT_EQ(DesktopJavaBridge::languageOf("de_AT.UTF-8"), "de");
    EXPECT_EQ(DesktopJavaBridge::countryOf("de_AT.UTF-8"), "at");
    EXPECT_EQ(DesktopJavaBridge::languageOf("C.UTF-8"), "");
    EXPECT_EQ(DesktopJavaBridge::countryOf("fr"), "");
    EXPECT_EQ(DesktopJavaBridge::countryOf("pt_BR@euro"), "br");

    testsupport::TempFolder folder;
    folder.write("installed_apps.txt", "com.one.app\r\ncom.two.app \n");
    auto bridge = DesktopJavaBridge::create(folder.path(), false, true);
    const auto installed = [&](const std::string& id) {
        auto v = bridge->callStatic("com/pemtik/pemtikSDK/AppHelperEx", "isAppInstalled",
                                    "(Ljava/lang/String;)Z", {id});
        return v && std::get<bool>(*v);
    };
    EXPECT_TRUE(installed("com.one.app"));
    EXPECT_TRUE(installed("com.two.app"));
    EXPECT_FALSE(installed("com.one"));
    // Regression: the list was read through a link planted in its place.
    folder.write("elsewhere.txt", "com.linked.app\n");
    std::filesystem::remove(folder.file("installed_apps.txt"));
    std::filesystem::create_symlink(folder.file("elsewhere.txt"),
                                    folder.file("installed_apps.txt"));
    EXPECT_FALSE(installed("com.linked.app"));
    EXPECT_FALSE(installed("com.one.app"));
    auto network =
        bridge->callStatic("com/pemtik/pemtikSDK/AppHelperEx", "isNetworkAvailable", "()Z", {});
    ASSERT_TRUE(network.has_value());
    EXPECT_TRUE(std::get<bool>(*network));  // local services count as reachable
    auto version = bridge->callStatic("com/pemtik/pemtikSDK/AppHelperEx", "getAppVersion",
                                      "()Ljava/lang/String;", {});
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(std::get<std::string>(*version), "1.0.0");
    // Links are only logged here; the answer is still a void success.
    EXPECT_TRUE(bridge
                    ->callStatic("com/pemtik/pemtikSDK/AppHelperEx", "openIntent",
                                 "(Ljava/lang/String;)V", {std::string("market://x; rm -rf /")})
                    .has_value());
}

TEST(HostServices, TheEmbeddedServerStartsOnAFreePortOfTheDataFolder) {
    testsupport::TempFolder folder;
    HostServices first, second;
    ASSERT_TRUE(first.start(folder.path(), "", false));
    ASSERT_TRUE(second.start(folder.path(), "", false));
    EXPECT_NE(first.baseUrl(), second.baseUrl());
    EXPECT_EQ(first.baseUrl().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_TRUE(folder.exists("services.db"));
    HostServices named;
    ASSERT_TRUE(named.start(folder.path(), "http://127.0.0.1:9/", false));
    EXPECT_EQ(named.baseUrl(), "http://127.0.0.1:9");
    setJavaBridge(nullptr);
}

}  // namespace

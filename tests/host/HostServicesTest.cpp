/*
 * Checks the desktop host's services: the embedded server with its SQLite database, the address
 * given by --services, and the answers of the desktop Java bridge. HostServices::start takes a
 * data folder, reuses or rebuilds services.db in it and then offers a base URL, which stays empty
 * when no database can be made. The service base URL and the Java bridge are settings of the whole
 * process, so tests that touch them may have to put them back at the end.
 */
#include "host/desktop/HostServices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <filesystem>

#include "host/desktop/DesktopJavaBridge.h"
#include "host/desktop/HostOptions.h"
#include "platform/jni/TableJavaBridge.h"
#include "platform/net/ServiceEndpoint.h"
#include "server/ServicesServer.h"
#include "server/ServicesStore.h"
#include "tests/support/TempFolder.h"

namespace {

// A good services database with one edit in it, made by the server itself.
void makeDatabase(const std::string& path) {
    ServicesServer server;
    ASSERT_TRUE(server.start(path));
    // 77 differs from the seeded 10, so a later read of rewards_val tells a kept database from a
    // rebuilt one.
    ASSERT_TRUE(server.store().setDocument("config", R"({"rewards_val":77})"));
    server.stop();
}

TEST(HostServices, AnUnusableDatabaseIsSetAsideAndMadeAnew) {
    struct Case {
        const char* name;
        // Puts services.db into its bad state before any HostServices has seen the folder.
        std::function<void(const testsupport::TempFolder&, const std::string& db)> damage;
    };
    const Case cases[] = {
        {"truncated",
         [](const testsupport::TempFolder&, const std::string& db) {
             // SQLite's file header takes the first 100 bytes, so a cut at 1000 leaves the header
             // whole and loses the data behind it.
             makeDatabase(db);
             ::truncate(db.c_str(), 1000);
         }},
        {"zeroed",
         [](const testsupport::TempFolder& f, const std::string& db) {
             makeDatabase(db);
             // The real size is kept so that only the contents are wrong, not the length.
             const auto size = std::filesystem::file_size(db);
             f.write("services.db", std::string(size, '\0'));
         }},
        {"text", [](const testsupport::TempFolder& f,
                    const std::string&) { f.write("services.db", "not a database"); }},
        {"wrong schema",
         [](const testsupport::TempFolder&, const std::string& db) {
             // This is a sound SQLite file whose installs table has the wrong columns, so the
             // damage shows only when the schema is used, not when the file is opened.
             sqlite3* handle = nullptr;
             sqlite3_open(db.c_str(), &handle);
             sqlite3_exec(handle, "CREATE TABLE installs (x);", nullptr, nullptr, nullptr);
             sqlite3_close(handle);
         }},
        {"folder",
         [](const testsupport::TempFolder&, const std::string& db) {
             // The inner folder makes services.db a non-empty directory, which a plain remove
             // would not delete.
             std::filesystem::create_directories(db + "/inside");
         }},
        {"link to a decoy",
         [](const testsupport::TempFolder& f, const std::string& db) {
             // The decoy is a good database holding 77. Following the link would therefore serve
             // 77 instead of the seeded 10, and writing through it would change the decoy's bytes.
             makeDatabase(f.file("decoy.db"));
             std::filesystem::create_symlink(f.file("decoy.db"), db);
         }},
    };
    for (const auto& c : cases) {
        testsupport::TempFolder folder;
        const std::string db = folder.file("services.db");
        c.damage(folder, db);
        // Only the link case creates a decoy; in the others both reads meet a missing file and the
        // later comparison has nothing to find.
        const std::string decoyBefore = folder.read("decoy.db");
        HostServices services;
        services.start(folder.path(), "", false);
        ASSERT_FALSE(services.baseUrl().empty()) << c.name;
        // The rebuilt database serves the seed.
        auto store = ServicesStore::open(db);
        ASSERT_NE(store, nullptr) << c.name;
        // value_or turns a missing document into text without the seed, so the check fails with a
        // message instead of reading an empty optional.
        EXPECT_NE(store->document("config").value_or("").find("\"rewards_val\":10"),
                  std::string::npos)
            << c.name;
        // exists follows links and is false for a dangling one, so is_symlink is needed to
        // recognise a link that was moved aside.
        EXPECT_TRUE(std::filesystem::exists(db + ".corrupt") ||
                    std::filesystem::is_symlink(db + ".corrupt"))
            << c.name << ": the damaged one is kept";
        EXPECT_FALSE(std::filesystem::is_symlink(db)) << c.name;
        EXPECT_EQ(folder.read("decoy.db"), decoyBefore) << c.name;
        services.stop();
    }
    setServiceBaseUrl("");
}

TEST(HostServices, AGoodDatabaseKeepsItsEditsAndADatabaseThatCannotBeMadeLeavesTheServicesDown) {
    testsupport::TempFolder folder;
    const std::string db = folder.file("services.db");
    makeDatabase(db);
    {
        HostServices services;
        services.start(folder.path(), "", false);
        ASSERT_FALSE(services.baseUrl().empty());
        EXPECT_FALSE(std::filesystem::exists(db + ".corrupt"));
    }
    // The edit outlives a start and a shutdown, which shows that a good database is opened as it
    // stands and not seeded again.
    EXPECT_NE(ServicesStore::open(db)->document("config").value_or("").find("77"),
              std::string::npos);

    // A folder in its place that cannot be moved aside either: no services, and no failure.
    testsupport::TempFolder stuck;
    // Both names are taken by non-empty folders, so services.db cannot be renamed over
    // services.db.corrupt. The check at the end makes sure the older folder was not deleted to
    // make room.
    std::filesystem::create_directories(stuck.file("services.db/x"));
    std::filesystem::create_directories(stuck.file("services.db.corrupt/y"));
    HostServices services;
    services.start(stuck.path(), "", false);
    EXPECT_TRUE(services.baseUrl().empty());
    EXPECT_TRUE(serviceBaseUrl().empty());
    EXPECT_TRUE(std::filesystem::exists(stuck.file("services.db.corrupt/y")));
}

TEST(HostServices, ServicesAddressesAreCheckedBeforeUse) {
    for (const char* good :
         {"http://127.0.0.1:8080", "https://services.example.org/base", "http://localhost"}) {
        HostOptions o;
        std::string error;
        EXPECT_TRUE(HostOptions::parse({"--services", good}, o, error)) << good << error;
        EXPECT_EQ(o.servicesUrl, good);
    }
    // These fail for different reasons: a scheme other than http or https, no scheme, no host, a
    // space, and shell characters in the path.
    for (const char* bad : {"ftp://x", "127.0.0.1:8080", "http://", "http://a b",
                            "http://h/$(reboot)", "file:///etc/passwd"}) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(HostOptions::parse({"--services", bad}, o, error)) << bad;
        EXPECT_NE(error.find("--services"), std::string::npos) << error;
    }
}

TEST(HostServices, DesktopAnswersComeFromTheLocaleAndTheDataFolder) {
    // The language is the part before the underscore and the country the part after it in lower
    // case, with an encoding or @ modifier cut off: de_AT.UTF-8 gives de and at. The C locale
    // names no language, and fr alone has no country.
    EXPECT_EQ(DesktopJavaBridge::languageOf("de_AT.UTF-8"), "de");
    EXPECT_EQ(DesktopJavaBridge::countryOf("de_AT.UTF-8"), "at");
    EXPECT_EQ(DesktopJavaBridge::languageOf("C.UTF-8"), "");
    EXPECT_EQ(DesktopJavaBridge::countryOf("fr"), "");
    EXPECT_EQ(DesktopJavaBridge::countryOf("pt_BR@euro"), "br");

    testsupport::TempFolder folder;
    // The carriage return and the trailing space must be trimmed for these two names to match.
    folder.write("installed_apps.txt", "com.one.app\r\ncom.two.app \n");
    auto bridge = DesktopJavaBridge::create(folder.path(), false, true);
    const auto installed = [&](const std::string& id) {
        // A call the bridge does not answer gives an empty optional, which counts here as not
        // installed.
        auto v = bridge->callStatic("com/pemtik/pemtikSDK/AppHelperEx", "isAppInstalled",
                                    "(Ljava/lang/String;)Z", {id});
        return v && std::get<bool>(*v);
    };
    EXPECT_TRUE(installed("com.one.app"));
    EXPECT_TRUE(installed("com.two.app"));
    // Names are compared whole, so the beginning of a listed name is not enough.
    EXPECT_FALSE(installed("com.one"));
    // Regression: the list was read through a link planted in its place.
    folder.write("elsewhere.txt", "com.linked.app\n");
    std::filesystem::remove(folder.file("installed_apps.txt"));
    std::filesystem::create_symlink(folder.file("elsewhere.txt"),
                                    folder.file("installed_apps.txt"));
    EXPECT_FALSE(installed("com.linked.app"));
    // This name was found earlier through the same bridge, so the list is read again at each call
    // and not remembered.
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
    first.start(folder.path(), "", false);
    // Both servers run at once on the same folder, so the second has to take another port and
    // share the database file.
    second.start(folder.path(), "", false);
    EXPECT_NE(first.baseUrl(), second.baseUrl());
    EXPECT_EQ(first.baseUrl().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_TRUE(folder.exists("services.db"));
    HostServices named;
    // A given address is used in place of an embedded server's, with its trailing slash dropped.
    named.start(folder.path(), "http://127.0.0.1:9/", false);
    EXPECT_EQ(named.baseUrl(), "http://127.0.0.1:9");
    setJavaBridge(nullptr);
}

}  // namespace

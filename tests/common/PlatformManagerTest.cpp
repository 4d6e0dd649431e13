/*
 * Checks the platform manager, sharing and icon look-up without a JVM: a table bridge answers Java
 * calls from lambdas registered by class, method and signature. A test registers just the answers
 * it needs, so a call with no entry exercises the default. Icon addresses are first parsed from
 * literal pages and then fetched from a local services server, whose address is set as the service
 * base.
 */
#include "_common/PlatformManager.h"
#include "_common/SnsManager.h"
#include "_common/network/ImageCacheManager.h"

#include <gtest/gtest.h>

#include "platform/jni/TableJavaBridge.h"
#include "platform/net/ServiceEndpoint.h"
#include "server/ServicesServer.h"
#include "tests/support/ServicesFixture.h"

namespace {

constexpr const char* kHelper = "com/pemtik/pemtikSDK/AppHelperEx";

// Records each address handed to openIntent, so tests can tell a refused page from an opened one.
class PlatformManagerTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        // Goes first because the bridge used below belongs to the base fixture.
        ServicesFixture::SetUp();
        bridge->set(kHelper, "openIntent", "(Ljava/lang/String;)V",
                    [this](const std::vector<JavaValue>& a) -> std::optional<JavaValue> {
                        opened.push_back(std::get<std::string>(a[0]));
                        // An empty alternative still counts as an answer, which is how a void
                        // method reports success.
                        return JavaValue(std::monostate{});
                    });
    }
    PlatformManager* pm = PlatformManager::getInstance();
    std::vector<std::string> opened;
};

TEST_F(PlatformManagerTest, AnswersOfTheWrongKindOrNoneGiveTheDefaults) {
    // The signature promises a String but the answer is an int, so the language falls back as if
    // nothing had come.
    bridge->set(
        kHelper, "getDeviceLanguageCode", "()Ljava/lang/String;",
        [](const std::vector<JavaValue>&) -> std::optional<JavaValue> { return JavaValue(7); });
    EXPECT_EQ(pm->getDeviceLanguageCode(), "en");
    EXPECT_EQ(pm->getAppVersion(), "1.0");
    EXPECT_FALSE(pm->getPortraitOnDevice());
    EXPECT_FALSE(pm->getLandscapeOnDevice());
    EXPECT_FLOAT_EQ(pm->getDeviceTimeZone(), 0.f);
    // Starts at a value other than the expected 3, so the check shows that it was written.
    int level = 0;
    EXPECT_TRUE(pm->isLowLevelDevice(level));  // no OS version
    EXPECT_EQ(level, 3);
    setJavaBridge(nullptr);
    // With no bridge at all the same kind of default applies; nothing is called through a null
    // pointer.
    EXPECT_EQ(pm->getDeviceCountryCode(), "en");
    EXPECT_FALSE(pm->isAppInstalled("a.b"));
}

TEST_F(PlatformManagerTest, StorePagesOpenOnlyForPackageNames) {
    pm->runAppStore("");
    pm->runAppStore("com.kestrovanlind.glowmoles");
    pm->runAppStore("a&b=c");
    pm->runAppStore("x\"><script>");
    // Four calls but two entries: names with characters such as & or quotes never reach the
    // bridge.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"market://search?q=pub:Kestrovanlind",
                                        "market://details?id=com.kestrovanlind.glowmoles"}));
}

TEST_F(PlatformManagerTest, IconAddressIsReadAfterTheAnchorOfAStorePage) {
    struct Case {
        const char* page;
        const char* url;
    };
    // The anchor is the matching data-docid or the known class, and only an image after it counts.
    // "//cdn/i.png" has no scheme and gains https, while an address cut off before its closing
    // quote is taken to the end of the page.
    const Case cases[] = {
        {R"(<div data-docid="a.b"><span><img x src="//cdn/i.png" y></div>)", "https://cdn/i.png"},
        {R"(<div class="dQrBL"><img src="http://h/i.png"></div>)", "http://h/i.png"},
        {R"(<img src="http://before.png"><div data-docid="a.b"></div>)", ""},
        {R"(<div data-docid="a.c"><img src="http://other.png"></div>)", ""},
        {R"(<div data-docid="a.b"><img src="http://cut)", "http://cut"},
        {R"(<div data-docid="a.b"><img alt=x>)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformManager::findIconUrl(c.page, "a.b"), c.url) << c.page;
}

TEST_F(PlatformManagerTest, IconAddressComesFromTheServicesStorePage) {
    ServicesServer server;
    ASSERT_TRUE(server.start(folder.file("s.db")));
    setServiceBaseUrl(server.baseUrl());
    const std::string url = pm->getAppIconUrl("com.kestrovanlind.glowmoles");
    // Relative, so it holds no port and can be saved across server restarts.
    EXPECT_EQ(url, "/icons/com.kestrovanlind.glowmoles.png");
    EXPECT_EQ(pm->getAppIconUrl("../etc"), "");
    server.stop();
    EXPECT_EQ(pm->getAppIconUrl("com.kestrovanlind.glowmoles"), "");  // down: empty

    // A saved address still fetches its icon from a server on another port.
    ServicesServer moved;
    ASSERT_TRUE(moved.start(folder.file("s.db")));
    setServiceBaseUrl(moved.baseUrl());
    // The address saved from the first server is joined to the second one's base.
    EXPECT_EQ(resolveServiceUrl(url), moved.baseUrl() + url);
    EXPECT_TRUE(ImageCacheManager::getInstance()->saveLocalCacheFileFromUrl(url, nullptr));
    EXPECT_NE(ImageCacheManager::getInstance()->getLocalCacheImageFromUrl(url), nullptr);
    setServiceBaseUrl("");
    EXPECT_EQ(resolveServiceUrl(url), "");
    // An absolute address passes through unchanged and needs no base.
    EXPECT_EQ(resolveServiceUrl("http://h/i.png"), "http://h/i.png");
}

TEST_F(PlatformManagerTest, ShareReachesTheHandlerOrReportsItMissing) {
    // Nothing is registered for the share handler yet, so the call has to report failure.
    EXPECT_FALSE(SnsManager::getInstance()->sendImageShare("T", "text", "/c.png"));
    std::string shared;
    bridge->set(SnsManager::kHandlerClass, "openShareLink",
                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                [&](const std::vector<JavaValue>& a) -> std::optional<JavaValue> {
                    shared = std::get<std::string>(a[0]) + "|" + std::get<std::string>(a[2]);
                    return JavaValue(std::monostate{});
                });
    EXPECT_TRUE(SnsManager::getInstance()->sendImageShare("T", "text", "/c.png"));
    EXPECT_EQ(shared, "T|/c.png");
}

// The width stays 640 and the height follows the screen: 640 × 1920 / 1080 = 1137.78. The tablet
// gives 853.33, so the design height of 960 is no lower limit. The narrow screen would give 640 ×
// 2000 / 400 = 3200 and is capped at 2048.
TEST_F(PlatformManagerTest, DynamicDesignSizeFollowsTheScreenShape) {
    const engine::Size design{640, 960}, maximum{640, 2048};
    const auto tall = PlatformManager::dynamicDesignSize({1080, 1920}, design, maximum);
    EXPECT_FLOAT_EQ(tall.width, 640.f);
    EXPECT_NEAR(tall.height, 1137.78f, 0.01f);
    const auto tablet = PlatformManager::dynamicDesignSize({1536, 2048}, design, maximum);
    EXPECT_FLOAT_EQ(tablet.width, 640.f);
    EXPECT_NEAR(tablet.height, 853.33f, 0.01f);
    const auto needle = PlatformManager::dynamicDesignSize({400, 2000}, design, maximum);
    EXPECT_FLOAT_EQ(needle.height, 2048.f);
}

}  // namespace

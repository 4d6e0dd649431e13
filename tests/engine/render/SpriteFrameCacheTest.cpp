/*
 * Loads sprite sheets from plist files written to a temporary asset folder and checks what the
 * frame cache makes of them. The sheet and frame helpers assemble the XML, the fixture supplies a
 * 64 x 32 picture for it, and the tests then load by file name and look frames up by their own
 * names. A sheet that cannot be used as a whole fails to load, while a bad entry costs only
 * itself. The frame and texture caches are singletons shared by the tests, so the fixture empties
 * both after each one.
 */
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/TempAssets.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Wraps the frame entries in a complete format 2 plist. The declared size, {64,32}, matches the
// picture written by SetUp; the texture name can be replaced to point at a picture that is not
// there.
std::string sheet(const std::string& frames, const std::string& texture = "sheet.png") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>)" +
           texture + R"(</string><key>size</key><string>{64,32}</string></dict></dict></plist>)";
}

// Builds one entry of the frames dictionary. With a null source the sourceSize key is left out
// altogether, which lets a test see the original size fall back to the size of the rectangle.
std::string frame(const char* name, const char* rect, bool rotated, const char* offset = "{0,0}",
                  const char* source = nullptr) {
    std::string s = std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
                    "</string><key>offset</key><string>" + offset + "</string><key>rotated</key><" +
                    (rotated ? "true" : "false") + "/>";
    if (source) s += std::string("<key>sourceSize</key><string>") + source + "</string>";
    return s + "</dict>";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(assets.writePng("img/sheet.png", 64, 32, [](int, int) {
            return Color4B{255, 255, 255, 255};
        }));
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    test::TempAssets assets;
};

TEST_F(SpriteFrameCacheTest, LoadsFramesWithRotationOffsetAndSourceSize) {
    assets.writeText("img/sheet.plist",
                     sheet(frame("block3", "{{0,0},{20,10}}", false) +
                           frame("car_0", "{{30,2},{12,20}}", true, "{1,-2}", "{16,24}")));
    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("img/sheet.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("img/sheet.plist"));

    SpriteFrame* block = cache.getSpriteFrameByName("block3");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getRect(), Rect(0, 0, 20, 10));
    EXPECT_FALSE(block->isRotated());
    EXPECT_EQ(block->getOriginalSize(), Size(20, 10));
    // The plist names only sheet.png; the key shows that the name is resolved against the plist's
    // own folder.
    EXPECT_EQ(block->getTexture(), TextureCache::getInstance().getTextureForKey("img/sheet.png"));

    SpriteFrame* car = cache.getSpriteFrameByName("car_0");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isRotated());
    EXPECT_EQ(car->getOffset(), Vec2(1, -2));
    EXPECT_EQ(car->getOriginalSize(), Size(16, 24));
    // Stored turned clockwise: the picture's top-left sits at the region's top-right.
    const auto tc = car->texCorners();
    // The rectangle gives the upright size, 12 x 20, but the turned picture takes up 20 x 12 in
    // the sheet: x from 30 to 50 and y from 2 to 14. The top-left corner is therefore at 50/64,
    // 2/32 and the bottom-right at 30/64, 14/32.
    EXPECT_FLOAT_EQ(tc.tl.x, (30.f + 20.f) / 64.f);
    EXPECT_FLOAT_EQ(tc.tl.y, 2.f / 32.f);
    EXPECT_FLOAT_EQ(tc.br.x, 30.f / 64.f);
    EXPECT_FLOAT_EQ(tc.br.y, (2.f + 12.f) / 32.f);

    cache.removeSpriteFramesFromFile("img/sheet.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("block3"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BadSheetsFailWithALogLine) {
    auto& cache = SpriteFrameCache::getInstance();
    struct Case {
        const char* file;
        std::string text;  // empty: not written
        const char* logged;
    };
    // In order: no file, XML that breaks off, a sound sheet whose picture is missing, and sound
    // XML without a frames dictionary.
    const Case cases[] = {
        {"img/none.plist", "", "none.plist"},
        {"img/broken.plist", "<plist><dict><key>frames</key>", "broken.plist"},
        {"img/notex.plist", sheet(frame("a", "{{0,0},{4,4}}", false), "gone.png"), "gone.png"},
        {"img/noframes.plist", "<plist version=\"1.0\"><dict/></plist>", "no frames"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) assets.writeText(c.file, c.text);
        // A capture for each case, so a line logged for an earlier file cannot satisfy this one.
        testsupport::LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.file)) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file;
    }
}

TEST_F(SpriteFrameCacheTest, MalformedOrOutOfSheetEntriesAreSkippedOthersLoad) {
    // The second entry lacks a height. The third is well formed but reaches x = 60 + 8 = 68 in a
    // sheet 64 wide; the log counts both as malformed.
    assets.writeText("img/mixed.plist", sheet(frame("good", "{{0,0},{8,8}}", false) +
                                              frame("garbled", "{{0,0},{8}}", false) +
                                              frame("outside", "{{60,0},{8,8}}", false)));
    testsupport::LogCapture log;
    auto& cache = SpriteFrameCache::getInstance();
    EXPECT_TRUE(cache.addSpriteFramesWithFile("img/mixed.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("good"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("garbled"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("outside"), nullptr);
    EXPECT_TRUE(log.contains("2 malformed"));
}

}  // namespace
}  // namespace engine

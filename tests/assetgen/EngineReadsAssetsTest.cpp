// The generated art through the engine's own readers: the sheet loads into the sprite-frame
// cache, the particle files into particle descriptions and the caption font into a bitmap font.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/Value.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/text/BMFontConfiguration.h"
#include "tests/assetgen/AssetFiles.h"

namespace assetgen_test {
namespace {

class EngineReadsAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(resourcesDir().string(), true);
    }
    // Without a running director nothing drains the autorelease pool; do it here.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
    }
};

TEST_F(EngineReadsAssetsTest, SheetLoadsIntoTheSpriteFrameCache) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("image/img_game.plist"));
    // One frame of each kind of consumer: tinted pieces, 9-slices, items, heads, bodies, pieces.
    for (const char* name :
         {"circle_64", "round_box_16_40", "white_3x3", "item_jewel2", "car_0", "car_99", "fish_2_2",
          "pen_8_1", "paint_4_0", "snake_rm5", "game_title"}) {
        const engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_FALSE(frame->isRotated()) << name;
        EXPECT_EQ(frame->getRect().size.width, frame->getOriginalSize().width) << name;
        EXPECT_EQ(frame->getRect().size.height, frame->getOriginalSize().height) << name;
        EXPECT_NE(frame->getTexture(), nullptr) << name;
    }
    // The 9-slice insets the screens use must fit inside their frames.
    const auto* box = cache.getSpriteFrameByName("round_box_16_40");
    EXPECT_GE(box->getRect().size.width, 19 + 2 + 1);
    const auto* white = cache.getSpriteFrameByName("white_3x3");
    EXPECT_EQ(white->getRect().size.width, 3);
}

TEST_F(EngineReadsAssetsTest, ParticleFilesBecomeDescriptions) {
    struct Case {
        const char* file;
        bool endless;
    };
    for (const Case c : {Case{"particle/back_effect5.plist", true},
                         Case{"particle/block_break_effect.plist", false},
                         Case{"particle/snake_rm_effect.plist", false}}) {
        const engine::Value dict = engine::PlistReader::readFile(c.file);
        engine::ParticleConfig config;
        ASSERT_TRUE(config.initWithDictionary(dict, c.file)) << c.file;
        EXPECT_EQ(config.duration == engine::ParticleConfig::DURATION_INFINITY, c.endless)
            << c.file;
        EXPECT_GT(config.maxParticles, 0) << c.file;
        EXPECT_GT(config.emissionRate, 0) << c.file;
        EXPECT_EQ(config.mode, engine::ParticleConfig::Mode::Gravity) << c.file;
        EXPECT_FALSE(config.textureFileName.empty()) << c.file;
    }
}

TEST_F(EngineReadsAssetsTest, CaptionFontLoadsWithGlyphsAndKerning) {
    const auto font = engine::BMFontConfiguration::load("fonts/PT_Caption.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->getLineHeight(), 0);
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    for (const char c : std::string("0123456789,+-x%AZaz")) {
        EXPECT_NE(font->glyph(static_cast<unsigned char>(c)), nullptr) << c;
    }
    EXPECT_LT(font->kerning('A', 'V'), 0);
}

}  // namespace
}  // namespace assetgen_test

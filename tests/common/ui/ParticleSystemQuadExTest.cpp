/*
 * Writes small particle files into a temporary asset folder, creates systems from them and checks
 * how they are loaded and when they leave the scene. A parsed file stays in a static map shared by
 * all systems, so its size is compared with a reading taken beforehand. The duration in the file
 * decides whether a system removes itself.
 */
#include "_common/ui/ParticleSystemQuadEx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TempAssets.h"

namespace {

// Builds a small plist in which only the duration varies: 0.1 gives a short burst, -1 an endless
// system. The texture is named without a folder, so the plist's own folder has to supply it.
std::string particlePlist(float duration) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>10</integer>"
           "<key>duration</key><real>" +
           std::to_string(duration) +
           "</real>"
           "<key>emitterType</key><integer>0</integer>"
           "<key>particleLifespan</key><real>0.2</real>"
           "<key>startParticleSize</key><real>4</real>"
           "<key>finishParticleSize</key><real>-1</real>"
           "<key>textureFileName</key><string>dot.png</string>"
           "</dict></plist>\n";
}

class ParticleSystemQuadExTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The plists lie both in fx/ and at the top, so each of the two places gets its own
        // dot.png.
        assets.writePng("fx/dot.png", 4, 4, [](int, int) { return engine::Color4B{}; });
        assets.writePng("dot.png", 4, 4, [](int, int) { return engine::Color4B{}; });
        assets.writeText("fx/burst.plist", particlePlist(0.1f));
        assets.writeText("fx/endless.plist", particlePlist(-1.f));
        assets.writeText("top.plist", particlePlist(-1.f));
    }
    engine::test::TempAssets assets;
};

TEST_F(ParticleSystemQuadExTest, EachFileIsReadOnce) {
    const size_t before = ParticleSystemQuadEx::_mapFile2Dic.size();
    ParticleSystemQuadEx* first = ParticleSystemQuadEx::create("fx/burst.plist");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ParticleSystemQuadEx::_mapFile2Dic.size(), before + 1);
    // Broken on disk now: later systems come from the kept dictionary.
    assets.writeText("fx/burst.plist", "not a plist");
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(ParticleSystemQuadEx::create("fx/burst.plist"), nullptr) << i;
    }
    EXPECT_EQ(ParticleSystemQuadEx::_mapFile2Dic.size(), before + 1);
    // The system reports the full path of its file, not the short name passed to create().
    EXPECT_EQ(first->getPlistFile(), assets.path("fx/burst.plist"));
    EXPECT_EQ(ParticleSystemQuadEx::create("fx/missing.plist"), nullptr);
}

TEST_F(ParticleSystemQuadExTest, FiniteSystemsRemoveThemselvesEndlessOnesStay) {
    ParticleSystemQuadEx* burst = ParticleSystemQuadEx::create("fx/burst.plist");
    ParticleSystemQuadEx* endless = ParticleSystemQuadEx::create("fx/endless.plist");
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(endless, nullptr);
    EXPECT_TRUE(burst->isAutoRemoveOnFinish());
    EXPECT_FALSE(endless->isAutoRemoveOnFinish());
    scene->addChild(burst);
    scene->addChild(endless);
    // Two seconds are far more than 0.1 of emission plus 0.2 of particle life, so the burst has
    // left the scene. It may be freed by now, which is why only the endless system is compared
    // below.
    frames(120);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().front(), endless);
}

TEST_F(ParticleSystemQuadExTest, TextureFolderComesFromTheName) {
    EXPECT_EQ(ParticleSystemQuadEx::textureFolderOf("particle/block_break_effect.plist"),
              "particle/");
    // A name without a slash has an empty folder. Otherwise the slash is kept, so that a texture
    // name can be appended directly.
    EXPECT_EQ(ParticleSystemQuadEx::textureFolderOf("top.plist"), "");
    EXPECT_NE(ParticleSystemQuadEx::create("top.plist"), nullptr);
}

}  // namespace

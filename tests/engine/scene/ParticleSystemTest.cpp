/*
 * Checks how particle systems are built from plist descriptions and how their particles behave
 * over time. Each test takes the entries of `burst`, changes some where needed, turns them into
 * XML with `plist`, writes that to a temporary asset folder and creates a `ParticleSystemQuad`
 * from it. Systems that load are added to the scene and stepped by `frames`, at 60 frames a
 * second, before their particles are inspected. The random source is shared by the whole program,
 * so the fixture seeds it before each test and resets it afterwards.
 */
#include "engine/scene/ParticleSystemQuad.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>

#include "engine/base/Random.h"
#include "engine/io/Base64.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TempAssets.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// The values must already carry their type tags, as `real` and `str` give them. Nothing is
// escaped, so keys and texts must not contain XML's special characters.
std::string plist(const std::map<std::string, std::string>& entries) {
    std::string body;
    for (const auto& [k, v] : entries) body += "<key>" + k + "</key>" + v;
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}
// std::to_string writes six decimals, so 0.5 becomes <real>0.500000</real>.
std::string real(float v) {
    return "<real>" + std::to_string(v) + "</real>";
}
std::string str(const std::string& v) {
    return "<string>" + v + "</string>";
}

// A complete, valid description: 20 particles a second for half a second, shot straight up at 100
// and slowed by a gravity of -50. It is returned by value, so a test can alter or erase entries
// without affecting the others.
std::map<std::string, std::string> burst() {
    return {{"maxParticles", real(50)},
            {"duration", real(0.5f)},
            {"emitterType", real(0)},
            {"emissionRate", real(20)},
            {"particleLifespan", real(1)},
            {"speed", real(100)},
            {"angle", real(90)},
            {"gravityy", real(-50)},
            {"startParticleSize", real(8)},
            {"finishParticleSize", real(-1)},
            {"startColorAlpha", real(1)},
            {"blendFuncSource", "<integer>770</integer>"},
            {"blendFuncDestination", "<integer>1</integer>"},
            {"textureFileName", str("dot.png")}};
}

// A gzip stream of the bytes, as particle designers embed pictures.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& in) {
    z_stream s{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. With room for the worst case, the single deflate
    // call with Z_FINISH can write everything.
    std::vector<uint8_t> out(deflateBound(&s, static_cast<uLong>(in.size())) + 32);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes written; the count is
    // read before deflateEnd ends the stream.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

class ParticleSystemTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installSeededRandom(7);
        // `burst` names its picture as plain "dot.png", which is found beside the description in
        // particles/. It has to exist before a system is created.
        ASSERT_TRUE(assets.writePng("particles/dot.png", 4, 4, [](int, int) {
            return Color4B{255, 255, 255, 255};
        }));
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        // Tests install random sources of their own; without the reset the next test would go on
        // drawing from a leftover one.
        resetRandomSource();
        EngineTest::TearDown();
    }
    test::TempAssets assets;
};

TEST_F(ParticleSystemTest, ReadsTheDescriptionAndEmitsAtItsRateForItsDuration) {
    assets.writeText("particles/burst.plist", plist(burst()));
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/burst.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 50);
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::ADDITIVE);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 4);
    scene->addChild(p);
    frames(30);  // 0.5 s at 20 per second
    // 0.5 s * 20 = 10 particles. With a lifespan of 1 s none has died yet, and the tolerance of 1
    // covers rounding at the first and last frame.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 10.0, 1.0);
    // Shot upward, pulled down: all above the emitter and still rising slower than shot.
    for (const auto& part : p->getSimulation().particles()) {
        // The oldest particle has lost at most about 0.5 * 50 = 25 of its speed of 100, so all of
        // them are still rising.
        EXPECT_GT(part.pos.y, 0.f);
        EXPECT_LT(part.dir.y, 100.f);
    }
    // Two frames more carry the time clearly past the duration of 0.5 s, whatever the rounding of
    // the summed steps.
    frames(2);
    EXPECT_FALSE(p->isActive());
    const size_t before = p->getParticleCount();
    frames(10);
    // Once emission has ended particles can only die, so the count must not grow.
    EXPECT_LE(p->getParticleCount(), before);
}

// Particles are only seen: they draw from the effects stream and leave the rules' stream
// untouched, and a seeded effects stream repeats its particles.
TEST_F(ParticleSystemTest, ParticlesNeverDrawFromTheRulesStream) {
    assets.writeText("particles/burst.plist", plist(burst()));
    std::vector<Vec2> first;
    for (int run = 0; run < 2; ++run) {
        // Seeding again gives both runs the same effects stream. The counting source is installed
        // after it, so any draw by the particles from the rules' stream shows in `rulesDraws`.
        installSeededRandom(7);
        int rulesDraws = 0;
        installRandomSource([&rulesDraws] {
            ++rulesDraws;
            return 4u;
        });
        ParticleSystemQuad* p = ParticleSystemQuad::create("particles/burst.plist");
        ASSERT_NE(p, nullptr);
        scene->addChild(p);
        frames(20);
        // 20 frames at 20 a second give about 6 particles; the check keeps the comparison of
        // positions from passing on empty lists.
        ASSERT_GT(p->getParticleCount(), 3u);
        EXPECT_EQ(rulesDraws, 0);
        std::vector<Vec2> at;
        for (const auto& part : p->getSimulation().particles()) at.push_back(part.pos);
        if (run == 0)
            first = at;
        else
            EXPECT_EQ(at, first);
        // After 20 of its 30 emitting frames the first system would still be drawing random
        // numbers, and so would disturb the second run.
        p->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, FiniteSystemRemovesItselfWhenDoneEndlessOneStays) {
    auto finite = burst();
    assets.writeText("particles/finite.plist", plist(finite));
    auto endless = burst();
    endless["duration"] = real(-1);
    assets.writeText("particles/endless.plist", plist(endless));
    ParticleSystemQuad* a = ParticleSystemQuad::create("particles/finite.plist");
    ParticleSystemQuad* b = ParticleSystemQuad::create("particles/endless.plist");
    ASSERT_TRUE(a && b);
    // Both systems get the flag, so the duration is the only thing that decides which of them
    // leaves.
    a->setAutoRemoveOnFinish(true);
    b->setAutoRemoveOnFinish(true);
    scene->addChild(a);
    scene->addChild(b);
    frames(60 * 3);  // duration 0.5 + lifespan 1 + slack
    // `a` is gone (freed with the frame's pool); only the endless one is left.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().front(), b);
    EXPECT_TRUE(b->isActive());
    EXPECT_GT(b->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, RadiusModeKeepsParticlesOnTheirCircle) {
    auto d = burst();
    d["emitterType"] = real(1);
    // With equal radii the distance from the centre stays at 40, and the rotation moves particles
    // only along the circle.
    d["maxRadius"] = real(40);
    d["minRadius"] = real(40);
    d["rotatePerSecond"] = real(90);
    assets.writeText("particles/ring.plist", plist(d));
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/ring.plist");
    ASSERT_NE(p, nullptr);
    scene->addChild(p);
    frames(20);
    ASSERT_GT(p->getParticleCount(), 0u);
    for (const auto& part : p->getSimulation().particles())
        EXPECT_NEAR(part.pos.length(), 40.f, 0.01f);
}

TEST_F(ParticleSystemTest, EmbeddedGzipBase64PictureIsUsed) {
    Image img;
    // A size of 3 x 2 tells the embedded picture from the 4 x 4 dot.png.
    ASSERT_TRUE(img.initWithRgba(3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)));
    const auto packed = gzip(img.encodePng());
    auto d = burst();
    // No file of this name is written, so the texture can only come from the embedded data.
    d["textureFileName"] = str("not_on_disk.png");
    d["textureImageData"] = str(Base64::encode(packed.data(), packed.size()));
    assets.writeText("particles/embedded.plist", plist(d));
    ParticleSystemQuad* p = ParticleSystemQuad::create("particles/embedded.plist");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 3);
    EXPECT_EQ(p->getTexture()->getPixelsHigh(), 2);
}

TEST_F(ParticleSystemTest, BadDescriptionsGiveNullAndALogLine) {
    auto noTexture = burst();
    noTexture["textureFileName"] = str("absent.png");
    assets.writeText("particles/notex.plist", plist(noTexture));
    auto noCount = burst();
    noCount.erase("maxParticles");
    assets.writeText("particles/nocount.plist", plist(noCount));
    auto badData = burst();
    badData["textureFileName"] = str("");
    badData["textureImageData"] = str("!!!not base64!!!");
    assets.writeText("particles/baddata.plist", plist(badData));
    assets.writeText("particles/garbage.plist", "<plist><dict><key>");
    // Each file is paired with a text its log line must contain: the missing file, the absent key
    // or the kind of picture data at fault.
    const std::pair<const char*, const char*> cases[] = {
        {"particles/missing.plist", "missing.plist"}, {"particles/notex.plist", "absent.png"},
        {"particles/nocount.plist", "maxParticles"},  {"particles/baddata.plist", "embedded"},
        {"particles/garbage.plist", "garbage.plist"},
    };
    for (const auto& [file, logged] : cases) {
        // A new capture for each case, so that a line logged for an earlier file cannot satisfy a
        // later one.
        testsupport::LogCapture log;
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr) << file;
        EXPECT_TRUE(log.contains(logged)) << file;
    }
}

}  // namespace
}  // namespace engine

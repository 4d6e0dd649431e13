// The particle effects: every key of the particle format, sane values, endless background,
// finite bursts, and textures that exist beside them.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/assetgen/AssetFiles.h"

namespace assetgen_test {
namespace {

// Keys that must be present and numeric in every effect file. Those for gravity and those for
// radii are both required, whatever emitterType says. emissionRate is left out because it may be
// absent, and textureFileName because it is text; the test looks both up separately.
const std::vector<std::string> kNumberKeys = {"maxParticles",
                                              "duration",
                                              "emitterType",
                                              "angle",
                                              "angleVariance",
                                              "speed",
                                              "speedVariance",
                                              "gravityx",
                                              "gravityy",
                                              "radialAcceleration",
                                              "radialAccelVariance",
                                              "tangentialAcceleration",
                                              "tangentialAccelVariance",
                                              "particleLifespan",
                                              "particleLifespanVariance",
                                              "startParticleSize",
                                              "startParticleSizeVariance",
                                              "finishParticleSize",
                                              "finishParticleSizeVariance",
                                              "rotationStart",
                                              "rotationStartVariance",
                                              "rotationEnd",
                                              "rotationEndVariance",
                                              "sourcePositionx",
                                              "sourcePositiony",
                                              "sourcePositionVariancex",
                                              "sourcePositionVariancey",
                                              "startColorRed",
                                              "startColorGreen",
                                              "startColorBlue",
                                              "startColorAlpha",
                                              "startColorVarianceRed",
                                              "startColorVarianceGreen",
                                              "startColorVarianceBlue",
                                              "startColorVarianceAlpha",
                                              "finishColorRed",
                                              "finishColorGreen",
                                              "finishColorBlue",
                                              "finishColorAlpha",
                                              "finishColorVarianceRed",
                                              "finishColorVarianceGreen",
                                              "finishColorVarianceBlue",
                                              "finishColorVarianceAlpha",
                                              "maxRadius",
                                              "maxRadiusVariance",
                                              "minRadius",
                                              "minRadiusVariance",
                                              "rotatePerSecond",
                                              "rotatePerSecondVariance",
                                              "blendFuncSource",
                                              "blendFuncDestination"};

// One file under the particle folder and what is expected of it: endless selects which duration
// rules apply, and whiteForTint demands a pure white start colour.
struct Effect {
    const char* file;
    bool endless;
    bool whiteForTint;
};

// Names a case by its file, so the test names stay the same from build to build.
void PrintTo(const Effect& effect, std::ostream* out) {
    *out << effect.file;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's test name, so
// "back_effect5.plist" becomes "back_effect5_plist". Names must also stay distinct after the
// replacement: "a-b" and "a.b" would collide.
std::string caseName(const ::testing::TestParamInfo<Effect>& info) {
    std::string name = info.param.file;
    // The cast matters where char is signed, because isalnum is undefined for negative values
    // other than EOF.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Holds no state of its own; it gives TEST_P a suite name and access to the Effect under test.
class ParticleFilesTest : public ::testing::TestWithParam<Effect> {};

// Goes from file to text to node tree, then checks the numbers and finally the texture. ASSERT
// guards whatever later lines dereference, while EXPECT lets the remaining checks run, so one pass
// reports several bad values.
TEST_P(ParticleFilesTest, CarriesEveryKeyWithSaneValues) {
    const Effect effect = GetParam();
    const auto path = resourcesDir() / "particle" / effect.file;
    const auto xml = readText(path);
    ASSERT_TRUE(xml) << path << " is missing";
    const auto root = parsePlist(*xml);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->kind, PlistNode::Kind::Dict);
    for (const auto& key : kNumberKeys) {
        const PlistNode* node = root->get(key);
        // Must be an ASSERT: value below dereferences the node without a check and relies on this
        // loop having found each key.
        ASSERT_NE(node, nullptr) << effect.file << " lacks " << key;
        // Whole numbers may be written as either kind. A number stored as a string fails, even if
        // its text is all digits.
        EXPECT_TRUE(node->kind == PlistNode::Kind::Real || node->kind == PlistNode::Kind::Integer)
            << key;
    }
    // Only for keys in kNumberKeys; a key outside that list could be null here and crash the test.
    auto value = [&](const char* key) { return root->get(key)->number; };
    if (effect.endless) {
        // An endless effect is marked by a duration of exactly -1, which a double holds exactly,
        // so plain equality works.
        EXPECT_EQ(value("duration"), -1);
    } else {
        EXPECT_GT(value("duration"), 0);
        EXPECT_LT(value("duration"), 1.0) << "a burst should be short";
        // A burst must emit something within its duration.
        const PlistNode* rate = root->get("emissionRate");
        // Without an explicit rate, the one that keeps maxParticles alive is used: 100 particles
        // living 0.5 s make 200 per second, and a 0.1 s burst then emits 20, well over the 5
        // required. A zero lifespan would make this infinite and pass, but the lifespan check
        // further down catches it.
        const double perSecond =
            rate ? rate->number : value("maxParticles") / value("particleLifespan");
        EXPECT_GE(perSecond * value("duration"), 5.0);
        // Mean plus variance is the longest a particle can live, so this bounds how long a burst
        // lingers after emission ends.
        EXPECT_LT(value("particleLifespan") + value("particleLifespanVariance"), 2.0);
    }
    EXPECT_GT(value("maxParticles"), 0);
    EXPECT_LE(value("maxParticles"), 500);
    // The shortest life must stay above zero: 0.5 with a variance of 0.4 passes, 0.5 with 0.5 does
    // not.
    EXPECT_GT(value("particleLifespan") - value("particleLifespanVariance"), 0);
    EXPECT_GT(value("startParticleSize"), 0);
    EXPECT_TRUE(value("emitterType") == 0 || value("emitterType") == 1);
    for (const char* side : {"start", "finish"}) {
        for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
            // Assembles the key from its parts, such as "start" + "Color" + "Red". The temporary
            // string lives until the statement ends, and value returns a plain number, so nothing
            // dangles. Only the base colours are held to 0..1, not their variances.
            const double c = value((std::string(side) + "Color" + channel).c_str());
            EXPECT_GE(c, 0) << side << channel;
            EXPECT_LE(c, 1) << side << channel;
        }
    }
    // Strictly greater, so an effect that keeps the same alpha throughout fails too.
    EXPECT_GT(value("startColorAlpha"), value("finishColorAlpha")) << "particles should fade out";
    if (effect.whiteForTint) {
        // Multiplying a tint by white leaves the tint unchanged; any other start colour would
        // shift it. Alpha is not part of this.
        for (const char* channel : {"startColorRed", "startColorGreen", "startColorBlue"}) {
            EXPECT_EQ(value(channel), 1) << channel;
        }
    }
    for (const char* blend : {"blendFuncSource", "blendFuncDestination"}) {
        const double b = value(blend);
        // Both ends of the run count: 775 passes and 776 fails. The value is printed because
        // EXPECT_TRUE alone would only report false.
        EXPECT_TRUE(b == 0 || b == 1 || (b >= 768 && b <= 775)) << blend << " = " << b;
    }
    const PlistNode* texture = root->get("textureFileName");
    ASSERT_NE(texture, nullptr);
    // The texture name is resolved against the folder of the plist, so the picture has to lie
    // beside it or at a path relative to it.
    const auto picture = decodePng(path.parent_path() / texture->text);
    ASSERT_TRUE(picture) << texture->text << " does not decode";
    EXPECT_GT(picture->width, 0);
}

// The folder is not scanned: a new effect file is tested only once it has an entry here. Each
// entry becomes a test of its own, named by caseName.
INSTANTIATE_TEST_SUITE_P(Effects, ParticleFilesTest,
                         ::testing::Values(Effect{"back_effect5.plist", true, false},
                                           Effect{"block_break_effect.plist", false, false},
                                           Effect{"snake_rm_effect.plist", false, true}),
                         caseName);

}  // namespace
}  // namespace assetgen_test

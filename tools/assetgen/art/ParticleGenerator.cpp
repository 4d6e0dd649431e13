// Writes the particle effects: the menu's slow drifting lights (endless), the burst of block
// fragments and the small white burst of a lost head (tinted by the game), with their textures.
#include <cmath>
#include <string>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/Picture.h"
#include "tools/assetgen/common/PlistValue.h"
#include "tools/assetgen/common/TextFile.h"

namespace assetgen::art {
namespace {

// Builds each effect as an Emitter and pairs it with a texture that is drawn in code.
// generateParticles matches every emitter with a base name, a square texture size and a drawing
// function, and writeEffect turns that set into a PNG and a plist in the output's particle folder.
// The plist refers to its picture by file name, so both names come from the same base name. The
// drawing functions use fixed coordinates, so they must agree with the texture size passed beside
// them.
constexpr int kGlBlendOne = 1;
constexpr int kGlSrcAlpha = 770;
constexpr int kGlOneMinusSrcAlpha = 771;

struct Rgba {
    double r, g, b, a;
};

// Everything an effect sets; the remaining keys of the format are written as zero.
struct Emitter {
    int maxParticles = 0;
    double duration = 0;
    double angle = 90, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVariance = 0;
    double tangentialAccel = 0, tangentialAccelVariance = 0;
    double life = 1, lifeVariance = 0;
    // All three effects set their own finishSize, so -1 reaches the plist only if a new effect
    // leaves it out.
    double startSize = 10, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    Rgba start{1, 1, 1, 1}, startVariance{0, 0, 0, 0}, finish{1, 1, 1, 0},
        finishVariance{0, 0, 0, 0};
    // Ordinary transparency by default: the particle covers what lies behind it in proportion to
    // its alpha.
    int blendSource = kGlSrcAlpha, blendDestination = kGlOneMinusSrcAlpha;
    double emissionRate = 0;
};

// Integer members and 0 become plist integers, while doubles and 0.0 become reals, because the
// literal's type picks the PlistValue constructor. The configName drops the last four characters
// of the texture name, so "back_effect5.png" gives "back_effect5"; the name must therefore end in
// a three-letter extension.
PlistValue toPlist(const Emitter& e, const std::string& texture) {
    return PlistDict{
        {"configName", texture.substr(0, texture.size() - 4)},
        {"maxParticles", e.maxParticles},
        {"duration", e.duration},
        {"emitterType", 0},
        {"emissionRate", e.emissionRate},
        {"angle", e.angle},
        {"angleVariance", e.angleVariance},
        {"speed", e.speed},
        {"speedVariance", e.speedVariance},
        {"gravityx", e.gravityX},
        {"gravityy", e.gravityY},
        {"radialAcceleration", e.radialAccel},
        {"radialAccelVariance", e.radialAccelVariance},
        {"tangentialAcceleration", e.tangentialAccel},
        {"tangentialAccelVariance", e.tangentialAccelVariance},
        {"particleLifespan", e.life},
        {"particleLifespanVariance", e.lifeVariance},
        {"startParticleSize", e.startSize},
        {"startParticleSizeVariance", e.startSizeVariance},
        {"finishParticleSize", e.finishSize},
        {"finishParticleSizeVariance", e.finishSizeVariance},
        {"rotationStart", e.rotationStart},
        {"rotationStartVariance", e.rotationStartVariance},
        {"rotationEnd", e.rotationEnd},
        {"rotationEndVariance", e.rotationEndVariance},
        {"sourcePositionx", 0.0},
        {"sourcePositiony", 0.0},
        {"sourcePositionVariancex", e.sourceVarianceX},
        {"sourcePositionVariancey", e.sourceVarianceY},
        {"startColorRed", e.start.r},
        {"startColorGreen", e.start.g},
        {"startColorBlue", e.start.b},
        {"startColorAlpha", e.start.a},
        {"startColorVarianceRed", e.startVariance.r},
        {"startColorVarianceGreen", e.startVariance.g},
        {"startColorVarianceBlue", e.startVariance.b},
        {"startColorVarianceAlpha", e.startVariance.a},
        {"finishColorRed", e.finish.r},
        {"finishColorGreen", e.finish.g},
        {"finishColorBlue", e.finish.b},
        {"finishColorAlpha", e.finish.a},
        {"finishColorVarianceRed", e.finishVariance.r},
        {"finishColorVarianceGreen", e.finishVariance.g},
        {"finishColorVarianceBlue", e.finishVariance.b},
        {"finishColorVarianceAlpha", e.finishVariance.a},
        {"maxRadius", 0.0},
        {"maxRadiusVariance", 0.0},
        {"minRadius", 0.0},
        {"minRadiusVariance", 0.0},
        {"rotatePerSecond", 0.0},
        {"rotatePerSecondVariance", 0.0},
        {"blendFuncSource", e.blendSource},
        {"blendFuncDestination", e.blendDestination},
        {"textureFileName", texture},
    };
}

// Centred at 32 for the 64-pixel texture; the 31 leaves a pixel free, so the glow is not cut off
// at the border.
void softDot(cairo_t* cr) {
    shine(cr, 32, 32, 31, 31, 1.0);
}

// The polygon stays between 3 and 29 inside a 32-pixel texture. Its fill is white to light grey
// without any hue, so a tint multiplied over it keeps the shading from top to bottom.
void fragment(cairo_t* cr) {
    pathPolygon(cr, {{4, 8}, {22, 3}, {29, 18}, {16, 29}, {3, 22}});
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 32);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.72, 0.72);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(g);
}

// The glow goes down first and the star is painted over it, which keeps the star's points crisp.
void spark(cairo_t* cr) {
    shine(cr, 32, 32, 26, 26, 0.7);
    pathStar(cr, 32, 32, 30, 6, 4);
    fillFlat(cr, kWhite);
}

// The plist is written only once the PNG has succeeded, so a failed picture returns false before
// the plist is touched.
bool writeEffect(const Context& ctx, const std::string& name, const Emitter& e, int textureSize,
                 void (*drawTexture)(cairo_t*)) {
    const auto folder = ctx.outDir / "particle";
    Picture texture(textureSize, textureSize);
    drawTexture(texture.cr());
    const std::string textureName = name + ".png";
    return writePng(folder / textureName, texture.toRgba()) &&
           writeTextFile(folder / (name + ".plist"), toPlist(e, textureName).toDocument());
}

Emitter menuBackground() {
    Emitter e;
    // Thirty-five soft dots fill the field without costing a small phone's GPU half its
    // frame: the dots are large and additive, so each one is many blended pixels.
    e.maxParticles = 35;
    e.duration = -1;
    e.angle = 90;
    // A variance reaches to both sides of its value, so 90 plus or minus 180 covers the full
    // circle.
    e.angleVariance = 180;
    e.speed = 6;
    e.speedVariance = 4;
    e.gravityY = 1.5;
    e.life = 9;
    e.lifeVariance = 3;
    e.startSize = 26;
    e.startSizeVariance = 18;
    e.finishSize = 44;
    e.finishSizeVariance = 16;
    // Dots are born up to 180 to either side and 320 above or below the source, an area of 360 x
    // 640.
    e.sourceVarianceX = 180;
    e.sourceVarianceY = 320;
    e.start = {0.35, 0.85, 1.0, 0.22};
    e.startVariance = {0.35, 0.15, 0.0, 0.1};
    e.finish = {0.6, 1.0, 0.6, 0.0};
    e.finishVariance = {0.3, 0.0, 0.3, 0.0};
    e.blendSource = kGlSrcAlpha;
    // Adding to the background lets overlapping dots brighten each other, and a dot at alpha 0
    // adds nothing, so it fades out without an edge.
    e.blendDestination = kGlBlendOne;
    // Spreads births evenly over a mean life: 35 / 9 gives about 3.9 new dots a second, so the
    // field fills gradually and then stays near its maximum. It must follow the lines that set
    // maxParticles and life.
    e.emissionRate = e.maxParticles / e.life;
    return e;
}

Emitter blockBreak() {
    Emitter e;
    e.maxParticles = 28;
    e.duration = 0.08;
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 150;
    e.speedVariance = 60;
    // Pulls against the 90 degree direction: a fragment thrown straight that way at 150 stops
    // after about 0.36 s and falls back within its 0.55 s life.
    e.gravityY = -420;
    e.life = 0.55;
    e.lifeVariance = 0.15;
    e.startSize = 12;
    e.startSizeVariance = 6;
    e.finishSize = 4;
    e.finishSizeVariance = 2;
    // Fragments start at any angle from -180 to 180 and end between 180 and 540, so they all turn
    // the same way, by up to two turns.
    e.rotationStartVariance = 180;
    e.rotationEnd = 360;
    e.rotationEndVariance = 180;
    e.sourceVarianceX = 24;
    e.sourceVarianceY = 24;
    e.start = {1, 1, 1, 1};
    e.startVariance = {0, 0, 0, 0};
    e.finish = {1, 1, 1, 0};
    // 350 a second for 0.08 s makes 28, exactly maxParticles; change the three together.
    e.emissionRate = 350;
    return e;
}

Emitter headLost() {
    Emitter e;
    e.maxParticles = 22;
    e.duration = 0.1;
    e.angle = 90;
    e.angleVariance = 180;
    e.speed = 80;
    e.speedVariance = 35;
    // Negative values pull back toward the centre. Even the slowest spark, 45 with a life of 0.57
    // s, loses only about 28 of its speed, so sparks slow down but do not turn back.
    e.radialAccel = -50;
    e.life = 0.45;
    e.lifeVariance = 0.12;
    e.startSize = 14;
    e.startSizeVariance = 5;
    e.finishSize = 3;
    e.rotationEnd = 180;
    e.rotationEndVariance = 90;
    e.start = {1, 1, 1, 1};
    e.finish = {1, 1, 1, 0};
    e.blendSource = kGlSrcAlpha;
    e.blendDestination = kGlBlendOne;
    // 240 a second for 0.1 s would make 24, so the limit of 22 ends the burst slightly early; the
    // shortest life, 0.33 s, frees no place before then.
    e.emissionRate = 240;
    return e;
}

// The chain stops at the first effect that fails, leaving the later ones unwritten.
bool generateParticles(const Context& ctx) {
    return writeEffect(ctx, "back_effect5", menuBackground(), 64, softDot) &&
           writeEffect(ctx, "block_break_effect", blockBreak(), 32, fragment) &&
           writeEffect(ctx, "snake_rm_effect", headLost(), 64, spark);
}

// Constructing this object registers the function under its name, so nothing here calls
// generateParticles directly.
const GeneratorRegistrar registrar("art-particles", generateParticles);

}  // namespace
}  // namespace assetgen::art

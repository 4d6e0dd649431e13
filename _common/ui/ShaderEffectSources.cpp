/*
 * Holds the GLSL text of the effects and picks it by ShaderEffect. Each effect is one string: a
 * shared header with the common declarations, for some the cell helpers, then its own main().
 * name() supplies the text that tells effects apart in the program cache, while fragment()
 * supplies the code to compile. The three ripple programs stand apart, declare everything
 * themselves and are read directly as static members.
 */
#include "_common/ui/ShaderEffectSources.h"

#include "engine/render/ShaderSources.h"

namespace {

// Adjacent string literals are joined at compile time, so this text lands in front of each
// effect's body. The weights in W add up to 1, so the brightness of pure white stays 1. A uniform
// an effect needs beyond these is declared in its own body.
#define EFFECT_HEADER                      \
    "precision mediump float;\n"           \
    "varying lowp vec4 v_fragmentColor;\n" \
    "varying mediump vec2 v_texCoord;\n"   \
    "uniform sampler2D u_texture;\n"       \
    "uniform float arg1;\n"                \
    "uniform vec2 textureSize;\n"          \
    "const vec3 W = vec3(0.2125, 0.7154, 0.0721);\n"

// arg1 blends from the source at 0 to full grey at 1. Alpha is the same on both sides of the
// blend, so it never changes.
const char* const kGrayscale = EFFECT_HEADER R"(
void main() {
    vec4 tc = texture2D(u_texture, v_texCoord);
    float L = dot(tc.rgb, W);
    gl_FragColor = vec4(L, L, L, tc.a) * arg1 + tc * (1.0 - arg1);
}
)";

// Adds arg1 to each colour channel: 0 changes nothing, and 1 drives any colour to white. Alpha is
// kept, so the sprite's outline stays.
const char* const kWhite = EFFECT_HEADER R"(
void main() {
    vec4 tc = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(tc.rgb + arg1, tc.a);
}
)";

// Takes nine samples along one diagonal, 2 * arg1 texels apart on both axes, so the outermost lie
// 8 * arg1 texels away. With arg1 at 0 they all hit the same point. The max() avoids a division by
// zero when textureSize was not set.
const char* const kGaussianBlur = EFFECT_HEADER R"(
void main() {
    vec2 s = 2.0 * arg1 / max(textureSize, vec2(1.0));
    float w[9];
    w[0] = 0.05; w[1] = 0.09; w[2] = 0.12; w[3] = 0.15; w[4] = 0.16;
    w[5] = 0.15; w[6] = 0.12; w[7] = 0.09; w[8] = 0.05;
    vec4 sum = vec4(0.0);
    for (int k = 0; k < 9; ++k) {
        sum += w[k] * texture2D(u_texture, v_texCoord + float(k - 4) * s);
    }
    gl_FragColor = sum;
}
)";

// The cell effects share the grid: cells of f across, square on screen.
#define CELL_HELPERS                                           \
    "vec2 cellSize(float f) {\n"                               \
    "    float a = textureSize.y / max(textureSize.x, 1.0);\n" \
    "    return vec2(f, f / a);\n"                             \
    "}\n"                                                      \
    "float cellDistance(vec2 p, vec2 t) {\n"                   \
    "    float a = textureSize.y / max(textureSize.x, 1.0);\n" \
    "    vec2 pa = vec2(p.x, p.y * a + 0.5 - 0.5 * a);\n"      \
    "    vec2 ta = vec2(t.x, t.y * a + 0.5 - 0.5 * a);\n"      \
    "    return distance(pa, ta);\n"                           \
    "}\n"

// Each cell becomes a black dot on white, larger the darker the texture is at the cell's centre.
// With arg1 = 0.5, f is 0.05, giving 20 cells across; a black centre gives radius 0.025, which
// reaches the cell's edges, and a white one gives 0. On a 200 x 100 texture a is 0.5, so a cell
// measures f by 2f, which is square in pixels. The early return keeps mod() from dividing by zero.
// The dots and the ground are opaque whatever the source alpha.
const char* const kHalftone = EFFECT_HEADER CELL_HELPERS R"(
void main() {
    float f = arg1 / 10.0;
    vec2 t = v_texCoord;
    if (f <= 0.0) { gl_FragColor = texture2D(u_texture, t); return; }
    vec2 d = cellSize(f);
    vec2 p = t - mod(t, d) + d / 2.0;
    float r = cellDistance(p, t);
    float dotRadius = (f / 2.0) * (1.0 - dot(texture2D(u_texture, p).rgb, W));
    gl_FragColor = r <= dotRadius ? vec4(0.0, 0.0, 0.0, 1.0) : vec4(1.0);
}
)";

// Every point of a cell takes the colour at the cell's centre: t - mod(t, d) is the cell's corner,
// and d / 2 moves to the middle. With f = 0.1 and t.x = 0.37, the corner is 0.3 and the sample is
// taken at 0.35.
const char* const kPixellate = EFFECT_HEADER CELL_HELPERS R"(
void main() {
    float f = arg1 / 3.333;
    vec2 t = v_texCoord;
    if (f <= 0.0) { gl_FragColor = texture2D(u_texture, t); return; }
    vec2 d = cellSize(f);
    vec2 p = t - mod(t, d) + d / 2.0;
    gl_FragColor = texture2D(u_texture, p);
}
)";

// Cells as in kPixellate, but the colour shows only inside a circle of 90% of half the cell width,
// which leaves a gap between neighbours. Outside the circle the colour turns black while the alpha
// of the cell's centre is kept.
const char* const kPolkadot = EFFECT_HEADER CELL_HELPERS R"(
void main() {
    float f = arg1 / 3.333;
    vec2 t = v_texCoord;
    if (f <= 0.0) { gl_FragColor = texture2D(u_texture, t); return; }
    vec2 d = cellSize(f);
    vec2 p = t - mod(t, d) + d / 2.0;
    float inside = cellDistance(p, t) <= (f / 2.0) * 0.90 ? 1.0 : 0.0;
    vec4 c = texture2D(u_texture, p);
    gl_FragColor = vec4(c.rgb * inside, c.a);
}
)";

// Keeps 30% of the colour against its grey, tints that, then pulls the result 60% toward its own
// grey. White ends near (0.74, 0.67, 0.44) at arg1 = 1; lower values blend back to the source.
const char* const kSepia = EFFECT_HEADER R"(
void main() {
    vec4 tc = texture2D(u_texture, v_texCoord);
    float L = dot(W, tc.rgb);
    vec3 g = mix(vec3(L), tc.rgb, 0.3) * vec3(215.0, 172.0, 24.0) / 256.0;
    float L2 = dot(W, g);
    vec3 s = mix(vec3(L2), g, 0.4);
    gl_FragColor = vec4(s, tc.a) * arg1 + tc * (1.0 - arg1);
}
)";

// Compares the brightness of the eight neighbours, the middle pairs weighted 4 and the corner
// pairs -1. A flat area has length 0, so e is 1 and it turns white; a length of 0.5 gives e = 0, a
// black line. The output is opaque even where the source is transparent.
const char* const kSketch = EFFECT_HEADER R"(
float lum(vec4 x) { return dot(vec4(0.3, 0.59, 0.11, 0.0), x); }
vec4 at(float dx, float dy) { return texture2D(u_texture, v_texCoord + vec2(dx, dy)); }
void main() {
    vec2 n = 1.0 / max(textureSize, vec2(1.0));
    vec4 tc = texture2D(u_texture, v_texCoord);
    vec4 LD = at(-n.x, -n.y), MD = at(0.0, -n.y), RD = at(n.x, -n.y);
    vec4 LM = at(-n.x, 0.0),                     RM = at(n.x, 0.0);
    vec4 LU = at(-n.x, n.y),  MU = at(0.0, n.y),  RU = at(n.x, n.y);
    float gx = -abs(lum(RD - LD)) + 4.0 * abs(lum(RM - LM)) - abs(lum(RU - LU));
    float gy = -abs(lum(LD - LU)) + 4.0 * abs(lum(MD - MU)) - abs(lum(RD - RU));
    float e = 2.0 * abs(length(vec2(gx, gy)) - 0.5);
    vec4 o = vec4(e, e, e, tc.a) * arg1 + tc * (1.0 - arg1);
    gl_FragColor = vec4(o.rgb, 1.0);
}
)";

// Fades to transparent black with distance from the centre. arg1 must stay below 1, because
// smoothstep() is undefined when its two edges meet. At arg1 = 0 the fade is already there: the
// middle of a side, at distance 0.5, is half gone, and at arg1 = 0.5 it is fully gone.
const char* const kVignette = EFFECT_HEADER R"(
void main() {
    vec4 tc = texture2D(u_texture, v_texCoord);
    float d = distance(v_texCoord, vec2(0.5, 0.5));
    gl_FragColor = mix(tc, vec4(0.0), smoothstep(0.0, 1.0 - arg1, d));
}
)";

// Squeezes each row between two insets of f, widest at t.y = 0 and none at t.y = 1. With arg1 =
// 0.4 the row at t.y = 0 fills 0.2 to 0.8. At arg1 = 1 that row has f = 0.5 and every point takes
// the transparent branch, so the division by 1 - 2f = 0 is not reached.
const char* const kTrapezoid = EFFECT_HEADER R"(
void main() {
    vec2 t = v_texCoord;
    float f = arg1 * 0.5 * (1.0 - t.y);
    if (t.x < f || t.x >= 1.0 - f) {
        gl_FragColor = vec4(0.0);
    } else {
        gl_FragColor = v_fragmentColor * texture2D(u_texture, vec2((t.x - f) / (1.0 - 2.0 * f), t.y));
    }
}
)";

// Shifts the sample by up to arg1 pixels, equally on both axes, in bands along which x + y is
// constant. time_loop moves the bands, its phase wrapped to one turn.
const char* const kWaterWave = EFFECT_HEADER R"(
uniform float time_loop;
void main() {
    float T = mod(time_loop * 10.0, 6.283184);
    vec2 t = v_texCoord;
    float w = sin(T + (t.x + t.y) * 100.0) * arg1;
    gl_FragColor = v_fragmentColor * texture2D(u_texture, t + w / max(textureSize, vec2(1.0)));
}
)";

// Brightens the sprite in a single hump: the gain peaks at 1.8 when timePI is about 0.2 and is
// back to 1 at about 0.39. It then stays plain until the caller restarts timePI.
const char* const kShinyEffect = EFFECT_HEADER R"(
uniform float timePI;
void main() {
    float k = timePI * 8.0;
    float g = k <= 3.141592 ? 1.0 + sin(k) * 0.8 : 1.0;
    vec4 s = v_fragmentColor * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(s.rgb * g, s.a);
}
)";

// Hashes the texture coordinate into a grey from 0 up to 1. The time is added to the coordinate,
// so the pattern changes only when engineTime does.
const char* const kNoise = EFFECT_HEADER R"(
uniform float engineTime;
void main() {
    vec4 tc = texture2D(u_texture, v_texCoord);
    float T = mod(engineTime * 1000.0, 6.283184);
    float n = fract(sin(dot(v_texCoord + T, vec2(12.9898, 78.233))) * 43758.5453);
    gl_FragColor = vec4(n, n, n, tc.a) * arg1 + tc * (1.0 - arg1);
}
)";

// Subtracts two diagonal neighbours, so flat areas cancel out and leave the grey level arg1, while
// edges come out lighter or darker. arg1 is also the blend: at 0.5 a flat area is 0.25 plus half
// the source.
const char* const kEmboss = EFFECT_HEADER R"(
void main() {
    vec4 tc = texture2D(u_texture, v_texCoord);
    vec2 o = 1.0 / max(textureSize, vec2(1.0));
    vec3 c = arg1 - 5.0 * texture2D(u_texture, v_texCoord - o).rgb
                  + 5.0 * texture2D(u_texture, v_texCoord + o).rgb;
    float e = (c.r + c.g + c.b) / 3.0;
    gl_FragColor = vec4(e, e, e, tc.a) * arg1 + tc * (1.0 - arg1);
}
)";

// Turns the sample point around the centre by up to 8 * arg1 radians, less with the square of the
// distance. Corners, about 0.71 away, still turn by roughly 0.69 * arg1.
const char* const kSwirl = EFFECT_HEADER R"(
void main() {
    vec2 centre = vec2(0.5, 0.5);
    vec2 t = v_texCoord;
    float d = distance(t, centre);
    if (d < 1.0) {
        float angle = (1.0 - d) * (1.0 - d) * arg1 * 8.0;
        float c = cos(angle);
        float s = sin(angle);
        vec2 r = t - centre;
        t = centre + vec2(r.x * c - r.y * s, r.x * s + r.y * c);
    }
    gl_FragColor = texture2D(u_texture, t);
}
)";

// Scales the sample's distance from the centre by 1 - arg1 in the middle, rising to 1 at distance
// 0.5. With arg1 = 0.5, a point 0.25 out reads from 0.1875 out, so a positive arg1 enlarges the
// middle and a negative one shrinks it.
const char* const kPinch = EFFECT_HEADER R"(
void main() {
    vec2 centre = vec2(0.5, 0.5);
    vec2 t = v_texCoord;
    float d = distance(t, centre);
    if (d < 1.0) {
        gl_FragColor = texture2D(u_texture, centre + (t - centre) * (1.0 + ((0.5 - d) / 0.5) * (-arg1)));
    } else {
        gl_FragColor = texture2D(u_texture, t);
    }
}
)";

#undef CELL_HELPERS
#undef EFFECT_HEADER

}  // namespace

// These strings become part of the program cache keys, so two effects with the same name would
// share one program.
const char* ShaderEffectSources::name(ShaderEffect effect) {
    switch (effect) {
        case ShaderEffect::NotUse:
            return "NotUse";
        case ShaderEffect::Grayscale:
            return "Grayscale";
        case ShaderEffect::White:
            return "White";
        case ShaderEffect::GaussianBlur:
            return "GaussianBlur";
        case ShaderEffect::Halftone:
            return "Halftone";
        case ShaderEffect::Pixellate:
            return "Pixellate";
        case ShaderEffect::Polkadot:
            return "Polkadot";
        case ShaderEffect::Sepia:
            return "Sepia";
        case ShaderEffect::Sketch:
            return "Sketch";
        case ShaderEffect::Vignette:
            return "Vignette";
        case ShaderEffect::Trapezoid:
            return "Trapezoid";
        case ShaderEffect::RoadTrapezoid:
            return "RoadTrapezoid";
        case ShaderEffect::WaterWave:
            return "WaterWave";
        case ShaderEffect::ShinyEffect:
            return "ShinyEffect";
        case ShaderEffect::Noise:
            return "Noise";
        case ShaderEffect::Emboss:
            return "Emboss";
        case ShaderEffect::Swirl:
            return "Swirl";
        case ShaderEffect::Pinch:
            return "Pinch";
    }
    return "NotUse";
}

const char* ShaderEffectSources::fragment(ShaderEffect effect) {
    switch (effect) {
        case ShaderEffect::Grayscale:
            return kGrayscale;
        case ShaderEffect::White:
            return kWhite;
        case ShaderEffect::GaussianBlur:
            return kGaussianBlur;
        case ShaderEffect::Halftone:
            return kHalftone;
        case ShaderEffect::Pixellate:
            return kPixellate;
        case ShaderEffect::Polkadot:
            return kPolkadot;
        case ShaderEffect::Sepia:
            return kSepia;
        case ShaderEffect::Sketch:
            return kSketch;
        case ShaderEffect::Vignette:
            return kVignette;
        case ShaderEffect::Trapezoid:
            return kTrapezoid;
        case ShaderEffect::WaterWave:
            return kWaterWave;
        case ShaderEffect::ShinyEffect:
            return kShinyEffect;
        case ShaderEffect::Noise:
            return kNoise;
        case ShaderEffect::Emboss:
            return kEmboss;
        case ShaderEffect::Swirl:
            return kSwirl;
        case ShaderEffect::Pinch:
            return kPinch;
        case ShaderEffect::NotUse:
        case ShaderEffect::RoadTrapezoid:
            break;
    }
    // Values outside the enum end here too, so the caller always has a fragment to compile.
    return engine::ShaderSources::positionTextureColorFrag;
}

const char* ShaderEffectSources::vertex() {
    return engine::ShaderSources::positionTextureColorVert;
}

// One step of a wave simulation: half the sum of the four neighbours minus HeightFieldB at the
// same point, damped by 0.99. Neighbours of 0.2 and an earlier 0.1 give 0.3, stored as 0.297.
// Dividing t by argScale turns it into grid units, so a new ripple sets the points within 3 units
// of RippleOrigin to 0.5 before damping.
const char* const ShaderEffectSources::heightFieldFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D HeightFieldB;
uniform float CauseRippleFlag;
uniform vec2 RippleOrigin;
uniform mediump vec2 argScale;
void main() {
    vec2 t = v_texCoord;
    float sum = texture2D(u_texture, t + vec2(argScale.x, 0.0)).r
              + texture2D(u_texture, t - vec2(argScale.x, 0.0)).r
              + texture2D(u_texture, t + vec2(0.0, argScale.y)).r
              + texture2D(u_texture, t - vec2(0.0, argScale.y)).r;
    float val = sum / 2.0 - texture2D(HeightFieldB, t).r;
    if (CauseRippleFlag > 0.5 && distance(RippleOrigin, t / argScale) < 3.0) val = 0.5;
    gl_FragColor = vec4(val * 0.99, val * 0.99, val * 0.99, 1.0);
}
)";

// Works out the four height sample points per vertex, 5 argScale units from the centre. The v_
// names and types must match those in rippleFragment or the program does not link.
const char* const ShaderEffectSources::rippleVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform mediump vec2 argScale;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_left;
varying mediump vec2 v_right;
varying mediump vec2 v_top;
varying mediump vec2 v_bottom;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    vec2 o = 5.0 * argScale;
    v_left = a_texCoord - vec2(o.x, 0.0);
    v_right = a_texCoord + vec2(o.x, 0.0);
    v_top = a_texCoord - vec2(0.0, o.y);
    v_bottom = a_texCoord + vec2(0.0, o.y);
}
)";

// Bends the picture by the height differences and adds a sine wave like that of kWaterWave. A dx
// of 0.1 moves the sample by 2 argScale units. With waveSinPower at 0 only the height field acts.
const char* const ShaderEffectSources::rippleFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_left;
varying mediump vec2 v_right;
varying mediump vec2 v_top;
varying mediump vec2 v_bottom;
uniform sampler2D u_texture;
uniform sampler2D HeightField;
uniform float waveSinPower;
uniform float waveSin;
uniform vec2 waveTextureSize;
uniform mediump vec2 argScale;
void main() {
    vec2 t = v_texCoord;
    float w = sin(mod(waveSin + (t.x + t.y) * 100.0, 6.283184)) * waveSinPower;
    float dx = texture2D(HeightField, v_left).r - 2.0 * texture2D(HeightField, v_right).r;
    float dy = texture2D(HeightField, v_top).r - 2.0 * texture2D(HeightField, v_bottom).r;
    vec2 p = vec2(t.x - 20.0 * dx * argScale.x, t.y - 20.0 * dy * argScale.y)
           + w / max(waveTextureSize, vec2(1.0));
    gl_FragColor = v_fragmentColor * texture2D(u_texture, p);
}
)";

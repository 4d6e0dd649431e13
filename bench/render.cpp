// Drawing speed: a 640x1136 design scene in a 1080x1920 offscreen frame (EGL on the software
// rasterizer): 2,000 sprites of the game's own sprite sheet, 50 labels and 5 particle systems.
// Reports draw calls against the texture/blend/program changes in drawing order and the pixels
// the triangles cover, and compares the sprites alone (filling their frames' outlines, and as
// whole quads) with the same pictures drawn as quads by SDL2's own renderer (SDL_RenderGeometry,
// batching on) into an offscreen target of the same size. Also draws the real play field and
// counts its pixels and draw calls with outlines and with whole quads. Times are wall clock: the
// rasterizer fills on threads of its own, which the main thread's CPU time does not see.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/play/bots/autoPlayer.h"
#include "game/play/model/gameLayer.h"
#include "game/play/view/playFieldNode.h"

namespace {

using namespace engine;

constexpr int kFrameW = 1080;
constexpr int kFrameH = 1920;
constexpr float kDesignW = 640.f;
constexpr float kDesignH = 1136.f;
constexpr int kSprites = 2000;
constexpr int kLabels = 50;
constexpr int kParticleSystems = 5;
constexpr int kAtlasSide = 512;
// Must divide kAtlasSide into 8 columns, because the cell number in atlasPixels() is worked out
// with a fixed 8.
constexpr int kCell = 64;  // 8x8 frames in the atlas

constexpr const char* kSheet = "image/img_game.plist";
constexpr const char* kSheetPicture = "image/img_game.png";

// The pictures both renderers draw: heads of skin families, 64 frames of the game's sheet.
std::vector<std::string> frameNames() {
    // The counts add up to 64, the range from which spriteSpecs() draws frame numbers. A family
    // added here without widening that range would never be picked.
    const std::pair<const char*, int> families[] = {{"car", 7},      {"rocket", 8},  {"ufo", 8},
                                                    {"airplane", 7}, {"balloon", 6}, {"planet", 8},
                                                    {"fruit", 9},    {"jewel", 9},   {"cat", 2}};
    // The order of this list is what a frame number means: our sprite frames and SDL's rectangles
    // are both collected by walking it, so the same index gives the same picture in both
    // renderers.
    std::vector<std::string> names;
    for (const auto& [family, count] : families) {
        for (int i = 0; i < count; ++i)
            names.push_back(std::string(family) + "_" + std::to_string(i));
    }
    return names;
}

// Both scenes call this, but the function-local static adds the search path and loads the sheet on
// the first call alone. The load result is dropped; callers notice a missing sheet when a frame
// lookup returns null.
void useGameResources() {
    static const bool once = [] {
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        return engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    }();
    (void)once;
}

// For particles: a small sheet of round dots.
std::vector<uint8_t> atlasPixels() {
    std::vector<uint8_t> px(static_cast<size_t>(kAtlasSide * kAtlasSide * 4));
    for (int y = 0; y < kAtlasSide; ++y) {
        for (int x = 0; x < kAtlasSide; ++x) {
            // Cells are numbered row by row from 0 to 63. Pixel (100, 70) lies in column 1 of row
            // 1, so its cell is 1 * 8 + 1 = 9 and its colour is 36, 228, 137.
            const int cell = (y / kCell) * 8 + x / kCell;
            const int dx = x % kCell - kCell / 2, dy = y % kCell - kCell / 2;
            // The radius is 30 in a cell that reaches 32 from its centre, so a transparent margin
            // separates neighbouring dots.
            const bool inside = dx * dx + dy * dy < (kCell / 2 - 2) * (kCell / 2 - 2);
            uint8_t* p = &px[static_cast<size_t>((y * kAtlasSide + x) * 4)];
            // With cells up to 63 the three channels stay within a byte: red reaches 252, green
            // falls to 66 and blue reaches 191. Colour is also written outside the dot; alpha
            // alone gives the round shape.
            p[0] = static_cast<uint8_t>(cell * 4);
            p[1] = static_cast<uint8_t>(255 - cell * 3);
            p[2] = static_cast<uint8_t>(128 + cell);
            p[3] = inside ? 255 : 0;
        }
    }
    return px;
}

// One sprite as plain data, free of either renderer: position in design units, rotation in degrees
// clockwise, and frame as an index into the frameNames() order.
struct SpriteSpec {
    float x, y, scale, rotation;
    int frame;
    Color3B color;
};

// Both renderers draw these.
std::vector<SpriteSpec> spriteSpecs() {
    // Each renderer calls this function for itself, and the fixed seed is what makes the two lists
    // equal. The values depend on the order of the draws, so one extra systemRandom() call in the
    // loop changes everything after it.
    installSeededRandom(2024);
    std::vector<SpriteSpec> specs;
    for (int i = 0; i < kSprites; ++i) {
        SpriteSpec s;
        s.x = static_cast<float>(systemRandom() % 640);
        s.y = static_cast<float>(systemRandom() % 1136);
        // Gives scales from 0.40 to 0.99.
        s.scale = 0.4f + static_cast<float>(systemRandom() % 60) / 100.f;
        s.rotation = static_cast<float>(systemRandom() % 360);
        s.frame = static_cast<int>(systemRandom() % 64);
        // The draws inside the braces run left to right, so red is drawn before blue on any
        // compiler. Both land between 155 and 254, which keeps the tint light.
        s.color = {static_cast<uint8_t>(155 + systemRandom() % 100), 255,
                   static_cast<uint8_t>(155 + systemRandom() % 100)};
        specs.push_back(s);
    }
    resetRandomSource();
    return specs;
}

struct OurScene {
    std::unique_ptr<EGLHeadlessBackend> backend;
    Node* full = nullptr;     // retained
    Node* sprites = nullptr;  // retained
    // Borrowed pointers: the systems are children of full and live as long as it does. They are
    // listed here so that drawOurs() can step them without searching the tree.
    std::vector<ParticleSystemQuad*> particles;
    uint32_t expectedDrawCalls = 0;
    uint32_t expectedSpriteDrawCalls = 0;
    // Set once all the pictures have been found. A scene can have a backend and still not be
    // ready, so benchmarks that draw sprites test both.
    bool ready = false;
};

// Counts changes of (texture, blend, program) along the drawing order of what was built.
uint32_t stateChanges(const std::vector<DrawState>& order) {
    uint32_t changes = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The first entry counts as a change, since something has to be set before the first draw.
        // States A, A, B, A give 3, and an empty order gives 0.
        if (i == 0 || !(order[i] == order[i - 1])) ++changes;
    }
    return changes;
}

// Builds the scene on the first call and hands the same one to every later caller, so the build
// cost stays out of the timed loops. Early returns leave backend null or ready false, which the
// callers turn into a skipped benchmark.
OurScene& ourScene() {
    static OurScene scene = [] {
        OurScene s;
        s.backend = EGLHeadlessBackend::create(kFrameW, kFrameH);
        if (!s.backend) return s;
        // The same scale and centring are worked out again in drawSDL(); change both together or
        // the two renderers no longer cover the same pixels.
        const float scale = std::min(kFrameW / kDesignW, kFrameH / kDesignH);
        const Size view{kDesignW * scale, kDesignH * scale};
        s.backend->getRenderer().setDesignResolution(
            {kDesignW, kDesignH},
            Rect((kFrameW - view.width) / 2, (kFrameH - view.height) / 2, view.width, view.height),
            {static_cast<float>(kFrameW), static_cast<float>(kFrameH)});
        const auto px = atlasPixels();
        Texture2D* atlas = Texture2D::createWithRGBA(kAtlasSide, kAtlasSide, px.data(), px.size());
        useGameResources();
        std::vector<SpriteFrame*> pictures;
        for (const std::string& name : frameNames()) {
            SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
            if (!f) return s;  // no sheet: the benchmarks skip
            pictures.push_back(f);
        }
        std::vector<DrawState> order;
        s.full = Node::create();
        s.full->retain();
        s.sprites = Node::create();
        s.sprites->retain();
        for (const SpriteSpec& spec : spriteSpecs()) {
            SpriteFrame* picture = pictures[static_cast<size_t>(spec.frame) % pictures.size()];
            // Each spec becomes two equal sprites, one under each root, so the sprites can be
            // drawn alone or together with the labels and particles.
            for (Node* parent : {s.full, s.sprites}) {
                Sprite* sp = Sprite::createWithSpriteFrame(picture);
                sp->setPosition(spec.x, spec.y);
                sp->setScale(spec.scale);
                sp->setRotation(spec.rotation);
                sp->setColor(spec.color);
                parent->addChild(sp);
            }
            // One entry for each spec, although two sprites were made, because a frame draws one
            // root at a time. If all the pictures share the sheet's texture, these 2,000 entries
            // count as a single change.
            order.push_back({picture->getTexture(), BlendFunc::ALPHA_NON_PREMULTIPLIED, nullptr});
        }
        // Has to be taken here, before the label and particle states are appended to the same
        // list.
        s.expectedSpriteDrawCalls = stateChanges(order);
        s.ready = true;
        for (int i = 0; i < kLabels; ++i) {
            Label* l = Label::createWithSystemFont("Score " + std::to_string(i * 137),
                                                   "Helvetica-Bold", 22);
            // Five columns 120 apart and ten rows 100 apart: label 7 is in column 2 of row 1, at
            // (280, 140).
            l->setPosition(40.f + static_cast<float>(i % 5) * 120.f,
                           40.f + static_cast<float>(i / 5) * 100.f);
            s.full->addChild(l);
            // Each label draws from its own texture.
            order.push_back(
                {reinterpret_cast<Texture2D*>(l), BlendFunc::ALPHA_NON_PREMULTIPLIED, nullptr});
        }
        ParticleConfig cfg;
        // 100 new particles a second living about 1.5 seconds settle at about 150, which is also
        // the limit.
        cfg.maxParticles = 150;
        cfg.duration = ParticleConfig::DURATION_INFINITY;
        cfg.emissionRate = 100;
        cfg.life = 1.5f;
        cfg.lifeVar = 0.3f;
        cfg.speed = 120;
        cfg.speedVar = 40;
        cfg.angle = 90;
        cfg.angleVar = 40;
        cfg.gravity = {0, -80};
        cfg.startSize = 24;
        cfg.endSize = 4;
        cfg.startColor = {1, 0.7f, 0.2f, 1};
        cfg.endColor = {1, 0.1f, 0, 0};
        cfg.blend = BlendFunc::ADDITIVE;
        for (int i = 0; i < kParticleSystems; ++i) {
            ParticleSystemQuad* p = ParticleSystemQuad::create(cfg, atlas);
            p->setPosition(100.f + static_cast<float>(i) * 110.f, 300.f);
            // 120 steps make 2 seconds, longer than the longest life of 1.8, so the number of
            // particles has levelled off before the first timed frame.
            for (int k = 0; k < 120; ++k) p->update(1.f / 60.f);  // warmed up
            s.full->addChild(p);
            s.particles.push_back(p);
            // The five systems share one texture and one blend mode and are drawn in a row, so
            // they add one change between them.
            order.push_back({atlas, BlendFunc::ADDITIVE, nullptr});
        }
        // With one sheet texture this comes to 52: one run of sprites, 50 labels and one run of
        // particles. The order built here must follow the order of addChild() on full, or the
        // figure no longer describes what is drawn.
        s.expectedDrawCalls = stateChanges(order);
        // Drops the objects that were only waiting in the pool. It has to come after the two roots
        // are retained and the children added, since those references keep the scene alive.
        AutoreleasePool::getInstance().clear();
        return s;
    }();
    return scene;
}

void drawOurs(OurScene& s, Node* root, bool stepParticles) {
    // SDL's renderer has a GL context of its own and may have left it current, so ours is selected
    // before anything is drawn.
    s.backend->makeCurrent();
    if (stepParticles) {
        // A fixed step rather than measured time, so the particles move on equally each frame
        // whatever the machine's speed. The update falls within the timed part of BM_FullScene.
        for (ParticleSystemQuad* p : s.particles) p->update(1.f / 60.f);
    }
    Renderer& r = s.backend->getRenderer();
    r.beginFrame();
    root->visit(r, AffineTransform::IDENTITY, 0);
    r.endFrame();
    // Waits for the rasterizer, as reading the frame back would.
    std::vector<uint8_t> px;
    r.readPixels(kFrameW / 2, kFrameH / 2, 1, 1, px);
}

void BM_FullScene(benchmark::State& state) {
    OurScene& s = ourScene();
    if (!s.backend || !s.ready) {
        state.SkipWithError("no EGL context");
        return;
    }
    for (auto _ : state) drawOurs(s, s.full, true);
    state.counters["draw_calls"] = s.backend->getRenderer().getDrawCalls();
    // The number worked out while building the scene, not a measurement. main() compares it with
    // draw_calls to tell whether batching merged all it could.
    state.counters["state_changes"] = s.expectedDrawCalls;
    state.counters["pixels_filled"] = s.backend->getRenderer().getPixelsFilled();
}
// With aggregates only, the reporter receives the mean, median and so on but not the five single
// runs; RatioReporter picks out the median.
BENCHMARK(BM_FullScene)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Our sprites, filling their frames' outlines (tight) or their whole quads.
void ourSprites(benchmark::State& state, bool tight) {
    OurScene& s = ourScene();
    if (!s.backend || !s.ready) {
        state.SkipWithError("no EGL context or no sprite sheet");
        return;
    }
    // The switch is static and affects all sprites, so it is put back to true after the loop for
    // the benchmarks that follow. The skips above return before it is touched.
    Sprite::setTightDrawing(tight);
    for (auto _ : state) drawOurs(s, s.sprites, false);
    Sprite::setTightDrawing(true);
    state.counters["draw_calls"] = s.backend->getRenderer().getDrawCalls();
    state.counters["state_changes"] = s.expectedSpriteDrawCalls;
    state.counters["pixels_filled"] = s.backend->getRenderer().getPixelsFilled();
}
void BM_OurSprites(benchmark::State& state) {
    ourSprites(state, true);
}
// main() looks the results up by function name as a string. Renaming a benchmark without changing
// the strings there drops its line from the summary without an error.
BENCHMARK(BM_OurSprites)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
void BM_OurSpritesWholeQuads(benchmark::State& state) {
    ourSprites(state, false);
}
BENCHMARK(BM_OurSpritesWholeQuads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A null target or atlas marks a failed setup. The atlas is created after all the rectangles are
// collected, so where it exists, rects holds one entry for each frame name.
struct SDLScene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Texture* atlas = nullptr;
    SDL_GLContext context = nullptr;  // the renderer's, to switch back to from ours
    int atlasW = 0, atlasH = 0;
    std::vector<Rect> rects;  // the frames' pixels in the sheet, in frameNames() order
    std::vector<SpriteSpec> specs;
    std::string rendererName;
};

SDLScene& sdlScene() {
    static SDLScene scene = [] {
        SDLScene s;
        // SDL reads the render hints when the renderer is created and the video driver hint when
        // video starts, so all of them are set before those calls.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return s;
        // The window is small and hidden because nothing is drawn to it; it only gives SDL
        // something to attach its renderer and GL context to.
        s.window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!s.window) return s;
        s.renderer =
            SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!s.renderer) return s;
        // Creating the renderer leaves its context current, so this is the moment to record it.
        // sideBySide() needs it to switch back after our own frame.
        s.context = SDL_GL_GetCurrentContext();
        SDL_RendererInfo info;
        SDL_GetRendererInfo(s.renderer, &info);
        s.rendererName = info.name;
        s.target = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                     kFrameW, kFrameH);
        useGameResources();
        // SDL cannot use the engine's texture, so the picture is decoded again and uploaded to a
        // texture of SDL's. SDL_UpdateTexture copies the pixels, and the image may go away at the
        // end of the setup.
        Image sheet;
        if (!sheet.initWithFile(kSheetPicture)) return s;
        for (const std::string& name : frameNames()) {
            SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
            if (!f) return s;
            s.rects.push_back(f->getRect());
        }
        s.atlasW = static_cast<int>(sheet.getWidth());
        s.atlasH = static_cast<int>(sheet.getHeight());
        s.atlas = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    s.atlasW, s.atlasH);
        // The pitch is the length of a row in bytes: four for each pixel, with no padding. On a
        // little-endian machine ABGR8888 means the bytes R, G, B, A in memory.
        SDL_UpdateTexture(s.atlas, nullptr, sheet.getData().data(), s.atlasW * 4);
        // SDL's ordinary blending multiplies by the source alpha, matching the non-premultiplied
        // blending listed for our sprites.
        SDL_SetTextureBlendMode(s.atlas, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(s.atlas, SDL_ScaleModeLinear);
        s.specs = spriteSpecs();
        return s;
    }();
    return scene;
}

void drawSDL(SDLScene& s) {
    const float scale = std::min(kFrameW / kDesignW, kFrameH / kDesignH);
    // 1.5 pixels here. There is no horizontal offset, because 640 * 1.6875 fills the whole width
    // of 1080.
    const float offY = (kFrameH - kDesignH * scale) / 2;
    SDL_SetRenderTarget(s.renderer, s.target);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    // Two triangles that share the edge between corners 1 and 2. The corners run bottom left,
    // bottom right, top left, top right, as lx and ly below list them.
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    for (const SpriteSpec& sp : s.specs) {
        // The same transform the sprite node makes: scale, clockwise rotation, position.
        const float rad = -sp.rotation * 3.14159265f / 180.f;
        // The angle was negated because y points up at this stage. At 90 degrees and scale 1, c is
        // 0 and sn is -1, so the corner direction (1, 0) turns to (0, -1): from right to down,
        // which is clockwise.
        const float c = std::cos(rad) * sp.scale, sn = std::sin(rad) * sp.scale;
        const Rect& r = s.rects[static_cast<size_t>(sp.frame) % s.rects.size()];
        const float hw = r.size.width / 2.f, hh = r.size.height / 2.f;
        const float u0 = r.origin.x / static_cast<float>(s.atlasW);
        const float v0 = r.origin.y / static_cast<float>(s.atlasH);
        const float du = r.size.width / static_cast<float>(s.atlasW);
        const float dv = r.size.height / static_cast<float>(s.atlasH);
        const SDL_Color col{sp.color.r, sp.color.g, sp.color.b, 255};
        SDL_Vertex v[4];
        const float lx[4] = {-hw, hw, -hw, hw}, ly[4] = {-hh, -hh, hh, hh};
        // The bottom corners take the larger v, since rows in the picture run downwards while ly
        // runs upwards.
        const float tu[4] = {u0, u0 + du, u0, u0 + du}, tv[4] = {v0 + dv, v0 + dv, v0, v0};
        for (int k = 0; k < 4; ++k) {
            const float wx = c * lx[k] - sn * ly[k] + sp.x;
            const float wy = sn * lx[k] + c * ly[k] + sp.y;
            // SDL's y runs down from the top, so the height is flipped after scaling: design y 0
            // lands at 1918.5 and design y 1136 at 1.5, leaving the same bars as our renderer.
            v[k].position = {wx * scale, kFrameH - (wy * scale + offY)};
            v[k].color = col;
            v[k].tex_coord = {tu[k], tv[k]};
        }
        // Called once for each sprite; with batching on, SDL can join consecutive calls that use
        // the same texture and blend mode.
        SDL_RenderGeometry(s.renderer, s.atlas, v, 4, indices, 6);
    }
    // Waits for the rasterizer, as ours does.
    uint8_t px[4];
    SDL_Rect one{kFrameW / 2, kFrameH / 2, 1, 1};
    // Reading back also makes SDL send out the commands it has queued, so the batched drawing is
    // counted in this frame and not in the next.
    SDL_RenderReadPixels(s.renderer, &one, SDL_PIXELFORMAT_ABGR8888, px, 4);
}

void BM_SDLSprites(benchmark::State& state) {
    SDLScene& s = sdlScene();
    if (!s.target || !s.atlas) {
        state.SkipWithError("SDL has no accelerated offscreen renderer here");
        return;
    }
    state.SetLabel(s.rendererName);
    for (auto _ : state) drawSDL(s);
}
BENCHMARK(BM_SDLSprites)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Ours and SDL's in turn, frame after frame, so both see the same machine load; the counter is
// the median of the per-pair ratios (ours / SDL's), with outlines and with whole quads.
void sideBySide(benchmark::State& state, bool tight) {
    OurScene& ours = ourScene();
    SDLScene& sdl = sdlScene();
    if (!ours.backend || !ours.ready || !sdl.target || !sdl.atlas) {
        state.SkipWithError("no EGL context, SDL renderer or sprite sheet");
        return;
    }
    Sprite::setTightDrawing(tight);
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Making our context current happens inside this call, so each side pays for its own
        // context switch in its own share of the time.
        drawOurs(ours, ours.sprites, false);
        const auto t1 = std::chrono::steady_clock::now();
        // SDL takes its context for still current (it cannot see ours being made current).
        SDL_GL_MakeCurrent(sdl.window, nullptr);
        // Releasing the context first changes what SDL remembers as current, so this call is
        // carried out and not skipped as already done.
        SDL_GL_MakeCurrent(sdl.window, sdl.context);
        drawSDL(sdl);
        const auto t2 = std::chrono::steady_clock::now();
        // Below 1 means ours was faster: 7 ms against 10 ms gives 0.7.
        ratios.push_back(std::chrono::duration<double>(t1 - t0).count() /
                         std::chrono::duration<double>(t2 - t1).count());
    }
    Sprite::setTightDrawing(true);
    std::sort(ratios.begin(), ratios.end());
    // For 30 frames this takes index 15 of the sorted list, the upper of the two middle values. A
    // median keeps a few disturbed frames from moving the result.
    state.counters["ratio_median"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["pixels_filled"] = ours.backend->getRenderer().getPixelsFilled();
    state.counters["draw_calls"] = ours.backend->getRenderer().getDrawCalls();
}
void BM_SideBySide(benchmark::State& state) {
    sideBySide(state, true);
}
// A fixed 30 iterations and no repetitions: this arrives at the reporter as a plain run without an
// aggregate name, which is why RatioReporter looks for the ratio there too.
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
void BM_SideBySideWholeQuads(benchmark::State& state) {
    sideBySide(state, false);
}
BENCHMARK(BM_SideBySideWholeQuads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// The real play field a few seconds into an autoplayed run, drawn with outlines (tight) or
// whole quads: what a frame of the game fills and how many calls it takes.
void gameScene(benchmark::State& state, bool tight) {
    // Only the backend and its design resolution are used from this scene; the node drawn below is
    // separate from its two roots.
    OurScene& s = ourScene();
    if (!s.backend || !s.ready) {
        state.SkipWithError("no EGL context or no sprite sheet");
        return;
    }
    // Built once and shared by the outline and whole-quad runs, so both fill exactly the same
    // moment of play.
    static playFieldNode* node = [] {
        installSeededRandom(11);
        GameManager* gm = GameManager::getInstance();
        gm->setWinSize({kDesignW, kDesignH});
        gm->resetScreens();
        gm->setShowHelp2(true);
        gm->gameStart();
        playFieldNode* n = gm->playField() ? playFieldNode::create(gm->getFieldScreen()) : nullptr;
        if (!n) return n;
        // The reference must be taken before the pool is cleared below, or the node could be freed
        // while the static pointer still refers to it.
        n->retain();
        autoPlayer player(gm->playField());
        // At most 400 steps, about 6.7 seconds of view time, ending early if the field pauses.
        // Each round moves the game first and then lets the view catch up.
        for (int i = 0; i < 400 && !gm->playField()->paused; ++i) {
            player.step();
            n->update(1.f / 60.f);
        }
        AutoreleasePool::getInstance().clear();
        return n;
    }();
    if (!node) {
        state.SkipWithError("no play field");
        return;
    }
    Sprite::setTightDrawing(tight);
    // Neither the player nor the view is stepped here, so each iteration draws the same frozen
    // field.
    for (auto _ : state) drawOurs(s, node, false);
    Sprite::setTightDrawing(true);
    state.counters["draw_calls"] = s.backend->getRenderer().getDrawCalls();
    state.counters["pixels_filled"] = s.backend->getRenderer().getPixelsFilled();
}
void BM_GameScene(benchmark::State& state) {
    gameScene(state, true);
}
BENCHMARK(BM_GameScene)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
void BM_GameSceneWholeQuads(benchmark::State& state) {
    gameScene(state, false);
}
BENCHMARK(BM_GameSceneWholeQuads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A frame that draws nothing, letterboxed, in the play field's grey: what clearing costs.
void BM_EmptyLetterboxedFrame(benchmark::State& state) {
    OurScene& s = ourScene();
    // Needs just the backend: nothing from the sprite sheet is drawn, so an unready scene will do.
    if (!s.backend) {
        state.SkipWithError("no EGL context");
        return;
    }
    Renderer& r = s.backend->getRenderer();
    // The renderer is shared with the other benchmarks, so its clear colour is saved here and put
    // back after the loop.
    const Color4F before = r.getClearColor();
    r.setClearColor({22.f / 255.f, 22.f / 255.f, 22.f / 255.f, 1.f});
    std::vector<uint8_t> px;
    for (auto _ : state) {
        r.beginFrame();
        r.endFrame();
        r.readPixels(kFrameW / 2, kFrameH / 2, 1, 1, px);
    }
    r.setClearColor(before);
}
BENCHMARK(BM_EmptyLetterboxedFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Prints the usual table, then the figures the comparison needs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // An empty aggregate name means a single run, not a summary of repetitions. This
            // branch catches the side-by-side benchmarks.
            if (run.aggregate_name.empty() && run.counters.count("ratio_median")) {
                sideRatios[run.run_name.function_name] = run.counters.at("ratio_median").value;
            }
            if (run.aggregate_name == "median") {
                // Stored under the bare function name, without the suffixes the library adds for
                // options such as repetitions. The time is in the unit the benchmark registered,
                // milliseconds here.
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                const std::string& name = run.run_name.function_name;
                // A counter that was not reported leaves no key in the map, and main() relies on
                // that to leave out its line.
                if (run.counters.count("draw_calls"))
                    drawCalls[name] = run.counters.at("draw_calls").value;
                if (run.counters.count("state_changes"))
                    changes[name] = run.counters.at("state_changes").value;
                if (run.counters.count("ratio_median"))
                    sideRatios[name] = run.counters.at("ratio_median").value;
                if (run.counters.count("pixels_filled"))
                    pixels[name] = run.counters.at("pixels_filled").value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Filled while the benchmarks run and read by main() afterwards, each map keyed by benchmark
    // function name.
    std::map<std::string, double> medians, drawCalls, changes, pixels, sideRatios;
};

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argc and argv, so a filter given on the command line
    // decides which benchmarks run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_FullScene", "BM_OurSprites", "BM_OurSpritesWholeQuads"}) {
        // A benchmark that was filtered out or skipped has no entries. Checking first also keeps
        // the [] below from inserting a zero and printing it as a result.
        if (!reporter.drawCalls.count(name) || !reporter.changes.count(name)) continue;
        const double calls = reporter.drawCalls[name], changes = reporter.changes[name];
        std::printf(
            "%s: %.0f draw calls for %.0f texture/blend/program changes (%s), median %.3f ms\n",
            name, calls, changes, calls == changes ? "equal" : "NOT EQUAL", reporter.medians[name]);
    }
    if (reporter.medians.count("BM_SDLSprites")) {
        const double sdl = reporter.medians["BM_SDLSprites"];
        for (const char* name : {"BM_OurSprites", "BM_OurSpritesWholeQuads"}) {
            if (!reporter.medians.count(name)) continue;
            // Divides two medians measured at different times, so a change in machine load between
            // them shows up here. The alternating ratios printed next are paired frame by frame.
            const double ratio = reporter.medians[name] / sdl;
            std::printf("%s/SDL_RenderGeometry frame time ratio: %.3f (target 0.7: %s)\n", name,
                        ratio, ratio <= 0.7 ? "met" : "NOT MET");
        }
    }
    for (const auto& [name, ratio] : reporter.sideRatios) {
        std::printf(
            "%s: ours/SDL_RenderGeometry median ratio of alternating frames %.3f "
            "(target 0.7: %s)\n",
            name.c_str(), ratio, ratio <= 0.7 ? "met" : "NOT MET");
    }
    for (const auto& [tight, quads] : {std::pair{"BM_OurSprites", "BM_OurSpritesWholeQuads"},
                                       std::pair{"BM_GameScene", "BM_GameSceneWholeQuads"}}) {
        // Both halves of a pair are needed for the percentage: 3 million pixels with outlines
        // against 4 million as whole quads would print 75%.
        if (!reporter.pixels.count(tight) || !reporter.pixels.count(quads)) continue;
        std::printf(
            "%s: %.0f pixels filled a frame with outlines, %.0f as whole quads (%.0f%%); "
            "%.0f and %.0f draw calls\n",
            tight, reporter.pixels[tight], reporter.pixels[quads],
            100.0 * reporter.pixels[tight] / reporter.pixels[quads], reporter.drawCalls[tight],
            reporter.drawCalls[quads]);
    }
    benchmark::Shutdown();
    return 0;
}

// The meta screens on a 640x1136 design screen in a 1080x1920 offscreen frame (EGL on the
// software rasterizer): opening each top-bar screen with its first frame drawn, and a frame of
// the skin list while it scrolls. The scroll benchmark also reports the engine objects alive
// before and after 600 frames of scrolling (nothing should be made per frame once open).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "_common/ui/ListViewEx.h"
#include "engine/app/Director.h"
#include "engine/backend/EGLHeadlessBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/input/View.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/flow/setupGameLanguages.h"
#include "game/progress/skinManager.h"
#include "game/screens/overlaySkin.h"

namespace {

using namespace engine;

constexpr int kFrameW = 1080;
constexpr int kFrameH = 1920;
constexpr float kDesignW = 640.f;
constexpr float kDesignH = 1136.f;

struct Stage {
    std::unique_ptr<EGLHeadlessBackend> backend;
    Director* director = nullptr;
    GameManager* gm = nullptr;
};

// One running main scene for every benchmark, drawn by the offscreen renderer.
Stage& stage() {
    static Stage s = [] {
        Stage st;
        st.backend = EGLHeadlessBackend::create(kFrameW, kFrameH);
        if (!st.backend) return st;
        st.backend->makeCurrent();
        FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("image/img_game.plist");
        setupGameLanguages();
        st.gm = GameManager::getInstance();
        st.gm->selectUserLanguage("en");
        st.gm->setWinSize({kDesignW, kDesignH});
        // Half the skins unlocked: the list shows demo snakes and lock blocks alike.
        for (int i = 0; i < SKIN_COUNT; i += 2)
            skinManager::getInstance()->needJewel[static_cast<std::size_t>(i)] = 0;
        st.director = Director::getInstance();
        st.director->setFixedStep(true);
        View* view =
            View::create("bench", Size{static_cast<float>(kFrameW), static_cast<float>(kFrameH)});
        view->setDesignResolutionSize(kDesignW, kDesignH, ResolutionPolicy::SHOW_ALL);
        st.director->setOpenGLView(view);
        st.director->setAnimationInterval(1.f / 60.f);
        Renderer& r = st.backend->getRenderer();
        r.setDesignResolution(view->getDesignResolutionSize(), view->getViewPortRect(),
                              view->getFrameSize());
        st.director->setRenderer(&r);
        Scene* scene = Scene::create();
        mainScene* main = createWith<mainScene>([](mainScene* m) { return m->initWith(true); });
        scene->addChild(main);
        st.director->runWithScene(scene);
        st.director->mainLoop();
        return st;
    }();
    return s;
}

// Waits for the rasterizer, as showing the frame would.
void finishFrame(Stage& s) {
    std::vector<uint8_t> px;
    s.backend->getRenderer().readPixels(kFrameW / 2, kFrameH / 2, 1, 1, px);
}

void BM_OpenOverlay(benchmark::State& state) {
    Stage& s = stage();
    if (!s.backend) {
        state.SkipWithError("no EGL context");
        return;
    }
    const auto type = static_cast<TSceneType>(state.range(0));
    for (auto _ : state) {
        s.gm->pushScene(type);
        s.director->mainLoop();
        finishFrame(s);
        state.PauseTiming();
        s.gm->popScene();
        s.director->mainLoop();
        finishFrame(s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenOverlay)
    ->Arg(SCENE_SKIN)
    ->Arg(SCENE_UPGRADE)
    ->Arg(SCENE_SHOP)
    ->Arg(SCENE_OPTIONS)
    ->Unit(benchmark::kMillisecond);

void BM_SkinListScrollFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.backend) {
        state.SkipWithError("no EGL context");
        return;
    }
    s.gm->pushScene(SCENE_SKIN);
    for (int i = 0; i < 30; ++i) s.director->mainLoop();  // past the slide-in
    auto* screen = dynamic_cast<overlaySkin*>(s.gm->curOverlay());
    ListViewEx* list = screen ? screen->getListView() : nullptr;
    if (!list) {
        state.SkipWithError("no skin list");
        return;
    }
    const float lowest = kDesignH - list->getTotalHeight();
    float y = lowest;
    // Back and forth over the whole list once every 600 frames (about 530 units a second), so
    // the two counts are taken at the same place.
    float step = -2.f * lowest / 600.f;
    auto scrollFrame = [&] {
        y += step;
        if (y > 0.f || y < lowest) {
            step = -step;
            y = y > 0.f ? -y : 2.f * lowest - y;
        }
        list->setContentOffset({0.f, y});
        list->scrollViewDidScroll();
        s.director->mainLoop();
        finishFrame(s);
    };
    // One pass first, so that every cell the list keeps exists before counting.
    for (int i = 0; i < 600; ++i) scrollFrame();
    const long long before = Ref::liveCount();
    for (int i = 0; i < 600; ++i) scrollFrame();
    const long long after = Ref::liveCount();
    for (auto _ : state) scrollFrame();
    state.counters["live_before"] = static_cast<double>(before);
    state.counters["live_after_600"] = static_cast<double>(after);
    // Where the frame goes: the rasterizer's fill and the calls it takes.
    const Renderer& r = s.backend->getRenderer();
    state.counters["draw_calls"] = r.getDrawCalls();
    state.counters["vertices"] = r.getVerticesDrawn();
    state.counters["pixels_filled"] = r.getPixelsFilled();
    s.gm->popScene();
    s.director->mainLoop();
}
BENCHMARK(BM_SkinListScrollFrame)->Unit(benchmark::kMillisecond);

// For comparison: a frame of the title, which shares the background with every meta screen.
void BM_TitleFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.backend) {
        state.SkipWithError("no EGL context");
        return;
    }
    for (auto _ : state) {
        s.director->mainLoop();
        finishFrame(s);
    }
    const Renderer& r = s.backend->getRenderer();
    state.counters["draw_calls"] = r.getDrawCalls();
    state.counters["vertices"] = r.getVerticesDrawn();
    state.counters["pixels_filled"] = r.getPixelsFilled();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Scrolls a 10,000-row list for 600 frames and reports the list's share of each frame and the
// most cells that ever existed at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "_common/ui/ListExItem.h"
#include "_common/ui/ListViewEx.h"
#include "_common/ui/ListViewExDataSource.h"
#include "engine/app/Director.h"
#include "engine/input/View.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kRowHeight = 100.f;
constexpr float kViewHeight = 900.f;

// Data source whose rows all look alike, so a recycled cell needs no refilling; created counts
// only the cells the table could not supply from its queue.
class ManyRows : public ListViewExDataSource {
public:
    int created = 0;
    engine::Size cellSizeForTable(ListViewEx*) override { return {600.f, kRowHeight}; }
    int numberOfCellsInTableView(ListViewEx*) override { return 10000; }
    ListExItem* tableCellAtIndex(ListViewEx* table, int) override {
        ListExItem* cell = table->dequeueCell();
        if (!cell) {
            cell = ListExItem::create();
            cell->setContentSize({600.f, kRowHeight});
            ++created;
        }
        return cell;
    }
};

// Each iteration builds a fresh director, scene and list, scrolls it, then judges the cell count
// and the median frame.
void BM_ScrollTenThousandRows(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->reset();
        engine::View* view = engine::View::create("bench", {640.f, 1136.f});
        view->setDesignResolutionSize(640.f, 1136.f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        ManyRows rows;
        ListViewEx* list = ListViewEx::create();
        list->setViewSize({600.f, kViewHeight});
        list->setDataSource(&rows);
        scene->addChild(list);
        list->reloadData();

        std::vector<double> frameMicros;
        size_t maxCells = 0;
        for (int frame = 0; frame < 600; ++frame) {
            // Steady scrolling at 40 units a frame with a wobble, down the list.
            const float step = 40.f + 15.f * std::sin(static_cast<float>(frame) * 0.1f);
            const auto t0 = std::chrono::steady_clock::now();
            list->setInnerContainerPosition(list->getInnerContainerPosition() +
                                            engine::Vec2{0.f, step});
            // Taken before mainLoop(), so only the list's own work on the move is measured, not
            // the rest of the frame.
            const auto t1 = std::chrono::steady_clock::now();
            frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            // Cells in use plus cells waiting for reuse; a list that frees cells without reusing
            // them would raise this sum.
            maxCells = std::max(maxCells, list->getUsedCellCount() + list->getFreedCellCount());
            director->mainLoop();
        }
        std::sort(frameMicros.begin(), frameMicros.end());
        const double median = frameMicros[frameMicros.size() / 2];
        // A 900-unit view over 100-unit rows fits 9, plus one because a view between row edges
        // shows parts of 10.
        const auto fit = static_cast<size_t>(std::ceil(kViewHeight / kRowHeight)) + 1;
        state.counters["median_list_us"] = median;
        state.counters["max_cells"] = static_cast<double>(maxCells);
        state.counters["cells_allowed"] = static_cast<double>(fit);
        state.counters["cells_created"] = rows.created;
        // The time limit is 200 microseconds on the median, so a few slow frames do not fail the
        // run.
        if (maxCells > fit || median > 200.0) {
            state.SkipWithError("the list kept too many cells or took too long per frame");
        }
    }
    director->reset();
}

// The counters are overwritten on each of the three iterations, so the reported values come from
// the last, while the limits are checked in each.
BENCHMARK(BM_ScrollTenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

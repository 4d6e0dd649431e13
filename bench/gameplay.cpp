/*
 * Measures the cost of advancing the game logic by one fixed 1/60 s step, without drawing. One
 * benchmark steps a standalone field kept crowded with five long snakes on scripted lines; the
 * other lets an automatic player play through the game manager's own field. Both seed the random
 * generator before building anything, and both share the blockMaker singleton, so the first one
 * empties its script when it ends.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "game/flow/GameManager.h"
#include "game/play/bots/autoPlayer.h"
#include "game/play/model/SBLOCKLINE.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/fieldContext.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spSnake.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Lines full of weak blocks, bars and food, so five long snakes keep eating and breaking.
std::vector<SBLOCKLINE> busyLines(int count) {
    std::vector<SBLOCKLINE> lines;
    for (int i = 0; i < count; ++i) {
        SBLOCKLINE line;
        for (int col = 0; col < 5; ++col) {
            if ((i + col) % 3 == 0)
                line.cells[static_cast<size_t>(col)] = {CELL_BLOCK, 1 + (i + col) % 2};
            else
                line.cells[static_cast<size_t>(col)] = {CELL_ITEM, 0};
        }
        line.bars[static_cast<size_t>(i % 4)] = (i % 3) == 1;
        lines.push_back(line);
    }
    return lines;
}

// A field on its own: no director, no game manager; it keeps its own flags and clock.
std::unique_ptr<gameLayer> busyField() {
    // The script goes in before the field is created, so the field can draw on these lines from
    // its first update.
    blockMaker::getInstance()->setScriptedLines(busyLines(4000));
    fieldContext context;
    context.designSize = {640.0f, 1136.0f};
    auto field = gameLayer::create(context);
    while (field->snakes.size() < 5) field->addSnake(field->snakes.front(), true);
    for (spSnake* snake : field->snakes) snake->reMake(149);
    // Let the formation spread and the bodies trail before measuring.
    for (int i = 0; i < 120; ++i) field->update(FRAME);
    return field;
}

void BM_GameLayerUpdateFiveLongSnakes(benchmark::State& state) {
    engine::installSeededRandom(21);
    auto field = busyField();
    for (auto _ : state) {
        field->update(FRAME);
        // Rebuilding happens with the timer stopped, so its 120 warm-up updates don't count as
        // frame cost.
        if (field->paused || field->snakes.size() < 5) {
            state.PauseTiming();
            field.reset();
            field = busyField();
            state.ResumeTiming();
        } else {
            // Tops each snake back up to 150, so a bodyCnt of 147 is fed 3; otherwise the load
            // would shrink as blocks are hit.
            for (spSnake* snake : field->snakes)
                if (snake->bodyCnt < 150) snake->eatFood(150 - snake->bodyCnt);
        }
    }
    state.counters["snakes"] = static_cast<double>(field->snakes.size());
    field.reset();
    blockMaker::getInstance()->setScriptedLines({});
}
BENCHMARK(BM_GameLayerUpdateFiveLongSnakes)->Unit(benchmark::kMicrosecond);

// Autoplayed frames without drawing, restarting runs as they end.
void BM_AutoplayFrames(benchmark::State& state) {
    engine::installSeededRandom(4);
    GameManager* gm = GameManager::getInstance();
    gm->setWinSize({640.0f, 1137.8f});
    gm->setShowHelp2(true);
    gm->changeScene(SCENE_NONE);
    gm->gameRestart();
    auto player = std::make_unique<autoPlayer>(gm->playField());
    for (auto _ : state) {
        // Unlike the field benchmark, restarts stay inside the timing. The player is built on a
        // field pointer, so it is replaced after each restart.
        if (gm->playField()->paused) {
            gm->gameRestart();
            player = std::make_unique<autoPlayer>(gm->playField());
        }
        player->step();
        gm->playField()->update(FRAME);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    gm->closePlayField();
}
BENCHMARK(BM_AutoplayFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

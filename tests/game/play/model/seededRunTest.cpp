// A seeded run is the same game on every processor: the phones' ARM64 must play what x86-64
// plays (replays, scripted scenarios and balance figures depend on it). The figures below were
// recorded on x86-64; a change of the game's rules changes them, a change of processor must not.
#include "tests/game/play/playFieldFixture.h"

namespace {

struct RunResult {
    unsigned score = 0;
    unsigned frames = 0;
    float headX = 0.0f;  // the first snake's at frame 300
};

class seededRun : public playFieldFixture {
protected:
    RunResult play(uint32_t seed);
};

RunResult seededRun::play(uint32_t seed) {
    engine::installSeededRandom(seed);
    *skinManager::getInstance() = skinManager();
    field.reset();
    blockMaker::getInstance()->setScriptedLines({});
    field = gameLayer::create();
    uint32_t swipe = seed;
    float headX = 0.0f;
    for (int frame = 0; frame < 6000 && !field->paused; ++frame) {
        swipe = swipe * 1664525u + 1013904223u;
        if (frame % 20 == 0) field->onTouchBegan(0, {320, 200});
        if (frame % 20 < 10)
            field->onTouchMoved(0, {320.0f + static_cast<float>(swipe % 200) - 100.0f, 200});
        field->update(DT);
        if (frame == 300 && !field->snakes.empty()) headX = field->snakes.front()->position.x;
    }
    return {static_cast<unsigned>(field->score), static_cast<unsigned>(field->stats.frames), headX};
}

TEST_F(seededRun, PlaysTheSameOnEveryProcessor) {
    struct Case {
        uint32_t seed;
        RunResult expected;
    };
    const Case cases[] = {
        {9, {22, 790, 120.024658f}},
        {1234, {29, 864, 322.983124f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        const RunResult r = play(c.seed);
        EXPECT_EQ(r.score, c.expected.score);
        EXPECT_EQ(r.frames, c.expected.frames);
        EXPECT_EQ(r.headX, c.expected.headX);
    }
}

}  // namespace

#include "game/play/bots/autoPlayer.h"
#include "tests/game/play/playFieldFixture.h"

namespace {

using autoPlayerTest = playFieldFixture;

TEST_F(autoPlayerTest, SteersTheFormationThroughTheGapOfAWall) {
    // A wall of 50s with a gap in column 4, far enough up for the player to get there.
    std::vector<SBLOCKLINE> script(6);
    script.push_back(blocks({{0, 50}, {1, 50}, {2, 50}, {3, 50}}));
    build(script);
    keepOneSnake();
    autoPlayer player(field.get());
    for (int i = 0; i < 400 && !field->paused; ++i) {
        player.step();
        field->update(DT);
    }
    EXPECT_EQ(player.targetColumn(), 4);
    ASSERT_FALSE(field->snakes.empty());
    EXPECT_EQ(field->snakes.front()->bodyCnt, 5);  // no part lost on the wall
    EXPECT_GT(field->snakes.front()->curLineIdx, 6);
    // It steered with the finger only: the touch is tracked by the field.
    EXPECT_EQ(field->touchId == -1, !field->touching);
}

TEST_F(autoPlayerTest, HeadsForFoodWhenNothingBlocks) {
    std::vector<SBLOCKLINE> script(2);
    script.push_back(items({{0, 0}}));
    build(script);
    keepOneSnake();
    autoPlayer player(field.get());
    const int before = field->snakes.front()->bodyCnt;
    for (int i = 0; i < 200; ++i) {
        player.step();
        field->update(DT);
    }
    EXPECT_GT(field->snakes.front()->bodyCnt, before);
}

}  // namespace

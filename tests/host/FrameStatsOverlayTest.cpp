#include "host/desktop/FrameStatsOverlay.h"

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace {

engine::Label* shownLabel() {
    engine::Node* overlay = engine::Director::getInstance()->getOverlay();
    if (!overlay || overlay->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::Label*>(overlay->getChildren().front());
}

TEST(FrameStatsOverlay, F3ShowsTheAveragedFiguresOverAnySceneAndHidesThem) {
    engine::Director::getInstance()->reset();
    {
        FrameStatsOverlay stats;
        stats.setShown(true);
        engine::AutoreleasePool::getInstance().clear();
        ASSERT_NE(shownLabel(), nullptr);
        // Half a second of frames 20 ms apart, each 4 ms of work.
        for (int i = 0; i < 25; ++i) stats.addFrame(4.0, 20.0);
        EXPECT_EQ(shownLabel()->getString(), "50 fps  4.00 ms");
        // Then slower frames: the next half second shows only them.
        for (int i = 0; i < 10; ++i) stats.addFrame(40.0, 50.0);
        EXPECT_EQ(shownLabel()->getString(), "20 fps  40.00 ms");
        stats.setShown(false);
        EXPECT_EQ(engine::Director::getInstance()->getOverlay(), nullptr);
        stats.setShown(true);
    }
    // Gone with the host's loop.
    EXPECT_EQ(engine::Director::getInstance()->getOverlay(), nullptr);
    engine::Director::getInstance()->reset();
}

}  // namespace

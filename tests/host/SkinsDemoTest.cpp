/*
 * Starts the skins demo from its command-line option, runs it for 30 frames and checks that it
 * holds one snake pair for each skin index from 0 to 50, in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/play/model/spSnake.h"
#include "game/play/view/doubleSnake.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/demos/RenderDemos.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using SkinsDemoTest = enginetest::EngineTest;

TEST_F(SkinsDemoTest, ShowsEverySkinAsAWigglingPair) {
    // FileUtils is shared by the whole process, so the old paths are kept here and put back at the
    // end.
    const std::vector<std::string> saved = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({"--demo", "skins"}, options, error)) << error;

    engine::Scene* demo = createRenderDemo(options.demo);
    ASSERT_NE(demo, nullptr);
    director->replaceScene(demo);
    frames(30);
    std::vector<int> skins;
    // Only direct children are looked at, and their order is the skin order checked below.
    for (engine::Node* child : demo->getChildren())
        if (auto* pair = dynamic_cast<doubleSnake*>(child))
            skins.push_back(pair->getLeftSnake()->skinIdx);
    ASSERT_EQ(skins.size(), 51u);
    for (int i = 0; i < 51; ++i) EXPECT_EQ(skins[static_cast<size_t>(i)], i);
    engine::FileUtils::getInstance()->setSearchPaths(saved);
}

}  // namespace

/*
 * Builds the toolkit demo scenes by name, runs them on the test director without any input, and
 * checks that the list demo scrolls while reusing its cells. The fixture adds the resource folder
 * to the shared search paths before each of its tests and restores the old ones afterwards. Option
 * parsing is tested without the fixture, as it builds no scene.
 */
#include "host/desktop/demos/RenderDemos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_common/ui/ListViewEx.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "host/desktop/HostOptions.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class UiDemoScenesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(saved);
        EngineTest::TearDown();
    }
    std::vector<std::string> saved;
};

// The list in a scene, wherever it sits.
ListViewEx* findList(engine::Node* node) {
    // The node itself is tried first, then each child's subtree in turn; null means that no list
    // was found.
    if (auto* l = dynamic_cast<ListViewEx*>(node)) return l;
    for (engine::Node* c : node->getChildren()) {
        if (ListViewEx* l = findList(c)) return l;
    }
    return nullptr;
}

TEST_F(UiDemoScenesTest, EveryToolkitDemoBuildsAndRuns) {
    for (const char* name : {"list", "buttons", "labels", "effects"}) {
        engine::Scene* demo = createRenderDemo(name);
        ASSERT_NE(demo, nullptr) << name;
        director->replaceScene(demo);
        frames(30);
        EXPECT_EQ(director->getRunningScene(), demo) << name;
    }
    EXPECT_EQ(createRenderDemo("no-such-demo"), nullptr);
}

TEST_F(UiDemoScenesTest, ListDemoScrollsTwoHundredRowsOnFewCells) {
    engine::Scene* demo = createRenderDemo("list");
    ASSERT_NE(demo, nullptr);
    director->replaceScene(demo);
    ListViewEx* list = findList(demo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRowCount(), 200);
    frames(1);
    const float top = list->getInnerContainerPosition().y;
    frames(300);
    // Nothing touches the list in these 300 frames, so the demo has to scroll it by itself.
    EXPECT_GT(list->getInnerContainerPosition().y, top);
    // Freed cells are counted too: one cell per row would make 200, so staying within 12 shows
    // that they are reused.
    EXPECT_LE(list->getUsedCellCount() + list->getFreedCellCount(), 12u);
}

TEST(DemoOptionTest, DemoNameIsParsed) {
    HostOptions options;
    std::string error;
    for (const char* name : {"list", "buttons", "labels", "effects"}) {
        ASSERT_TRUE(HostOptions::parse({"--demo", name}, options, error)) << error;
        EXPECT_EQ(options.demo, name);
    }
    EXPECT_FALSE(HostOptions::parse({"--demo"}, options, error));
}

}  // namespace

/*
 * Builds the registered toolkit demos by name, runs them on the test director and checks that the
 * list demo recycles its cells. Scenes come from the registry, replace the running one and are
 * then stepped by frames. A separate test without the engine fixture covers the option that names
 * a demo.
 */
#include "host/desktop/DemoRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_common/ui/ListViewEx.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "host/desktop/HostOptions.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class DemoRegistryTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The search paths belong to a singleton, so they are saved here and put back in TearDown
        // to keep the added folder out of other tests.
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
    // Depth first, the node itself before its children; the first list found wins, and null means
    // there is none. The node passed in must not be null.
    if (auto* l = dynamic_cast<ListViewEx*>(node)) return l;
    for (engine::Node* c : node->getChildren()) {
        if (ListViewEx* l = findList(c)) return l;
    }
    return nullptr;
}

TEST_F(DemoRegistryTest, EveryToolkitDemoBuildsAndRuns) {
    // Names and order must match exactly, so a newly registered demo has to be added here.
    EXPECT_EQ(DemoRegistry::names(),
              (std::vector<std::string>{"buttons", "effects", "labels", "list"}));
    for (const std::string& name : DemoRegistry::names()) {
        engine::Scene* demo = DemoRegistry::create(name);
        ASSERT_NE(demo, nullptr) << name;
        director->replaceScene(demo);
        frames(30);
        EXPECT_EQ(director->getRunningScene(), demo) << name;
    }
    EXPECT_EQ(DemoRegistry::create("no-such-demo"), nullptr);
}

TEST_F(DemoRegistryTest, ListDemoScrollsTwoHundredRowsOnFewCells) {
    engine::Scene* demo = DemoRegistry::create("list");
    ASSERT_NE(demo, nullptr);
    director->replaceScene(demo);
    ListViewEx* list = findList(demo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRowCount(), 200);
    // One frame runs before the starting position is read, so the later value is compared with a
    // list already in motion.
    frames(1);
    const float top = list->getInnerContainerPosition().y;
    frames(300);
    EXPECT_GT(list->getInnerContainerPosition().y, top);
    // Cells in use and cells waiting for reuse count together: at most 12 serve all 200 rows.
    EXPECT_LE(list->getUsedCellCount() + list->getFreedCellCount(), 12u);
}

TEST(DemoOptionTest, DemoNameIsParsed) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({"--demo", "list"}, options, error)) << error;
    EXPECT_EQ(options.demo, "list");
    // The option without its value is an error.
    EXPECT_FALSE(HostOptions::parse({"--demo"}, options, error));
}

}  // namespace

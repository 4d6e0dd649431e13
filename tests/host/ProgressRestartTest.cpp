#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/io/FileUtils.h"
#include "game/flow/GameManager.h"
#include "game/play/model/blockMaker.h"
#include "game/progress/skinManager.h"
#include "game/screens/overlayMain.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/HostOptions.h"
#include "tests/support/TempFolder.h"

namespace {

// Starts the desktop host on one data folder as the player would, quits it cleanly and starts
// it again: what survives is what the files kept.
class ProgressRestart : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(ZANDORIKS_RESOURCES_DIR);
        blockMaker::getInstance()->setScriptedLines({});
        overlayMain::panelDelayUsed = false;
    }

    // One launch of `frames` frames; `each` runs after every frame.
    int launch(uint64_t frames, const std::function<void(uint64_t)>& each = {}) {
        HostOptions options;
        options.noRender = true;
        options.frames = frames;
        options.dataDir = data();
        DesktopHost host(options);
        host.setFrameObserver([&](uint64_t frame) {
            if (each) each(frame);
        });
        return host.run();
    }
    std::string data() const { return folder.file("data/"); }

    testsupport::TempFolder folder;
};

TEST_F(ProgressRestart, ASelectedSkinIsStillSelectedAfterAQuitAndARestart) {
    skinManager* skins = skinManager::getInstance();
    ASSERT_EQ(launch(40,
                     [&](uint64_t frame) {
                         if (frame != 20) return;
                         GameManager::getInstance()->jewelCnt = 9;
                         skins->decNeedJewelForOpen(4, 4);
                         GameManager::getInstance()->saveAllData();  // the purchase saves
                         skins->setCurSkinNo(4);                     // the selection must too
                     }),
              0);
    skins->curSkinNo = 0;
    int selected = -1;
    ASSERT_EQ(launch(10,
                     [&](uint64_t frame) {
                         if (frame == 5) selected = skins->curSkinNo;
                     }),
              0);
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(skins->getNeedJewelForOpen(4), 0);
}

}  // namespace

/*
 * Drives the main scene through its screens with pushes, pops, Back, taps and finished runs, and
 * checks which overlay is up, what happens to the field and when progress is saved. Four popup
 * screens are swapped for a counting overlay, while the title and game-over overlays are the real
 * ones. Closed overlays are released only when a frame ends, so the tests play a frame before they
 * count what is left. Most game-over checks follow the same path: start or restart a run, call
 * endRun, then cast the current overlay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_common/ui/spriteButton.h"
#include "_common/ui/uiFontLabel.h"
#include "engine/base/Ref.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/flow/screenFactory.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spSnake.h"
#include "game/play/view/playFieldNode.h"
#include "game/screens/alertBox.h"
#include "game/screens/baseOverlay.h"
#include "game/screens/overlayGameOver.h"
#include "game/screens/overlayMain.h"
#include "tests/game/screens/screensFixture.h"

namespace {

// An overlay that counts how often it is built and closed.
struct countedOverlay : baseOverlay {
    // built only rises, while alive falls again in the destructor, so alive tells whether a closed
    // overlay was really freed.
    static int built;
    static int alive;
    countedOverlay() {
        ++built;
        ++alive;
    }
    ~countedOverlay() override { --alive; }
};
int countedOverlay::built = 0;
int countedOverlay::alive = 0;

class screenFlow : public screensFixture {
protected:
    void SetUp() override {
        screensFixture::SetUp();
        // The counters are static and would otherwise carry over from the test before.
        countedOverlay::built = 0;
        countedOverlay::alive = 0;
        for (TSceneType type : {SCENE_SKIN, SCENE_UPGRADE, SCENE_SHOP, SCENE_OPTIONS})
            screenFactory::setOverlayMaker(
                type, []() -> baseOverlay* { return engine::createWith<countedOverlay>(); });
    }
    // Kills every snake and plays one frame, in which the game notices that the run is over. Only
    // after that frame is the current overlay the game-over one, so callers fetch it afterwards.
    void endRun() {
        for (spSnake* s : gm->playField()->snakes) s->kill();
        frames(1);
    }
};

TEST_F(screenFlow, OverlaysComeFromTheFactoryOnTheMainSceneAndGoWithTheirScreen) {
    ASSERT_NE(runMainScene(), nullptr);
    EXPECT_EQ(gm->rootScene(), main);
    ASSERT_NE(dynamic_cast<overlayMain*>(gm->curOverlay()), nullptr);
    EXPECT_EQ(gm->curOverlay()->getParent(), main);
    EXPECT_EQ(gm->curOverlay()->getLocalZOrder(), 1000);
    EXPECT_EQ(main->getFieldNode()->getLocalZOrder(), 100);

    gm->pushScene(SCENE_UPGRADE);
    gm->pushScene(SCENE_UPGRADE);  // the current screen: the stack does not grow
    EXPECT_EQ(gm->sceneStack().size(), 1u);
    frames(1);  // closed overlays go when the frame lets go of them
    EXPECT_EQ(overlayMain::_this, nullptr);
    EXPECT_EQ(countedOverlay::alive, 1);
    gm->pushScene(SCENE_SHOP);
    frames(1);
    EXPECT_EQ(countedOverlay::alive, 1);  // one overlay on screen at a time
    // popScene returns the screen that is shown again, not the one that was closed: leaving the
    // shop gives SCENE_UPGRADE.
    EXPECT_EQ(gm->popScene(), SCENE_UPGRADE);
    EXPECT_TRUE(gm->closePopupScene());
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    frames(1);
    EXPECT_EQ(countedOverlay::alive, 0);
    // On the title there is nothing left to close, and both calls report that without changing the
    // scene.
    EXPECT_FALSE(gm->closePopupScene());
    EXPECT_EQ(gm->popScene(), SCENE_NONE);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
}

TEST_F(screenFlow, RefreshBuildsTheSameScreenOnceAndClosesTheOldOneOnce) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->pushScene(SCENE_OPTIONS);
    ASSERT_EQ(countedOverlay::built, 1);
    // Kept to compare addresses only. The overlay is freed by the frame after the refresh, so it
    // must not be dereferenced from then on.
    baseOverlay* before = gm->curOverlay();
    gm->refreshPopupScene();
    frames(1);
    EXPECT_EQ(countedOverlay::built, 2);
    EXPECT_EQ(countedOverlay::alive, 1);
    EXPECT_NE(gm->curOverlay(), before);
    EXPECT_EQ(gm->curScene(), SCENE_OPTIONS);
    gm->changeScene(SCENE_OPTIONS);  // the current screen again: nothing happens
    EXPECT_EQ(countedOverlay::built, 2);
    gm->popScene();
    frames(1);
    EXPECT_EQ(countedOverlay::alive, 0);
}

TEST_F(screenFlow, BackFollowsTheScreenRules) {
    ASSERT_NE(runMainScene(), nullptr);
    // Skins from the title, then Back: the title again; Back once more asks to quit.
    gm->pushScene(SCENE_SKIN);
    back();
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    EXPECT_EQ(alertBox::_this, nullptr);
    // The title has no screen to go back to, so Back opens the quit question instead of ending the
    // game directly.
    back();
    ASSERT_NE(alertBox::_this, nullptr);
    // With the alert open, Back is the alert's: its first button (No) closes it.
    back();
    EXPECT_EQ(alertBox::_this, nullptr);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    EXPECT_FALSE(director->isEnded());

    gm->gameStart();
    back();  // during a run: nothing
    EXPECT_EQ(gm->curScene(), SCENE_PLAY);
    EXPECT_EQ(alertBox::_this, nullptr);
    endRun();
    EXPECT_EQ(gm->curScene(), SCENE_GAME_OVER);
    back();  // game over: to the title, which closes the field
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    EXPECT_EQ(gm->playField(), nullptr);

    back();
    ASSERT_NE(alertBox::_this, nullptr);
    // Only the Yes button ends the director; the No answer above left it running.
    alertBox::_this->onClick(alertBox::BTN_YES);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(screenFlow, AGameOverOffersOneContinueThatKeepsTheRun) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->gameStart();
    gameLayer* field = gm->playField();
    ASSERT_NE(field, nullptr);
    field->score = 12;
    endRun();
    auto* over = dynamic_cast<overlayGameOver*>(gm->curOverlay());
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(field->paused);
    EXPECT_TRUE(over->isOfferRunning());
    // Retry stays hidden while the offer runs, so the player has to take the offer or let it run
    // out.
    EXPECT_FALSE(over->getRetryButton()->isVisible());
    EXPECT_EQ(gm->highScore(), 12);
    EXPECT_TRUE(over->isNewBest());

    std::vector<int> shown;
    // The limit of 360 frames keeps a never-ending offer from hanging the test. A second is
    // recorded only when it changes, and it is also read on the frame that ends the offer, so the
    // display must still say 1 then and not 0.
    for (int i = 0; i < 6 * 60 && over->isOfferRunning(); ++i) {
        frames(1);
        if (shown.empty() || shown.back() != over->getShownSecond())
            shown.push_back(over->getShownSecond());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_FALSE(over->isOfferRunning());
    EXPECT_TRUE(over->getRetryButton()->isVisible());

    // A fresh offer on the next run: continue keeps the field and brings back two snakes.
    gm->gameRestart();
    // Fetched again after the restart, so that the check after Continue compares with the field of
    // this run.
    field = gm->playField();
    endRun();
    over = dynamic_cast<overlayGameOver*>(gm->curOverlay());
    ASSERT_NE(over, nullptr);
    // A fresh game over does not act on taps at once, so some frames pass before the button is
    // tapped.
    frames(40);
    tapNode(over->getContinueButton());
    EXPECT_EQ(gm->curScene(), SCENE_PLAY);
    EXPECT_EQ(gm->playField(), field);
    EXPECT_EQ(gm->curOverlay(), nullptr);
    EXPECT_EQ(field->snakes.size(), 2u);
    EXPECT_TRUE(gm->getRunFlags().continueUsed);

    endRun();  // the second game over of the run: no offer, retry at once
    over = dynamic_cast<overlayGameOver*>(gm->curOverlay());
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->isOfferRunning());
    EXPECT_TRUE(over->getRetryButton()->isVisible());
    frames(40);
    tapNode(over->getRetryButton());
    EXPECT_EQ(gm->curScene(), SCENE_PLAY);
    EXPECT_NE(gm->playField(), nullptr);
    // The flag belongs to one run: Retry starts a new one, which may offer a continue again.
    EXPECT_FALSE(gm->getRunFlags().continueUsed);
}

TEST_F(screenFlow, TapsWaitUntilTheGameOverIsReadyThenLeadToTheTitle) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->setHighScore(50);
    gm->gameStart();
    gm->playField()->score = 50;  // equal to the best: no new best
    endRun();
    auto* over = dynamic_cast<overlayGameOver*>(gm->curOverlay());
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->isNewBest());
    // This tap comes before the overlay is ready and must be ignored, so that a finger still busy
    // with the run does not skip the result. The same tap works after the wait.
    tap(320.f, 100.f);
    EXPECT_EQ(gm->curScene(), SCENE_GAME_OVER);
    seconds(0.7f);
    EXPECT_TRUE(over->isReady());
    tap(320.f, 100.f);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    EXPECT_EQ(gm->playField(), nullptr);
}

TEST_F(screenFlow, TheScoreBoxFitsTheScoreAsItIsDrawn) {
    ASSERT_NE(runMainScene(), nullptr);
    // The scores run from one digit to eleven; the largest does not fit in 32 bits.
    for (unsigned long long score : {7ull, 123456ull, 98765432109ull}) {
        SCOPED_TRACE(score);
        gm->gameRestart();
        gm->playField()->score = score;
        endRun();
        auto* over = dynamic_cast<overlayGameOver*>(gm->curOverlay());
        ASSERT_NE(over, nullptr);
        const float box = over->getScoreBox()->getContentSize().width;
        const float shown = over->getScoreLabel()->getContentSize().width;
        EXPECT_GE(box, 270.f);
        EXPECT_LE(box, 380.f);
        // The box must leave 40 units around the number, with half a unit of tolerance for
        // rounding. At the widest box of 380 the label may therefore be at most 340.5 wide.
        EXPECT_LE(shown + 40.f, box + 0.5f);
        // The best score may be shrunk to fit, so its width is multiplied by its scale before it
        // is compared.
        EXPECT_LE(
            over->getBestScoreNode()->getContentSize().width * over->getBestScoreNode()->getScale(),
            box);
    }
}

TEST_F(screenFlow, TheReviewIsAskedOnTheFifthAndTwentiethGameOverOnly) {
    ASSERT_NE(runMainScene(), nullptr);
    std::vector<int> asked;
    for (int n = 1; n <= 55; ++n) {
        gm->gameRestart();
        endRun();
        if (alertBox::_this) {
            asked.push_back(n);
            auto* over = dynamic_cast<overlayGameOver*>(gm->curOverlay());
            ASSERT_NE(over, nullptr);
            // One second is longer than the 0.7 that is enough once the alert is answered, so the
            // overlay is being held back by the alert and not by its own delay.
            seconds(1.f);
            EXPECT_FALSE(over->isReady());  // the overlay waits for the answer
            alertBox::_this->onClick(alertBox::BTN_NO);
            seconds(0.7f);
            EXPECT_TRUE(over->isReady());
        }
    }
    EXPECT_EQ(asked, (std::vector<int>{5, 20}));
    // After 55 game overs the counter stands at 51, so it stops instead of growing with every run.
    EXPECT_EQ(gm->reviewChkCnt(), 51);

    // The next game over raises the counter from 4 to 5, which is the first value that asks.
    gm->setReviewChkCnt(4);
    gm->gameRestart();
    endRun();
    ASSERT_NE(alertBox::_this, nullptr);
    const int savesBefore = saves;
    alertBox::_this->onClick(alertBox::BTN_YES);
    EXPECT_TRUE(gm->reviewComplete());
    EXPECT_EQ(saves, savesBefore + 1);  // the yes is saved at once, not with the next change
}

TEST_F(screenFlow, ANewPlayersFirstTapOnTheTitleIsRememberedAndStartsTheRun) {
    gm->setShowHelp(false);
    ASSERT_NE(runMainScene(), nullptr);
    int helpOpened = 0;
    // The maker returns an empty node in place of the help, so the second tap at the same point
    // still reaches the title.
    screenFactory::setHelpMaker([&](bool firstRun) -> engine::Node* {
        EXPECT_TRUE(firstRun);
        ++helpOpened;
        return engine::Node::create();
    });
    const int savesBefore = saves;
    tap(320.f, 700.f);
    EXPECT_EQ(helpOpened, 1);
    EXPECT_TRUE(gm->showHelp());
    // Having seen the help is saved right away, before any run is played.
    EXPECT_GT(saves, savesBefore);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);  // the help is up; no run yet
    tap(320.f, 700.f);
    EXPECT_EQ(gm->curScene(), SCENE_PLAY);
    EXPECT_EQ(helpOpened, 1);
}

TEST_F(screenFlow, TheTitleScalesItsContentOnShortScreens) {
    gm->setWinSize({640.f, 900.f});
    ASSERT_NE(runMainScene(), nullptr);
    auto* title = dynamic_cast<overlayMain*>(gm->curOverlay());
    ASSERT_NE(title, nullptr);
    // The expected scale is 900 / 960 = 0.9375. The options button is checked separately and has a
    // scale of 0.7.
    EXPECT_NEAR(title->getContentNode()->getScale(), 0.9375f, 1e-5f);
    EXPECT_EQ(title->getOptionsButton()->getScale(), 0.7f);
}

}  // namespace

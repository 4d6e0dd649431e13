/*
 * Exercises the shared popup, scene and overlay base classes through small instances added to a
 * running main scene. Popups on screen are tracked in the static _queuePopupLayer, and Back is
 * answered by the newest of them before the scene gets it. Blockers are invisible to neither side:
 * each layer hands out its own through getNoTouchWidget, and a repeated showNoTouch adjusts that
 * one. Classes with settings that init reads are made with new, configured, initialised and then
 * autoreleased, in that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "_common/ui/LabelEx.h"
#include "_common/ui/spriteButton.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/screens/_basePopupLayer.h"
#include "game/screens/_baseSceneLayer.h"
#include "game/screens/basePopupUIScene.h"
#include "game/screens/overlayEtcBase.h"
#include "game/screens/uiIndicator.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class popupFramework : public screensFixture {};

// A popup that notes its Back key and closes on it.
struct notingPopup : _basePopupLayer {
    // Borrowed from the test, not owned; it must be set before the first Back, which writes
    // through it without a check.
    std::vector<int>* log = nullptr;
    int id = 0;
    void onAndroidBackPress() override {
        // The note comes before the base call because the base closes the popup, after which its
        // members may be gone.
        log->push_back(id);
        _basePopupLayer::onAndroidBackPress();
    }
};

TEST_F(popupFramework, BackGoesToTheNewestPopupOnlyAndTheSceneWaitsForThemAll) {
    ASSERT_NE(runMainScene(), nullptr);
    std::vector<int> closed;
    for (int id : {1, 2}) {
        auto* popup = engine::createWith<notingPopup>();
        popup->log = &closed;
        popup->id = id;
        // Both popups get the same z-order, so newest here means last added, not topmost by
        // number.
        main->addChild(popup, 5000);
    }
    ASSERT_EQ(_basePopupLayer::_queuePopupLayer.size(), 2u);
    // Keys other than Back (the desktop's arrows) close nothing.
    director->getOpenGLView()->handleKey(engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW, false);
    EXPECT_TRUE(closed.empty());
    back();
    EXPECT_EQ(closed, (std::vector<int>{2}));
    EXPECT_EQ(alertBox::_this, nullptr);  // the title's quit question waits for the popups
    back();
    EXPECT_EQ(closed, (std::vector<int>{2, 1}));
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
    EXPECT_EQ(alertBox::_this, nullptr);
    back();  // no popup left: the scene's own Back asks whether to quit
    EXPECT_NE(alertBox::_this, nullptr);
}

TEST_F(popupFramework, APopupBlockerIsMadeOnceCoversTheScreenAndMayCloseItsPopup) {
    ASSERT_NE(runMainScene(false), nullptr);
    auto* popup = engine::createWith<_basePopupLayer>();
    main->addChild(popup, 5000);
    int taps = 0;
    // With false the blocker goes to z-order 0, below the popup's content; with true, further
    // down, it goes to 999999, above it.
    popup->showNoTouch(false, [&] { ++taps; });
    spriteButton* blocker = popup->getNoTouchWidget();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->getLocalZOrder(), 0);
    // A second call keeps the blocker but replaces its handler: the tap below gives 10, where
    // running both handlers would give 11.
    popup->showNoTouch(true, [&, popup] {
        taps += 10;
        popup->onClose();  // the handler removes the popup that owns the blocker
    });
    EXPECT_EQ(popup->getNoTouchWidget(), blocker);
    EXPECT_EQ(blocker->getLocalZOrder(), 999999);
    // The points lie 2 units in from opposite corners of a 640 by 1136 screen, so a blocker that
    // is too small or off centre misses one of them.
    for (engine::Vec2 corner : {engine::Vec2{2.f, 2.f}, engine::Vec2{638.f, 1134.f}})
        EXPECT_TRUE(blocker->hitTest(corner)) << corner.x << "," << corner.y;
    tap(600.f, 1100.f);
    EXPECT_EQ(taps, 10);
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
}

TEST_F(popupFramework, TheSceneBlockerSitsAtTheCentreAndSwitchesTheIndicatorOnChange) {
    ASSERT_NE(runMainScene(false), nullptr);
    // The first argument switches the indicator and the second is the blocker's z-order.
    main->showNoTouch(true, 50);
    spriteButton* blocker = main->getNoTouchWidget();
    ASSERT_NE(blocker, nullptr);
    for (engine::Vec2 p : {engine::Vec2{2.f, 2.f}, engine::Vec2{638.f, 2.f},
                           engine::Vec2{2.f, 1134.f}, engine::Vec2{638.f, 1134.f}})
        EXPECT_TRUE(blocker->hitTest(p)) << p.x << "," << p.y;
    EXPECT_TRUE(main->isIndicatorShown());
    EXPECT_TRUE(uiIndicator::HasIndicator());
    EXPECT_EQ(uiIndicator::_this->getLocalZOrder(), 2000000);
    // Calling again while blocked reuses the widget, moves it to 70 and takes the indicator away.
    main->showNoTouch(false, 70);
    EXPECT_EQ(main->getNoTouchWidget(), blocker);
    EXPECT_EQ(blocker->getLocalZOrder(), 70);
    EXPECT_FALSE(main->isIndicatorShown());
    EXPECT_FALSE(uiIndicator::HasIndicator());
    // The indicator is turned back on first, so that hideNoTouch is seen to clear both it and the
    // blocker.
    main->showNoTouch(true, 70);
    main->hideNoTouch();
    EXPECT_EQ(main->getNoTouchWidget(), nullptr);
    EXPECT_FALSE(uiIndicator::HasIndicator());
}

TEST_F(popupFramework, TheGenericBoxClosesOnATapOutsideButNotOnTheBox) {
    ASSERT_NE(runMainScene(false), nullptr);
    // Made with new because the box's size and position have to be set before init builds it;
    // createWith would leave no moment for that.
    auto* popup = new basePopupUIScene();
    popup->boxSize = {300.f, 200.f};
    popup->boxPosition = {320.f, 568.f};
    ASSERT_TRUE(popup->init());
    popup->autorelease();
    main->addChild(popup, 5000);
    // This tap lands on the box itself, so the popup stays in the queue; the next one, near the
    // screen's corner, closes it.
    tap(320.f, 568.f);
    EXPECT_EQ(_basePopupLayer::_queuePopupLayer.size(), 1u);
    tap(40.f, 40.f);
    EXPECT_TRUE(_basePopupLayer::_queuePopupLayer.empty());
}

TEST_F(popupFramework, TopBarOverlaysSlideInKeepTheirTitleNarrowAndGoBackOnRelease) {
    ASSERT_NE(runMainScene(), nullptr);
    gm->pushScene(SCENE_SKIN);  // no skins screen: the stack still remembers the title
    auto* bar = engine::createWith<overlayEtcBase>();
    ASSERT_NE(bar, nullptr);
    main->addChild(bar, 1000);
    EXPECT_EQ(overlayEtcBase::_this, bar);
    // The overlay starts one screen height up and has slid down to 0 after 0.2 seconds.
    EXPECT_FLOAT_EQ(bar->getPositionY(), 1136.f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0.f);

    LabelEx* title = bar->getTitleLabel();
    ASSERT_NE(title, nullptr);
    title->setString("WWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    const float width = title->getContentSize().width;
    // The title has to be wider than the 380 limit, or the scale below would not be testing a
    // shrink.
    ASSERT_GT(width, 380.f);
    bar->resizeTitle();
    // The scale is the limit over the unscaled width: a title 760 wide would be drawn at 0.5.
    EXPECT_NEAR(title->getScale(), 380.f / width, 1e-4f);

    const int savesBefore = saves;
    bar->refreshJewel();
    EXPECT_EQ(saves, savesBefore + 1);

    // The back button acts on release only.
    engine::ui::Widget* backButton = bar->getBackButton();
    ASSERT_NE(backButton, nullptr);
    // The button's position is relative to its parent, while injected touches are in world
    // coordinates.
    const engine::Vec2 at = backButton->getParent()->convertToWorldSpace(backButton->getPosition());
    director->getOpenGLView()->injectTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    EXPECT_EQ(gm->curScene(), SCENE_SKIN);
    director->getOpenGLView()->injectTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
    // Going back used up the one remembered entry, the title, so nothing is left on the stack.
    EXPECT_TRUE(gm->sceneStack().empty());
    bar->removeFromParent();
    frames(1);
    EXPECT_EQ(overlayEtcBase::_this, nullptr);

    auto* plain = new overlayEtcBase();
    // hasTopBar must be cleared before init, which then makes no jewel button and leaves the
    // overlay at 0 with no slide.
    plain->hasTopBar = false;
    ASSERT_TRUE(plain->init());
    plain->autorelease();
    EXPECT_EQ(plain->getPositionY(), 0.f);
    EXPECT_EQ(plain->getJewelButton(), nullptr);
    plain->refreshJewel();  // no counter to refresh: still saves
    // One save came from bar and one from plain, so going back in between saved nothing.
    EXPECT_EQ(saves, savesBefore + 2);
}

}  // namespace

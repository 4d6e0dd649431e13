/*
 * Measures whether texts on the title and on the screens above it have enough room. One test walks
 * the languages, four screens and several balances and compares horizontal edges in the top bar;
 * the other compares heights on the title with the longest starting snake. Nodes with different
 * parents are compared, so every edge is first converted to world coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "_common/network/_noticeMgr.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/spriteButton.h"
#include "engine/scene/ClippingNode.h"
#include "game/flow/setupGameLanguages.h"
#include "game/play/view/doubleSnake.h"
#include "game/progress/itemManager.h"
#include "game/screens/jewelShopBtn.h"
#include "game/screens/overlayEtcBase.h"
#include "game/screens/overlayMain.h"
#include "game/screens/textMsgLabel.h"
#include "tests/game/screens/screensFixture.h"

namespace {

// Where a node's box lies on screen (left and right edges).
struct Span {
    float left, right;
};
// A bounding box is in the parent's coordinates, so the parent converts its two side edges; a node
// without a parent is already in the outermost space. Only the x values are kept.
Span onScreen(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    const engine::Vec2 a = parent ? parent->convertToWorldSpace({box.getMinX(), box.getMidY()})
                                  : engine::Vec2{box.getMinX(), 0.f};
    const engine::Vec2 b = parent ? parent->convertToWorldSpace({box.getMaxX(), box.getMidY()})
                                  : engine::Vec2{box.getMaxX(), 0.f};
    return {a.x, b.x};
}

class titleRoom : public screensFixture {
protected:
    // The languages must be registered before a test selects one, and the jewel labels read their
    // number through the balance source set here.
    void SetUp() override {
        screensFixture::SetUp();
        if (IsSkipped()) return;
        setupGameLanguages();
        jewelLabel::setBalanceSource([] { return GameManager::getInstance()->jewelCnt(); });
    }
    void TearDown() override {
        // The chosen language stays in the GameManager singleton, so it goes back to English for
        // the next test. gm is null when the base SetUp skipped.
        if (gm) gm->selectUserLanguage("en");
        jewelLabel::setBalanceSource(nullptr);
        screensFixture::TearDown();
    }
};

// Regression: "Upgrades" with a three-digit balance and "Skins" against "1,000" ran into the
// jewel counter of the top bar.
TEST_F(titleRoom, TopBarTitlesKeepClearOfTheBackButtonAndTheCounterInEveryLanguage) {
    ASSERT_NE(runMainScene(), nullptr);
    for (const auto& entry : GameManager::languageTable) {
        if (std::string(entry.code) == "auto") continue;
        gm->selectUserLanguage(entry.code);
        for (const TSceneType screen : {SCENE_UPGRADE, SCENE_SKIN, SCENE_SHOP, SCENE_OPTIONS}) {
            gm->setJewelCnt(5);
            gm->pushScene(screen);
            // Gives the pushed screen time to arrive, so that its positions are measured at rest.
            frames(12);
            overlayEtcBase* shown = overlayEtcBase::_this;
            ASSERT_NE(shown, nullptr);
            // The texts grow from one digit to three, then to \"1,000\" with its separator, then
            // to six digits.
            for (const long long balance : {5LL, 999LL, 1000LL, 123456LL}) {
                gm->setJewelCnt(balance);
                // Refreshes the counter of the open screen, so that the width measured below
                // belongs to this balance.
                shown->showJewels();
                const Span title = onScreen(shown->getTitleLabel());
                const jewelLabel* count = shown->getJewelButton()->getCountLabel();
                // The label's position is its right end, and the number grows to the left from
                // there. With the right end at 600 and a width of 90, the left end is at 510.
                const float countRight =
                    shown->getJewelButton()->convertToWorldSpace(count->getPosition()).x;
                const float countLeft = countRight - count->getTotalWidth();
                const Span back = onScreen(shown->getBackButton());
                EXPECT_LT(title.right, countLeft)
                    << entry.code << " screen " << screen << " balance " << balance;
                EXPECT_GT(title.left, back.right)
                    << entry.code << " screen " << screen << " balance " << balance;
            }
            // Each screen is popped before the next is pushed, so overlayEtcBase::_this refers to
            // the one being measured.
            gm->popScene();
            frames(2);
        }
    }
}

// Regression: with a longer start length the title's demo snakes ran under "Tap to start".
TEST_F(titleRoom, TheTitlesDemoSnakesEndAboveTapToStart) {
    // The level is raised before the title exists, because the title builds its demo snakes with
    // the starting length of that moment.
    itemManager::getInstance()->items[0].level = itemManager::getInstance()->items[0].maxLevel;
    // Guards the test itself: with a short snake the checks below would pass without showing
    // anything.
    ASSERT_GT(itemManager::getInstance()->getInitTailSize(), 4);
    ASSERT_NE(runMainScene(), nullptr);
    ASSERT_NE(overlayMain::_this, nullptr);
    engine::Node* content = overlayMain::_this->getContentNode();
    const doubleSnake* snakes = nullptr;
    const textMsgLabel* start = nullptr;
    for (engine::Node* child : content->getChildren()) {
        if (auto* label = dynamic_cast<textMsgLabel*>(child)) start = label;
        if (auto* clip = dynamic_cast<engine::ClippingNode*>(child)) {
            for (engine::Node* inner : clip->getChildren())
                if (auto* pair = dynamic_cast<doubleSnake*>(inner)) snakes = pair;
            if (snakes) {
                // The start text has to come before the clipping node among the children, because
                // it is needed as soon as the clipped snakes are found.
                ASSERT_NE(start, nullptr);
                // Screen heights: the clip's floor against the top of the start text's box.
                const engine::Node* stencil = clip->getStencil();
                // The stencil's lower edge is where the snakes are cut off. It is in the clipping
                // node's coordinates, so that node converts it.
                const float floor =
                    clip->convertToWorldSpace({0.f, stencil->getBoundingBox().getMinY()}).y;
                float top = 0.f;
                // The text may consist of several parts, so the highest upper edge among them
                // counts.
                for (const engine::Node* part : start->getChildren())
                    top = std::max(
                        top, start->convertToWorldSpace({0.f, part->getBoundingBox().getMaxY()}).y);
                EXPECT_GE(floor, top);
                // The cut must also lie below the snakes' own position; a floor set too high would
                // pass the check above but hide them.
                EXPECT_LT(floor, clip->convertToWorldSpace(snakes->getPosition()).y)
                    << "the heads stay in sight";
            }
        }
    }
    // Fails if the loop never met a clipped pair, in which case none of the height checks would
    // have run.
    EXPECT_NE(snakes, nullptr) << "the demo snakes are clipped above the start text";
}

}  // namespace

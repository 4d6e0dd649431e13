#include <gtest/gtest.h>

#include <string>

#include "_common/network/_noticeMgr.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/jewelLabel.h"
#include "_common/ui/spriteButton.h"
#include "game/flow/setupGameLanguages.h"
#include "game/screens/jewelShopBtn.h"
#include "game/screens/overlayEtcBase.h"
#include "tests/game/screens/screensFixture.h"

namespace {

// Where a node's box lies on screen (left and right edges).
struct Span {
    float left, right;
};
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
    void SetUp() override {
        screensFixture::SetUp();
        if (IsSkipped()) return;
        setupGameLanguages();
        jewelLabel::setBalanceSource(
            [] { return static_cast<long long>(GameManager::getInstance()->jewelCnt); });
    }
    void TearDown() override {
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
            gm->jewelCnt = 5;
            gm->pushScene(screen);
            frames(12);
            overlayEtcBase* shown = overlayEtcBase::_this;
            ASSERT_NE(shown, nullptr);
            for (const long long balance : {5LL, 999LL, 1000LL, 123456LL}) {
                gm->jewelCnt = balance;
                shown->showJewels();
                const Span title = onScreen(shown->getTitleLabel());
                const jewelLabel* count = shown->getJewelButton()->getCountLabel();
                const float countRight =
                    shown->getJewelButton()->convertToWorldSpace(count->getPosition()).x;
                const float countLeft = countRight - count->getTotalWidth();
                const Span back = onScreen(shown->getBackButton());
                EXPECT_LT(title.right, countLeft)
                    << entry.code << " screen " << screen << " balance " << balance;
                EXPECT_GT(title.left, back.right)
                    << entry.code << " screen " << screen << " balance " << balance;
            }
            gm->popScene();
            frames(2);
        }
    }
}

}  // namespace

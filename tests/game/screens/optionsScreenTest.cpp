/*
 * Drives the options overlay, its rows and the language and help popups by calling their handlers
 * or injecting keys and touches. The tests that need the screen get the overlay from open() and
 * its cells from row(), while the help tests build their popup or page directly. An open popup is
 * reached through its static _this, which is null again once it has closed. The fixture picks
 * English before each test and puts language and sound back afterwards, so no test inherits
 * another's settings.
 */
#include <gtest/gtest.h>

#include "_common/SoundManager.h"
#include "_common/ui/ListViewEx.h"
#include "_common/ui/spriteButton.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/flow/setupGameLanguages.h"
#include "game/screens/helpPageNode.h"
#include "game/screens/helpPopup.h"
#include "game/screens/languagePopup.h"
#include "game/screens/optionCell.h"
#include "game/screens/overlayOptions.h"
#include "game/screens/screenKit.h"
#include "game/screens/upgradeBtn.h"
#include "tests/game/screens/screensFixture.h"

namespace {

class optionsScreen : public screensFixture {
protected:
    void SetUp() override {
        screensFixture::SetUp();
        // The base SetUp can skip the test, and a skip does not stop this function by itself; gm
        // must not be used after one.
        if (IsSkipped()) return;
        setupGameLanguages();
        gm->selectUserLanguage("en");
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when gm may be null.
        if (gm) gm->selectUserLanguage("en");
        SoundManager::getInstance()->setBGM(true);
        SoundManager::getInstance()->setEFFNormal(true);
        screensFixture::TearDown();
    }
    // Returns null when the main scene does not start or when the current overlay is not the
    // options screen, so callers assert on the result before using it.
    overlayOptions* open() {
        if (!runMainScene()) return nullptr;
        gm->pushScene(SCENE_OPTIONS);
        frames(10);
        return dynamic_cast<overlayOptions*>(gm->curOverlay());
    }
    // Null when the list has no cell for that row or the cell is of another type.
    optionCell* row(overlayOptions* screen, int r) {
        return dynamic_cast<optionCell*>(screen->getListView()->cellAtIndex(r));
    }
};

TEST_F(optionsScreen, SwitchesFlipTheirSettingAndTheirText) {
    overlayOptions* screen = open();
    ASSERT_NE(screen, nullptr);
    SoundManager* sound = SoundManager::getInstance();
    sound->setBGM(true);
    optionCell* music = row(screen, optionCell::ROW_MUSIC);
    ASSERT_NE(music, nullptr);
    // The sound setting was changed behind the row's back, so the row has to be told to reread it
    // before its text is compared.
    music->refresh();
    EXPECT_EQ(music->getSwitchButton()->getTextLabel()->getString(), screenKit::text("TEXT_ON"));
    music->onClickOnOff();
    EXPECT_FALSE(sound->isBGM());
    EXPECT_EQ(music->getSwitchButton()->getTextLabel()->getString(), screenKit::text("TEXT_OFF"));
    music->onClickOnOff();
    EXPECT_TRUE(sound->isBGM());
    optionCell* effects = row(screen, optionCell::ROW_SOUND);
    ASSERT_NE(effects, nullptr);
    // The effects setting is compared with its earlier value, so this holds whichever way the
    // switch stood at the start.
    const bool before = sound->isEFFNormal();
    effects->onClickOnOff();
    EXPECT_NE(sound->isEFFNormal(), before);
    optionCell* language = row(screen, optionCell::ROW_LANGUAGE);
    ASSERT_NE(language, nullptr);
    EXPECT_FALSE(language->getSwitchButton()->isVisible());
    ASSERT_NE(screen->getVersionLabel(), nullptr);
    EXPECT_EQ(screen->getVersionLabel()->getString().substr(0, 1), "v");
}

TEST_F(optionsScreen, ALanguageChangeRebuildsTheScreenAndTheSameOneOnlyCloses) {
    overlayOptions* screen = open();
    ASSERT_NE(screen, nullptr);
    optionCell* languageRow = row(screen, optionCell::ROW_LANGUAGE);
    ASSERT_NE(languageRow, nullptr);
    screen->tableCellTouched(screen->getListView(), languageRow);
    ASSERT_NE(languagePopup::_this, nullptr);
    languagePopup::_this->onClickLang(1);  // English, already in use
    frames(1);
    EXPECT_EQ(languagePopup::_this, nullptr);
    // The same pointer shows that the screen was not rebuilt, so languageRow is still good for the
    // next touch.
    EXPECT_EQ(gm->curOverlay(), screen);

    screen->tableCellTouched(screen->getListView(), languageRow);
    ASSERT_NE(languagePopup::_this, nullptr);
    const int savesBefore = saves;
    languagePopup::_this->onClickLang(7);  // Deutsch
    frames(2);
    EXPECT_EQ(gm->lang(), "de");
    EXPECT_EQ(languagePopup::_this, nullptr);
    EXPECT_GT(saves, savesBefore);
    // The overlay is fetched from gm again, and the row from that overlay, because the language
    // change replaced the screen; screen and languageRow are not used past this point.
    auto* rebuilt = dynamic_cast<overlayOptions*>(gm->curOverlay());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(gm->curScene(), SCENE_OPTIONS);
    optionCell* language = row(rebuilt, optionCell::ROW_LANGUAGE);
    ASSERT_NE(language, nullptr);
    EXPECT_TRUE(language->getValueLabel()->isVisible());
    EXPECT_EQ(language->getValueLabel()->getString(), "Deutsch");
    // The row's own name has changed too, which shows that the whole row was built in the new
    // language and not just its value refreshed.
    EXPECT_EQ(language->getNameLabel()->getString(), "Sprache");
}

TEST_F(optionsScreen, BackClosesThePopupsFirstThenTheScreen) {
    overlayOptions* screen = open();
    ASSERT_NE(screen, nullptr);
    // Both rows are looked up once and reused, which works because closing a popup does not
    // rebuild the screen.
    optionCell* helpRow = row(screen, optionCell::ROW_HELP);
    optionCell* languageRow = row(screen, optionCell::ROW_LANGUAGE);
    ASSERT_NE(helpRow, nullptr);
    ASSERT_NE(languageRow, nullptr);
    screen->tableCellTouched(screen->getListView(), helpRow);
    ASSERT_NE(helpPopup::_this, nullptr);
    back();
    frames(1);
    EXPECT_EQ(helpPopup::_this, nullptr);
    EXPECT_EQ(gm->curScene(), SCENE_OPTIONS);  // opened from the options: no run starts
    screen->tableCellTouched(screen->getListView(), languageRow);
    ASSERT_NE(languagePopup::_this, nullptr);
    back();
    frames(1);
    EXPECT_EQ(languagePopup::_this, nullptr);
    EXPECT_EQ(gm->curScene(), SCENE_OPTIONS);
    // With both popups gone, the third Back reaches the screen itself and returns to the title.
    back();
    EXPECT_EQ(gm->curScene(), SCENE_TITLE);
}

TEST_F(optionsScreen, HelpPagesTurnWithinTheirRange) {
    ASSERT_NE(runMainScene(), nullptr);
    helpPopup* help = helpPopup::create(false);
    ASSERT_NE(help, nullptr);
    main->addChild(help, 10000);
    // A positive distance turns towards the first page. Already on page 0, it has nowhere to go
    // and the page stays.
    help->movePage(+5.f);
    EXPECT_EQ(help->getCurrentPage(), 0);
    // Six turns from page 0 go 1, 2, 3, 4 and then stay at 4, the last page.
    for (int i = 0; i < 6; ++i) help->movePage(-1.f);
    EXPECT_EQ(help->getCurrentPage(), 4);
    // Gives the page slide time to finish before positions are read.
    seconds(0.5f);
    const float x4 = help->getPage(4)->getPositionX();
    // The pages stand side by side, PAGE_STEP apart, so the distance between pages 4 and 0 is four
    // steps however far the row has scrolled.
    EXPECT_NEAR(x4, help->getPage(0)->getPositionX() + 4 * helpPopup::PAGE_STEP, 0.01f);
    EXPECT_EQ(help->getPageDot(4)->getColor(), (engine::Color3B{20, 20, 20}));
    // A tap with no sideways movement turns nothing; any movement turns one page.
    tap(320.f, 300.f);
    EXPECT_EQ(help->getCurrentPage(), 4);
    // The finger ends 1 unit to the right of where it began, a positive distance, so page 4 turns
    // back to 3. No move event is needed between the two.
    director->getOpenGLView()->injectTouch(engine::EventTouch::EventCode::BEGAN, 1, {300.f, 300.f});
    director->getOpenGLView()->injectTouch(engine::EventTouch::EventCode::ENDED, 1, {301.f, 300.f});
    EXPECT_EQ(help->getCurrentPage(), 3);
}

// Regression: closing read its first-run flag after removing itself.
TEST_F(optionsScreen, ClosingTheFirstRunHelpStartsTheRun) {
    ASSERT_NE(runMainScene(), nullptr);
    helpPopup* help = helpPopup::create(true);
    ASSERT_NE(help, nullptr);
    main->addChild(help, 10000);
    frames(1);
    // The popup may be destroyed by this call, so help is not touched again; the outcome is read
    // from _this and gm.
    help->close();
    frames(1);
    EXPECT_EQ(helpPopup::_this, nullptr);
    EXPECT_EQ(gm->curScene(), SCENE_PLAY);
}

TEST_F(optionsScreen, EveryHelpTextStaysInsideItsPageInEveryLanguage) {
    ASSERT_NE(runMainScene(false), nullptr);
    for (const auto& entry : GameManager::languageTable) {
        // The language has to be chosen before the page is created, since the labels are measured
        // as they were built.
        gm->selectUserLanguage(entry.code);
        helpPageNode* items = helpPageNode::create(4);
        ASSERT_NE(items, nullptr);
        for (engine::Node* child : items->getPicture()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            // Only the labels inside the picture are measured; sprites and the caption are passed
            // over.
            if (!label || label == items->getCaption()) continue;
            const engine::Rect box = label->getBoundingBox();
            // The box is in the picture's own coordinates, so its right edge compares directly
            // with the page width. The extra 1 allows for rounding.
            EXPECT_LE(box.getMaxX(), helpPageNode::WIDTH + 1.f)
                << entry.code << " " << label->getString();
            // Labels anchored at their top edge hang downwards from a fixed point, so their height
            // is limited as well; the others are checked for width only.
            if (label->getAnchorPoint().y == 1.f) {
                EXPECT_LE(box.size.height, helpPageNode::DESC_MAX_HEIGHT + 1.f)
                    << entry.code << " " << label->getString();
            }
        }
    }
}

// Regression: "Comment jouer" ran into the close button in the panel's corner.
TEST_F(optionsScreen, TheHelpTitleStaysClearOfTheCloseButtonInEveryLanguage) {
    ASSERT_NE(runMainScene(false), nullptr);
    for (const auto& entry : GameManager::languageTable) {
        gm->selectUserLanguage(entry.code);
        helpPopup* help = helpPopup::create(false);
        ASSERT_NE(help, nullptr);
        ASSERT_NE(help->getTitleLabel(), nullptr);
        ASSERT_NE(help->getCloseButton(), nullptr);
        const engine::Rect title = help->getTitleLabel()->getBoundingBox();
        const engine::Rect close = help->getCloseButton()->getBoundingBox();
        // The boxes are compared without conversion, which holds only while title and button share
        // one parent space. A button starting at 540 needs the title to end before 528.
        EXPECT_LT(title.getMaxX() + 12.f, close.getMinX()) << entry.code;
        // The title must also stay centred at 300, so room for the button cannot be gained by
        // sliding the title left.
        EXPECT_NEAR(title.getMidX(), 300.f, 1.f) << entry.code;
    }
}

}  // namespace

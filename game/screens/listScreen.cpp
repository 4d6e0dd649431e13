/*
 * Shared steps for screens that consist of one scrolling list. makeList creates the list and adds
 * it to its owner, fitToScreen pads a short one, and placeTitle puts the owner's title into the
 * content, using the total height.
 */
#include "game/screens/listScreen.h"

#include "_common/ui/LabelEx.h"
#include "_common/ui/ListViewEx.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/screens/overlayEtcBase.h"
#include "game/screens/screenKit.h"

namespace {

constexpr int Z_TITLE = 10000;  // above the rows that scroll under it

}  // namespace

namespace listScreen {

ListViewEx* makeList(overlayEtcBase* owner, ListViewExDataSource* source,
                     ListViewExDelegate* delegate, float topMargin, float bottomMargin) {
    ListViewEx* list = ListViewEx::create();
    if (!list) return nullptr;
    const engine::Size win = GameManager::getInstance()->winSize();
    list->setDataSource(source);
    list->setDelegate(delegate);
    list->setTopMargin(topMargin);
    list->setBottomMargin(bottomMargin);
    list->setViewSize(win);
    list->setAnchorPoint({0.f, 0.f});
    list->setPosition(0.f, 0.f);
    owner->addChild(list, 10);
    list->setBounceEnabled(false);
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setCascadeOpacityEnabled(true);
    // Loaded last, once the source, margins and view size are set.
    list->reloadData();
    return list;
}

float fitToScreen(ListViewEx* list, float screenHeight) {
    const float total = list->getTotalHeight();
    if (total > screenHeight) return total;
    // Content no higher than the screen gets a larger bottom margin: with a screen of 1000, a
    // total of 700 and a margin of 20 it becomes 330.
    list->setBottomMargin(screenHeight - total + list->getBottomMargin() + 10.f);
    list->reloadData();
    return list->getTotalHeight();
}

void placeTitle(overlayEtcBase* owner, ListViewEx* list, const char* key, float totalHeight) {
    LabelEx* title = owner->getTitleLabel();
    if (!title) return;
    title->setString(screenKit::text(key));
    // Measured in the list's container: a total of 1010 puts the title at 954.
    title->setPosition(GameManager::getInstance()->winSize().width * 0.5f, totalHeight - 56.f);
    list->getContainer()->addChild(title, Z_TITLE);
    owner->resizeTitle();
}

}  // namespace listScreen

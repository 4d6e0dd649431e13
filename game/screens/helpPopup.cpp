/*
 * Shows the help as a modal panel whose pages lie side by side in a clipping node. init builds the
 * dimmed background, the panel, the close button, the title, the dots and the pages, and registers
 * the touch listener last. A touch is recorded in onTouchBegan and judged in onTouchEnded, which
 * hands its sideways distance to movePage; that slides the pages and lets showPage update the
 * current page and the dots. The close button runs close, which also starts the game if the popup
 * was created for a first run.
 */
#include "game/screens/helpPopup.h"

#include <algorithm>

#include "_common/ui/BlockColor.h"
#include "_common/ui/LabelEx.h"
#include "_common/ui/spriteButton.h"
#include "engine/actions/MoveBy.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/flow/GameManager.h"
#include "game/screens/helpPageNode.h"
#include "game/screens/screenKit.h"
#include "game/screens/upgradeBtn.h"

namespace {

// This popup's layers: the touch swallow under everything, the frame, then the pages and the
// close button.
constexpr int Z_SWALLOW = -10;
constexpr int Z_FRAME = 100;
constexpr int Z_TOP = 1000;

}  // namespace

helpPopup* helpPopup::_this = nullptr;

namespace {

constexpr engine::Size PANEL{600.f, 860.f};
const engine::Color3B DOT_OFF{180, 180, 180};
const engine::Color3B DOT_ON{20, 20, 20};

// Called twice by init, once for the visible panel and once for the stencil, so the pages are cut
// to the same outline as the panel. Null if the box can't be made.
engine::Scale9Sprite* panelShape() {
    auto* box = screenKit::roundBox();
    if (box) box->setContentSize(PANEL);
    return box;
}

}  // namespace

helpPopup* helpPopup::create(bool firstRun) {
    return engine::createWith<helpPopup>(firstRun);
}

helpPopup::helpPopup() {
    _this = this;
}

helpPopup::~helpPopup() {
    // If another popup has been created since, the pointer belongs to that one and stays.
    if (_this == this) _this = nullptr;
}

bool helpPopup::init(bool first) {
    if (!engine::Node::init()) return false;
    setName("helpPopup");
    firstRun = first;
    GameManager* gm = GameManager::getInstance();
    const float w = gm->winSize().width;
    const float h = gm->winSize().height;
    screenKit::addScreenDim(this, {w, h}, {0, 0, 0}, 140);
    screenKit::addTouchSwallow(this, {w, h}, Z_SWALLOW);
    contentNode = engine::Node::create();
    if (!contentNode) return false;
    contentNode->setAnchorPoint({0.5f, 0.5f});
    contentNode->setContentSize({w, h});
    contentNode->setPosition(w * 0.5f, h * 0.5f);
    // Screens lower than 960 shrink the content in proportion: a height of 800 gives 800 / 960 *
    // 0.94 = 0.78. Higher ones stay at 0.94.
    contentNode->setScale(h < 960.f ? h / 960.f * 0.94f : 0.94f);
    addChild(contentNode, 10);

    clipNode = engine::ClippingNode::create();
    if (!clipNode) return false;
    contentNode->addChild(clipNode, 0);
    const engine::Vec2 panelCentre{w * 0.5f, h * 0.5f + 50.f};
    panelBox = panelShape();
    engine::Scale9Sprite* stencil = panelShape();
    if (!panelBox || !stencil) return false;
    panelBox->setColor(engine::Color3B::WHITE);
    panelBox->setOpacity(220);
    panelBox->setPosition(panelCentre);
    stencil->setPosition(panelCentre);
    clipNode->setAlphaThreshold(0.05f);
    clipNode->setContentSize(PANEL);
    clipNode->setAnchorPoint({0.f, 0.f});  // its children are placed in the content's space
    clipNode->setStencil(stencil);
    clipNode->addChild(panelBox, 10);

    // The outline is 4 larger than the panel both ways, so 2 shows on each side. It hangs on the
    // content node because the clipping node would cut that rim off.
    if (auto* outline = screenKit::roundEdge()) {
        outline->setContentSize({604.f, 864.f});
        outline->setPosition(panelCentre);
        outline->setColor(upgradeBtn::getColorWithRate(BlockColor::forNumber(1), 0.3f));
        contentNode->addChild(outline, Z_FRAME);
    }
    if (engine::Sprite* cross = engine::Sprite::createWithSpriteFrameName("btn_close")) {
        cross->setColor({255, 0, 0});
        closeButton = spriteButton::create(cross);
    }
    if (closeButton) {
        // Placed at the panel's top right corner; the anchor just beyond 1 pulls the button
        // inwards by a twentieth of its size.
        closeButton->setPosition(PANEL.width, PANEL.height);
        closeButton->setScale(0.9f);
        closeButton->setAnchorPoint({1.05f, 1.05f});
        panelBox->addChild(closeButton, Z_TOP);
        screenKit::onRelease(closeButton, [this] { close(); });
    }
    if (auto* title = engine::Label::createWithSystemFont(screenKit::text("TEXT_HOT_TO_PLAY"),
                                                          SYSTEM_FONT_BOLD, gm->getFontSize(50))) {
        title->setColor({40, 128, 40});
        title->setPosition(300.f, 820.f);
        // Centred on the panel, with a visible gap to the close button in the corner (a long
        // title's last letter touched it).
        float room = 440.f;
        // The button must be in place by now, since its left edge limits the title. The title is
        // centred at 300, so the free half counts twice: an edge at 500 leaves 2 * (500 - 16 -
        // 300) = 368.
        if (closeButton)
            room = std::min(room, 2.f * (closeButton->getBoundingBox().getMinX() - 16.f - 300.f));
        const float width = title->getContentSize().width;
        if (width > room) title->setScale(room / width);
        titleLabel = title;
        panelBox->addChild(title, Z_FRAME);
    }

    // The pages live in the clipping node's space, level with the panel's centre.
    pageOrigin = {panelCentre.x, panelCentre.y + 40.f};
    for (int i = 0; i < PAGE_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        pageDots[at] = engine::Sprite::createWithSpriteFrameName("circle_64");
        if (pageDots[at]) {
            pageDots[at]->setScale(0.2f);
            pageDots[at]->setColor(DOT_OFF);
            // The five dots lie at 260 to 340 in steps of 20, centred on the panel's middle at
            // 300.
            pageDots[at]->setPosition(260.f + 20.f * static_cast<float>(i), 30.f);
            panelBox->addChild(pageDots[at], 10);
        }
        pages[at] = helpPageNode::create(i);
        // A missing dot is tolerated, but a missing page fails the popup, because movePage uses
        // each page without a null check.
        if (!pages[at]) return false;
        pages[at]->setPosition(pageOrigin.x + PAGE_STEP * static_cast<float>(i), pageOrigin.y);
        clipNode->addChild(pages[at], Z_TOP);
    }
    showPage(0);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

// The newest finger takes over the swipe. Releasing an earlier one then fails the id check in
// onTouchEnded and turns nothing.
bool helpPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    tracking = true;
    touchId = static_cast<int>(touch->getId());
    touchStart = touch->getLocation();
    return true;
}

// The pages don't follow the finger; they turn on release.
void helpPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void helpPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!tracking || static_cast<int>(touch->getId()) != touchId) return;
    tracking = false;
    const float dx = touch->getLocation().x - touchStart.x;
    // There is no minimum distance: a sideways shift of any size turns one page, while a tap
    // without one does nothing.
    if (dx != 0.f) movePage(dx);
}

void helpPopup::movePage(float dx) {
    // Swiping right goes back, swiping left goes on. At either end the method returns before
    // anything moves, so the pages don't wrap round.
    if (dx > 0.f) {
        if (currentPage == 0) return;
        --currentPage;
    } else {
        if (currentPage == PAGE_COUNT - 1) return;
        ++currentPage;
    }
    const float step = dx > 0.f ? PAGE_STEP : -PAGE_STEP;
    // All pages shift by the same step and so keep their spacing: going on from page 0, page 1
    // moves from 490 to 0 relative to the origin.
    for (helpPageNode* page : pages) page->runAction(engine::MoveBy::create(0.2f, {step, 0.f}));
    showPage(currentPage);
}

// Sets the current page and the dots but moves no page; the sliding is done by movePage.
void helpPopup::showPage(int page) {
    currentPage = page;
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (engine::Sprite* dot = pageDots[static_cast<std::size_t>(i)])
            dot->setColor(i == page ? DOT_ON : DOT_OFF);
    if (closeButton) closeButton->setVisible(true);
}

void helpPopup::close() {
    // Removing the popup may free it: what is needed afterwards is copied first.
    const bool startRun = firstRun;
    screenKit::playClick();
    removeFromParent();
    if (startRun) GameManager::getInstance()->gameStart();
}

/*
 * Draws the score list as a layer covering the window, with its sizes taken as fractions of the
 * window. The entries are read only while the layer is being built; nothing is fetched or
 * refreshed later. After the rows come the close button and the listeners, and both a touch on the
 * button and the back key end in close().
 */
#include "platform/playgames/LeaderboardLayer.h"

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "platform/base/BackKeyListener.h"

using namespace engine;

// On success the autorelease pool holds the new layer, so the caller must add it to a scene, or
// retain it, before the pool drains. A failed init deletes it directly.
LeaderboardLayer* LeaderboardLayer::create(const std::vector<gpg::LeaderboardEntry>& entries,
                                           const std::string& ownPlayerId) {
    auto* layer = new LeaderboardLayer();
    if (layer->initWithEntries(entries, ownPlayerId)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LeaderboardLayer::initWithEntries(const std::vector<gpg::LeaderboardEntry>& entries,
                                       const std::string& ownPlayerId) {
    const Size win = Director::getInstance()->getWinSize();
    if (!initWithColor({16, 30, 24, 245}, win.width, win.height)) return false;
    const auto text = [&](const std::string& s, float size, Vec2 at, Color4B colour,
                          TextHAlignment align = TextHAlignment::CENTER) -> Label* {
        Label* l = Label::createWithSystemFont(s, "DejaVu Sans", size, Size::ZERO, align);
        if (l) {
            l->setTextColor(colour);
            // The anchor chooses which edge sits on the given point: ranks and names grow
            // rightwards from it, scores leftwards.
            if (align == TextHAlignment::LEFT)
                l->setAnchorPoint({0.f, 0.5f});
            else if (align == TextHAlignment::RIGHT)
                l->setAnchorPoint({1.f, 0.5f});
            l->setPosition(at);
            addChild(l);
        }
        return l;
    };
    const float top = win.height * 0.86f;
    text("Leaderboard", win.width * 0.08f, {win.width * 0.5f, win.height * 0.93f},
         {120, 230, 150, 255});
    const float rowH = win.width * 0.1f;
    if (entries.empty()) {
        text("No scores yet", win.width * 0.05f, {win.width * 0.5f, top - rowH},
             {200, 210, 205, 255});
    }
    for (size_t i = 0; i < entries.size() && i < 10; ++i) {
        const auto& e = entries[i];
        // The centre line of the row. In a 600 by 1000 window, top is 860 and rowH 60, so the
        // first row lies at 800 and the tenth at 260, above the close button, which ends at 100.
        const float y = top - rowH * static_cast<float>(i + 1);
        const bool own = e.playerId == ownPlayerId;
        if (own) {
            // Set only within the ten rows shown; a player further down stays at -1.
            _ownRow = static_cast<int>(i);
            if (auto* mark =
                    LayerColor::create({255, 214, 92, 90}, win.width * 0.9f, rowH * 0.9f)) {
                mark->setPosition({win.width * 0.05f, y - rowH * 0.45f});
                addChild(mark);
            }
        }
        const Color4B ink = own ? Color4B{255, 240, 190, 255} : Color4B{225, 235, 228, 255};
        text(std::to_string(e.rank), rowH * 0.45f, {win.width * 0.1f, y}, ink,
             TextHAlignment::LEFT);
        // The score is made before the name because its measured width limits the name. At width
        // 600, a score 90 wide leaves 402 - 90 = 312, which keeps a gap of 18 between them.
        Label* score = text(std::to_string(e.score), rowH * 0.45f, {win.width * 0.9f, y}, ink,
                            TextHAlignment::RIGHT);
        // A name too wide for the room left of its score loses whole characters to an ellipsis.
        const float room = win.width * 0.67f - (score ? score->getContentSize().width : 0.f);
        std::string shown = e.name;
        Label* name = text(shown, rowH * 0.45f, {win.width * 0.2f, y}, ink, TextHAlignment::LEFT);
        while (name && name->getContentSize().width > room && !shown.empty()) {
            // Drops the UTF-8 continuation bytes first, then the lead byte below: for "é" (C3 A9),
            // A9 goes here and C3 next. Removing only one byte would leave a broken sequence in
            // the label.
            while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xc0) == 0x80)
                shown.pop_back();
            if (!shown.empty()) shown.pop_back();
            name->setString(shown + "\u2026");
        }
        ++_rows;
    }
    // One rectangle serves both drawing and hit testing, so the two cannot drift apart.
    _closeArea = Rect(win.width * 0.3f, win.height * 0.04f, win.width * 0.4f, rowH);
    if (auto* b =
            LayerColor::create({60, 120, 80, 255}, _closeArea.size.width, _closeArea.size.height)) {
        b->setPosition(_closeArea.origin);
        addChild(b);
    }
    text("Close", rowH * 0.45f, {win.width * 0.5f, _closeArea.origin.y + rowH * 0.5f},
         {255, 255, 255, 255});
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming every touch keeps it from the scene below and lets onTouchEnded arrive. Only the
    // end point is tested there.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (_closeArea.containsPoint(touch->getLocation())) close();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    listenForBackKey(this, [this] { close(); });
    return true;
}

// The parent's reference may be the last one, so nothing should use the layer after this call.
void LeaderboardLayer::close() {
    removeFromParent();
}

/*
 * Keeps a table of maker functions indexed by screen type, and a separate maker for the help
 * popup. Both are filled with the defaults on first use; the setters replace single makers and
 * resetMakers restores them all. An empty maker stands for a screen that does not exist and yields
 * null.
 */
#include "game/flow/screenFactory.h"

#include <array>

#include "game/screens/baseOverlay.h"
#include "game/screens/helpPopup.h"
#include "game/screens/overlayGameOver.h"
#include "game/screens/overlayMain.h"
#include "game/screens/overlayOptions.h"
#include "game/screens/overlayShop.h"
#include "game/screens/overlaySkin.h"
#include "game/screens/overlayUpgrade.h"

namespace screenFactory {

namespace {

// One more than SCENE_GAME_OVER (7), because the enum's value is the index. A type added after it
// needs a larger count, or known() rejects it.
constexpr std::size_t TYPE_COUNT = 8;

// One maker per screen type.
std::array<OverlayMaker, TYPE_COUNT> defaultMakers() {
    // Slots 0 (SCENE_NONE) and 6 (SCENE_PLAY) stay empty, which is how makeOverlay comes to answer
    // null for them.
    std::array<OverlayMaker, TYPE_COUNT> makers;
    makers[SCENE_TITLE] = []() -> baseOverlay* { return overlayMain::create(); };
    makers[SCENE_SKIN] = []() -> baseOverlay* { return overlaySkin::create(); };
    makers[SCENE_UPGRADE] = []() -> baseOverlay* { return overlayUpgrade::create(); };
    makers[SCENE_SHOP] = []() -> baseOverlay* { return overlayShop::create(); };
    makers[SCENE_OPTIONS] = []() -> baseOverlay* { return overlayOptions::create(); };
    makers[SCENE_GAME_OVER] = []() -> baseOverlay* { return overlayGameOver::create(); };
    return makers;
}

HelpMaker defaultHelpMaker() {
    return [](bool firstRun) -> engine::Node* { return helpPopup::create(firstRun); };
}

std::array<OverlayMaker, TYPE_COUNT>& makers() {
    static std::array<OverlayMaker, TYPE_COUNT> table = defaultMakers();
    return table;
}

HelpMaker& helpMaker() {
    static HelpMaker maker = defaultHelpMaker();
    return maker;
}

bool known(TSceneType type) {
    return static_cast<int>(type) > 0 && static_cast<std::size_t>(type) < TYPE_COUNT;
}

}  // namespace

baseOverlay* makeOverlay(TSceneType type) {
    // known() comes first because it guards the index; the second test matters because calling an
    // empty std::function throws.
    if (!known(type) || !makers()[type]) return nullptr;
    return makers()[type]();
}

engine::Node* makeHelpPopup(bool firstRun) {
    return helpMaker() ? helpMaker()(firstRun) : nullptr;
}

void setOverlayMaker(TSceneType type, OverlayMaker maker) {
    if (known(type)) makers()[type] = std::move(maker);
}

void setHelpMaker(HelpMaker maker) {
    helpMaker() = std::move(maker);
}

void resetMakers() {
    makers() = defaultMakers();
    helpMaker() = defaultHelpMaker();
}

}  // namespace screenFactory

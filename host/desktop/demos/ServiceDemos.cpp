/*
 * Shows service overlays without the game or a server behind them. Each function makes the same
 * backdrop, lays one overlay over it and returns the scene; if the overlay cannot be made, the
 * backdrop alone is returned. The overlays get null or fixed sample data instead of live callbacks
 * and results.
 */
#include "host/desktop/demos/ServiceDemos.h"

#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/firebase/HouseAdLayer.h"
#include "platform/playgames/LeaderboardLayer.h"
#include "platform/playgames/SignInDialog.h"

namespace {

// A stand-in for the game behind the overlay, so the dimming shows.
engine::Scene* backdrop() {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (auto* back = engine::LayerColor::create({40, 90, 140, 255}, win.width, win.height))
        scene->addChild(back);
    if (auto* band =
            engine::LayerColor::create({230, 180, 60, 255}, win.width, win.height * 0.2f)) {
        // The band fills the height from 0.4 to 0.6, behind the middle of the overlay, where its
        // contrast with the blue is easy to see.
        band->setPosition({0.f, win.height * 0.4f});
        scene->addChild(band);
    }
    return scene;
}

}  // namespace

engine::Scene* ServiceDemos::createHouseAd() {
    engine::Scene* scene = backdrop();
    // A long countdown keeps the ad up for a look.
    if (auto* ad = firebase::admob::HouseAdLayer::create(60.f, nullptr)) scene->addChild(ad);
    return scene;
}

engine::Scene* ServiceDemos::createSignIn() {
    engine::Scene* scene = backdrop();
    if (auto* dialog = SignInDialog::create("player", nullptr)) scene->addChild(dialog);
    return scene;
}

engine::Scene* ServiceDemos::createLeaderboard() {
    engine::Scene* scene = backdrop();
    // Sample rows in falling order from 1820 to 12. The second carries the same "local:player" id
    // that is passed to create() below, and the last has a long name to try the row's width.
    const std::vector<gpg::LeaderboardEntry> entries = {
        {1, "p:ann", "Ann", 1820}, {2, "local:player", "player", 1405},
        {3, "p:bo", "Bo", 990},    {4, "p:cy", "Cyrille", 512},
        {5, "p:di", "Di", 77},     {6, "p:long", "Bartholomew-Alexandrina Quinn", 12}};
    if (auto* board = LeaderboardLayer::create(entries, "local:player")) scene->addChild(board);
    return scene;
}

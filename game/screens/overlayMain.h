#pragma once

#include "game/screens/baseOverlay.h"

namespace engine {
class Sprite;
class Touch;
class Event;
}  // namespace engine
class adsPanel;
class appsPanel;
class jewelShopBtn;
class spriteButton;

// The title: logo, best score, the tap-to-start prompt, the demo snakes, the leaderboard,
// upgrade and skin buttons, options and the jewel counter. A tap elsewhere starts a run; a new
// player's first tap opens the help instead.
class overlayMain : public baseOverlay {
public:
    // The live title, or null.
    static overlayMain* _this;
    // Only the first title of the process waits before placing its panel.
    static bool panelDelayUsed;

    // Null when the screen cannot be built.
    static overlayMain* create();
    overlayMain();
    ~overlayMain() override;
    bool init() override;

    // A tap outside the buttons: a run starts, or the first time ever the help opens.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // The counter re-reads the balance, all is saved, marks and the panel are brought up to date.
    void refreshJewel();
    // The same without the save, for a balance saved elsewhere.
    void showJewels();
    // Puts a jumping "new" mark on the upgrade or skin button when that list reports something
    // new for the jewels held; marks already up stay.
    void makeNewMark();
    // Beside the jewel counter: the promotion panel while there is an app to promote, rewards are
    // on and no install popup is open; the rewarded-video panel otherwise.
    void makeAppsPanel();

    [[nodiscard]] engine::Node* getContentNode() const { return contentNode; }
    [[nodiscard]] spriteButton* getUpgradeButton() const { return upgradeButton; }
    [[nodiscard]] spriteButton* getSkinButton() const { return skinButton; }
    [[nodiscard]] spriteButton* getRankButton() const { return rankButton; }
    [[nodiscard]] spriteButton* getOptionsButton() const { return optionsButton; }
    [[nodiscard]] jewelShopBtn* getJewelButton() const { return jewelButton; }
    [[nodiscard]] engine::Sprite* getUpgradeNewMark() const { return upgradeNewMark; }
    [[nodiscard]] engine::Sprite* getSkinNewMark() const { return skinNewMark; }
    [[nodiscard]] adsPanel* getAdsPanel() const { return adsPanelNode; }
    [[nodiscard]] appsPanel* getAppsPanel() const { return appsPanelNode; }

private:
    void onLeaderboard();

    jewelShopBtn* jewelButton = nullptr;  // child
    engine::Node* contentNode = nullptr;  // child
    spriteButton* upgradeButton = nullptr;
    spriteButton* skinButton = nullptr;
    spriteButton* rankButton = nullptr;
    spriteButton* optionsButton = nullptr;
    engine::Sprite* upgradeNewMark = nullptr;
    engine::Sprite* skinNewMark = nullptr;
    adsPanel* adsPanelNode = nullptr;    // child, or null
    appsPanel* appsPanelNode = nullptr;  // child, or null
};

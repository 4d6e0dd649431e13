#pragma once

#include "game/screens/baseOverlay.h"

class LabelEx;
class jewelShopBtn;
class spriteButton;

// An overlay with a top bar (back button, jewel counter, title) that slides in from above: the
// base of the skins, upgrades, shop and options screens.
class overlayEtcBase : public baseOverlay {
public:
    // The newest such overlay (there is at most one on screen).
    static overlayEtcBase* _this;

    overlayEtcBase();
    ~overlayEtcBase() override;
    // Builds the bar (unless hasTopBar is off) and starts the slide-in; a piece whose picture
    // is missing is left out.
    bool init() override;

    // Back to the previous screen (the click, then the game manager's popScene).
    virtual void onClose();
    // After jewels changed: subclasses refresh what shows prices.
    virtual void jewelChanged() {}
    // After a spend or grant: the counter re-reads the balance, the screen refreshes, all saved.
    void refreshJewel();
    // The same without the save, for a balance saved elsewhere.
    void showJewels();
    // Keeps the title within 380 units and clear of the back button and the jewel counter.
    void resizeTitle();

    // Set false before init for an overlay without the bar (and without the slide-in).
    bool hasTopBar = true;

    [[nodiscard]] LabelEx* getTitleLabel() const { return titleLabel; }
    [[nodiscard]] jewelShopBtn* getJewelButton() const { return jewelButton; }
    [[nodiscard]] spriteButton* getBackButton() const { return backButton; }

    static constexpr float TITLE_MAX_WIDTH = 380.f;
    static constexpr float TITLE_GAP = 12.f;  // between the title and its neighbours

protected:
    LabelEx* titleLabel = nullptr;        // retained; each subclass adds it where it wants
    jewelShopBtn* jewelButton = nullptr;  // child
    spriteButton* backButton = nullptr;   // child
};

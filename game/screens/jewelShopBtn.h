#pragma once

#include "_common/ui/spriteButton.h"

class jewelLabel;

// The jewel counter at the top right of the title and every top bar: the balance, and a touch
// opens the shop.
class jewelShopBtn : public spriteButton {
public:
    static jewelShopBtn* create();
    bool initJewelButton();
    // Re-reads the balance.
    void refresh();

    [[nodiscard]] jewelLabel* getCountLabel() const { return countLabel; }

private:
    jewelLabel* countLabel = nullptr;  // child
};

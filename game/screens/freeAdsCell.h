#pragma once

#include "engine/scene/Node.h"

class upgradeBtn;
namespace engine {
class Label;
}

// The free-jewel row: watch a rewarded video, get jewels. Row 0 of the upgrade, skin and shop
// lists.
class freeAdsCell : public engine::Node {
public:
    // The newest row.
    static freeAdsCell* _this;

    freeAdsCell();
    ~freeAdsCell() override;
    static freeAdsCell* create(const engine::Size& size);
    using engine::Node::init;
    virtual bool init(const engine::Size& size);

    // The button follows whether a video can be shown; while none can, asks again every second.
    void chkAvaiableAds();
    void onClickAds();

    // What a finished video pays, whether or not the row that started it is still there.
    static void grantReward(bool rewarded, freeAdsCell* startedBy);
    // Whether the row is alive (a video's answer may come after the screen closed).
    [[nodiscard]] static bool isAlive(const freeAdsCell* cell);

    [[nodiscard]] upgradeBtn* getVideoButton() const { return videoButton; }
    [[nodiscard]] engine::Label* getTitleLabel() const { return titleLabel; }
    [[nodiscard]] engine::Label* getSubLabel() const { return subLabel; }

    static constexpr int POLL_TAG = 0x5A11;

private:
    upgradeBtn* videoButton = nullptr;  // child of the box
    engine::Label* titleLabel = nullptr;
    engine::Label* subLabel = nullptr;
};

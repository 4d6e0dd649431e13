#pragma once

#include "_common/ui/spriteButton.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The title's small rewarded-video panel: shown while a video can be watched for jewels.
class adsPanel : public spriteButton {
public:
    static adsPanel* createCustom();
    adsPanel();
    ~adsPanel() override;
    bool initPanel();

    void setBonusCnt(int count);
    void refreshRewardCnt();
    // Visible exactly while a video is ready; asks again every second while none is.
    void resetVisible(float dt = 0.f);
    bool startAnimation();
    void stopAnimation();
    void onClick();

    // What a finished video pays, whether or not the panel that started it is still there.
    static void grantReward(bool rewarded, adsPanel* startedBy);
    [[nodiscard]] static bool isAlive(const adsPanel* panel);

    // The face this panel shares with the apps panel: the dark 160 x 66 box and, in it,
    // `label` for the reward right of the icon's place. Null when the sheet or font is missing.
    static engine::Scale9Sprite* makeFace(engine::Label*& label);
    // Sets the reward text, shrunk to stay inside the face right of the icon.
    static void setRewardText(engine::Label* label, int amount);

    [[nodiscard]] engine::Label* getRewardLabel() const { return rewardLabel; }
    [[nodiscard]] int getRewardCnt() const { return rewardCnt; }

    static constexpr int RECHECK_TAG = 0xAD5;

private:
    engine::Sprite* videoIcon = nullptr;
    engine::Label* rewardLabel = nullptr;
    int rewardCnt = 0;
    bool animating = false;
};

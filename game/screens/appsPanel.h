#pragma once

#include <string>

#include "_common/ui/spriteButton.h"

namespace engine {
class Label;
}
class _noticeItem;
class roundAsyncSprite;

// The title's small promotion panel: the promoted app's icon and its install reward; a tap
// opens the install-reward popup.
class appsPanel : public spriteButton {
public:
    static appsPanel* createCustom();
    bool initPanel();

    // Shows the first notice when it is another app than the one shown.
    void resetApps();
    void update(float dt) override;
    void setEnabled(bool enabled) override;
    bool startAnimation();
    void stopAnimation();

    // The notice of the shown app, looked up again each time (the list may have changed).
    [[nodiscard]] _noticeItem* getShownNotice() const;
    [[nodiscard]] const std::string& getShownAppId() const { return shownAppId; }
    [[nodiscard]] roundAsyncSprite* getIcon() const { return icon; }
    [[nodiscard]] engine::Label* getRewardLabel() const { return rewardLabel; }

private:
    void show(const _noticeItem& notice);

    roundAsyncSprite* icon = nullptr;  // child of the face
    engine::Label* rewardLabel = nullptr;
    std::string shownAppId;
    int lastRemain = -1;
    bool animating = false;
};

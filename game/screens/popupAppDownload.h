#pragma once

#include <string>

#include "game/screens/overlayEtcBase.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine
class _noticeItem;
class roundAsyncSprite;

// The install-reward popup over the title: the promoted app, its reward, the time left and a
// Download button that opens its store page.
class popupAppDownload : public overlayEtcBase {
public:
    // The open popup, or null.
    static popupAppDownload* _this;

    // Built and added to `parent` (the title overlay); null on failure.
    static popupAppDownload* create(engine::Node* parent);
    popupAppDownload();
    ~popupAppDownload() override;
    bool init() override;
    void onClose() override;
    void update(float dt) override;

    // The countdown text for `seconds` left.
    [[nodiscard]] static std::string remainText(double seconds);
    [[nodiscard]] _noticeItem* getShownNotice() const;
    [[nodiscard]] engine::Label* getCountdownLabel() const { return countdownLabel; }
    [[nodiscard]] engine::Scale9Sprite* getPanel() const { return panel; }
    [[nodiscard]] engine::Label* getMessageLabel() const { return messageLabel; }
    [[nodiscard]] engine::Node* getDownloadButton() const { return downloadButton; }

    static constexpr float PANEL_W = 540.f;
    static constexpr float PANEL_H = 740.f;
    static constexpr float MESSAGE_Y = 150.f;
    // Height the centred message may take: it stays 4 units clear of the Download button (top
    // at 103) and of the icon's lower edge (about 204).
    static constexpr float MESSAGE_ROOM = 2.f * (MESSAGE_Y - 103.f) - 8.f;

private:
    engine::Scale9Sprite* panel = nullptr;  // child
    roundAsyncSprite* icon = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* messageLabel = nullptr;   // child of the panel
    engine::Node* downloadButton = nullptr;  // child of the panel
    int lastRemain = -1;
    std::string shownAppId;  // the notice is looked up by it: the list may change meanwhile
};

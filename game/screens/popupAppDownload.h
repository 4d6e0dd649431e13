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
    // The name shown for a promoted app: the last part of its package id, words capitalized.
    [[nodiscard]] static std::string appNameFromId(const std::string& appId);
    [[nodiscard]] _noticeItem* getShownNotice() const;
    [[nodiscard]] engine::Label* getCountdownLabel() const { return countdownLabel; }
    [[nodiscard]] engine::Scale9Sprite* getPanel() const { return panel; }
    [[nodiscard]] engine::Label* getMessageLabel() const { return messageLabel; }
    [[nodiscard]] engine::Node* getDownloadButton() const { return downloadButton; }
    [[nodiscard]] engine::Label* getHeading() const { return headingLabel; }
    [[nodiscard]] engine::Label* getNameLabel() const { return nameLabel; }
    [[nodiscard]] engine::Node* getCloseButton() const { return closeButton; }

    static constexpr float PANEL_W = 540.f;
    static constexpr float PANEL_H = 740.f;
    static constexpr float MESSAGE_Y = 150.f;
    // The icon: 256 units of picture shown 371 wide, its top clear of the app's name.
    static constexpr float ICON_SCALE = 1.45f;
    static constexpr float ICON_Y = 404.f;
    static constexpr float NAME_Y = 618.f;
    // Height the centred message may take: it stays 4 units clear of the Download button (top
    // at 103) and of the icon's lower edge (about 218).
    static constexpr float MESSAGE_ROOM = 2.f * (MESSAGE_Y - 103.f) - 8.f;

private:
    engine::Scale9Sprite* panel = nullptr;  // child
    roundAsyncSprite* icon = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* messageLabel = nullptr;   // child of the panel
    engine::Node* downloadButton = nullptr;  // child of the panel
    engine::Label* headingLabel = nullptr;   // child of the panel
    engine::Label* nameLabel = nullptr;      // child of the panel
    engine::Node* closeButton = nullptr;     // child of the panel
    int lastRemain = -1;
    std::string shownAppId;  // the notice is looked up by it: the list may change meanwhile
};

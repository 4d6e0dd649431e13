#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class Label;
class Scale9Sprite;
class Sprite;
class Touch;
class Event;
}  // namespace engine
class helpPageNode;
class spriteButton;

// How to play: five pages turned by a sideways swipe. Opened by a new player's first tap on
// the title (closing it then starts the run) or from the options.
class helpPopup : public engine::Node {
public:
    // The open help, or null.
    static helpPopup* _this;

    static helpPopup* create(bool firstRun);
    helpPopup();
    ~helpPopup() override;
    using engine::Node::init;
    virtual bool init(bool firstRun);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void close();
    void showPage(int page);
    void movePage(float dx);

    [[nodiscard]] int getCurrentPage() const { return currentPage; }
    [[nodiscard]] bool isFirstRun() const { return firstRun; }
    [[nodiscard]] engine::Node* getContentNode() const { return contentNode; }
    [[nodiscard]] spriteButton* getCloseButton() const { return closeButton; }
    [[nodiscard]] engine::Label* getTitleLabel() const { return titleLabel; }
    [[nodiscard]] helpPageNode* getPage(int i) const { return pages[static_cast<std::size_t>(i)]; }
    [[nodiscard]] engine::Sprite* getPageDot(int i) const {
        return pageDots[static_cast<std::size_t>(i)];
    }

    static constexpr int PAGE_COUNT = 5;
    static constexpr float PAGE_STEP = 490.f;

private:
    engine::Node* contentNode = nullptr;  // child
    spriteButton* closeButton = nullptr;
    engine::Label* titleLabel = nullptr;  // child of the panel
    bool firstRun = false;
    engine::Vec2 touchStart;
    bool tracking = false;
    int touchId = -1;
    int currentPage = 0;
    engine::ClippingNode* clipNode = nullptr;
    engine::Vec2 pageOrigin;
    engine::Scale9Sprite* panelBox = nullptr;
    std::array<engine::Sprite*, PAGE_COUNT> pageDots{};
    std::array<helpPageNode*, PAGE_COUNT> pages{};
};

#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A frame cut into nine parts by cap insets: corners keep their size (shrinking only when the
// content is smaller than two corners), edges stretch along one axis, the centre along both.
// Cap insets are the centre rectangle in the frame's pixels from its top-left; an empty rect
// means the middle third each way.
class Scale9Sprite : public Node {
public:
    Scale9Sprite() = default;
    ~Scale9Sprite() override;

    // Null with one log line when the picture or frame is missing.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                               const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return _frame; }
    void setCapInsets(const Rect& capInsets);
    [[nodiscard]] const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    // The same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    [[nodiscard]] Size getOriginalSize() const;

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return _blend; }
    // Off for frames whose centre is clear (an outline): its stretched quad would fill the
    // whole interior with nothing to show.
    void setCentreDrawn(bool drawn) { _centreDrawn = drawn; }
    [[nodiscard]] bool isCentreDrawn() const { return _centreDrawn; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    struct Insets {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    [[nodiscard]] Insets effectiveInsets() const;

    SpriteFrame* _frame = nullptr;  // retained
    Rect _capInsets;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool _centreDrawn = true;
};

}  // namespace engine

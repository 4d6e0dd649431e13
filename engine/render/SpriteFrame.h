#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/TexCorners.h"

namespace engine {

class Texture2D;

// A picture inside a texture. `rect` is in texture pixels from the top-left corner, with the
// picture's own (unrotated) width and height; a rotated frame is stored turned 90 degrees
// clockwise, so it covers rect.size.height x rect.size.width pixels of the sheet. Trimmed
// frames keep their untrimmed `originalSize` and the `offset` of the trimmed centre from the
// untrimmed centre (y up).
class SpriteFrame : public Ref {
public:
    // Null for a null texture or a rectangle outside it.
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect,
                                                        bool rotated, const Vec2& offset,
                                                        const Size& originalSize);
    ~SpriteFrame() override;

    [[nodiscard]] Texture2D* getTexture() const { return _texture; }
    [[nodiscard]] const Rect& getRect() const { return _rect; }
    [[nodiscard]] bool isRotated() const { return _rotated; }
    [[nodiscard]] const Vec2& getOffset() const { return _offset; }
    [[nodiscard]] const Size& getOriginalSize() const { return _originalSize; }

    // A convex polygon round the picture's visible pixels (upright pixels from its top-left, in
    // order round it); sprites fill only that. Empty: the whole rectangle. A polygon with fewer
    // than three points or reaching outside the picture is refused (false).
    bool setOutline(std::vector<Vec2> points);
    [[nodiscard]] const std::vector<Vec2>& getOutline() const { return _outline; }
    // Every pixel fully opaque: sprites may draw it without blending.
    void setOpaque(bool opaque) { _opaque = opaque; }
    [[nodiscard]] bool isOpaque() const { return _opaque; }

    // Texture coordinates of the picture's corners in its upright orientation.
    [[nodiscard]] TexCorners texCorners() const;
    // Texture coordinates of a sub-rectangle given in the frame's upright pixels from its top-left.
    [[nodiscard]] TexCorners texCornersOf(const Rect& subRect) const;

protected:
    template <typename T, typename... Args>
    friend T* createWith(Args&&... args);

    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

private:
    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::vector<Vec2> _outline;
    bool _opaque = false;
};

}  // namespace engine

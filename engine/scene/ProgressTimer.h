#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage: RADIAL sweeps clockwise from twelve o'clock around
// the midpoint; BAR grows from the midpoint along the axes whose bar change rate is 1.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    ProgressTimer() = default;
    ~ProgressTimer() override;

    // Null (with one log line) for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { _type = type; }
    [[nodiscard]] Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return _percentage; }
    // Retained; its frame, colour, opacity and blend are what gets drawn.
    void setSprite(Sprite* sprite);
    [[nodiscard]] Sprite* getSprite() const { return _sprite; }
    // Counter-clockwise (radial) or from the far end (bar).
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    [[nodiscard]] bool isReverseDirection() const { return _reverse; }
    // In 0..1 of the content: the radial centre or the bar's origin.
    void setMidpoint(const Vec2& midpoint);
    [[nodiscard]] const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    [[nodiscard]] const Vec2& getBarChangeRate() const { return _barChangeRate; }

    // The shape drawn, as (s, t) points across the content (0..1 each, t up): a triangle fan
    // around the first point for RADIAL, a rectangle's four corners (bl, br, tl, tr) for BAR.
    [[nodiscard]] std::vector<Vec2> shapePoints() const;

    void draw(Renderer& renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0.f;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.f, 1.f};
};

}  // namespace engine

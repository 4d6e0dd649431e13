#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

// Changes the target's colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    bool init(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] TintTo* clone() const override;
    // Tints back to the colour it started from (white before it started).
    [[nodiscard]] TintTo* reverse() const override;

private:
    Color3B _to;
    Color3B _from;
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

struct fieldEffect;
class gameLayer;

// The one-shot pictures of the play field: bursts where blocks break and heads are lost, the
// snake's death, the "+1" of a jewel and the bomb's blast. Each plays once and removes itself;
// the blasts move with their lines while they last.
class playFieldEffects : public engine::Node {
public:
    static constexpr const char* BLOCK_BREAK_FILE = "particle/block_break_effect.plist";
    static constexpr const char* HEAD_REMOVED_FILE = "particle/snake_rm_effect.plist";

    static playFieldEffects* create();
    ~playFieldEffects() override;

    // Shows what the field's last frame recorded and moves the running blasts.
    void sync(const gameLayer& field);
    // Stops every picture still playing.
    void clear();

    // Pictures still playing (bursts, animations, labels and blasts).
    [[nodiscard]] size_t playing() const { return getChildrenCount(); }

private:
    struct blast {
        engine::Node* node;  // retained until it has removed itself
        int lineIdx;
        engine::Vec2 local;  // in the line's coordinates
    };

    void show(const fieldEffect& effect);
    void burst(const char* file, const engine::Vec2& at, const fieldEffect& effect, bool tinted);
    void killAnimation(const engine::Vec2& at);
    void jewelLabel(const engine::Vec2& at);
    void bombPicture(const fieldEffect& effect);

    std::vector<blast> blasts_;
};

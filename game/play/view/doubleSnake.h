#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "game/play/model/fieldContext.h"
#include "game/play/view/spritePool.h"

class spSnake;

// The decorative pair of snakes that wiggles in place on the title and in the skin cells: the
// heads stay level while the bodies stream downward and wave.
class doubleSnake : public engine::Node {
public:
    doubleSnake();
    ~doubleSnake() override;

    // `context` is decorative: no field and no host around the pair.
    static doubleSnake* create(const fieldContext& context, int skin, int spacing, int tail,
                               bool showNumbers);
    using engine::Node::init;
    bool init(const fieldContext& context, int skin, int spacing, int tail, bool showNumbers);
    void update(float dt) override;

    // Not owned by the scene graph: the pair draws them with its own sprites.
    [[nodiscard]] spSnake* getLeftSnake() const { return leftSnake.get(); }
    [[nodiscard]] spSnake* getRightSnake() const { return rightSnake.get(); }
    [[nodiscard]] float getWiggleDx() const { return wiggleDx; }
    [[nodiscard]] int getWiggleTick() const { return wiggleTick; }

private:
    void drawSnakes();

    fieldContext context_;  // the snakes' (decorative); outlives them
    std::unique_ptr<spSnake> leftSnake;
    std::unique_ptr<spSnake> rightSnake;  // a copy of the left one
    float wiggleDx = 0.0f;                // sideways step per frame, +1 or -1
    int wiggleTick = -1;                  // 0..39 once running
    spritePool pool_;
};

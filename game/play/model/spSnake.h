#pragma once

#include <memory>

#include "game/play/model/spSnakeMoveCtl.h"

// A snake of a skin: the player's snakes, the one-part food visuals and decorative snakes.
class spSnake : public spSnakeMoveCtl {
public:
    explicit spSnake(const fieldContext& context) : spSnakeMoveCtl(context) {}
    ~spSnake() override;

    // Null when the snake cannot be made. `context` (not owned) outlives the snake.
    static std::unique_ptr<spSnake> create(const fieldContext& context, bool isPlayer, int skin,
                                           engine::Vec2 pos, int tail, bool foodMode);
    // A snake like `from`: same skin, length and place, in the same context.
    static std::unique_ptr<spSnake> create(spSnake* from);

    bool isPlayer = false;  // takes a free variant of the skin and gives it back when destroyed

    virtual bool init(bool player, int skin, const engine::Vec2& pos, int tail, bool asFood);
    bool init(spSnakeMoveCtl* from) override;
    using spSnakeMoveCtl::init;
    void makeNewBody() override;
    void addTailed() override {}
    void removeHeaded() override {}
    void showNum(bool show);

private:
    bool holdsVariant = false;
};

#pragma once

#include <memory>

#include "game/play/model/spSnakeMoveCtl.h"

// A snake of a skin: the player's snakes, the one-part food visuals and decorative snakes.
class spSnake : public spSnakeMoveCtl {
public:
    spSnake() = default;
    ~spSnake() override;

    // Null when the snake cannot be made.
    static std::unique_ptr<spSnake> create(bool isPlayer, int skin, engine::Vec2 pos, int tail,
                                           bool foodMode);
    // A snake like `from`: same skin, length and place.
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

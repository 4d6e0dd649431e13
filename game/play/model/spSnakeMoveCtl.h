#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "game/play/model/moveData.h"
#include "game/play/model/snakeBodyPart.h"

class spBlock;
class spBlockLine;
struct fieldContext;
class spItemBlock;
class spSnake;

// Moves one snake through the grid of block lines: the head slides along blocks and bars,
// breaks blocks one point at a time, eats and takes items, and the body follows its path.
class spSnakeMoveCtl {
public:
    static constexpr float EPS = 0.001f;
    static constexpr float CELL = 128.0f;
    static constexpr float MARGIN = 16.0f;

    // `context` (not owned) outlives the snake: the field's, or a screen's for decorative ones.
    explicit spSnakeMoveCtl(const fieldContext& context) : context_(&context) {}
    spSnakeMoveCtl(const spSnakeMoveCtl&) = delete;
    spSnakeMoveCtl& operator=(const spSnakeMoveCtl&) = delete;
    virtual ~spSnakeMoveCtl() = default;

    virtual bool init(const engine::Vec2& pos, int tail, bool asFood);
    virtual bool init(spSnakeMoveCtl* from);
    virtual void makeNewBody() = 0;
    virtual void addTailed() = 0;
    virtual void removeHeaded() = 0;

    int xOrder = 0;
    bool foodMode = false;
    int bodyCnt = 0;  // visible parts with the head; below 1 means dead
    int labelNumber = 0;
    bool labelVisible = false;
    bool magnetShown = false;
    bool boosterShown = false;
    // Clock frames at which the marks appeared; their pulsing and turning run from there.
    uint64_t magnetSinceFrame = 0;
    uint64_t boosterSinceFrame = 0;
    std::deque<moveData> path;          // newest piece at the back
    std::vector<snakeBodyPart> bodies;  // 0 is the head; grows, never shrinks
    engine::Vec2 position;              // the head, in the play field
    engine::Vec2 usedDelta;
    engine::Vec2 stepDelta;
    std::deque<engine::Vec2> pendingMoves;
    int skinIdx = 0;
    int colorIdx = 0;
    int curLineIdx = 0;
    int curCol = -1;
    engine::Rect cellRect;
    engine::Rect innerRect;
    // Neighbours of the head's cell; not owned, re-read whenever lines are rebuilt.
    spBlockLine* curLine = nullptr;
    spItemBlock* cellHere = nullptr;
    spBlock* blockLeft = nullptr;
    spBlock* blockRight = nullptr;
    spBlock* blockAbove = nullptr;
    spBlock* blockAboveLeft = nullptr;
    spBlock* blockAboveRight = nullptr;
    bool barLeft = false;
    bool barRight = false;
    bool barAboveLeft = false;
    bool barAboveRight = false;

    void addTail();
    void reMake(int tail);
    void eatFood(int n);
    void kill();
    bool removeHead(std::deque<engine::Vec2>& pendingQueue);
    void calcCurInfo(bool geometryOnly);
    // Forgets every cell and line it points at (their lines are going).
    void clearCellPointers();
    // `steered`: the sideways part is the player's swipe. Without one it is only the formation's
    // pull, which never keeps a head from pushing into the block it is held under.
    bool deltaMoveSnake(engine::Vec2 move, bool clampX, bool steered = true);
    bool nextMoveSnake(engine::Vec2& move);
    void stepMoveSnake(const engine::Vec2& step);
    void calcUsedDelta(const engine::Vec2& move, const engine::Vec2& hit, bool horizontal);
    void calcWithDistance(const engine::Vec2& move, bool hasV, bool hasH, const engine::Vec2& hitV,
                          const engine::Vec2& hitH);
    void reposBody(int limit);
    [[nodiscard]] static bool isZero(const engine::Vec2& v);
    void showMagnetRange();
    void removeSkillEffect();
    void collectMagnetFood(std::list<spSnake*>& flying);

    [[nodiscard]] bool isAlive() const { return bodyCnt >= 1; }
    [[nodiscard]] const fieldContext& context() const { return *context_; }

private:
    void setLabel(int number, bool visible);
    // The walls on one side of the head's cell. A move to the left meets the same rules as one
    // to the right, with the sides swapped.
    struct side {
        float dir;        // +1 right, -1 left
        float innerEdge;  // of the inner rectangle on this side
        float cellEdge;
        bool wall;       // a block or a bar beside the head's cell
        bool wallAbove;  // a block or a bar beside the cell above
        // Whether x lies short of `edge`, by more than `margin`, when moving toward this side.
        [[nodiscard]] bool shortOf(float x, float edge, float margin) const;
    };
    [[nodiscard]] side sideToward(bool right) const;

    // One step of nextMoveSnake inside the head's cell: sets usedDelta and stepDelta.
    void stepInside(engine::Vec2& move);
    void stepBelowTop(const engine::Vec2& move, const engine::Vec2& target, bool canSlide,
                      float sideX);
    void slideAtTop(const engine::Vec2& move, const engine::Vec2& target, float sideX);
    void stepAgainstSide(const engine::Vec2& move, const engine::Vec2& target);
    int recursionDepth = 0;
    const fieldContext* context_;
};

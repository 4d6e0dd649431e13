#pragma once

#include <array>
#include <list>
#include <map>
#include <memory>

#include "engine/math/Vec2.h"
#include "game/play/model/spBar.h"
#include "game/play/model/spCellBase.h"

class basePanel;
class spBlock;
class spItemBlock;
class spSnake;

// One horizontal line of five cells and four inner edges, built from the generator's next
// description. Lines are found by their run-wide index.
class spBlockLine {
public:
    explicit spBlockLine(basePanel* panel = nullptr);
    spBlockLine(const spBlockLine&) = delete;
    spBlockLine& operator=(const spBlockLine&) = delete;
    ~spBlockLine();

    static std::unique_ptr<spBlockLine> create(int index, basePanel* panel);
    static spBlockLine* getBlockLine(int index);
    // The live lines by index (six for every panel of the field).
    static const std::map<int, spBlockLine*>& lines();
    static int getBlockIdx(float x);
    static float getBlockLeftX(int col) { return static_cast<float>(col) * 128.0f; }

    int lineIdx = 0;
    basePanel* panel = nullptr;  // the panel that owns the line
    engine::Vec2 position;       // bottom-left corner, in the panel
    std::array<std::unique_ptr<spCellBase>, 5> cellNodes;
    std::array<std::unique_ptr<spBar>, 4> barNodes;

    bool init(int index);
    void makeBlocksAndItem();
    void releaseBlocksAndItem();
    [[nodiscard]] engine::Vec2 getWorldPosition() const;

    [[nodiscard]] spCellBase* getCellInstance(int col) const;
    [[nodiscard]] spBlock* getBlockInstance(int col) const;
    [[nodiscard]] spItemBlock* getItemInstance(int col) const;
    // The field's side walls count as bars.
    [[nodiscard]] bool isBarExists(int edge) const;

    void showBombRange(const engine::Vec2& pos, float range);
    int bombFire(const engine::Vec2& pos, float range);
    void changeAllFood();
    void makeStarItem();
    int getMagnetFoods(std::list<spSnake*>& list, const engine::Vec2& head, float range);

    // The last bomb picture shown on this line, in the line's coordinates.
    engine::Vec2 lastBombPicturePos;
    float lastBombPictureRange = 0.0f;

private:
    static std::map<int, spBlockLine*>& lineMap();
};

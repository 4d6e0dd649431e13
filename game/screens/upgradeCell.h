#pragma once

#include "_common/ui/ListExItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class edgeRoundBox;
class freeAdsCell;
class upgradeBtn;

// One row of the upgrade list: row 0 the free-jewel row, row n an item with its price button.
class upgradeCell : public ListExItem {
public:
    static upgradeCell* create(float width);
    using ListExItem::init;
    virtual bool init(float width);

    // Fully rebuilds the row (cells are recycled between the free row and item rows).
    void resetData(int row);
    void refresh() { resetData(rowIndex); }
    void onClickUpgrade();

    [[nodiscard]] int getRowIndex() const { return rowIndex; }
    [[nodiscard]] freeAdsCell* getAdsRow() const { return adsRow; }
    [[nodiscard]] edgeRoundBox* getRowBox() const { return rowBox; }
    [[nodiscard]] engine::Label* getNameLabel() const { return nameLabel; }
    [[nodiscard]] engine::Label* getLevelLabel() const { return levelLabel; }
    [[nodiscard]] engine::Label* getValueLabel() const { return valueLabel; }
    [[nodiscard]] upgradeBtn* getActionButton() const { return actionButton; }
    [[nodiscard]] float getNameMaxWidth() const { return nameMaxWidth; }

    static constexpr float ROW_HEIGHT = 150.f;
    // A name is narrowed on one line down to this scale before it wraps.
    static constexpr float MIN_NAME_SCALE = 0.75f;
    static constexpr float NAME_GAP = 8.f;  // between the name and the button

private:
    int rowIndex = -1;
    freeAdsCell* adsRow = nullptr;  // child while row 0 shows
    edgeRoundBox* rowBox = nullptr;
    engine::Sprite* itemIcon = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* valueLabel = nullptr;
    upgradeBtn* actionButton = nullptr;
    float nameMaxWidth = 0.f;
};

/*
 * Declares an options row that is created for a width and then given its content by resetData.
 */
#pragma once

#include "_common/ui/ListExItem.h"
#include "engine/math/Vec2.h"

namespace engine {
class Label;
}
class edgeRoundBox;
class upgradeBtn;

// A row of the options: music, sound (each with a switch), language, how to play.
class optionCell : public ListExItem {
public:
    // The values are the row numbers that resetData expects, and they also pick the row's colour;
    // ROW_COUNT is the number of rows, not a row.
    enum Row { ROW_MUSIC = 0, ROW_SOUND, ROW_LANGUAGE, ROW_HELP, ROW_COUNT };

    static optionCell* create(float width);
    using ListExItem::init;
    virtual bool init(float width);

    void resetData(int row);
    // Needs an earlier resetData, since rowIndex is -1 until then.
    void refresh() { resetData(rowIndex); }
    void onClickOnOff();

    [[nodiscard]] int getRowIndex() const { return rowIndex; }
    [[nodiscard]] engine::Label* getNameLabel() const { return nameLabel; }
    [[nodiscard]] engine::Label* getValueLabel() const { return valueLabel; }
    [[nodiscard]] upgradeBtn* getSwitchButton() const { return switchButton; }

    static constexpr float ROW_HEIGHT = 150.f;

private:
    void fitName();

    int rowIndex = -1;
    // Places for the name in the box's own space: the left one, and the centre for ROW_HELP.
    engine::Vec2 titlePos;
    engine::Vec2 centrePos;
    edgeRoundBox* rowBox = nullptr;      // child
    engine::Label* nameLabel = nullptr;  // children of the box
    engine::Label* valueLabel = nullptr;
    upgradeBtn* switchButton = nullptr;
};

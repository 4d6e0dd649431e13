#pragma once

#include "_common/ui/ListExItem.h"

class LabelEx;
class edgeRoundBox;
class uiFontLabel;

// One row of the list demo: a rounded box in the row's block colour, a title and a number.
class DemoRowCell : public ListExItem {
public:
    static DemoRowCell* create(float width, float height);
    bool initWithSize(float width, float height);
    void showRow(int row);

private:
    edgeRoundBox* _box = nullptr;    // child; null without the atlas
    LabelEx* _title = nullptr;       // child
    uiFontLabel* _number = nullptr;  // child; null without the font
};

#include "host/desktop/demos/SkinsDemo.h"

#include <string>

#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "game/play/view/doubleSnake.h"
#include "game/progress/SKIN_TYPE.h"

using namespace engine;

SkinsDemo* SkinsDemo::create() {
    return createWith<SkinsDemo>();
}

bool SkinsDemo::init() {
    if (!Scene::init()) return false;
    const Size size = Director::getInstance()->getVisibleSize();
    if (LayerColor* back = LayerColor::create({22, 22, 22, 255}, size.width, size.height))
        addChild(back, -1);
    constexpr int COLUMNS = 6;
    constexpr int ROWS = (SKIN_COUNT + COLUMNS - 1) / COLUMNS;
    const float cellW = size.width / COLUMNS;
    const float cellH = size.height / ROWS;
    for (int skin = 0; skin < SKIN_COUNT; ++skin) {
        const float x = cellW * (static_cast<float>(skin % COLUMNS) + 0.5f);
        const float top = size.height - cellH * static_cast<float>(skin / COLUMNS);
        doubleSnake* pair = doubleSnake::create(skin, 70, 5, false);
        if (!pair) continue;
        // The bodies trail about 200 below the heads; shrink the pair into its cell.
        pair->setScale(0.5f);
        pair->setPosition(x, top - 26.0f);
        addChild(pair);
        if (Label* number = Label::createWithBMFont("fonts/PT_Caption.fnt", std::to_string(skin))) {
            number->setScale(0.5f);
            number->setPosition(x - cellW * 0.5f + 14.0f, top - 14.0f);
            addChild(number, 1);
        }
    }
    return true;
}

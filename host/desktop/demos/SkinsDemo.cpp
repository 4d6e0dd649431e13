#include "host/desktop/demos/SkinsDemo.h"

#include <algorithm>
#include <string>

#include "engine/app/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "game/flow/GameManager.h"
#include "game/play/view/doubleSnake.h"
#include "game/progress/SKIN_TYPE.h"

using namespace engine;

SkinsDemo* SkinsDemo::create() {
    return createWith<SkinsDemo>();
}

bool SkinsDemo::init() {
    if (!Scene::init()) return false;
    // Only the visible part of the design area: on wide screens its sides are cut off.
    const Size size = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    if (LayerColor* back = LayerColor::create({22, 22, 22, 255}, size.width, size.height)) {
        back->setPosition(origin);
        addChild(back, -1);
    }
    const fieldContext snakes = GameManager::getInstance()->makeFieldContext(true);
    constexpr int COLUMNS = 6;
    constexpr int ROWS = (SKIN_COUNT + COLUMNS - 1) / COLUMNS;
    const float cellW = size.width / COLUMNS;
    const float cellH = size.height / ROWS;
    // A pair is about 250 units tall at full size (heads and the body trailing below).
    const float scale = std::min(0.5f, cellH / 250.f);
    for (int skin = 0; skin < SKIN_COUNT; ++skin) {
        const float x = origin.x + cellW * (static_cast<float>(skin % COLUMNS) + 0.5f);
        const float top = origin.y + size.height - cellH * static_cast<float>(skin / COLUMNS);
        doubleSnake* pair = doubleSnake::create(snakes, skin, 70, 5, false);
        if (!pair) continue;
        // The bodies trail about 200 below the heads; shrink the pair into its cell.
        pair->setScale(scale);
        pair->setPosition(x + 12.0f, top - 52.0f * scale);
        addChild(pair);
        if (Label* number = Label::createWithBMFont("fonts/PT_Caption.fnt", std::to_string(skin))) {
            number->setScale(0.32f);
            number->setAnchorPoint({0.f, 1.f});
            number->setPosition(x - cellW * 0.5f + 4.0f, top);
            addChild(number, 1);
        }
    }
    return true;
}

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "game/play/model/SBLOCKLINE.h"
#include "game/play/model/blockMaker.h"
#include "game/play/model/fieldContext.h"
#include "game/play/model/fieldHost.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/runFlags.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/model/spSnake.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"

// What a field on its own tells the game around it.
struct recordingHost : fieldHost {
    int gameOvers = 0;
    int jewels = 0;
    bool tutorialDue = false;

    void fieldGameOver(gameLayer& field) override {
        ++gameOvers;
        field.gamePause();
    }
    void fieldJewelTaken() override { ++jewels; }
    bool fieldTakesTutorial() override { return std::exchange(tutorialDue, false); }
};

// A play field on a 640 x 1136 screen, built from scripted lines and a seeded random source,
// with its own flags and host: no director and no game manager.
class playFieldFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        engine::installSeededRandom(42);
        *itemManager::getInstance() = itemManager();
        *skinManager::getInstance() = skinManager();
        flags.clear();
        context.designSize = {640.0f, 1136.0f};
        context.flags = &flags;
        context.host = &host;
        blockMaker::getInstance()->setScriptedLines({});
    }

    void TearDown() override {
        field.reset();
        blockMaker::getInstance()->setScriptedLines({});
        engine::resetRandomSource();
    }

    static SBLOCKLINE emptyLine() { return SBLOCKLINE{}; }
    static SBLOCKLINE blocks(std::initializer_list<std::pair<int, int>> colAndNumber) {
        SBLOCKLINE line;
        for (const auto& [col, number] : colAndNumber)
            line.cells[static_cast<size_t>(col)] = {CELL_BLOCK, number};
        return line;
    }
    static SBLOCKLINE items(std::initializer_list<std::pair<int, int>> colAndType) {
        SBLOCKLINE line;
        for (const auto& [col, type] : colAndType)
            line.cells[static_cast<size_t>(col)] = {CELL_ITEM, type};
        return line;
    }
    static SBLOCKLINE bars(std::initializer_list<int> edges) {
        SBLOCKLINE line;
        for (int edge : edges) line.bars[static_cast<size_t>(edge)] = true;
        return line;
    }

    // Builds the field; the first lines come from `script`, the rest are empty.
    void build(std::vector<SBLOCKLINE> script) {
        script.resize(std::max<size_t>(script.size(), 40));
        blockMaker::getInstance()->setScriptedLines(std::move(script));
        field = gameLayer::create(context);
        ASSERT_NE(field, nullptr);
    }

    // A snake of the player's skin driven by hand, apart from the field's own two.
    std::unique_ptr<spSnake> handSnake(engine::Vec2 pos, int tail) {
        return spSnake::create(field->context(), true, 0, pos, tail, false);
    }

    // Leaves one snake on the field (the other is dropped from the frame loop).
    void keepOneSnake() {
        while (field->snakes.size() > 1) {
            field->snakes.back()->kill();
            field->snakes.pop_back();
        }
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) field->update(DT);
    }

    runFlags flags;
    recordingHost host;
    fieldContext context;
    std::unique_ptr<gameLayer> field;
};

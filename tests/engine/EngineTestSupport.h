#pragma once

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/input/View.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// A fresh director with a 640x1136 design view and a running scene, stepped at a fixed 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        director->reset();
        engine::View* view = engine::View::create("test", engine::Size{640.f, 1136.f});
        view->setDesignResolutionSize(640.f, 1136.f, engine::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { director->reset(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director->mainLoop();
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;  // owned by the director
};

}  // namespace enginetest

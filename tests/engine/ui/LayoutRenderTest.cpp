/*
 * Draws a layout panel into a 64 x 64 headless target and reads pixels back to check its
 * background and the clipping of its children. Design units equal pixels here, so node positions
 * can be used directly as pixel coordinates, with y counted from the bottom.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

using engine::test::colorNear;

class LayoutRenderTest : public engine::test::HeadlessRender {
protected:
    void TearDown() override {
        // Releases the autoreleased nodes before the base class takes down what it set up.
        engine::AutoreleasePool::getInstance().clear();
        HeadlessRender::TearDown();
    }
    void draw(engine::Node* node) {
        renderer().setDesignResolution({64.f, 64.f}, {0.f, 0.f, 64.f, 64.f}, {64.f, 64.f});
        renderer().setClearColor({0.f, 0.f, 0.f, 1.f});
        renderer().beginFrame();
        node->visit(renderer(), engine::AffineTransform::IDENTITY, 1u);
        renderer().endFrame();
    }
};

TEST_F(LayoutRenderTest, BackgroundAndClippedChildren) {
    auto* panel = engine::ui::Layout::create();
    panel->setAnchorPoint({0.f, 0.f});
    panel->setPosition(16.f, 16.f);
    panel->setContentSize({32.f, 32.f});
    panel->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor({0, 0, 255});
    panel->setBackGroundColorOpacity(128);
    // A red child that sticks out to the right of the panel.
    auto* red = engine::LayerColor::create({255, 0, 0, 255}, 40.f, 10.f);
    red->setPosition(8.f, 0.f);
    panel->addChild(red);

    draw(panel);
    EXPECT_TRUE(colorNear(pixelAt(20, 40), {0, 0, 128, 255}));  // half-opaque blue on black
    // The child spans x 24 to 64 and y 16 to 26, but the panel ends at x 48, so x 56 lies on the
    // child only.
    EXPECT_TRUE(colorNear(pixelAt(56, 20), {255, 0, 0, 255}));  // unclipped: outside shows

    panel->setClippingEnabled(true);
    draw(panel);
    EXPECT_TRUE(colorNear(pixelAt(40, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(56, 20), {0, 0, 0, 255}));
    // Clipping entered during the frame must be left again by its end.
    EXPECT_EQ(renderer().getStencilDepth(), 0);
}

}  // namespace

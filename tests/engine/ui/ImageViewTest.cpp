/*
 * Checks how an image widget sizes and draws a 30 x 20 picture, either as a plain sprite stretched
 * to the widget or as a nine-slice sprite that takes over the widget's size. The tests find the
 * picture by name in the shared sprite frame cache, which the fixture fills before each test, so
 * no image file is needed. A picture that cannot be found must give null on creation and change
 * nothing on a later load.
 */
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using engine::Size;
using engine::ui::ImageView;

class ImageViewTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Four bytes per pixel, 30 * 20 * 4 = 2400 bytes, all 255: an opaque white picture.
        std::vector<uint8_t> px(size_t(30 * 20 * 4), 255);
        engine::Texture2D* t = engine::Texture2D::createWithRGBA(30, 20, px.data(), px.size());
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::createWithTexture(t, {0.f, 0.f, 30.f, 20.f}), "test_panel");
    }
    void TearDown() override {
        // The cache is a singleton that outlives the test, so the frame has to be taken out by
        // hand.
        engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("test_panel");
        EngineTest::TearDown();
    }
};

TEST_F(ImageViewTest, TakesThePictureSizeThenFillsASetSize) {
    ImageView* v = ImageView::create("test_panel", ImageView::TextureResType::PLIST);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getContentSize(), Size(30.f, 20.f));
    EXPECT_EQ(v->getVirtualRenderer(), v->getSpriteRenderer());
    v->setContentSize({60.f, 60.f});
    // Each axis is stretched by itself: 60 / 30 = 2 across and 60 / 20 = 3 up.
    EXPECT_FLOAT_EQ(v->getSpriteRenderer()->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(v->getSpriteRenderer()->getScaleY(), 3.f);
}

TEST_F(ImageViewTest, NineSliceUsesCapInsetsAndTheWidgetSize) {
    ImageView* v = ImageView::create("test_panel", ImageView::TextureResType::PLIST);
    v->setScale9Enabled(true);
    v->setCapInsets({5.f, 5.f, 20.f, 10.f});
    v->setContentSize({200.f, 90.f});
    engine::Scale9Sprite* nine = v->getScale9Renderer();
    EXPECT_EQ(v->getVirtualRenderer(), nine);
    EXPECT_TRUE(nine->isVisible());
    EXPECT_FALSE(v->getSpriteRenderer()->isVisible());
    EXPECT_EQ(nine->getContentSize(), Size(200.f, 90.f));
    EXPECT_EQ(nine->getCapInsets(), engine::Rect(5.f, 5.f, 20.f, 10.f));
    // The nine-slice sprite sits in the middle of the widget: 200 / 2 = 100 and 90 / 2 = 45.
    EXPECT_EQ(nine->getPosition(), engine::Vec2(100.f, 45.f));
}

TEST_F(ImageViewTest, MissingPictureGivesNullOrKeepsTheOld) {
    EXPECT_EQ(ImageView::create("no_such_frame", ImageView::TextureResType::PLIST), nullptr);
    ImageView* v = ImageView::create("test_panel", ImageView::TextureResType::PLIST);
    EXPECT_FALSE(v->loadTexture("missing.png"));
    EXPECT_EQ(v->getContentSize(), Size(30.f, 20.f));
}

}  // namespace

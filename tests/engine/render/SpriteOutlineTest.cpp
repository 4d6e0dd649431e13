/*
 * Compares a sprite drawn through its frame's outline with the same sprite drawn as a whole quad,
 * and checks which outlines a frame accepts. The choice between the two ways of drawing is a
 * static switch on Sprite, so frameOf sets it before each render and TearDown puts it back to
 * true. The outline may only leave out transparent pixels, so both frames must match.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

class SpriteOutlineTest : public test::HeadlessRender {
protected:
    // A 16x16 picture: a disc, transparent around it, with a different colour per quadrant so a
    // wrong mapping of the outline onto the picture shows.
    static Texture2D* discPicture() {
        return makeTexture(16, 16, [](int x, int y) -> Color4B {
            // Distance from the centre, doubled to stay in whole numbers: the pixel middle x + 0.5
            // minus 8 becomes 2x + 1 - 16, and the radius 6.5 becomes 13. At (0, 8) this gives 225
            // + 1 > 169, transparent; at (2, 8) it gives 121 + 1, inside the disc.
            const int dx = 2 * x + 1 - 16, dy = 2 * y + 1 - 16;
            if (dx * dx + dy * dy > 13 * 13) return {0, 0, 0, 0};
            return {static_cast<uint8_t>(x < 8 ? 255 : 0), static_cast<uint8_t>(y < 8 ? 255 : 0),
                    200, 255};
        });
    }

    // The switch applies to all sprites, so a test that ended with it off would change how later
    // tests draw.
    void TearDown() override {
        Sprite::setTightDrawing(true);
        HeadlessRender::TearDown();
    }
    std::vector<uint8_t> frameOf(Sprite* s, bool tight) {
        Sprite::setTightDrawing(tight);
        renderNode(s);
        std::vector<uint8_t> px;
        renderer().readPixels(0, 0, kWidth, kHeight, px);
        return px;
    }
};

TEST_F(SpriteOutlineTest, AnOutlinedSpriteLooksTheSameAsItsWholeQuadInEveryPose) {
    Texture2D* texture = discPicture();
    ASSERT_NE(texture, nullptr);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 16, 16));
    ASSERT_NE(frame, nullptr);
    // An octagon round the disc with a pixel to spare.
    ASSERT_TRUE(frame->setOutline({{4.5f, 0},
                                   {11.5f, 0},
                                   {16, 4.5f},
                                   {16, 11.5f},
                                   {11.5f, 16},
                                   {4.5f, 16},
                                   {0, 11.5f},
                                   {0, 4.5f}}));
    struct Pose {
        bool flipX, flipY;
        float rotation, scale;
    };
    // The flips, angles and scales are mixed so that an error in how they combine shows up. At the
    // largest scale, 3.5, the 13-pixel disc is 45.5 units across and still fits the 64-unit frame
    // at any angle.
    const Pose poses[] = {{false, false, 0, 3},
                          {true, false, 30, 2.5f},
                          {false, true, -70, 3.5f},
                          {true, true, 180, 2}};
    for (const Pose& p : poses) {
        SCOPED_TRACE(testing::Message() << p.flipX << p.flipY << " " << p.rotation);
        Sprite* s = Sprite::createWithSpriteFrame(frame);
        s->setFlippedX(p.flipX);
        s->setFlippedY(p.flipY);
        s->setRotation(p.rotation);
        s->setScale(p.scale);
        s->setPosition(32, 32);
        const std::vector<uint8_t> quad = frameOf(s, false);
        const std::vector<uint8_t> tight = frameOf(s, true);
        ASSERT_EQ(quad.size(), tight.size());
        int different = 0, lit = 0;
        for (size_t i = 0; i < quad.size(); ++i) {
            // Compared channel by channel. A difference of up to 2 is let through, because the two
            // shapes are cut into different triangles and interpolation may round differently.
            different += std::abs(quad[i] - tight[i]) > 2 ? 1 : 0;
            lit += quad[i] > 100 ? 1 : 0;
        }
        EXPECT_EQ(different, 0);
        EXPECT_GT(lit, 200) << "nothing was drawn";
    }
}

TEST_F(SpriteOutlineTest, OutlinesOutsideThePictureAreRefused) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(discPicture(), Rect(0, 0, 16, 16));
    ASSERT_NE(frame, nullptr);
    // x = 17 lies beyond the 16-pixel picture, and the next outline has two points, which enclose
    // no area. A refused outline leaves the frame without one.
    EXPECT_FALSE(frame->setOutline({{0, 0}, {17, 0}, {0, 16}}));
    EXPECT_FALSE(frame->setOutline({{0, 0}, {16, 0}}));
    EXPECT_TRUE(frame->getOutline().empty());
    // Points exactly on the picture's edge, at 0 and 16, are allowed.
    EXPECT_TRUE(frame->setOutline({{0, 0}, {16, 0}, {0, 16}}));
    EXPECT_EQ(frame->getOutline().size(), 3u);
}

}  // namespace
}  // namespace engine

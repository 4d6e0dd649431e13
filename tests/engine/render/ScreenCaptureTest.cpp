/*
 * Asks for screen captures and checks both the written file and the callback. A request made
 * before beginFrame is answered by the time endFrame returns, so the callbacks can write to locals
 * by reference. With no renderer set, the answer comes inside captureScreen itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Director.h"
#include "engine/io/Image.h"
#include "engine/render/Quad.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/TempAssets.h"
#include "tests/engine/render/HeadlessRender.h"

namespace engine {
namespace {

class ScreenCaptureTest : public test::HeadlessRender {};

TEST_F(ScreenCaptureTest, WritesTheFrameTopRowFirstAndCallsBack) {
    test::TempAssets dir;
    const std::string path = dir.path("capture.png");
    bool ok = false;
    std::string reported;
    // Blue marks the half of the frame that the quad leaves uncovered.
    renderer().setClearColor({0.f, 0.f, 1.f, 1.f});
    renderer().requestCapture(path, [&](bool success, const std::string& p) {
        ok = success;
        reported = p;
    });
    renderer().beginFrame();
    Quad q;
    const Color4B red{255, 0, 0, 255};
    // Design y runs upwards, so y from 32 to 64 is the upper half of the screen.
    q.bl = {{0, 32}, red, {0, 1}};
    q.br = {{64, 32}, red, {1, 1}};
    q.tl = {{0, 64}, red, {0, 0}};
    q.tr = {{64, 64}, red, {1, 0}};
    renderer().drawQuads({}, &q, 1);
    renderer().endFrame();
    ASSERT_TRUE(ok);
    EXPECT_EQ(reported, path);
    Image img;
    ASSERT_TRUE(img.initWithFile(path));
    EXPECT_EQ(img.getWidth(), 64u);
    // Image rows count from the top and red sits in the highest byte. Had the rows been written
    // bottom first, as GL reads them, the two colours would be swapped.
    EXPECT_EQ(img.getPixel(5, 5), 0xFF0000FFu);   // the top half is red
    EXPECT_EQ(img.getPixel(5, 60), 0x0000FFFFu);  // the bottom half the clear colour
}

TEST_F(ScreenCaptureTest, UnwritablePathReportsFalse) {
    // `ok` starts as true, so a false at the end can only come from the callback.
    bool called = false, ok = true;
    renderer().requestCapture("/nonexistent-folder/x/capture.png",
                              [&](bool success, const std::string&) {
                                  called = true;
                                  ok = success;
                              });
    renderer().beginFrame();
    renderer().endFrame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
}

TEST(ScreenCapture, WithoutARendererReportsFalseAtOnce) {
    Director::getInstance()->setRenderer(nullptr);
    bool called = false, ok = true;
    captureScreen(
        [&](bool success, const std::string&) {
            called = true;
            ok = success;
        },
        "/tmp/unused.png");
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace engine

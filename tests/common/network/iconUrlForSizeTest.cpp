#include "_common/network/iconUrlForSize.h"

#include <gtest/gtest.h>

#include "engine/app/Director.h"

namespace {

// Regression: the install popup blew a 96-pixel icon up to about 470 pixels.
TEST(iconUrlForSize, AsksForThePixelsTheIconIsDrawnAt) {
    const struct {
        float units, pixelsPerUnit;
        int pixels;
    } cases[] = {
        {371.2f, 0.84375f, 320},  // the install popup on a 540-pixel-wide screen
        {371.2f, 1.6875f, 512},   // at most 512
        {44.f, 0.84375f, 64},     // the title's panel, in steps of 32
        {44.f, 0.5f, 32},         // at least one step
        {0.f, 1.f, 32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iconPixelsFor(c.units, c.pixelsPerUnit), c.pixels) << c.units;

    engine::Director::getInstance()->reset();  // no view: one pixel a unit
    EXPECT_EQ(iconUrlForSize("http://h/icons/a.b.png", 100.f), "http://h/icons/a.b.png?size=128");
    EXPECT_EQ(iconUrlForSize("http://h/i?id=a", 20.f), "http://h/i?id=a&size=32");
    EXPECT_EQ(iconUrlForSize("", 100.f), "");
}

}  // namespace

// The sheet packer: places never overlap or leave the bin, a full bin is used completely, and
// the sheet grows only as far as the frames need.
#include <gtest/gtest.h>

#include <vector>

#include "tools/assetgen/art/RectPacker.h"

namespace assetgen::art {
namespace {

// Checks the sheet packer at two levels: RectPacker placing single rectangles in a fixed bin, and
// packAll choosing a sheet height for a whole list. The table test holds each placed rectangle
// against the bin's borders and, through this helper, against those placed before it. The
// comparisons here are strict, so rectangles that only share an edge do not overlap: x 0 to 50 and
// x 50 to 100 are apart.
bool overlaps(const PackRect& a, const PackRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(RectPackerTest, PlacesStayInsideAndApart) {
    struct Case {
        const char* what;
        int binW, binH;
        std::vector<std::pair<int, int>> sizes;
        bool allFit;
    };
    const Case cases[] = {
        {"four quarters fill the bin exactly",
         100,
         100,
         {{50, 50}, {50, 50}, {50, 50}, {50, 50}},
         true},
        {"mixed sizes",
         256,
         256,
         {{120, 60}, {30, 200}, {64, 64}, {64, 64}, {100, 20}, {8, 40}, {3, 3}},
         true},
        {"one too many", 100, 100, {{50, 50}, {50, 50}, {50, 50}, {50, 50}, {1, 1}}, false},
        {"wider than the bin", 64, 64, {{65, 10}}, false},
    };
    for (const auto& c : cases) {
        RectPacker packer(c.binW, c.binH);
        std::vector<PackRect> placed;
        bool allFit = true;
        for (const auto& [w, h] : c.sizes) {
            const auto place = packer.insert(w, h);
            if (!place) {
                allFit = false;
                // A refused rectangle does not end the case; later ones are still tried and
                // checked.
                continue;
            }
            // The size must come back unswapped, so a packer that turned a 120 by 60 frame to make
            // it fit would fail here.
            EXPECT_EQ(place->width, w) << c.what;
            EXPECT_EQ(place->height, h) << c.what;
            EXPECT_GE(place->x, 0) << c.what;
            EXPECT_GE(place->y, 0) << c.what;
            EXPECT_LE(place->x + w, c.binW) << c.what;
            EXPECT_LE(place->y + h, c.binH) << c.what;
            for (const auto& other : placed) EXPECT_FALSE(overlaps(*place, other)) << c.what;
            placed.push_back(*place);
        }
        EXPECT_EQ(allFit, c.allFit) << c.what;
    }
}

TEST(RectPackerTest, RejectsEmptyRectangles) {
    RectPacker packer(32, 32);
    EXPECT_FALSE(packer.insert(0, 10));
    EXPECT_FALSE(packer.insert(10, -1));
    // Needs the whole bin, which proves that the two refused inserts used up no space.
    EXPECT_TRUE(packer.insert(32, 32));
}

TEST(RectPackerTest, SheetHeightGrowsInStepsOnlyAsNeeded) {
    // Four frames 64 wide fill the 256 width exactly, so a single row of height 64 is enough.
    const std::vector<PackRect> small(4, PackRect{0, 0, 64, 64});
    const auto a = packAll(small, 256, 2048);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->height, 64);
    const std::vector<PackRect> more(10, PackRect{0, 0, 64, 64});
    const auto b = packAll(more, 256, 2048);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->height, 3 * kSheetHeightStep);  // three rows of four
    EXPECT_EQ(b->places.size(), more.size());
    // Each frame alone fills the largest sheet allowed, so the second has no place and the whole
    // call yields no result.
    EXPECT_FALSE(packAll(std::vector<PackRect>(2, PackRect{0, 0, 256, 2048}), 256, 2048));
}

}  // namespace
}  // namespace assetgen::art

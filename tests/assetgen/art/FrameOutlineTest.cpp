#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/art/FrameOutline.h"

namespace {

using assetgen::art::doubledArea;
using assetgen::art::FrameOutline;
using assetgen::art::outlineOf;
using Points = std::vector<std::pair<double, double>>;

double length(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return std::hypot(a.first - b.first, a.second - b.second);
}

// Every visible pixel's corners on the inner side of every edge of the convex polygon.
int cornersOutside(const Points& pts, int w, int h, const std::function<int(int, int)>& alpha) {
    const double turn = doubledArea(pts) > 0 ? 1 : -1;
    int outside = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha(x, y) == 0) continue;
            for (const auto& [cx, cy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                for (size_t i = 0; i < pts.size(); ++i) {
                    const auto& [ax, ay] = pts[i];
                    const auto& [bx, by] = pts[(i + 1) % pts.size()];
                    if (turn * ((bx - ax) * (y + cy - ay) - (by - ay) * (x + cx - ax)) < -0.05) {
                        ++outside;
                        break;
                    }
                }
            }
        }
    }
    return outside;
}

TEST(FrameOutlineTest, PicksTheCheapestCoverForEachShape) {
    struct Case {
        std::string name;
        int w, h;
        std::function<int(int, int)> alpha;
        size_t points;   // 0: the whole quad
        double maxArea;  // share of the quad, when outlined
    };
    const auto disc = [](int cx, int cy, int r) {
        return [=](int x, int y) {
            const int dx = 2 * x + 1 - 2 * cx, dy = 2 * y + 1 - 2 * cy;
            return dx * dx + dy * dy <= 4 * r * r ? 255 : 0;
        };
    };
    const Case cases[] = {
        // Large and round: cutting the corners saves far more than its triangles cost.
        {"big disc", 120, 120, disc(60, 60, 58), 8, 0.86},
        // Small, in a wide empty frame: the pixels' bounds, as two triangles.
        {"small blob", 64, 64,
         [](int x, int y) { return x >= 20 && x < 30 && y >= 8 && y < 40 ? 200 : 0; }, 4, 0.12},
        // Fills its frame but for faint corners: nothing to gain on the whole quad.
        {"nearly full", 40, 40, [](int x, int y) { return (x + y) < 2 ? 0 : 255; }, 0, 1.0},
        {"empty", 16, 16, [](int, int) { return 0; }, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameOutline o = outlineOf(c.w, c.h, c.alpha);
        ASSERT_EQ(o.points.size(), c.points);
        EXPECT_FALSE(o.opaque);
        if (c.points == 0) continue;
        EXPECT_LE(std::fabs(doubledArea(o.points)) / 2, c.maxArea * c.w * c.h);
        EXPECT_EQ(cornersOutside(o.points, c.w, c.h, c.alpha), 0);
        for (const auto& [x, y] : o.points) {
            EXPECT_GE(x, 0);
            EXPECT_LE(x, c.w);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, c.h);
        }
    }
}

TEST(FrameOutlineTest, OutlinesHaveNoIdleCornersAndFanFromTheirCheapestPoint) {
    // A shape whose cuts meet the bounds' sides on the same line: a rocket-like nose and body.
    const auto rocket = [](int x, int y) {
        if (y < 30) return std::abs(2 * x + 1 - 60) <= 2 * y ? 255 : 0;
        return 255;
    };
    const FrameOutline o = outlineOf(60, 92, rocket);
    ASSERT_GE(o.points.size(), 4u);
    EXPECT_EQ(cornersOutside(o.points, 60, 92, rocket), 0);
    const size_t n = o.points.size();
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const auto& a = o.points[(i + n - 1) % n];
        const auto& b = o.points[i];
        const auto& c = o.points[(i + 1) % n];
        const double cross = (b.first - a.first) * (c.second - a.second) -
                             (c.first - a.first) * (b.second - a.second);
        EXPECT_GT(std::fabs(cross), 0.05 * length(a, c)) << "a point on a straight side";
    }
    // The engine fans from the first point: no other start has shorter shared edges.
    const auto fanEdges = [&](size_t start) {
        double sum = 0;
        for (size_t k = 2; k + 1 < n; ++k)
            sum += length(o.points[start], o.points[(start + k) % n]);
        return sum;
    };
    for (size_t s = 1; s < n; ++s) EXPECT_LE(fanEdges(0), fanEdges(s) + 1e-6);
}

TEST(FrameOutlineTest, AnOpaqueFrameIsMarkedAndDrawnWhole) {
    const FrameOutline o = outlineOf(8, 8, [](int, int) { return 255; });
    EXPECT_TRUE(o.opaque);
    EXPECT_TRUE(o.points.empty());
}

}  // namespace

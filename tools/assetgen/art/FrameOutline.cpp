#include "tools/assetgen/art/FrameOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen::art {
namespace {

using Point = std::pair<double, double>;

constexpr int kDirections = 8;   // the polygon's sides at most: four axes, four diagonals
constexpr double kMargin = 1.0;  // pixels, so filtering at the edge still has its texels

// What filling a polygon costs, in pixels shaded. Rasterizers shade blocks of pixels (4x4 on the
// software one, 2x2 quads on GPUs): a block that an edge crosses is shaded whole, once for each
// triangle that touches it. Per unit of edge a random line crosses 4/pi block widths' worth, so
// an outer edge costs about half a 4x4 block for every 4 pixels of length and an edge shared by
// two triangles a whole one; a cut corner saves area but adds a triangle and its shared edge.
constexpr double kSharedEdgeCost = 16.0 * (4.0 / M_PI) / 4.0;  // pixels per pixel of length
constexpr double kOuterEdgeCost = kSharedEdgeCost / 2.0;
// Screen pixels per frame pixel the costs are weighed at: the design's 640 units on a phone's
// 1080 pixels.
constexpr double kPixelsPerTexel = 1080.0 / 640.0;

// Keeps the part of `polygon` where x * nx + y * ny <= d.
std::vector<Point> clip(const std::vector<Point>& polygon, double nx, double ny, double d) {
    std::vector<Point> out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        const double da = a.first * nx + a.second * ny - d;
        const double db = b.first * nx + b.second * ny - d;
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const double t = da / (da - db);
            out.emplace_back(a.first + (b.first - a.first) * t,
                             a.second + (b.second - a.second) * t);
        }
    }
    return out;
}

double length(const Point& a, const Point& b) {
    return std::hypot(a.first - b.first, a.second - b.second);
}

// Drops points that (nearly) repeat their neighbour or lie on the line between their
// neighbours: each would only add a triangle with no area.
std::vector<Point> withoutRepeats(const std::vector<Point>& polygon) {
    std::vector<Point> kept;
    for (const Point& p : polygon) {
        if (!kept.empty() && length(p, kept.back()) < 0.05) continue;
        kept.push_back(p);
    }
    while (kept.size() > 1 && length(kept.front(), kept.back()) < 0.05) kept.pop_back();
    for (size_t i = 0; kept.size() > 3 && i < kept.size();) {
        const Point& a = kept[(i + kept.size() - 1) % kept.size()];
        const Point& b = kept[i];
        const Point& c = kept[(i + 1) % kept.size()];
        const double cross = (b.first - a.first) * (c.second - a.second) -
                             (c.first - a.first) * (b.second - a.second);
        if (std::fabs(cross) < 0.05 * length(a, c)) {
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return kept;
}

// The engine fills a polygon as a fan from its first point.
double fanEdges(const std::vector<Point>& polygon) {
    double sum = 0;
    for (size_t i = 2; i + 1 < polygon.size(); ++i) sum += length(polygon[0], polygon[i]);
    return sum;
}

// The same polygon starting at the point whose fan has the shortest shared edges.
std::vector<Point> fannedCheapest(const std::vector<Point>& polygon) {
    std::vector<Point> best = polygon;
    double shortest = fanEdges(polygon);
    std::vector<Point> turned = polygon;
    for (size_t i = 1; i < polygon.size(); ++i) {
        std::rotate(turned.begin(), turned.begin() + 1, turned.end());
        const double edges = fanEdges(turned);
        if (edges < shortest) {
            shortest = edges;
            best = turned;
        }
    }
    return best;
}

// Pixels shaded filling the polygon as the engine does, in frame pixels squared.
double costOf(const std::vector<Point>& polygon) {
    double outer = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
        outer += length(polygon[i], polygon[(i + 1) % polygon.size()]);
    const double area = std::fabs(doubledArea(polygon)) / 2;
    return area + (kOuterEdgeCost * outer + kSharedEdgeCost * fanEdges(polygon)) / kPixelsPerTexel;
}

}  // namespace

double doubledArea(const std::vector<Point>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        sum += a.first * b.second - b.first * a.second;
    }
    return sum;
}

FrameOutline outlineOf(int width, int height, const std::function<int(int, int)>& alphaAt) {
    FrameOutline result;
    double reach[kDirections];
    std::fill(std::begin(reach), std::end(reach), -std::numeric_limits<double>::infinity());
    double nx[kDirections], ny[kDirections];
    for (int k = 0; k < kDirections; ++k) {
        nx[k] = std::cos(k * 2 * M_PI / kDirections);
        ny[k] = std::sin(k * 2 * M_PI / kDirections);
    }
    bool opaque = true, any = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int a = alphaAt(x, y);
            opaque = opaque && a == 255;
            if (a == 0) continue;
            any = true;
            for (int k = 0; k < kDirections; ++k) {
                // The pixel square's corner furthest along the direction.
                const double cx = x + (nx[k] > 0 ? 1.0 : 0.0);
                const double cy = y + (ny[k] > 0 ? 1.0 : 0.0);
                reach[k] = std::max(reach[k], cx * nx[k] + cy * ny[k]);
            }
        }
    }
    result.opaque = opaque && width > 0 && height > 0;
    if (!any || result.opaque) return result;
    const double w = width, h = height;
    std::vector<Point> box = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // Cutting to the pixels' bounds adds no corner, so it always pays.
    for (int k = 0; k < kDirections && box.size() >= 3; k += 2)
        box = clip(box, nx[k], ny[k], reach[k] + kMargin);
    if (box.size() < 3) return result;
    // The whole quad, then the bounds with every choice of cut corners; the cheapest to fill wins.
    double best = costOf({{0, 0}, {w, 0}, {w, h}, {0, h}});
    for (int corners = 0; corners < 16; ++corners) {
        std::vector<Point> polygon = box;
        for (int c = 0; c < 4 && polygon.size() >= 3; ++c) {
            const int k = 2 * c + 1;
            if (corners & (1 << c)) polygon = clip(polygon, nx[k], ny[k], reach[k] + kMargin);
        }
        polygon = withoutRepeats(polygon);
        if (polygon.size() < 3) continue;
        polygon = fannedCheapest(polygon);
        const double cost = costOf(polygon);
        if (cost < best) {
            best = cost;
            result.points = std::move(polygon);
        }
    }
    // Two decimals are finer than any texel and keep the sheet's text stable.
    for (Point& p : result.points) {
        p.first = std::round(p.first * 100) / 100;
        p.second = std::round(p.second * 100) / 100;
    }
    return result;
}

}  // namespace assetgen::art

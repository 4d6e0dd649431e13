#include "tools/assetgen/art/FrameOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen::art {
namespace {

using Point = std::pair<double, double>;

constexpr int kDirections = 8;    // the polygon's sides at most, besides the frame's edges
constexpr double kMargin = 1.0;   // pixels, so filtering at the edge still has its texels
constexpr double kWorthIt = 0.9;  // below this share of the quad's area a polygon is used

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
    std::vector<Point> polygon = {{0, 0},
                                  {static_cast<double>(width), 0},
                                  {static_cast<double>(width), static_cast<double>(height)},
                                  {0, static_cast<double>(height)}};
    for (int k = 0; k < kDirections && polygon.size() >= 3; ++k)
        polygon = clip(polygon, nx[k], ny[k], reach[k] + kMargin);
    // Drop points that (nearly) repeat their neighbour.
    std::vector<Point> kept;
    for (const Point& p : polygon) {
        if (!kept.empty() &&
            std::hypot(p.first - kept.back().first, p.second - kept.back().second) < 0.05)
            continue;
        kept.push_back(p);
    }
    while (kept.size() > 1 && std::hypot(kept.front().first - kept.back().first,
                                         kept.front().second - kept.back().second) < 0.05)
        kept.pop_back();
    if (kept.size() < 3) return result;
    const double quad = 2.0 * width * height;
    if (std::fabs(doubledArea(kept)) >= kWorthIt * quad) return result;
    // Two decimals are finer than any texel and keep the sheet's text stable.
    for (Point& p : kept) {
        p.first = std::round(p.first * 100) / 100;
        p.second = std::round(p.second * 100) / 100;
    }
    result.points = std::move(kept);
    return result;
}

}  // namespace assetgen::art

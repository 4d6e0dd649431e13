/*
 * Thickens a glyph drawn at a multiple of its final size, rounds its outer corners and shrinks it
 * to antialiased coverage. roundAndShrink thresholds the bitmap and runs three distance passes:
 * grow the shape, cut it back to a core, swell the core again. Each pass uses distanceTo, which
 * applies transformLine to columns and then rows. Padding and alignment chosen up front let the
 * result's position divide exactly by the supersampling factor.
 */
#include "tools/assetgen/art/GlyphRounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen::art {
namespace {

// Finite on purpose: subtracting two infinities in transformLine would give NaN. With an empty set
// every distance simply stays huge.
constexpr double kFar = 1e20;

// Squared distance transform of one line (lower envelope of parabolas).
void transformLine(const std::vector<double>& f, std::vector<double>& d) {
    const int n = static_cast<int>(f.size());
    std::vector<int> v(static_cast<size_t>(n));
    std::vector<double> z(static_cast<size_t>(n) + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = 0;
        for (;;) {
            const int p = v[static_cast<size_t>(k)];
            // Where the parabolas rooted at p and q cross; beyond it q is nearer. With equal
            // heights at p = 0 and q = 4 this is 16 / 8 = 2, halfway.
            s = ((f[static_cast<size_t>(q)] + q * q) - (f[static_cast<size_t>(p)] + p * p)) /
                (2.0 * (q - p));
            // A crossing at or before the start of the last parabola's stretch means q hides that
            // parabola completely, so it is dropped.
            if (s > z[static_cast<size_t>(k)] || k == 0) break;
            --k;
        }
        if (s <= z[static_cast<size_t>(k)]) {
            v[0] = q;
            z[0] = -std::numeric_limits<double>::infinity();
            z[1] = std::numeric_limits<double>::infinity();
            k = 0;
            continue;
        }
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = s;
        z[static_cast<size_t>(k) + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(k) + 1] < q) ++k;
        const int p = v[static_cast<size_t>(k)];
        d[static_cast<size_t>(q)] = (q - p) * (q - p) + f[static_cast<size_t>(p)];
    }
}

// Euclidean distance from every pixel to the nearest pixel of the set.
std::vector<double> distanceTo(const std::vector<bool>& set, int w, int h) {
    // Squared distances add up per axis. For a nearest pixel 3 across and 4 down, the column pass
    // leaves 16, the row pass adds 9, and the final root gives 5.
    std::vector<double> grid(set.size());
    for (size_t i = 0; i < set.size(); ++i) grid[i] = set[i] ? 0.0 : kFar;
    std::vector<double> f, d;
    f.resize(static_cast<size_t>(h));
    d.resize(static_cast<size_t>(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y * w + x)];
        transformLine(f, d);
        for (int y = 0; y < h; ++y)
            grid[static_cast<size_t>(y * w + x)] = d[static_cast<size_t>(y)];
    }
    f.resize(static_cast<size_t>(w));
    d.resize(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::copy_n(grid.begin() + y * w, w, f.begin());
        transformLine(f, d);
        std::copy_n(d.begin(), w, grid.begin() + y * w);
    }
    for (double& v : grid) v = std::sqrt(v);
    return grid;
}

}  // namespace

GlyphBitmap roundAndShrink(const GlyphBitmap& big, int supersample, double grow, double radius) {
    const int s = std::max(1, supersample);
    if (big.width == 0 || big.height == 0) {
        GlyphBitmap empty;
        empty.left = big.left / s;
        empty.top = big.top / s;
        return empty;
    }
    // Room round the glyph for the growth, rounded up to whole output pixels.
    const int padOut = static_cast<int>(std::ceil(grow)) + 1;
    const int pad = padOut * s;
    // The double remainder stays non-negative for a negative `left`: with s = 4, -3 gives 1, and
    // moving one further left reaches the multiple -4.
    const int alignX = (big.left % s + s) % s;  // keeps the pen on the output's pixel grid
    // Makes top + pad + alignY a multiple of s: for s = 4, pad = 8 and top = 30 it is 2, giving
    // 40.
    const int alignY = (s - ((pad + big.top) % s + s) % s) % s;
    const int w = big.width + 2 * pad + alignX;
    const int h = big.height + 2 * pad + alignY;
    const int ox = pad + alignX;
    const int oy = pad + alignY;
    const int W = (w + s - 1) / s * s;
    const int H = (h + s - 1) / s * s;

    std::vector<bool> inside(static_cast<size_t>(W) * H, false);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            inside[static_cast<size_t>((y + oy) * W + x + ox)] =
                big.coverage[static_cast<size_t>(y * big.width + x)] >= 128;
        }
    }
    const double g = grow * s;
    const double r = radius * s;
    // Grown: everything within `g` of the glyph.
    const std::vector<double> toGlyph = distanceTo(inside, W, H);
    std::vector<bool> grown(inside.size());
    for (size_t i = 0; i < grown.size(); ++i) grown[i] = toGlyph[i] <= g;
    // Its core: what lies deeper than `r` inside the grown glyph...
    std::vector<bool> outsideGrown(grown.size());
    for (size_t i = 0; i < grown.size(); ++i) outsideGrown[i] = !grown[i];
    const std::vector<double> toOutside = distanceTo(outsideGrown, W, H);
    std::vector<bool> core(grown.size());
    // A part nowhere deeper than `r` leaves no core of its own and can vanish, so the radius must
    // stay below half the thinnest grown stroke.
    for (size_t i = 0; i < core.size(); ++i) core[i] = toOutside[i] > r;
    // ...swollen by `r` again: the same strokes with round outer corners.
    const std::vector<double> toCore = distanceTo(core, W, H);

    GlyphBitmap out;
    out.width = W / s;
    out.height = H / s;
    out.left = (big.left - ox) / s;
    // Exact divisions thanks to alignX and alignY; any remainder would shift the glyph against its
    // pen.
    out.top = (big.top + oy) / s;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double sum = 0.0;
            for (int j = 0; j < s; ++j) {
                for (int i = 0; i < s; ++i) {
                    const double d = toCore[static_cast<size_t>((y * s + j) * W + x * s + i)];
                    // Softens the edge over one fine pixel: full up to r - 0.5, half at r, nothing
                    // from r + 0.5.
                    sum += std::clamp(r - d + 0.5, 0.0, 1.0);
                }
            }
            out.coverage[static_cast<size_t>(y * out.width + x)] =
                static_cast<uint8_t>(std::lround(255.0 * sum / (s * s)));
        }
    }
    return out;
}

}  // namespace assetgen::art

/*
 * Places rectangles by tracking the free space as a list of maximal rectangles that may overlap
 * each other. An insert picks the tightest free rectangle, cuts the used area out of the whole
 * list, then drops entries that lie inside others. packAll runs this on ever taller sheets until
 * one takes all the sizes.
 */
#include "tools/assetgen/art/RectPacker.h"

#include <algorithm>
#include <climits>

namespace assetgen::art {
namespace {

bool contains(const PackRect& outer, const PackRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so rectangles that merely share an edge do not intersect and may sit
// side by side.
bool intersects(const PackRect& a, const PackRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

RectPacker::RectPacker(int width, int height) {
    free_.push_back({0, 0, width, height});
}

std::optional<PackRect> RectPacker::insert(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    int bestShort = INT_MAX;
    int bestLong = INT_MAX;
    std::optional<PackRect> best;
    for (const auto& f : free_) {
        if (f.width < width || f.height < height) continue;
        const int leftW = f.width - width;
        const int leftH = f.height - height;
        const int shortSide = std::min(leftW, leftH);
        const int longSide = std::max(leftW, leftH);
        // The smaller leftover decides and the larger breaks ties. For a 50 x 40 request, a 100 x
        // 50 space leaves 50 and 10, a 60 x 60 space leaves 10 and 20; both score 10, and the
        // second wins with 20 against 50. On a full tie the earlier entry stays, so list order
        // affects the result.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = PackRect{f.x, f.y, width, height};
        }
    }
    if (best) {
        splitFreeRects(*best);
        pruneFreeRects();
    }
    return best;
}

// Free rectangles overlap, so each one the used area touches must be cut, not just the chosen one.
// Using 30 x 20 at the corner of a 100 x 100 space leaves a 70 x 100 strip on the right and a 100
// x 80 strip below, which share a corner region.
void RectPacker::splitFreeRects(const PackRect& used) {
    std::vector<PackRect> next;
    next.reserve(free_.size() + 4);
    for (const auto& f : free_) {
        if (!intersects(f, used)) {
            next.push_back(f);
            continue;
        }
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.height});
        if (used.x + used.width < f.x + f.width) {
            next.push_back(
                {used.x + used.width, f.y, f.x + f.width - used.x - used.width, f.height});
        }
        if (used.y > f.y) next.push_back({f.x, f.y, f.width, used.y - f.y});
        if (used.y + used.height < f.y + f.height) {
            next.push_back(
                {f.x, used.y + used.height, f.width, f.y + f.height - used.y - used.height});
        }
    }
    free_ = std::move(next);
}

void RectPacker::pruneFreeRects() {
    std::vector<bool> drop(free_.size(), false);
    for (size_t i = 0; i < free_.size(); ++i) {
        if (drop[i]) continue;
        for (size_t j = 0; j < free_.size(); ++j) {
            // Skipping dropped entries matters for duplicates: two equal rectangles contain each
            // other, and without this check both would go and their space would be lost.
            if (i == j || drop[j]) continue;
            if (contains(free_[j], free_[i])) {
                drop[i] = true;
                break;
            }
        }
    }
    std::vector<PackRect> kept;
    kept.reserve(free_.size());
    for (size_t i = 0; i < free_.size(); ++i) {
        if (!drop[i]) kept.push_back(free_[i]);
    }
    free_ = std::move(kept);
}

std::optional<PackResult> packAll(const std::vector<PackRect>& sizes, int width, int maxHeight) {
    // With a maxHeight of 200 the heights tried are 64, 128 and 192. Each try starts from an empty
    // packer. A size with a zero or negative side fails at every height, so the result is empty.
    for (int height = kSheetHeightStep; height <= maxHeight; height += kSheetHeightStep) {
        RectPacker packer(width, height);
        PackResult result{width, height, {}};
        bool ok = true;
        for (const auto& size : sizes) {
            auto place = packer.insert(size.width, size.height);
            if (!place) {
                ok = false;
                break;
            }
            result.places.push_back(*place);
        }
        if (ok) return result;
    }
    return std::nullopt;
}

}  // namespace assetgen::art

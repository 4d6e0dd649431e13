#pragma once

#include <optional>
#include <vector>

namespace assetgen::art {

struct PackRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// MaxRects bin packer (best short side fit, no rotation). Deterministic: the same requests in
// the same order give the same places.
class RectPacker {
public:
    RectPacker(int width, int height);

    // A place for a width x height rectangle, or nothing when it does not fit any more.
    std::optional<PackRect> insert(int width, int height);

private:
    void splitFreeRects(const PackRect& used);
    void pruneFreeRects();

    std::vector<PackRect> free_;
};

// Packs sizes (in the given order) into the smallest sheet of width `width` and a height in
// steps of kSheetHeightStep up to maxHeight; empty when they do not fit. Sheets need not be a
// power of two high (the engine draws them clamped, without mipmaps), so no memory goes to an
// empty band at the bottom.
constexpr int kSheetHeightStep = 64;
struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackRect> places;  // one per size, same order
};
std::optional<PackResult> packAll(const std::vector<PackRect>& sizes, int width, int maxHeight);

}  // namespace assetgen::art

/*
 * Lays out sample frames in rows on one sheet, each tinted through paintFrame, and writes it as a
 * PNG.
 */
#include "tools/assetgen/art/TintPreview.h"

#include <string>

#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/Picture.h"
#include "tools/assetgen/art/ScenePainter.h"

namespace assetgen::art {
namespace {

// The skin palette: yellow, magenta, cyan, blue, green, red, orange, white.
constexpr Rgb kPalette[] = {{1, 1, 0}, {1, 0, 1}, {0, 1, 1},   {0, 0, 1},
                            {0, 1, 0}, {1, 0, 0}, {1, 0.5, 0}, {1, 1, 1}};

}  // namespace

// The result reflects the PNG write alone. paintFrame's own result is not checked, so an unknown
// frame name just leaves a gap in the sheet.
bool writeTintPreview(const std::filesystem::path& path) {
    Picture sheet(1000, 640);
    cairo_t* cr = sheet.cr();
    fieldBackground(cr, 1000, 640);
    // Shows 1, 9, 17 and so on up to 49, which covers nearly the whole range of blockColor before
    // its cap at 50.
    for (int i = 0; i < 7; ++i) paintBlock(cr, 70 + i * 140, 80, 124, 1 + i * 8);
    for (int i = 0; i < 5; ++i) {
        const std::string shape = "shape" + std::to_string(i + 1);
        paintFrame(cr, shape, 60 + i * 90, 200, 1.0, kPalette[i]);
        // Starts three colours further on, so the shapes (0 to 4) and circles (3 to 7) together
        // show the whole palette.
        paintFrame(cr, "circle_64", 520 + i * 90, 200, 1.0, kPalette[i + 3]);
    }
    for (int i = 0; i < 8; ++i) {
        paintFrame(cr, "foot_" + std::to_string(i), 60 + i * 120, 300, 0.9, kPalette[i]);
        // Wheel names count from 1, and the palette runs backwards so that each column shows two
        // different tints.
        paintFrame(cr, "wheel_" + std::to_string(i + 1), 60 + i * 120, 400, 0.9, kPalette[7 - i]);
    }
    for (int p = 0; p < 3; ++p) {
        const double x = 80 + p * 180;
        const Rgb tint = kPalette[p + 2];
        // Paints from the far end, y = 592, up to 508, so pieces nearer the head overlap those
        // behind. Piece 0 comes last and lies on top.
        for (int k = 4; k >= 1; --k)
            paintFrame(cr, "fish_" + std::to_string(p) + "_1", x, 480 + k * 28, 0.6, tint);
        paintFrame(cr, "fish_" + std::to_string(p) + "_2", x, 480 + 4 * 28, 0.6, tint, 100 / 255.0);
        paintFrame(cr, "fish_" + std::to_string(p) + "_0", x, 480, 0.6, tint);
    }
    const char* connectors[] = {"balloon_99", "umbrella_99", "vessel_99"};
    for (int i = 0; i < 3; ++i) {
        paintFrame(cr, connectors[i], 640 + i * 110, 540, 1.6, kPalette[i + 4]);
    }
    return writePng(path, sheet.toRgba());
}

}  // namespace assetgen::art

// Writes the launch pictures "Default@2x.png" (phone) and "Default@2x~ipad.png" (tablet): the
// logo over a block line with two snakes climbing toward it.
#include <algorithm>
#include <utility>
#include <vector>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/art/Draw.h"
#include "tools/assetgen/art/Picture.h"
#include "tools/assetgen/art/ScenePainter.h"

namespace assetgen::art {
namespace {

// The scene in a 640 x 960 layout, centred and scaled into w x h.
void drawSplash(cairo_t* cr, double w, double h) {
    fieldBackground(cr, w, h);
    const double s = std::min(w / 640, h / 960);
    cairo_save(cr);
    cairo_translate(cr, (w - 640 * s) / 2, (h - 960 * s) / 2);
    cairo_scale(cr, s, s);
    const int numbers[] = {3, 12, 1, 26, 7};
    for (int i = 0; i < 5; ++i) {
        if (i == 2) continue;  // the gap the snakes aim for
        paintBlock(cr, 64 + i * 128, 560, 124, numbers[i]);
    }
    for (const double x : {128.0, 512.0}) {
        cairo_rectangle(cr, x - 4, 440, 8, 240);
        fillFlat(cr, kWhite, 0.85);
    }
    paintFrame(cr, "item_jewel2", 320, 560, 0.65);
    std::vector<std::pair<double, double>> left, right;
    for (int i = 0; i < 9; ++i) {
        const double wave = (i < 4 ? 0 : (i - 3) * 6.0);
        left.emplace_back(288 - wave, 700 + i * 30);
        right.emplace_back(352 + wave, 700 + i * 30);
    }
    paintSnake(cr, left, 1.0, {0, 1, 1}, 9);
    paintSnake(cr, right, 1.0, {1, 0, 1}, 9);
    paintFrame(cr, "game_title", 320, 250, 1.05);
    cairo_restore(cr);
}

bool writeSplash(const Context& ctx, const char* file, int width, int height) {
    Picture picture(width, height);
    drawSplash(picture.cr(), width, height);
    return writePng(ctx.outDir / file, picture.toRgba());
}

bool generateSplash(const Context& ctx) {
    return writeSplash(ctx, "Default@2x.png", 640, 960) &&
           writeSplash(ctx, "Default@2x~ipad.png", 1536, 2048);
}

const GeneratorRegistrar registrar("art-splash", generateSplash);

}  // namespace
}  // namespace assetgen::art

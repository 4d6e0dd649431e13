#pragma once

#include <cairo.h>

#include <string_view>
#include <utility>
#include <vector>

#include "tools/assetgen/art/Rgb.h"

// Draws little scenes of the game (splash, help pages) from the sheet's own frames, so the
// pictures match what the player sees.
namespace assetgen::art {

// A sheet frame centred at (cx, cy), scaled, tinted like setColor, with an opacity and a
// clockwise rotation in degrees. False when the frame does not exist.
bool paintFrame(cairo_t* cr, std::string_view name, double cx, double cy, double scale,
                Rgb tint = kWhite, double opacity = 1.0, double rotationDegrees = 0.0);

// The colour of a block showing n: cyan through green and yellow to red.
Rgb blockColor(int n);

void fieldBackground(cairo_t* cr, double w, double h);
// A block cell of `size` units with its number.
void paintBlock(cairo_t* cr, double cx, double cy, double size, int number);
// A gradient-skin snake through the points (head first) with its length above the head.
void paintSnake(cairo_t* cr, const std::vector<std::pair<double, double>>& points, double scale,
                Rgb color, int length);
// Heavy centred number or caption in the caption font's style.
void paintLabel(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb color,
                double outline = 0.0);

}  // namespace assetgen::art

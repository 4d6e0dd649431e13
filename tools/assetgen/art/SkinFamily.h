#pragma once

#include <functional>
#include <string>

#include "tools/assetgen/art/FrameDrawing.h"
#include "tools/assetgen/art/Rgb.h"

namespace assetgen::art {

// Adds the head pictures name_0 .. name_<count-1>, all of one size.
void addFamily(FrameList& out, const std::string& name, int count, int width, int height,
               const std::function<void(cairo_t*, int)>& draw);
// Adds name_<picture>_<piece> for every picture and piece (the pen, paint and fish pieces).
void addPieces(FrameList& out, const std::string& name, int pictures, int pieces, int width,
               int height, const std::function<void(cairo_t*, int, int)>& draw);
// Adds name_99, the body picture of the families whose bodies differ from the head.
void addBody(FrameList& out, const std::string& name, int width, int height,
             std::function<void(cairo_t*)> draw);

// Bright own colours for families drawn untinted, distinct for neighbouring variants.
Rgb skinColor(int variant);

// Shared body pictures: a soft puff of three circles, a thin connector drawn upward from the
// bottom centre (the game stretches it between segments) and a four-point sparkle.
void puff(cairo_t* cr, double size, Rgb color);
void connector(cairo_t* cr, double width, double height, Rgb color, double thickness);
void sparkle(cairo_t* cr, double size, Rgb color);
// A sparkle that reads at a small size and half faded: the whole picture, outlined.
void boldSparkle(cairo_t* cr, double size, Rgb color);

}  // namespace assetgen::art

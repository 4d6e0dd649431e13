#pragma once

#include <cairo.h>

#include <initializer_list>
#include <utility>

#include "tools/assetgen/art/Rgb.h"

// Small path and paint helpers shared by every picture, so each drawing reads as its shapes.
namespace assetgen::art {

using Pt = std::pair<double, double>;

void setRgb(cairo_t* cr, Rgb c, double alpha = 1.0);

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0.0);
void pathPolygon(cairo_t* cr, std::initializer_list<Pt> points);
void pathHeart(cairo_t* cr, double cx, double cy, double size);
void pathRegular(cairo_t* cr, double cx, double cy, double r, int sides, double rotation = 0.0);

// Fills the current path with a top-lit vertical gradient of base, then outlines it.
// The path is consumed.
void fillShaded(cairo_t* cr, Rgb base, double outline = 2.0, Rgb outlineColor = kInk);
// Fills the current path flat and consumes it.
void fillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills flat and keeps the path (for a following stroke).
void fillKeep(cairo_t* cr, Rgb c, double alpha = 1.0);
// Strokes the current path with round caps and joins, consuming it.
void strokeRound(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// A soft white oval shine, the gloss that makes a flat shape look round.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// A circle filled with a radial gradient lit from the upper left, outlined.
void ball(cairo_t* cr, double cx, double cy, double r, Rgb base, double outline = 2.0);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width);
// Two eyes and a smile, the face used by many families; s is the face radius.
void cuteFace(cairo_t* cr, double cx, double cy, double s, Rgb ink = kInk);

}  // namespace assetgen::art

namespace assetgen::art {

// Centred bold text as a path (for outlining) or filled; uses the system's bold sans.
void pathTextCentered(cairo_t* cr, const char* text, double cx, double cy, double size);
void textCentered(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb color);

}  // namespace assetgen::art

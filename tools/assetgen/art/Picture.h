#pragma once

#include <cairo.h>

#include "tools/assetgen/art/Rgb.h"
#include "tools/assetgen/common/PngWriter.h"

namespace assetgen::art {

// An owned Cairo image surface (premultiplied ARGB) with its drawing context.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }

    // Multiplies every pixel by the colour, as the game's setColor does on a sprite.
    void tint(Rgb color);
    // Straight-alpha RGBA copy for PNG writing.
    [[nodiscard]] RgbaImage toRgba() const;
    // Copies src into this picture at (x, y) and repeats its outer pixels `extrude` times
    // around it, so filtered sampling at a frame's edge never reads a neighbour.
    void blitExtruded(const Picture& src, int x, int y, int extrude);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen::art

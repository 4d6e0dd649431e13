#pragma once

// A picture family of the sprite sheet: the frame a segment starts from, the frame-name format
// of its variants ("" when it has none) and the scale its segments are drawn at.
struct SKIN_TEXTURE {
    const char* firstFrame;
    const char* variantFormat;
    float scaleX;
    float scaleY;

    inline static constexpr int COUNT = 38;

    // The family of an index; any other index gives "circle_64" at scale 1.
    static const SKIN_TEXTURE& get(int index);
};

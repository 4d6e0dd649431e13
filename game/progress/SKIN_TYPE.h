#pragma once

// One skin of the skin table: which picture family it draws from, how a variant picks pictures
// and colours, and the spacing of its body segments.
struct SKIN_TYPE {
    int texture;     // index into the texture families (SKIN_TEXTURE)
    int kind;        // 0, 2..8: how a variant selects frames and tints
    int colourMode;  // 0 none, 2 gradient, 3 two-tone
    int variantCount;
    float defaultGap;  // distance between the centres of neighbouring segments
};

inline constexpr int SKIN_COUNT = 51;

extern const SKIN_TYPE _gSkinType[SKIN_COUNT];

/*
 * Gathers code points into a caller's set, by decoding UTF-8 text or adding a fixed ASCII range;
 * both functions only insert, so calls add up in any order.
 */
#include "tools/assetgen/fonts/GameCodepoints.h"

namespace assetgen::fonts {

void addCodepoints(const std::string& utf8, std::set<uint32_t>& out) {
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            ++i;
            continue;
        }
        bool ok = i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            // Each continuation byte brings six bits: C3 A9 starts as 0x03, then 0xC0 | 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            // Steps over the lead byte alone, so in C3 41 the 'A' is still read.
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        if (cp >= 0x20 || cp == '\n') out.insert(cp);
    }
}

void addPrintableAscii(std::set<uint32_t>& out) {
    // Stops short of 0x7F, the DEL control character.
    for (uint32_t c = 0x20; c < 0x7F; ++c) out.insert(c);
}

}  // namespace assetgen::fonts

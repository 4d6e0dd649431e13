/*
 * Provides a small bitmap font and a few sprite frames for label tests. The constructor writes the
 * font's picture and description into temporary assets and registers the frames in the shared
 * SpriteFrameCache, and the destructor takes the frames out again. An object has to stay in scope
 * for as long as a test uses them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/TempAssets.h"

namespace uitest {

// A stand-in for the game's number font: digits 10 units apart, "," 4 units, 20 high; and the
// frames the game labels and boxes are made of, as plain white pictures.
class GameLabelFixtures {
public:
    GameLabelFixtures() {
        assets.writePng("fonts/PT_Caption.png", 128, 32, [](int, int) {
            return engine::Color4B{255, 255, 255, 255};
        });
        std::string fnt =
            "info face=\"caption\" size=20\n"
            "common lineHeight=20 base=16 scaleW=128 scaleH=32 pages=1\n"
            "page id=0 file=\"PT_Caption.png\"\n";
        // The digits lie side by side in the picture: '3' has id 51 and starts at x = 30.
        for (int d = 0; d < 10; ++d) {
            fnt += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(d * 10) +
                   " y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=10 page=0\n";
        }
        // Id 44 is the comma, placed right behind the ten digits.
        fnt += "char id=44 x=100 y=0 width=4 height=16 xoffset=0 yoffset=2 xadvance=4 page=0\n";
        assets.writeText("fonts/PT_Caption.fnt", fnt);
        addFrame("item_jewel2", 40, 40);
        addFrame("round_box_16_40", 40, 40);
        addFrame("round_edge_16_44", 44, 44);
    }
    ~GameLabelFixtures() {
        // The cache outlives this object. A frame added in the constructor must also be listed
        // here, or it would leak into later tests.
        for (const char* n : {"item_jewel2", "round_box_16_40", "round_edge_16_44"}) {
            engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(n);
        }
    }

private:
    static void addFrame(const std::string& name, int w, int h) {
        // Four bytes per pixel, all 255, make opaque white: 40 x 40 needs 6400 bytes.
        std::vector<uint8_t> px(size_t(w * h * 4), 255);
        engine::Texture2D* t = engine::Texture2D::createWithRGBA(w, h, px.data(), px.size());
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::createWithTexture(t, {0.f, 0.f, float(w), float(h)}), name);
    }

    engine::test::TempAssets assets;
};

}  // namespace uitest

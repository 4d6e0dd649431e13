/*
 * Paints small RGBA pictures in memory for the demos, so they need no image files. Both methods
 * first ask the texture cache under a key made from the parameters, and only on a miss compute the
 * pixels, create the texture and store it. Callers asking for the same picture therefore share one
 * texture.
 */
#include "host/desktop/demos/DemoAssets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

Texture2D* DemoAssets::dot(int size) {
    const std::string key = "demo:dot" + std::to_string(size);
    if (Texture2D* t = TextureCache::getInstance().getTextureForKey(key)) return t;
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    const float r = static_cast<float>(size) / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to measure from pixel centres. `d` is in radii: near 0 in the
            // middle, 1 at the rim and about 1.4 in the corners.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // The clamp matters in the corners, where 1 - d is negative and would not convert to a
            // byte.
            p[3] = static_cast<uint8_t>(255.f * std::clamp(1.f - d, 0.f, 1.f));
        }
    }
    Texture2D* t = Texture2D::createWithRGBA(size, size, px.data(), px.size());
    TextureCache::getInstance().addTexture(key, t);
    return t;
}

Texture2D* DemoAssets::panel(int size, Color4B fill, Color4B border) {
    // Red, green and blue are packed into one number per colour, so panels of different colours
    // get different keys.
    const std::string key = "demo:panel" + std::to_string(size) + ":" +
                            std::to_string((fill.r << 16) | (fill.g << 8) | fill.b) + ":" +
                            std::to_string((border.r << 16) | (border.g << 8) | border.b);
    if (Texture2D* t = TextureCache::getInstance().getTextureForKey(key)) return t;
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    const float radius = static_cast<float>(size) / 4.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The nearest point of an inner square, from 12 to 36 for size 48. Pixel (24, 0) lies
            // 11.5 from it and becomes border; pixel (0, 0) lies about 16.3 away, beyond the
            // radius of 12, and becomes transparent, which rounds the corner.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, radius, size - radius);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, radius, size - radius);
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // The border is the outer 3 pixels of the picture, so it grows with the sprite's
            // scale.
            const Color4B c = d > radius - 3.f ? border : fill;
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = d > radius ? 0 : c.a;
        }
    }
    Texture2D* t = Texture2D::createWithRGBA(size, size, px.data(), px.size());
    TextureCache::getInstance().addTexture(key, t);
    return t;
}

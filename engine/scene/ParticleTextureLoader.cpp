/*
 * Turns a particle description into a texture. The embedded picture is tried first: its cache key
 * is looked up, then the base64 text is decoded, inflated to PNG bytes, made into a texture and
 * cached under that key. If decoding, inflating or reading the PNG fails, that is logged and
 * control falls through to the named file, which the texture cache loads.
 */
#include "engine/scene/ParticleTextureLoader.h"

#include <zlib.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

namespace {

constexpr size_t kMaxInflated = 64u << 20;

// gzip or zlib data inflated; raw PNG bytes pass through. Empty on damage.
std::vector<uint8_t> inflateData(const std::vector<uint8_t>& in) {
    static constexpr uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    if (in.size() >= 4 && std::equal(kPng, kPng + 4, in.begin())) return in;
    z_stream s{};
    // 15 is the largest window, and adding 32 makes zlib tell gzip from zlib headers by itself.
    if (inflateInit2(&s, 15 + 32) != Z_OK) return {};
    std::vector<uint8_t> out;
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    // Input cut short makes inflate return Z_BUF_ERROR, which leaves the loop; anything but
    // Z_STREAM_END gives an empty result, so half a picture is never handed on.
    while (rc == Z_OK) {
        s.next_out = chunk;
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - s.avail_out));
        if (out.size() > kMaxInflated) {
            // Replaces even Z_STREAM_END, so output over the limit counts as damaged.
            rc = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&s);
    if (rc != Z_STREAM_END) return {};
    return out;
}

}  // namespace

Texture2D* ParticleTextureLoader::load(const ParticleConfig& config, const std::string& dirname) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string file =
        config.textureFileName.empty() ? std::string() : dirname + config.textureFileName;
    if (!config.textureImageData.empty()) {
        const std::string key = file.empty() ? "particle-embedded:" + dirname : file;
        if (Texture2D* hit = cache.getTextureForKey(key)) return hit;
        const auto packed = Base64::decode(config.textureImageData);
        const std::vector<uint8_t> png = packed ? inflateData(*packed) : std::vector<uint8_t>{};
        Image image;
        if (!png.empty() && image.initWithPngData(png.data(), png.size())) {
            Texture2D* tex = Texture2D::createWithImage(image);
            if (tex) cache.addTexture(key, tex);
            return tex;
        }
        logError("particles: the embedded picture of %s is damaged; trying the file", key.c_str());
    }
    if (file.empty()) {
        logError("particles: the description names no texture");
        return nullptr;
    }
    return cache.addImage(file);
}

}  // namespace engine

/*
 * Keeps one retained texture per key and decides how a picture's pixels reach it. addImage() looks
 * in `_textures` first, then takes over a decode that decodeInBackground() left in `_decoding`,
 * and otherwise opens the file itself, in bands or whole as the current renderer requires. Both
 * maps use keys from keyFor(), which is how a background decode meets the later request. Returned
 * pointers are borrowed: a caller that keeps one must retain it.
 */
#include "engine/render/TextureCache.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ThreadPriority.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/render/CurrentRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureBands.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

// Decodes nobody asked for are waited for after this body, when `_decoding` is destroyed: a future
// from std::async blocks until its task ends, and TextureBands joins its worker.
TextureCache::~TextureCache() {
    for (auto& [key, tex] : _textures) tex->release();
}

// An exact key wins over the path search, so a texture stored under a made-up name is found
// without a file. A name that resolves to no file is its own key.
std::string TextureCache::keyFor(const std::string& keyOrFile) const {
    if (_textures.count(keyOrFile)) return keyOrFile;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(keyOrFile);
    return full.empty() ? keyOrFile : full;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (file.empty()) {
        logError("texture: empty file name");
        return nullptr;
    }
    const std::string key = keyFor(file);
    if (Texture2D* hit = getTextureForKey(key)) return hit;
    Texture2D* tex = nullptr;
    if (auto pending = _decoding.find(key); pending != _decoding.end()) {
        Decoding decoding = std::move(pending->second);
        // Erased before the result is known: if this decode failed, a later call tries the file
        // afresh instead of finding a spent entry.
        _decoding.erase(pending);
        tex = textureFrom(decoding, file);
    } else if (uploadsInBands()) {
        // Decoded band by band as the rows go up, never whole beside the GPU's copy. A missing
        // file is reported by the file utilities.
        tex = Texture2D::createWithBands(TextureBands::openFile(file));
    } else if (Image image; image.initWithFile(file)) {
        tex = Texture2D::createWithImage(std::move(image));
    }
    if (!tex) {
        logError("texture: cannot load %s", file.c_str());
        return nullptr;
    }
    // Lets the texture read its file again after dropping its CPU copy.
    tex->setSourceFile(FileUtils::getInstance()->fullPathForFilename(file));
    addTexture(key, tex);
    return tex;
}

bool TextureCache::uploadsInBands() {
    const Renderer* renderer = getCurrentRenderer();
    return renderer && renderer->hasPixels();
}

Texture2D* TextureCache::textureFrom(Decoding& decoding, const std::string& file) {
    if (decoding.arrival == Arrival::Whole) {
        // Blocks until the worker is done; a future gives its result only once, which suits an
        // entry already taken out of `_decoding`.
        std::unique_ptr<Image> image = decoding.whole.get();
        return image ? Texture2D::createWithImage(std::move(*image)) : nullptr;
    }
    if (!decoding.bands) return nullptr;
    if (uploadsInBands()) return Texture2D::createWithBands(std::move(decoding.bands));
    // Nothing uploads: the picture stays on the CPU, as a whole decoded one would.
    TextureBands& bands = *decoding.bands;
    std::vector<uint8_t> rgba = bands.collect();
    // Checked after collect(), because a break part-way through the rows shows only once they have
    // all been asked for.
    if (const std::string failure = bands.failure(); !failure.empty()) {
        logWarning("Image: cannot decode PNG '%s': %s", file.c_str(), failure.c_str());
        return nullptr;
    }
    Image image;
    if (!image.initWithRgba(static_cast<uint32_t>(bands.width()),
                            static_cast<uint32_t>(bands.height()), std::move(rgba)))
        return nullptr;
    return Texture2D::createWithImage(std::move(image));
}

void TextureCache::decodeInBackground(const std::string& file, Arrival arrival) {
    const std::string key = keyFor(file);
    if (file.empty() || _textures.count(key) || _decoding.count(key)) return;
    // A missing file is left to addImage(), which reports it.
    if (FileUtils::getInstance()->fullPathForFilename(file).empty()) return;
    // Read here, where the file utilities live; only the decoding moves.
    std::optional<std::vector<uint8_t>> bytes = FileUtils::getInstance()->getDataFromFile(file);
    if (!bytes) return;
    // The entry stays even when open() returns null for a bad header, so addImage() finds it and
    // reports the failure without decoding again.
    Decoding& decoding = _decoding[key];
    decoding.arrival = arrival;
    if (arrival == Arrival::InBands) {
        decoding.bands = TextureBands::open(std::move(*bytes), file, true);
        return;
    }
    // The task owns the file's bytes and its own copy of the name, as it outlives this call. The
    // async policy is explicit because the default one may put the work off until get().
    decoding.whole = std::async(std::launch::async, [data = std::move(*bytes), file] {
        lowerThisThreadPriority();
        auto image = std::make_unique<Image>();
        if (!image->initWithPngData(data.data(), data.size(), file)) image.reset();
        return image;
    });
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    // Retained before the old entry is released: storing the same texture again when the cache
    // holds its only reference goes from 1 to 2 and back to 1, where the other order would destroy
    // it.
    if (texture) texture->retain();
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        it->second->release();
        _textures.erase(it);
    }
    if (texture) _textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& keyOrFile) const {
    auto it = _textures.find(keyOrFile);
    // The path search runs only when the name as given is no key.
    if (it == _textures.end()) it = _textures.find(keyFor(keyOrFile));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& keyOrFile) {
    addTexture(keyFor(keyOrFile), nullptr);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        // Only the first match goes; a texture stored under two keys keeps its other entry and
        // that entry's reference.
        if (it->second == texture) {
            it->second->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // One reference is the cache's own; a texture made this frame also has its pending
        // autorelease, so it stays until whoever asked for it has had the chance to keep it.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase() returns the next entry, so the walk goes on without touching the erased
            // iterator.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // Textures retained elsewhere live on outside the cache, and decodes still in `_decoding` are
    // left for addImage() to take.
    for (auto& [key, tex] : _textures) tex->release();
    _textures.clear();
}

}  // namespace engine

#include "engine/render/TextureCache.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ThreadPriority.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    for (auto& [key, tex] : _textures) tex->release();
}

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
    Image image;
    bool loaded = false;
    if (auto pending = _decoding.find(key); pending != _decoding.end()) {
        std::unique_ptr<Image> early = pending->second.get();
        _decoding.erase(pending);
        if (early) image = std::move(*early);
        loaded = early != nullptr;
    } else {
        loaded = image.initWithFile(file);
    }
    if (!loaded) {
        logError("texture: cannot load %s", file.c_str());
        return nullptr;
    }
    Texture2D* tex = Texture2D::createWithImage(std::move(image));
    if (tex) {
        tex->setSourceFile(FileUtils::getInstance()->fullPathForFilename(file));
        addTexture(key, tex);
    }
    return tex;
}

void TextureCache::decodeInBackground(const std::string& file) {
    const std::string key = keyFor(file);
    if (file.empty() || _textures.count(key) || _decoding.count(key)) return;
    // A missing file is left to addImage(), which reports it.
    if (FileUtils::getInstance()->fullPathForFilename(file).empty()) return;
    // Read here, where the file utilities live; only the decoding moves.
    std::optional<std::vector<uint8_t>> bytes = FileUtils::getInstance()->getDataFromFile(file);
    if (!bytes) return;
    _decoding[key] = std::async(std::launch::async, [data = std::move(*bytes), file] {
        lowerThisThreadPriority();
        auto image = std::make_unique<Image>();
        if (!image->initWithPngData(data.data(), data.size(), file)) image.reset();
        return image;
    });
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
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
    if (it == _textures.end()) it = _textures.find(keyFor(keyOrFile));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& keyOrFile) {
    addTexture(keyFor(keyOrFile), nullptr);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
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
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [key, tex] : _textures) tex->release();
    _textures.clear();
}

}  // namespace engine

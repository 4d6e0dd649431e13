#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/base/Log.h"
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
    if (!image.initWithFile(file)) {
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

void TextureCache::removeAllTextures() {
    for (auto& [key, tex] : _textures) tex->release();
    _textures.clear();
}

}  // namespace engine

#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Image;
class Texture2D;

// Textures by key; the cache holds one reference to each. Pictures load from PNG files found
// through the search paths and are keyed by their full path.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture for the file, loading it on first use; null with one log line when
    // the file is missing or not a PNG.
    Texture2D* addImage(const std::string& file);
    // Starts decoding the file on a worker thread, so that a large picture needed at start-up
    // decodes while other work goes on (giving way to the main thread where cores are few);
    // addImage() of the same file waits for the result.
    void decodeInBackground(const std::string& file);
    // Stores a texture under a key (replacing what was there); null removes the key.
    void addTexture(const std::string& key, Texture2D* texture);
    [[nodiscard]] Texture2D* getTextureForKey(const std::string& keyOrFile) const;
    // Also accepts the file name a texture was loaded by.
    void removeTextureForKey(const std::string& keyOrFile);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (the pictures of screens that closed), with
    // their GPU copies; asked for again, they load from their files anew.
    void removeUnusedTextures();
    [[nodiscard]] size_t getTextureCount() const { return _textures.size(); }

    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache() = default;
    [[nodiscard]] std::string keyFor(const std::string& keyOrFile) const;

    std::map<std::string, Texture2D*> _textures;
    std::map<std::string, std::future<std::unique_ptr<Image>>> _decoding;
};

}  // namespace engine

#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Image;
class Texture2D;
class TextureBands;

// Textures by key; the cache holds one reference to each. Pictures load from PNG files found
// through the search paths and are keyed by their full path.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture for the file, loading it on first use; null with one log line when
    // the file is missing or not a PNG. Where a GL renderer draws, the picture is decoded band
    // by band as it goes into the GPU (see Arrival::InBands) and keeps no pixels on the CPU; a
    // file found damaged only then is drawn as a missing picture.
    Texture2D* addImage(const std::string& file);
    // How a picture decoded in the background reaches its texture.
    enum class Arrival {
        // Decoded whole; the texture holds the pixels until uploaded (and keeps them where
        // nothing uploads), so they can be read on the CPU.
        Whole,
        // Decoded a band of rows at a time into a few buffers that a GL renderer empties into
        // the texture, so a large picture never exists whole beside the GPU's copy. Where no
        // GL renderer draws, addImage() gathers the rows into the texture as with Whole.
        InBands,
    };
    // Starts decoding the file on a worker thread, so that a large picture needed at start-up
    // decodes while other work goes on (giving way to the main thread where cores are few);
    // addImage() of the same file takes the result (waiting for a whole one).
    void decodeInBackground(const std::string& file, Arrival arrival = Arrival::Whole);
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
    struct Decoding {
        std::future<std::unique_ptr<Image>> whole;
        std::unique_ptr<TextureBands> bands;  // null when the header was already bad
        Arrival arrival = Arrival::Whole;
    };
    [[nodiscard]] Texture2D* textureFrom(Decoding& decoding, const std::string& file);
    // Whether pictures go into the GPU in bands: a GL renderer draws the frames.
    [[nodiscard]] static bool uploadsInBands();

    std::map<std::string, Decoding> _decoding;
};

}  // namespace engine

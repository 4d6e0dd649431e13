#pragma once

#include <functional>
#include <string>

#include "_common/network/HttpCacheClient.h"
#include "engine/ui/Layout.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Image;
class Sprite;
class Texture2D;
}  // namespace engine

// A picture from a URL: shown from the cache folder when it is there, else downloaded (and
// kept there), with a short fade when it changes. Alive while a download for it is in flight.
class AsyncSprite : public engine::ui::Layout {
public:
    using Callback = std::function<void(AsyncSprite*, bool ok)>;

    static AsyncSprite* create(const char* backgroundImage = nullptr);
    ~AsyncSprite() override;
    bool initCustom(const char* backgroundImage);

    void loadUrlImageWithFileCache2(const std::string& url, Callback callback);
    void loadUrlImageWithFileCache(const std::string& url, const char* tag, Callback callback);
    void loadUrlImage(const char* url, const char* tag, Callback callback);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    void setImageData(const engine::Image& image);
    bool setTextureData(engine::Texture2D* texture);
    void clearOverImage();
    void setFadeIn(bool on) { fadeIn = on; }

    [[nodiscard]] engine::Sprite* getImageSprite() const { return imageSprite; }
    [[nodiscard]] const std::string& getUrl() const { return url; }
    [[nodiscard]] int getPendingLoads() const { return pendingLoads; }

private:
    void finish(bool ok);

    engine::Sprite* imageSprite = nullptr;  // child, from the first picture on
    std::string url;
    std::string textureKey;
    bool fadeIn = true;
    bool urlChanged = false;
    HttpCacheClient::CacheType cacheType = HttpCacheClient::IMAGE;
    Callback callback;
    bool saveToFile = false;
    int pendingLoads = 0;  // downloads in flight; each holds one reference
};

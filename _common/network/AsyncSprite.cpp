/*
 * Puts the picture of a URL on one reusable child sprite and reports the outcome. A load first
 * asks ImageCacheManager for a decoded file; on a miss it sends a GET tagged with the URL, and the
 * answer counts only while that tag equals the current url. Both routes meet in setImageData and
 * setTextureData, then end in finish, which calls the stored callback.
 */
#include "_common/network/AsyncSprite.h"

#include <memory>

#include "_common/network/ImageCacheManager.h"
#include "engine/actions/FadeIn.h"
#include "engine/io/Image.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "platform/net/ServiceEndpoint.h"

AsyncSprite* AsyncSprite::create(const char* backgroundImage) {
    auto* s = new AsyncSprite();
    if (!s->initCustom(backgroundImage)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

AsyncSprite::~AsyncSprite() = default;

bool AsyncSprite::initCustom(const char* backgroundImage) {
    if (!engine::ui::Layout::init()) return false;
    setClippingEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The background fixes the box size, and z-order -1 keeps it under the picture, which is added
    // at 0.
    if (backgroundImage && *backgroundImage) {
        if (engine::Sprite* back = engine::Sprite::create(backgroundImage)) {
            setContentSize(back->getContentSize());
            back->setAnchorPoint({0.f, 0.f});
            addChild(back, -1);
        }
    }
    return true;
}

void AsyncSprite::loadUrlImageWithFileCache2(const std::string& address, Callback done) {
    loadUrlImageWithFileCache(address, address.c_str(), std::move(done));
}

void AsyncSprite::loadUrlImageWithFileCache(const std::string& address, const char*,
                                            Callback done) {
    // Must be compared before url is overwritten below; setTextureData fades only when this is
    // true, so reloading the same address shows its picture without a fade.
    urlChanged = address != url;
    if (imageSprite) imageSprite->setVisible(false);
    callback = std::move(done);
    url = address;
    // On a hit the callback runs before this method returns.
    if (auto image = ImageCacheManager::getInstance()->getLocalCacheImageFromUrl(url)) {
        setImageData(*image);
        finish(true);
        return;
    }
    cacheType = HttpCacheClient::NONE;
    saveToFile = true;
    // The tag is the URL: an answer for a picture no longer shown is recognised by it.
    loadUrlImage(url.c_str(), url.c_str(), callback);
}

// Leaves url as it is, so the tag passed here must equal the current url, or the answer is dropped
// without a callback.
void AsyncSprite::loadUrlImage(const char* address, const char* tag, Callback done) {
    callback = std::move(done);
    // Nothing to fetch (a notice without a picture): the icon stays empty, at once.
    if (!address || !*address) {
        if (imageSprite) imageSprite->setVisible(false);
        finish(false);
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(resolveServiceUrl(address));
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(tag ? tag : "");
    // Held by the callback itself: let go as soon as the answer has been handled, and also
    // when the answer is dropped unhandled (the main thread's queue cleared, the client gone).
    retain();
    ++pendingLoads;
    // The deleter runs when the last copy of the request's callback goes, which balances the
    // retain above exactly once. The count is lowered first because release may destroy the
    // sprite.
    std::shared_ptr<AsyncSprite> held(this, [](AsyncSprite* sprite) {
        --sprite->pendingLoads;
        sprite->release();
    });
    request->setResponseCallback([held = std::move(held)](engine::HttpClient* client,
                                                          engine::HttpResponse* response) mutable {
        const std::shared_ptr<AsyncSprite> self = std::move(held);
        if (self) self->onHttpRequestCompleted(client, response);
    });
    HttpCacheClient::getInstance()->sendImmediate(request, cacheType);
    if (imageSprite && !textureKey.empty())
        engine::TextureCache::getInstance().removeTextureForKey(textureKey);
}

// A stale answer touches neither the picture nor the callback, which by then belongs to a newer
// load. For a current one, a failed transfer, an empty body and undecodable bytes all hide the
// picture and report false.
void AsyncSprite::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    engine::HttpRequest* request = response ? response->getHttpRequest() : nullptr;
    const bool current = request && request->getTag() == url;
    if (current) {
        if (response->isSucceed() && !response->getResponseData().empty()) {
            const std::vector<char>& bytes = response->getResponseData();
            engine::Image image;
            if (image.initWithPngData(reinterpret_cast<const uint8_t*>(bytes.data()),
                                      bytes.size())) {
                if (saveToFile) {
                    ImageCacheManager::getInstance()->saveLocalCacheFileFromUrl(url, &bytes);
                    saveToFile = false;
                }
                setImageData(image);
                finish(true);
            } else {
                if (imageSprite) imageSprite->setVisible(false);
                finish(false);
            }
        } else {
            if (imageSprite) imageSprite->setVisible(false);
            finish(false);
        }
    }
}

// Takes the callback out of the member before running it, so it fires once and may itself start a
// new load here without the new callback being wiped.
void AsyncSprite::finish(bool ok) {
    Callback done = std::move(callback);
    callback = nullptr;
    if (done) done(this, ok);
}

void AsyncSprite::setImageData(const engine::Image& image) {
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    if (texture) {
        engine::TextureCache::getInstance().addTexture(url, texture);
        textureKey = url;
    }
    setTextureData(texture);
}

// The scale comes from the width alone: in a 100x100 box a 200x50 picture gets 0.5 and shows as
// 100x25, centred, while a 50x100 one gets 2 and its height of 200 is clipped to the box.
bool AsyncSprite::setTextureData(engine::Texture2D* texture) {
    if (!texture) {
        if (imageSprite) imageSprite->setVisible(false);
        return false;
    }
    if (!imageSprite) {
        imageSprite = engine::Sprite::createWithTexture(texture);
        if (!imageSprite) return false;
        addChild(imageSprite, 0);
    } else {
        imageSprite->setTexture(texture);
        imageSprite->setTextureRect({0.f, 0.f, static_cast<float>(texture->getPixelsWide()),
                                     static_cast<float>(texture->getPixelsHigh())});
    }
    imageSprite->setVisible(true);
    const engine::Size size{static_cast<float>(texture->getPixelsWide()),
                            static_cast<float>(texture->getPixelsHigh())};
    // Only a box without a size takes that of the picture; later pictures are then scaled to it.
    if (getContentSize().width <= 0.f || getContentSize().height <= 0.f) setContentSize(size);
    imageSprite->setScale(size.width > 0.f ? getContentSize().width / size.width : 1.f);
    imageSprite->setAnchorPoint({0.5f, 0.5f});
    imageSprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    // A fade still running from the previous picture would go on changing the opacity set below.
    imageSprite->stopAllActions();
    if (fadeIn && urlChanged) {
        imageSprite->setOpacity(0);
        imageSprite->runAction(engine::FadeIn::create(0.2f));
    } else {
        imageSprite->setOpacity(255);
    }
    return true;
}

// Clears the pointer along with the child, so the next picture creates a new sprite instead of
// using a removed one.
void AsyncSprite::clearOverImage() {
    if (!imageSprite) return;
    imageSprite->removeFromParent();
    imageSprite = nullptr;
}

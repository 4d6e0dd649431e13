/*
 * Keeps pictures in two separate stores: files in the cache folder, named from the URL, and
 * decoded images in memory, looked up by key. Neither fills the other: reading or saving a file
 * leaves the map alone, and addImage writes no file. Bytes go through decode both before they are
 * saved and after they are read, so a damaged file counts as missing.
 */
#include "_common/network/ImageCacheManager.h"

#include <cstdio>
#include <string_view>

#include "_common/FileAccess.h"
#include "_common/PathManager.h"
#include "_common/network/HttpsClient.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Image.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "platform/net/ServiceEndpoint.h"

namespace {

std::shared_ptr<engine::Image> decode(const uint8_t* data, std::size_t size) {
    auto image = std::make_shared<engine::Image>();
    if (!data || size == 0 || !image->initWithPngData(data, size) || image->isEmpty())
        return nullptr;
    return image;
}

// The multiplication is meant to wrap modulo 2^64. The result is part of each cache file's name,
// so changing this function would orphan the files already saved.
uint64_t fnv1a64(std::string_view text) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace

std::string ImageCacheManager::getLocalFileNameFromUrl(const std::string& url) {
    // "/" and ":" become "_" as before; so does anything that is not a plain file-name
    // character, a URL never names a folder or leaves the cache folder, and the hash keeps
    // two URLs that read alike apart.
    std::string name;
    for (char c : url.substr(0, NAME_PREFIX)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (!name.empty() && name[0] == '.') name[0] = '_';
    char hash[24];
    std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(fnv1a64(url)));
    return PathManager::getInstance()->getCachePath() + name + hash;
}

bool ImageCacheManager::isExistLocalCacheFileFromUrl(const std::string& url) {
    std::string path = getLocalFileNameFromUrl(url);
    return PathManager::getInstance()->isExist(path);
}

ImageCacheManager::ImagePtr ImageCacheManager::getLocalCacheImageFromUrl(const std::string& url) {
    std::string path = getLocalFileNameFromUrl(url);
    if (!PathManager::getInstance()->isExist(path)) return nullptr;
    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (!bytes) return nullptr;
    auto image = decode(bytes->data(), bytes->size());
    if (!image) {
        engine::logWarning("image cache: %s does not decode; it is fetched again", path.c_str());
        engine::FileUtils::getInstance()->removeFile(path);
    }
    return image;
}

bool ImageCacheManager::saveLocalCacheFileFromUrl(const std::string& url,
                                                  const std::vector<char>* data) {
    // A good file already there wins and the given bytes are ignored; to replace a picture, remove
    // its file first. This check also deletes a damaged file, which makes room for the new one.
    if (getLocalCacheImageFromUrl(url)) return true;
    std::vector<char> fetched;
    if (!data) {
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setUrl(resolveServiceUrl(url));
        request->setRequestType(engine::HttpRequest::Type::GET);
        request->retain();  // the client takes this reference over
        // Blocks the calling thread until the transfer ends, so callers that must not wait pass
        // the bytes in.
        engine::HttpResponse* response = HttpsClient::getInstance()->sendSync(request);
        if (!response) return false;
        const bool ok = response->isSucceed();
        // The bytes are copied out because the response is released on the next line.
        if (ok) fetched = response->getResponseData();
        response->release();
        if (!ok) return false;
        data = &fetched;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(data->data());
    if (!decode(bytes, data->size())) {
        engine::logWarning("image cache: the picture of %s does not decode; not kept", url.c_str());
        return false;
    }
    return writeFileAtomically(getLocalFileNameFromUrl(url),
                               std::string_view(data->data(), data->size()));
}

void ImageCacheManager::removeLocalCacheFileFromUrl(const std::string& url) {
    engine::FileUtils::getInstance()->removeFile(getLocalFileNameFromUrl(url));
}

// Shares one map with the URL images. A failed load is not remembered, so the next call tries the
// file again.
ImageCacheManager::ImagePtr ImageCacheManager::getImageFromPath(const char* path) {
    if (!path) return nullptr;
    if (auto found = images.find(path); found != images.end()) return found->second;
    auto image = std::make_shared<engine::Image>();
    if (!image->initWithFile(path)) return nullptr;
    images[path] = image;
    return image;
}

ImageCacheManager::ImagePtr ImageCacheManager::getImageFromUrl(const char* url) {
    if (!url || failedKeys.count(url)) return nullptr;
    auto found = images.find(url);
    return found == images.end() ? nullptr : found->second;
}

// Marking a key as failed leaves any earlier image in the map, but getImageFromUrl checks the
// failures first and returns null until a good image is added.
void ImageCacheManager::addImage(ImagePtr image, const char* key) {
    if (!key) return;
    if (!image) {
        failedKeys.insert(key);
        return;
    }
    failedKeys.erase(key);
    images[key] = std::move(image);
}

// Forgets only what is in memory, failures included; the cache files stay, and images that callers
// still hold live on.
void ImageCacheManager::clear() {
    images.clear();
    failedKeys.clear();
}

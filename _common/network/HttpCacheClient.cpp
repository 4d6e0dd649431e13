/*
 * Passes requests on to the engine's HTTP client and holds a locked map from request tag to local
 * file name. Both send methods ask acceptType first; sendImmediate also fills the map,
 * getLocalFileName reads it and clearCacheData empties it. The static hash and file helpers use
 * none of that state.
 */
#include "_common/network/HttpCacheClient.h"

#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

bool HttpCacheClient::acceptType(CacheType type) const {
    if (type != NONE) {
        engine::logWarning("HttpCacheClient: cache type %d is not available; sending uncached",
                           static_cast<int>(type));
    }
    return true;
}

void HttpCacheClient::send(engine::HttpRequest* request, CacheType type) {
    if (!request || !acceptType(type)) return;
    engine::HttpClient::getInstance()->send(request);
}

void HttpCacheClient::sendImmediate(engine::HttpRequest* request, CacheType type,
                                    std::string localFileName) {
    if (!request || !acceptType(type)) return;
    {
        std::lock_guard lock(_mutex);
        // Stored before the request starts, so the name is there when an answer comes. A second
        // request with the same tag replaces the name.
        _localFileNames[request->getTag()] = std::move(localFileName);
    }
    engine::HttpClient::getInstance()->sendImmediate(request);
}

bool HttpCacheClient::checkExistCacheData(const std::string&, engine::HttpRequest*, CacheType) {
    return false;
}

void HttpCacheClient::clearCacheData() {
    std::lock_guard lock(_mutex);
    _localFileNames.clear();
}

std::string HttpCacheClient::getLocalFileName(const std::string& tag) const {
    std::lock_guard lock(_mutex);
    const auto it = _localFileNames.find(tag);
    return it == _localFileNames.end() ? std::string() : it->second;
}

unsigned int HttpCacheClient::hash(const char* text) {
    uint32_t h = 2166136261u;
    for (const char* p = text ? text : ""; *p; ++p) {
        // The cast keeps bytes from 0x80 up within 0 to 255; a signed char would be sign-extended
        // and change the upper bits of the hash too.
        h ^= static_cast<unsigned char>(*p);
        h *= 16777619u;
    }
    return h;
}

char* HttpCacheClient::readFile(const char* path, int* size) {
    if (size) *size = 0;
    if (!path) return nullptr;
    const auto bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (!bytes || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    // An empty file still gives a one-byte buffer with size 0, so null means failure and not
    // emptiness.
    char* buffer = new char[bytes->size() + 1];
    std::memcpy(buffer, bytes->data(), bytes->size());
    buffer[bytes->size()] = '\0';  // text files can be used as they are
    if (size) *size = static_cast<int>(bytes->size());
    return buffer;
}

bool HttpCacheClient::writeFile(const char* path, const char* data, int size) {
    // A negative size would become a huge size_t in the call below.
    if (!path || size < 0 || (!data && size > 0)) return false;
    return engine::FileUtils::getInstance()->writeFileAtomically(path, data,
                                                                 static_cast<size_t>(size));
}

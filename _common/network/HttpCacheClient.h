#pragma once

#include <map>
#include <mutex>
#include <string>

#include "_common/Singleton.h"
#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

// Sends requests through the engine's HTTP client, which delivers on the main thread. Only
// the uncached path (type 0) exists: the game sends nothing with a cache type, so other types
// are sent uncached as well, with a log line.
class HttpCacheClient : public engine::Ref, public Singleton<HttpCacheClient> {
public:
    enum CacheType { NONE = 0, MEMORY = 1, IMAGE = 2, TEXTURE = 3, FILE = 4 };

    HttpCacheClient() = default;

    // Queued behind the engine client's other requests.
    void send(engine::HttpRequest* request, CacheType type = NONE);
    // Started at once. Records `localFileName` under the request's tag.
    void sendImmediate(engine::HttpRequest* request, CacheType type = NONE,
                       std::string localFileName = {});

    // No caches are kept, so nothing is ever answered from one.
    bool checkExistCacheData(const std::string& key, engine::HttpRequest* request, CacheType type);
    void clearCacheData();
    // The file name recorded for a tag; empty when none.
    [[nodiscard]] std::string getLocalFileName(const std::string& tag) const;

    // File helpers of the file cache. hash is FNV-1a over the text. readFile returns a buffer
    // allocated with new[] (the caller deletes it) and its size, or null; writeFile replaces
    // the file atomically.
    static unsigned int hash(const char* text);
    static char* readFile(const char* path, int* size);
    static bool writeFile(const char* path, const char* data, int size);

private:
    bool acceptType(CacheType type) const;

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _localFileNames;
};

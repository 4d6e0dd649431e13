/*
 * Keeps the services address behind a mutex and completes relative addresses with it.
 */
#include "platform/net/ServiceEndpoint.h"

#include <mutex>

namespace {
std::mutex gMutex;
std::string gBaseUrl;
}  // namespace

void setServiceBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    std::lock_guard lock(gMutex);
    gBaseUrl = std::move(url);
}

std::string serviceBaseUrl() {
    std::lock_guard lock(gMutex);
    return gBaseUrl;
}

std::string resolveServiceUrl(const std::string& url) {
    // "//host/x" names its own host, so it is returned unchanged, as is a lone "/".
    if (url.size() < 2 || url[0] != '/' || url[1] == '/') return url;
    const std::string base = serviceBaseUrl();
    return base.empty() ? std::string() : base + url;
}

#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

template <typename F>
bool take(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

const CurlLibrary* load() {
    // The runtime's own name: the one the development link would have recorded.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        logError("http: libcurl cannot be loaded (%s); every request fails", why ? why : "unknown");
        return nullptr;
    }
    static CurlLibrary curl;
    const bool all = take(library, "curl_global_init", curl.globalInit) &&
                     take(library, "curl_easy_init", curl.easyInit) &&
                     take(library, "curl_easy_setopt", curl.easySetopt) &&
                     take(library, "curl_easy_perform", curl.easyPerform) &&
                     take(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                     take(library, "curl_easy_cleanup", curl.easyCleanup) &&
                     take(library, "curl_easy_strerror", curl.easyStrerror) &&
                     take(library, "curl_slist_append", curl.slistAppend) &&
                     take(library, "curl_slist_free_all", curl.slistFreeAll);
    if (!all) {
        logError("http: the loaded libcurl lacks a function; every request fails");
        return nullptr;
    }
    // Stays loaded: transfers may be running until the process ends.
    return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    static const CurlLibrary* const loaded = load();
    return loaded;
}

}  // namespace engine

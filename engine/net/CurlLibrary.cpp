/*
 * Binds libcurl's entry points at run time and hands out one shared table of function pointers.
 * The first call to get() runs load(), and later calls return the same result, a failure included.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"

namespace engine {

namespace {

const CurlLibrary* load() {
    // Static, like the table, so that the pointers stay usable after load() returns.
    static SharedLibrary library("libcurl.so.4");
    static CurlLibrary curl;
    const bool all = library.take("curl_global_init", curl.globalInit) &&
                     library.take("curl_easy_init", curl.easyInit) &&
                     library.take("curl_easy_setopt", curl.easySetopt) &&
                     library.take("curl_easy_perform", curl.easyPerform) &&
                     library.take("curl_easy_getinfo", curl.easyGetinfo) &&
                     library.take("curl_easy_cleanup", curl.easyCleanup) &&
                     library.take("curl_easy_strerror", curl.easyStrerror) &&
                     library.take("curl_slist_append", curl.slistAppend) &&
                     library.take("curl_slist_free_all", curl.slistFreeAll);
    // The chain stops at the first missing symbol, leaving the table partly filled, so callers get
    // null instead.
    if (!all) {
        logError("http: libcurl: %s; every request fails", library.error().c_str());
        return nullptr;
    }
    return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::get() {
    static const CurlLibrary* const loaded = load();
    return loaded;
}

}  // namespace engine

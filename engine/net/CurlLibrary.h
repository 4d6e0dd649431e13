#pragma once

#include <curl/curl.h>

namespace engine {

// libcurl, loaded by the first client instead of with the program: a start does not map and
// link it and the two dozen libraries it brings before its first frame.
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL* curl) = nullptr;
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL* curl) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* line) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;

    // Loaded once (thread-safe); null, with one log line, when it cannot be.
    static const CurlLibrary* get();
};

}  // namespace engine

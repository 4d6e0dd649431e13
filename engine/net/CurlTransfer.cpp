/*
 * Runs one HTTP request on the calling thread and turns whatever happens into a filled response.
 * perform() resets the response, configures a fresh libcurl handle, blocks in easyPerform and then
 * sorts the outcome into too large, transport failure, bad status or success. During that call
 * libcurl feeds the callbacks here, which write straight into the response's body and header
 * vectors and poll the cancel flag. The handle and the header list live for one call; only the
 * library table and its one-time set-up are shared between calls.
 */
#include "engine/net/CurlTransfer.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

namespace {

// Returns the library table with the global set-up done, or null when libcurl did not load. The
// once_flag lets clients and transfer threads call this concurrently; a late caller waits until
// the set-up has finished.
const CurlLibrary* initCurlOnce() {
    static std::once_flag once;
    const CurlLibrary* curl = CurlLibrary::get();
    if (curl) std::call_once(once, [curl] { curl->globalInit(CURL_GLOBAL_DEFAULT); });
    return curl;
}

}  // namespace

void CurlTransfer::globalInit() {
    initCurlOnce();
}

namespace {

// What appendTo needs besides the bytes. tooLarge records that the callback itself stopped the
// transfer, which libcurl would report only as a general write error.
struct Body {
    std::vector<char>* data;
    std::size_t limit;
    bool tooLarge = false;
};

size_t appendTo(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<Body*>(target);
    const size_t length = size * count;
    // Comparing with the room left avoids a sum that could wrap; the stored size never exceeds the
    // limit, so the subtraction cannot either. With a limit of 100 and 90 bytes stored, a chunk of
    // 10 fits and one of 11 is refused.
    if (length > body->limit - body->data->size()) {
        // Returning less than given makes libcurl abort the transfer.
        body->tooLarge = true;
        return 0;
    }
    body->data->insert(body->data->end(), data, data + length);
    return length;
}

bool isHttps(const std::string& url) {
    return url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
}

// Redirects deliver several header blocks; keep only the last response's.
size_t appendHeader(char* data, size_t size, size_t count, void* target) {
    auto* out = static_cast<std::vector<char>*>(target);
    const size_t length = size * count;
    // libcurl passes one whole header line per call, so a status line can only stand at the start
    // of the data.
    if (length >= 5 && std::memcmp(data, "HTTP/", 5) == 0) out->clear();
    out->insert(out->end(), data, data + length);
    return length;
}

int checkCancel(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(flag);
    // A nonzero result makes libcurl abort. Relaxed order is enough because the flag publishes no
    // other data.
    return cancel && cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

void CurlTransfer::perform(const HttpRequest& request, HttpResponse& response,
                           const Options& options) {
    const CurlLibrary* lib = initCurlOnce();
    // Start out as a failure, so the early returns below need only set a text.
    response.setSucceed(false);
    response.setResponseCode(-1);
    response.getResponseData().clear();
    response.getResponseHeader().clear();

    const HttpRequest::Type type = request.getRequestType();
    if (type == HttpRequest::Type::UNKNOWN || request.getUrl().empty()) {
        response.setErrorBuffer("no URL or no request type");
        return;
    }
    if (!lib) {
        response.setErrorBuffer("libcurl cannot be loaded");
        return;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        response.setErrorBuffer("cannot create a transfer handle");
        return;
    }
    // Must outlive the handle's use. It starts empty so that the end can tell whether libcurl
    // wrote a message.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    lib->easySetopt(curl, CURLOPT_URL, request.getUrl().c_str());
    // Without this libcurl may use signals for time-outs, which does not work with transfers on
    // several threads.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.connectTimeoutSeconds));
    lib->easySetopt(curl, CURLOPT_TIMEOUT, static_cast<long>(options.transferTimeoutSeconds));
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: no redirect from https down to plain http.
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                    isHttps(request.getUrl()) ? "https" : "http,https");
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) lib->easySetopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    Body received{&response.getResponseData(), request.getMaxResponseSize()};
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &received);
    // Refused before the body when the server announces its length.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(received.limit));
    lib->easySetopt(curl, CURLOPT_HEADERFUNCTION, appendHeader);
    lib->easySetopt(curl, CURLOPT_HEADERDATA, &response.getResponseHeader());
    if (options.cancel) {
        // The progress callback is off by default; without this line checkCancel would never run.
        lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
        lib->easySetopt(curl, CURLOPT_XFERINFODATA, options.cancel);
    }

    curl_slist* headers = nullptr;
    // Appending returns the list's head. libcurl keeps only the pointer, so the list is freed
    // after the transfer.
    for (const auto& line : request.getHeaders()) headers = lib->slistAppend(headers, line.c_str());
    if (headers) lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);

    const auto& body = request.getRequestData();
    switch (type) {
        case HttpRequest::Type::GET:
            // Only GET follows redirects. A POST answered with 302 ends there and is reported as
            // "HTTP status 302".
            lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            break;
        case HttpRequest::Type::POST:
            lib->easySetopt(curl, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            // Replaces only the verb; a body, if there is one, still goes through the POST fields
            // below.
            lib->easySetopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            lib->easySetopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    const bool sendsBody = type == HttpRequest::Type::DELETE ? options.deleteSendsBody
                                                             : type != HttpRequest::Type::GET;
    // An empty POST still needs its size and a non-null pointer, or libcurl would read the body
    // from its default input. An empty PUT or DELETE sends none.
    if (sendsBody && (!body.empty() || type == HttpRequest::Type::POST)) {
        // The size is given explicitly because the body has no terminator and may contain zero
        // bytes. libcurl does not copy it, so the request must keep it unchanged until easyPerform
        // returns.
        lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        lib->easySetopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }

    const CURLcode result = lib->easyPerform(curl);
    long code = 0;
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // The code stays 0 when no status line arrived. A status can also accompany a failure: a
    // time-out in the middle of a body may leave 200 here with success still false.
    response.setResponseCode(code > 0 ? code : -1);
    // Checked before the general error, since a refusal by appendTo also makes the result differ
    // from CURLE_OK. The partial body is dropped.
    if (received.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        char text[80];
        std::snprintf(text, sizeof text, "response larger than %zu bytes", received.limit);
        response.setErrorBuffer(text);
        response.getResponseData().clear();
    } else if (result != CURLE_OK) {
        response.setErrorBuffer(errorBuffer[0] ? errorBuffer : lib->easyStrerror(result));
    } else if (code < 200 || code > 299) {
        char text[64];
        std::snprintf(text, sizeof text, "HTTP status %ld", code);
        response.setErrorBuffer(text);
    } else {
        response.setSucceed(true);
        response.setErrorBuffer({});
    }
    // Every path after easyInit ends here; the list may be null, which libcurl accepts.
    lib->slistFreeAll(headers);
    lib->easyCleanup(curl);
}

}  // namespace engine

/*
 * Runs one HTTP request to its end on the calling thread and writes the outcome into the response.
 * The response is first reset to a failed state, then a fresh libcurl handle is configured from
 * the request and the options. While the transfer runs, libcurl calls back to append body bytes,
 * gather headers and poll the cancel flag. Afterwards the result is sorted into too large,
 * transfer error, bad status or success, and the handle and header list are freed.
 */
#include "engine/net/CurlTransfer.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

namespace {

// call_once makes concurrent callers wait until the first has finished, so none goes on with
// libcurl half set up.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

void CurlTransfer::globalInit() {
    initCurlOnce();
}

namespace {

// Pairs the response's own buffer with its limit, and records that the limit was the reason for an
// abort.
struct Body {
    std::vector<char>* data;
    std::size_t limit;
    bool tooLarge = false;
};

size_t appendTo(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<Body*>(target);
    const size_t length = size * count;
    // The subtraction cannot wrap, as the buffer starts empty and never grows past the limit. With
    // a limit of 100 and 90 bytes held, a chunk of 20 exceeds the 10 left and is refused whole.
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
    // A status line opens each new header block, so it marks the point where the earlier block is
    // dropped.
    if (length >= 5 && std::memcmp(data, "HTTP/", 5) == 0) out->clear();
    out->insert(out->end(), data, data + length);
    return length;
}

// A non-zero result makes libcurl abort. Relaxed order is enough because the flag guards no other
// data.
int checkCancel(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(flag);
    return cancel && cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

void CurlTransfer::perform(const HttpRequest& request, HttpResponse& response,
                           const Options& options) {
    globalInit();
    // Failure is the starting state, so the early returns below only have to add their text.
    response.setSucceed(false);
    response.setResponseCode(-1);
    response.getResponseData().clear();
    response.getResponseHeader().clear();

    const HttpRequest::Type type = request.getRequestType();
    if (type == HttpRequest::Type::UNKNOWN || request.getUrl().empty()) {
        response.setErrorBuffer("no URL or no request type");
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.setErrorBuffer("cannot create a transfer handle");
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, request.getUrl().c_str());
    // Keeps libcurl from using signals for time-outs, which is unsuitable where several threads
    // run transfers.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                     static_cast<long>(options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(options.transferTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: no redirect from https down to plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                     isHttps(request.getUrl()) ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    Body received{&response.getResponseData(), request.getMaxResponseSize()};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    // Refused before the body when the server announces its length.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(received.limit));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.getResponseHeader());
    if (options.cancel) {
        // Progress callbacks are off by default, and without this line checkCancel would not be
        // called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, options.cancel);
    }

    curl_slist* headers = nullptr;
    for (const auto& line : request.getHeaders())
        headers = curl_slist_append(headers, line.c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const auto& body = request.getRequestData();
    switch (type) {
        case HttpRequest::Type::GET:
            // Only GET follows redirects; a POST answered with 302 ends below as "HTTP status
            // 302".
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            break;
        case HttpRequest::Type::POST:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            // This changes just the method word; a body, if any, comes from the POSTFIELDS options
            // below.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    const bool sendsBody = type == HttpRequest::Type::DELETE ? options.deleteSendsBody
                                                             : type != HttpRequest::Type::GET;
    // POST sets its fields even when empty, as libcurl would otherwise ask its read callback for a
    // body, by default standard input. An empty PUT or DELETE sends none.
    if (sendsBody && (!body.empty() || type == HttpRequest::Type::POST)) {
        // With an explicit size libcurl does not look for a terminating zero, so binary data goes
        // out whole. The bytes are not copied, so the request must stay unchanged until the
        // transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    }

    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // The code stays 0 when no status line arrived, and is reported as -1.
    response.setResponseCode(code > 0 ? code : -1);
    // Tested first, because an abort from appendTo shows up as a mere write error, whose text
    // would hide the real reason. The second condition covers a length announced up front.
    if (received.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        char text[80];
        std::snprintf(text, sizeof text, "response larger than %zu bytes", received.limit);
        response.setErrorBuffer(text);
        response.getResponseData().clear();
    } else if (result != CURLE_OK) {
        response.setErrorBuffer(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    } else if (code < 200 || code > 299) {
        // The body is kept here, so a caller can still read what the server said about the error.
        char text[64];
        std::snprintf(text, sizeof text, "HTTP status %ld", code);
        response.setErrorBuffer(text);
    } else {
        response.setSucceed(true);
        response.setErrorBuffer({});
    }
    // libcurl uses the header list without copying it, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace engine

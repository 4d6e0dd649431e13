// The browser's side of CurlTransfer: the same blocking interface done by the browser's own
// HTTP stack (a synchronous request on the worker thread that calls it), so the clients above
// stay as they are. The browser applies its own rules for redirects, TLS and other origins.
#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// There is no library to set up here, but clients call this through the shared interface.
void CurlTransfer::globalInit() {}

namespace {

// Null for UNKNOWN, which perform() refuses before it starts a fetch.
const char* methodOf(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    return nullptr;
}

}  // namespace

// Fills the response as the libcurl side does, but of the options it reads only the transfer
// time-out, the cancel flag and deleteSendsBody.
void CurlTransfer::perform(const HttpRequest& request, HttpResponse& response,
                           const Options& options) {
    response.setSucceed(false);
    response.setResponseCode(-1);
    response.getResponseData().clear();
    response.getResponseHeader().clear();
    const HttpRequest::Type type = request.getRequestType();
    const char* method = methodOf(type);
    if (!method || request.getUrl().empty()) {
        response.setErrorBuffer("no URL or no request type");
        return;
    }
    // The only look at the flag: once the synchronous fetch has begun, setting it has no effect on
    // this call.
    if (options.cancel && options.cancel->load()) {
        response.setErrorBuffer("cancelled");
        return;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call zeroed the structure, so leaving the last byte alone keeps the name
    // terminated.
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    // Synchronous makes the call below return only when the request is over, load-to-memory puts
    // the body in fetch->data, and replace skips any copy stored in the browser's database.
    attr.attributes =
        EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(options.transferTimeoutSeconds) * 1000u;
    // "Name: value" lines become the name-value list the browser wants, ended by a null.
    std::vector<std::string> parts;
    // "Accept: text/html" gives "Accept" and "text/html"; "X-Empty:" gives an empty value. A line
    // without a colon is skipped, as it would upset the pairing.
    for (const std::string& line : request.getHeaders()) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const size_t start = line.find_first_not_of(' ', colon + 1);
        parts.push_back(line.substr(0, colon));
        parts.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    // Pointers are taken only once parts is complete, because its growth would move the strings.
    // Both vectors must live until the fetch returns.
    std::vector<const char*> headers;
    for (const std::string& p : parts) headers.push_back(p.c_str());
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    const auto& body = request.getRequestData();
    const bool sendsBody = type == HttpRequest::Type::DELETE ? options.deleteSendsBody
                                                             : type != HttpRequest::Type::GET;
    if (sendsBody && !body.empty()) {
        attr.requestData = body.data();
        attr.requestDataSize = body.size();
    }

    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.getUrl().c_str());
    if (!fetch) {
        response.setErrorBuffer("the browser refused the request");
        return;
    }
    const long code = fetch->status;
    // The status is 0 when no answer came, which becomes the -1 that HttpResponse documents.
    response.setResponseCode(code > 0 ? code : -1);
    if (const size_t length = emscripten_fetch_get_response_headers_length(fetch)) {
        // One extra byte for the terminator, which is not copied into the response.
        std::vector<char> text(length + 1);
        emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
        response.getResponseHeader().assign(text.begin(), text.begin() + length);
    }
    const size_t limit = request.getMaxResponseSize();
    // The browser has already loaded the whole body by now; the limit decides whether it is passed
    // on. An oversized one leaves the response data empty.
    if (fetch->numBytes > limit) {
        char text[80];
        std::snprintf(text, sizeof text, "response larger than %zu bytes", limit);
        response.setErrorBuffer(text);
    } else if (code <= 0) {
        response.setErrorBuffer("no answer (the server is down or the browser refused)");
    } else {
        // numBytes is 64 bits wide and size_t may be narrower; the limit check above ensures that
        // the value fits.
        const auto bytes = static_cast<size_t>(fetch->numBytes);
        response.getResponseData().assign(fetch->data, fetch->data + bytes);
        // The body was copied first, so the caller can still read the page sent with a 404.
        if (code < 200 || code > 299) {
            char text[64];
            std::snprintf(text, sizeof text, "HTTP status %ld", code);
            response.setErrorBuffer(text);
        } else {
            response.setSucceed(true);
            response.setErrorBuffer({});
        }
    }
    // Frees the fetch together with its data, so everything needed must have been copied before.
    emscripten_fetch_close(fetch);
}

}  // namespace engine

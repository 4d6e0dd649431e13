#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// A member function of a reference-counted target, for callers that answer through an object.
using SEL_HttpResponse = void (Ref::*)(HttpClient*, HttpResponse*);
#define httpresponse_selector(SELECTOR) static_cast<::engine::SEL_HttpResponse>(&SELECTOR)

// What to fetch and whom to tell. Filled on the main thread, then handed to HttpClient, which
// keeps it alive until the response was delivered.
class HttpRequest : public Ref {
public:
    enum class Type { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };
    // Called with the client (null when the client is already gone) and the response.
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;
    ~HttpRequest() override;
    ENGINE_CREATE_FUNC(HttpRequest)
    bool init() { return true; }

    void setUrl(std::string url) { _url = std::move(url); }
    [[nodiscard]] const std::string& getUrl() const { return _url; }
    // The URL as logs may show it: without its query, fragment and user information, which
    // can carry tokens and passwords.
    [[nodiscard]] std::string getUrlForLog() const;

    // A larger response body fails the request ("response larger than N bytes") instead of
    // filling memory.
    static constexpr std::size_t kDefaultMaxResponseSize = std::size_t{16} << 20;
    void setMaxResponseSize(std::size_t bytes) { _maxResponseSize = bytes; }
    [[nodiscard]] std::size_t getMaxResponseSize() const { return _maxResponseSize; }

    void setRequestType(Type type) { _type = type; }
    [[nodiscard]] Type getRequestType() const { return _type; }

    // Whole header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    [[nodiscard]] const std::vector<std::string>& getHeaders() const { return _headers; }

    void setRequestData(const char* data, size_t size) { _body.assign(data, data + size); }
    [[nodiscard]] const std::vector<char>& getRequestData() const { return _body; }

    void setTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] const std::string& getTag() const { return _tag; }

    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    [[nodiscard]] const Callback& getResponseCallback() const { return _callback; }
    // The target is retained until the request goes. Used when no function callback is set.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    [[nodiscard]] Ref* getTarget() const { return _target; }
    [[nodiscard]] SEL_HttpResponse getSelector() const { return _selector; }
    // Calls whichever callback is set; false when there is none.
    bool invokeCallback(HttpClient* client, HttpResponse* response) const;

    // Not owned; for the caller's bookkeeping.
    void setUserData(void* data) { _userData = data; }
    [[nodiscard]] void* getUserData() const { return _userData; }

private:
    std::string _url;
    std::size_t _maxResponseSize = kDefaultMaxResponseSize;
    Type _type = Type::UNKNOWN;
    std::vector<std::string> _headers;
    std::vector<char> _body;
    std::string _tag;
    Callback _callback;
    Ref* _target = nullptr;
    SEL_HttpResponse _selector = nullptr;
    void* _userData = nullptr;
};

}  // namespace engine

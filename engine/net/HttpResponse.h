#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

// The outcome of one transfer. Holds a reference to its request.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    [[nodiscard]] HttpRequest* getHttpRequest() const { return _request; }

    // True when the transfer completed with a 2xx status.
    [[nodiscard]] bool isSucceed() const { return _succeed; }
    void setSucceed(bool succeed) { _succeed = succeed; }

    // The HTTP status, -1 when no response arrived at all.
    [[nodiscard]] long getResponseCode() const { return _responseCode; }
    void setResponseCode(long code) { _responseCode = code; }

    [[nodiscard]] const std::vector<char>& getResponseData() const { return _data; }
    [[nodiscard]] std::vector<char>& getResponseData() { return _data; }
    [[nodiscard]] std::string getResponseDataString() const {
        return std::string(_data.begin(), _data.end());
    }
    // The raw header block of the final response.
    [[nodiscard]] const std::vector<char>& getResponseHeader() const { return _header; }
    [[nodiscard]] std::vector<char>& getResponseHeader() { return _header; }

    // Why the transfer failed; empty on success.
    [[nodiscard]] const std::string& getErrorBuffer() const { return _error; }
    void setErrorBuffer(std::string error) { _error = std::move(error); }

private:
    HttpRequest* _request;  // retained
    bool _succeed = false;
    long _responseCode = -1;
    std::vector<char> _data;
    std::vector<char> _header;
    std::string _error;
};

}  // namespace engine

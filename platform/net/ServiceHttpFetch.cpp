// In the browser the services are the page's own origin, reached through the browser's HTTP
// stack by the engine's transfer; the rules of ServiceHttp.h hold as on the desktop.
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "platform/net/ServiceEndpoint.h"
#include "platform/net/ServiceHttp.h"

namespace {

ServiceReply perform(const std::string& path, const std::string* formBody, int timeoutMs) {
    ServiceReply reply;
    const std::string base = serviceBaseUrl();
    if (base.empty()) return reply;
    // Reference counts belong to the main thread; this request never leaves the stack.
    engine::HttpRequest request;
    request.setUrl(base + path);
    request.setMaxResponseSize(kMaxServiceReply);
    if (formBody) {
        request.setRequestType(engine::HttpRequest::Type::POST);
        request.setHeaders({"Content-Type: application/x-www-form-urlencoded"});
        request.setRequestData(formBody->data(), formBody->size());
    } else {
        request.setRequestType(engine::HttpRequest::Type::GET);
    }
    engine::HttpResponse response(&request);
    engine::CurlTransfer::Options options;
    options.transferTimeoutSeconds = (timeoutMs + 999) / 1000;
    engine::CurlTransfer::perform(request, response, options);
    if (response.getResponseCode() <= 0 ||
        response.getErrorBuffer().rfind("response larger", 0) == 0) {
        engine::logInfo("services: no answer for %s (%s)", path.c_str(),
                        response.getErrorBuffer().c_str());
        return reply;
    }
    reply.status = static_cast<int>(response.getResponseCode());
    reply.body = response.getResponseDataString();
    return reply;
}

}  // namespace

ServiceReply serviceGet(const std::string& path, int timeoutMs) {
    return perform(path, nullptr, timeoutMs);
}

ServiceReply servicePost(const std::string& path, const std::string& formBody, int timeoutMs) {
    return perform(path, &formBody, timeoutMs);
}

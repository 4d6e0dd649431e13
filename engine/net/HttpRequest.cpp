/*
 * Keeps the callback target alive, cleans URLs for logging and hands a response to one callback,
 * the function object taking precedence over the target.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest::~HttpRequest() {
    if (_target) _target->release();
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    // Retaining before releasing keeps the object alive when the same target is set again.
    if (target) target->retain();
    if (_target) _target->release();
    _target = target;
    _selector = selector;
}

std::string HttpRequest::getUrlForLog() const {
    std::string url = _url.substr(0, _url.find_first_of("?#"));
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = url.find('/', hostStart);
    // The search runs backwards from the end of the host, so an @ in the path stays: u:p@h/x@y
    // becomes h/x@y.
    const std::size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart) url.erase(hostStart, at + 1 - hostStart);
    return url;
}

bool HttpRequest::invokeCallback(HttpClient* client, HttpResponse* response) const {
    if (_callback) {
        _callback(client, response);
        return true;
    }
    if (_target && _selector) {
        (_target->*_selector)(client, response);
        return true;
    }
    return false;
}

}  // namespace engine

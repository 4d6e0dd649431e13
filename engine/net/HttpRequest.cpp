#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest::~HttpRequest() {
    if (_target) _target->release();
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    if (target) target->retain();
    if (_target) _target->release();
    _target = target;
    _selector = selector;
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

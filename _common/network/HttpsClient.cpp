#include "_common/network/HttpsClient.h"

#include <string>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WorkInFlight.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace {

constexpr const char* kDispatchKey = "dispatchResponseCallbacks";
constexpr int kMaxRedirects = 5;

std::mutex g_instanceMutex;
HttpsClient* g_instance = nullptr;  // guarded by g_instanceMutex

bool isInstance(const HttpsClient* client) {
    std::lock_guard lock(g_instanceMutex);
    return g_instance == client;
}

// From send until the answer (or, for a callback request, its release) is posted to the main
// thread.
engine::WorkInFlight& transfers() {
    // Never destroyed: a worker may still finish while the process exits.
    static engine::WorkInFlight& counter = *new engine::WorkInFlight("https client transfers");
    return counter;
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

HttpsClient* HttpsClient::getInstance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = new HttpsClient();
        HttpsClient* client = g_instance;
        // The scheduler belongs to the main thread, and the first use may come from another
        // one; the main thread registers the delivery at its next frame, before any response
        // can ask for it.
        scheduler()->performFunctionInMainThread([client] {
            if (!isInstance(client)) return;
            scheduler()->schedule([client](float dt) { client->dispatchResponseCallbacks(dt); },
                                  client, 0.0f, true, kDispatchKey);
        });
    }
    return g_instance;
}

void HttpsClient::destroyInstance() {
    HttpsClient* client = nullptr;
    {
        std::lock_guard lock(g_instanceMutex);
        client = g_instance;
        g_instance = nullptr;
    }
    if (!client) return;
    scheduler()->unschedule(kDispatchKey, client);
    client->release();
}

HttpsClient::HttpsClient() {
    engine::CurlTransfer::globalInit();
}

HttpsClient::~HttpsClient() {
    _quit = true;
    _pending.release();
    if (_worker.joinable()) _worker.join();
    transfers().end(static_cast<int>(_requests.size()));
    for (auto* response : _requests) response->release();
    for (auto* response : _responses) response->release();
}

void HttpsClient::performTransfer(engine::HttpRequest& request, engine::HttpResponse& response) {
    const auto type = request.getRequestType();
    using Type = engine::HttpRequest::Type;
    if (type != Type::GET && type != Type::POST && type != Type::DELETE) {
        response.setSucceed(false);
        response.setResponseCode(-1);
        response.setErrorBuffer("request type not supported by HttpsClient");
        return;
    }
    engine::CurlTransfer::Options options;
    options.connectTimeoutSeconds = _connectTimeout;
    options.transferTimeoutSeconds = _transferTimeout;
    options.maxRedirects = kMaxRedirects;
    options.cancel = &_quit;
    options.deleteSendsBody = false;
    engine::CurlTransfer::perform(request, response, options);
    // Other 2xx answers (no content, partial content) are not the page or picture asked for.
    if (response.isSucceed() && response.getResponseCode() != 200) {
        response.setSucceed(false);
        response.setErrorBuffer("HTTP status " + std::to_string(response.getResponseCode()));
    }
}

engine::HttpResponse* HttpsClient::sendSync(engine::HttpRequest* request) {
    if (!request) return nullptr;
    auto* response = new engine::HttpResponse(request);
    request->release();  // the response holds it now
    performTransfer(*request, *response);
    // The callback's client parameter names the engine's client, which this is not.
    if (request->getResponseCallback()) request->getResponseCallback()(nullptr, response);
    return response;
}

void HttpsClient::send(engine::HttpRequest* request) {
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
    if (!request) return;
    ++_undelivered;
    // Made here, on the main thread: the response's hold on the request is the only reference
    // the worker sees, and the worker never changes a reference count.
    auto* response = new engine::HttpResponse(request);
    {
        std::lock_guard lock(_requestMutex);
        transfers().begin();
        _requests.push_back(response);
    }
    _pending.release();
}

void HttpsClient::workerLoop() {
    for (;;) {
        _pending.acquire();
        if (_quit) return;
        engine::HttpResponse* response = nullptr;
        {
            std::lock_guard lock(_requestMutex);
            if (_requests.empty()) continue;
            response = _requests.front();
            _requests.pop_front();
        }
        engine::HttpRequest* request = response->getHttpRequest();
        performTransfer(*request, *response);
        if (request->getResponseCallback()) {
            request->getResponseCallback()(nullptr, response);
            // Answered, so it counts as delivered. The release goes to the main thread, where
            // reference counts are kept.
            --_undelivered;
            scheduler()->performFunctionInMainThread([response] { response->release(); });
            transfers().end();
        } else {
            {
                std::lock_guard lock(_responseMutex);
                _responses.push_back(response);
            }
            // The scheduler's registrations belong to the main thread as well.
            HttpsClient* client = this;
            scheduler()->performFunctionInMainThread([client] {
                if (isInstance(client)) scheduler()->resumeTarget(client);
            });
            transfers().end();
        }
    }
}

void HttpsClient::dispatchResponseCallbacks(float) {
    engine::HttpResponse* response = nullptr;
    {
        std::lock_guard lock(_responseMutex);
        if (!_responses.empty()) {
            response = _responses.front();
            _responses.pop_front();
        }
    }
    if (response) {
        --_undelivered;
        engine::HttpRequest* request = response->getHttpRequest();
        if (request->getTarget() && request->getSelector()) {
            (request->getTarget()->*request->getSelector())(nullptr, response);
        }
        response->release();
    }
    if (_undelivered <= 0) scheduler()->pauseTarget(this);
}

#include "_common/network/HttpsClient.h"

#include <curl/curl.h>

#include <cstring>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace {

constexpr const char* kDispatchKey = "dispatchResponseCallbacks";
constexpr long kMaxRedirects = 5;

HttpsClient* g_instance = nullptr;

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

size_t appendData(char* data, size_t size, size_t count, void* target) {
    auto* out = static_cast<std::vector<char>*>(target);
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

int checkQuit(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

HttpsClient* HttpsClient::getInstance() {
    if (!g_instance) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        g_instance = new HttpsClient();
        HttpsClient* client = g_instance;
        scheduler()->schedule([client](float dt) { client->dispatchResponseCallbacks(dt); }, client,
                              0.0f, true, kDispatchKey);
    }
    return g_instance;
}

void HttpsClient::destroyInstance() {
    if (!g_instance) return;
    scheduler()->unschedule(kDispatchKey, g_instance);
    g_instance->release();
    g_instance = nullptr;
}

HttpsClient::HttpsClient() = default;

HttpsClient::~HttpsClient() {
    _quit = true;
    _pending.release();
    if (_worker.joinable()) _worker.join();
    for (auto* response : _requests) response->release();
    for (auto* response : _responses) response->release();
}

void HttpsClient::performTransfer(engine::HttpRequest& request, engine::HttpResponse& response) {
    response.setSucceed(false);
    response.setResponseCode(-1);
    const auto type = request.getRequestType();
    using Type = engine::HttpRequest::Type;
    if (type != Type::GET && type != Type::POST && type != Type::DELETE) {
        response.setErrorBuffer("request type not supported by HttpsClient");
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.setErrorBuffer("cannot create a transfer handle");
        return;
    }
    // One buffer per transfer: the worker and synchronous callers run at the same time.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(_transferTimeout));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_connectTimeout));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkQuit);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_quit);

    curl_slist* headers = nullptr;
    for (const auto& line : request.getHeaders())
        headers = curl_slist_append(headers, line.c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_easy_setopt(curl, CURLOPT_URL, request.getUrl().c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.getResponseData());
    const auto& body = request.getRequestData();
    if (type == Type::GET) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        const bool withBody = type == Type::POST && !body.empty();
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE,
                         withBody ? static_cast<long>(body.size()) : 0L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, withBody ? body.data() : "");
        if (type == Type::DELETE) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    }

    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response.setResponseCode(code > 0 ? code : -1);
    if (result == CURLE_OK && code == 200) {
        response.setSucceed(true);
        response.setErrorBuffer({});
    } else if (result != CURLE_OK) {
        response.setErrorBuffer(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    } else {
        response.setErrorBuffer("HTTP status " + std::to_string(code));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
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
        } else {
            {
                std::lock_guard lock(_responseMutex);
                _responses.push_back(response);
            }
            // The scheduler's registrations belong to the main thread as well.
            HttpsClient* client = this;
            scheduler()->performFunctionInMainThread([client] {
                if (g_instance == client) scheduler()->resumeTarget(client);
            });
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

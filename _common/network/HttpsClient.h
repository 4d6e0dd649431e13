#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>

#include "engine/base/Ref.h"

namespace engine {
class HttpRequest;
class HttpResponse;
}  // namespace engine

// Fetches web pages and pictures from other hosts through the engine's libcurl transfer:
// synchronously on the calling thread (sendSync), or on one background worker (send) with delivery
// on the main thread through the frame scheduler. Every transfer allows only http and https (also
// on redirects, which only GET follows, at most five), verifies the peer against the system's
// certificates, and has its own error buffer. A transfer succeeds when it completes with
// status 200. A sent request counts as work in flight (WorkInFlight) until its answer is posted
// to the main thread.
class HttpsClient : public engine::Ref {
public:
    // Made on first use, from any thread; the per-frame delivery is registered on the main
    // thread at its next frame, paused until there is something to deliver.
    static HttpsClient* getInstance();
    // Removes the registration, stops the worker and frees the client.
    static void destroyInstance();

    // Blocks for up to the time-outs; run it off the main thread. Takes over the caller's
    // reference to `request` and returns a response that the caller releases; the request's
    // function callback (when set) is called with the response before this returns.
    engine::HttpResponse* sendSync(engine::HttpRequest* request);

    // Queues the request for the worker. A request with a function callback is answered on the
    // worker thread (touch game state only by posting to the main thread); others are answered
    // on the main thread through their target and selector. Null only starts the worker.
    void send(engine::HttpRequest* request);

    // Main thread, every frame while something is undelivered: delivers one response.
    void dispatchResponseCallbacks(float dt);

    // Requests sent and not answered yet.
    [[nodiscard]] int getUndeliveredCount() const { return _undelivered; }

    [[nodiscard]] int getConnectTimeout() const { return _connectTimeout; }
    [[nodiscard]] int getTransferTimeout() const { return _transferTimeout; }

private:
    HttpsClient();
    ~HttpsClient() override;

    void performTransfer(engine::HttpRequest& request, engine::HttpResponse& response);
    void workerLoop();

    int _connectTimeout = 30;
    int _transferTimeout = 60;

    std::mutex _requestMutex;
    std::deque<engine::HttpResponse*> _requests;  // prepared responses, each holding its request
    std::mutex _responseMutex;
    std::deque<engine::HttpResponse*> _responses;
    std::counting_semaphore<> _pending{0};
    std::thread _worker;
    std::atomic<bool> _quit{false};
    std::atomic<int> _undelivered{0};
};

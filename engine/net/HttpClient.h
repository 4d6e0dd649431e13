#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;
class HttpResponse;

// Performs requests on worker threads and delivers each response on the main thread, through
// the dispatcher (by default the director's scheduler queue, drained at the start of a frame).
// `send` runs requests one after another on one worker; `sendImmediate` starts a transfer of its
// own at once. Call both from the main thread: reference counts are only touched there. Each
// request counts as work in flight (WorkInFlight) until its answer is handed to the dispatcher.
class HttpClient {
public:
    // Runs a function on the main thread at its next opportunity; must be thread-safe.
    using Dispatcher = std::function<void(std::function<void()>)>;

    static HttpClient* getInstance();
    // Stops the workers and frees the client. Transfers in flight are cut short and delivered
    // as failed; requests still queued are dropped without a callback. Deliveries that run
    // after this get a null client.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    // An empty dispatcher keeps responses until dispatchPendingResponses().
    void setDispatcher(Dispatcher dispatcher);
    // Runs the responses that wait for the main thread when no dispatcher is set; returns how
    // many were delivered.
    int dispatchPendingResponses();

    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    [[nodiscard]] int getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForRead(int seconds) { _transferTimeout = seconds; }
    [[nodiscard]] int getTimeoutForRead() const { return _transferTimeout; }
    // Certificates to trust instead of the system's store (empty restores the system's).
    void setCaFile(const std::string& path);

private:
    struct Shared;

    HttpClient();
    ~HttpClient();

    void workerLoop();
    void perform(HttpResponse* response);
    void deliver(HttpResponse* response);
    void reapFinishedImmediates();

    std::atomic<int> _connectTimeout{30};
    std::atomic<int> _transferTimeout{60};

    std::shared_ptr<Shared> _shared;
    std::atomic<bool> _quit{false};

    std::mutex _queueMutex;
    std::condition_variable _queueReady;
    std::deque<HttpResponse*> _queue;  // each holds its request
    std::thread _worker;

    struct Immediate {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Immediate> _immediates;  // main thread only
};

}  // namespace engine

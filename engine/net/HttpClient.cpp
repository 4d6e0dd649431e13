/*
 * Runs HTTP requests on background threads and hands their answers to a dispatcher, by default the
 * main thread's scheduler. Queued requests share one worker and run in order, while immediate ones
 * get a thread each; both go through perform() and then deliver(). State that deliveries need
 * lives in a shared block, so a task that runs after the client is destroyed finds a null client
 * rather than a dangling one. Shutdown raises the quit flag, which also cancels running transfers,
 * then joins the threads.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WorkInFlight.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// What deliveries still reach after the client is gone.
struct HttpClient::Shared {
    // Guards the fields below, which worker threads read while the setters may change them.
    std::mutex mutex;
    HttpClient* client = nullptr;  // null once destroyed
    Dispatcher dispatcher;
    std::string caFile;
    std::deque<std::function<void()>> pending;  // used while no dispatcher is set
};

namespace {
HttpClient* g_instance = nullptr;

// From send until the answer is handed to the dispatcher.
WorkInFlight& transfers() {
    // Never destroyed: a worker may still finish while the process exits.
    static WorkInFlight& counter = *new WorkInFlight("http transfers");
    return counter;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!g_instance) g_instance = new HttpClient();
    return g_instance;
}

// Blocks until the running transfers have ended; a later getInstance() makes a new client.
void HttpClient::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

HttpClient::HttpClient() : _shared(std::make_shared<Shared>()) {
    CurlTransfer::globalInit();
    _shared->client = this;
    // Taken here, on the main thread: the shared scheduler lives for the whole process.
    Scheduler* scheduler = Scheduler::getShared();
    _shared->dispatcher = [scheduler](std::function<void()> task) {
        scheduler->performFunctionInMainThread(std::move(task));
    };
}

HttpClient::~HttpClient() {
    // Set before the joins, as each transfer polls this flag and would otherwise run until it
    // finished or timed out.
    _quit = true;
    {
        // Taking the lock means that the worker is either already waiting, and gets the signal, or
        // has yet to test the flag. Without it the signal could fall between test and wait and be
        // lost.
        std::lock_guard lock(_queueMutex);
        _queueReady.notify_all();
    }
    if (_worker.joinable()) _worker.join();
    for (auto& immediate : _immediates) immediate.thread.join();
    // Requests still queued have been counted by send() but will not reach deliver(), so the
    // counter is settled and the responses are released here, without a callback.
    transfers().end(static_cast<int>(_queue.size()));
    for (HttpResponse* response : _queue) response->release();
    std::lock_guard lock(_shared->mutex);
    _shared->client = nullptr;
}

void HttpClient::setDispatcher(Dispatcher dispatcher) {
    std::lock_guard lock(_shared->mutex);
    _shared->dispatcher = std::move(dispatcher);
}

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard lock(_shared->mutex);
    _shared->caFile = path;
}

int HttpClient::dispatchPendingResponses() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(_shared->mutex);
        // Swapping lets the tasks run without the lock, which each of them takes itself. Answers
        // that arrive meanwhile wait for the next call.
        ready.swap(_shared->pending);
    }
    for (auto& task : ready) task();
    return static_cast<int>(ready.size());
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto* response = new HttpResponse(request);
    transfers().begin();
    std::lock_guard lock(_queueMutex);
    // The worker starts with the first request. Checking under the queue lock keeps two senders
    // from starting two.
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
    _queue.push_back(response);
    _queueReady.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    if (!request) return;
    // Finished threads are joined here, so the list does not grow with each call. It has no lock,
    // so calls must not overlap.
    reapFinishedImmediates();
    auto* response = new HttpResponse(request);
    transfers().begin();
    auto done = std::make_shared<std::atomic<bool>>(false);
    _immediates.push_back({std::thread([this, response, done] {
                               perform(response);
                               deliver(response);
                               *done = true;
                           }),
                           done});
}

void HttpClient::reapFinishedImmediates() {
    for (auto it = _immediates.begin(); it != _immediates.end();) {
        // The flag is set as the thread's last step, after delivery, so this join hardly waits.
        if (*it->done) {
            it->thread.join();
            it = _immediates.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::workerLoop() {
    for (;;) {
        HttpResponse* response = nullptr;
        {
            std::unique_lock lock(_queueMutex);
            _queueReady.wait(lock, [this] { return _quit || !_queue.empty(); });
            // Quitting takes precedence over queued work; what remains is left to the destructor.
            if (_quit) return;
            response = _queue.front();
            _queue.pop_front();
        }
        perform(response);
        deliver(response);
    }
}

void HttpClient::perform(HttpResponse* response) {
    CurlTransfer::Options options;
    options.connectTimeoutSeconds = _connectTimeout;
    options.transferTimeoutSeconds = _transferTimeout;
    options.cancel = &_quit;
    {
        // The path is copied under the lock, so setCaFile affects later transfers and not one
        // already running.
        std::lock_guard lock(_shared->mutex);
        options.caFile = _shared->caFile;
    }
    CurlTransfer::perform(*response->getHttpRequest(), *response, options);
    if (!response->isSucceed() && !_quit) {
        logWarning("HttpClient: %s failed: %s", response->getHttpRequest()->getUrlForLog().c_str(),
                   response->getErrorBuffer().c_str());
    }
}

void HttpClient::deliver(HttpResponse* response) {
    // A transfer that succeeded before the shutdown keeps its result; only failures are
    // relabelled.
    if (_quit && !response->isSucceed()) {
        response->setErrorBuffer("cancelled: the HTTP client was shut down");
    }
    std::shared_ptr<Shared> shared = _shared;
    // Released with the task even when the queue drops it without running it. The worker keeps
    // no copy, so the release happens where the task ends: on the main thread.
    auto held = std::shared_ptr<HttpResponse>(response, [](HttpResponse* r) { r->release(); });
    auto task = [shared, held = std::move(held)] {
        HttpClient* client = nullptr;
        {
            // The lock covers just the read, so a callback may call setters that take the same
            // mutex.
            std::lock_guard lock(shared->mutex);
            client = shared->client;
        }
        held->getHttpRequest()->invokeCallback(client, held.get());
    };
    std::unique_lock lock(shared->mutex);
    if (shared->dispatcher) {
        // The dispatcher is copied and called unlocked, because one that runs the task at once
        // would lock this mutex again and deadlock.
        Dispatcher dispatcher = shared->dispatcher;
        lock.unlock();
        dispatcher(std::move(task));
    } else {
        shared->pending.push_back(std::move(task));
        lock.unlock();
    }
    // Matches the begin() in send() or sendImmediate(), once the task has been handed over or
    // stored.
    transfers().end();
}

}  // namespace engine

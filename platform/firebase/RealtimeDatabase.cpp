/*
 * Reads nodes of a database tree over HTTP, once through a worker thread or repeatedly through a
 * polling thread. AddValueListener stores an entry and wakes the poller, which reads each
 * listener's path, compares the JSON with the last one told and calls back on a difference. The
 * mutex guards the listener map and the quit flag, and is released during requests and callbacks.
 * Each listener holds one count in firstReads, given back after its first read, on removal or in
 * the destructor.
 */
#include "platform/firebase/RealtimeDatabase.h"

#include <chrono>
#include <regex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WorkInFlight.h"
#include "platform/net/ServiceHttp.h"

namespace firebase::database {

namespace {

engine::WorkInFlight& firstReads() {
    // Never destroyed: a worker may still finish while the process exits.
    static engine::WorkInFlight& counter =
        *new engine::WorkInFlight("database listeners' first reads");
    return counter;
}

}  // namespace

// The poller starts using the other members at once, so `_poller` has to stay the last one
// declared.
RealtimeDatabase::RealtimeDatabase(int pollMs) : _pollMs(pollMs), _poller([this] { pollLoop(); }) {}

RealtimeDatabase::~RealtimeDatabase() {
    {
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_all();
    _poller.join();
    // With the poller joined nothing else touches the map here, so the counts of listeners never
    // read can be given back without the lock.
    for (const auto& [id, l] : _listeners)
        if (!l.tried) firstReads().end();
}

bool RealtimeDatabase::isValidPath(const std::string& path) {
    static const std::regex pattern("[A-Za-z0-9_-]{1,128}(/[A-Za-z0-9_-]{1,128})*");
    return std::regex_match(path, pattern);
}

bool RealtimeDatabase::read(const std::string& path, DataSnapshot& out, std::string& json) {
    const ServiceReply reply = serviceGet("/db/" + path);
    if (!reply.ok()) return false;
    const auto slash = path.rfind('/');
    // The key is the last path segment: "users/42" gives "42", and a path without a slash is its
    // own key.
    out = DataSnapshot::fromJson(slash == std::string::npos ? path : path.substr(slash + 1),
                                 reply.body);
    if (!out.isValid()) {
        engine::logInfo("database: %s is not JSON", path.c_str());
        return false;
    }
    // Writing the parsed tree out again normalises whitespace, so a reply that differs only in its
    // spacing does not count as a change.
    json = out.toJson();
    return true;
}

void RealtimeDatabase::GetValue(const std::string& path,
                                std::function<void(bool, const DataSnapshot&)> done) {
    // The task captures the path and callback but not `this`, since read is static.
    _worker.post([path, done = std::move(done)] {
        DataSnapshot snapshot;
        std::string json;
        const bool ok = read(path, snapshot, json);
        if (done) done(ok, ok ? snapshot : DataSnapshot());
    });
}

int RealtimeDatabase::AddValueListener(const std::string& path, ValueCallback callback) {
    int id = 0;
    {
        std::lock_guard lock(_mutex);
        id = _nextId++;
        _listeners[id] = Listener{path, std::move(callback), {}, false, false};
        // Counted under the same lock as the insertion, so the poller cannot finish the first read
        // and give the count back before it was taken.
        firstReads().begin();
    }
    _wake.notify_all();
    return id;
}

void RealtimeDatabase::RemoveValueListener(int id) {
    std::lock_guard lock(_mutex);
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    if (!it->second.tried) firstReads().end();
    _listeners.erase(it);
}

size_t RealtimeDatabase::listenerCount() {
    std::lock_guard lock(_mutex);
    return _listeners.size();
}

void RealtimeDatabase::pollLoop() {
    std::unique_lock lock(_mutex);
    while (!_quit) {
        // Ids and paths are copied so that the slow requests run unlocked and listeners can come
        // and go meanwhile.
        std::vector<std::pair<int, std::string>> due;
        for (const auto& [id, l] : _listeners) due.emplace_back(id, l.path);
        lock.unlock();
        for (const auto& [id, path] : due) {
            DataSnapshot snapshot;
            std::string json;
            const bool answered = read(path, snapshot, json);
            ValueCallback callback;
            bool first = false;
            {
                std::lock_guard relock(_mutex);
                auto it = _listeners.find(id);
                // Removed during the read: RemoveValueListener has already settled its count, so
                // nothing is told or ended here.
                if (it == _listeners.end()) continue;
                first = !it->second.tried;
                it->second.tried = true;
                // `reported` separates "nothing told yet" from an equal value. If the first read
                // fails and the second gives 5, the 5 is told; another 5 after that is not.
                if (answered && !(it->second.reported && it->second.last == json)) {
                    it->second.last = json;
                    it->second.reported = true;
                    callback = it->second.callback;
                }
            }
            // Called without the lock, so a callback may itself add or remove listeners.
            if (callback) callback(snapshot);
            if (first) firstReads().end();
        }
        lock.lock();
        // Sleeps for the poll interval, but ends early on quit or when a listener has not been
        // tried, such as one added during the round just finished.
        _wake.wait_for(lock, std::chrono::milliseconds(_pollMs), [this] {
            if (_quit) return true;
            // A listener whose first read failed tries again on the next round, not at once.
            for (const auto& [id, l] : _listeners)
                if (!l.tried) return true;
            return false;
        });
    }
}

}  // namespace firebase::database

#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/TaskThread.h"
#include "platform/firebase/DataSnapshot.h"

namespace firebase::database {

// The realtime database tree of the services server ("/db/PATH"): one-shot reads and value
// listeners. Answers arrive on the database's own threads. A listener's first read counts as work
// in flight (WorkInFlight) until its answer has been told; later changes are not waited for.
class RealtimeDatabase {
public:
    using ValueCallback = std::function<void(const DataSnapshot&)>;

    // Listeners re-read their paths this often and are told when the value changed.
    explicit RealtimeDatabase(int pollMs = 2000);
    ~RealtimeDatabase();
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    // Keys of letters, digits, "_" and "-" joined with "/".
    [[nodiscard]] static bool isValidPath(const std::string& path);

    // `done(true, value)` with the node (which may not exist); `done(false, {})` when the server
    // is down, slow, answers an error or a text that is not JSON.
    void GetValue(const std::string& path, std::function<void(bool, const DataSnapshot&)> done);
    // Returns an id for removal; the first answer is always reported.
    int AddValueListener(const std::string& path, ValueCallback callback);
    void RemoveValueListener(int id);
    [[nodiscard]] size_t listenerCount();

    void waitIdle() { _worker.waitIdle(); }

private:
    struct Listener {
        std::string path;
        ValueCallback callback;
        std::string last;
        bool reported = false;
        bool tried = false;  // the first read has been done (and told, when it answered)
    };
    static bool read(const std::string& path, DataSnapshot& out, std::string& json);
    void pollLoop();

    TaskThread _worker;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::map<int, Listener> _listeners;
    int _nextId = 1;
    int _pollMs;
    bool _quit = false;
    std::thread _poller;
};

}  // namespace firebase::database

#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}
class ServicesStore;

// The local services server: the common server API, the Remote Config values, the realtime
// database tree, the leaderboards, and the store pages and icons of promoted apps. All state is
// in the store's database, so several servers may share one database.
class ServicesServer {
public:
    // Largest request body accepted; bigger ones get 413.
    static constexpr size_t kMaxBody = 1 << 20;

    ServicesServer();
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Opens the database and listens on `host`:`port` (0 picks a free port) on a thread of its
    // own. False with one log line when either fails.
    bool start(const std::string& dbPath, const std::string& host = "127.0.0.1", int port = 0);
    // Serves on the calling thread until stop() (the stand-alone program).
    bool run(const std::string& dbPath, const std::string& host, int port);
    void stop();
    // Also serves the built web page in `dir` (see WebPage.h); set before start() or run().
    void setWebRoot(std::string dir) { _webRoot = std::move(dir); }

    [[nodiscard]] int port() const { return _port; }
    // "http://HOST:PORT", no trailing slash.
    [[nodiscard]] std::string baseUrl() const;
    [[nodiscard]] ServicesStore& store() { return *_store; }

private:
    bool prepare(const std::string& dbPath, const std::string& host, int port);
    void installRoutes();

    std::unique_ptr<ServicesStore> _store;
    std::unique_ptr<httplib::Server> _http;
    std::thread _thread;
    std::string _host;
    int _port = 0;
    std::string _webRoot;
};

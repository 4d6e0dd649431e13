#pragma once

#include <memory>
#include <string>
#include <thread>

class HttpServer;
class ServicesStore;

// The local services server: the common server API, the Remote Config values, the realtime
// database tree, the leaderboards, and the store pages and icons of promoted apps. All state is
// in the store's database, so several servers may share one database.
class ServicesServer {
public:
    ServicesServer();
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Required of the writing routes (PUT /rc, PUT /db) as "Authorization: Bearer TOKEN";
    // a server that listens beyond loopback refuses those routes without one. Set before start.
    void setOperatorToken(std::string token) { _operatorToken = std::move(token); }

    // Serves this store instead of opening one at start. Set before start.
    void useStore(std::unique_ptr<ServicesStore> store);

    // Opens the database (a SQLite file or a postgresql:// address) and listens on
    // `host`:`port` (0 picks a free port) on a thread of its own. False with one log line when
    // either fails.
    bool start(const std::string& database, const std::string& host = "127.0.0.1", int port = 0);
    // Serves on the calling thread until stop() (the stand-alone program).
    bool run(const std::string& database, const std::string& host, int port);
    void stop();
    // Also serves the built web page in `dir` (see WebPage.h); set before start() or run().
    void setWebRoot(std::string dir) { _webRoot = std::move(dir); }

    [[nodiscard]] int port() const { return _port; }
    // "http://HOST:PORT" ("http://[::1]:PORT" for IPv6), no trailing slash.
    [[nodiscard]] std::string baseUrl() const { return formatBaseUrl(_host, _port); }
    [[nodiscard]] static std::string formatBaseUrl(const std::string& host, int port);
    [[nodiscard]] ServicesStore& store() { return *_store; }
    // 127.0.0.0/8, ::1 and "localhost".
    [[nodiscard]] static bool isLoopback(const std::string& host);

private:
    bool prepare(const std::string& database, const std::string& host, int port);
    void installGuards();
    void installRoutes();

    std::unique_ptr<ServicesStore> _store;
    std::unique_ptr<HttpServer> _http;
    std::thread _thread;
    std::string _host;
    std::string _operatorToken;
    int _port = 0;
    std::string _webRoot;
};

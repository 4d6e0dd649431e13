#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The resolver headers pulled in above define DELETE as a macro, which would rename the
// request type of the same name in every test that includes this file.
#ifdef DELETE
#undef DELETE
#endif

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

// A real HTTP (or HTTPS) server on 127.0.0.1 and a free port, serving on its own thread for
// the lifetime of the object. The standard routes cover what the client tests need.
class LocalHttpServer {
public:
    LocalHttpServer() : _server(std::make_unique<httplib::Server>()), _scheme("http") {
        installStandardRoutes();
    }
    // HTTPS with the given PEM files.
    LocalHttpServer(const std::string& certFile, const std::string& keyFile)
        : _server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())),
          _scheme("https") {
        installStandardRoutes();
    }
    ~LocalHttpServer() {
        _stallReleased = true;
        _server->stop();
        if (_thread.joinable()) _thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Add routes before start().
    httplib::Server& routes() { return *_server; }

    // False when the server could not listen (for example HTTPS without usable PEM files).
    bool start() {
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server->listen_after_bind(); });
        for (int i = 0; i < 500 && !_server->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return _server->is_running();
    }

    [[nodiscard]] int port() const { return _port; }
    // Requests that "/stall" has taken in so far.
    [[nodiscard]] int stalledRequests() const { return _stalled; }
    [[nodiscard]] std::string url(const std::string& path) const {
        return _scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    // A port on 127.0.0.1 that nothing listens on (bound once, then released).
    static int closedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
            port = ntohs(addr.sin_port);
        }
        ::close(fd);  // never listened: connections are refused
        return port;
    }

private:
    void installStandardRoutes() {
        auto& s = *_server;
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        const auto redirect = [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello", 302);
        };
        s.Get("/redirect", redirect);
        s.Post("/redirect", redirect);
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop", 302);
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname", 302);
        });
        s.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("url"), 302);
        });
        // N bytes of 'x', announced by Content-Length.
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // N bytes of 'x' in chunks, with no length announced.
        s.Get(R"(/streamed/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "text/plain",
                [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    const std::string chunk(std::min<std::size_t>(64 * 1024, total - sent), 'x');
                    if (!chunk.empty() && !sink.write(chunk.data(), chunk.size())) return false;
                    sent += chunk.size();
                    if (sent >= total) sink.done();
                    return true;
                });
        });
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("X-Test") + " " + req.body,
                            "text/plain");
        };
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Delete("/echo", echo);
        s.Get("/echo", echo);
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("slow", "text/plain");
        });
        // Answers only when the server goes (or after 10 s).
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++_stalled;
            for (int i = 0; i < 1000 && !_stallReleased; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.set_content("stalled", "text/plain");
        });
    }

    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stallReleased{false};
    std::atomic<int> _stalled{0};
};

}  // namespace testsupport

#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

thread_local bool t_closeAfterReply = false;

// Slices of waiting, so a stopping server is noticed soon.
constexpr int kSliceMs = 50;

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET6) {
        const auto& a6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &a6.sin6_addr, text, sizeof text);
        port = ntohs(a6.sin6_port);
    } else {
        const auto& a4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &a4.sin_addr, text, sizeof text);
        port = ntohs(a4.sin_port);
    }
    ip = text;
}

// A connection's stream: buffered reads that give up at the request's deadline, writes with
// a timeout.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, int writeSeconds) : _sock(sock), _writeMs(writeSeconds * 1000) {}

    void startRequest(Clock::time_point deadline) { _deadline = deadline; }

    // Waits up to `idle` for the next request's first byte; false when none comes, the peer
    // closed, or `stopping` says the server is going.
    template <class Stopping>
    bool awaitRequest(std::chrono::milliseconds idle, const Stopping& stopping) {
        if (_begin < _end) return true;
        const auto until = Clock::now() + idle;
        while (!stopping()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            const int r = pollFor(POLLIN, std::min<int>(kSliceMs, static_cast<int>(left.count())));
            if (r < 0) return false;
            if (r > 0) return true;
        }
        return false;
    }

    bool is_readable() const override { return _begin < _end || waitReadable(); }
    bool is_writable() const override { return pollFor(POLLOUT, _writeMs) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        if (_begin == _end) {
            if (!waitReadable()) return -1;
            ssize_t n;
            do n = ::recv(_sock, _buffer, sizeof _buffer, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            _begin = 0;
            _end = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, _end - _begin);
        std::memcpy(ptr, _buffer + _begin, n);
        _begin += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do n = ::send(_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }
    socket_t socket() const override { return _sock; }

private:
    int pollFor(short events, int ms) const {
        pollfd p{_sock, events, 0};
        int r;
        do r = ::poll(&p, 1, ms);
        while (r < 0 && errno == EINTR);
        return r;
    }
    bool waitReadable() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - Clock::now());
        return left.count() > 0 && pollFor(POLLIN, static_cast<int>(left.count())) > 0;
    }

    int _sock;
    int _writeMs;
    Clock::time_point _deadline = Clock::now();
    char _buffer[4096];
    size_t _begin = 0;
    size_t _end = 0;
};

}  // namespace

HttpServer::HttpServer() {
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Headers and body go out in separate writes: without this each reply waits for the
    // peer's delayed acknowledgement.
    set_tcp_nodelay(true);
    set_write_timeout(5, 0);
    // Only what the replies' Keep-Alive header says; the connection loop below decides.
    set_keep_alive_timeout(kIdleSeconds);
    set_keep_alive_max_count(100000);
}

int HttpServer::bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of five; a second listen() deepens it.
    if (bound > 0) ::listen(svr_sock_, kBacklog);
    return bound;
}

void HttpServer::closeAfterReply() {
    t_closeAfterReply = true;
}

bool HttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, 5);
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    bool ok = true;
    // Keep-alive connections stay open while busy; the idle timeout closes the rest.
    for (;;) {
        if (!stream.awaitRequest(std::chrono::seconds(kIdleSeconds), stopping)) break;
        stream.startRequest(Clock::now() + std::chrono::seconds(kRequestSeconds));
        t_closeAfterReply = false;
        bool closed = false;
        ok = process_request(stream, stopping(), closed, [](httplib::Request&) {});
        if (!ok || closed) break;
        if (t_closeAfterReply) {
            // Closing with the refused body still unread would reset the connection and
            // could take the reply with it: finish sending, then drain a little first.
            ::shutdown(sock, SHUT_WR);
            stream.startRequest(Clock::now() + std::chrono::seconds(1));
            char sink[4096];
            for (size_t drained = 0; drained < (8u << 20);) {
                const ssize_t n = stream.read(sink, sizeof sink);
                if (n <= 0) break;
                drained += static_cast<size_t>(n);
            }
            break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

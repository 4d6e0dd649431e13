#pragma once

#include <httplib.h>

#include <string>

// cpp-httplib's server with connection handling that holds up under many clients: a deep
// listen backlog, a worker for every busy connection, long keep-alive, and a deadline for
// reading each request whole, so a client that dribbles its bytes is dropped instead of
// holding a worker for ever.
class HttpServer : public httplib::Server {
public:
    // Connections served at once; more wait in the backlog.
    static constexpr size_t kWorkers = 64;
    static constexpr int kBacklog = 1024;
    // A request must arrive whole within this time of its first byte.
    static constexpr int kRequestSeconds = 5;
    // An idle keep-alive connection is closed after this.
    static constexpr int kIdleSeconds = 5;

    HttpServer();

    // Binds `host`:`port` (0 picks a free port). The port, or -1.
    int bind(const std::string& host, int port);

    // Asks the connection being served on this thread to close after its reply: its request's
    // body was left unread.
    static void closeAfterReply();

private:
    bool process_and_close_socket(socket_t sock) override;
};

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "server/ServicesServer.h"

namespace {

ServicesServer* running = nullptr;

void onSignal(int) {
    if (running) running->stop();
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --db FILE [--port N] [--host ADDRESS] [--web DIR]\n"
                 "  Serves the game's services (common API, remote config, database tree,\n"
                 "  leaderboards) from the SQLite database FILE. --port 0 picks a free port;\n"
                 "  the default host is 127.0.0.1. --web DIR also serves the web page built\n"
                 "  in DIR.\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    std::string host = "127.0.0.1";
    std::string web;
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--db") == 0 && hasValue) {
            db = argv[++i];
        } else if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v < 0 || v > 65535) return usage(argv[0]);
            port = static_cast<int>(v);
        } else if (std::strcmp(argv[i], "--host") == 0 && hasValue) {
            host = argv[++i];
        } else if (std::strcmp(argv[i], "--web") == 0 && hasValue) {
            web = argv[++i];
        } else {
            return usage(argv[0]);
        }
    }
    if (db.empty()) return usage(argv[0]);
    ServicesServer server;
    running = &server;
    server.setWebRoot(web);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    return server.run(db, host, port) ? 0 : 1;
}

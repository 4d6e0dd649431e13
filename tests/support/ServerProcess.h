#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testsupport {

// The stand-alone server in a process of its own; its port is read from its first log line.
class ServerProcess {
public:
    ServerProcess(const std::string& db, const std::string& program) {
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::execl(program.c_str(), program.c_str(), "--db", db.c_str(), "--port", "0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* log = ::fdopen(out[0], "r");
        char line[256];
        while (log && std::fgets(line, sizeof line, log)) {
            const char* at = std::strstr(line, "listening on http://127.0.0.1:");
            if (at) {
                _port = std::atoi(at + std::strlen("listening on http://127.0.0.1:"));
                break;
            }
        }
        // The rest of its log is not needed; the pipe stays open so it can write on.
        _log = log;
    }
    ~ServerProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_log) std::fclose(_log);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] int port() const { return _port; }

private:
    pid_t _pid = -1;
    int _port = 0;
    FILE* _log = nullptr;
};

}  // namespace testsupport

#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// The stand-alone server in a process of its own; its port is read from the log line that says
// where it listens, and the lines before it are kept.
class ServerProcess {
public:
    ServerProcess(const std::string& db, const std::string& program,
                  std::vector<std::string> extra = {}) {
        std::vector<std::string> argv = {program, "--db", db, "--port", "0"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], 2);
            ::close(out[0]);
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* log = ::fdopen(out[0], "r");
        char line[256];
        while (log && std::fgets(line, sizeof line, log)) {
            _said += line;
            const char* at = std::strstr(line, "listening on http://");
            if (at) {
                const char* colon = std::strrchr(at, ':');
                _port = colon ? std::atoi(colon + 1) : 0;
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
    // What it logged up to and with the line that names its address.
    [[nodiscard]] const std::string& said() const { return _said; }

private:
    pid_t _pid = -1;
    int _port = 0;
    FILE* _log = nullptr;
    std::string _said;
};

}  // namespace testsupport

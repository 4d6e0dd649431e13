#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <glob.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A PostgreSQL server of the test's own: a fresh cluster in a temporary folder, on a loopback
// port, run as "nobody" when the tests run as root (PostgreSQL refuses to run as root).
// Stopped and removed with everything in it at destruction.
class PostgresServer {
public:
    PostgresServer() {
        _bin = findBinaries();
        if (_bin.empty()) {
            _why = "PostgreSQL's server programs are not installed (scripts/setup installs them)";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "zk-pg-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            _why = "no temporary folder";
            return;
        }
        _folder = pattern;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::chown(_folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                _why = "cannot hand the cluster's folder to nobody";
                return;
            }
            _as = {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                   "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"};
        }
        const std::string data = _folder + "/data";
        if (run({_bin + "/initdb", "-D", data, "-U", "zk", "-A", "trust", "-E", "UTF8",
                 "--locale=C", "--no-sync"}) != 0) {
            _why = "initdb failed (see " + _folder + "/log)";
            return;
        }
        // A free port can be taken by a test running beside this one before the server binds
        // it: then another port is tried.
        for (int attempt = 0; attempt < 3 && !_running; ++attempt) {
            _port = freePort();
            _running = run({_bin + "/pg_ctl", "-D", data, "-l", _folder + "/server.log", "-w", "-t",
                            "30", "-o",
                            "-h 127.0.0.1 -p " + std::to_string(_port) + " -k " + _folder +
                                " -F -c max_connections=200",
                            "start"}) == 0;
        }
        if (!_running) _why = "the PostgreSQL server did not start";
    }
    ~PostgresServer() {
        if (_running)
            run({_bin + "/pg_ctl", "-D", _folder + "/data", "-m", "immediate", "-w", "stop"});
        if (!_folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(_folder, ec);
        }
    }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    [[nodiscard]] bool ok() const { return _running; }
    // Why the server is not there.
    [[nodiscard]] const std::string& why() const { return _why; }

    // A new, empty database's connection URL; empty on failure.
    std::string newDatabase() {
        const std::string base = "postgresql://zk@127.0.0.1:" + std::to_string(_port) + "/";
        PGconn* c = PQconnectdb((base + "postgres").c_str());
        const std::string name = "zk_" + std::to_string(++_databases);
        PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
        const bool made = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(c);
        return made ? base + name : std::string();
    }

private:
    static std::string findBinaries() {
        glob_t found{};
        std::string bin;
        if (::glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0 &&
            found.gl_pathc > 0)
            bin = std::filesystem::path(found.gl_pathv[found.gl_pathc - 1]).parent_path();
        ::globfree(&found);
        return bin;
    }
    static int freePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    // Runs a program (as nobody when needed), its output into the folder's log; its status.
    int run(std::vector<std::string> argv) const {
        argv.insert(argv.begin(), _as.begin(), _as.end());
        const std::string log = _folder + "/log";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
            ::dup2(out, 1);
            ::dup2(out, 2);
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string _bin;
    std::string _folder;
    std::string _why;
    std::vector<std::string> _as;
    int _port = 0;
    int _databases = 0;
    bool _running = false;
};

}  // namespace testsupport

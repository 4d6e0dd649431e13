// Several server processes on one database: every acknowledged write is kept.
#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// The stand-alone server in a process of its own; its port is read from its first log line.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& db) {
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], 2);
            ::close(out[0]);
            const std::string program = std::string(ZANDORIKS_BINARY_DIR) + "/zandoriks-services";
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

TEST(SharedDatabaseTest, TwoServerProcessesOnOneFileLoseNoAcknowledgedWrite) {
    testsupport::TempFolder folder;
    ServerProcess a(folder.file("shared.db"));
    ServerProcess b(folder.file("shared.db"));
    ASSERT_GT(a.port(), 0);
    ASSERT_GT(b.port(), 0);
    constexpr int kClients = 8;
    constexpr int kWrites = 60;
    std::atomic<int> acknowledged{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            // Half the clients on each server, each writing keys of its own into one tree.
            httplib::Client client("127.0.0.1", c % 2 ? a.port() : b.port());
            client.set_read_timeout(20, 0);
            for (int i = 0; i < kWrites; ++i) {
                const std::string key = "c" + std::to_string(c) + "_" + std::to_string(i);
                auto r = client.Put("/db/load/" + key, std::to_string(i), "application/json");
                if (r && r->status == 200 && r->body == R"({"RT":"OK"})") ++acknowledged;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(acknowledged.load(), kClients * kWrites);
    httplib::Client reader("127.0.0.1", a.port());
    auto r = reader.Get("/db/load");
    ASSERT_TRUE(r);
    rapidjson::Document tree;
    tree.Parse(r->body.c_str());
    ASSERT_TRUE(tree.IsObject()) << r->body.substr(0, 200);
    EXPECT_EQ(static_cast<int>(tree.MemberCount()), acknowledged.load())
        << "acknowledged writes were lost";
}

}  // namespace

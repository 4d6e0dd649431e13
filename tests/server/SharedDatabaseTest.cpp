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
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PostgresServer.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// Two servers on one SQLite file (as two games on one data folder), three on one PostgreSQL.
class SharedDatabaseTest : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Stores, SharedDatabaseTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& store) { return store.param; });

TEST_P(SharedDatabaseTest, ServerProcessesOnOneDatabaseLoseNoAcknowledgedWrite) {
    // The folder and PostgreSQL server are declared before the processes, so they outlive them:
    // the servers are gone before their database is.
    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::PostgresServer> postgres;
    std::string database = folder.file("shared.db");
    size_t servers = 2;
    if (GetParam() == "postgresql") {
        postgres = std::make_unique<testsupport::PostgresServer>();
        if (!postgres->ok()) GTEST_SKIP() << postgres->why();
        database = postgres->newDatabase();
        ASSERT_FALSE(database.empty());
        servers = 3;
    }
    std::vector<std::unique_ptr<testsupport::ServerProcess>> processes;
    for (size_t i = 0; i < servers; ++i) {
        processes.push_back(std::make_unique<testsupport::ServerProcess>(
            database, std::string(ZANDORIKS_BINARY_DIR) + "/zandoriks-services"));
        ASSERT_GT(processes.back()->port(), 0);
    }
    // 480 writes in all: six clients for each of two servers on SQLite, four for each of three on
    // PostgreSQL.
    constexpr int kClients = 12;
    constexpr int kWrites = 40;
    std::atomic<int> acknowledged{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // The client number is copied because the loop goes on changing it; the rest is shared by
        // reference and stays alive until the joins below.
        clients.emplace_back([&, c] {
            // The clients spread over the servers, each writing keys of its own into one tree.
            httplib::Client client("127.0.0.1",
                                   processes[static_cast<size_t>(c) % servers]->port());
            client.set_read_timeout(20, 0);
            for (int i = 0; i < kWrites; ++i) {
                // Keys such as c3_17 never repeat, so each write adds one member and the tree's
                // size can be compared with the count.
                const std::string key = "c" + std::to_string(c) + "_" + std::to_string(i);
                auto r = client.Put("/db/load/" + key, std::to_string(i), "application/json");
                // Only a 200 with the exact OK body counts as acknowledged; a timeout or an error
                // reply does not.
                if (r && r->status == 200 && r->body == R"({"RT":"OK"})") ++acknowledged;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(acknowledged.load(), kClients * kWrites);
    // The first server took only its own share of the writes, so finding all of them through it
    // also shows that it sees what the other processes wrote.
    httplib::Client reader("127.0.0.1", processes[0]->port());
    auto r = reader.Get("/db/load");
    ASSERT_TRUE(r);
    rapidjson::Document tree;
    tree.Parse(r->body.c_str());
    ASSERT_TRUE(tree.IsObject()) << r->body.substr(0, 200);
    EXPECT_EQ(static_cast<int>(tree.MemberCount()), acknowledged.load())
        << "acknowledged writes were lost";
}

}  // namespace

#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServicesStore.h"

struct pg_conn;

// The store in a PostgreSQL database that several servers share. Each request thread borrows
// one connection of a small pool; every read-change-write locks its rows first
// (SELECT ... FOR UPDATE), so concurrent servers queue instead of overwriting each other.
class PostgresStore final : public ServicesStore {
public:
    PostgresStore() = default;
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    // `url` is a libpq connection URL. False with one log line when the database cannot be
    // reached or its tables have another shape.
    bool open(const std::string& url);

    bool addInstall(const Install& install) override;
    [[nodiscard]] std::vector<Install> installs(int64_t afterId, int limit) override;
    [[nodiscard]] std::optional<std::string> document(const std::string& name) override;
    bool setDocument(const std::string& name, const std::string& json) override;
    bool updateDocument(const std::string& name, const Change& change) override;
    Submit submitScore(const std::string& board, const Score& score,
                       const std::string& secretDigest) override;
    [[nodiscard]] std::vector<Score> topScores(const std::string& board, int limit) override;

private:
    class Lease;
    pg_conn* borrow();
    void giveBack(pg_conn* connection);

    std::string _url;
    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<pg_conn*> _idle;
    std::vector<pg_conn*> _all;
};

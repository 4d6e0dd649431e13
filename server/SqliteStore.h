#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/ServicesStore.h"

struct sqlite3;

// The store in one SQLite file (WAL journal). Other processes may use the same file at once:
// writers wait for each other up to the busy timeout.
class SqliteStore final : public ServicesStore {
public:
    SqliteStore() = default;
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // False with one log line when the file cannot be used: not a database, damaged, read-only,
    // a link, or tables of another shape.
    bool open(const std::string& path);

    bool addInstall(const Install& install) override;
    [[nodiscard]] std::vector<Install> installs(int64_t afterId, int limit) override;
    [[nodiscard]] std::optional<std::string> document(const std::string& name) override;
    bool setDocument(const std::string& name, const std::string& json) override;
    bool updateDocument(const std::string& name, const Change& change) override;
    Submit submitScore(const std::string& board, const Score& score,
                       const std::string& secretDigest) override;
    [[nodiscard]] std::vector<Score> topScores(const std::string& board, int limit) override;

private:
    class Reader;
    bool exec(const char* sql);
    bool check();
    bool writeDocument(const std::string& name, const std::string& json);

    // Writes go through `_db` one at a time; reads take one of the readers, which WAL lets
    // run beside each other and beside a write.
    std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::mutex _readersMutex;
    std::condition_variable _readerReturned;
    std::vector<sqlite3*> _idleReaders;
    std::vector<sqlite3*> _readers;
};

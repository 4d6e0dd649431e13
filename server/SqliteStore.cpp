/*
 * Keeps the store's data in one SQLite file. Writes go through a single connection guarded by a
 * mutex, while queries borrow one of a few query-only connections, which in WAL mode need not wait
 * for a writer. A successful open must come first: it creates and checks the tables, seeds the
 * documents and fills the reader pool, and without it the methods report failure or return
 * nothing. Methods that read before they write do both in one transaction, which rolls back unless
 * it is committed.
 */
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

// Closes a prepared statement on every path.
class Statement {
public:
    // A failed prepare leaves the statement null, so callers test it with operator bool before
    // they bind or step.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "services: cannot prepare statement: %s\n", sqlite3_errmsg(db));
            _stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return _stmt != nullptr; }
    // Parameter indexes start at 1, while the column indexes of text() and integer() start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be gone before
    // step() runs; open() relies on this for the seeds.
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void bind(int index, int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
    int step() { return sqlite3_step(_stmt); }
    [[nodiscard]] std::string text(int column) const {
        // The text call comes before the byte count, so the count is that of the UTF-8 form.
        // SQLite's pointer lasts only until the next step, hence the copy; a NULL column reads as
        // an empty string.
        const auto* p = sqlite3_column_text(_stmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(_stmt, column)))
                 : std::string();
    }
    [[nodiscard]] int64_t integer(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    sqlite3_stmt* _stmt = nullptr;
};

int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Rolls back unless committed, so no early return leaves a transaction open.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : _db(db) {
        // IMMEDIATE takes the write lock before the read, so no other process can change the
        // row between this read and this write; the busy timeout makes others wait for it.
        _open = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!_open) std::fprintf(stderr, "services: cannot begin: %s\n", sqlite3_errmsg(db));
    }
    ~Transaction() {
        if (_open) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    explicit operator bool() const { return _open; }
    // A failed commit leaves _open true, so the destructor still rolls back.
    bool commit() {
        if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "services: cannot commit: %s\n", sqlite3_errmsg(_db));
            return false;
        }
        _open = false;
        return true;
    }

private:
    sqlite3* _db;
    bool _open = false;
};

// AUTOINCREMENT never hands out an id twice, so installs() can page by the last id seen. The
// upsert in submitScore() needs the primary key on (board, player) as its conflict target. IF NOT
// EXISTS leaves an existing table as it is, whatever its columns, so open() runs check() after
// this.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS installs ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, app_name TEXT NOT NULL,"
    " os TEXT NOT NULL, app_id TEXT NOT NULL, received_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS documents ("
    " name TEXT PRIMARY KEY, json TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, updated_at INTEGER NOT NULL,"
    " PRIMARY KEY (board, player));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC);"
    "CREATE TABLE IF NOT EXISTS players ("
    " player TEXT PRIMARY KEY, secret_digest TEXT NOT NULL);";

// One query naming every column the store uses: a table of another shape fails to prepare.
const char* const kShapeProbes[] = {
    "SELECT id, app_name, os, app_id, received_at FROM installs LIMIT 0",
    "SELECT name, json FROM documents LIMIT 0",
    "SELECT board, player, name, score, updated_at FROM scores LIMIT 0",
    "SELECT player, secret_digest FROM players LIMIT 0",
};

// Connections for reading only.
constexpr int kReaders = 4;

}  // namespace

// A reader borrowed for one query, given back on every path.
class SqliteStore::Reader {
public:
    // Waits until a connection is idle: with four readers, a fifth query at the same time blocks
    // here. An empty pool that is never filled would block forever, so callers first check that
    // _readers is not empty.
    explicit Reader(SqliteStore& store) : _store(store) {
        std::unique_lock lock(store._readersMutex);
        store._readerReturned.wait(lock, [&] { return !store._idleReaders.empty(); });
        _db = store._idleReaders.back();
        store._idleReaders.pop_back();
    }
    // Declare the Reader before its Statement: locals are destroyed in reverse order, so the
    // statement is finalized before another thread can borrow the connection. The notify comes
    // after the unlock, so the woken thread does not run straight into a held mutex.
    ~Reader() {
        {
            std::lock_guard lock(_store._readersMutex);
            _store._idleReaders.push_back(_db);
        }
        _store._readerReturned.notify_one();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    sqlite3* get() const { return _db; }

private:
    SqliteStore& _store;
    sqlite3* _db;
};

// No other call may still be running, since this closes every reader, borrowed or idle.
SqliteStore::~SqliteStore() {
    for (auto* r : _readers) sqlite3_close(r);
    if (_db) sqlite3_close(_db);
}

// Runs on the writing connection and accepts several statements in one string, as kSchema needs.
// The message is allocated by SQLite and must be released with sqlite3_free, which accepts null.
bool SqliteStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "services: %s\n", error ? error : "database error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool SqliteStore::check() {
    if (sqlite3_db_readonly(_db, "main") == 1) {
        std::fprintf(stderr, "services: the database is read-only\n");
        return false;
    }
    // quick_check answers with a single row "ok" when it finds nothing wrong, and with
    // descriptions of the problems otherwise, so the first row is enough.
    Statement integrity(_db, "PRAGMA quick_check");
    if (!integrity || integrity.step() != SQLITE_ROW || integrity.text(0) != "ok") {
        std::fprintf(stderr, "services: the database is damaged\n");
        return false;
    }
    for (const char* probe : kShapeProbes) {
        // Preparing already resolves the table and column names, so the probe is never stepped and
        // reads no rows.
        if (!Statement(_db, probe)) {
            std::fprintf(stderr, "services: the database's tables have another shape\n");
            return false;
        }
    }
    return true;
}

bool SqliteStore::open(const std::string& path) {
    std::lock_guard lock(_mutex);
    // A second call on an open store succeeds without looking at its path.
    if (_db) return true;
    // Never through a link in place of the file; links among the folders above it are the
    // machine's own business, so they are resolved first.
    std::string file = path;
    std::error_code ec;
    // Only the folder part is resolved, and the file name is put back unresolved so that
    // SQLITE_OPEN_NOFOLLOW can still reject a link there. "services.db" has no folder, so it is
    // taken from the resolved current one. If resolving fails, the path is used as given.
    const std::filesystem::path given(path);
    const auto folder = std::filesystem::canonical(
        given.has_parent_path() ? given.parent_path() : std::filesystem::path("."), ec);
    if (!ec && given.has_filename()) file = (folder / given.filename()).string();
    if (sqlite3_open_v2(file.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX |
                            SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it holds the error message and
        // must still be closed. It is null only when memory ran out.
        std::fprintf(stderr, "services: cannot open database %s: %s\n", path.c_str(),
                     _db ? sqlite3_errmsg(_db) : "out of memory");
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(_db, 10000);
    // WAL with NORMAL sync: a commit survives a crash of the server; only a power cut may lose
    // the last moments, and the database never corrupts.
    bool ok = exec("PRAGMA journal_mode=WAL;") && exec("PRAGMA synchronous=NORMAL;") &&
              exec(kSchema) && check();
    // Seeds only what is missing, so the maker's own edits survive a restart.
    const char* seeds[][2] = {{"config", defaultConfig()}, {"tree", defaultTree()}};
    for (const auto& seed : seeds) {
        if (!ok) break;
        Statement insert(_db, "INSERT OR IGNORE INTO documents (name, json) VALUES (?1, ?2)");
        if (!insert) break;
        insert.bind(1, std::string(seed[0]));
        insert.bind(2, std::string(seed[1]));
        ok = insert.step() == SQLITE_DONE;
    }
    // The readers open last, when the file and its tables exist, so they need no CREATE flag.
    // NOMUTEX suits them because a Reader lends each connection to one thread at a time.
    for (int i = 0; ok && i < kReaders; ++i) {
        sqlite3* reader = nullptr;
        ok = sqlite3_open_v2(file.c_str(), &reader,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr) == SQLITE_OK;
        // Kept even when the open failed, since a handle may come back with the error; the cleanup
        // below then closes it.
        if (reader) {
            sqlite3_busy_timeout(reader, 10000);
            sqlite3_exec(reader, "PRAGMA query_only=1;", nullptr, nullptr, nullptr);
            _readers.push_back(reader);
            _idleReaders.push_back(reader);
        }
    }
    // Puts the store back to its unopened state, so later calls fail cleanly on the null _db or
    // the empty pool, and open() may be tried again.
    if (!ok) {
        std::fprintf(stderr, "services: cannot use database %s\n", path.c_str());
        for (auto* r : _readers) sqlite3_close(r);
        _readers.clear();
        _idleReaders.clear();
        sqlite3_close(_db);
        _db = nullptr;
    }
    return ok;
}

bool SqliteStore::addInstall(const Install& install) {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    Statement insert(_db,
                     "INSERT INTO installs (app_name, os, app_id, received_at)"
                     " VALUES (?1, ?2, ?3, ?4)");
    if (!insert) return false;
    insert.bind(1, install.appName);
    insert.bind(2, install.os);
    insert.bind(3, install.appId);
    insert.bind(4, nowSeconds());
    return insert.step() == SQLITE_DONE;
}

// Start with afterId 0 and pass the last id received to get the next page: with ids 6, 8, 9, 10
// and 11, afterId 7 and limit 3 give 8, 9 and 10, and afterId 10 then gives 11. The limit must not
// be negative, which SQLite takes as no limit.
std::vector<ServicesStore::Install> SqliteStore::installs(int64_t afterId, int limit) {
    std::vector<Install> out;
    if (_readers.empty()) return out;
    Reader reader(*this);
    Statement query(reader.get(),
                    "SELECT app_name, os, app_id, id FROM installs WHERE id > ?1"
                    " ORDER BY id LIMIT ?2");
    if (!query) return out;
    query.bind(1, afterId);
    query.bind(2, static_cast<int64_t>(limit));
    while (query.step() == SQLITE_ROW)
        out.push_back({query.text(0), query.text(1), query.text(2), query.integer(3)});
    return out;
}

// Nothing is returned both for an unknown name and for a failed query, so callers cannot tell the
// two apart.
std::optional<std::string> SqliteStore::document(const std::string& name) {
    if (_readers.empty()) return std::nullopt;
    Reader reader(*this);
    Statement query(reader.get(), "SELECT json FROM documents WHERE name = ?1");
    if (!query) return std::nullopt;
    query.bind(1, name);
    if (query.step() != SQLITE_ROW) return std::nullopt;
    return query.text(0);
}

// The caller must hold _mutex and have checked _db. Inside updateDocument() the write belongs to
// the open transaction; from setDocument() the single statement commits by itself.
bool SqliteStore::writeDocument(const std::string& name, const std::string& json) {
    Statement upsert(_db,
                     "INSERT INTO documents (name, json) VALUES (?1, ?2)"
                     " ON CONFLICT(name) DO UPDATE SET json = excluded.json");
    if (!upsert) return false;
    upsert.bind(1, name);
    upsert.bind(2, json);
    return upsert.step() == SQLITE_DONE;
}

bool SqliteStore::setDocument(const std::string& name, const std::string& json) {
    std::lock_guard lock(_mutex);
    return _db && writeDocument(name, json);
}

bool SqliteStore::updateDocument(const std::string& name, const Change& change) {
    // Taken before the transaction and released after it ends. The threads share one connection,
    // so without the lock another thread's write could land inside this transaction and be rolled
    // back with it.
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    Transaction transaction(_db);
    if (!transaction) return false;
    std::optional<std::string> current;
    {
        Statement query(_db, "SELECT json FROM documents WHERE name = ?1");
        if (!query) return false;
        query.bind(1, name);
        const int step = query.step();
        // SQLITE_DONE means there is no such document, and `change` then receives nothing and may
        // create it. Any other result is a failure and must not pass for a missing document, or
        // `change` would start from nothing.
        if (step == SQLITE_ROW)
            current = query.text(0);
        else if (step != SQLITE_DONE)
            return false;
    }
    // Runs with the mutex and the database's write lock held, so other writers wait until it
    // returns. It should be quick and must not call this store's writing methods. If it returns
    // nothing, the transaction rolls back.
    const auto next = change(current);
    return next && writeDocument(name, *next) && transaction.commit();
}

ServicesStore::Submit SqliteStore::submitScore(const std::string& board, const Score& score,
                                               const std::string& secretDigest) {
    std::lock_guard lock(_mutex);
    if (!_db) return Submit::kFailed;
    Transaction transaction(_db);
    if (!transaction) return Submit::kFailed;
    Submit outcome = Submit::kAccepted;
    {
        // Players are looked up by id alone, without the board, so one digest covers a player's
        // scores on all boards.
        Statement query(_db, "SELECT secret_digest FROM players WHERE player = ?1");
        if (!query) return Submit::kFailed;
        query.bind(1, score.player);
        const int step = query.step();
        if (step == SQLITE_ROW) {
            if (query.text(0) != secretDigest) return Submit::kRefused;
        } else if (step == SQLITE_DONE) {
            outcome = Submit::kIssued;
        } else {
            return Submit::kFailed;
        }
    }
    // The claim shares the transaction with the score: if the score cannot be stored, the claim is
    // rolled back too, and the player id stays free for a new try.
    if (outcome == Submit::kIssued) {
        Statement claim(_db, "INSERT INTO players (player, secret_digest) VALUES (?1, ?2)");
        if (!claim) return Submit::kFailed;
        claim.bind(1, score.player);
        claim.bind(2, secretDigest);
        if (claim.step() != SQLITE_DONE) return Submit::kFailed;
    }
    // In the update, plain `score` is the stored value and `excluded.score` the submitted one:
    // with 50 stored, submitting 30 keeps 50 and submitting 70 stores 70. The name and the time
    // are replaced in either case.
    Statement upsert(_db,
                     "INSERT INTO scores (board, player, name, score, updated_at)"
                     " VALUES (?1, ?2, ?3, ?4, ?5)"
                     " ON CONFLICT(board, player) DO UPDATE SET name = excluded.name,"
                     " score = MAX(score, excluded.score), updated_at = excluded.updated_at");
    if (!upsert) return Submit::kFailed;
    upsert.bind(1, board);
    upsert.bind(2, score.player);
    upsert.bind(3, score.name);
    upsert.bind(4, score.score);
    upsert.bind(5, nowSeconds());
    // kAccepted or kIssued is reported only once the commit has succeeded, so a caller never hears
    // of a claim that was not kept.
    if (upsert.step() != SQLITE_DONE || !transaction.commit()) return Submit::kFailed;
    return outcome;
}

// Equal scores are ordered by the earlier updated_at, which counts whole seconds. An unknown board
// and a failed query both give an empty list.
std::vector<ServicesStore::Score> SqliteStore::topScores(const std::string& board, int limit) {
    std::vector<Score> out;
    if (_readers.empty()) return out;
    Reader reader(*this);
    Statement query(reader.get(),
                    "SELECT player, name, score FROM scores WHERE board = ?1"
                    " ORDER BY score DESC, updated_at ASC LIMIT ?2");
    if (!query) return out;
    query.bind(1, board);
    query.bind(2, static_cast<int64_t>(limit));
    while (query.step() == SQLITE_ROW)
        out.push_back({query.text(0), query.text(1), query.integer(2)});
    return out;
}

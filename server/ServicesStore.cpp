/*
 * Keeps installs, named JSON documents and scores in one SQLite database over a single connection.
 * open() must succeed first: it creates the tables and inserts the default documents. The other
 * public calls lock _mutex, report failure or an empty result when there is no connection, and run
 * one prepared Statement. The mutex is locked before the Statement is created, so the statement is
 * finalized before the lock is released.
 */
#include "server/ServicesStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

namespace {

// Closes a prepared statement on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare is logged and leaves _stmt null. Callers test the object before they
        // bind or step.
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "services: cannot prepare statement: %s\n", sqlite3_errmsg(db));
            _stmt = nullptr;
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return _stmt != nullptr; }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so temporaries like those in open() may
        // be gone by the time of step(). Parameter indexes start at 1, while result columns start
        // at 0.
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void bind(int index, int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
    int step() { return sqlite3_step(_stmt); }
    [[nodiscard]] std::string text(int column) const {
        const auto* p = sqlite3_column_text(_stmt, column);
        // The byte count is asked for after the text, so it refers to the UTF-8 form just fetched.
        // An SQL NULL becomes an empty string.
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(_stmt, column)))
                 : std::string();
    }
    [[nodiscard]] int64_t integer(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// Wall-clock time in whole seconds, so two writes within one second can carry the same stamp.
int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ServicesStore::~ServicesStore() {
    // SQLite refuses to close a connection that has open statements; here they are all locals of
    // the methods and are gone by now.
    if (_db) sqlite3_close(_db);
}

// Takes no lock itself: open() calls it while holding _mutex. The SQL may hold several statements,
// which run in order up to the first failure.
bool ServicesStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "services: %s\n", error ? error : "database error");
        // The message was allocated by SQLite and must go back through its own free function,
        // which accepts null.
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool ServicesStore::open(const std::string& path) {
    std::lock_guard lock(_mutex);
    // An open store stays on its first database; a later call succeeds without looking at the
    // path.
    if (_db) return true;
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "services: cannot open database %s: %s\n", path.c_str(),
                     _db ? sqlite3_errmsg(_db) : "out of memory");
        // A failed open usually still returns a handle, which carries the error text and has to be
        // closed.
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    // Another connection may hold the write lock; SQLite then retries for up to 5 seconds before
    // reporting busy.
    sqlite3_busy_timeout(_db, 5000);
    // WAL with NORMAL sync: a commit survives a crash of the server; only a power cut may lose
    // the last moments, and the database never corrupts.
    const bool ok = exec("PRAGMA journal_mode=WAL;") && exec("PRAGMA synchronous=NORMAL;") &&
                    exec(
                        "CREATE TABLE IF NOT EXISTS installs ("
                        " id INTEGER PRIMARY KEY AUTOINCREMENT, app_name TEXT NOT NULL,"
                        " os TEXT NOT NULL, app_id TEXT NOT NULL, received_at INTEGER NOT NULL);"
                        "CREATE TABLE IF NOT EXISTS documents ("
                        " name TEXT PRIMARY KEY, json TEXT NOT NULL);"
                        "CREATE TABLE IF NOT EXISTS scores ("
                        " board TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,"
                        " score INTEGER NOT NULL, updated_at INTEGER NOT NULL,"
                        " PRIMARY KEY (board, player));"
                        "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC);");
    if (!ok) {
        sqlite3_close(_db);
        // A null _db is what the other methods test, so after a failed setup they report failure
        // or return nothing.
        _db = nullptr;
        return false;
    }
    // Seeds only what is missing, so the maker's own edits survive a restart.
    const char* seeds[][2] = {{"config", defaultConfig()}, {"tree", defaultTree()}};
    for (const auto& seed : seeds) {
        Statement insert(_db, "INSERT OR IGNORE INTO documents (name, json) VALUES (?1, ?2)");
        if (!insert) return false;
        insert.bind(1, std::string(seed[0]));
        insert.bind(2, std::string(seed[1]));
        // SQLITE_DONE also comes back when the row already existed and the insert was ignored.
        if (insert.step() != SQLITE_DONE) return false;
    }
    return true;
}

bool ServicesStore::addInstall(const Install& install) {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    // Each report adds a row, even when the same app is reported twice.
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

std::vector<ServicesStore::Install> ServicesStore::installs() {
    std::lock_guard lock(_mutex);
    std::vector<Install> out;
    if (!_db) return out;
    // The ids grow with each insert, so this is the order of arrival.
    Statement query(_db, "SELECT app_name, os, app_id FROM installs ORDER BY id");
    if (!query) return out;
    while (query.step() == SQLITE_ROW) out.push_back({query.text(0), query.text(1), query.text(2)});
    return out;
}

std::optional<std::string> ServicesStore::document(const std::string& name) {
    std::lock_guard lock(_mutex);
    if (!_db) return std::nullopt;
    Statement query(_db, "SELECT json FROM documents WHERE name = ?1");
    if (!query) return std::nullopt;
    query.bind(1, name);
    // A missing name, a closed database and a failed query all give nullopt, so the caller cannot
    // tell them apart.
    if (query.step() != SQLITE_ROW) return std::nullopt;
    return query.text(0);
}

bool ServicesStore::setDocument(const std::string& name, const std::string& json) {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    // Replaces the whole text under that name. The JSON is not checked here, so callers must pass
    // a valid document.
    Statement upsert(_db,
                     "INSERT INTO documents (name, json) VALUES (?1, ?2)"
                     " ON CONFLICT(name) DO UPDATE SET json = excluded.json");
    if (!upsert) return false;
    upsert.bind(1, name);
    upsert.bind(2, json);
    return upsert.step() == SQLITE_DONE;
}

bool ServicesStore::submitScore(const std::string& board, const Score& score) {
    std::lock_guard lock(_mutex);
    if (!_db) return false;
    // One row per board and player. In the update, plain "score" is the stored value and
    // "excluded" the new one: with 500 stored, submitting 300 keeps 500 but still takes over the
    // new name.
    Statement upsert(_db,
                     "INSERT INTO scores (board, player, name, score, updated_at)"
                     " VALUES (?1, ?2, ?3, ?4, ?5)"
                     " ON CONFLICT(board, player) DO UPDATE SET name = excluded.name,"
                     " score = MAX(score, excluded.score), updated_at = excluded.updated_at");
    if (!upsert) return false;
    upsert.bind(1, board);
    upsert.bind(2, score.player);
    upsert.bind(3, score.name);
    upsert.bind(4, score.score);
    upsert.bind(5, nowSeconds());
    return upsert.step() == SQLITE_DONE;
}

std::vector<ServicesStore::Score> ServicesStore::topScores(const std::string& board, int limit) {
    std::lock_guard lock(_mutex);
    std::vector<Score> out;
    if (!_db) return out;
    // Among equal scores the row written longer ago comes first; with equal time stamps as well,
    // the order is not defined. An unknown board gives an empty list.
    Statement query(_db,
                    "SELECT player, name, score FROM scores WHERE board = ?1"
                    " ORDER BY score DESC, updated_at ASC LIMIT ?2");
    if (!query) return out;
    query.bind(1, board);
    query.bind(2, static_cast<int64_t>(limit));
    while (query.step() == SQLITE_ROW)
        out.push_back({query.text(0), query.text(1), query.integer(2)});
    return out;
}

const char* ServicesStore::defaultConfig() {
    // Used only when the database has no "config" row, so editing it does not change an existing
    // database. It must remain valid JSON, since GET /rc sends the stored text without parsing it.
    return R"({"rewards_val":10,"cur_ver":"1.0.0","min_ver":"1.0.0","use_reward":true})";
}

const char* ServicesStore::defaultTree() {
    // The adjacent literals join into one JSON text, so commas and closing braces must balance
    // across the lines. Prices and days are strings here, and reach clients as strings.
    return R"({"rcmd_apps":{"android":{)"
           R"("app1":{"id":"com.kestrovanlind.glowmoles","rw_type":"1","rw_price":"30","savedays":"3"},)"
           R"("app2":{"id":"com.kestrovanlind.tiltbricks","rw_type":"1","rw_price":"20","savedays":"5"},)"
           R"("app3":{"id":"com.kestrovanlind.orbitfrogs","rw_type":"1","rw_price":"50","savedays":"7"})"
           R"(}}})";
}

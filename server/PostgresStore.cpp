/*
 * Keeps installs, JSON documents, leaderboard scores and player digests in PostgreSQL through a
 * fixed pool of libpq connections. open() must succeed first: it loads libpq, fills the pool,
 * creates and checks the tables and seeds two documents. After that each operation takes a Lease,
 * which blocks until a connection is idle, runs its SQL through Result, and wraps a read followed
 * by a write in a Transaction. These three helpers release by scope, so an early return clears
 * results, then rolls back, then hands the connection back.
 */
#include "server/PostgresStore.h"

#include "server/PqLibrary.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Loaded by open(), which every other use follows.
const PqLibrary& pq() {
    return *PqLibrary::get();
}

// Connections per server: enough for its busy workers to rarely wait.
constexpr size_t kConnections = 8;
// Serialises schema creation among servers starting at once.
constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(7243001)";
// Advisory locks belong to the session, so this must run on the connection that took the lock;
// closing that connection would also release it.
constexpr const char* kSchemaUnlock = "SELECT pg_advisory_unlock(7243001)";

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS installs ("
    " id BIGSERIAL PRIMARY KEY, app_name TEXT NOT NULL,"
    " os TEXT NOT NULL, app_id TEXT NOT NULL, received_at BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS documents ("
    " name TEXT PRIMARY KEY, json TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,"
    " score BIGINT NOT NULL, updated_at BIGINT NOT NULL,"
    " PRIMARY KEY (board, player));"
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (board, score DESC);"
    "CREATE TABLE IF NOT EXISTS players ("
    " player TEXT PRIMARY KEY, secret_digest TEXT NOT NULL);";

// CREATE TABLE IF NOT EXISTS accepts an existing table whatever its columns are. Naming each
// column with LIMIT 0 makes the server check them without fetching a row.
const char* const kShapeProbes[] = {
    "SELECT id, app_name, os, app_id, received_at FROM installs LIMIT 0",
    "SELECT name, json FROM documents LIMIT 0",
    "SELECT board, player, name, score, updated_at FROM scores LIMIT 0",
    "SELECT player, secret_digest FROM players LIMIT 0",
};

int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One statement's result, cleared on every path. Parameters go as text, bound, never spliced.
class Result {
public:
    Result(PGconn* c, const char* sql, const std::vector<std::string>& params = {}) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const auto& p : params) {
            values.push_back(p.data());
            lengths.push_back(static_cast<int>(p.size()));
        }
        // Without parameters a text may hold several statements (the schema).
        _result = params.empty() ? pq().exec(c, sql)
                                 : pq().execParams(c, sql, static_cast<int>(params.size()), nullptr,
                                                   values.data(), lengths.data(), nullptr, 0);
        const auto status = pq().resultStatus(_result);
        // Statements without rows report PGRES_COMMAND_OK, while queries report PGRES_TUPLES_OK
        // even when they find nothing, so an empty result still counts as success.
        _ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!_ok) std::fprintf(stderr, "services: %s", pq().errorMessage(c));
    }
    ~Result() { pq().clear(_result); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    explicit operator bool() const { return _ok; }
    [[nodiscard]] int rows() const { return pq().ntuples(_result); }
    [[nodiscard]] std::string text(int row, int column) const {
        return {pq().getvalue(_result, row, column),
                static_cast<size_t>(pq().getlength(_result, row, column))};
    }
    [[nodiscard]] int64_t integer(int row, int column) const {
        return std::strtoll(pq().getvalue(_result, row, column), nullptr, 10);
    }
    // libpq gives the affected row count as text; an INSERT skipped by ON CONFLICT DO NOTHING
    // gives "0".
    [[nodiscard]] int changed() const { return std::atoi(pq().cmdTuples(_result)); }

private:
    PGresult* _result = nullptr;
    bool _ok = false;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(PGconn* c) : _c(c), _open(static_cast<bool>(Result(c, "BEGIN"))) {}
    ~Transaction() {
        if (_open) Result rollback(_c, "ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    explicit operator bool() const { return _open; }
    bool commit() {
        // Cleared before COMMIT is sent, so the destructor issues no ROLLBACK afterwards, whether
        // or not the commit succeeded.
        _open = false;
        return static_cast<bool>(Result(_c, "COMMIT"));
    }

private:
    PGconn* _c;
    bool _open;
};

}  // namespace

// A pooled connection, given back on every path; a broken one is reconnected first.
class PostgresStore::Lease {
public:
    explicit Lease(PostgresStore& store) : _store(store), _c(store.borrow()) {}
    ~Lease() {
        if (_c) _store.giveBack(_c);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PGconn* get() const { return _c; }
    explicit operator bool() const { return _c != nullptr; }

private:
    PostgresStore& _store;
    PGconn* _c;
};

PostgresStore::~PostgresStore() {
    // _all lists lent connections as well as idle ones, so no Lease may still be alive here.
    for (auto* c : _all) pq().finish(c);
}

PGconn* PostgresStore::borrow() {
    std::unique_lock lock(_mutex);
    // The second condition ends the wait when the pool has no connections at all; without it a
    // caller would block for ever, as nobody could return one.
    _returned.wait(lock, [this] { return !_idle.empty() || _all.empty(); });
    if (_idle.empty()) return nullptr;
    PGconn* c = _idle.back();
    _idle.pop_back();
    // Reconnecting can take long, so it happens outside the mutex; the connection has left _idle
    // and no other thread can take it.
    lock.unlock();
    // A reset that fails is not reported here: the connection is still lent, and the borrower's
    // first statement fails instead.
    if (pq().status(c) != CONNECTION_OK) pq().reset(c);
    return c;
}

void PostgresStore::giveBack(PGconn* connection) {
    {
        std::lock_guard lock(_mutex);
        _idle.push_back(connection);
    }
    _returned.notify_one();
}

bool PostgresStore::open(const std::string& url) {
    _url = url;
    if (!PqLibrary::get()) return false;
    for (size_t i = 0; i < kConnections; ++i) {
        PGconn* c = pq().connectdb(url.c_str());
        if (pq().status(c) != CONNECTION_OK) {
            std::fprintf(stderr, "services: cannot reach the PostgreSQL database: %s",
                         pq().errorMessage(c));
            // libpq returns an object even for a failed connect, and it must be finished.
            // Connections made in earlier rounds stay in _all for the destructor.
            pq().finish(c);
            return false;
        }
        // Notices ("relation already exists, skipping") are not news.
        pq().setNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);
        _all.push_back(c);
        _idle.push_back(c);
    }
    PGconn* c = _all.front();
    bool ok = static_cast<bool>(Result(c, kSchemaLock));
    ok = ok && static_cast<bool>(Result(c, kSchema));
    for (const char* probe : kShapeProbes) ok = ok && static_cast<bool>(Result(c, probe));
    const char* seeds[][2] = {{"config", defaultConfig()}, {"tree", defaultTree()}};
    for (const auto& seed : seeds) {
        // DO NOTHING keeps a document that is already stored, so a restart does not undo changes
        // made to it.
        ok = ok &&
             static_cast<bool>(Result(
                 c, "INSERT INTO documents (name, json) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                 {seed[0], seed[1]}));
    }
    // Runs even after a failure, because the connection stays open in the pool and would keep the
    // lock from other servers.
    Result unlock(c, kSchemaUnlock);
    if (!ok) std::fprintf(stderr, "services: cannot use the PostgreSQL database\n");
    return ok;
}

bool PostgresStore::addInstall(const Install& install) {
    Lease c(*this);
    return c && static_cast<bool>(Result(
                    c.get(),
                    "INSERT INTO installs (app_name, os, app_id, received_at)"
                    " VALUES ($1, $2, $3, $4)",
                    {install.appName, install.os, install.appId, std::to_string(nowSeconds())}));
}

std::vector<ServicesStore::Install> PostgresStore::installs(int64_t afterId, int limit) {
    std::vector<Install> out;
    Lease c(*this);
    if (!c) return out;
    // Paging by id instead of by offset keeps pages stable while new rows arrive: with afterId 40
    // and limit 3 the query yields the three lowest ids above 40.
    Result r(c.get(),
             "SELECT app_name, os, app_id, id FROM installs WHERE id > $1 ORDER BY id LIMIT $2",
             {std::to_string(afterId), std::to_string(limit)});
    // r is tested in the loop condition, so a failed query gives an empty list, the same as no
    // rows.
    for (int i = 0; r && i < r.rows(); ++i)
        out.push_back({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.integer(i, 3)});
    return out;
}

std::optional<std::string> PostgresStore::document(const std::string& name) {
    Lease c(*this);
    if (!c) return std::nullopt;
    Result r(c.get(), "SELECT json FROM documents WHERE name = $1", {name});
    if (!r || r.rows() != 1) return std::nullopt;
    return r.text(0, 0);
}

bool PostgresStore::setDocument(const std::string& name, const std::string& json) {
    Lease c(*this);
    return c && static_cast<bool>(Result(c.get(),
                                         "INSERT INTO documents (name, json) VALUES ($1, $2)"
                                         " ON CONFLICT (name) DO UPDATE SET json = excluded.json",
                                         {name, json}));
}

bool PostgresStore::updateDocument(const std::string& name, const Change& change) {
    Lease c(*this);
    if (!c) return false;
    Transaction transaction(c.get());
    if (!transaction) return false;
    // The row lock holds every other server's change of this document until the commit.
    Result r(c.get(), "SELECT json FROM documents WHERE name = $1 FOR UPDATE", {name});
    if (!r) return false;
    // change runs with the transaction open and the row locked, so it should be quick; it receives
    // nullopt when the document does not exist.
    const auto next =
        change(r.rows() == 1 ? std::optional<std::string>(r.text(0, 0)) : std::nullopt);
    // If change returns nullopt or the write fails, commit is never reached and the destructor
    // rolls back.
    return next &&
           static_cast<bool>(Result(c.get(),
                                    "INSERT INTO documents (name, json) VALUES ($1, $2)"
                                    " ON CONFLICT (name) DO UPDATE SET json = excluded.json",
                                    {name, *next})) &&
           transaction.commit();
}

ServicesStore::Submit PostgresStore::submitScore(const std::string& board, const Score& score,
                                                 const std::string& secretDigest) {
    Lease c(*this);
    if (!c) return Submit::kFailed;
    Transaction transaction(c.get());
    if (!transaction) return Submit::kFailed;
    // Claims the id if nobody has; either way the row that is there decides.
    Result claim(c.get(),
                 "INSERT INTO players (player, secret_digest) VALUES ($1, $2)"
                 " ON CONFLICT DO NOTHING",
                 {score.player, secretDigest});
    if (!claim) return Submit::kFailed;
    Submit outcome = Submit::kIssued;
    // Zero changed rows means the player already existed, so the digest must match. One means this
    // call claimed the id, and the outcome stays kIssued.
    if (claim.changed() == 0) {
        Result owner(c.get(), "SELECT secret_digest FROM players WHERE player = $1 FOR UPDATE",
                     {score.player});
        if (!owner || owner.rows() != 1) return Submit::kFailed;
        if (owner.text(0, 0) != secretDigest) return Submit::kRefused;
        outcome = Submit::kAccepted;
    }
    // GREATEST keeps the better score: with 900 stored, a submission of 700 leaves 900 but still
    // replaces name and updated_at.
    Result upsert(c.get(),
                  "INSERT INTO scores (board, player, name, score, updated_at)"
                  " VALUES ($1, $2, $3, $4, $5)"
                  " ON CONFLICT (board, player) DO UPDATE SET name = excluded.name,"
                  " score = GREATEST(scores.score, excluded.score),"
                  " updated_at = excluded.updated_at",
                  {board, score.player, score.name, std::to_string(score.score),
                   std::to_string(nowSeconds())});
    // A claim and its score commit together, so a failed upsert leaves the id unclaimed for the
    // next try.
    if (!upsert || !transaction.commit()) return Submit::kFailed;
    return outcome;
}

std::vector<ServicesStore::Score> PostgresStore::topScores(const std::string& board, int limit) {
    std::vector<Score> out;
    Lease c(*this);
    if (!c) return out;
    // Among equal scores the one with the earlier updated_at comes first, so a later submission
    // can move a player behind others with the same score.
    Result r(c.get(),
             "SELECT player, name, score FROM scores WHERE board = $1"
             " ORDER BY score DESC, updated_at ASC LIMIT $2",
             {board, std::to_string(limit)});
    for (int i = 0; r && i < r.rows(); ++i)
        out.push_back({r.text(i, 0), r.text(i, 1), r.integer(i, 2)});
    return out;
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The services server's data: install reports, the Remote Config values, the realtime database
// tree and the leaderboards. Every method is safe to call from the server's request threads at
// once, and from any number of server processes on one database: each read-change-write is one
// database transaction. All values reach the database as bound parameters.
class ServicesStore {
public:
    struct Score {
        std::string player;
        std::string name;
        int64_t score = 0;
    };
    struct Install {
        std::string appName;
        std::string os;
        std::string appId;
        int64_t id = 0;  // arrival order, set by the store
    };
    // kIssued: the player id was new and now belongs to the digest given.
    enum class Submit { kAccepted, kIssued, kRefused, kFailed };
    // Replaces a document's text: the new text, or nothing to leave it as it is.
    using Change = std::function<std::optional<std::string>(const std::optional<std::string>&)>;

    virtual ~ServicesStore() = default;

    // "postgresql://..." (or "postgres://...") opens that PostgreSQL database, anything else a
    // SQLite file (created when missing, never through a link). Creates the tables and seeds
    // the default documents where they are missing. Null with one log line when the database
    // cannot be used.
    static std::unique_ptr<ServicesStore> open(const std::string& location);

    virtual bool addInstall(const Install& install) = 0;
    // Installs with an id above `afterId`, in arrival order, at most `limit`.
    [[nodiscard]] virtual std::vector<Install> installs(int64_t afterId, int limit) = 0;

    // Documents are JSON texts kept under a name ("config", "tree").
    [[nodiscard]] virtual std::optional<std::string> document(const std::string& name) = 0;
    virtual bool setDocument(const std::string& name, const std::string& json) = 0;
    // Reads, changes and writes one document as one transaction. False when the database
    // failed or `change` left the document as it was.
    virtual bool updateDocument(const std::string& name, const Change& change) = 0;

    // Keeps the player's best score. The first submission of a player id keeps
    // `secretDigest` for it; later ones are refused unless they bring the same digest.
    virtual Submit submitScore(const std::string& board, const Score& score,
                               const std::string& secretDigest) = 0;
    // Best first; at most `limit` entries.
    [[nodiscard]] virtual std::vector<Score> topScores(const std::string& board, int limit) = 0;

    // The documents a fresh database starts with.
    static const char* defaultConfig();
    static const char* defaultTree();
};

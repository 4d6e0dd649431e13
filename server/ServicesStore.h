#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The services server's data in one SQLite file: install reports, the Remote Config values,
// the realtime database tree and the leaderboards. Every method is safe to call from the
// server's request threads at once; all values reach SQLite as bound parameters.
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
    };

    ServicesStore() = default;
    ~ServicesStore();
    ServicesStore(const ServicesStore&) = delete;
    ServicesStore& operator=(const ServicesStore&) = delete;

    // Opens (creating when needed) the file and its tables, and seeds the default documents
    // into an empty database. False with one log line when the file cannot be used.
    bool open(const std::string& path);

    bool addInstall(const Install& install);
    [[nodiscard]] std::vector<Install> installs();

    // Documents are JSON texts kept under a name ("config", "tree").
    [[nodiscard]] std::optional<std::string> document(const std::string& name);
    bool setDocument(const std::string& name, const std::string& json);

    // Keeps the player's best score only.
    bool submitScore(const std::string& board, const Score& score);
    // Best first; at most `limit` entries.
    [[nodiscard]] std::vector<Score> topScores(const std::string& board, int limit);

    // The documents a fresh database starts with.
    static const char* defaultConfig();
    static const char* defaultTree();

private:
    bool exec(const char* sql);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
};

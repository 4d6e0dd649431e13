#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/TaskThread.h"

namespace gpg {

enum class AuthStatus { VALID, ERROR_NOT_AUTHORIZED, ERROR_CANCELED, ERROR_TIMEOUT };
enum class AuthOperation { SIGN_IN, SIGN_OUT };

struct Player {
    std::string id;
    std::string name;
};

struct LeaderboardEntry {
    int rank = 0;
    std::string playerId;
    std::string name;
    int64_t score = 0;
};

// Play Games with a local profile: the player is the system user; signing in means accepting
// once in a small dialog, after which silent sign-in succeeds. Scores go to the services
// server's leaderboard; achievements and snapshots are files in the data folder, replaced
// atomically. Every answer arrives on the service's own thread, as the vendor's do.
class GamesService {
public:
    using AuthFinished = std::function<void(AuthOperation, AuthStatus)>;

    // `dataFolder` ends with "/" and exists.
    GamesService(std::string dataFolder, AuthFinished onAuthFinished, bool verboseLog);

    // Silent sign-in: valid once the player accepted, not-authorized otherwise.
    void signInSilently();
    // Main thread: the sign-in dialog over the running scene; without a scene, cancelled.
    void StartAuthorizationUI();
    [[nodiscard]] bool IsAuthorized() const;
    void SignOut();
    // The dialog's answer (main thread).
    void answerSignIn(bool accepted);

    void FetchSelf(std::function<void(bool, Player)> done);
    // The profile: the system user's name.
    [[nodiscard]] Player self() const;

    void SubmitScore(const std::string& board, int64_t score,
                     std::function<void(bool)> done = nullptr);
    // The board's best entries (or nothing when the server cannot be reached).
    void FetchScores(const std::string& board, int limit,
                     std::function<void(bool, std::vector<LeaderboardEntry>)> done);
    // Main thread: the leaderboard screen over the running scene.
    void ShowLeaderboardUI(const std::string& board);

    void SetStepsAtLeast(const std::string& id, int64_t steps);
    void Unlock(const std::string& id);
    [[nodiscard]] int64_t achievementSteps(const std::string& id) const;

    // Snapshots by name; reads and commits block, so call them off the main thread.
    [[nodiscard]] std::optional<std::string> ReadSnapshotBlocking(const std::string& name) const;
    bool CommitSnapshotBlocking(const std::string& name, const std::string& data,
                                const std::string& description, const std::string& coverPng);

    void waitIdle() { _worker.waitIdle(); }
    [[nodiscard]] static bool isValidName(const std::string& name);

private:
    void log(const char* what) const;
    [[nodiscard]] std::string profilePath() const { return _folder + "profile.json"; }
    // The secret the leaderboard handed this player at its first score.
    [[nodiscard]] std::string scoreSecretPath() const { return _folder + "score_secret.txt"; }
    void finishAuth(AuthOperation op, AuthStatus status);

    std::string _folder;
    AuthFinished _onAuthFinished;
    bool _verbose;
    mutable std::mutex _mutex;
    bool _authorized = false;
    TaskThread _worker;
};

}  // namespace gpg

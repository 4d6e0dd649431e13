#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "_common/Singleton.h"
#include "_common/pemtikSecureType.h"
#include "engine/base/Ref.h"

namespace gpg {
class GamesService;
enum class AuthOperation;
enum class AuthStatus;
}  // namespace gpg
class TaskThread;

struct SCORE_INFO {
    std::string leaderboardId;
    pemtikSecureType<unsigned long long> score = 0ull;
};

struct ACM_INFO {
    std::string id;
    int current = 0;
    int total = 0;
};

// Play Games: sign-in, the player's identity, scores and the leaderboard screen, achievements
// and saved games. The service answers on its own thread; everything that reaches game code
// (player info, failures, the action waiting for a sign-in, snapshot results) is posted to the
// main thread first.
class GameCenterManager : public engine::Ref, public Singleton<GameCenterManager> {
public:
    static constexpr const char* kLoginTryKey = "gamecenter.login_try";
    static constexpr const char* kSnapshotName = "save1";

    GameCenterManager();
    ~GameCenterManager() override;

    // `playerAsked`: the player tapped to sign in, so a refused sign-in may be offered again.
    int init(bool enableSnapshots, std::function<void(std::string)> onLogin,
             std::function<void()> onFail, bool playerAsked = false);
    int connectGameCenterFirst(bool enableSnapshots, bool playerAsked = false);
    [[nodiscard]] bool isGameCenterAvailable() const { return true; }
    [[nodiscard]] bool isGameCenterLogin() const;
    [[nodiscard]] bool isSupportSaveData() const { return isGameCenterLogin(); }
    void fetchSelfPlayer();
    void receiveGamecenterUserInfo(std::string id, std::string name, std::string alias);
    void loginFail();

    void uploadScore(SCORE_INFO info, std::map<std::string, std::string>* extra, bool flag);
    void updateGameCenterScore(SCORE_INFO info);
    void showGameCenterLeaderboard(std::string leaderboardId);
    int showRankingPopup(std::string leaderboardId);

    bool sendAchievement(ACM_INFO info);
    void sendAchievementToGameCenter(ACM_INFO info);
    void showGameCenterAchievement();
    void showAchievementPopup(const char*);
    void resetGamecenterAchievement() {}

    int saveGameDataSimple(std::string description, std::string dataPath,
                           std::string coverImagePath, std::function<void(bool)> callback);
    int loadGameDataSimple(std::string dataPath, std::function<void(bool)> callback);
    // There is one slot here; the selection always picks it.
    int showSnapshotSelectUI(bool save, std::function<void(bool)> callback);

    // The steps after achievement scaling (64-bit, so large totals cannot overflow).
    static int64_t scaledSteps(int64_t current, int64_t total, bool& complete);

    // Where a learnt identity goes; by default the user record.
    std::function<void(const std::string&, const std::string&, const std::string&)> identitySink;

    // The service's answers (its thread).
    void onAuthFinished(gpg::AuthOperation op, gpg::AuthStatus status);
    [[nodiscard]] gpg::GamesService* services() const { return _services.get(); }
    // Drops the service (tests: a new launch).
    void resetForTest();
    void waitIdle();

private:
    void loadFromSnapshot(std::function<void(bool)> callback);
    void saveSnapshot(std::function<void(bool)> callback);

    std::string _saveDescription;
    std::string _dataPath;
    std::string _coverPath;
    std::function<void(std::string)> _onLogin;
    std::function<void()> _onFail;
    bool _snapshots = false;
    std::unique_ptr<gpg::GamesService> _services;
    std::function<void()> _pending;
    std::unique_ptr<TaskThread> _sdkThread;
};

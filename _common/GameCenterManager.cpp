/*
 * Connects the game to Play Games: sign-in, scores, achievements, the leaderboard screen and one
 * saved-game slot. The first connect creates the service object, whose sign-in answers arrive in
 * onAuthFinished() and are posted from there to the main thread, where the callbacks given to
 * init() run. Scores and achievements are posted too, and look at the sign-in state only when they
 * are delivered. Snapshots do their file and service work on a separate task thread and post back
 * a single true or false.
 */
#include "_common/GameCenterManager.h"

#include <algorithm>

#include "_common/BuildSettings.h"
#include "_common/PathManager.h"
#include "_common/PemtikUserDefaultManager.h"
#include "_common/PlatformManager.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileWriter.h"
#include "platform/base/TaskThread.h"
#include "platform/jni/JavaNativeHooks.h"
#include "platform/playgames/GamesService.h"

GameCenterManager::GameCenterManager() : _sdkThread(std::make_unique<TaskThread>()) {}

GameCenterManager::~GameCenterManager() = default;

// Waiting comes first: a snapshot task still in the queue uses _services, so the service may go
// only once that thread is idle.
void GameCenterManager::resetForTest() {
    waitIdle();
    _services.reset();
    _pending = nullptr;
    _onLogin = nullptr;
    _onFail = nullptr;
}

void GameCenterManager::waitIdle() {
    if (_services) _services->waitIdle();
    _sdkThread->waitIdle();
}

// The callbacks are stored before connecting, so an answer finds them in place. Returns 1 when the
// player is signed in or an attempt has started, 0 when a refusal stands and loginFail() has been
// posted.
int GameCenterManager::init(bool enableSnapshots, std::function<void(std::string)> onLogin,
                            std::function<void()> onFail, bool playerAsked) {
    _onLogin = std::move(onLogin);
    _onFail = std::move(onFail);
    _snapshots = enableSnapshots;
    return connectGameCenterFirst(enableSnapshots, playerAsked);
}

int GameCenterManager::connectGameCenterFirst(bool enableSnapshots, bool playerAsked) {
    if (_services) {
        if (_services->IsAuthorized()) {
            fetchSelfPlayer();
            return 1;
        }
        // A refused sign-in is offered again when the player asks for it.
        if (playerAsked) {
            postToMainThread([this] {
                if (_services) _services->StartAuthorizationUI();
            });
            return 1;
        }
        postToMainThread([this] { loginFail(); });
        return 0;
    }
    _snapshots = enableSnapshots;
    _services = std::make_unique<gpg::GamesService>(
        PathManager::getInstance()->getDocumentPath("games/"),
        [this](gpg::AuthOperation op, gpg::AuthStatus status) { onAuthFinished(op, status); },
        buildsettings::kGamesVerboseLog);
    _services->signInSilently();
    return 1;
}

bool GameCenterManager::isGameCenterLogin() const {
    return _services && _services->IsAuthorized();
}

void GameCenterManager::onAuthFinished(gpg::AuthOperation op, gpg::AuthStatus status) {
    if (op == gpg::AuthOperation::SIGN_OUT) return;
    if (status == gpg::AuthStatus::VALID) {
        postToMainThread([this] {
            fetchSelfPlayer();
            // Moved out and cleared before the call, so the action runs once and may itself store
            // a new _pending without losing it.
            auto action = std::move(_pending);
            _pending = nullptr;
            if (action) action();
        });
        return;
    }
    // The sign-in window opens by itself only while kLoginTryKey is unset: the first refusal sets
    // the flag and shows the window, the same refusal on the next launch goes straight to
    // loginFail().
    const bool notAuthorized = status == gpg::AuthStatus::ERROR_NOT_AUTHORIZED;
    postToMainThread([this, notAuthorized] {
        // The settings and the dialog are main-thread state.
        if (notAuthorized && !PemtikUserDefaultManager::getBoolForKey(kLoginTryKey, false) &&
            !isGameCenterLogin()) {
            // Written and flushed before the window opens, so the attempt counts even if the game
            // ends while it is showing.
            PemtikUserDefaultManager::setBoolForKey(kLoginTryKey, true);
            PemtikUserDefaultManager::flush();
            if (_services) _services->StartAuthorizationUI();
            return;
        }
        loginFail();
    });
}

void GameCenterManager::fetchSelfPlayer() {
    if (!isGameCenterLogin()) return;
    // The one name the service returns is passed on as both name and alias. When ok is false
    // nothing is posted, so _onLogin is not called.
    _services->FetchSelf([this](bool ok, gpg::Player player) {
        if (!ok) return;
        postToMainThread(
            [this, player] { receiveGamecenterUserInfo(player.id, player.name, player.name); });
    });
}

void GameCenterManager::receiveGamecenterUserInfo(std::string id, std::string name,
                                                  std::string alias) {
    auto* director = engine::Director::getInstance();
    if (director->isPaused()) director->resume();
    if (identitySink)
        identitySink(id, name, alias);
    else
        pemtikCommonSvrMgr::getInstance()->userInfo.receiveGameCenterInfo(id, name, alias);
    if (_onLogin) _onLogin(name);
}

void GameCenterManager::loginFail() {
    auto* director = engine::Director::getInstance();
    if (director->isPaused()) director->resume();
    if (_onFail) _onFail();
}

void GameCenterManager::uploadScore(SCORE_INFO info, std::map<std::string, std::string>*, bool) {
    postToMainThread([this, info] { updateGameCenterScore(info); });
}

void GameCenterManager::updateGameCenterScore(SCORE_INFO info) {
    if (!isGameCenterLogin()) return;  // signed out: dropped
    const unsigned long long score = info.score;
    // The score is unsigned but the service takes a signed 64-bit value, so it is capped first:
    // 9223372036854775808 goes out as 9223372036854775807 instead of turning negative.
    _services->SubmitScore(info.leaderboardId,
                           static_cast<int64_t>(std::min<unsigned long long>(score, INT64_MAX)));
}

void GameCenterManager::showGameCenterLeaderboard(std::string leaderboardId) {
    if (!_services) return;
    const std::string board = leaderboardId.empty() ? buildsettings::kLeaderboardId : leaderboardId;
    auto action = [this, board] {
        if (_services) _services->ShowLeaderboardUI(board);
    };
    if (_services->IsAuthorized()) {
        // Behind a score upload posted just before (the best sent as the board opens), so the
        // board is read after the score has landed.
        postToMainThread(action);
        return;
    }
    // Kept until onAuthFinished() reports success. There is one such slot, so a later request
    // replaces an earlier one; it is filled before the window opens so the answer finds it.
    _pending = action;
    _services->StartAuthorizationUI();
}

// Returns 0 when the board was asked for and 1 when offline or signed out; unlike
// showGameCenterLeaderboard() it does not start a sign-in.
int GameCenterManager::showRankingPopup(std::string leaderboardId) {
    if (!PlatformManager::getInstance()->isNetworkAvailable() || !isGameCenterLogin()) return 1;
    showGameCenterLeaderboard(std::move(leaderboardId));
    return 0;
}

// Totals above 10000 are mapped to 10000 steps, smaller ones pass unchanged. With total 50000,
// current 12345 gives 12345 * 10000 / 50000 = 2469; current 60000 is first cut to 50000 and gives
// 10000 with complete set.
int64_t GameCenterManager::scaledSteps(int64_t current, int64_t total, bool& complete) {
    complete = current >= total;
    if (complete) current = total;
    if (total > 10000) current = current * 10000 / total;
    return current;
}

// The result tells whether the goal is reached, not whether the service was told, so it is the
// same when signed out.
bool GameCenterManager::sendAchievement(ACM_INFO info) {
    if (info.id.empty()) return false;
    bool complete = false;
    const int64_t steps = scaledSteps(info.current, info.total, complete);
    ACM_INFO scaled = info;
    scaled.current = static_cast<int>(steps);
    postToMainThread([this, scaled] { sendAchievementToGameCenter(scaled); });
    return complete;
}

void GameCenterManager::sendAchievementToGameCenter(ACM_INFO info) {
    if (!isGameCenterLogin()) return;
    // Only a finished one-step achievement is unlocked; the others report steps. The total is
    // still unscaled here: 50000 of 50000 arrives as current 10000, total 50000.
    if (info.current < info.total || info.total != 1) {
        _services->SetStepsAtLeast(info.id, info.current);
    } else {
        _services->Unlock(info.id);
    }
}

void GameCenterManager::showGameCenterAchievement() {
    // The local service has no achievements screen; the leaderboard's is the closest.
    engine::logInfo("play games: achievements screen not available here");
}

void GameCenterManager::showAchievementPopup(const char*) {
    if (PlatformManager::getInstance()->isNetworkAvailable() && isGameCenterLogin())
        showGameCenterAchievement();
}

int GameCenterManager::saveGameDataSimple(std::string description, std::string dataPath,
                                          std::string coverImagePath,
                                          std::function<void(bool)> callback) {
    // A 0 means the callback will not be called. The file is read here only to refuse a missing
    // one early; saveSnapshot() reads it again when its task runs.
    if (!isGameCenterLogin() || !engine::FileWriter::readOwnFile(dataPath)) return 0;
    _saveDescription = std::move(description);
    _dataPath = std::move(dataPath);
    _coverPath = std::move(coverImagePath);
    return showSnapshotSelectUI(true, std::move(callback));
}

int GameCenterManager::loadGameDataSimple(std::string dataPath,
                                          std::function<void(bool)> callback) {
    if (!isGameCenterLogin()) return 0;
    _dataPath = std::move(dataPath);
    return showSnapshotSelectUI(false, std::move(callback));
}

int GameCenterManager::showSnapshotSelectUI(bool save, std::function<void(bool)> callback) {
    if (!isGameCenterLogin()) return 0;
    if (save)
        saveSnapshot(std::move(callback));
    else
        loadFromSnapshot(std::move(callback));
    return 1;
}

void GameCenterManager::loadFromSnapshot(std::function<void(bool)> callback) {
    // Copied while still on the calling thread, because _dataPath may be overwritten by the next
    // save or load before this task runs.
    const std::string path = _dataPath;
    _sdkThread->post([this, path, callback] {
        const auto data = _services->ReadSnapshotBlocking(kSnapshotName);
        // The local file is replaced whole or not at all; every failure still answers.
        const bool ok = data && engine::FileWriter::replace(path, *data);
        postToMainThread([callback, ok] {
            if (callback) callback(ok);
        });
    });
}

void GameCenterManager::saveSnapshot(std::function<void(bool)> callback) {
    const std::string path = _dataPath, description = _saveDescription, cover = _coverPath;
    _sdkThread->post([this, path, description, cover, callback] {
        const auto data = engine::FileWriter::readOwnFile(path);
        // The cover is optional: an empty path or an unreadable picture gives empty bytes and the
        // save goes on. Without the data file nothing is committed and the callback gets false.
        const std::string coverPng =
            cover.empty() ? std::string() : engine::FileWriter::readOwnFile(cover).value_or("");
        const bool ok =
            data && _services->CommitSnapshotBlocking(kSnapshotName, *data, description, coverPng);
        postToMainThread([callback, ok] {
            if (callback) callback(ok);
        });
    });
}

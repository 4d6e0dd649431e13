/*
 * Holds the game's remote services behind one object: Remote Config, database reads and monitors,
 * the rewarded video and local invitations. A video runs from loadRewardedVideoAds() through
 * showVideoAds() to the listener, whose reward and presentation reports meet in
 * onClosedRewardedVideo(); that answers the stored callback and loads the next video. Presentation
 * changes and the answer after a close are posted to the main thread, while a reward is recorded
 * directly where it is reported. Monitors keep a listener and a callback per path, and a delivery
 * looks its callback up by path.
 */
#include "_common/firebaseManager.h"

#include <chrono>
#include <mutex>

#include "_common/BuildSettings.h"
#include "_common/PathManager.h"
#include "_common/PlatformManager.h"
#include "_common/SoundManager.h"
#include "engine/base/Log.h"
#include "platform/firebase/AnalyticsLog.h"
#include "platform/firebase/DataSnapshot.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "platform/firebase/RemoteConfigService.h"
#include "platform/jni/JavaNativeHooks.h"

namespace {

std::mutex gClockMutex;
std::function<double()> gClock;

}  // namespace

// Watches one database path for the manager.
class fbDatabaseValueListener {
public:
    fbDatabaseValueListener(std::string path, firebase::database::RealtimeDatabase& db)
        : _path(std::move(path)), _db(db) {
        // The lambda captures a copy of the path and not the object, so a delivery does not touch
        // the listener itself.
        _id = _db.AddValueListener(
            _path,
            [path = _path](const firebase::database::DataSnapshot& s) { OnValueChanged(path, s); });
    }
    ~fbDatabaseValueListener() { _db.RemoveValueListener(_id); }
    fbDatabaseValueListener(const fbDatabaseValueListener&) = delete;
    fbDatabaseValueListener& operator=(const fbDatabaseValueListener&) = delete;

    static void OnValueChanged(const std::string& path, const firebase::database::DataSnapshot& s) {
        if (auto callback = firebaseManager::getInstance()->getDatabaseMonitorCallback(path))
            callback(&s);
    }

private:
    std::string _path;
    firebase::database::RealtimeDatabase& _db;
    int _id = 0;
};

class firebaseRewardedVideoListener : public firebase::admob::RewardedVideoListener {
public:
    void OnRewarded(int amount) override { firebaseManager::getInstance()->onRewarded(amount); }
    void OnPresentationStateChanged(firebase::admob::PresentationState state) override {
        firebaseManager::getInstance()->onPresentationChanged(state);
    }
};

void firebaseManager::setClockForTest(std::function<double()> clock) {
    std::lock_guard lock(gClockMutex);
    gClock = std::move(clock);
}

double firebaseManager::now() {
    {
        // The lock is held while the clock runs, so an installed clock must not call
        // setClockForTest() or now(): the mutex is not recursive.
        std::lock_guard lock(gClockMutex);
        if (gClock) return gClock();
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

firebaseManager::firebaseManager() {
    initGDPR();
    _appCreated = true;
    initRC();
    initInvite();
    initDatabase();
    initAdmob();
    initAnalytics();
    initFCM();
}

firebaseManager::~firebaseManager() {
    // Listeners go before their database: each holds a reference to it and unregisters in its
    // destructor.
    _monitorListeners.clear();
    _monitorCallbacks.clear();
}

void firebaseManager::initGDPR() {
    PlatformManager::getInstance()->initGDPR();
}

void firebaseManager::initRC() {
    _rc = std::make_unique<firebase::remote_config::RemoteConfigService>();
}

void firebaseManager::initInvite() {
    engine::logDebug("firebase: invites ready (local)");
}

void firebaseManager::initDatabase() {
    _database = std::make_unique<firebase::database::RealtimeDatabase>();
}

void firebaseManager::initAdmob() {
    _videoListener = std::make_unique<firebaseRewardedVideoListener>();
    _video.SetListener(_videoListener.get());
    loadRewardedVideoAds();
}

void firebaseManager::initAnalytics() {
    firebase::analytics::setLogFile(PathManager::getInstance()->getDocumentPath() +
                                    "analytics.jsonl");
}

void firebaseManager::initFCM() {
    engine::logDebug("firebase: messaging ready (local)");
}

void firebaseManager::loadRewardedVideoAds() {
    _video.LoadAd(buildsettings::kAdMobRewardedUnitId);
    _videoRequested = true;
}

bool firebaseManager::isAvaivableShowVideo(float interval) {
    if (!_videoRequested) return false;
    // With an interval of 60 and a reward at 1000, a query at 1030 fails and one at 1060 passes
    // this test.
    if (now() - _lastRewardTime.load() < interval) return false;
    return _video.loadState() == firebase::admob::LoadState::Complete && _video.loadError() == 0;
}

bool firebaseManager::showVideoAds(std::function<void(bool)> callback) {
    if (!isAvaivableShowVideo(0)) {
        if (callback) callback(false);
        return false;
    }
    // A reward reported after an earlier close must not pay this video.
    _rewardEarned = false;
    _video.SetListener(_videoListener.get());
    _videoCallback = std::move(callback);
    if (!_video.Show()) {
        // Moved out and cleared before the call, so a new callback stored during it is not wiped
        // afterwards.
        auto cb = std::move(_videoCallback);
        _videoCallback = nullptr;
        if (cb) cb(false);
        return false;
    }
    // Blocks another show until the close handler has asked for a new video.
    _videoRequested = false;
    return true;
}

void firebaseManager::onRewardedVideoComplete() {
    _lastRewardTime = now();
    _rewardEarned = true;
}

void firebaseManager::onRewarded(int amount) {
    // The amount only has to be positive; its size is not passed on, and the callback learns just
    // whether a reward was earned.
    if (amount <= 0) return;
    onRewardedVideoComplete();
}

void firebaseManager::onPresentationChanged(firebase::admob::PresentationState state) {
    postToMainThread([this, state] {
        if (state == firebase::admob::PresentationState::CoveringUI) {
            // Repeated reports of one state act once. Every other state counts as the end of
            // covering, and music restarts only if it was paused here, so an earlier pause
            // survives.
            if (_coveringPaused) return;
            _coveringPaused = true;
            if (pausePlayTime) pausePlayTime();
            SoundManager* sound = SoundManager::getInstance();
            if (sound->isBgmPlaying() && !sound->isBgmPaused()) {
                sound->pauseBgm();
                _resumeMusic = true;
            }
            return;
        }
        if (!_coveringPaused) return;
        _coveringPaused = false;
        if (resumePlayTime) resumePlayTime();
        if (_resumeMusic) {
            _resumeMusic = false;
            SoundManager::getInstance()->resumeBgm();
        }
        // This posts a second task, so a reward reported before that task runs still counts.
        onClosedRewardedVideo();
    });
}

void firebaseManager::onClosedRewardedVideo() {
    postToMainThread([this] {
        // Taken and cleared in one step, so a reward cannot pay twice or leak into the next.
        const bool earned = _rewardEarned.exchange(false);
        auto callback = std::move(_videoCallback);
        _videoCallback = nullptr;
        // During this call _videoRequested is still false, so a showVideoAds() made from the
        // callback is refused; the reload comes after.
        if (callback) callback(earned);
        loadRewardedVideoAds();
    });
}

void firebaseManager::setRCValueDefault(firebase::remote_config::ConfigKeyValueVariant* defaults,
                                        unsigned count, std::function<void(bool)> callback) {
    _rcCallback = std::move(callback);
    _rc->SetDefaults(defaults, count);
    // The fetch keeps its own copy, so a later call that replaces _rcCallback does not change who
    // gets this answer.
    auto cb = _rcCallback;
    _rc->Fetch([this, cb](bool ok) {
        if (!ok) return;  // the defaults stay; no answer
        // Fetched values are readable only once activated, so this must come before the callback
        // reads them.
        _rc->ActivateFetched();
        if (cb) cb(true);
    });
}

std::string firebaseManager::getRCValueString(std::string key) {
    return _rc->GetString(key);
}
int64_t firebaseManager::getRCValueInt64(std::string key) {
    return _rc->GetLong(key);
}
bool firebaseManager::getRCValueBool(std::string key) {
    return _rc->GetBoolean(key);
}

void firebaseManager::getQueryWithKey(std::string path, SnapshotCallback callback) {
    _queryCallback = callback;
    if (!_database || !firebase::database::RealtimeDatabase::isValidPath(path)) {
        // An unusable path answers null at once, inside this call, while a failed read gives no
        // answer: a callback must accept null, and a caller must not wait for it.
        if (callback) callback(nullptr);
        return;
    }
    _database->GetValue(path, [callback](bool ok, const firebase::database::DataSnapshot& s) {
        if (ok && callback) callback(&s);
    });
}

void firebaseManager::setMonitorWithKey(std::string path, SnapshotCallback callback) {
    if (!_database || !firebase::database::RealtimeDatabase::isValidPath(path)) return;
    if (_monitorListeners.count(path)) clearMonitorWithKey(path);
    {
        // The callback goes in before the listener is made, as a first value looks it up on
        // arrival. The lock ends with this block because OnValueChanged() takes it again.
        std::lock_guard lock(_monitorMutex);
        _monitorCallbacks[path] = std::move(callback);
    }
    _monitorListeners[path] = std::make_unique<fbDatabaseValueListener>(path, *_database);
}

void firebaseManager::clearMonitorWithKey(std::string path) {
    auto it = _monitorListeners.find(path);
    if (it == _monitorListeners.end()) return;
    _monitorListeners.erase(it);
    std::lock_guard lock(_monitorMutex);
    _monitorCallbacks.erase(path);
}

firebaseManager::SnapshotCallback firebaseManager::getDatabaseMonitorCallback(std::string path) {
    std::lock_guard lock(_monitorMutex);
    auto it = _monitorCallbacks.find(path);
    // A copy is returned so that the callback runs outside the lock, even if its entry is erased
    // meanwhile.
    return it == _monitorCallbacks.end() ? SnapshotCallback() : it->second;
}

void firebaseManager::sendInvite(std::string title, std::string, std::string, std::string,
                                 std::function<void(int)> callback) {
    engine::logWarning("firebase: invitation \"%s\" not sent: there is no invitation service here",
                       title.c_str());
    _inviteCallback = std::move(callback);
    // The answer is 0, delivered by a posted task.
    postToMainThread([this] {
        auto cb = std::move(_inviteCallback);
        _inviteCallback = nullptr;
        if (cb) cb(0);
    });
}

void firebaseManager::setScreenForAnalytics(std::string screenName, std::string screenClass) {
    if (_appCreated) firebase::analytics::SetCurrentScreen(screenName, screenClass);
}

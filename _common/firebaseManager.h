#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "_common/Singleton.h"
#include "engine/base/Ref.h"
#include "platform/firebase/RewardedVideoProvider.h"

namespace firebase {
namespace database {
class DataSnapshot;
class RealtimeDatabase;
}  // namespace database
namespace remote_config {
struct ConfigKeyValueVariant;
class RemoteConfigService;
}  // namespace remote_config
}  // namespace firebase

class fbDatabaseValueListener;
class firebaseRewardedVideoListener;

// The one owner of the Firebase services: rewarded video, Remote Config, the realtime database,
// invites, analytics and messaging, each wrapped in the few calls the game makes. Service
// answers arrive on the services' own threads; what touches game state is posted to the main
// thread.
class firebaseManager : public engine::Ref, public Singleton<firebaseManager> {
public:
    using SnapshotCallback = std::function<void(const firebase::database::DataSnapshot*)>;

    firebaseManager();
    ~firebaseManager() override;

    void initGDPR();
    void initRC();
    void initInvite();
    void initDatabase();
    void initAdmob();
    void initAnalytics();
    void initFCM();

    // Rewarded video.
    void loadRewardedVideoAds();
    bool isAvaivableShowVideo(float interval);
    bool showVideoAds(std::function<void(bool)> callback);
    void onRewardedVideoComplete();
    [[nodiscard]] int getAdsHeight() const { return 0; }
    // The listener's reports (provider thread).
    void onRewarded(int amount);
    void onPresentationChanged(firebase::admob::PresentationState state);
    void onClosedRewardedVideo();

    // Remote Config. The callback runs on the service's thread, once, after a good fetch.
    void setRCValueDefault(firebase::remote_config::ConfigKeyValueVariant* defaults, unsigned count,
                           std::function<void(bool)> callback);
    std::string getRCValueString(std::string key);
    int64_t getRCValueInt64(std::string key);
    bool getRCValueBool(std::string key);

    // Realtime database. Callbacks run on the database's thread.
    void getQueryWithKey(std::string path, SnapshotCallback callback);
    void setMonitorWithKey(std::string path, SnapshotCallback callback);
    void clearMonitorWithKey(std::string path);
    SnapshotCallback getDatabaseMonitorCallback(std::string path);
    [[nodiscard]] size_t monitorCount() const { return _monitorListeners.size(); }

    // There is no invitation service here: nothing is sent, one warning says so, and the
    // callback gets the number sent, 0, on the main thread.
    void sendInvite(std::string title, std::string message, std::string callToAction,
                    std::string deepLink, std::function<void(int)> callback);
    void setScreenForAnalytics(std::string screenName, std::string screenClass);

    [[nodiscard]] firebase::remote_config::RemoteConfigService& remoteConfig() { return *_rc; }
    [[nodiscard]] firebase::admob::RewardedVideoProvider& rewardedVideo() { return _video; }
    [[nodiscard]] firebase::database::RealtimeDatabase* database() { return _database.get(); }

    // What a covering video pauses and resumes (the app record's play time); set by the
    // common server manager.
    std::function<void()> pausePlayTime;
    std::function<void()> resumePlayTime;

    // The wall clock; tests move it.
    static void setClockForTest(std::function<double()> clock);

private:
    static double now();

    std::function<void(int)> _inviteCallback;
    std::function<void(bool)> _rcCallback;
    std::unique_ptr<firebase::database::RealtimeDatabase> _database;
    SnapshotCallback _queryCallback;
    std::mutex _monitorMutex;  // the callbacks are read on the database's thread
    std::map<std::string, SnapshotCallback> _monitorCallbacks;
    std::map<std::string, std::unique_ptr<fbDatabaseValueListener>> _monitorListeners;
    std::unique_ptr<firebaseRewardedVideoListener> _videoListener;
    std::function<void(bool)> _videoCallback;
    std::atomic<bool> _videoRequested{false};
    std::atomic<bool> _rewardEarned{false};
    std::atomic<double> _lastRewardTime{0.0};
    bool _resumeMusic = false;
    bool _appCreated = false;
    bool _coveringPaused = false;

    std::unique_ptr<firebase::remote_config::RemoteConfigService> _rc;
    firebase::admob::RewardedVideoProvider _video;
};

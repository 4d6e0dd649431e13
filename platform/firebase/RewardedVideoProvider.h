#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/base/TaskThread.h"

namespace firebase::admob {

enum class PresentationState { Hidden, CoveringUI };
enum class LoadState { None, Pending, Complete };

// What a rewarded video tells its listener; called on the provider's own thread.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewarded(int amount) = 0;
    virtual void OnPresentationStateChanged(PresentationState state) = 0;
};

// A rewarded-video provider that needs no ad network: it "loads" on its worker thread and
// shows the house ad, a full-screen layer drawn by the engine with a countdown and a close
// button. Watched for kWatchSeconds it rewards `rewardAmount` and closes; closed earlier it
// rewards nothing.
class RewardedVideoProvider {
public:
    static constexpr float kWatchSeconds = 5.0f;

    void LoadAd(const std::string& adUnitId);
    [[nodiscard]] LoadState loadState() const { return _loadState.load(); }
    // 0 when the last load succeeded.
    [[nodiscard]] int loadError() const { return _loadError.load(); }
    void SetListener(RewardedVideoListener* listener);
    // Main thread: puts the house ad over the running scene; false when there is none to
    // cover or no load has completed.
    bool Show();
    [[nodiscard]] bool isShowing() const { return _showing.load(); }

    void setRewardAmount(int amount) { _rewardAmount = amount; }
    // Loads that fail (tests, and a build without ads).
    void setFailLoads(bool fail) { _failLoads = fail; }
    void waitIdle() { _worker.waitIdle(); }

private:
    void tell(bool rewarded, bool presentation, PresentationState state);

    std::atomic<LoadState> _loadState{LoadState::None};
    std::atomic<int> _loadError{0};
    std::atomic<bool> _showing{false};
    std::atomic<bool> _failLoads{false};
    std::atomic<int> _rewardAmount{1};
    std::mutex _mutex;
    RewardedVideoListener* _listener = nullptr;  // not owned
    TaskThread _worker;
};

}  // namespace firebase::admob

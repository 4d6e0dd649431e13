#include "platform/firebase/RewardedVideoProvider.h"

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "platform/firebase/HouseAdLayer.h"

namespace firebase::admob {

void RewardedVideoProvider::LoadAd(const std::string&) {
    _loadState = LoadState::Pending;
    // The house ad is built in, so there is nothing to fetch: the load completes on the worker
    // as a network one would, but without a pause that would make scripted runs depend on the
    // machine's speed.
    _worker.post([this] {
        _loadError = _failLoads ? 3 : 0;
        _loadState = LoadState::Complete;
    });
}

void RewardedVideoProvider::SetListener(RewardedVideoListener* listener) {
    std::lock_guard lock(_mutex);
    _listener = listener;
}

bool RewardedVideoProvider::Show() {
    if (_showing || _loadState != LoadState::Complete || _loadError != 0) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    auto* ad = HouseAdLayer::create(kWatchSeconds, [this](bool watched) {
        if (watched) tell(true, false, PresentationState::Hidden);
        _showing = false;
        _loadState = LoadState::None;
        tell(false, true, PresentationState::Hidden);
    });
    if (!ad) return false;
    scene->addChild(ad, 0x7fffff00);
    _showing = true;
    tell(false, true, PresentationState::CoveringUI);
    return true;
}

void RewardedVideoProvider::tell(bool rewarded, bool presentation, PresentationState state) {
    const int amount = _rewardAmount;
    _worker.post([this, rewarded, presentation, state, amount] {
        std::lock_guard lock(_mutex);
        if (!_listener) return;
        if (rewarded) _listener->OnRewarded(amount);
        if (presentation) _listener->OnPresentationStateChanged(state);
    });
}

}  // namespace firebase::admob

#pragma once

namespace engine {
class Scene;
}

// The screens the service stand-ins draw themselves: the rewarded video's house ad, the Play
// Games sign-in dialog and the leaderboard.
struct ServiceDemos {
    static engine::Scene* createHouseAd();
    static engine::Scene* createSignIn();
    static engine::Scene* createLeaderboard();
};

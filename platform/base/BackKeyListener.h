#pragma once

#include <functional>

namespace engine {
class Node;
}

// The phone's own screens (an ad, the sign-in, the leaderboard) take the Back key as their
// activities do: it reaches them first and nothing under them. `onBack` runs when the key is
// released; the listener goes with `owner`.
void listenForBackKey(engine::Node* owner, std::function<void()> onBack);

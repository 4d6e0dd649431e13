#pragma once

#include <functional>

#include "game/flow/TSceneType.h"

namespace engine {
class Node;
}
class baseOverlay;

// Where each screen type's overlay comes from: the game manager asks here and nowhere else.
// Every screen registers its maker in the table of screenFactory.cpp.
namespace screenFactory {

using OverlayMaker = std::function<baseOverlay*()>;
// The help popup: `firstRun` when it opens on a new player's first tap of the title.
using HelpMaker = std::function<engine::Node*(bool firstRun)>;

// A new overlay for the screen type, or null for a type without one (none, play field) or one
// whose screen is not there.
baseOverlay* makeOverlay(TSceneType type);
// A new help popup, or null when there is none.
engine::Node* makeHelpPopup(bool firstRun);

// Replace a maker (an empty function removes it); tests put their own screens in.
void setOverlayMaker(TSceneType type, OverlayMaker maker);
void setHelpMaker(HelpMaker maker);
// Back to the table's makers.
void resetMakers();

}  // namespace screenFactory

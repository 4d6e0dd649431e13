#include "game/screens/shownJewels.h"

#include "game/flow/GameManager.h"
#include "game/screens/overlayEtcBase.h"
#include "game/screens/overlayMain.h"

void refreshShownJewels() {
    GameManager::getInstance()->saveAllData();
    // A popup with a top bar may stand over the title: both counters are brought up to date.
    if (overlayEtcBase::_this) overlayEtcBase::_this->showJewels();
    if (overlayMain::_this) overlayMain::_this->showJewels();
}

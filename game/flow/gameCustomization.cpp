#include "game/flow/gameCustomization.h"

#include <algorithm>

#include "_common/PlatformManager.h"
#include "_common/SoundManager.h"
#include "_common/appCustomizeInfo.h"
#include "_common/network/_noticeItem.h"
#include "_common/network/_noticeMgr.h"
#include "engine/base/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/mainScene.h"
#include "game/flow/registerGameSounds.h"
#include "game/flow/setupGameLanguages.h"
#include "game/progress/paidInstalls.h"
#include "game/screens/alertBox.h"
#include "game/screens/screenKit.h"
#include "game/screens/shownJewels.h"
#include "game/screens/uiIndicator.h"
#include "platform/jni/JavaNativeHooks.h"

void grantInstallReward(const std::string& appId, long long amount) {
    GameManager* gm = GameManager::getInstance();
    paidInstalls* paid = paidInstalls::getInstance();
    long long add = 0;
    if (paid->isPaid(appId)) {
        // The jewels were saved, then the game stopped before the notices file said so.
        engine::logInfo("install reward for '%s' was paid before; not paying it again",
                        appId.c_str());
    } else {
        const long long now = gm->jewelCnt;
        // Damaged amounts never take jewels away or wrap the balance.
        add = std::max(0LL, amount);
        gm->jewelCnt = now > INT64_MAX - add ? INT64_MAX : std::max(0LL, now) + add;
        paid->markPaid(appId);
        SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_JEWEL);
    }
    // The jewels and their mark in one save, whatever screen is open: the notices file that
    // records the payment is written only after this.
    refreshShownJewels();
    // Paid on the return to the game, so the player is told what arrived.
    if (add > 0) {
        gm->toasts.showToast(
            screenKit::withNumber(screenKit::text("+%d Jewels"), static_cast<double>(add)), 2.f,
            {255, 230, 120});
    }
}

void installGameCustomization() {
    appCustomizeInfo::Hooks hooks;
    hooks.init = [] {
        setupGameLanguages();
        PlatformManager::getInstance()->setAlertPresenter(
            [](const std::string& message, std::function<void()> completion) {
                if (alertBox* alert = alertBox::create(message, 160))
                    alert->addBtn(alertBox::BTN_OK, std::move(completion));
                else if (completion)
                    completion();
            });
    };
    hooks.initAudioResource = [] { registerGameSounds(); };
    // The progress document's language wins over the settings store's, and is applied even
    // when the game manager already holds the same setting.
    hooks.ready = [] {
        GameManager* gm = GameManager::getInstance();
        gm->applyUserLanguage(gm->savedLang);
    };
    hooks.onApplicationWillEnterForeground = [] {
        postToMainThread([] {
            _noticeMgr::getInstance()->removeItemIfCase(true);
            refreshShownJewels();
        });
    };
    hooks.giveAppInstallReward = [](const _noticeItem& notice, int amount) {
        grantInstallReward(notice.appId, amount);
    };
    hooks.showIndicator = [] {
        if (mainScene::_this) uiIndicator::start(true);
    };
    hooks.hideIndicator = [] { uiIndicator::stop(); };
    appCustomizeInfo::setHooks(std::move(hooks));
}

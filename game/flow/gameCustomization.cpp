#include "game/flow/gameCustomization.h"

#include <algorithm>
#include <string>
#include <vector>

#include "_common/PlatformManager.h"
#include "_common/SoundManager.h"
#include "_common/appCustomizeInfo.h"
#include "_common/network/_noticeItem.h"
#include "_common/network/_noticeMgr.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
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

namespace {

constexpr const char* TOAST_WAIT_KEY = "installRewardToast";

// A reward paid while the intro is still up would be shown on the intro and go with it: the
// word waits for the main scene.
void toastOnMainScene(const std::string& text) {
    GameManager* gm = GameManager::getInstance();
    if (mainScene::_this) {
        gm->toasts().showToast(text, 2.f, {255, 230, 120});
        return;
    }
    static std::vector<std::string> waiting;
    waiting.push_back(text);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(TOAST_WAIT_KEY, &waiting)) return;
    scheduler->schedule(
        [](float) {
            if (!mainScene::_this) return;
            engine::Director::getInstance()->getScheduler()->unschedule(TOAST_WAIT_KEY, &waiting);
            for (const std::string& line : waiting)
                GameManager::getInstance()->toasts().showToast(line, 2.f, {255, 230, 120});
            waiting.clear();
        },
        &waiting, 0.f, false, TOAST_WAIT_KEY);
}

}  // namespace

void grantInstallReward(const std::string& appId, long long amount) {
    GameManager* gm = GameManager::getInstance();
    paidInstalls* paid = paidInstalls::getInstance();
    long long add = 0;
    if (paid->isPaid(appId)) {
        // The jewels were saved, then the game stopped before the notices file said so.
        engine::logInfo("install reward for '%s' was paid before; not paying it again",
                        appId.c_str());
    } else {
        const long long now = gm->jewelCnt();
        // Damaged amounts never take jewels away or wrap the balance.
        add = std::max(0LL, amount);
        gm->setJewelCnt(now > INT64_MAX - add ? INT64_MAX : std::max(0LL, now) + add);
        paid->markPaid(appId);
        SoundManager::getInstance()->playEffect(SoundManager::NORMAL, SFX_JEWEL);
    }
    // The jewels and their mark in one save, whatever screen is open: the notices file that
    // records the payment is written only after this.
    refreshShownJewels();
    // Paid on the return to the game, so the player is told what arrived.
    if (add > 0)
        toastOnMainScene(
            screenKit::withNumber(screenKit::text("+%d Jewels"), static_cast<double>(add)));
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
        gm->applyUserLanguage(gm->savedLang());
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

#pragma once

#include <functional>
#include <string>

class _appInfoData;
class _noticeItem;

// The game's adaptation of the shared service layer. The shared layer calls these members; the
// game installs what they do (setHooks) at start-up. A hook that is not installed does nothing.
class appCustomizeInfo {
public:
    struct Hooks {
        std::function<void()> init;
        std::function<void()> initAudioResource;
        std::function<void()> ready;
        std::function<void()> onApplicationDidEnterBackground;
        std::function<void()> onApplicationWillEnterForeground;
        std::function<void(const _noticeItem&, int)> giveAppInstallReward;
        std::function<void()> showIndicator;
        std::function<void()> hideIndicator;
        std::function<void(const std::string&)> removeLangImageCache;
        std::function<void(const std::string&)> loadLangImageCache;
    };
    static void setHooks(Hooks hooks);
    static Hooks& hooks();

    void init();
    void initAudioResource();
    // Versions of a first start: latest and minimum "1.0.0".
    void setDefaultAppInfo(_appInfoData& app);
    void ready();
    void onApplicationDidEnterBackground();
    void onApplicationWillEnterForeground();
    void giveAppInstallReward(const _noticeItem& notice, int amount);
    void showIndicator();
    void hideIndicator();
    void removeLangImageCache(const std::string& code);
    void loadLangImageCache(const std::string& code);
    void sendRunFinished(bool, int) {}
};

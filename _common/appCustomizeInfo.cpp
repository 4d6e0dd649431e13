/*
 * Passes calls from the shared layer to functions the game has installed. Every instance uses the
 * same set of hooks, so setHooks() has to run before the first call that should have an effect.
 * setDefaultAppInfo() bypasses the hooks and writes to the record itself.
 */
#include "_common/appCustomizeInfo.h"

#include "_common/_appInfoData.h"

void appCustomizeInfo::setHooks(Hooks h) {
    // Replaces the whole set: a slot left empty in the new one drops the hook installed earlier.
    hooks() = std::move(h);
}

appCustomizeInfo::Hooks& appCustomizeInfo::hooks() {
    static Hooks installed;
    return installed;
}

namespace {
template <typename F, typename... A>
void run(const F& f, A&&... args) {
    // Calling an empty std::function throws, hence the test.
    if (f) f(std::forward<A>(args)...);
}
}  // namespace

void appCustomizeInfo::init() {
    run(hooks().init);
}
void appCustomizeInfo::initAudioResource() {
    run(hooks().initAudioResource);
}

void appCustomizeInfo::setDefaultAppInfo(_appInfoData& app) {
    app.curVer = "1.0.0";
    app.minVer = "1.0.0";
}

void appCustomizeInfo::ready() {
    run(hooks().ready);
}
void appCustomizeInfo::onApplicationDidEnterBackground() {
    run(hooks().onApplicationDidEnterBackground);
}
void appCustomizeInfo::onApplicationWillEnterForeground() {
    run(hooks().onApplicationWillEnterForeground);
}
void appCustomizeInfo::giveAppInstallReward(const _noticeItem& notice, int amount) {
    run(hooks().giveAppInstallReward, notice, amount);
}
void appCustomizeInfo::showIndicator() {
    run(hooks().showIndicator);
}
void appCustomizeInfo::hideIndicator() {
    run(hooks().hideIndicator);
}
void appCustomizeInfo::removeLangImageCache(const std::string& code) {
    run(hooks().removeLangImageCache, code);
}
void appCustomizeInfo::loadLangImageCache(const std::string& code) {
    run(hooks().loadLangImageCache, code);
}

/*
 * Turns questions and requests into static calls on the Java helper class and replaces a failed or
 * wrongly typed answer with a fixed default. Traffic the other way arrives through the hooks set
 * by installJavaNativeHooks, which look the singleton up when they fire. Store links and icon
 * lookups check the package id before it goes into a URL. Screen geometry rests on shared state:
 * initGLViewSizDynamic fills the frame and design sizes, and later orientation changes reuse them,
 * so it has to run first.
 */
#include "_common/PlatformManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>

#include "_common/BuildSettings.h"
#include "_common/DeviceLanguage.h"
#include "_common/InstallationKey.h"
#include "_common/PathManager.h"
#include "_common/network/HttpsClient.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/View.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "platform/jni/JavaBridge.h"
#include "platform/jni/JavaNativeHooks.h"
#include "platform/net/ServiceEndpoint.h"

using engine::Size;

namespace {

constexpr const char* kClass = PlatformManager::kHelperClass;
constexpr const char* kStringResult = "()Ljava/lang/String;";

std::optional<JavaValue> call(const char* method, const char* signature,
                              const std::vector<JavaValue>& args = {}) {
    return callJavaStatic(kClass, method, signature, args);
}

// The type is tested before std::get, which would throw on a different alternative, so an answer
// of another type ends in the fallback just like a failed call.
std::string callString(const char* method, const std::string& fallback) {
    const auto v = call(method, kStringResult);
    if (!v || !std::holds_alternative<std::string>(*v)) return fallback;
    return std::get<std::string>(*v);
}

// A failed call and a Java false look the same here; a caller that must tell them apart has to use
// call() itself, as getLandscapeOnDevice does.
bool callBool(const char* method, const char* signature, std::vector<JavaValue> args = {}) {
    const auto v = call(method, signature, args);
    return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

}  // namespace

PlatformManager::PlatformManager() {
    srand48(static_cast<long>(std::time(nullptr)));
    // The lambda finds the instance when it runs. Calling getInstance() directly here would
    // re-enter the static initialisation that is still constructing this object.
    setDeviceLanguageSource([] { return PlatformManager::getInstance()->getDeviceLanguageCode(); });
}

void PlatformManager::installJavaNativeHooks() {
    JavaNativeHooks hooks;
    hooks.setInternalPath = [](std::string p) { PathManager::getInstance()->setInternalPath(p); };
    hooks.setExternalPath = [](std::string p) { PathManager::getInstance()->setSDCardPath(p); };
    // The Java side passes no orientation, so the one last stored by setPortraitOnDevice is
    // applied.
    hooks.performDeviceOrientation = [] {
        auto* pm = PlatformManager::getInstance();
        pm->performDeviceOrientation(pm->isPortraitOnDevice());
    };
    hooks.changedNetworkState = [] {
        PlatformManager::getInstance()->performChangedNetworkState();
    };
    hooks.apkExpansionFilePath = [](std::string p) {
        PlatformManager::getInstance()->setApkExpansionFilePath(std::move(p));
    };
    setJavaNativeHooks(std::move(hooks));
}

void PlatformManager::setKeepScreenOn(bool on) {
    call("setKeepScreenOn", "(Z)V", {on});
}

void PlatformManager::setPortraitOnDevice(bool portrait) {
    // Stored before the Java call, so an orientation hook that fires during it already sees the
    // new value. It stays changed even if the call fails.
    _portrait = portrait;
    call("setPortraitOnDevice", "(Z)V", {portrait});
}

// Asks the Java layer, unlike isPortraitOnDevice, which returns the stored flag.
bool PlatformManager::getPortraitOnDevice() {
    return callBool("getPortraitOnDevice", "()Z");
}

// True only on a real "not portrait" answer. When the call fails, this and getPortraitOnDevice
// both return false, so neither is the plain negation of the other.
bool PlatformManager::getLandscapeOnDevice() {
    const auto v = call("getPortraitOnDevice", "()Z");
    return v && std::holds_alternative<bool>(*v) && !std::get<bool>(*v);
}

std::string PlatformManager::getDeviceCountryCode() {
    const std::string code = callString("getDeviceCountryCode", "");
    // Covers an empty answer from Java as well as a failed call.
    return code.empty() ? "en" : code;
}

std::string PlatformManager::getDeviceLanguageCode() {
    const std::string code = callString("getDeviceLanguageCode", "");
    return code.empty() ? "en" : code;
}

std::string PlatformManager::getMacAddress() {
    return callString("getMacAddress", "");
}
std::string PlatformManager::getAppVersion() {
    return callString("getAppVersion", "1.0");
}
std::string PlatformManager::getAppDisplayName() {
    return callString("getAppDisplayName", "");
}
std::string PlatformManager::getAppBundleID() {
    return callString("getAppBundleID", "");
}

float PlatformManager::getDeviceTimeZone() {
    const auto v = call("getDeviceTimeZone", "()F");
    // 0 is also what a failed call gives, so it does not prove a zero offset.
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.f;
}

std::string PlatformManager::getDeviceModel() {
    return callString("getDeviceModel", "");
}
std::string PlatformManager::getDeviceOSVersion() {
    return callString("getDeviceOSVersion", "");
}
bool PlatformManager::isNetworkAvailable() {
    return callBool("isNetworkAvailable", "()Z");
}
bool PlatformManager::isNetworkReachability3G() {
    return callBool("isNetworkReachability3G", "()Z");
}

// The result of the call is dropped, so callers do not learn whether anything opened.
void PlatformManager::runURL(std::string url) {
    call("openIntent", "(Ljava/lang/String;)V", {std::move(url)});
}

void PlatformManager::playVibration(int milliseconds) {
    call("playVibration", "(I)V", {milliseconds});
}

void PlatformManager::setBadgeIconCount(int count) {
    call("setBadgeIconCount", "(I)V", {count});
}
void PlatformManager::clearAllLocalNotification() {
    call("clearAllLocalNotification", "()V");
}

void PlatformManager::setLocalNotification(int id, std::string message, int a, int b) {
    // The descriptor wants two strings: the app's display name, fetched by a bridge call of its
    // own, and then the message. clearLocalNotification passes the same list in the same order.
    call("setLocalNotification", "(ILjava/lang/String;Ljava/lang/String;II)V",
         {id, getAppDisplayName(), std::move(message), a, b});
}

void PlatformManager::clearLocalNotification(int id, std::string message, int a, int b) {
    call("clearLocalNotification", "(ILjava/lang/String;Ljava/lang/String;II)V",
         {id, getAppDisplayName(), std::move(message), a, b});
}

std::string PlatformManager::getHttpUserAgent() {
    // Only a non-empty answer is cached; after a failure the next call asks Java again.
    if (_httpUserAgent.empty()) _httpUserAgent = callString("getHttpUserAgent", "");
    return _httpUserAgent;
}

void PlatformManager::runSystemGC() {
    call("runSystemGC", "()V");
}

void PlatformManager::setNetworkChangedCallback(std::function<void()> callback) {
    // Set before registering, so a change reported during registration already finds the callback.
    _networkCallback = std::move(callback);
    call("registNetworkStateReceiver", "()V");
}

void PlatformManager::removeNetworkChangedCallback() {
    // Cleared first: a change already posted to the main thread then finds no callback in
    // performChangedNetworkState and does nothing.
    _networkCallback = nullptr;
    call("unregistNetworkStateReceiver", "()V");
}

bool PlatformManager::isAppInstalled(std::string packageId) {
    return callBool("isAppInstalled", "(Ljava/lang/String;)Z", {std::move(packageId)});
}

void PlatformManager::initGDPR() {
    call("initGDPR", "()V");
}

void PlatformManager::onNetworkStatusChanged() {
    postToMainThread([] { PlatformManager::getInstance()->performChangedNetworkState(); });
}

void PlatformManager::performChangedNetworkState() {
    if (_networkCallback) _networkCallback();
}

void PlatformManager::sendReviewApp() {
    runAppStore(buildsettings::kPackageId);
}
void PlatformManager::sendAppUpdate() {
    runAppStore(buildsettings::kPackageId);
}

bool PlatformManager::isPackageName(const std::string& id) {
    // Compiled once, on first use. The whole id must match, so "a.b&x=1" fails on '&', and '+'
    // makes the empty id fail too. The length is checked first, which keeps long input away from
    // the regex.
    static const std::regex pattern("[A-Za-z0-9._]+");
    return id.size() <= 255 && std::regex_match(id, pattern);
}

void PlatformManager::runAppStore(std::string packageId) {
    if (packageId.empty()) {
        runURL("market://search?q=pub:Kestrovanlind");
        return;
    }
    // Ids reach us from the remote app list: never let one shape the URL.
    if (!isPackageName(packageId)) {
        engine::logWarning("platform: not a package name, store page not opened");
        return;
    }
    runURL("market://details?id=" + packageId);
}

// Looks for the element that carries this package id, or failing that the first one with the
// fallback class, then takes the first src after the next <img. Each step searches onward from the
// previous hit, so their order matters.
std::string PlatformManager::findIconUrl(const std::string& page, const std::string& packageId) {
    size_t at = page.find("data-docid=\"" + packageId + "\"");
    if (at == std::string::npos) at = page.find("class=\"dQrBL\"");
    if (at == std::string::npos) return {};
    const size_t img = page.find("<img", at);
    if (img == std::string::npos) return {};
    const size_t src = page.find("src=\"", img);
    if (src == std::string::npos) return {};
    // Skips the five characters of src=" to reach the address. If the closing quote is missing,
    // the rest of the page is taken.
    const size_t begin = src + 5;
    const size_t end = page.find('"', begin);
    std::string url =
        page.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (url.rfind("//", 0) == 0) url = "https:" + url;
    return url;
}

std::string PlatformManager::getAppIconUrl(std::string packageId) {
    // Checked before any URL is built, since the id is inserted without escaping.
    if (!isPackageName(packageId)) return {};
    std::string url;
    if (*buildsettings::kStoreDetailsUrl) {
        url = buildsettings::kStoreDetailsUrl;
        // The configured address is a template whose two characters "%s" give way to the id;
        // without that slot there is nowhere to put it, so the result is empty.
        const size_t slot = url.find("%s");
        if (slot == std::string::npos) return {};
        url.replace(slot, 2, packageId);
    } else {
        const std::string base = serviceBaseUrl();
        if (base.empty()) return {};
        url = base + "/store/details?id=" + packageId;
    }
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    engine::HttpResponse* response = HttpsClient::getInstance()->sendSync(request);
    std::string page;
    if (response) {
        // The page is copied into a local string before the response is released. A failed request
        // leaves it empty, which gives an empty result below.
        if (response->isSucceed()) page = response->getResponseDataString();
        response->release();
    }
    return page.empty() ? std::string() : findIconUrl(page, packageId);
}

void PlatformManager::captureScreen(std::function<void(bool, std::string)> callback) {
    const std::string path = PathManager::getInstance()->getDocumentPath() + "capture.png";
    // Without this, a later load of the same path could return the picture of an earlier capture.
    engine::TextureCache::getInstance().removeTextureForKey(path);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) {
        // Posted, not called directly, so the callback runs after this method has returned to the
        // main loop, as it would for a finished capture.
        if (callback) postToMainThread([callback] { callback(false, ""); });
        return;
    }
    renderer->requestCapture(path, [callback](bool ok, const std::string& written) {
        if (callback) postToMainThread([callback, ok, written] { callback(ok, written); });
    });
}

// Level 3 for an old or unknown system, level 2 for a narrow frame; the first match wins. On
// false, level is left untouched, so callers must not read it then. The width test needs
// initGLViewSizDynamic to have run.
bool PlatformManager::isLowLevelDevice(int& level) {
    const std::string os = getDeviceOSVersion();
    // atoi reads only the leading number: "9.1" gives 9 and counts as low, "10" does not. Text
    // without a leading number gives 0 and counts as low.
    if (os.empty() || std::atoi(os.c_str()) <= 9) {
        level = 3;
        return true;
    }
    if (_frameSize.width <= 400) {
        level = 2;
        return true;
    }
    return false;
}

std::string PlatformManager::getInstalledUID() {
    if (_installedUID.empty()) _installedUID = InstallationKey::getInstance()->getInstalledUID();
    return _installedUID;
}

std::string PlatformManager::getInstalledEncID() {
    return InstallationKey::getInstance()->getInstalledEncID();
}

std::string PlatformManager::getAppEncKey() {
    return InstallationKey::getInstance()->getAppEncKey();
}

void PlatformManager::showAlert(const std::string& message, std::function<void()> completion) {
    if (_alertPresenter) {
        _alertPresenter(message, std::move(completion));
    } else if (completion) {
        completion();
    }
}

// Fits the design to the frame's shape by stretching one side up to its maximum. Expects a
// portrait frame, because the scaling uses width and height as given. Unusable sizes return the
// design unchanged, which also keeps the divisions below from dividing by zero.
Size PlatformManager::dynamicDesignSize(Size frame, Size design, Size maximum) {
    const float longSide = std::max(frame.width, frame.height);
    const float shortSide = std::min(frame.width, frame.height);
    if (shortSide <= 0.f || design.width <= 0.f || design.height <= 0.f) return design;
    if (longSide / shortSide > design.height / design.width) {
        // Frame slimmer than the design: the width stays and the height grows. A 1080x2400 frame
        // with a 720x1280 design gives 2400 * 720 / 1080 = 1600, or the maximum if that is
        // smaller.
        design.height = std::min(frame.height * design.width / frame.width, maximum.height);
    } else {
        // Frame wider than the design: a 1536x2048 frame with a 720x1280 design gives a width of
        // 1536 * 1280 / 2048 = 960. The height is then derived from the capped width to keep the
        // frame's shape: 1280 here, but 1200 if the width is capped at 900.
        design.width = std::min(shortSide * design.height / longSide, maximum.width);
        design.height = frame.height * design.width / frame.width;
    }
    return design;
}

void PlatformManager::initGLViewSizDynamic(Size design, Size maximum) {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    Size frame = view->getFrameSize();
    // In landscape the sides are swapped, so the stored frame and design sizes are in portrait
    // terms; the design is swapped back just before it goes to the view.
    if (!_portrait) std::swap(frame.width, frame.height);
    _frameSize = frame;
    _designSize = dynamicDesignSize(frame, design, maximum);
    _baseDesignSize = _designSize;
    Size d = _designSize;
    if (!_portrait) std::swap(d.width, d.height);
    view->setDesignResolutionSize(d.width, d.height, engine::ResolutionPolicy::SHOW_ALL);
}

// Reapplies the stored sizes for the current _portrait. The design size is only turned, not
// computed again, so both orientations share one layout scale.
void PlatformManager::applyViewGeometry() {
    engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Sorting the sides makes the result independent of which way round the frame was stored.
    const float s = std::min(_frameSize.width, _frameSize.height);
    const float l = std::max(_frameSize.width, _frameSize.height);
    if (_portrait)
        view->setFrameSize(s, l);
    else
        view->setFrameSize(l, s);
    Size d = _designSize;
    if (!_portrait) std::swap(d.width, d.height);
    view->setDesignResolutionSize(d.width, d.height, engine::ResolutionPolicy::SHOW_ALL);
}

// The argument is ignored: _portrait decides, so it must be set beforehand. The listener runs last
// and finds the view already in its new shape.
void PlatformManager::performDeviceOrientation(bool) {
    applyViewGeometry();
    if (_orientationListener) _orientationListener(_portrait);
}

// Turns the device and the view without telling the orientation listener.
void PlatformManager::setPortraitOnDeviceAndViewReset(bool portrait) {
    setPortraitOnDevice(portrait);
    applyViewGeometry();
}

#pragma once

#include <functional>
#include <string>

#include "_common/Singleton.h"
#include "engine/math/Size.h"

// The library's one gateway to the host app: device questions, requests to the system and the
// screen geometry. Every question goes to the Java layer's helper class through the bridge in
// use (a JVM or the desktop host's table) and falls back to its fixed default when the method is
// missing or fails.
class PlatformManager : public Singleton<PlatformManager> {
public:
    static constexpr const char* kHelperClass = "com/pemtik/pemtikSDK/AppHelperEx";

    using AlertPresenter = std::function<void(const std::string&, std::function<void()>)>;

    PlatformManager();

    void setKeepScreenOn(bool on);
    void setPortraitOnDevice(bool portrait);
    bool getPortraitOnDevice();
    bool getLandscapeOnDevice();
    std::string getDeviceCountryCode();
    std::string getDeviceLanguageCode();
    std::string getMacAddress();
    std::string getDeviceUDID() { return getMacAddress(); }
    std::string getAppVersion();
    std::string getAppDisplayName();
    std::string getAppBundleID();
    float getDeviceTimeZone();
    std::string getDeviceModel();
    std::string getDeviceOSVersion();
    bool isNetworkAvailable();
    bool isNetworkReachability3G();
    void runURL(std::string url);
    void playVibration(int milliseconds);
    void setBadgeIconCount(int count);
    void clearAllLocalNotification();
    void setLocalNotification(int id, std::string message, int a, int b);
    void clearLocalNotification(int id, std::string message, int a, int b);
    std::string getHttpUserAgent();
    void runSystemGC();
    void setNetworkChangedCallback(std::function<void()> callback);
    void removeNetworkChangedCallback();
    bool isAppInstalled(std::string packageId);
    void initGDPR();

    [[nodiscard]] static const char* getDeviceOSName() { return "android"; }
    [[nodiscard]] static const char* getDeviceOSNameCode() { return "A"; }
    [[nodiscard]] static bool isIPad() { return false; }
    [[nodiscard]] static bool isRetinaDevice() { return false; }
    [[nodiscard]] bool isPortraitOnDevice() const { return _portrait; }

    // Posts the callback to the main thread / calls it now.
    void onNetworkStatusChanged();
    void performChangedNetworkState();
    void setTelCallingEvent(std::function<void()> callback) { _telCallback = std::move(callback); }
    // What the phone layer runs when a call comes in (empty until start-up registers it).
    [[nodiscard]] const std::function<void()>& getTelCallingEvent() const { return _telCallback; }

    void sendReviewApp();
    void sendAppUpdate();
    // The app's store page; with an empty id the publisher's list. Ids that are not package
    // names ([A-Za-z0-9._]+) open nothing.
    void runAppStore(std::string packageId);
    // Another app's icon address, read from its store page. Blocks on the network: never call
    // it on the main thread. Empty when the page cannot be had or has no icon.
    std::string getAppIconUrl(std::string packageId);
    // The icon address in a store page's markup (the second half of getAppIconUrl).
    static std::string findIconUrl(const std::string& page, const std::string& packageId);
    [[nodiscard]] static bool isPackageName(const std::string& id);

    bool isLowLevelDevice(int& level);
    // A screenshot to "capture.png" in the document folder (the cached texture of that file is
    // dropped first); the result reaches `callback` on the main thread. No renderer: (false, "").
    void captureScreen(std::function<void(bool, std::string)> callback);
    std::string getInstalledUID();
    std::string getInstalledEncID();
    std::string getAppEncKey();
    bool chkAppInstallAndAddMyAppID(std::string) { return false; }
    void clearAppInstallAppD() {}

    void setAlertPresenter(AlertPresenter presenter) { _alertPresenter = std::move(presenter); }
    // Shows the message through the installed presenter; without one the completion runs at once.
    void showAlert(const std::string& message, std::function<void()> completion);

    void setApkExpansionFilePath(std::string path) { _apkExpansionPath = std::move(path); }

    // Screen geometry.
    void initGLViewSizDynamic(engine::Size design, engine::Size maximum);
    void performDeviceOrientation(bool portrait);
    void setPortraitOnDeviceAndViewReset(bool portrait);
    void setOrientationPortraitEventListener(std::function<void(bool)> listener) {
        _orientationListener = std::move(listener);
    }
    void clearOrientationPortraitEventListener() { _orientationListener = nullptr; }
    [[nodiscard]] const engine::Size& getDesignSize() const { return _designSize; }
    // The design size for a frame (pure geometry of initGLViewSizDynamic).
    static engine::Size dynamicDesignSize(engine::Size frame, engine::Size design,
                                          engine::Size maximum);

    // Routes the Java layer's native entries here (paths, orientation, network).
    void installJavaNativeHooks();

private:
    void applyViewGeometry();

    bool _portrait = true;
    std::function<void(bool)> _orientationListener;
    engine::Size _frameSize;
    engine::Size _designSize;
    engine::Size _baseDesignSize;
    std::string _installedUID;
    std::string _httpUserAgent;
    std::string _apkExpansionPath;
    AlertPresenter _alertPresenter;
    std::function<void()> _networkCallback;
    std::function<void()> _telCallback;
};

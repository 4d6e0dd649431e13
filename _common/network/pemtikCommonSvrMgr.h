#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include <rapidjson/fwd.h>

#include "_common/Singleton.h"
#include "_common/_appInfoData.h"
#include "_common/_userInfoData.h"
#include "_common/appCustomizeInfo.h"
#include "_common/network/ServerErrorCode.h"

// The maker's shared service layer: owns the app customization and the app and user records,
// brings them up in a fixed order, and talks to the common server (form POSTs answered in
// JSON). Main thread only; responses arrive there.
class pemtikCommonSvrMgr : public Singleton<pemtikCommonSvrMgr> {
public:
    using Params = std::unordered_map<std::string, std::string>;

    // Builds the customization, the app record and the user record, loads the app record
    // (Remote Config and the recommended apps start then) and creates the notices.
    pemtikCommonSvrMgr();

    // A new launch in the same process (the desktop host's tests, another data folder): the
    // records and the notices are read again in the construction's order.
    void relaunch();

    void initFirst();
    void runInit();

    // key=value pairs joined with "&", keys and values percent-encoded.
    static std::string makeParamsData(const Params& params);
    void sendAPI(bool showBusy, std::string url, Params params,
                 std::function<void(rapidjson::Document&)> onSuccess,
                 std::function<void(long)> onError);
    // Reports an installed promoted app; the result is ignored.
    void sendAppInstall(std::string appId);
    std::string getAlertMsg(ServerErrorCode code);
    void sendCallback(std::function<void(bool, ServerErrorCode)> callback, bool ok,
                      ServerErrorCode code, bool showAlert);

    // The API base ("http://host/api/pemtik"); the build setting until a host sets another.
    // May be set before the manager exists.
    static void setApiBaseUrl(std::string url);
    [[nodiscard]] static std::string apiBaseUrl();

    // The reply handling of sendAPI, apart from the transfer.
    static void handleReply(bool transferOk, long status, const std::string& body,
                            const std::function<void(rapidjson::Document&)>& onSuccess,
                            const std::function<void(long)>& onError);

    appCustomizeInfo customizeInfo;
    _appInfoData appInfo;
    _userInfoData userInfo;
};

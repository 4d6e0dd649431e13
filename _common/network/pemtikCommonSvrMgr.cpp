/*
 * Starts the shared records in order and carries requests to the common server. A call to sendAPI
 * encodes its parameters, posts them and hands the response to handleReply, which picks one of two
 * handlers. The constructor ends by creating the notices, whose payments come back through
 * sendAppInstall and customizeInfo. The API base lives outside the object behind a mutex, so it
 * can be set before the manager exists.
 */
#include "_common/network/pemtikCommonSvrMgr.h"

#include <rapidjson/document.h>

#include <mutex>

#include "_common/BuildSettings.h"
#include "_common/JsonReaders.h"
#include "_common/LocalizeManager.h"
#include "_common/PlatformManager.h"
#include "_common/firebaseManager.h"
#include "_common/network/HttpsClient.h"
#include "_common/network/_noticeMgr.h"
#include "engine/io/BoundedJson.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "platform/net/ServiceEndpoint.h"
#include "platform/net/ServiceHttp.h"

namespace {

std::mutex gUrlMutex;
// Made on first use, so it is ready however early a host sets the address. Callers hold gUrlMutex
// while they use the reference.
std::string& apiBase() {
    static std::string url = buildsettings::kCommonServerUrl;
    return url;
}

}  // namespace

// Trailing slashes are cut because the paths added later begin with one.
void pemtikCommonSvrMgr::setApiBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    std::lock_guard lock(gUrlMutex);
    apiBase() = std::move(url);
}

std::string pemtikCommonSvrMgr::apiBaseUrl() {
    std::lock_guard lock(gUrlMutex);
    return apiBase();
}

// customizeInfo is declared before userInfo and so is already built when userInfo receives it.
pemtikCommonSvrMgr::pemtikCommonSvrMgr() : userInfo(customizeInfo) {
    // An address a host has set earlier is kept; the build setting only fills an empty one.
    if (serviceBaseUrl().empty()) setServiceBaseUrl(buildsettings::kServicesUrl);
    // Made here, on the main thread: the icon look-ups of the recommended apps use it from the
    // database's thread.
    HttpsClient::getInstance();
    firebaseManager* fb = firebaseManager::getInstance();
    // The hooks are in place before appInfo.load starts the work that may use them. They capture
    // this, so the manager must outlive their use.
    fb->pausePlayTime = [this] { appInfo.pausePlayTime(); };
    fb->resumePlayTime = [this] { appInfo.resumePlayTime(); };
    appInfo.load();
    _noticeMgr::getInstance();
}

void pemtikCommonSvrMgr::relaunch() {
    // Assigning a new value leaves appInfo at its address, so the play-time hooks set in the
    // constructor still reach it.
    appInfo = _appInfoData();
    userInfo.reopen();
    appInfo.load();
    _noticeMgr::getInstance()->load();
}

void pemtikCommonSvrMgr::initFirst() {
    customizeInfo.init();
    runInit();
}

void pemtikCommonSvrMgr::runInit() {
    if (userInfo.firstRun) {
        userInfo.firstRun = false;
        userInfo.save();
    }
    customizeInfo.ready();
}

// The map has no fixed order, so the pairs can come out in another order than they were given.
std::string pemtikCommonSvrMgr::makeParamsData(const Params& params) {
    std::string body;
    for (const auto& [key, value] : params) {
        if (!body.empty()) body += '&';
        // Raw values could carry "&" or "=" and so add parameters of their own.
        body += percentEncode(key) + "=" + percentEncode(value);
    }
    return body;
}

void pemtikCommonSvrMgr::handleReply(bool transferOk, long status, const std::string& body,
                                     const std::function<void(rapidjson::Document&)>& onSuccess,
                                     const std::function<void(long)>& onError) {
    const auto fail = [&](long code) {
        if (onError) onError(code);
    };
    // A failed transfer reports the HTTP status, the later failures a code of their own. The order
    // matters: an error page's body is not read as a reply.
    if (!transferOk) return fail(status);
    if (body.empty()) return fail(SVR_ERR_EMPTY_BODY);
    rapidjson::Document doc;
    // A reply that is JSON but no object has no members to read: as malformed as no JSON.
    if (!engine::parseBoundedJson(doc, body) || !doc.IsObject()) return fail(SVR_ERR_BAD_JSON);
    // The server can refuse inside a reply that arrived well. A code that is absent or no integer
    // is reported as 0.
    if (getJsonStringValue(doc, "RT", "") == "ERR") {
        const auto code = doc.FindMember("code");
        return fail(code != doc.MemberEnd() && code->value.IsInt() ? code->value.GetInt() : 0);
    }
    // The document is local, so the handler must copy what it wants to keep.
    if (onSuccess) onSuccess(doc);
}

void pemtikCommonSvrMgr::sendAPI(bool showBusy, std::string url, Params params,
                                 std::function<void(rapidjson::Document&)> onSuccess,
                                 std::function<void(long)> onError) {
    // Offline, onError runs before sendAPI returns, and no busy indicator has been shown yet.
    if (!PlatformManager::getInstance()->isNetworkAvailable()) {
        if (onError) onError(SVR_ERR_NETWORK);
        return;
    }
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::POST);
    const std::string body = makeParamsData(params);
    if (!body.empty()) request->setRequestData(body.data(), body.size());
    if (showBusy) customizeInfo.showIndicator();
    request->setResponseCallback([this, showBusy, onSuccess = std::move(onSuccess),
                                  onError = std::move(onError)](engine::HttpClient*,
                                                                engine::HttpResponse* response) {
        if (showBusy) customizeInfo.hideIndicator();
        // No response object counts as a failed transfer with status -1.
        handleReply(response && response->isSucceed(), response ? response->getResponseCode() : -1,
                    response ? response->getResponseDataString() : std::string(), onSuccess,
                    onError);
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void pemtikCommonSvrMgr::sendAppInstall(std::string appId) {
    // Offline the report is dropped, not queued. Both handlers may be null, since they are tested
    // before each call.
    if (!PlatformManager::getInstance()->isNetworkAvailable()) return;
    sendAPI(false, apiBaseUrl() + "/app_install/",
            {{"AN", "Zandoriks"}, {"OS", PlatformManager::getDeviceOSNameCode()}, {"AID", appId}},
            nullptr, nullptr);
}

std::string pemtikCommonSvrMgr::getAlertMsg(ServerErrorCode code) {
    LocalizeManager* lm = LocalizeManager::getInstance();
    switch (code) {
        case SVR_ERR_NETWORK:
            return lm->getString("alert_msg_needs_network");
        case SVR_ERR_LOCAL_TIME:
            return lm->getString("alert_msg_local_time_chenged");
        case SVR_ERR_NICK_USED:
            return lm->getString("alert_msg_nick_other_used");
        case SVR_ERR_COUPON_USED:
            return lm->getString("coupon_already_used_numner");
        case SVR_ERR_COUPON_INVALID:
            return lm->getString("coupon_cannot_user_nuber");
        default:
            break;
    }
    // The text comes from a table: only its first integer slot is filled, nothing else in it
    // is read as a format.
    std::string text = lm->getString("alert_msg_svr_err_Unknown");
    // "Error %d" with code 7 becomes "Error 7"; a text without the slot is returned as it is.
    const size_t slot = text.find("%d");
    if (slot != std::string::npos) text.replace(slot, 2, std::to_string(static_cast<int>(code)));
    return text;
}

void pemtikCommonSvrMgr::sendCallback(std::function<void(bool, ServerErrorCode)> callback, bool ok,
                                      ServerErrorCode code, bool showAlert) {
    // Without a callback no alert is shown either.
    if (!callback) return;
    if (showAlert && !ok) {
        // The callback waits until the alert calls back, so it can run after this method has
        // returned.
        PlatformManager::getInstance()->showAlert(getAlertMsg(code),
                                                  [callback, code] { callback(false, code); });
        return;
    }
    callback(ok, code);
}

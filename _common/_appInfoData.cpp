/*
 * Keeps the remotely set values and the play time in one small JSON record. load() fills the
 * fields from the record, offers them to Remote Config as defaults and starts two requests; a
 * successful fetch leads to applyRemoteConfig(), which overwrites the fields and saves. Play time
 * grows only when it is read: getPlayTimeSecs() adds the span since playMark, and save() goes
 * through it, so each save is also a reading.
 */
#include "_common/_appInfoData.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <memory>

#include "_common/GameTimer.h"
#include "_common/JsonReaders.h"
#include "_common/PathManager.h"
#include "_common/RecordJsonWriter.h"
#include "_common/appCustomizeInfo.h"
#include "_common/firebaseManager.h"
#include "_common/network/_noticeMgr.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "_common/zipJson.h"
#include "platform/firebase/DataSnapshot.h"
#include "platform/firebase/RemoteConfigService.h"
#include "platform/jni/JavaNativeHooks.h"

namespace {

// A remote value that cannot be an honest reward is held to what 32 bits can carry before it
// is narrowed (a video never pays less than 3).
unsigned int clampReward(int64_t value) {
    return static_cast<unsigned int>(std::clamp<int64_t>(value, 3, INT32_MAX));
}

}  // namespace

_appInfoData::_appInfoData() {
    playMark = GameTimer::getInstance()->getCurTime();
    playTime = 0.0;
}

std::string _appInfoData::filePath() const {
    return PathManager::getInstance()->getConfigPath() + kFileName;
}

void _appInfoData::resetData(const std::string& text) {
    if (text.empty()) {
        appCustomizeInfo().setDefaultAppInfo(*this);
        return;
    }
    rapidjson::Document doc;
    // Bad text returns before any field is touched. In a good record a missing key keeps the
    // field's current value, except playtime, which falls to 0.
    if (doc.Parse(text.c_str(), text.size()).HasParseError() || !doc.IsObject() ||
        !doc.HasMember("D"))
        return;
    const rapidjson::Value& d = doc["D"];
    curVer = getJsonStringValue(d, "cver", curVer);
    minVer = getJsonStringValue(d, "mver", minVer);
    rewardVal = getJsonUint32Value(d, "rw_val", rewardVal);
    useReward = getJsonBool2Value(d, "u_rw", useReward);
    const double t = getJsonDoubleValue(d, "playtime", 0.0);
    playTime = t >= 0.0 ? t : 0.0;
}

SavedRecord& _appInfoData::file() {
    if (file_.path() != filePath()) file_ = SavedRecord(filePath());
    return file_;
}

void _appInfoData::load() {
    file_ = SavedRecord(filePath());
    const std::string text = file_.load();
    // An unreadable record keeps the constructed values; only a missing one takes the defaults.
    if (file_.state() != SavedRecord::State::Damaged) resetData(text);

    const std::string cur = curVer, min = minVer;
    // The values just loaded serve as fallbacks, so a key the service does not supply reads back
    // unchanged.
    firebase::remote_config::ConfigKeyValueVariant defaults[] = {
        {"rewards_val", static_cast<int64_t>(static_cast<unsigned int>(rewardVal))},
        {"cur_ver", cur},
        {"min_ver", min},
        {"use_reward", static_cast<bool>(useReward)},
    };
    // The fetch completes on the service's thread; the fields are main-thread state.
    firebaseManager::getInstance()->setRCValueDefault(defaults, 4, [](bool) {
        postToMainThread([] { pemtikCommonSvrMgr::getInstance()->appInfo.applyRemoteConfig(); });
    });
    firebaseManager::getInstance()->getQueryWithKey(
        kRecommendedAppsPath, [](const firebase::database::DataSnapshot* snapshot) {
            pemtikCommonSvrMgr::getInstance()->appInfo.recommendAppsReset(snapshot);
        });
}

void _appInfoData::applyRemoteConfig() {
    firebaseManager* fb = firebaseManager::getInstance();
    rewardVal = clampReward(fb->getRCValueInt64("rewards_val"));
    curVer = fb->getRCValueString("cur_ver");
    minVer = fb->getRCValueString("min_ver");
    useReward = fb->getRCValueBool("use_reward");
    save();
}

void _appInfoData::save() {
    const double time = getPlayTimeSecs();
    rapidjson::StringBuffer buffer;
    RecordJsonWriter w(buffer);
    w.SetIndent(' ', 0);
    w.StartObject();
    w.Key("D");
    w.StartObject();
    w.Key("cver");
    w.String(curVer.c_str());
    w.Key("mver");
    w.String(minVer.c_str());
    w.Key("rw_val");
    w.Uint(rewardVal);
    w.Key("u_rw");
    w.Uint(useReward ? 1u : 0u);
    w.Key("playtime");
    w.Double(time);
    w.EndObject();
    w.EndObject();
    file().save(zipJson(std::string(buffer.GetString(), buffer.GetSize())));
}

double _appInfoData::getPlayTimeSecs() {
    if (pauseCount == 0) {
        // With playTime 100, playMark 20 and a reading of 35 the total becomes 115 and the mark
        // 35, so a second call at once adds nothing.
        const double reading = GameTimer::getInstance()->getCurTime();
        playTime += reading - playMark;
        playMark = reading;
    }
    return playTime;
}

void _appInfoData::pausePlayTime() {
    // save() has to come before the count rises: above 0, getPlayTimeSecs() no longer adds the
    // span since playMark, and that time would be lost.
    if (pauseCount == 0) save();
    ++pauseCount;
}

void _appInfoData::resumePlayTime() {
    if (pauseCount == 0) return;
    // Moving the mark to now leaves the paused span out; after two pauses the first resume only
    // lowers the count to 1.
    if (--pauseCount == 0) playMark = GameTimer::getInstance()->getCurTime();
}

int _appInfoData::getRewardAdsCnt() const {
    const unsigned int v = rewardVal;
    // 5 is the floor here: 3 and 5 both give 5, 6 gives 6. The upper bound keeps the cast to int
    // from going negative.
    return v >= 6 ? static_cast<int>(std::min<unsigned int>(v, INT32_MAX)) : 5;
}

void _appInfoData::recommendAppsReset(const firebase::database::DataSnapshot* snapshot) {
    if (!snapshot) return;
    // Only the blocking part (install checks, icon look-ups) stays on this thread.
    auto candidates = std::make_shared<std::vector<_noticeMgr::Candidate>>(
        _noticeMgr::collectRecommendedApps(*snapshot));
    // The shared pointer keeps the task copyable without copying the list, and lets the const
    // lambda move the list out; that empties it, so the task is good for one run.
    postToMainThread(
        [candidates] { _noticeMgr::getInstance()->applyRecommendedApps(std::move(*candidates)); });
}

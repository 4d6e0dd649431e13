#pragma once

#include <string>

#include "_common/SavedRecord.h"
#include "_common/pemtikSecureDouble.h"
#include "_common/pemtikSecureType.h"

namespace firebase::database {
class DataSnapshot;
}

// The values the maker changes remotely (versions, the video reward, whether install offers
// are used) and the accumulated play time, in "appinfo.dat". Main thread only: the remote
// answers are posted there before they touch a field.
class _appInfoData {
public:
    static constexpr const char* kFileName = "appinfo.dat";
    static constexpr const char* kRecommendedAppsPath = "rcmd_apps/android";

    _appInfoData();

    void load();
    void save();
    double getPlayTimeSecs();
    void pausePlayTime();
    void resumePlayTime();
    // A null snapshot changes nothing. Call it off the main thread: it fetches icon addresses.
    void recommendAppsReset(const firebase::database::DataSnapshot* snapshot);

    // Reads the four Remote Config keys into the fields and saves (main thread).
    void applyRemoteConfig();
    // Jewels a rewarded video pays.
    [[nodiscard]] int getRewardAdsCnt() const;
    // Reads a record text as load() does (tests, and load itself).
    void resetData(const std::string& text);

    [[nodiscard]] std::string filePath() const;

    std::string curVer;
    std::string minVer;
    pemtikSecureType<unsigned int> rewardVal = 5u;
    pemtikSecureType<bool> useReward = true;
    pemtikSecureDouble playMark;
    pemtikSecureDouble playTime;
    int pauseCount = 0;

private:
    // The record file at filePath(), which follows the writable path.
    SavedRecord& file();

    SavedRecord file_{""};
};

#pragma once

#include <memory>
#include <string>

class appCustomizeInfo;
class privateInfo;
class publicInfo;

// The first-run flag, the language setting, the Play Games identity and the device country,
// in the settings store; it also holds the public and private save records. Main thread only.
class _userInfoData {
public:
    // `customize` outlives the record (both belong to the common server manager).
    explicit _userInfoData(appCustomizeInfo& customize);
    ~_userInfoData();

    // A new launch in the same process (another data folder): the save records are built anew
    // from the configuration folder, then clear() and load() run again.
    void reopen();
    void clear();
    void load();
    void save();
    void selectUserLanguage(std::string code, bool saveAfter);
    void receiveGameCenterInfo(std::string id, std::string displayName, std::string name);

    bool firstRun = true;
    std::string countryCode;
    std::string langSetting;
    std::string gcId;
    std::string gcDisplayName;
    std::string gcName;
    std::unique_ptr<publicInfo> publicRecord;
    std::unique_ptr<privateInfo> privateRecord;
    std::string curLangCode;

private:
    appCustomizeInfo& _customize;
};

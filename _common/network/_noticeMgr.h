#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "_common/SavedRecord.h"
#include "_common/Singleton.h"
#include "_common/network/_noticeItem.h"

namespace firebase::database {
class DataSnapshot;
}

// The promoted-app offers: the notices, the apps the player was sent to install ("wait") and
// the apps already rewarded ("remove"), kept in "mailinfo.dat". An app moves from the wait
// list to the rewarded list once, and only that move pays. Main thread only, except
// collectRecommendedApps, which blocks on the network on the database's thread.
class _noticeMgr : public Singleton<_noticeMgr> {
public:
    static constexpr const char* kFileName = "mailinfo.dat";
    // The offer period a notice may have; others are damaged or hostile data.
    static constexpr int kMaxDays = 364999;

    // What a recommended-apps child becomes, read off the main thread.
    struct Candidate {
        _noticeItem item;
        bool installed = false;
    };

    _noticeMgr();

    void load();
    void save();

    bool addItem(_noticeItem& item);
    // The item shown now; the list must not be empty. Starts its countdown, resets the others.
    _noticeItem* getFirstItem();
    void resetNtcAppIdx();
    bool deleteAt(int index);
    int removeItemIfCase(bool save);

    static bool hasAppIDs(const std::string& list, const std::string& appId);
    static void addAppIDs(std::string& list, const std::string& appId);
    static void removeAppIDs(std::string& list, const std::string& appId);

    // Copies the address from a listed notice of the same app; otherwise, when `fetch`, asks
    // the store page (blocking).
    void updateURL(_noticeItem& item, bool fetch = true);
    void gotoAppInstall();

    // Database thread: the complete, sane children of the recommended-apps snapshot, with
    // their install state and (for apps not installed) icon address fetched.
    static std::vector<Candidate> collectRecommendedApps(
        const firebase::database::DataSnapshot& snapshot);
    // Main thread: adds the candidates as part of the app record's recommended-apps reset.
    void applyRecommendedApps(std::vector<Candidate> candidates);

    // Who reports and pays an install (tests); by default the common server and the
    // customization, in that order.
    void setInstallPayer(std::function<void(const _noticeItem&)> payer) {
        _payer = std::move(payer);
    }

    // Deletes the cached picture of a removed notice (installed by the image cache).
    void setImageRemover(std::function<void(const std::string&)> remover) {
        _imageRemover = std::move(remover);
    }

    std::vector<_noticeItem> items;
    std::string waitList;
    std::string rewardedList;
    int curIdx = 0;

    [[nodiscard]] std::string filePath() const;

private:
    // Pays an install reward: the report to the server and the grant, in that order.
    void payInstall(const _noticeItem& item);
    void drawIndex();

    // The notices file at filePath(), which follows the writable path.
    SavedRecord& file();

    SavedRecord _file{""};
    bool _removing = false;
    std::function<void(const std::string&)> _imageRemover;
    std::function<void(const _noticeItem&)> _payer;
};

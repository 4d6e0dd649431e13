/*
 * Reads the app offers from the notices file, filters them, shows one at a time and removes those
 * that expired or whose app got installed. Changes to the items and to the two id lists stay in
 * memory until save writes all of them together. addItem and deleteAt redraw curIdx, and
 * getFirstItem turns that index into the shown notice with a running countdown. gotoAppInstall
 * puts an app on the wait list, and a later load or removeItemIfCase that finds it installed pays.
 * Recommended apps come in two steps, collected first and then applied.
 */
#include "_common/network/_noticeMgr.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstdlib>

#include "_common/JsonReaders.h"
#include "_common/PathManager.h"
#include "_common/PlatformManager.h"
#include "_common/SoundManager.h"
#include "_common/TimeUtil.h"
#include "_common/appCustomizeInfo.h"
#include "_common/network/pemtikCommonSvrMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/firebase/DataSnapshot.h"
#include "platform/jni/JavaNativeHooks.h"

namespace {

// Leading-integer rule of the recommended-apps values, clamped into int.
bool leadingInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // Only the range is checked: "12abc" gives 12 and "abc" gives 0, both with true. A price or
    // period of 0 is then turned down by saneOffer.
    if (errno == ERANGE || v > INT32_MAX || v < INT32_MIN) return false;
    out = static_cast<int>(v);
    return true;
}

// Values that cannot come from an honest offer: no reward, or a period the start-time
// convention cannot hold.
bool saneOffer(int price, int days) {
    // An offer not yet started keeps its days in startTime, so a period of 365000 would already
    // read as a start time.
    return price > 0 && days >= 1 && days <= _noticeMgr::kMaxDays;
}

}  // namespace

_noticeMgr::_noticeMgr() {
    load();
}

std::string _noticeMgr::filePath() const {
    return PathManager::getInstance()->getConfigPath() + kFileName;
}

SavedRecord& _noticeMgr::file() {
    // The record is bound to one path, so it is made anew when the writable path has changed since
    // the last use.
    if (_file.path() != filePath()) _file = SavedRecord(filePath());
    return _file;
}

void _noticeMgr::drawIndex() {
    curIdx = items.empty() ? 0 : static_cast<int>(engine::systemRandom() % items.size());
}

void _noticeMgr::payInstall(const _noticeItem& item) {
    // A payer that was set replaces both the server report and the grant.
    if (_payer) {
        _payer(item);
        return;
    }
    pemtikCommonSvrMgr::getInstance()->sendAppInstall(item.appId);
    pemtikCommonSvrMgr::getInstance()->customizeInfo.giveAppInstallReward(
        item, static_cast<int>(item.reward.amount));
}

// The lists are emptied first, so an absent, unreadable or malformed file leaves no offers instead
// of those of an earlier load.
void _noticeMgr::load() {
    items.clear();
    waitList.clear();
    rewardedList.clear();
    curIdx = 0;
    _file = SavedRecord(filePath());
    const std::string text = _file.load();
    if (text.empty()) return;
    rapidjson::Document doc;
    if (doc.Parse(text.c_str(), text.size()).HasParseError() || !doc.IsObject()) return;
    if (!doc.HasMember("MB") || !doc["MB"].IsArray()) return;
    if (doc.HasMember("IDS")) {
        waitList = getJsonStringValue(doc["IDS"], "wait", "");
        rewardedList = getJsonStringValue(doc["IDS"], "remove", "");
    }
    std::vector<_noticeItem> paid;
    for (const auto& m : doc["MB"].GetArray()) {
        _noticeReward reward;
        reward.type = static_cast<int>(getJsonUint32Value(m, "rw_type", 0));
        // A larger amount would not fit into int, so it is capped. The days are capped likewise:
        // 4000000000 becomes 2147483647, which saneOffer then drops as too long.
        reward.amount =
            static_cast<int>(std::min<uint32_t>(getJsonUint32Value(m, "rw_price", 0), INT32_MAX));
        const uint32_t days = getJsonUint32Value(m, "days", 0);
        _noticeItem item(static_cast<TNOTICETYPE>(getJsonUint32Value(m, "type", 0)), false,
                         getJsonStringValue(m, "msg", ""), reward, getJsonUint64Value(m, "time", 0),
                         static_cast<int>(std::min<uint32_t>(days, INT32_MAX)));
        item.imageUrl = getJsonStringValue(m, "url", "");
        item.appId = getJsonStringValue(m, "aids", "");
        if (item.appId.empty() || !PlatformManager::isPackageName(item.appId)) continue;
        if (!saneOffer(item.reward.amount, item.days)) continue;
        // An offer that was not started reports 999999 seconds here and so is kept however old the
        // file is.
        if (item.getRemainSec() <= 0) continue;
        // An installed app that is not on the wait list takes neither branch: its notice is
        // dropped without payment.
        if (!PlatformManager::getInstance()->isAppInstalled(item.appId)) {
            addItem(item);
        } else if (hasAppIDs(waitList, item.appId)) {
            // The id moves before anything is paid, so a second notice for the same app no longer
            // finds it waiting and one install pays once.
            removeAppIDs(waitList, item.appId);
            addAppIDs(rewardedList, item.appId);
            paid.push_back(item);
        }
    }
    // Dropped entries alone do not cause a write; they leave the file with the next save.
    if (paid.empty()) return;
    // The load runs inside the common server's construction: report and pay once that is
    // finished, on the main thread, and only then record that the app was paid, so a crash in
    // between pays on the next start instead of never.
    postToMainThread([this, paid = std::move(paid)] {
        for (const auto& item : paid) payInstall(item);
        save();
    });
}

// The keys must stay the same as those load reads, or offers and id lists are lost on the next
// start.
void _noticeMgr::save() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("MB");
    w.StartArray();
    for (const auto& item : items) {
        w.StartObject();
        w.Key("type");
        w.Uint(static_cast<unsigned>(item.type));
        w.Key("msg");
        w.String(item.message.c_str());
        w.Key("url");
        w.String(item.imageUrl.c_str());
        w.Key("aids");
        w.String(item.appId.c_str());
        w.Key("rw_type");
        // A negative value would turn into a huge unsigned one, so 0 is written. For the price or
        // the days, load then drops the notice.
        w.Uint(static_cast<unsigned>(std::max(0, static_cast<int>(item.reward.type))));
        w.Key("rw_price");
        w.Uint(static_cast<unsigned>(std::max(0, static_cast<int>(item.reward.amount))));
        w.Key("time");
        w.Uint64(item.startTime);
        w.Key("days");
        w.Uint(static_cast<unsigned>(std::max(0, static_cast<int>(item.days))));
        w.EndObject();
    }
    w.EndArray();
    w.Key("IDS");
    w.StartObject();
    w.Key("wait");
    w.String(waitList.c_str());
    w.Key("remove");
    w.String(rewardedList.c_str());
    w.EndObject();
    w.EndObject();
    file().save(std::string(buffer.GetString(), buffer.GetSize()));
}

bool _noticeMgr::addItem(_noticeItem& item) {
    // The item is the caller's own, so the caller sees this change even when the notice is refused
    // below.
    if (item.startTime == 0ull) item.startTime = static_cast<unsigned long long>(item.days);
    // Type and app id together identify a notice. A duplicate leaves the listed one as it is, with
    // its countdown.
    for (const auto& existing : items)
        if (existing.type == item.type && existing.appId == item.appId) return false;
    items.push_back(item);
    drawIndex();
    return true;
}

// The pointer leads into the vector, so it must not be used after a notice is added or deleted.
_noticeItem* _noticeMgr::getFirstItem() {
    if (items.empty()) return nullptr;
    // The index and the list are public and can get out of step; a stale index falls back to the
    // first notice.
    if (curIdx < 0 || curIdx >= static_cast<int>(items.size())) curIdx = 0;
    bool changed = false;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        _noticeItem& item = items[static_cast<size_t>(i)];
        if (i == curIdx) {
            if (!item.isStarted()) {
                item.startTime = static_cast<unsigned long long>(getCurrentSecs());
                changed = true;
            }
        } else if (item.isStarted()) {
            // Only the shown notice counts down. One of 3 days that lost its turn gets startTime 3
            // again and has its whole period left when next shown.
            item.startTime =
                static_cast<unsigned long long>(std::max(0, static_cast<int>(item.days)));
            changed = true;
        }
    }
    // Repeated calls for the same notice change nothing and so write no file.
    if (changed) save();
    return &items[static_cast<size_t>(curIdx)];
}

// The notice shown so far keeps its countdown until getFirstItem runs next and finds another index
// drawn.
void _noticeMgr::resetNtcAppIdx() {
    drawIndex();
}

// Nothing is saved here; that is left to the caller.
bool _noticeMgr::deleteAt(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return false;
    // The search goes by type and app id, not by position. addItem admits each pair once, so the
    // match is the notice at this index.
    const TNOTICETYPE type = items[static_cast<size_t>(index)].type;
    const std::string appId = items[static_cast<size_t>(index)].appId;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->type != type || it->appId != appId) continue;
        // Copied because the erase destroys the notice before the remover needs its address.
        const std::string url = it->imageUrl;
        items.erase(it);
        if (type == NOTICE_APP_INSTALL && !url.empty() && _imageRemover) _imageRemover(url);
        // An empty list has no index to draw (the draw would divide by zero).
        drawIndex();
        SoundManager::getInstance()->playDefaultDelete();
        return true;
    }
    return false;
}

// With saveAfter false and nothing paid, the removals stay in memory until a later save.
int _noticeMgr::removeItemIfCase(bool saveAfter) {
    // The payer and the image remover run inside the loop; if one of them calls back into this
    // method, it gets 0 and the outer pass goes on alone.
    if (_removing) return 0;
    _removing = true;
    int removed = 0;
    bool paidAny = false;
    // Going backwards, an erase shifts only notices that were already visited, so none is skipped.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(items.size())) continue;
        // A copy: deleteAt erases the element this would otherwise refer to.
        const _noticeItem item = items[static_cast<size_t>(i)];
        // The install is tested before the time left, so an app on the wait list still pays here
        // when its offer has run out.
        if (!item.appId.empty() && PlatformManager::getInstance()->isAppInstalled(item.appId)) {
            const bool paid = hasAppIDs(waitList, item.appId);
            if (paid) {
                removeAppIDs(waitList, item.appId);
                addAppIDs(rewardedList, item.appId);
            }
            if (deleteAt(i)) ++removed;
            if (paid) {
                payInstall(item);
                paidAny = true;
            }
        } else if (item.getRemainSec() <= 0) {
            if (deleteAt(i)) ++removed;
        }
    }
    // A payment is always written down (after the grant was saved), or the next start would pay
    // the same install again.
    if (removed > 0 && (saveAfter || paidAny)) save();
    _removing = false;
    return removed;
}

// Whole ids between the "|" marks are compared, so "com.a" is not found in "com.a.b|com.c".
bool _noticeMgr::hasAppIDs(const std::string& list, const std::string& appId) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = list.find('|', start);
        if (list.compare(start, end == std::string::npos ? std::string::npos : end - start,
                         appId) == 0)
            return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

void _noticeMgr::addAppIDs(std::string& list, const std::string& appId) {
    if (hasAppIDs(list, appId)) return;
    if (!list.empty()) list += '|';
    list += appId;
}

void _noticeMgr::removeAppIDs(std::string& list, const std::string& appId) {
    std::string out;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = list.find('|', start);
        const std::string id =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Each occurrence goes, and so do empty entries: "a||b|a" without "a" becomes "b".
        if (id != appId && !id.empty()) {
            if (!out.empty()) out += '|';
            out += id;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    list = out;
}

void _noticeMgr::updateURL(_noticeItem& item, bool fetch) {
    // An address already present is kept, so neither the list nor the store page is asked.
    if (!item.imageUrl.empty()) return;
    for (const auto& existing : items) {
        if (existing.type == item.type && existing.appId == item.appId &&
            !existing.imageUrl.empty()) {
            item.imageUrl = existing.imageUrl;
            return;
        }
    }
    if (fetch) item.imageUrl = PlatformManager::getInstance()->getAppIconUrl(item.appId);
}

void _noticeMgr::gotoAppInstall() {
    _noticeItem* item = getFirstItem();
    if (!item) return;
    const std::string appId = item->appId;
    // The wait entry is saved before the store opens. If the process ends while the player is
    // there, the next load still knows that this install is to be paid.
    addAppIDs(waitList, appId);
    save();
    PlatformManager::getInstance()->runAppStore(appId);
}

// Works on the snapshot and a local list and touches no member of the manager, which belongs to
// the main thread.
std::vector<_noticeMgr::Candidate> _noticeMgr::collectRecommendedApps(
    const firebase::database::DataSnapshot& snapshot) {
    std::vector<Candidate> out;
    for (const auto& child : snapshot.children()) {
        if (!child.exists() || !child.hasChildren()) continue;
        if (!child.hasChild("id") || !child.hasChild("rw_type") || !child.hasChild("rw_price") ||
            !child.hasChild("savedays"))
            continue;
        int rewardType = 0, price = 0, days = 0;
        const std::string id = child.child("id").valueText();
        if (!PlatformManager::isPackageName(id) ||
            !leadingInt(child.child("rw_type").valueText(), rewardType) ||
            !leadingInt(child.child("rw_price").valueText(), price) ||
            !leadingInt(child.child("savedays").valueText(), days) || !saneOffer(price, days))
            continue;
        _noticeReward reward;
        reward.type = rewardType;
        reward.amount = price;
        // The period serves as the start time too, which marks the offer as not started.
        Candidate c{_noticeItem(NOTICE_APP_INSTALL, false, "", reward,
                                static_cast<unsigned long long>(days), days),
                    false};
        c.item.appId = id;
        c.installed = PlatformManager::getInstance()->isAppInstalled(id);
        if (!c.installed) c.item.imageUrl = PlatformManager::getInstance()->getAppIconUrl(id);
        out.push_back(std::move(c));
    }
    return out;
}

void _noticeMgr::applyRecommendedApps(std::vector<Candidate> candidates) {
    bool changed = false;
    for (auto& c : candidates) {
        // A rewarded app is not offered again.
        if (hasAppIDs(rewardedList, c.item.appId)) continue;
        // An app already on the device is noted as rewarded without payment, so removing it later
        // does not bring the offer up.
        if (c.installed) {
            removeAppIDs(waitList, c.item.appId);
            addAppIDs(rewardedList, c.item.appId);
            changed = true;
            continue;
        }
        // With fetch off this only borrows the address of a listed notice, so the main thread does
        // not wait for the store page. A candidate still without a picture is left out.
        updateURL(c.item, false);
        if (c.item.imageUrl.empty()) continue;
        c.item.startTime = static_cast<unsigned long long>(static_cast<int>(c.item.days));
        // addItem stands left of the ||, so it runs for each candidate that gets here; the other
        // way round it would be skipped after the first change.
        changed = addItem(c.item) || changed;
    }
    if (changed) save();
}

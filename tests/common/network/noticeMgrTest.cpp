/*
 * Tests the list of install notices: their timing, the id lists, payment, loading from a file and
 * the intake of recommended apps. notice() builds items and start() builds a manager whose payer
 * only records app ids in `paid`, so each payment shows up as an entry. A second start() plays a
 * restart and reads what the first manager saved. Payments found while loading are put off to the
 * main thread, so they show only after drainMainThread().
 */
#include "_common/network/_noticeMgr.h"

#include <gtest/gtest.h>

#include "_common/PathManager.h"
#include "_common/RecordFile.h"
#include "_common/TimeUtil.h"
#include "engine/base/Random.h"
#include "platform/firebase/DataSnapshot.h"
#include "tests/support/ServicesFixture.h"

namespace {

// The defaults give an item that passes the manager's checks. It has not been started, and its
// startTime reads 3, not 0.
_noticeItem notice(const std::string& appId, int price = 30, int days = 3) {
    _noticeReward reward;
    reward.type = 1;
    reward.amount = price;
    _noticeItem item(NOTICE_APP_INSTALL, false, "", reward, 0, days);
    item.appId = appId;
    item.imageUrl = "http://icons/" + appId + ".png";
    return item;
}

class NoticeMgrTest : public testsupport::ServicesFixture {
protected:
    // A manager as a fresh start makes it, paying into `paid`.
    std::unique_ptr<_noticeMgr> start() {
        auto m = std::make_unique<_noticeMgr>();
        // The payer can only be set once the constructor has finished, so a payment made during
        // loading would miss it. That is why loading leaves payments to the main thread.
        m->setInstallPayer([this](const _noticeItem& item) { paid.push_back(item.appId); });
        return m;
    }
    // Writes the manager's own file, so it must be called before start(), which reads it.
    void writeFile(const std::string& json) {
        writeRecordFile(PathManager::getInstance()->getConfigPath() + _noticeMgr::kFileName, json);
    }
    std::vector<std::string> paid;
};

TEST_F(NoticeMgrTest, RemainingTimeCountsFromTheFirstShowing) {
    _noticeItem item = notice("a.b", 30, 3);
    EXPECT_EQ(item.getRemainSec(), _noticeItem::kNotStartedRemain);
    EXPECT_EQ(static_cast<unsigned long long>(item.startTime), 3ull);
    item.startTime = 1'000'000ull;
    // Three days are 3 * 86400 = 259200 seconds, and 100 of them have passed.
    EXPECT_DOUBLE_EQ(item.getRemainSec(1'000'100.0), 259200.0 - 100.0);
    EXPECT_LE(item.getRemainSec(1'000'000.0 + 259200.0), 0.0);
}

TEST_F(NoticeMgrTest, AppIdListsSplitJoinAndRemoveExactIds) {
    std::string list;
    _noticeMgr::addAppIDs(list, "a.one");
    _noticeMgr::addAppIDs(list, "a.two");
    _noticeMgr::addAppIDs(list, "a.three");
    // The id is already listed, so the list stays as it is.
    _noticeMgr::addAppIDs(list, "a.two");
    EXPECT_EQ(list, "a.one|a.two|a.three");
    EXPECT_TRUE(_noticeMgr::hasAppIDs(list, "a.three"));
    // "a.thr" is the beginning of a listed id; only whole ids between the bars count.
    EXPECT_FALSE(_noticeMgr::hasAppIDs(list, "a.thr"));
    // Removing from the middle takes one bar along, so no empty entry is left behind.
    _noticeMgr::removeAppIDs(list, "a.two");
    EXPECT_EQ(list, "a.one|a.three");
    std::string single = "a.one";
    _noticeMgr::removeAppIDs(single, "a.one");
    EXPECT_EQ(single, "");
}

TEST_F(NoticeMgrTest, ShowingOneNoticeResetsTheOtherAndSecondNoticeForAnAppIsRefused) {
    auto m = start();
    auto first = notice("a.one");
    auto second = notice("a.two");
    ASSERT_TRUE(m->addItem(first));
    ASSERT_TRUE(m->addItem(second));
    auto again = notice("a.one");
    EXPECT_FALSE(m->addItem(again));
    m->curIdx = 0;
    // getFirstItem() returns the item at curIdx and also starts its clock.
    EXPECT_TRUE(m->getFirstItem()->isStarted());
    m->curIdx = 1;
    // Called for its side effect: starting the second notice takes back the start of the first.
    m->getFirstItem();
    EXPECT_FALSE(m->items[0].isStarted());
    EXPECT_EQ(static_cast<unsigned long long>(m->items[0].startTime), 3ull);
    EXPECT_TRUE(m->items[1].isStarted());
}

TEST_F(NoticeMgrTest, InstalledFromTheNoticeIsPaidOnceAndListedAsRewarded) {
    auto m = start();
    auto viaNotice = notice("a.sent");
    auto byItself = notice("a.self");
    m->addItem(viaNotice);
    m->addItem(byItself);
    m->curIdx = 0;
    // Notes the current item's app as waiting, which later separates a paid install from an unpaid
    // one.
    m->gotoAppInstall();  // the player goes to the store through the first notice
    installed = {"a.sent", "a.self"};

    // Both apps are installed, so both notices go, but only the app that was waiting is paid.
    EXPECT_EQ(m->removeItemIfCase(false), 2);
    EXPECT_EQ(paid, std::vector<std::string>{"a.sent"});
    EXPECT_TRUE(m->items.empty());
    EXPECT_EQ(m->rewardedList, "a.sent");
    EXPECT_EQ(m->waitList, "");

    // The payment was written down even without a save request: no second pay on restart.
    auto restarted = start();
    // A repeated payment would be made by a queued function, so the queue must run before the
    // count is checked.
    drainMainThread();
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(restarted->rewardedList, "a.sent");
}

TEST_F(NoticeMgrTest, DeletingTheLastNoticeLeavesAnEmptyListAndIndexZero) {
    auto m = start();
    auto only = notice("a.only");
    m->addItem(only);
    EXPECT_TRUE(m->deleteAt(0));
    EXPECT_TRUE(m->items.empty());
    EXPECT_EQ(m->curIdx, 0);
    // An empty list is refused, even though curIdx is 0.
    EXPECT_FALSE(m->deleteAt(0));
}

TEST_F(NoticeMgrTest, LoadDropsDamagedItemsAndPaysAWaitingInstallAfterStartUp) {
    // Only a.ok stays. The first item has no app id, a.zero pays nothing, a.long runs too many
    // days and a.old expired long ago. a.paid is valid, but it is waiting and installed, so it
    // leaves the list and is paid.
    writeFile(
        R"({"MB":[)"
        R"({"type":1,"msg":"","url":"u","aids":"","rw_type":1,"rw_price":5,"time":3,"days":3},)"
        R"({"type":1,"msg":"","url":"u","aids":"a.ok","rw_type":1,"rw_price":5,"time":3,"days":3},)"
        R"({"type":1,"msg":"","url":"u","aids":"a.zero","rw_type":1,"rw_price":0,"time":3,"days":3},)"
        R"({"type":1,"msg":"","url":"u","aids":"a.long","rw_type":1,"rw_price":5,"time":3,"days":365000},)"
        R"({"type":1,"msg":"","url":"u","aids":"a.old","rw_type":1,"rw_price":5,"time":1000000,"days":1},)"
        R"({"type":1,"msg":"","url":"u","aids":"a.paid","rw_type":1,"rw_price":9,"time":3,"days":3}],)"
        R"("IDS":{"wait":"a.paid","remove":""}})");
    installed = {"a.paid"};
    auto m = start();
    ASSERT_EQ(m->items.size(), 1u);
    EXPECT_EQ(m->items[0].appId, "a.ok");
    // Nothing is paid inside the construction; the main thread pays and then saves.
    EXPECT_TRUE(paid.empty());
    drainMainThread();
    EXPECT_EQ(paid, std::vector<std::string>{"a.paid"});
    EXPECT_EQ(start()->rewardedList, "a.paid");
}

TEST_F(NoticeMgrTest, DamagedFilesGiveAnEmptyList) {
    // In turn: no text, cut-off JSON, a root that is no object, a list that is no array, and
    // entries that are no objects.
    for (const char* text : {"", "{", "[1]", R"({"MB":5})", R"({"MB":[7,"x",null]})"}) {
        writeFile(text);
        EXPECT_TRUE(start()->items.empty()) << text;
    }
}

TEST_F(NoticeMgrTest, RecommendedAppsBecomeNoticesOnlyWhenCompleteAndSane) {
    // The numbers arrive as text. "b" lacks its days, "c" pays nothing, "d" exceeds a 32-bit
    // integer, "e" has characters that could alter an address, and "g" is no object. "f" is kept
    // but marked as installed.
    const auto snapshot = firebase::database::DataSnapshot::fromJson(
        "android", R"({"a":{"id":"a.good","rw_type":"1","rw_price":"30","savedays":"3"},)"
                   R"("b":{"id":"a.nodays","rw_type":"1","rw_price":"30"},)"
                   R"("c":{"id":"a.free","rw_type":"1","rw_price":"0","savedays":"3"},)"
                   R"("d":{"id":"a.huge","rw_type":"1","rw_price":"99999999999","savedays":"3"},)"
                   R"("e":{"id":"x&evil=1","rw_type":"1","rw_price":"30","savedays":"3"},)"
                   R"("f":{"id":"a.inst","rw_type":"1","rw_price":"30","savedays":"3"},)"
                   R"("g":"not an app"})");
    installed = {"a.inst"};
    auto candidates = _noticeMgr::collectRecommendedApps(snapshot);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].item.appId, "a.good");
    EXPECT_TRUE(candidates[1].installed);

    auto m = start();
    // Even an app on the wait list is only listed as rewarded on this path, not paid.
    m->waitList = "a.inst";
    candidates[0].item.imageUrl = "http://icon";
    // The candidates are moved into the call and not read afterwards.
    m->applyRecommendedApps(std::move(candidates));
    ASSERT_EQ(m->items.size(), 1u);
    EXPECT_EQ(static_cast<unsigned long long>(m->items[0].startTime), 3ull);
    EXPECT_EQ(m->rewardedList, "a.inst");
    EXPECT_TRUE(paid.empty());  // found installed without the notice: no reward
}

}  // namespace

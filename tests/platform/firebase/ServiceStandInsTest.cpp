/*
 * Runs the remote config and database clients over HTTP against a real ServicesServer, and against
 * small local servers that answer badly, slowly or at too great a length. The fixture starts the
 * server on a fresh folder and points the shared service address at it. A test that needs another
 * server sets that address again before its call, and TearDown clears it. Callback answers are
 * carried back to the test through promises, mutexes or atomics, and each wait has a limit.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/base/WorkInFlight.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "platform/firebase/RemoteConfigService.h"
#include "platform/net/ServiceEndpoint.h"
#include "platform/net/ServiceHttp.h"
#include "server/ServicesServer.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"

namespace {

using firebase::database::DataSnapshot;
using firebase::database::RealtimeDatabase;
using firebase::remote_config::ConfigKeyValueVariant;
using firebase::remote_config::RemoteConfigService;

// Uses EXPECT because gtest's ASSERT macros return from the function and so only fit one that
// returns void. get() takes the value out, so a future can be passed here once.
template <typename T>
T waitFor(std::future<T>& f) {
    EXPECT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return f.get();
}

class ServiceStandIns : public ::testing::Test {
protected:
    // The address is read after the start has succeeded. A fatal failure here keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(server.start(folder.file("s.db")));
        setServiceBaseUrl(server.baseUrl());
    }
    // The address outlives the fixture, so it is cleared before the server behind it is destroyed;
    // the next test would otherwise inherit it.
    void TearDown() override { setServiceBaseUrl(""); }

    // Turns the callback of Fetch into a plain result. The callback holds references to locals,
    // which stay alive because waitFor blocks until the value is set.
    bool fetch(RemoteConfigService& rc) {
        std::promise<bool> done;
        auto f = done.get_future();
        const auto caller = std::this_thread::get_id();
        std::atomic<bool> offThread{false};
        rc.Fetch([&](bool ok) {
            // Stored before set_value: once the future is ready, the flag already holds its final
            // value.
            offThread = std::this_thread::get_id() != caller;
            done.set_value(ok);
        });
        const bool ok = waitFor(f);
        EXPECT_TRUE(offThread) << "completion must come on the service's thread";
        return ok;
    }

    // Declared before the server, so it is destroyed after it and the database file keeps its
    // folder while the server lives.
    testsupport::TempFolder folder;
    ServicesServer server;
};

// Follows a value through its three stages: default, fetched, active. Each server value differs
// from its default (5 to 10, "0.9" to "1.0.0", false to true), so a default left in place cannot
// pass for an activated one.
TEST_F(ServiceStandIns, RemoteConfigReadsDefaultsThenTheActivatedValues) {
    RemoteConfigService rc;
    ConfigKeyValueVariant defaults[] = {
        {"rewards_val", int64_t{5}}, {"cur_ver", std::string("0.9")}, {"use_reward", false}};
    rc.SetDefaults(defaults, 3);
    EXPECT_EQ(rc.GetLong("rewards_val"), 5);
    ASSERT_TRUE(fetch(rc));
    EXPECT_EQ(rc.GetString("cur_ver"), "0.9");  // fetched, not active yet
    ASSERT_TRUE(rc.ActivateFetched());
    EXPECT_EQ(rc.GetLong("rewards_val"), 10);
    EXPECT_EQ(rc.GetString("cur_ver"), "1.0.0");
    EXPECT_TRUE(rc.GetBoolean("use_reward"));
    // A key found in neither place reads as empty text.
    EXPECT_EQ(rc.GetString("missing"), "");
}

TEST_F(ServiceStandIns, RemoteConfigTypesAreReadWithFixedCoercions) {
    // The big number is 2^64 - 1, which fits an unsigned 64-bit integer but not the signed one
    // GetLong gives.
    httplib::Client(server.baseUrl())
        .Put("/rc", R"({"n":"42abc","b":"yes","r":7.9,"big":18446744073709551615,"o":{"x":1}})",
             "application/json");
    RemoteConfigService rc;
    ConfigKeyValueVariant defaults[] = {{"o", int64_t{3}}};
    rc.SetDefaults(defaults, 1);
    ASSERT_TRUE(fetch(rc));
    rc.ActivateFetched();
    // Text gives the number it begins with, so "42abc" reads as 42.
    EXPECT_EQ(rc.GetLong("n"), 42);
    EXPECT_TRUE(rc.GetBoolean("b"));
    // The fraction is cut off, not rounded: 7.9 gives 7, not 8.
    EXPECT_EQ(rc.GetLong("r"), 7);
    // Clamped to the largest value; a plain conversion to signed would give -1.
    EXPECT_EQ(rc.GetLong("big"), INT64_MAX);
    EXPECT_EQ(rc.GetLong("o"), 3);  // an object is no value: the default stays
}

TEST_F(ServiceStandIns, BadServersEndInAFailedFetchThatKeepsTheDefaults) {
    testsupport::LocalHttpServer bad;
    int call = 0;  // one kind of bad answer per fetch, in turn
    bad.routes().Get("/rc", [&call](const httplib::Request&, httplib::Response& res) {
        // Fetch number i gets case i, so the i printed on a failure names the bad answer. This
        // holds as long as each fetch sends one request.
        switch (call++ % 6) {
            case 0:
                // The body is a valid empty object, so the status alone has to fail the fetch.
                res.status = 500;
                res.set_content("{}", "application/json");
                break;
            case 5:
                // Regression: parsed recursively, this crashed the game before its title.
                res.set_content(std::string(900000, '['), "application/json");
                break;
            case 1:
                res.set_content("{\"rewards_val\":", "application/json");
                break;
            case 2:
                // Well-formed JSON, but an array has no keys to read as config.
                res.set_content("[1,2,3]", "application/json");
                break;
            case 3:
                res.set_content(std::string(kMaxServiceReply + 100, ' '), "text/plain");
                break;
            default:
                res.set_content("<html>", "text/html");
        }
    });
    ASSERT_TRUE(bad.start());
    setServiceBaseUrl("http://127.0.0.1:" + std::to_string(bad.port()));
    RemoteConfigService rc;
    ConfigKeyValueVariant defaults[] = {{"rewards_val", int64_t{5}}};
    rc.SetDefaults(defaults, 1);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(fetch(rc)) << i;
    // None of the six fetches left anything to activate, so the default of 5 is still read.
    EXPECT_FALSE(rc.ActivateFetched());
    EXPECT_EQ(rc.GetLong("rewards_val"), 5);

    // Here no server answers at all: the connection itself fails, and the callback must still
    // come.
    setServiceBaseUrl("http://127.0.0.1:" +
                      std::to_string(testsupport::LocalHttpServer::closedPort()));
    EXPECT_FALSE(fetch(rc));
}

// Regression: a POST reply was buffered whole before its size was checked (a 400 MB reply to
// the score upload took the game to 675 MB). It is cut off while it streams, as a GET reply is.
TEST_F(ServiceStandIns, AnOversizedPostReplyIsCutOffWhileItStreams) {
    // 64 MiB, offered as 1024 chunks of 64 KiB. The check at the end allows less than a quarter of
    // it to leave the server.
    constexpr size_t kOffered = size_t{64} << 20;
    // Counted on the server's thread and read on the test's, hence atomic.
    std::atomic<size_t> sent{0};
    testsupport::LocalHttpServer big;
    big.routes().Post("/leaderboard/b/scores", [&](const httplib::Request&,
                                                   httplib::Response& res) {
        // A chunked reply announces no length, so the client cannot refuse it by its header and
        // has to count the bytes as they arrive. The library calls the provider again until it
        // reports done or returns false.
        res.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, ' ');
            if (sent >= kOffered) {
                sink.done();
                return true;
            }
            if (!sink.write(chunk.data(), chunk.size())) return false;  // the client hung up
            sent += chunk.size();
            return true;
        });
    });
    ASSERT_TRUE(big.start());
    setServiceBaseUrl("http://127.0.0.1:" + std::to_string(big.port()));
    const ServiceReply reply = servicePost("/leaderboard/b/scores", "score=1");
    // A reply that was cut off gives no part of its body to the caller.
    EXPECT_EQ(reply.status, -1);
    EXPECT_TRUE(reply.body.empty());
    // What the loopback's buffers hold past the cap, never the whole offer.
    EXPECT_LT(sent.load(), size_t{16} << 20);
}

TEST_F(ServiceStandIns, ASlowServerTimesOutInsteadOfHanging) {
    testsupport::LocalHttpServer slow;
    ASSERT_TRUE(slow.start());  // "/stall" answers only when the server goes
    setServiceBaseUrl("http://127.0.0.1:" + std::to_string(slow.port()));
    // A steady clock is not moved by changes to the system time. The 5 s bound leaves a busy
    // machine room beyond the limit passed to the call.
    const auto t0 = std::chrono::steady_clock::now();
    const ServiceReply reply = serviceGet("/stall", 300);
    EXPECT_EQ(reply.status, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

TEST_F(ServiceStandIns, DatabaseReadsGiveTheTreeOrFailWithoutAnswer) {
    RealtimeDatabase db;
    std::promise<std::pair<bool, size_t>> done;
    auto f = done.get_future();
    // Only the flag and the child count leave the callback, so nothing refers to the snapshot
    // after it returns.
    db.GetValue("rcmd_apps/android", [&](bool ok, const DataSnapshot& s) {
        done.set_value({ok, s.children().size()});
    });
    const auto [ok, count] = waitFor(f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 3u);

    EXPECT_FALSE(RealtimeDatabase::isValidPath("../x"));
    EXPECT_FALSE(RealtimeDatabase::isValidPath(""));
    EXPECT_TRUE(RealtimeDatabase::isValidPath("rcmd_apps/android"));

    // With no address set, the read still has to answer, with false; a dropped callback would
    // leave the wait below to run out.
    setServiceBaseUrl("");
    std::promise<bool> down;
    auto d = down.get_future();
    db.GetValue("rcmd_apps/android", [&](bool good, const DataSnapshot&) { down.set_value(good); });
    EXPECT_FALSE(waitFor(d));
}

TEST_F(ServiceStandIns, DatabaseReadsOfBadAnswersFailWithoutAnAnswer) {
    testsupport::LocalHttpServer bad;
    int call = 0;
    bad.routes().Get(R"(/db/.*)", [&call](const httplib::Request&, httplib::Response& res) {
        // Read i gets case i: an error status, a cut-off object, a body one byte past the cap,
        // then nesting 900000 levels deep.
        switch (call++ % 4) {
            case 0:
                res.status = 500;
                break;
            case 3:
                res.set_content(std::string(900000, '['), "application/json");
                break;
            case 1:
                res.set_content("{\"a\":{", "application/json");
                break;
            default:
                res.set_content(std::string(kMaxServiceReply + 1, '['), "application/json");
        }
    });
    ASSERT_TRUE(bad.start());
    setServiceBaseUrl("http://127.0.0.1:" + std::to_string(bad.port()));
    RealtimeDatabase db;
    for (int i = 0; i < 4; ++i) {
        std::promise<bool> done;
        auto f = done.get_future();
        db.GetValue("rcmd_apps/android", [&](bool ok, const DataSnapshot&) { done.set_value(ok); });
        EXPECT_FALSE(waitFor(f)) << i;
    }
}

TEST_F(ServiceStandIns, ValueListenersReportTheFirstValueAndEveryChange) {
    RealtimeDatabase db(20);
    std::mutex m;
    std::vector<std::string> seen;
    // The callback runs while the test thread looks at the list, so both sides take the mutex.
    const int id = db.AddValueListener("cfg/flag", [&](const DataSnapshot& s) {
        std::lock_guard lock(m);
        seen.push_back(s.toJson());
    });
    const auto count = [&] {
        std::lock_guard lock(m);
        return seen.size();
    };
    // As long as a busy machine needs; the poller reads every 20 ms.
    const auto waitForCount = [&](size_t wanted) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (count() < wanted && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // The first report must be in before the write. Otherwise the first read could already find
    // true, and the list would hold one entry instead of two.
    waitForCount(1);
    httplib::Client(server.baseUrl()).Put("/db/cfg/flag", "true", "application/json");
    waitForCount(2);
    db.RemoveValueListener(id);
    EXPECT_EQ(db.listenerCount(), 0u);
    std::lock_guard lock(m);
    // Exactly two: a poll that finds the value unchanged adds nothing. A path with nothing stored
    // reports as null.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "null");
    EXPECT_EQ(seen[1], "true");
}

TEST_F(ServiceStandIns, DatabaseAnswersCountAsInFlightUntilTheyAreTold) {
    RealtimeDatabase db;
    std::atomic<int> told{0};
    // A read, and a listener's first read: once nothing is in flight, both have been told.
    db.GetValue("rcmd_apps/android", [&](bool, const DataSnapshot&) { ++told; });
    const int id = db.AddValueListener("cfg/flag", [&](const DataSnapshot&) { ++told; });
    // Work stays counted until its callback has run, so the total can be checked right after this
    // without another wait.
    ASSERT_TRUE(engine::WorkInFlight::waitUntilIdle(std::chrono::seconds(20)));
    EXPECT_EQ(told, 2);
    db.RemoveValueListener(id);
    // A listener removed before its first read, and one still unread when the database goes,
    // owe nothing.
    db.RemoveValueListener(db.AddValueListener("cfg/flag", [](const DataSnapshot&) {}));
    {
        // At 60000 ms between polls, no second read comes due within the 20 s wait below.
        RealtimeDatabase gone(60000);
        gone.AddValueListener("cfg/flag", [](const DataSnapshot&) {});
    }
    // A listener that left its count behind would keep this from going idle, and the wait would
    // end with false.
    EXPECT_TRUE(engine::WorkInFlight::waitUntilIdle(std::chrono::seconds(20)));
}

// Separates three kinds of nothing: an empty object has no children, a missing key gives a
// snapshot that does not exist, and cut-off text gives one that is not valid. The text null also
// counts as not existing.
TEST(DataSnapshotTest, ValuesReadAsTextAndDamagedTextsAreInvalid) {
    const auto s = DataSnapshot::fromJson("k", R"({"a":{"n":3,"t":"x","b":true},"e":{}})");
    EXPECT_TRUE(s.hasChildren());
    EXPECT_EQ(s.child("a").child("n").valueText(), "3");
    EXPECT_EQ(s.child("a").child("b").valueText(), "true");
    EXPECT_FALSE(s.child("e").hasChildren());
    EXPECT_FALSE(s.child("zz").exists());
    EXPECT_FALSE(DataSnapshot::fromJson("k", "{\"a\":").isValid());
    EXPECT_FALSE(DataSnapshot::fromJson("k", "null").exists());
}

}  // namespace

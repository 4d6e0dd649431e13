#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <map>
#include <string>

#include "server/RequestBody.h"
#include "server/ServicesServer.h"
#include "server/SqliteStore.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/TempFolder.h"

namespace {

// The same route tests run on each store: a SQLite file, and a PostgreSQL server of the test's
// own.
class ServicesServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string database = folder.file("services.db");
        if (GetParam() == "postgresql") {
            postgres = std::make_unique<testsupport::PostgresServer>();
            // The skip returns from SetUp and keeps the test body from running, so a machine that
            // cannot run PostgreSQL reports the reason instead of a failure.
            if (!postgres->ok()) GTEST_SKIP() << postgres->why();
            database = postgres->newDatabase();
            ASSERT_FALSE(database.empty());
        }
        ASSERT_TRUE(server.start(database));
        // The port is known only once start() has succeeded, so the client cannot be made earlier.
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        client->set_read_timeout(5, 0);
    }

    // A request without a reply is recorded as a failure but does not stop the test, since a fatal
    // assertion cannot return from a function with a result. The caller then gets a null document,
    // so check its type before indexing into it.
    rapidjson::Document json(const httplib::Result& r) {
        rapidjson::Document doc;
        EXPECT_TRUE(r) << "no reply";
        if (r) doc.Parse(r->body.c_str());
        return doc;
    }

    // Members are destroyed in reverse order: the client and server go first, then the PostgreSQL
    // server, then the folder holding the SQLite file. Keep the database holders declared above
    // the server that uses them.
    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::PostgresServer> postgres;
    ServicesServer server;
    std::unique_ptr<httplib::Client> client;
};

// The parameter doubles as the test name suffix, so a new value may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, ServicesServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& store) { return store.param; });

TEST_P(ServicesServerTest, AppInstallRecordsValidReportsAndRefusesMalformedOnes) {
    auto ok = client->Post("/api/pemtik/app_install/",
                           "AN=Zandoriks&OS=A&AID=com.kestrovanlind.glowmoles",
                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"RT":"OK"})");

    struct Case {
        const char* body;
        int code;
    };
    // Code 1 means a field is absent and 2 that it is there but empty or malformed: leaving AID
    // out gives 1, while "AID=" gives 2.
    const Case cases[] = {
        {"AN=Zandoriks&OS=A", 1},                          // no AID
        {"", 1},                                           // nothing
        {"AN=Zandoriks&OS=A&AID=x%27%3BDROP%20TABLE", 2},  // not a package name
        {"AN=Zandoriks&OS=A&AID=", 2},
        {"AN=&OS=A&AID=a.b", 2},
    };
    for (const auto& c : cases) {
        auto r = json(
            client->Post("/api/pemtik/app_install/", c.body, "application/x-www-form-urlencoded"));
        ASSERT_TRUE(r.IsObject()) << c.body;
        EXPECT_STREQ(r["RT"].GetString(), "ERR") << c.body;
        EXPECT_EQ(r["code"].GetInt(), c.code) << c.body;
    }
    // Only the valid report from the start may be stored; a second row would mean that one of the
    // refused bodies got through.
    const auto installs = server.store().installs(0, 100);
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].appId, "com.kestrovanlind.glowmoles");
    EXPECT_EQ(installs[0].os, "A");
}

TEST_P(ServicesServerTest, OversizedBodiesAreRefusedWithAnErrorDocument) {
    // With "AN=" in front, the body is 13 bytes over the limit.
    const std::string big(requestbody::kMaxBody + 10, 'a');
    auto r =
        client->Post("/api/pemtik/app_install/", "AN=" + big, "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_NE(r->body.find("\"ERR\""), std::string::npos);
    EXPECT_TRUE(server.store().installs(0, 100).empty());
}

TEST_P(ServicesServerTest, RemoteConfigStartsSeededAndTakesOnlyObjects) {
    auto seeded = json(client->Get("/rc"));
    ASSERT_TRUE(seeded.IsObject());
    EXPECT_TRUE(seeded["rewards_val"].IsInt64());
    EXPECT_STREQ(seeded["min_ver"].GetString(), "1.0.0");

    // In turn: valid JSON that is not an object, an object cut short, and text that is no JSON at
    // all.
    for (const char* bad : {"[1,2]", "{\"a\":", "not json"}) {
        auto r = client->Put("/rc", bad, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << bad;
    }
    ASSERT_EQ(client->Put("/rc", R"({"rewards_val":1})", "application/json")->status, 200);
    EXPECT_EQ(json(client->Get("/rc"))["rewards_val"].GetInt(), 1);
}

TEST_P(ServicesServerTest, DatabaseTreeServesSubtreesAndKeepsWrites) {
    auto apps = json(client->Get("/db/rcmd_apps/android"));
    ASSERT_TRUE(apps.IsObject());
    EXPECT_EQ(apps.MemberCount(), 3u);
    for (auto& m : apps.GetObject()) {
        for (const char* key : {"id", "rw_type", "rw_price", "savedays"})
            EXPECT_TRUE(m.value.HasMember(key)) << key;
    }
    // A path that is not in the tree reads as JSON null, not as an error status.
    EXPECT_TRUE(json(client->Get("/db/rcmd_apps/ios")).IsNull());

    ASSERT_EQ(
        client->Put("/db/rcmd_apps/android/app9", R"({"id":"a.b"})", "application/json")->status,
        200);
    // Writing a new child keeps its siblings: the three seeded entries become four.
    EXPECT_EQ(json(client->Get("/db/rcmd_apps/android")).MemberCount(), 4u);
    EXPECT_STREQ(json(client->Get("/db/rcmd_apps/android/app9/id")).GetString(), "a.b");

    // Percent escapes are decoded before the check: the first path holds "../.." and the second a
    // space. Both are refused with 400, unlike a well-formed path that merely leads nowhere.
    for (const char* bad : {"/db/rcmd_apps/..%2F..", "/db/a%20b"}) {
        auto r = client->Get(bad);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << bad;
    }
    EXPECT_EQ(client->Put("/db/x", "{", "application/json")->status, 400);
}

TEST_P(ServicesServerTest, LeaderboardKeepsEachPlayersBestInOrder) {
    std::map<std::string, std::string> secrets;
    // Posts a score as a player would: the secret from the player's first accepted score is
    // remembered and sent with each later one. Returns the HTTP status, or -1 when no reply came.
    const auto submit = [&](const std::string& player, const std::string& score) {
        std::string body = "player=" + player + "&name=" + player + "&score=" + score;
        if (secrets.count(player)) body += "&secret=" + secrets[player];
        auto r =
            client->Post("/leaderboard/best/scores", body, "application/x-www-form-urlencoded");
        rapidjson::Document doc;
        if (r && r->status == 200 && !doc.Parse(r->body.c_str()).HasParseError() &&
            doc.HasMember("secret"))
            secrets[player] = doc["secret"].GetString();
        return r ? r->status : -1;
    };
    ASSERT_EQ(submit("ann", "40"), 200);
    ASSERT_EQ(secrets.count("ann"), 1u) << "the first score hands out the player's secret";
    ASSERT_EQ(submit("bob", "90"), 200);
    ASSERT_EQ(submit("ann", "10"), 200);  // lower: ignored
    ASSERT_EQ(submit("ann", "120"), 200);
    EXPECT_EQ(submit("bob", "ten"), 400);
    EXPECT_EQ(submit("bob", "-5"), 400);
    // Twenty digits, more than a 64-bit integer can hold, so this must fail as a number and not
    // wrap round to a smaller score.
    EXPECT_EQ(submit("bob", "99999999999999999999"), 400);
    EXPECT_EQ(submit("bob", "9007199254740993"), 400);  // past 2^53
    // Exactly 2^53 is the highest score taken. Beyond it a double, which many JSON readers use for
    // numbers, can no longer tell neighbouring integers apart.
    EXPECT_EQ(submit("cy", "9007199254740992"), 200);

    auto board = json(client->Get("/leaderboard/best?limit=10"));
    const auto& scores = board["scores"];
    // The order is cy with 2^53, ann with 120 and bob with 90. Ann's 40 was replaced by 120 and
    // her 10 left no trace, so there is one row per player.
    ASSERT_EQ(scores.Size(), 3u);
    EXPECT_EQ(scores[0]["score"].GetInt64(), int64_t{1} << 53);
    EXPECT_STREQ(scores[1]["player"].GetString(), "ann");
    EXPECT_EQ(scores[1]["score"].GetInt64(), 120);
    EXPECT_EQ(scores[1]["rank"].GetInt(), 2);
    EXPECT_EQ(scores[2]["score"].GetInt64(), 90);
    EXPECT_EQ(client->Get("/leaderboard/best?limit=0")->status, 400);
}

TEST_P(ServicesServerTest, OnlyThePlayerWithItsSecretUpdatesItsEntry) {
    auto first = json(client->Post("/leaderboard/best/scores", "player=ann&name=Ann&score=50",
                                   "application/x-www-form-urlencoded"));
    ASSERT_TRUE(first.HasMember("secret"));
    const std::string secret = first["secret"].GetString();
    struct Case {
        std::string body;
        int status;
    };
    // The order matters: both forgeries run before the owner's update, so a 9999 that slipped in
    // would still stand as the best score at the end.
    const Case cases[] = {
        {"player=ann&name=Mallory&score=9999", 403},                // no secret: a forgery
        {"player=ann&name=Mallory&score=9999&secret=guess", 403},   // a wrong one
        {"player=ann&name=Mallory&score=1&secret=" + secret, 200},  // the owner renames
    };
    for (const auto& c : cases) {
        auto r =
            client->Post("/leaderboard/best/scores", c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.body;
    }
    auto board = json(client->Get("/leaderboard/best"));
    ASSERT_EQ(board["scores"].Size(), 1u);
    // The owner's lower score of 1 changes the name but not the best score, which stays 50.
    EXPECT_EQ(board["scores"][0]["score"].GetInt64(), 50);
    EXPECT_STREQ(board["scores"][0]["name"].GetString(), "Mallory");
}

TEST_P(ServicesServerTest, TextThatIsNotUtf8OrTooLongIsRefused) {
    // One character over the limit of 32.
    const std::string longName(33, 'x');
    // 32 characters of four bytes each still fit.
    std::string emoji;
    // Each round adds one percent-encoded emoji, 128 bytes in all once decoded, so a limit counted
    // in bytes would wrongly refuse this name.
    for (int i = 0; i < 32; ++i) emoji += "%F0%9F%98%80";
    struct Case {
        const char* path;
        std::string body;
        int status;
        const char* contentType;
    };
    // %FF and %FE occur nowhere in UTF-8, and %ED%A0%BD encodes the surrogate U+D83D, which UTF-8
    // forbids. Each bad row uses a player of its own, so the board shows at the end which one got
    // in.
    const Case cases[] = {
        {"/leaderboard/best/scores", "player=a&name=%FF%FE&score=1", 400, "form"},
        {"/leaderboard/best/scores", "player=b%C0%80&score=1", 400, "form"},  // overlong NUL
        {"/leaderboard/best/scores", "player=c&name=%ED%A0%BD&score=1", 400, "form"},
        {"/leaderboard/best/scores", "player=d&name=" + longName + "&score=1", 400, "form"},
        {"/leaderboard/best/scores", "player=e&name=" + emoji + "&score=1", 200, "form"},
        {"/api/pemtik/app_install/", "AN=Zan%FFdoriks&OS=A&AID=a.b", 400, "form"},
        {"/rc", "{\"cur_ver\":\"\xff\"}", 400, "json"},
    };
    for (const auto& c : cases) {
        const bool form = std::string(c.contentType) == "form";
        auto r = std::string(c.path) == "/rc"
                     ? client->Put(c.path, c.body, "application/json")
                     : client->Post(c.path, c.body,
                                    form ? "application/x-www-form-urlencoded" : "text/plain");
        ASSERT_TRUE(r) << c.body;
        EXPECT_EQ(r->status, c.status) << c.body;
    }
    EXPECT_TRUE(server.store().installs(0, 10).empty());
    auto board = json(client->Get("/leaderboard/best"));
    // Of players a to e only e sent acceptable text, so only e may have an entry.
    ASSERT_EQ(board["scores"].Size(), 1u);
    EXPECT_STREQ(board["scores"][0]["player"].GetString(), "e");
}

TEST_P(ServicesServerTest, StorePageNamesAnIconThatIsAPicture) {
    auto page = client->Get("/store/details?id=com.kestrovanlind.glowmoles");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("data-docid=\"com.kestrovanlind.glowmoles\""), std::string::npos);
    auto icon = client->Get("/icons/com.kestrovanlind.glowmoles.png");
    ASSERT_TRUE(icon);
    // The hex escape ends at P, which is no hex digit, so the literal is the four bytes that open
    // each PNG file.
    EXPECT_EQ(icon->body.substr(0, 4), "\x89PNG");
    EXPECT_EQ(client->Get("/store/details?id=%3Cscript%3E")->status, 404);
    // Served at the size asked for (the size it is drawn at), within 16..512; 96 otherwise.
    const auto widthOf = [&](const std::string& path) {
        auto reply = client->Get(path);
        // 24 bytes cover the 8-byte signature, the first chunk's length and type, and the width
        // and height. Anything shorter has no width to read.
        if (!reply || reply->body.size() < 24) return -1;
        // Without the unsigned cast, a byte of 0x80 or more could turn negative and spoil the
        // shifts below.
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(reply->body[i]); };
        // The width is big-endian: 320 arrives as 0, 0, 1, 64, which is 256 + 64.
        return (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);  // IHDR width
    };
    // 5000 is brought down to 512 and 2 up to 16, yet 99999 falls back to 96 just as "x" does.
    const struct {
        const char* query;
        int width;
    } sizes[] = {{"", 96},        {"?size=320", 320}, {"?size=5000", 512}, {"?size=99999", 96},
                 {"?size=2", 16}, {"?size=900", 512}, {"?size=x", 96}};
    for (const auto& s : sizes)
        EXPECT_EQ(widthOf(std::string("/icons/com.kestrovanlind.glowmoles.png") + s.query), s.width)
            << s.query;
}

TEST(ServicesStoreTest, DataSurvivesReopeningAndSeedsDoNotOverwriteEdits) {
    testsupport::TempFolder folder;
    {
        // The inner scope destroys the first store before the file is opened again, so the checks
        // below read what reached the disk.
        SqliteStore store;
        ASSERT_TRUE(store.open(folder.file("s.db")));
        ASSERT_TRUE(store.setDocument("config", R"({"rewards_val":8})"));
        ASSERT_EQ(store.submitScore("b", {"p", "P", 7}, "d"), ServicesStore::Submit::kIssued);
    }
    SqliteStore store;
    ASSERT_TRUE(store.open(folder.file("s.db")));
    // Opening seeds the defaults again, and they must not replace a document that was already
    // edited.
    EXPECT_EQ(store.document("config").value_or(""), R"({"rewards_val":8})");
    ASSERT_EQ(store.topScores("b", 5).size(), 1u);
    EXPECT_EQ(store.topScores("b", 5)[0].score, 7);

    // SQLite creates a missing file but not a missing folder, so open() has to report failure
    // here.
    SqliteStore broken;
    EXPECT_FALSE(broken.open(folder.file("missing-folder/x.db")));
}

}  // namespace

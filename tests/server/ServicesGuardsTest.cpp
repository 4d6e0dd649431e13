// Who may write what: the operator token beyond loopback, the Origin of browser posts, the
// methods each route takes, and what the server says about itself.
#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <string>

#include "server/ServicesServer.h"
#include "server/ServicesStore.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// The same PUT is sent with no token, a wrong one, the right one without the word Bearer, and the
// right one in full. Only the last form is let through, on both writing routes.
TEST(ServicesGuardsTest, WritingRoutesNeedTheOperatorTokenWhenOneIsSet) {
    testsupport::TempFolder folder;
    ServicesServer open;
    // Beyond loopback there is no start without a token.
    EXPECT_FALSE(open.start(folder.file("a.db"), "0.0.0.0", 0));

    ServicesServer guarded;
    // Set before start, because start refuses an address beyond loopback when it has no token.
    guarded.setOperatorToken("s3cret-token");
    ASSERT_TRUE(guarded.start(folder.file("b.db"), "0.0.0.0", 0));
    // The client comes in over loopback and is still asked for the token: once one is set, where
    // the caller connects from does not excuse it. Port 0 let the system pick a free port, so it
    // is read back here.
    httplib::Client client("127.0.0.1", guarded.port());
    struct Case {
        const char* path;
        httplib::Headers headers;
        int status;
    };
    const Case cases[] = {
        {"/rc", {}, 401},
        {"/rc", {{"Authorization", "Bearer wrong"}}, 401},
        {"/db/x", {{"Authorization", "s3cret-token"}}, 401},
        {"/rc", {{"Authorization", "Bearer s3cret-token"}}, 200},
        {"/db/x", {{"Authorization", "Bearer s3cret-token"}}, 200},
    };
    for (const auto& c : cases) {
        auto r = client.Put(c.path, c.headers, R"({"rewards_val":3})", "application/json");
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path;
    }
    // Reading and the game's own posts need no token.
    EXPECT_EQ(client.Get("/rc")->status, 200);
    EXPECT_EQ(client
                  .Post("/api/pemtik/app_install/", "AN=Z&OS=A&AID=a.b",
                        "application/x-www-form-urlencoded")
                  ->status,
              200);
}

// Runs the built program as its own process. No token is passed to it, so the one it uses has to
// come from the file it names in its output.
TEST(ServicesGuardsTest, TheProgramSaysAtStartThatItListensBeyondLoopbackWithAToken) {
    testsupport::TempFolder folder;
    testsupport::ServerProcess server(folder.file("s.db"),
                                      std::string(ZANDORIKS_BINARY_DIR) + "/zandoriks-services",
                                      {"--host", "0.0.0.0"});
    ASSERT_GT(server.port(), 0) << server.said();
    EXPECT_NE(server.said().find("beyond loopback"), std::string::npos) << server.said();
    const std::string tokenFile = folder.file("operator-token");
    EXPECT_NE(server.said().find(tokenFile), std::string::npos) << server.said();
    // The token itself is only in its file, which only its owner reads.
    const std::string token = folder.read("operator-token").substr(0, 48);
    // Checked before the search below: an empty text is found in every string, and a short one
    // would prove little about the output.
    ASSERT_EQ(token.size(), 48u);
    EXPECT_EQ(server.said().find(token), std::string::npos);
    // The word struct is needed because stat is also the name of the function called next.
    struct stat info {};
    ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    httplib::Client client("127.0.0.1", server.port());
    // Refused without the token and accepted with the one read from the file, which shows that the
    // file holds the token in force.
    EXPECT_EQ(client.Put("/rc", "{}", "application/json")->status, 401);
    EXPECT_EQ(
        client.Put("/rc", {{"Authorization", "Bearer " + token}}, "{}", "application/json")->status,
        200);
}

// A server started on its default address with no operator token, so the tests built on this can
// reach the routes without an Authorization header.
class ServicesGuardsServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start(folder.file("services.db")));
        // Made after the start, when the server's port is known.
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }
    testsupport::TempFolder folder;
    ServicesServer server;
    std::unique_ptr<httplib::Client> client;
};

// The Origin has to match the server's own address as a whole. The third case begins with that
// address and goes on, so a comparison of the beginning alone would let it in. Browsers send the
// word null for pages without an origin of their own.
TEST_F(ServicesGuardsServerTest, PostsFromOtherPagesAreRefusedByTheirOrigin) {
    const std::string own = server.baseUrl();
    struct Case {
        std::string origin;
        int status;
    };
    const Case cases[] = {
        {"http://evil.example", 403},
        {"null", 403},
        {own + ".evil.example", 403},
        {own, 200},
        {"", 200},  // no Origin: not a browser page
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        // The empty case leaves the header out altogether instead of sending it with no value.
        if (!c.origin.empty()) headers.emplace("Origin", c.origin);
        auto r = client->Post("/api/pemtik/app_install/", headers, "AN=Z&OS=A&AID=a.b",
                              "application/x-www-form-urlencoded");
        ASSERT_TRUE(r) << c.origin;
        EXPECT_EQ(r->status, c.status) << c.origin;
        auto s = client->Post("/leaderboard/b/scores", headers, "player=p" + c.origin + "&score=1",
                              "application/x-www-form-urlencoded");
        ASSERT_TRUE(s) << c.origin;
        // Only refusal by origin is compared, because the player name differs from case to case
        // and this route may judge it in its own way.
        EXPECT_EQ(s->status == 403, c.status == 403) << c.origin;
    }
    // Two of the five posts were accepted, so two rows are stored: a refused post leaves nothing
    // behind, and the second of two equal posts is kept as well.
    EXPECT_EQ(server.store().installs(0, 10).size(), 2u);
}

// A known path names the methods it does take in Allow. For the unknown path the header is absent,
// which the client reads as empty text, matching the last case.
TEST_F(ServicesGuardsServerTest, WrongMethodsGet405AndUnknownPaths404) {
    struct Case {
        const char* method;
        const char* path;
        int status;
        const char* allow;
    };
    const Case cases[] = {
        {"GET", "/api/pemtik/app_install/", 405, "POST"},
        {"PUT", "/api/pemtik/installs", 405, "GET"},
        {"POST", "/rc", 405, "GET, PUT"},
        {"DELETE", "/db/x", 405, "GET, PUT"},
        {"GET", "/leaderboard/b/scores", 405, "POST"},
        {"PUT", "/leaderboard/b", 405, "GET"},
        {"POST", "/store/details", 405, "GET"},
        {"GET", "/nothing/here", 404, ""},
    };
    for (const auto& c : cases) {
        // Built by hand so that one loop can send whichever method the table names.
        httplib::Request req;
        req.method = c.method;
        req.path = c.path;
        auto r = client->send(req);
        ASSERT_TRUE(r) << c.method << " " << c.path;
        EXPECT_EQ(r->status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(r->get_header_value("Allow"), c.allow) << c.method << " " << c.path;
        EXPECT_NE(r->body.find("\"ERR\""), std::string::npos);
    }
}

// Five installs at two to a page come as 2, 2 and 1. Each page but the last carries next, which is
// passed back as after, and the rows must come out in the order they were added, with none lost or
// repeated.
TEST_F(ServicesGuardsServerTest, TheInstallListingComesInPages) {
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(server.store().addInstall({"Z", "A", "a.b" + std::to_string(i)}));
    std::vector<std::string> seen;
    std::string query = "/api/pemtik/installs?limit=2";
    // Ten rounds are more than the three needed; the bound keeps a next that never stops from
    // looping forever.
    for (int page = 0; page < 10; ++page) {
        auto r = client->Get(query);
        ASSERT_TRUE(r);
        rapidjson::Document doc;
        doc.Parse(r->body.c_str());
        ASSERT_TRUE(doc.IsObject()) << r->body;
        ASSERT_LE(doc["installs"].Size(), 2u);
        for (const auto& i : doc["installs"].GetArray()) seen.push_back(i["AID"].GetString());
        if (!doc.HasMember("next")) break;
        query = "/api/pemtik/installs?limit=2&after=" + std::to_string(doc["next"].GetInt64());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a.b0", "a.b1", "a.b2", "a.b3", "a.b4"}));
    for (const char* bad : {"?limit=0", "?limit=1001", "?after=-1", "?after=x"})
        EXPECT_EQ(client->Get(std::string("/api/pemtik/installs") + bad)->status, 400) << bad;
}

// The Host header carries markup that would run as a script if it were copied into the page. The
// icon is linked by a path from the root, so the page needs no host.
TEST_F(ServicesGuardsServerTest, TheStorePageNeverCarriesTheRequestsHost) {
    auto page = client->Get("/store/details?id=a.b", {{"Host", "x\"><script>alert(1)</script>"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body.find("<script>"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("src=\"/icons/a.b.png\""), std::string::npos) << page->body;
}

// An IPv6 address contains colons itself: without brackets, fe80::1 with port 1 would read as
// fe80::1:1, which is another address. IPv4 stays bare, and port 80 is written out even though it
// is the default for http.
TEST(ServicesGuardsTest, IpV6BaseAddressesAreBracketed) {
    EXPECT_EQ(ServicesServer::formatBaseUrl("::1", 8080), "http://[::1]:8080");
    EXPECT_EQ(ServicesServer::formatBaseUrl("fe80::1", 1), "http://[fe80::1]:1");
    EXPECT_EQ(ServicesServer::formatBaseUrl("127.0.0.1", 80), "http://127.0.0.1:80");
}

}  // namespace

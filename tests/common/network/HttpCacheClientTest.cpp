/*
 * Sends requests through the cache client to a local HTTP server and checks what comes back, then
 * tests its file and hash helpers on their own. Responses are posted to a queue by the engine
 * client's dispatcher and run when the test pumps that queue. A request therefore finishes only if
 * the test thread keeps pumping, which run() does. The file tests need neither server nor queue.
 */
#include "_common/network/HttpCacheClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MainQueue.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;

class HttpCacheClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        // The dispatcher captures this fixture, so TearDown destroys the client that holds it
        // before the next test builds its own.
        engine::HttpClient::getInstance()->setDispatcher(
            [this](std::function<void()> task) { queue.post(std::move(task)); });
    }
    void TearDown() override { engine::HttpClient::destroyInstance(); }

    // Holds copies of what the callback saw, so the checks do not touch the response after the
    // callback has ended.
    struct Seen {
        engine::HttpClient* client = nullptr;
        std::string data;
        long code = 0;
        std::thread::id thread;
    };

    // Sends one GET by either route and blocks until it is answered. The callback writes to a
    // local of this method, so the wait has to come before the return.
    std::optional<Seen> run(bool immediate, HttpCacheClient::CacheType type, const char* path) {
        std::optional<Seen> seen;
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(server.url(path));
        request->setTag(path);
        request->setResponseCallback([&seen](engine::HttpClient* c, HttpResponse* r) {
            seen = Seen{c, r->getResponseDataString(), r->getResponseCode(),
                        std::this_thread::get_id()};
        });
        if (immediate) {
            HttpCacheClient::getInstance()->sendImmediate(request, type, "icon.png");
        } else {
            HttpCacheClient::getInstance()->send(request, type);
        }
        // Gives up only the reference from new; the client has to hold its own until the response
        // is delivered.
        request->release();
        EXPECT_TRUE(queue.pumpUntil([&] { return seen.has_value(); }));
        return seen;
    }

    testsupport::LocalHttpServer server;
    testsupport::MainQueue queue;
};

TEST_F(HttpCacheClientTest, UncachedRequestsGoThroughTheEngineClient) {
    for (bool immediate : {false, true}) {
        const auto seen = run(immediate, HttpCacheClient::NONE, "/hello");
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->client, engine::HttpClient::getInstance());
        EXPECT_EQ(seen->data, "hello body");
        EXPECT_EQ(seen->code, 200);
        // Equal ids show that the callback ran on the pumping thread and not on a network thread.
        EXPECT_EQ(seen->thread, std::this_thread::get_id());
    }
    // The file name passed to sendImmediate is found again by the path, which run() sets as the
    // request's tag. Clearing the cache data forgets it, and an unknown path gives an empty name.
    EXPECT_EQ(HttpCacheClient::getInstance()->getLocalFileName("/hello"), "icon.png");
    HttpCacheClient::getInstance()->clearCacheData();
    EXPECT_EQ(HttpCacheClient::getInstance()->getLocalFileName("/hello"), "");

    // Cache types are not built: the request is still answered, uncached, with a log line.
    testsupport::LogCapture log;
    const auto cached = run(false, HttpCacheClient::MEMORY, "/missing");
    ASSERT_TRUE(cached.has_value());
    // An HTTP error still counts as an answer: the callback runs and carries the status code.
    EXPECT_EQ(cached->code, 404);
    EXPECT_TRUE(log.contains("cache type 1"));
}

TEST(HttpCacheClientFiles, ReadWriteAndHash) {
    testsupport::TempFolder dir;
    const std::string path = dir.file("cache.bin");
    // The zero byte in the middle shows that reading and writing go by the given size and do not
    // stop as C strings do.
    const char data[] = {'a', '\0', 'b'};
    ASSERT_TRUE(HttpCacheClient::writeFile(path.c_str(), data, 3));
    int size = -1;
    char* back = HttpCacheClient::readFile(path.c_str(), &size);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(std::string(back, 3), std::string(data, 3));
    // readFile hands over an array that the caller must free with delete[].
    delete[] back;

    testsupport::LogCapture log;
    EXPECT_EQ(HttpCacheClient::readFile(dir.file("none").c_str(), &size), nullptr);
    // A failed read also sets the size to 0, so the 3 from the earlier read does not linger.
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(HttpCacheClient::writeFile(nullptr, data, 3));
    EXPECT_FALSE(HttpCacheClient::writeFile(path.c_str(), nullptr, 3));

    EXPECT_EQ(HttpCacheClient::hash(""), 2166136261u);  // FNV-1a offset basis
    // One FNV-1a step: the offset basis is XORed with 0x61, then multiplied by 16777619 modulo
    // 2^32.
    EXPECT_EQ(HttpCacheClient::hash("a"), 0xe40c292cu);
    EXPECT_NE(HttpCacheClient::hash("http://x/a.png"), HttpCacheClient::hash("http://x/b.png"));
}

}  // namespace

#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/base/WorkInFlight.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MainQueue.h"
#include "tests/support/SelfSignedCertificate.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

struct Outcome {
    bool succeed = false;
    long code = 0;
    std::string data;
    std::string error;
    std::string header;
    std::string tag;
    bool clientGiven = false;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        client = HttpClient::getInstance();
        client->setDispatcher([this](std::function<void()> task) { queue.post(std::move(task)); });
    }
    void TearDown() override { HttpClient::destroyInstance(); }

    HttpRequest* makeRequest(HttpRequest::Type type, const std::string& url,
                             std::optional<Outcome>& into) {
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        request->setResponseCallback([&into](HttpClient* c, HttpResponse* r) {
            Outcome o;
            o.succeed = r->isSucceed();
            o.code = r->getResponseCode();
            o.data = r->getResponseDataString();
            o.error = r->getErrorBuffer();
            o.header.assign(r->getResponseHeader().begin(), r->getResponseHeader().end());
            o.tag = r->getHttpRequest()->getTag();
            o.clientGiven = c != nullptr;
            o.thread = std::this_thread::get_id();
            into = o;
        });
        return request;
    }

    // Sends, drops the caller's reference (the client keeps its own) and waits for delivery.
    Outcome fetch(HttpRequest::Type type, const std::string& url, bool immediate = false) {
        std::optional<Outcome> result;
        HttpRequest* request = makeRequest(type, url, result);
        if (immediate) {
            client->sendImmediate(request);
        } else {
            client->send(request);
        }
        request->release();
        EXPECT_TRUE(queue.pumpUntil([&] { return result.has_value(); })) << url;
        return result.value_or(Outcome{});
    }

    testsupport::LocalHttpServer server;
    testsupport::MainQueue queue;
    HttpClient* client = nullptr;
};

TEST_F(HttpClientTest, DeliversStatusBodyAndErrorOnTheMainThread) {
    const Outcome ok = fetch(HttpRequest::Type::GET, server.url("/hello"));
    EXPECT_TRUE(ok.succeed);
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(ok.data, "hello body");
    EXPECT_EQ(ok.error, "");
    EXPECT_NE(ok.header.find("Content-Type: text/plain"), std::string::npos);
    EXPECT_TRUE(ok.clientGiven);
    EXPECT_EQ(ok.thread, std::this_thread::get_id());

    testsupport::LogCapture log;
    const Outcome missing = fetch(HttpRequest::Type::GET, server.url("/missing"));
    EXPECT_FALSE(missing.succeed);
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.data, "not here");
    EXPECT_EQ(missing.error, "HTTP status 404");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(HttpClientTest, MethodsCarryHeadersAndBody) {
    for (const auto& [type, word] :
         {std::pair{HttpRequest::Type::POST, "POST"}, std::pair{HttpRequest::Type::PUT, "PUT"},
          std::pair{HttpRequest::Type::DELETE, "DELETE"}}) {
        std::optional<Outcome> result;
        HttpRequest* request = makeRequest(type, server.url("/echo"), result);
        request->setHeaders({"X-Test: marker"});
        request->setRequestData("a=1&b=2", 7);
        request->setTag(word);
        client->send(request);
        request->release();
        ASSERT_TRUE(queue.pumpUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(result->succeed) << result->error;
        EXPECT_EQ(result->data, std::string(word) + " marker a=1&b=2");
        EXPECT_EQ(result->tag, word);
    }
    // A POST without a body is still a POST.
    const Outcome empty = fetch(HttpRequest::Type::POST, server.url("/echo"));
    EXPECT_EQ(empty.data, "POST  ");
}

TEST_F(HttpClientTest, RedirectsFollowedForGetOnlyAndOnlyToHttp) {
    const Outcome get = fetch(HttpRequest::Type::GET, server.url("/redirect"));
    EXPECT_TRUE(get.succeed);
    EXPECT_EQ(get.data, "hello body");

    testsupport::LogCapture log;
    const Outcome post = fetch(HttpRequest::Type::POST, server.url("/redirect"));
    EXPECT_FALSE(post.succeed);
    EXPECT_EQ(post.code, 302);

    const Outcome loop = fetch(HttpRequest::Type::GET, server.url("/loop"));
    EXPECT_FALSE(loop.succeed);
    EXPECT_NE(loop.error.find("redirect"), std::string::npos) << loop.error;

    const Outcome toFile = fetch(HttpRequest::Type::GET, server.url("/to-file"));
    EXPECT_FALSE(toFile.succeed);
    EXPECT_NE(toFile.error.find("file"), std::string::npos) << toFile.error;

    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://x/"}) {
        const Outcome refused = fetch(HttpRequest::Type::GET, url);
        EXPECT_FALSE(refused.succeed) << url;
        EXPECT_FALSE(refused.error.empty()) << url;
        EXPECT_EQ(refused.data, "") << url;
    }
}

// Regression: a body of any size was taken (3 GB filled 4.4 GB of memory).
TEST_F(HttpClientTest, BodiesLargerThanTheRequestsLimitFail) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const struct {
        const char* path;
        std::size_t limit;  // 0: the default
        bool fits;
    } cases[] = {
        {"/sized/2097152", kMiB, false},    {"/streamed/2097152", kMiB, false},
        {"/sized/2097152", 2 * kMiB, true}, {"/streamed/2097152", 2 * kMiB, true},
        {"/streamed/17825792", 0, false},  // 17 MiB against the default 16
        {"/sized/17825792", 0, false},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        std::optional<Outcome> result;
        HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url(c.path), result);
        if (c.limit) request->setMaxResponseSize(c.limit);
        const std::size_t limit = request->getMaxResponseSize();
        client->send(request);
        request->release();
        ASSERT_TRUE(queue.pumpUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->succeed, c.fits) << result->error;
        if (c.fits) {
            EXPECT_EQ(result->data.size(), limit);
        } else {
            EXPECT_EQ(result->error, "response larger than " + std::to_string(limit) + " bytes");
            EXPECT_EQ(result->data, "");
        }
    }
    EXPECT_EQ(HttpRequest::kDefaultMaxResponseSize, 16 * kMiB);
}

// Query strings carry tokens and user information passwords: logs show neither.
TEST_F(HttpClientTest, FailedRequestsLogTheirUrlWithoutQuery) {
    testsupport::LogCapture log;
    const std::string base =
        "http://player:hunter2@127.0.0.1:" + std::to_string(server.closedPort()) + "/leaderboard";
    const Outcome failed = fetch(HttpRequest::Type::GET, base + "?token=s3cret#top");
    EXPECT_FALSE(failed.succeed);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string line = log.lines().front();
    EXPECT_NE(line.find("http://127.0.0.1:"), std::string::npos) << line;
    EXPECT_NE(line.find("/leaderboard failed"), std::string::npos) << line;
    for (const char* secret : {"s3cret", "hunter2", "player", "#top"})
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(HttpClientTest, ConnectFailureCarriesTheTransportError) {
    testsupport::LogCapture log;
    const std::string url =
        "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::closedPort()) + "/";
    for (bool immediate : {false, true}) {
        const Outcome failed = fetch(HttpRequest::Type::GET, url, immediate);
        EXPECT_FALSE(failed.succeed);
        EXPECT_EQ(failed.code, -1);
        EXPECT_NE(failed.error.find("onnect"), std::string::npos) << failed.error;
    }
    // A request with no URL or type fails the same way instead of reaching the network.
    const Outcome noType = fetch(HttpRequest::Type::UNKNOWN, server.url("/hello"));
    EXPECT_FALSE(noType.succeed);
    EXPECT_FALSE(noType.error.empty());
}

TEST_F(HttpClientTest, QueuedRequestsRunInOrderAndImmediateOnesDoNotWait) {
    std::vector<std::string> order;
    std::vector<std::optional<Outcome>> results(3);
    const char* paths[] = {"/slow", "/hello", "/echo"};
    for (int i = 0; i < 3; ++i) {
        HttpRequest* request =
            makeRequest(HttpRequest::Type::GET, server.url(paths[i]), results[i]);
        request->setTag(paths[i]);
        auto callback = request->getResponseCallback();
        request->setResponseCallback([callback, &order](HttpClient* c, HttpResponse* r) {
            order.push_back(r->getHttpRequest()->getTag());
            callback(c, r);
        });
        client->send(request);
        request->release();
    }
    // Behind the slow request on the queue, but started at once on its own.
    std::optional<Outcome> quick;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"), quick);
    request->setTag("immediate");
    auto quickCallback = request->getResponseCallback();
    request->setResponseCallback([quickCallback, &order](HttpClient* c, HttpResponse* r) {
        order.push_back("immediate");
        quickCallback(c, r);
    });
    client->sendImmediate(request);
    request->release();

    ASSERT_TRUE(queue.pumpUntil([&] { return results[2].has_value() && quick.has_value(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"immediate", "/slow", "/hello", "/echo"}));
    EXPECT_TRUE(quick->succeed);
    EXPECT_EQ(quick->tag, "immediate");
}

TEST_F(HttpClientTest, NothingIsDeliveredOutsideTheDispatcher) {
    std::optional<Outcome> result;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"), result);
    request->retain();  // watch it: the client must release its own reference after delivery
    client->send(request);
    request->release();
    // Until the answer is handed to the dispatcher, the request counts as in flight.
    ASSERT_TRUE(engine::WorkInFlight::waitUntilIdle(std::chrono::seconds(20)));
    EXPECT_FALSE(result.has_value());  // done on the worker, but waiting for the main thread
    EXPECT_EQ(queue.drain(), 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

TEST_F(HttpClientTest, WithoutADispatcherResponsesWaitForAnExplicitPump) {
    client->setDispatcher({});
    std::optional<Outcome> result;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"), result);
    client->send(request);
    request->release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < until) {
        client->dispatchPendingResponses();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->succeed);
}

TEST_F(HttpClientTest, ShutdownCutsTransfersShortAndLaterDeliveriesGetNoClient) {
    std::optional<Outcome> slow;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/stall"), slow);
    client->send(request);
    request->release();
    std::optional<Outcome> queued;
    request = makeRequest(HttpRequest::Type::GET, server.url("/hello"), queued);
    client->send(request);
    request->release();
    // The stalled transfer is under way before the shutdown, however busy the machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.stalledRequests() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(server.stalledRequests(), 1);
    HttpClient::destroyInstance();
    // Both are out of flight: the cut one handed to the dispatcher, the queued one dropped.
    EXPECT_EQ(engine::WorkInFlight::total(), 0);
    queue.drain();
    ASSERT_TRUE(slow.has_value());
    EXPECT_FALSE(slow->succeed);
    EXPECT_FALSE(slow->clientGiven);
    EXPECT_NE(slow->error.find("shut down"), std::string::npos) << slow->error;
    EXPECT_FALSE(queued.has_value());  // dropped without a callback
}

TEST_F(HttpClientTest, ByDefaultResponsesArriveThroughTheSchedulerQueue) {
    HttpClient::destroyInstance();
    client = HttpClient::getInstance();  // fresh, with the default dispatcher
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    std::optional<Outcome> result;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"), result);
    client->send(request);
    request->release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < until) {
        EXPECT_EQ(queue.drain(), 0);
        scheduler->runFunctionsInMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->data, "hello body");
    EXPECT_EQ(result->thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ADeliveryDroppedByTheQueueStillReleasesItsRequest) {
    std::vector<std::function<void()>> dropped;
    std::mutex mutex;
    client->setDispatcher([&](std::function<void()> task) {
        std::lock_guard lock(mutex);
        dropped.push_back(std::move(task));
    });
    std::optional<Outcome> result;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"), result);
    request->retain();
    client->send(request);
    request->release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        std::lock_guard lock(mutex);
        if (!dropped.empty() || std::chrono::steady_clock::now() > until) break;
    }
    ASSERT_EQ(request->getReferenceCount(), 2u);  // the response still holds it
    {
        std::lock_guard lock(mutex);
        dropped.clear();  // as a queue does when it is reset
    }
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

class Receiver : public engine::Ref {
public:
    Receiver() = default;
    void onDone(HttpClient*, HttpResponse* response) { body = response->getResponseDataString(); }
    std::string body;
};

TEST_F(HttpClientTest, ATargetAndSelectorAnswerWhenNoFunctionIsSet) {
    auto* receiver = new Receiver();
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(server.url("/hello"));
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onDone));
    EXPECT_EQ(receiver->getReferenceCount(), 2u);  // the request keeps its target alive
    client->send(request);
    request->release();
    ASSERT_TRUE(queue.pumpUntil([&] { return !receiver->body.empty(); }));
    EXPECT_EQ(receiver->body, "hello body");
    EXPECT_EQ(receiver->getReferenceCount(), 1u);  // released with the request
    receiver->release();
}

TEST(HttpClientTls, SelfSignedPeerIsRefusedUnlessTrusted) {
    testsupport::TempFolder dir;
    std::string cert;
    std::string key;
    ASSERT_TRUE(testsupport::writeSelfSignedCertificate(dir.path(), cert, key));
    testsupport::LocalHttpServer server(cert, key);
    ASSERT_TRUE(server.start());
    testsupport::MainQueue queue;
    HttpClient* client = HttpClient::getInstance();
    client->setDispatcher([&queue](std::function<void()> task) { queue.post(std::move(task)); });

    const auto get = [&](const std::string& url) {
        std::optional<Outcome> result;
        auto* request = new HttpRequest();
        request->setRequestType(HttpRequest::Type::GET);
        request->setUrl(url);
        request->setResponseCallback([&result](HttpClient*, HttpResponse* r) {
            Outcome o;
            o.succeed = r->isSucceed();
            o.data = r->getResponseDataString();
            o.error = r->getErrorBuffer();
            result = o;
        });
        client->send(request);
        request->release();
        EXPECT_TRUE(queue.pumpUntil([&] { return result.has_value(); }));
        return result.value_or(Outcome{});
    };
    testsupport::LogCapture log;
    const Outcome refused = get(server.url("/hello"));
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.data, "");
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;

    // The same server passes once its certificate is trusted: the refusal was verification.
    client->setCaFile(cert);
    const Outcome trusted = get(server.url("/hello"));
    EXPECT_TRUE(trusted.succeed) << trusted.error;
    EXPECT_EQ(trusted.data, "hello body");

    // Regression: a secure request followed a redirect down to plain http.
    testsupport::LocalHttpServer plain;
    ASSERT_TRUE(plain.start());
    const Outcome down = get(server.url("/redirect-to?url=" + plain.url("/hello")));
    EXPECT_FALSE(down.succeed);
    EXPECT_EQ(down.data, "");
    const Outcome secure = get(server.url("/redirect-to?url=" + server.url("/hello")));
    EXPECT_TRUE(secure.succeed) << secure.error;
    EXPECT_EQ(secure.data, "hello body");
    // Plain http may still go up to https.
    const Outcome up = get(plain.url("/redirect-to?url=" + server.url("/hello")));
    EXPECT_TRUE(up.succeed) << up.error;
    HttpClient::destroyInstance();
}

}  // namespace

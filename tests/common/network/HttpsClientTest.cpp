/*
 * Runs the HTTPS client against a server inside the test process and checks results, reference
 * counts and the thread on which answers arrive. Synchronous cases go through sendSync(), and
 * take() turns the response into a plain Result. Asynchronous cases call send() and then turn
 * frame() by hand, because queued functions and scheduled deliveries move only when a test drives
 * them. The client is a process-wide singleton, so it is destroyed at the end of a test and the
 * main-thread queue is run once more after that.
 */
#include "_common/network/HttpsClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SelfSignedCertificate.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::HttpRequest;
using engine::HttpResponse;

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// One frame of the main loop as far as delivery is concerned.
void frame() {
    // Functions queued by other threads run before the tick, so whatever they change in the
    // scheduler is in place when update() runs.
    scheduler()->runFunctionsInMainThread();
    // The step is nominal and says nothing about the time that really passed. The waiting loops
    // sleep about 1 ms per frame, so their deadlines use the steady clock and not a count of
    // frames.
    scheduler()->update(1.0f / 60.0f);
}

// The caller receives the one reference that new creates. sendSync() uses that reference up, while
// send() leaves it with the caller, who has to release it afterwards.
HttpRequest* makeRequest(HttpRequest::Type type, const std::string& url) {
    auto* request = new HttpRequest();
    request->setRequestType(type);
    request->setUrl(url);
    return request;
}

// Owns copies of what a test looks at, so the values stay valid after the response is gone and can
// be handed from one thread to another.
struct Result {
    bool succeed = false;
    long code = 0;
    std::string data;
    std::string error;
};

Result take(HttpResponse* response) {
    // The braces fill the fields in the order of their declaration. The texts are copied here,
    // before release() can destroy the response that holds them.
    Result r{response->isSucceed(), response->getResponseCode(), response->getResponseDataString(),
             response->getErrorBuffer()};
    // sendSync() returns the response with a reference that belongs to the caller; this gives it
    // back.
    response->release();
    return r;
}

class HttpsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() makes gtest skip the test body, so no body runs with a null
        // client.
        ASSERT_TRUE(server.start());
        // Functions left over from an earlier test would otherwise run in the first frame of this
        // one.
        scheduler()->removeAllFunctionsToBePerformedInMainThread();
        client = HttpsClient::getInstance();
    }
    void TearDown() override {
        // The client goes first and the queue runs after it, so functions posted before or during
        // the shutdown are carried out here and do not leak into the next test.
        HttpsClient::destroyInstance();
        scheduler()->runFunctionsInMainThread();
    }

    // Blocks until the transfer has ended. Nothing is released here, since sendSync() takes over
    // the request and take() the response.
    Result get(const std::string& path, HttpRequest::Type type = HttpRequest::Type::GET) {
        return take(client->sendSync(makeRequest(type, server.url(path))));
    }

    // gtest builds a new fixture for each test, so each has its own server. As a member it is
    // destroyed after TearDown() and therefore outlives the client.
    testsupport::LocalHttpServer server;
    HttpsClient* client = nullptr;
};

TEST_F(HttpsClientTest, SynchronousTransfers) {
    const Result ok = get("/hello");
    EXPECT_TRUE(ok.succeed);
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(ok.data, "hello body");

    const Result missing = get("/missing");
    EXPECT_FALSE(missing.succeed);
    EXPECT_EQ(missing.code, 404);
    // A 404 counts as a failure, yet the body the server sent with it is still passed on.
    EXPECT_EQ(missing.data, "not here");

    // Only GET follows redirects.
    const Result redirected = get("/redirect");
    EXPECT_TRUE(redirected.succeed);
    EXPECT_EQ(redirected.data, "hello body");
    const Result post = get("/redirect", HttpRequest::Type::POST);
    EXPECT_FALSE(post.succeed);
    // The redirect is returned as it came, and an unfollowed 302 counts as a failure.
    EXPECT_EQ(post.code, 302);

    // Redirects stay on http/https and are capped.
    const Result toFile = get("/to-file");
    EXPECT_FALSE(toFile.succeed);
    // Only one word is looked for, so the wording around it may change without breaking the test.
    EXPECT_NE(toFile.error.find("file"), std::string::npos) << toFile.error;
    const Result loop = get("/loop");
    EXPECT_FALSE(loop.succeed);
    EXPECT_NE(loop.error.find("redirect"), std::string::npos) << loop.error;
    // The limit on schemes must also hold for the first address, not just for the target of a
    // redirect. Empty data shows that nothing of the file was returned.
    const Result direct =
        take(client->sendSync(makeRequest(HttpRequest::Type::GET, "file:///etc/hostname")));
    EXPECT_FALSE(direct.succeed);
    EXPECT_EQ(direct.data, "");
}

// Regression: the shared client took a body of any size as well.
TEST_F(HttpsClientTest, BodiesOverTheLimitFail) {
    // 17825792 bytes are 17 MiB, one more than the default limit of 16777216 bytes, which is 16
    // MiB.
    const Result large = get("/streamed/17825792");
    EXPECT_FALSE(large.succeed);
    EXPECT_EQ(large.error, "response larger than 16777216 bytes");
    // The part that had already arrived is dropped, so a caller never mistakes a cut body for a
    // whole one.
    EXPECT_EQ(large.data, "");
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/sized/2048"));
    // The request's own limit replaces the default: 2048 bytes would pass under 16 MiB but exceed
    // 1024.
    request->setMaxResponseSize(1024);
    const Result limited = take(client->sendSync(request));
    EXPECT_FALSE(limited.succeed);
    EXPECT_EQ(limited.error, "response larger than 1024 bytes");
}

TEST_F(HttpsClientTest, MethodsBodiesAndHeaders) {
    HttpRequest* post = makeRequest(HttpRequest::Type::POST, server.url("/echo"));
    post->setHeaders({"X-Test: h"});
    post->setRequestData("k=v", 3);
    const Result posted = take(client->sendSync(post));
    EXPECT_TRUE(posted.succeed) << posted.error;
    // The echo answer is the method, the X-Test header and the body, with a space between them.
    EXPECT_EQ(posted.data, "POST h k=v");

    HttpRequest* del = makeRequest(HttpRequest::Type::DELETE, server.url("/echo"));
    del->setRequestData("ignored", 7);  // DELETE goes without a body
    const Result deleted = take(client->sendSync(del));
    EXPECT_TRUE(deleted.succeed) << deleted.error;
    // The two trailing spaces matter: with no header and no body, only the separators remain after
    // the method.
    EXPECT_EQ(deleted.data, "DELETE  ");

    // PUT is not carried out at all.
    const Result put = get("/echo", HttpRequest::Type::PUT);
    EXPECT_FALSE(put.succeed);
    // -1 stands in where there is no HTTP status, just as for a refused connection. The caller
    // still gets a response object to read and release.
    EXPECT_EQ(put.code, -1);
    EXPECT_FALSE(put.error.empty());
}

TEST_F(HttpsClientTest, ConnectFailureAndRefusedCertificate) {
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::closedPort()) + "/";
    const Result refused = take(client->sendSync(makeRequest(HttpRequest::Type::GET, closed)));
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, -1);
    // Leaving out the first letter lets the search match both "Connect" and "connect".
    EXPECT_NE(refused.error.find("onnect"), std::string::npos) << refused.error;

    // Declared before the server that uses its files, so the server is destroyed first and the
    // folder after it.
    testsupport::TempFolder dir;
    std::string cert;
    std::string key;
    ASSERT_TRUE(testsupport::writeSelfSignedCertificate(dir.path(), cert, key));
    testsupport::LocalHttpServer tls(cert, key);
    ASSERT_TRUE(tls.start());
    const Result untrusted =
        take(client->sendSync(makeRequest(HttpRequest::Type::GET, tls.url("/hello"))));
    EXPECT_FALSE(untrusted.succeed);
    // Verification fails during the TLS handshake, before an HTTP request is sent, so there can be
    // no body.
    EXPECT_EQ(untrusted.data, "");
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
}

// Follows the request's count: 1 from new, 2 after retain(). sendSync() uses up one reference and
// the response holds one, so it is still 2, then 1 once the response is released. The last
// release() frees the request.
TEST_F(HttpsClientTest, SendSyncConsumesTheRequestAndCallsItsCallbackFirst) {
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"));
    request->retain();  // watch it
    bool called = false;
    // The flag is a local captured by reference and is read right after sendSync(), so the
    // callback has to run before that call returns.
    request->setResponseCallback(
        [&called](engine::HttpClient*, HttpResponse* r) { called = r->isSucceed(); });
    HttpResponse* response = client->sendSync(request);
    EXPECT_TRUE(called);
    EXPECT_EQ(request->getReferenceCount(), 2u);  // ours and the response's
    response->release();
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

// Concurrent synchronous transfers must not share an error buffer.
TEST_F(HttpsClientTest, ConcurrentTransfersKeepTheirOwnErrors) {
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::closedPort()) + "/";
    // The vector has its full size before the threads start and does not grow, so each thread
    // writes its own slot without a lock.
    std::vector<Result> results(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value, because the loop variable changes while the thread is
        // starting.
        threads.emplace_back([&, i] {
            // Odd indices fail to connect and even ones get a 404, four of each, so a message that
            // lands in the wrong transfer is noticed.
            const std::string url = i % 2 ? closed : server.url("/missing");
            results[i] = take(client->sendSync(makeRequest(HttpRequest::Type::GET, url)));
        });
    }
    // Joining first makes each thread's writes visible to the checks below.
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < results.size(); ++i) {
        if (i % 2) {
            EXPECT_NE(results[i].error.find("onnect"), std::string::npos) << results[i].error;
        } else {
            // The whole text is compared, so even a fragment of a connection error from another
            // thread would fail here.
            EXPECT_EQ(results[i].error, "HTTP status 404");
        }
    }
}

// Target for the selector kind of callback. It is reference counted, which lets a test check that
// delivery leaves no reference behind.
class Receiver : public engine::Ref {
public:
    Receiver() = default;
    void onDone(engine::HttpClient*, HttpResponse* response) {
        body = response->getResponseDataString();
        thread = std::this_thread::get_id();
    }
    std::string body;
    std::thread::id thread;
};

TEST_F(HttpsClientTest, WorkerDeliversOnTheMainThroughTheFrameScheduler) {
    auto* receiver = new Receiver();
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"));
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onDone));
    client->send(request);
    // The client keeps the request alive for the transfer, so the test gives up its own reference
    // at once.
    request->release();
    // No frame has run yet, so the answer cannot have been delivered even if the transfer is
    // already over.
    EXPECT_EQ(client->getUndeliveredCount(), 1);

    // Ten seconds is only an upper bound for a failing run; the loop ends in the frame that fills
    // the body.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (receiver->body.empty() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(receiver->body, "hello body");
    EXPECT_EQ(receiver->thread, std::this_thread::get_id());
    EXPECT_EQ(client->getUndeliveredCount(), 0);
    // Nothing left to deliver: the per-frame delivery is paused again.
    EXPECT_TRUE(scheduler()->isTargetPaused(client));
    // Only the test's own reference is left, so the request and its hold on the receiver are gone.
    EXPECT_EQ(receiver->getReferenceCount(), 1u);
    receiver->release();
}

// Regression: requests answered through their function callback never counted as delivered,
// so the per-frame delivery ran for ever.
TEST_F(HttpsClientTest, CallbackAnswersOnTheWorkerCountAsDelivered) {
    // The worker stores the thread id before it sets this atomic flag. Once the test reads true,
    // the plain id can be read as well.
    std::atomic<bool> done{false};
    std::thread::id answeredOn;
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"));
    request->setResponseCallback([&](engine::HttpClient*, HttpResponse* r) {
        answeredOn = std::this_thread::get_id();
        done = r->isSucceed();
    });
    // The extra reference keeps the request readable, so its count can tell when the client and
    // the response have let go.
    request->retain();
    client->send(request);
    request->release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This loop runs no frames, so the callback can only have come from the worker itself.
    while (!done && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    // The response's release runs on the main thread.
    const auto releaseBy = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (request->getReferenceCount() > 1 && std::chrono::steady_clock::now() < releaseBy) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client->getUndeliveredCount(), 0);
    EXPECT_TRUE(scheduler()->isTargetPaused(client));
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
}

// Regression: a first use off the main thread registered the delivery with the scheduler from
// that thread, and two first uses at once could make two clients.
TEST(HttpsClientFirstUse, FromOtherThreadsGivesOneClientDeliveringOnTheMainThread) {
    // The fixture is not used here, because its SetUp() would already create the client on the
    // main thread.
    testsupport::LocalHttpServer server;
    ASSERT_TRUE(server.start());
    scheduler()->removeAllFunctionsToBePerformedInMainThread();
    // One slot per thread, in a vector that keeps its size, so the threads write without a lock.
    std::vector<HttpsClient*> seen(8, nullptr);
    {
        std::vector<std::thread> threads;
        for (auto& slot : seen)
            threads.emplace_back([&slot] { slot = HttpsClient::getInstance(); });
        for (auto& thread : threads) thread.join();
    }
    HttpsClient* client = seen.front();
    ASSERT_NE(client, nullptr);
    for (HttpsClient* other : seen) EXPECT_EQ(other, client);
    // Creation on another thread must leave the scheduler alone. The delivery is registered later,
    // on the main thread, as the check after the frames shows.
    EXPECT_FALSE(scheduler()->isScheduled("dispatchResponseCallbacks", client));

    auto* receiver = new Receiver();
    HttpRequest* request = makeRequest(HttpRequest::Type::GET, server.url("/hello"));
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onDone));
    client->send(request);
    request->release();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (receiver->body.empty() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(scheduler()->isScheduled("dispatchResponseCallbacks", client));
    EXPECT_EQ(receiver->body, "hello body");
    EXPECT_EQ(receiver->thread, std::this_thread::get_id());
    receiver->release();
    // Does what the fixture's TearDown() does, in the same order, so the next test starts without
    // this client.
    HttpsClient::destroyInstance();
    scheduler()->runFunctionsInMainThread();
}

}  // namespace

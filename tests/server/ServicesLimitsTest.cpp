// Hostile clients: documents too deep to read, bodies past the limit in any encoding, and
// connections that dribble their bytes or stay open.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/JsonText.h"
#include "server/RequestBody.h"
#include "server/ServicesServer.h"
#include "tests/support/TempFolder.h"

namespace {

class ServicesLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start(folder.file("services.db")));
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        client->set_read_timeout(10, 0);
    }
    // A raw connection to the server; -1 when none.
    int connectRaw() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(server.port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    testsupport::TempFolder folder;
    ServicesServer server;
    std::unique_ptr<httplib::Client> client;
};

std::string nested(size_t depth, bool closed) {
    std::string text(depth, '[');
    if (closed) text += std::string(depth, ']');
    return text;
}

TEST_F(ServicesLimitsTest, DocumentsDeeperThanTheLimitAreRefusedAndTheServerLives) {
    const unsigned limit = jsontext::kMaxJsonDepth;
    struct Case {
        const char* path;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"/rc", nested(110000, false), 400},
        {"/db/x", nested(90000, true), 400},
        {"/db", "{\"a\":" + nested(limit, true) + "}", 400},
        // The path counts: two keys and a value one level short of the limit is too deep.
        {"/db/a/b", nested(limit - 1, true), 400},
        {"/db/a/b", nested(limit - 2, true), 200},
    };
    for (const auto& c : cases) {
        auto r = client->Put(c.path, c.body, "application/json");
        ASSERT_TRUE(r) << c.path << " " << c.body.size();
        EXPECT_EQ(r->status, c.status) << c.path << " " << c.body.size();
    }
    auto tree = client->Get("/db");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->status, 200);
    rapidjson::Document doc;
    ASSERT_TRUE(jsontext::parse(tree->body, doc));
    EXPECT_EQ(jsontext::depth(doc), limit);
}

TEST_F(ServicesLimitsTest, EveryBodyIsLimitedToOneMegabyteChunkedOrNot) {
    // Chunks go out until the server answers: it must refuse long before the end.
    const int fd = connectRaw();
    ASSERT_GE(fd, 0);
    const std::string head =
        "PUT /db/x HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    ASSERT_GT(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), 0);
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    size_t sent = 0;
    std::string reply;
    while (sent < 128 * requestbody::kMaxBody) {
        pollfd p{fd, POLLIN | POLLOUT, 0};
        ASSERT_GT(::poll(&p, 1, 5000), 0);
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) reply.append(buffer, static_cast<size_t>(n));
            break;
        }
        const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::close(fd);
    // Refused long before the end (what was sent includes what the server drains after its
    // reply and the sockets' buffers).
    EXPECT_LT(sent, 32 * requestbody::kMaxBody);
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply;

    // A chunked body within the limit is read as any other.
    sent = 0;
    auto small = client->Put(
        "/db/x",
        [&](size_t, httplib::DataSink& sink) {
            if (sent++) return sink.done(), true;
            return sink.write("[1,2]", 5);
        },
        "application/json");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200);
    // A form body far past 8 KB but within 1 MB is read, and judged by its values.
    auto form =
        client->Post("/api/pemtik/app_install/", "AN=" + std::string(100000, 'a') + "&OS=A&AID=a.b",
                     "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    EXPECT_NE(form->body.find("\"code\":2"), std::string::npos) << form->body;
}

TEST_F(ServicesLimitsTest, DribblingClientsAreDroppedAndCannotStarveOthers) {
    // More dribblers than the library's default pool of workers.
    constexpr int kDribblers = 24;
    std::vector<int> slow;
    for (int i = 0; i < kDribblers; ++i) {
        const int fd = connectRaw();
        ASSERT_GE(fd, 0);
        slow.push_back(fd);
    }
    std::vector<bool> dropped(kDribblers, false);
    const char* request =
        "GET /rc HTTP/1.1\r\nHost: x\r\nX-Pad: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n";
    std::thread dribble([&] {
        // One byte each every 250 ms: the whole request would take about 20 s.
        for (size_t at = 0; request[at]; ++at) {
            int open = 0;
            for (int i = 0; i < kDribblers; ++i) {
                if (dropped[static_cast<size_t>(i)]) continue;
                // Closed, or answered (an error) before its request was whole.
                pollfd p{slow[static_cast<size_t>(i)], POLLIN, 0};
                if (::poll(&p, 1, 0) > 0) {
                    dropped[static_cast<size_t>(i)] = true;
                    continue;
                }
                ::send(slow[static_cast<size_t>(i)], request + at, 1, MSG_NOSIGNAL);
                ++open;
            }
            if (!open) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 5; ++i) {
        auto r = client->Get("/rc");
        ASSERT_TRUE(r) << "a normal request went unanswered beside the dribblers";
        EXPECT_EQ(r->status, 200);
    }
    dribble.join();
    for (int i = 0; i < kDribblers; ++i) {
        EXPECT_TRUE(dropped[static_cast<size_t>(i)]) << "dribbler " << i << " was never dropped";
        ::close(slow[static_cast<size_t>(i)]);
    }
}

TEST_F(ServicesLimitsTest, KeepAliveConnectionsServeManyRequests) {
    const int fd = connectRaw();
    ASSERT_GE(fd, 0);
    const std::string request = "GET /rc HTTP/1.1\r\nHost: x\r\n\r\n";
    std::string received;
    int replies = 0;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        // Read until this reply's body (the config object) has arrived.
        while (received.find("}") == std::string::npos) {
            char buffer[4096];
            pollfd p{fd, POLLIN, 0};
            ASSERT_GT(::poll(&p, 1, 5000), 0) << "reply " << i << " never came";
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            ASSERT_GT(n, 0) << "the server closed the connection after " << replies << " replies";
            received.append(buffer, static_cast<size_t>(n));
        }
        EXPECT_EQ(received.find("Connection: close"), std::string::npos) << "reply " << i;
        received.erase(0, received.find('}') + 1);
        ++replies;
    }
    EXPECT_EQ(replies, 20);
    ::close(fd);
}

}  // namespace

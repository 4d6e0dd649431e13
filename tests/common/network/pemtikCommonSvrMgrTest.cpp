/*
 * Hands replies to the server manager as a status and a text, without a network, and checks which
 * callback runs and with which code. reply() records the callbacks in an Outcome, and a table runs
 * through failed transfers, broken JSON and error answers. The last test covers the encoding of
 * request bodies.
 */
#include "_common/network/pemtikCommonSvrMgr.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <optional>

namespace {

// The error is optional because 0 is a possible error code and has to differ from no error at all.
struct Outcome {
    std::optional<long> error;
    bool success = false;
};

Outcome reply(bool transferOk, long status, const std::string& body) {
    Outcome out;
    // The callbacks write to a local by reference, so they must run before handleReply() returns.
    pemtikCommonSvrMgr::handleReply(
        transferOk, status, body, [&](rapidjson::Document&) { out.success = true; },
        [&](long code) { out.error = code; });
    return out;
}

TEST(CommonServerReplies, EachKindOfReplyEndsInItsDocumentedResult) {
    struct Case {
        bool transferOk;
        long status;
        const char* body;
        std::optional<long> error;
    };
    const Case cases[] = {
        {true, 200, R"({"RT":"OK"})", std::nullopt},
        {true, 200, R"({"other":1})", std::nullopt},  // no RT: success
        {true, 200, R"({"RT":5})", std::nullopt},     // RT not text: not "ERR"
        {true, 200, R"({"RT":"ERR","code":-300})", -300},
        {true, 200, R"({"RT":"ERR"})", 0},
        {true, 200, R"({"RT":"ERR","code":"-300"})", 0},  // code not an integer
        {true, 200, R"({"RT":"ERR","code":1.5})", 0},
        {true, 200, R"({"RT":"ERR","code":99999999999})", 0},  // does not fit
        {false, 500, "oops", 500},
        {false, -1, "", -1},  // down or timed out
        {true, 200, "", 6000},
        {true, 200, "{\"RT\":", 5000},  // truncated
        {true, 200, "<html>", 5000},
        {true, 200, "[1,2]", 5000},  // JSON but no object
        {true, 200, "\"text\"", 5000},
    };
    for (const auto& c : cases) {
        const Outcome o = reply(c.transferOk, c.status, c.body);
        EXPECT_EQ(o.error, c.error) << c.body;
        // Exactly one outcome is allowed: success must be reported when no error is expected, and
        // only then.
        EXPECT_EQ(o.success, !c.error.has_value()) << c.body;
    }
    // Without callbacks nothing happens, whatever the reply.
    pemtikCommonSvrMgr::handleReply(true, 200, "[", nullptr, nullptr);
}

TEST(CommonServerRequests, ValuesCannotAddParametersOfTheirOwn) {
    EXPECT_EQ(pemtikCommonSvrMgr::makeParamsData({}), "");
    // Encoding "&" as %26 and "=" as %3D keeps the value from being read as a second parameter.
    EXPECT_EQ(pemtikCommonSvrMgr::makeParamsData({{"AID", "a.b&OS=X"}}), "AID=a.b%26OS%3DX");
    const std::string body = pemtikCommonSvrMgr::makeParamsData({{"AN", "Zandoriks"}, {"OS", "A"}});
    // Both orders are accepted, so the order of parameters is not part of the contract.
    EXPECT_TRUE(body == "AN=Zandoriks&OS=A" || body == "OS=A&AN=Zandoriks") << body;
}

}  // namespace

/*
 * Sends one blocking HTTP request per call, with a new client each time, to the base address set
 * in ServiceEndpoint. GET and POST share perform, which collects the reply through a size-capped
 * receiver and leaves the status at -1 unless a whole answer arrived.
 */
#include "platform/net/ServiceHttp.h"

#include <httplib.h>

#include "engine/base/Log.h"
#include "platform/net/ServiceEndpoint.h"

namespace {

ServiceReply perform(const std::string& path, const std::string* formBody, int timeoutMs) {
    ServiceReply reply;
    const std::string base = serviceBaseUrl();
    if (base.empty()) return reply;
    httplib::Client client(base);
    if (!client.is_valid()) return reply;
    // 1500 ms becomes 1 s and 500000 µs. The limit applies to connecting, reading and writing
    // separately, so a call can last longer than timeoutMs.
    const time_t sec = timeoutMs / 1000;
    const time_t usec = (timeoutMs % 1000) * 1000;
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    bool tooBig = false;
    std::string body;
    const auto receive = [&](const char* data, size_t length) {
        // Checked before appending, so body never passes the cap; returning false makes httplib
        // abort the transfer.
        if (body.size() + length > kMaxServiceReply) {
            tooBig = true;
            return false;
        }
        body.append(data, length);
        return true;
    };
    // Both ways stream the reply into `body`, so an endless one stops at the cap instead of
    // being buffered whole first.
    httplib::Request request;
    // The pointer decides, not the text: an empty form is still a POST.
    request.method = formBody ? "POST" : "GET";
    request.path = path;
    if (formBody) {
        request.body = *formBody;
        request.set_header("Content-Type", "application/x-www-form-urlencoded");
    }
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        return receive(data, length);
    };
    httplib::Result result = client.send(request);
    if (!result || tooBig) {
        engine::logInfo("services: no answer for %s%s", path.c_str(),
                        tooBig ? " (reply over 1 MB)" : "");
        return reply;
    }
    // An error status such as 404 also counts as an answer and keeps its body; callers tell it
    // apart with ok().
    reply.status = result->status;
    reply.body = std::move(body);
    return reply;
}

}  // namespace

ServiceReply serviceGet(const std::string& path, int timeoutMs) {
    return perform(path, nullptr, timeoutMs);
}

ServiceReply servicePost(const std::string& path, const std::string& formBody, int timeoutMs) {
    return perform(path, &formBody, timeoutMs);
}

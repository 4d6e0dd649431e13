#pragma once

#include <string>

// One blocking request to the services server, on the calling thread (never the main
// thread). Bodies over 1 MB are cut off and count as a failed transfer.
struct ServiceReply {
    int status = -1;  // HTTP status; -1 when no answer arrived (down, refused, timed out, too big)
    std::string body;
    [[nodiscard]] bool ok() const { return status >= 200 && status < 300; }
};

inline constexpr size_t kMaxServiceReply = 1 << 20;
inline constexpr int kServiceTimeoutMs = 5000;

ServiceReply serviceGet(const std::string& path, int timeoutMs = kServiceTimeoutMs);
ServiceReply servicePost(const std::string& path, const std::string& formBody,
                         int timeoutMs = kServiceTimeoutMs);
// "a b&c" -> "a%20b%26c": every byte outside the unreserved set is escaped.
[[nodiscard]] std::string percentEncode(const std::string& text);

#pragma once

#include <atomic>
#include <string>

namespace engine {

class HttpRequest;
class HttpResponse;

// One blocking HTTP transfer through libcurl, with the safe defaults every transfer of the
// engine shares: only http and https (on redirects too, and only https from an https URL), a
// capped number of redirects (GET only), TLS peers and host names verified, time-outs, a body
// no larger than the request's limit, and an error buffer of its own.
class CurlTransfer {
public:
    struct Options {
        int connectTimeoutSeconds = 30;
        int transferTimeoutSeconds = 60;
        int maxRedirects = 5;
        // Certificates to trust instead of the system's store; empty = the system's store.
        std::string caFile;
        // Set from another thread to abort the transfer early.
        const std::atomic<bool>* cancel = nullptr;
        // Whether a DELETE sends the request's body; without, it goes with none.
        bool deleteSendsBody = true;
    };

    // libcurl's global set-up, which is not thread-safe: the clients call it as they are made,
    // so a transfer thread never does it (one doing it while the process exits crashes inside
    // the TLS library). Safe to call more than once.
    static void globalInit();

    // Fills the response: code, data, header, success (2xx) and error text.
    static void perform(const HttpRequest& request, HttpResponse& response, const Options& options);
};

}  // namespace engine

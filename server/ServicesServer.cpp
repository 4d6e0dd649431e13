/*
 * Serves installs, remote config, a JSON tree, leaderboards, store pages and icons over HTTP on
 * top of a ServicesStore. start() and run() share prepare(), which opens the store, builds the
 * server, installs guards and routes, and binds; start() then listens on its own thread, run() on
 * the caller's. Each request passes the guards first, which can refuse it by method, origin, token
 * or content type before its body is read; a route handler then validates the input, calls the
 * store where it needs data and writes the reply. Handlers hold a reference to the store, so it
 * must not be replaced while the server runs.
 */
#include "server/ServicesServer.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <regex>

#include "server/HttpServer.h"
#include "server/IconPicture.h"
#include "server/JsonText.h"
#include "server/RequestBody.h"
#include "server/ServicesStore.h"

namespace {

const char* const kJson = "application/json";

// Error codes of {"RT":"ERR","code":N} replies.
enum ErrorCode {
    kMissingParameter = 1,
    kBadParameter = 2,
    kBadDocument = 3,
    kNotFound = 4,
    kStorage = 5,
    kTooLarge = 6,
    kNotAllowed = 7,
    kWrongMethod = 8
};

// Scores must stay exact in a double, which is what JSON readers turn them into.
constexpr int64_t kMaxScore = int64_t{1} << 53;
// A leaderboard name is shown on one line.
constexpr size_t kMaxNameCharacters = 32;
constexpr int kMaxInstallsPage = 1000;

void replyError(httplib::Response& res, int status, int code) {
    res.status = status;
    res.set_content("{\"RT\":\"ERR\",\"code\":" + std::to_string(code) + "}", kJson);
}

// The pattern excludes quotes, angle brackets and slashes, which lets /store/details put the id
// into HTML unescaped.
bool isPackageId(const std::string& id) {
    static const std::regex pattern("[A-Za-z0-9._]{1,255}");
    return std::regex_match(id, pattern);
}

// Printable UTF-8 of 1..maxBytes bytes.
bool isName(const std::string& text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes || !requestbody::isUtf8(text)) return false;
    // Bytes of multi-byte UTF-8 sequences are all 0x80 or above, so this byte scan catches only
    // ASCII control characters and DEL.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// "rcmd_apps/android" -> its segments; empty when a segment is not a plain key.
std::vector<std::string> treePath(const std::string& path) {
    // Empty segments are skipped, so "/a//b/" gives a and b. The root also gives an empty list, so
    // callers tell it from a bad path by looking for a character other than a slash.
    static const std::regex segment("[A-Za-z0-9_-]{1,128}");
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        if (!part.empty()) {
            if (!std::regex_match(part, segment)) return {};
            parts.push_back(part);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Whole decimal number that fits 64 bits.
bool parseInteger(const std::string& text, int64_t& out) {
    static const std::regex number("-?[0-9]{1,19}");
    if (!std::regex_match(text, number)) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // Nineteen digits can still overflow: 9999999999999999999 is above 9223372036854775807 and
    // sets ERANGE. errno is cleared beforehand because strtoll does not reset it.
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

std::string hex(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string newSecret() {
    unsigned char bytes[16];
    size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal; the loop then
    // asks for the rest. The 16 bytes become 32 hex digits.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno != EINTR) return {};
        if (n > 0) got += static_cast<size_t>(n);
    }
    return hex(bytes, sizeof bytes);
}

// Only digests are stored, so the database alone cannot forge a player's updates.
std::string digest(const std::string& secret) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(secret.data(), secret.size(), out, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return hex(out, length);
}

// Compares every byte without stopping at the first difference, so the time taken does not show
// how much of a token matched. Only a length mismatch returns early.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Every route and the methods it takes: a known path asked with another method gets 405.
struct RouteMethods {
    std::regex path;
    // Used both as the Allow header and as the list the guard searches, so keep the comma and
    // space between methods.
    const char* allow;
};
// These patterns accept more than the routes do: a leaderboard name with illegal characters still
// gets 405 for a wrong method and 404 for a right one. A new route needs an entry here for its 405
// replies. The static list compiles the expressions once.
const std::vector<RouteMethods>& routeMethods() {
    static const std::vector<RouteMethods> routes = {
        {std::regex("/api/pemtik/app_install/"), "POST"},
        {std::regex("/api/pemtik/installs"), "GET"},
        {std::regex("/rc"), "GET, PUT"},
        {std::regex("/db(/.*)?"), "GET, PUT"},
        {std::regex("/leaderboard/[^/]+/scores"), "POST"},
        {std::regex("/leaderboard/[^/]+"), "GET"},
        {std::regex("/store/details"), "GET"},
        {std::regex("/icons/[^/]+\\.png"), "GET"},
    };
    return routes;
}

}  // namespace

ServicesServer::ServicesServer() = default;

ServicesServer::~ServicesServer() {
    // Destroying a joinable std::thread ends the program, so the listener is joined first.
    stop();
}

// Call before start() or run(): prepare() opens a database only when no store is set.
void ServicesServer::useStore(std::unique_ptr<ServicesStore> store) {
    _store = std::move(store);
}

bool ServicesServer::isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// An IPv6 address needs brackets to keep its colons apart from the port: ::1 becomes [::1] before
// the port is added.
std::string ServicesServer::formatBaseUrl(const std::string& host, int port) {
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool ServicesServer::prepare(const std::string& database, const std::string& host, int port) {
    if (_http) return false;
    if (!isLoopback(host) && _operatorToken.empty()) {
        std::fprintf(stderr, "services: listening on %s needs an operator token\n", host.c_str());
        return false;
    }
    if (!_store) _store = ServicesStore::open(database);
    if (!_store) return false;
    _http = std::make_unique<HttpServer>();
    _http->set_payload_max_length(requestbody::kMaxBody);
    installGuards();
    installRoutes();
    _host = host;
    // bind returns the actual port, so a requested port 0 is replaced here by the one chosen.
    _port = _http->bind(host, port);
    if (_port <= 0) {
        std::fprintf(stderr, "services: cannot listen on %s port %d\n", host.c_str(), port);
        // Clearing _http lets the caller try again with another port; the opened store is kept.
        _http.reset();
        _port = 0;
        return false;
    }
    return true;
}

bool ServicesServer::start(const std::string& database, const std::string& host, int port) {
    if (!prepare(database, host, port)) return false;
    _thread = std::thread([this] { _http->listen_after_bind(); });
    // Waits up to about a second, in steps of 1 ms, for the listener to come up, so a true result
    // means requests can be sent.
    for (int i = 0; i < 1000 && !_http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _http->is_running();
}

bool ServicesServer::run(const std::string& database, const std::string& host, int port) {
    if (!prepare(database, host, port)) return false;
    std::fprintf(stderr, "services: listening on %s\n", baseUrl().c_str());
    return _http->listen_after_bind();
}

void ServicesServer::stop() {
    if (!_http) return;
    // Order matters: stop() makes the listening call return, the join waits for that, and only
    // then may the server object that thread uses be destroyed.
    _http->stop();
    if (_thread.joinable()) _thread.join();
    _http.reset();
}

void ServicesServer::installGuards() {
    httplib::Server& s = *_http;
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        using Handled = httplib::Server::HandlerResponse;
        const auto refuse = [&](int status, int code) {
            replyError(res, status, code);
            // The body, if any, stays unread.
            HttpServer::closeAfterReply();
            return Handled::Handled;
        };
        // A known path asked with another method, before any body is read.
        for (const auto& route : routeMethods()) {
            if (!std::regex_match(req.path, route.path)) continue;
            // httplib answers HEAD through the GET handlers, so it is allowed wherever GET is.
            const std::string method = req.method == "HEAD" ? "GET" : req.method;
            // Wrapping the list as ", GET, PUT," lets the search for " PUT," match whole method
            // names only.
            const std::string allow = std::string(", ") + route.allow + ",";
            if (allow.find(" " + method + ",") == std::string::npos) {
                res.set_header("Allow", route.allow);
                return refuse(405, kWrongMethod);
            }
            break;
        }
        if (req.method == "GET" || req.method == "HEAD") return Handled::Unhandled;
        // A browser names the page that sends a form: only the server's own may write.
        if (req.has_header("Origin")) {
            const std::string origin = req.get_header_value("Origin");
            // The Host form covers a server reached under a name other than the one it listens on.
            // Requests without an Origin header, such as those from programs, skip this check.
            if (origin != baseUrl() && origin != "http://" + req.get_header_value("Host"))
                return refuse(403, kNotAllowed);
        }
        // Without a token PUT needs no authorisation, and prepare() accepts that state only for a
        // loopback host.
        if (req.method == "PUT" && !_operatorToken.empty() &&
            !sameText(req.get_header_value("Authorization"), "Bearer " + _operatorToken))
            return refuse(401, kNotAllowed);
        // The handlers take the body as plain bytes and parseForm splits only at & and =, so
        // multipart bodies are turned away unread.
        if (req.get_header_value("Content-Type").rfind("multipart/", 0) == 0)
            return refuse(415, kBadParameter);
        return Handled::Unhandled;
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // A reply that already has a body, for instance from replyError, keeps its own code; this
        // fills in only the bare errors.
        if (!res.body.empty()) return;
        const int code = res.status == 413   ? kTooLarge
                         : res.status == 404 ? kNotFound
                                             : kBadParameter;
        res.set_content("{\"RT\":\"ERR\",\"code\":" + std::to_string(code) + "}", kJson);
    });
}

void ServicesServer::installRoutes() {
    httplib::Server& s = *_http;
    // The lambdas outlive this function. Capturing the reference binds them to the object _store
    // owns, not to the local name.
    ServicesStore& store = *_store;
    using Reader = httplib::ContentReader;

    // The common server API answers 200 with "RT", so its callers see the error code.
    s.Post("/api/pemtik/app_install/", [&store](const httplib::Request&, httplib::Response& res,
                                                const Reader& reader) {
        std::string body;
        if (!requestbody::read(reader, res, body)) return;
        std::map<std::string, std::string> form;
        if (!requestbody::parseForm(body, form)) return replyError(res, 400, kBadParameter);
        if (!form.count("AN") || !form.count("OS") || !form.count("AID"))
            return replyError(res, 200, kMissingParameter);
        const ServicesStore::Install install{form["AN"], form["OS"], form["AID"]};
        if (!isName(install.appName, 64) || !isName(install.os, 8) || !isPackageId(install.appId))
            return replyError(res, 200, kBadParameter);
        if (!store.addInstall(install)) return replyError(res, 500, kStorage);
        res.set_content("{\"RT\":\"OK\"}", kJson);
    });
    // One page at a time, in arrival order; "next" names the page after this one.
    s.Get("/api/pemtik/installs", [&store](const httplib::Request& req, httplib::Response& res) {
        int64_t after = 0;
        int64_t limit = kMaxInstallsPage;
        if ((req.has_param("after") &&
             (!parseInteger(req.get_param_value("after"), after) || after < 0)) ||
            (req.has_param("limit") && (!parseInteger(req.get_param_value("limit"), limit) ||
                                        limit < 1 || limit > kMaxInstallsPage)))
            return replyError(res, 400, kBadParameter);
        // One row more than the page tells whether another page follows. With limit 2 and ids 5,
        // 6, 7 the extra 7 is dropped and next is 6, which the caller sends back as after.
        auto page = store.installs(after, static_cast<int>(limit) + 1);
        const bool more = page.size() > static_cast<size_t>(limit);
        if (more) page.pop_back();
        std::string out = "{\"RT\":\"OK\",\"installs\":[";
        bool first = true;
        for (const auto& i : page) {
            if (!first) out += ',';
            first = false;
            out += "{\"AN\":" + jsontext::quote(i.appName) + ",\"OS\":" + jsontext::quote(i.os) +
                   ",\"AID\":" + jsontext::quote(i.appId) + "}";
        }
        out += "]";
        if (more) out += ",\"next\":" + std::to_string(page.back().id);
        res.set_content(out + "}", kJson);
    });

    // Remote Config: one flat object of values.
    s.Get("/rc", [&store](const httplib::Request&, httplib::Response& res) {
        const auto doc = store.document("config");
        if (!doc) return replyError(res, 500, kStorage);
        res.set_content(*doc, kJson);
    });
    s.Put("/rc", [&store](const httplib::Request&, httplib::Response& res, const Reader& reader) {
        std::string body;
        if (!requestbody::read(reader, res, body)) return;
        rapidjson::Document doc;
        if (!jsontext::parse(body, doc) || !doc.IsObject())
            return replyError(res, 400, kBadDocument);
        if (!store.setDocument("config", jsontext::write(doc)))
            return replyError(res, 500, kStorage);
        res.set_content("{\"RT\":\"OK\"}", kJson);
    });

    // The realtime database tree: any path's subtree, null where nothing is.
    s.Get(R"(/db(/.*)?)", [&store](const httplib::Request& req, httplib::Response& res) {
        // The group does not take part for plain /db and then converts to an empty string, which
        // means the root.
        const std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : "";
        const auto parts = treePath(path);
        if (parts.empty() && path.find_first_not_of('/') != std::string::npos)
            return replyError(res, 400, kBadParameter);
        const auto text = store.document("tree");
        rapidjson::Document doc;
        if (!text || !jsontext::parse(*text, doc)) return replyError(res, 500, kStorage);
        const rapidjson::Value* node = &doc;
        for (const auto& part : parts) {
            // Only objects have children here: a path into a scalar or an array ends in null, not
            // in an error.
            if (!node->IsObject() || !node->HasMember(part.c_str())) {
                node = nullptr;
                break;
            }
            node = &(*node)[part.c_str()];
        }
        res.set_content(node ? jsontext::write(*node) : std::string("null"), kJson);
    });
    s.Put(R"(/db(/.*)?)", [&store](const httplib::Request& req, httplib::Response& res,
                                   const Reader& reader) {
        const std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : "";
        const auto parts = treePath(path);
        if (parts.empty() && path.find_first_not_of('/') != std::string::npos)
            return replyError(res, 400, kBadParameter);
        std::string body;
        if (!requestbody::read(reader, res, body)) return;
        // Each path segment adds one level: under a/b the value may be 62 deep, as 2 + 62 = 64.
        // Testing the size first also keeps the unsigned subtraction from wrapping.
        rapidjson::Document value;
        // The whole tree stays within the depth limit once the value hangs at its path.
        if (parts.size() >= jsontext::kMaxJsonDepth ||
            !jsontext::parse(body, value,
                             jsontext::kMaxJsonDepth - static_cast<unsigned>(parts.size())))
            return replyError(res, 400, kBadDocument);
        // Replacing the root needs an object, because paths are looked up as its members.
        if (parts.empty() && !value.IsObject()) return replyError(res, 400, kBadDocument);
        int failure = 0;
        // The change is computed from the text updateDocument hands over, not from an earlier
        // read. PostgresStore reads that text under a row lock, so two writers to different paths
        // keep each other's work.
        const bool written = store.updateDocument(
            "tree", [&](const std::optional<std::string>& text) -> std::optional<std::string> {
                rapidjson::Document doc;
                if (parts.empty()) return jsontext::write(value);
                if (!text || !jsontext::parse(*text, doc)) {
                    failure = kStorage;
                    return std::nullopt;
                }
                auto& alloc = doc.GetAllocator();
                rapidjson::Value* node = &doc;
                for (const auto& part : parts) {
                    // Anything but an object in the way is replaced: putting 1 at a/b in {"a":5}
                    // gives {"a":{"b":1}}.
                    if (!node->IsObject()) node->SetObject();
                    if (!node->HasMember(part.c_str()))
                        node->AddMember(rapidjson::Value(part.c_str(), alloc),
                                        rapidjson::Value(rapidjson::kObjectType), alloc);
                    // Looked up again after AddMember, which may move the members to new storage.
                    node = &(*node)[part.c_str()];
                }
                // value belongs to another document's allocator, so it is copied into doc's. A
                // null is stored as null and does not remove the key.
                node->CopyFrom(value, alloc);
                return jsontext::write(doc);
            });
        if (!written) return replyError(res, 500, kStorage);
        res.set_content("{\"RT\":\"OK\"}", kJson);
    });

    // Leaderboards. A player id's first score hands out the secret that its later scores
    // must bring.
    s.Post(R"(/leaderboard/([A-Za-z0-9._-]{1,128})/scores)",
           [&store](const httplib::Request& req, httplib::Response& res, const Reader& reader) {
               std::string body;
               if (!requestbody::read(reader, res, body)) return;
               std::map<std::string, std::string> form;
               if (!requestbody::parseForm(body, form)) return replyError(res, 400, kBadParameter);
               if (!form.count("player") || !form.count("score"))
                   return replyError(res, 400, kMissingParameter);
               ServicesStore::Score score;
               score.player = form["player"];
               // Without a name the id is shown, and must then fit the 32 characters allowed for a
               // name.
               score.name = form.count("name") ? form["name"] : score.player;
               // Thirty-two characters of up to four bytes fit in 128 bytes, so the byte limit
               // never cuts off a permitted name.
               if (!isName(score.player, 128) || !isName(score.name, 128) ||
                   requestbody::characters(score.name) > kMaxNameCharacters ||
                   !parseInteger(form["score"], score.score) || score.score < 0 ||
                   score.score > kMaxScore)
                   return replyError(res, 400, kBadParameter);
               const bool given = form.count("secret") != 0;
               const std::string secret = given ? form["secret"] : newSecret();
               if (secret.empty()) return replyError(res, 500, kStorage);
               // Only the digest goes to the store. A player already known who sends no secret
               // gets a fresh one here, which will not match, and so is refused.
               switch (store.submitScore(req.matches[1], score, digest(secret))) {
                   case ServicesStore::Submit::kRefused:
                       return replyError(res, 403, kNotAllowed);
                   case ServicesStore::Submit::kFailed:
                       return replyError(res, 500, kStorage);
                   case ServicesStore::Submit::kIssued:
                       // The secret is sent back only when it was made here, and only this once; a
                       // caller that brought its own already has it.
                       if (!given) {
                           res.set_content(
                               "{\"RT\":\"OK\",\"secret\":" + jsontext::quote(secret) + "}", kJson);
                           return;
                       }
                       break;
                   case ServicesStore::Submit::kAccepted:
                       break;
               }
               res.set_content("{\"RT\":\"OK\"}", kJson);
           });
    s.Get(R"(/leaderboard/([A-Za-z0-9._-]{1,128}))",
          [&store](const httplib::Request& req, httplib::Response& res) {
              int64_t limit = 25;
              if (req.has_param("limit") &&
                  (!parseInteger(req.get_param_value("limit"), limit) || limit < 1 || limit > 100))
                  return replyError(res, 400, kBadParameter);
              std::string out = "{\"board\":" + jsontext::quote(req.matches[1]) + ",\"scores\":[";
              int rank = 0;
              for (const auto& sc : store.topScores(req.matches[1], static_cast<int>(limit))) {
                  // rank counts the entries written so far, so it also tells whether a comma is
                  // due. Tied scores get consecutive ranks.
                  if (rank) out += ',';
                  ++rank;
                  out += "{\"rank\":" + std::to_string(rank) +
                         ",\"player\":" + jsontext::quote(sc.player) +
                         ",\"name\":" + jsontext::quote(sc.name) +
                         ",\"score\":" + std::to_string(sc.score) + "}";
              }
              res.set_content(out + "]}", kJson);
          });

    // Store pages and icons of promoted apps, as the icon look-up reads them. The icon's
    // address is relative to the services' base, so it outlives this server's port.
    s.Get("/store/details", [](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.get_param_value("id");
        if (!isPackageId(id)) return replyError(res, 404, kNotFound);
        res.set_content("<html><body><div data-docid=\"" + id +
                            "\"><img alt=\"icon\" src=\"/icons/" + id +
                            ".png\"></div></body></html>",
                        "text/html");
    });
    s.Get(R"(/icons/([A-Za-z0-9._]{1,255})\.png)",
          [](const httplib::Request& req, httplib::Response& res) {
              // Drawn at the size the game asks for (what it shows it at), 96 by default.
              int size = 96;
              if (req.has_param("size")) {
                  const std::string text = req.get_param_value("size");
                  // At most four digits reach stoi, so it cannot overflow: 9999 becomes 512, 8
                  // becomes 16, and 12345 or abc falls back to 96.
                  size = text.size() <= 4 && !text.empty() &&
                                 text.find_first_not_of("0123456789") == std::string::npos
                             ? std::clamp(std::stoi(text), 16, 512)
                             : 96;
              }
              res.set_content(makeIconPicture(req.matches[1], size), "image/png");
          });
}

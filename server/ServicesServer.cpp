#include "server/ServicesServer.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <mutex>
#include <regex>

#include "server/IconPicture.h"
#include "server/ServicesStore.h"
#include "server/WebPage.h"

namespace {

const char* const kJson = "application/json";

// Error codes of {"RT":"ERR","code":N} replies.
enum ErrorCode {
    kMissingParameter = 1,
    kBadParameter = 2,
    kBadDocument = 3,
    kNotFound = 4,
    kStorage = 5,
    kTooLarge = 6
};

void replyError(httplib::Response& res, int status, int code) {
    res.status = status;
    res.set_content("{\"RT\":\"ERR\",\"code\":" + std::to_string(code) + "}", kJson);
}

bool isPackageId(const std::string& id) {
    static const std::regex pattern("[A-Za-z0-9._]{1,255}");
    return std::regex_match(id, pattern);
}

bool isName(const std::string& text, size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// "rcmd_apps/android" -> its segments; empty when a segment is not a plain key.
std::vector<std::string> treePath(const std::string& path) {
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

std::string toJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

std::string jsonString(const std::string& text) {
    rapidjson::Value v(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return toJson(v);
}

// Whole decimal number that fits 64 bits.
bool parseScore(const std::string& text, int64_t& out) {
    static const std::regex number("-?[0-9]{1,19}");
    if (!std::regex_match(text, number)) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

}  // namespace

ServicesServer::ServicesServer() : _store(std::make_unique<ServicesStore>()) {}

ServicesServer::~ServicesServer() {
    stop();
}

std::string ServicesServer::baseUrl() const {
    return "http://" + _host + ":" + std::to_string(_port);
}

bool ServicesServer::prepare(const std::string& dbPath, const std::string& host, int port) {
    if (_http) return false;
    if (!_store->open(dbPath)) return false;
    _http = std::make_unique<httplib::Server>();
    _http->set_payload_max_length(kMaxBody);
    // Headers and body go out in separate writes: without this each reply waits for the
    // peer's delayed acknowledgement.
    _http->set_tcp_nodelay(true);
    _http->set_read_timeout(5, 0);
    _http->set_write_timeout(5, 0);
    installRoutes();
    if (!_webRoot.empty()) webPage::install(*_http, _webRoot);
    _host = host;
    _port =
        port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    if (_port <= 0) {
        std::fprintf(stderr, "services: cannot listen on %s:%d\n", host.c_str(), port);
        _http.reset();
        _port = 0;
        return false;
    }
    return true;
}

bool ServicesServer::start(const std::string& dbPath, const std::string& host, int port) {
    if (!prepare(dbPath, host, port)) return false;
    _thread = std::thread([this] { _http->listen_after_bind(); });
    for (int i = 0; i < 1000 && !_http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _http->is_running();
}

bool ServicesServer::run(const std::string& dbPath, const std::string& host, int port) {
    if (!prepare(dbPath, host, port)) return false;
    std::fprintf(stderr, "services: listening on %s\n", baseUrl().c_str());
    return _http->listen_after_bind();
}

void ServicesServer::stop() {
    if (!_http) return;
    _http->stop();
    if (_thread.joinable()) _thread.join();
    _http.reset();
}

void ServicesServer::installRoutes() {
    httplib::Server& s = *_http;
    ServicesStore& store = *_store;

    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const int code = res.status == 413   ? kTooLarge
                         : res.status == 404 ? kNotFound
                                             : kBadParameter;
        res.set_content("{\"RT\":\"ERR\",\"code\":" + std::to_string(code) + "}", kJson);
    });

    // The common server API answers 200 with "RT", so its callers see the error code.
    s.Post("/api/pemtik/app_install/", [&store](const httplib::Request& req,
                                                httplib::Response& res) {
        if (!req.has_param("AN") || !req.has_param("OS") || !req.has_param("AID"))
            return replyError(res, 200, kMissingParameter);
        const ServicesStore::Install install{req.get_param_value("AN"), req.get_param_value("OS"),
                                             req.get_param_value("AID")};
        if (!isName(install.appName, 64) || !isName(install.os, 8) || !isPackageId(install.appId))
            return replyError(res, 200, kBadParameter);
        if (!store.addInstall(install)) return replyError(res, 500, kStorage);
        res.set_content("{\"RT\":\"OK\"}", kJson);
    });
    s.Get("/api/pemtik/installs", [&store](const httplib::Request&, httplib::Response& res) {
        std::string out = "{\"RT\":\"OK\",\"installs\":[";
        bool first = true;
        for (const auto& i : store.installs()) {
            if (!first) out += ',';
            first = false;
            out += "{\"AN\":" + jsonString(i.appName) + ",\"OS\":" + jsonString(i.os) +
                   ",\"AID\":" + jsonString(i.appId) + "}";
        }
        res.set_content(out + "]}", kJson);
    });

    // Remote Config: one flat object of values.
    s.Get("/rc", [&store](const httplib::Request&, httplib::Response& res) {
        const auto doc = store.document("config");
        if (!doc) return replyError(res, 500, kStorage);
        res.set_content(*doc, kJson);
    });
    s.Put("/rc", [&store](const httplib::Request& req, httplib::Response& res) {
        rapidjson::Document doc;
        if (doc.Parse(req.body.c_str(), req.body.size()).HasParseError() || !doc.IsObject())
            return replyError(res, 400, kBadDocument);
        if (!store.setDocument("config", toJson(doc))) return replyError(res, 500, kStorage);
        res.set_content("{\"RT\":\"OK\"}", kJson);
    });

    // The realtime database tree: any path's subtree, null where nothing is.
    static std::mutex treeWrites;
    s.Get(R"(/db(/.*)?)", [&store](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : "";
        const auto parts = treePath(path);
        if (parts.empty() && path.find_first_not_of('/') != std::string::npos)
            return replyError(res, 400, kBadParameter);
        const auto text = store.document("tree");
        rapidjson::Document doc;
        if (!text || doc.Parse(text->c_str(), text->size()).HasParseError())
            return replyError(res, 500, kStorage);
        const rapidjson::Value* node = &doc;
        for (const auto& part : parts) {
            if (!node->IsObject() || !node->HasMember(part.c_str())) {
                node = nullptr;
                break;
            }
            node = &(*node)[part.c_str()];
        }
        res.set_content(node ? toJson(*node) : std::string("null"), kJson);
    });
    s.Put(R"(/db(/.*)?)", [&store](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : "";
        const auto parts = treePath(path);
        if (parts.empty() && path.find_first_not_of('/') != std::string::npos)
            return replyError(res, 400, kBadParameter);
        rapidjson::Document value;
        if (value.Parse(req.body.c_str(), req.body.size()).HasParseError())
            return replyError(res, 400, kBadDocument);
        std::lock_guard lock(treeWrites);
        const auto text = store.document("tree");
        rapidjson::Document doc;
        if (!text || doc.Parse(text->c_str(), text->size()).HasParseError()) doc.SetObject();
        auto& alloc = doc.GetAllocator();
        if (parts.empty()) {
            if (!value.IsObject()) return replyError(res, 400, kBadDocument);
            doc.CopyFrom(value, alloc);
        } else {
            rapidjson::Value* node = &doc;
            for (size_t i = 0; i < parts.size(); ++i) {
                if (!node->IsObject()) node->SetObject();
                rapidjson::Value key(parts[i].c_str(), alloc);
                if (!node->HasMember(parts[i].c_str()))
                    node->AddMember(key, rapidjson::Value(rapidjson::kObjectType), alloc);
                node = &(*node)[parts[i].c_str()];
            }
            node->CopyFrom(value, alloc);
        }
        if (!store.setDocument("tree", toJson(doc))) return replyError(res, 500, kStorage);
        res.set_content("{\"RT\":\"OK\"}", kJson);
    });

    // Leaderboards.
    s.Post(R"(/leaderboard/([A-Za-z0-9._-]{1,128})/scores)",
           [&store](const httplib::Request& req, httplib::Response& res) {
               if (!req.has_param("player") || !req.has_param("score"))
                   return replyError(res, 400, kMissingParameter);
               ServicesStore::Score score;
               score.player = req.get_param_value("player");
               score.name = req.has_param("name") ? req.get_param_value("name") : score.player;
               if (!isName(score.player, 128) || !isName(score.name, 128) ||
                   !parseScore(req.get_param_value("score"), score.score) || score.score < 0)
                   return replyError(res, 400, kBadParameter);
               if (!store.submitScore(req.matches[1], score)) return replyError(res, 500, kStorage);
               res.set_content("{\"RT\":\"OK\"}", kJson);
           });
    s.Get(R"(/leaderboard/([A-Za-z0-9._-]{1,128}))", [&store](const httplib::Request& req,
                                                              httplib::Response& res) {
        int limit = 25;
        if (req.has_param("limit")) {
            int64_t v = 0;
            if (!parseScore(req.get_param_value("limit"), v) || v < 1 || v > 100)
                return replyError(res, 400, kBadParameter);
            limit = static_cast<int>(v);
        }
        std::string out = "{\"board\":" + jsonString(req.matches[1]) + ",\"scores\":[";
        int rank = 0;
        for (const auto& sc : store.topScores(req.matches[1], limit)) {
            if (rank) out += ',';
            ++rank;
            out += "{\"rank\":" + std::to_string(rank) + ",\"player\":" + jsonString(sc.player) +
                   ",\"name\":" + jsonString(sc.name) + ",\"score\":" + std::to_string(sc.score) +
                   "}";
        }
        res.set_content(out + "]}", kJson);
    });

    // Store pages and icons of promoted apps, as the icon look-up reads them.
    s.Get("/store/details", [](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.get_param_value("id");
        if (!isPackageId(id)) return replyError(res, 404, kNotFound);
        const std::string host = req.get_header_value("Host");
        res.set_content("<html><body><div data-docid=\"" + id +
                            "\"><img alt=\"icon\" src=\"http://" + host + "/icons/" + id +
                            ".png\"></div></body></html>",
                        "text/html");
    });
    s.Get(R"(/icons/([A-Za-z0-9._]{1,255})\.png)",
          [](const httplib::Request& req, httplib::Response& res) {
              res.set_content(makeIconPicture(req.matches[1]), "image/png");
          });
}

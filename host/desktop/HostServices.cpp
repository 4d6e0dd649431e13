/*
 * Decides which services address a desktop launch uses and hands it to the code that needs it.
 * start() either opens a database and runs a server on it or takes the given address, keeps the
 * result in _baseUrl, then passes it to the service endpoint, the pemtik manager and the Java
 * bridge. An empty _baseUrl stands for failure, so startEmbedded() returns an empty string instead
 * of raising an error.
 */
#include "host/desktop/HostServices.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>

#include "_common/network/pemtikCommonSvrMgr.h"
#include "engine/base/Log.h"
#include "host/desktop/DesktopJavaBridge.h"
#include "platform/jni/JavaBridge.h"
#include "platform/jni/TableJavaBridge.h"
#include "platform/net/ServiceEndpoint.h"
#include "server/ServicesServer.h"
#include "server/ServicesStore.h"

HostServices::HostServices() = default;

HostServices::~HostServices() {
    stop();
}

bool HostServices::isServiceUrl(const std::string& url) {
    static const std::regex pattern(
        R"(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?(/[A-Za-z0-9._~/\-]*)?)");
    return std::regex_match(url, pattern);
}

namespace {

// Moves the database and its journal files aside under ".corrupt" names, so nothing of it is
// lost and a fresh one can take its place.
void setAside(const std::string& dbPath) {
    // The journals must move with the main file, or the fresh database would open beside a log
    // that belongs to the old one. services.db-wal becomes services.db.corrupt-wal, which keeps
    // the set paired by name.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = dbPath + suffix;
        const std::string to = dbPath + ".corrupt" + suffix;
        // A journal that does not exist is normal, so ENOENT is not reported.
        if (std::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
            engine::logWarning("host: %s could not be set aside: %s", from.c_str(),
                               std::strerror(errno));
    }
}

}  // namespace

std::string HostServices::startEmbedded(const std::string& dbPath) {
    auto store = ServicesStore::open(dbPath);
    if (!store) {
        engine::logWarning("host: %s cannot be used; it is set aside as %s.corrupt and made anew",
                           dbPath.c_str(), dbPath.c_str());
        setAside(dbPath);
        store = ServicesStore::open(dbPath);
    }
    if (!store) {
        engine::logError("host: the services database cannot be made; the services are down");
        return {};
    }
    _server = std::make_unique<ServicesServer>();
    _server->useStore(std::move(store));
    if (!_server->start(dbPath)) {
        engine::logError("host: the services server could not start; the services are down");
        _server.reset();
        return {};
    }
    return _server->baseUrl();
}

void HostServices::start(const std::string& dataFolder, const std::string& servicesUrl,
                         bool openLinks) {
    stop();
    if (servicesUrl.empty()) {
        _baseUrl = startEmbedded(dataFolder + "services.db");
    } else {
        _baseUrl = servicesUrl;
        while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
    }
    // With no base every service request fails at once, as against a server that is down.
    setServiceBaseUrl(_baseUrl);
    pemtikCommonSvrMgr::setApiBaseUrl(_baseUrl.empty() ? "" : _baseUrl + "/api/pemtik");
    // rfind with position 0 tests only the start of the string; an empty base therefore counts as
    // not local.
    const bool local =
        _baseUrl.rfind("http://127.", 0) == 0 || _baseUrl.rfind("http://localhost", 0) == 0;
    setJavaBridge(DesktopJavaBridge::create(dataFolder, openLinks, local));
    if (!_baseUrl.empty()) engine::logInfo("host: services at %s", _baseUrl.c_str());
}

void HostServices::stop() {
    if (_server) _server->stop();
    _server.reset();
}

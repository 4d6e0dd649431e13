/*
 * Chooses the services server for a launch and points the rest of the program at it. start()
 * settles the base address first, from the embedded server or the given URL, then hands it to the
 * service endpoint and the common server manager and installs the desktop Java bridge. stop() ends
 * only the embedded server; the addresses and the bridge stay set.
 */
#include "host/desktop/HostServices.h"

#include <regex>

#include "_common/network/pemtikCommonSvrMgr.h"
#include "engine/base/Log.h"
#include "host/desktop/DesktopJavaBridge.h"
#include "platform/jni/JavaBridge.h"
#include "platform/jni/TableJavaBridge.h"
#include "platform/net/ServiceEndpoint.h"
#include "server/ServicesServer.h"

// Defined here because the unique_ptr needs the full ServicesServer type, which the header only
// declares.
HostServices::HostServices() = default;

HostServices::~HostServices() {
    stop();
}

bool HostServices::isServiceUrl(const std::string& url) {
    // The whole text must match, so spaces or a query refuse it. The port is checked for one to
    // five digits, not for its value.
    static const std::regex pattern(
        R"(https?://[A-Za-z0-9.\-]+(:[0-9]{1,5})?(/[A-Za-z0-9._~/\-]*)?)");
    return std::regex_match(url, pattern);
}

bool HostServices::start(const std::string& dataFolder, const std::string& servicesUrl,
                         bool openLinks) {
    // A repeated start closes the earlier embedded server before another opens the database.
    stop();
    if (servicesUrl.empty()) {
        _server = std::make_unique<ServicesServer>();
        if (!_server->start(dataFolder + "services.db")) {
            engine::logError("host: the services server could not start");
            _server.reset();
            return false;
        }
        _baseUrl = _server->baseUrl();
    } else {
        _baseUrl = servicesUrl;
        while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
    }
    setServiceBaseUrl(_baseUrl);
    pemtikCommonSvrMgr::setApiBaseUrl(_baseUrl + "/api/pemtik");
    // rfind from position 0 compares only the beginning of the address.
    const bool local =
        _baseUrl.rfind("http://127.", 0) == 0 || _baseUrl.rfind("http://localhost", 0) == 0;
    setJavaBridge(DesktopJavaBridge::create(dataFolder, openLinks, local));
    engine::logInfo("host: services at %s", _baseUrl.c_str());
    return true;
}

void HostServices::stop() {
    if (_server) _server->stop();
    _server.reset();
}

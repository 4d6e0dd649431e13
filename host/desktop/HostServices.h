#pragma once

#include <memory>
#include <string>

class ServicesServer;

// The services a desktop launch talks to: by default the services server embedded on a free
// loopback port with its database in the data folder, or the one `--services URL` names; and
// the desktop answers of the Java layer. Lives for the launch.
class HostServices {
public:
    HostServices();
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    // `dataFolder` ends with "/". A services database that cannot be used is set aside as
    // "services.db.corrupt" and made anew from its seed; when even that fails, or the server
    // cannot listen, the game goes on with the services down (their documented defaults).
    void start(const std::string& dataFolder, const std::string& servicesUrl, bool openLinks);
    void stop();
    // The base address in use ("http://127.0.0.1:PORT"); empty while the services are down.
    [[nodiscard]] const std::string& baseUrl() const { return _baseUrl; }

    // "http://host[:port][/path]" or https; false for anything else.
    [[nodiscard]] static bool isServiceUrl(const std::string& url);

private:
    // The embedded server's base address, empty when it could not start.
    std::string startEmbedded(const std::string& dbPath);

    std::unique_ptr<ServicesServer> _server;
    std::string _baseUrl;
};

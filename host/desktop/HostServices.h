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

    // `dataFolder` ends with "/". False (one log line) when the embedded server cannot start.
    bool start(const std::string& dataFolder, const std::string& servicesUrl, bool openLinks);
    void stop();
    // The base address in use ("http://127.0.0.1:PORT").
    [[nodiscard]] const std::string& baseUrl() const { return _baseUrl; }

    // "http://host[:port][/path]" or https; false for anything else.
    [[nodiscard]] static bool isServiceUrl(const std::string& url);

private:
    std::unique_ptr<ServicesServer> _server;
    std::string _baseUrl;
};

#pragma once

#include <string>

// Base address ("http://127.0.0.1:8080", no trailing slash) of the services server that the
// stand-ins talk to. Empty until the host or the shared layer sets it: every service request
// then fails as against a server that is down. Thread-safe.
void setServiceBaseUrl(std::string url);
[[nodiscard]] std::string serviceBaseUrl();
// An address relative to the services ("/icons/x.png") made whole with the base in use now,
// so a saved one survives a change of port; other addresses stay as they are. Empty for a
// relative one while no base is set.
[[nodiscard]] std::string resolveServiceUrl(const std::string& url);

#pragma once

#include <memory>
#include <string>

class TableJavaBridge;

// The desktop host's answers to the Java layer's helper methods, from this machine: language
// and country from the locale, network state from the system's interfaces, the app version of
// the build, store pages and links opened with xdg-open (an argument vector, never a shell) or
// logged, vibration and notifications as log lines, and the installed apps listed one package
// id a line in "installed_apps.txt" in the data folder.
struct DesktopJavaBridge {
    // `dataFolder` ends with "/". With `openLinks` false links are only logged. With
    // `localServices` (the services server runs on this machine) the network counts as there
    // even when no outside interface is up.
    static std::shared_ptr<TableJavaBridge> create(const std::string& dataFolder, bool openLinks,
                                                   bool localServices);

    // "de_AT.UTF-8" -> language "de", country "at"; empty parts give empty texts.
    static std::string languageOf(const std::string& locale);
    static std::string countryOf(const std::string& locale);
    // True when an interface other than loopback is up.
    static bool networkUp();
};

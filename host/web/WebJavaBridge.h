#pragma once

#include <memory>
#include <string>

class TableJavaBridge;

// The web host's answers to the Java layer's helper methods, from the browser: language and
// country from the browser's language, network state from its online flag, links opened in a
// new tab (never with access back to the page), vibration through the browser where it has
// it, notifications as log lines, and the installed apps listed one package id a line in
// "installed_apps.txt" in the data folder, as on the desktop.
struct WebJavaBridge {
    // `dataFolder` ends with "/".
    static std::shared_ptr<TableJavaBridge> create(const std::string& dataFolder);
};

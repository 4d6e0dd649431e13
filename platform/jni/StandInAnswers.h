#pragma once

#include <string>

class TableJavaBridge;

// The Java layer's answers that no host off the phone can give for real: local notifications,
// the calls with nothing to do, the badge, the installed apps read from a list file (package
// ids one a line, so an install reward can be tried by hand) and sharing, which is logged.
// The desktop and the browser hosts both add these to their own answers.
void addStandInAnswers(TableJavaBridge& table, const std::string& installedAppsFile);

#pragma once

#include <string>

namespace firebase::analytics {

// Screen events as JSON lines ({"t":SECONDS,"screen":...,"class":...}) appended to one file.
// An empty path (nothing set yet) logs nothing.
void setLogFile(std::string path);
void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);

}  // namespace firebase::analytics

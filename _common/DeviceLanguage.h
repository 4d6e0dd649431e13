#pragma once

#include <functional>
#include <string>

// The device's language code ("en", "ko", ...), as the platform bridge reports it. The
// platform layer installs its source at start-up; without one, or when it answers with an
// empty text, the code is "en".
void setDeviceLanguageSource(std::function<std::string()> source);
[[nodiscard]] std::string deviceLanguageCode();

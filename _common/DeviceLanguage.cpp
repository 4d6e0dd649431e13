/*
 * Holds one process-wide language callback and asks it anew on each deviceLanguageCode call, so no
 * code is cached here.
 */
#include "_common/DeviceLanguage.h"

#include <utility>

namespace {

std::function<std::string()>& source() {
    static std::function<std::string()> installed;
    return installed;
}

}  // namespace

void setDeviceLanguageSource(std::function<std::string()> languageSource) {
    source() = std::move(languageSource);
}

std::string deviceLanguageCode() {
    std::string code = source() ? source()() : std::string();
    return code.empty() ? "en" : code;
}

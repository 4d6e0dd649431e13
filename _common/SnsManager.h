#pragma once

#include <string>

#include "_common/Singleton.h"
#include "engine/math/Rect.h"

// Hands a share (title, text, picture) to the Java layer's share handler, which shows the
// system's share sheet.
class SnsManager : public Singleton<SnsManager> {
public:
    static constexpr const char* kHandlerClass = "com/pemtik/pemtikSDK/sns/pemtikSnsHandler";

    // False when the handler's method cannot be found. The anchor is not used on this system.
    bool sendImageShare(std::string title, std::string text, std::string imagePath,
                        engine::Rect anchor = {});
};

#pragma once

#include <string>

#include "_common/JsonRecord.h"

// The progress record "privateinfo.dat". Holds no values itself: its "D" section is written
// and read through the game's ProgressSection hook. Constructing it loads the file.
class privateInfo {
public:
    static constexpr const char* kFileName = "privateinfo.dat";

    // `configFolder` ends with "/" (the document folder's "config/").
    explicit privateInfo(const std::string& configFolder);

    void load() { record_.load(); }
    bool resetData(const std::string& text, bool saveAfter) {
        return record_.resetData(text, saveAfter);
    }
    // Skipped (one log line) while the game has installed no section writer: writing an
    // empty section would wipe the player's progress.
    void save();
    void clear() {}

private:
    JsonRecord record_;
};

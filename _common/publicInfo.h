#pragma once

#include <string>

#include "_common/JsonRecord.h"

// The public record "publicinfo.dat": the same file handling as the progress record, with a
// "D" section that is always empty and ignored when read. Constructing it loads the file.
class publicInfo {
public:
    static constexpr const char* kFileName = "publicinfo.dat";

    explicit publicInfo(const std::string& configFolder);

    void load() { record_.load(); }
    bool resetData(const std::string& text, bool saveAfter) {
        return record_.resetData(text, saveAfter);
    }
    void save() { record_.save(); }
    void clear() {}

private:
    JsonRecord record_;
};

#pragma once

#include <functional>
#include <string>

#include <rapidjson/fwd.h>

#include "_common/RecordJsonWriter.h"
#include "_common/SavedRecord.h"

// A record file whose document is {"D": {...}}: the plumbing shared by the progress, public,
// app and notice records. The "D" object is produced and consumed by the record's owner.
// Loading never reports failure to the player: a missing, undecryptable or unparsable file
// leaves every value as it was, unless the record's copy can be read (SavedRecord).
class JsonRecord {
public:
    // Writes the "D" object itself, braces included.
    using SectionWriter = std::function<void(RecordJsonWriter&)>;
    // Receives "D" (always an object).
    using SectionReader = std::function<void(const rapidjson::Value&)>;

    JsonRecord(std::string path, SectionWriter writer, SectionReader reader);

    // Reads, decrypts and hands the text to resetData(text, false).
    void load();
    // False only when a non-empty text is not strict JSON; true (and nothing read) for an
    // empty text, a document without "D" or a "D" that is not an object.
    bool resetData(const std::string& text, bool saveAfter);
    // Writes the whole document; false (one log line) when nothing was written.
    bool save();

    [[nodiscard]] const std::string& path() const { return file_.path(); }

private:
    // resetData() without its log line: false with the reason when the text is not JSON.
    bool apply(const std::string& text, bool saveAfter, std::string& why);

    SavedRecord file_;
    SectionWriter writer_;
    SectionReader reader_;
};

#pragma once

#include <string>

// A record file ("privateinfo.dat" and friends, RecordFile.h) kept twice: the record and its
// copy "<file>.bak", which is replaced only after the record was. While the record is being
// replaced the copy still holds the previous good version, and once it was, the copy holds the
// new one too, so one damaged file at rest loses nothing.
// Whatever is in the place of either that cannot be read (damaged, written under another
// installation's key, a folder, a link) is moved aside ("<file>.corrupt", ...) before anything
// is written there, and is never saved over. Main thread only.
class SavedRecord {
public:
    static constexpr const char* kCopySuffix = ".bak";

    enum class State {
        Missing,  // neither file was ever written
        Read,     // load() gave the text of the record or of its copy
        Damaged,  // something was there but nothing of it could be read
    };

    explicit SavedRecord(std::string path);

    // The record's compact JSON: the record's own, or its copy's when the record cannot be
    // read (one log line). "" when neither can be read. A file found missing or damaged beside
    // a good one is written again from it.
    std::string load();
    [[nodiscard]] State state() const { return state_; }

    // Writes the record, then its copy. False (one log line) when the record was not written,
    // the old one then stays whole, or when an unreadable file that could not be moved aside is
    // in the way.
    bool save(const std::string& compactJson);

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string copyPath() const { return path_ + kCopySuffix; }

private:
    std::string path_;
    State state_ = State::Missing;
    bool saveBlocked_ = false;
};

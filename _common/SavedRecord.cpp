#include "_common/SavedRecord.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "_common/DeviceCodec.h"
#include "_common/FileAccess.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

struct Found {
    enum Kind { None, Good, Bad } kind = None;
    std::string bytes;  // the file as it is on disk (Good only)
    std::string text;   // its compact JSON (Good only)
    std::string why;    // what is wrong with it (Bad only)
};

// Why the entry at `path` is not a file a record can be read from or written to; "" when it
// is a regular file or nothing.
std::string notAFile(const std::string& path, bool& exists) {
    struct stat info {};
    exists = ::lstat(path.c_str(), &info) == 0;
    if (!exists)
        return errno == ENOENT ? "" : std::string("cannot be examined: ") + std::strerror(errno);
    if (S_ISREG(info.st_mode)) return "";
    return S_ISDIR(info.st_mode)   ? "a folder is in its place"
           : S_ISLNK(info.st_mode) ? "a link is in its place"
                                   : "it is not a regular file";
}

Found inspect(const std::string& path) {
    Found found;
    bool exists = false;
    found.why = notAFile(path, exists);
    if (!found.why.empty()) {
        found.kind = Found::Bad;
        return found;
    }
    if (!exists) return found;
    found.kind = Found::Bad;
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) {
        found.why = "cannot be read";
        return found;
    }
    if (bytes->empty()) {
        found.why = "empty";
        return found;
    }
    const std::string text = AESDecryptWithDevice(*bytes);
    if (text.empty()) {
        found.why = "nothing under this installation's key";
        return found;
    }
    rapidjson::Document document;
    // Strict JSON; iterative so a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        found.why = std::string(rapidjson::GetParseError_En(document.GetParseError())) + " at " +
                    std::to_string(document.GetErrorOffset());
        return found;
    }
    if (!document.IsObject()) {
        found.why = "not a record";
        return found;
    }
    found.kind = Found::Good;
    found.bytes = *bytes;
    found.text = text;
    return found;
}

}  // namespace

SavedRecord::SavedRecord(std::string path) : path_(std::move(path)) {}

std::string SavedRecord::load() {
    state_ = State::Missing;
    saveBlocked_ = false;
    const std::string copy = copyPath();
    const Found record = inspect(path_);
    const Found backup = inspect(copy);
    engine::FileUtils* files = engine::FileUtils::getInstance();

    // An entry that cannot be read goes aside first: whatever it holds is never saved over.
    const auto setAside = [&](const std::string& path, const std::string& why,
                              const char* next) -> bool {
        const std::string aside = files->keepAside(path);
        if (aside.empty()) {
            engine::logError("%s: cannot be read (%s) nor kept aside", path.c_str(), why.c_str());
            return false;
        }
        engine::logWarning("%s: cannot be read (%s); kept as '%s', %s", path.c_str(), why.c_str(),
                           aside.c_str(), next);
        return true;
    };

    if (record.kind == Found::Good) {
        state_ = State::Read;
        if (backup.kind == Found::Bad && !setAside(copy, backup.why, "copying the record again"))
            return record.text;  // the copy is never more than the record
        // A kill between the two replacements leaves the copy one version behind.
        if (backup.bytes != record.bytes) writeFileAtomically(copy, record.bytes);
        return record.text;
    }
    if (backup.kind == Found::Good) {
        state_ = State::Read;
        if (record.kind == Found::Bad) {
            if (!setAside(path_, record.why, "using its copy")) return backup.text;  // as found
        } else {
            engine::logWarning("%s: missing; using its copy '%s'", path_.c_str(), copy.c_str());
        }
        writeFileAtomically(path_, backup.bytes);
        return backup.text;
    }
    if (record.kind == Found::Bad || backup.kind == Found::Bad) state_ = State::Damaged;
    bool keptAside = true;
    if (record.kind == Found::Bad)
        keptAside = setAside(path_, record.why, "starting from the current values") && keptAside;
    if (backup.kind == Found::Bad)
        keptAside = setAside(copy, backup.why, "starting from the current values") && keptAside;
    // The player's only copy, unreadable here, may still be recovered elsewhere.
    if (!keptAside) {
        engine::logError("%s: not saving over what could not be kept aside", path_.c_str());
        saveBlocked_ = true;
    }
    return {};
}

bool SavedRecord::save(const std::string& compactJson) {
    if (saveBlocked_) {
        engine::logError("%s: holds an unreadable record that could not be kept aside; not saved",
                         path_.c_str());
        return false;
    }
    std::string content = AESEncryptWithDevice(compactJson);
    content += '\n';
    // Something put in a file's place since the start goes aside like a damaged file.
    for (const std::string& path : {path_, copyPath()}) {
        bool exists = false;
        const std::string why = notAFile(path, exists);
        if (why.empty()) continue;
        const std::string aside = engine::FileUtils::getInstance()->keepAside(path);
        if (aside.empty()) {
            engine::logError("%s: %s and it cannot be moved aside; not saved", path.c_str(),
                             why.c_str());
            return false;
        }
        engine::logWarning("%s: %s; moved it to '%s'", path.c_str(), why.c_str(), aside.c_str());
    }
    if (!writeFileAtomically(path_, content)) return false;
    writeFileAtomically(copyPath(), content);
    return true;
}

#include "_common/JsonRecord.h"

#include <optional>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "_common/DeviceCodec.h"
#include "_common/FileAccess.h"
#include "_common/RecordFile.h"
#include "_common/zipJson.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

JsonRecord::JsonRecord(std::string path, SectionWriter writer, SectionReader reader)
    : path_(std::move(path)), writer_(std::move(writer)), reader_(std::move(reader)) {}

void JsonRecord::load() {
    const std::optional<std::string> content = readWholeFile(path_);
    if (!content || content->empty()) return;  // never saved yet
    const std::string text = AESDecryptWithDevice(*content);
    std::string why = "nothing under this installation's key";
    if (!text.empty() && apply(text, false, why)) return;
    // Damaged, or written under a key this installation no longer has: the next save would
    // replace the only copy of the player's progress, so it goes aside first.
    const std::string aside = engine::FileUtils::getInstance()->keepAside(path_);
    if (!aside.empty()) {
        engine::logWarning(
            "%s: cannot be read (%s); kept as '%s', starting from the current values",
            path_.c_str(), why.c_str(), aside.c_str());
    } else {
        engine::logError("%s: cannot be read (%s) nor kept aside; not saving over it",
                         path_.c_str(), why.c_str());
        saveBlocked_ = true;
    }
}

bool JsonRecord::resetData(const std::string& text, bool saveAfter) {
    std::string why;
    if (apply(text, saveAfter, why)) return true;
    engine::logWarning("%s: not readable (%s); keeping the current values", path_.c_str(),
                       why.c_str());
    return false;
}

bool JsonRecord::apply(const std::string& text, bool saveAfter, std::string& why) {
    if (text.empty()) return true;
    rapidjson::Document document;
    // Strict JSON; iterative so a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        why = std::string(rapidjson::GetParseError_En(document.GetParseError())) + " at " +
              std::to_string(document.GetErrorOffset());
        return false;
    }
    const rapidjson::Value& root = document;
    if (!root.IsObject()) return true;
    const auto section = root.FindMember("D");
    // A "D" that is not an object counts as missing.
    if (section == root.MemberEnd() || !section->value.IsObject()) return true;
    if (reader_) reader_(section->value);
    if (saveAfter) save();
    return true;
}

bool JsonRecord::save() {
    if (saveBlocked_) {
        engine::logError("%s: holds an unreadable record that could not be kept aside; not saved",
                         path_.c_str());
        return false;
    }
    rapidjson::StringBuffer buffer;
    RecordJsonWriter writer(buffer);
    writer.SetIndent(' ', 0);
    writer.StartObject();
    writer.Key("D");
    if (writer_) {
        writer_(writer);
    } else {
        writer.StartObject();
        writer.EndObject();
    }
    writer.EndObject();
    if (!writer.IsComplete()) {
        // An unbalanced section would make the next load fail and lose everything.
        engine::logError("%s: the record's section is not a whole object; not saved",
                         path_.c_str());
        return false;
    }
    const std::string compact = zipJson(buffer);
    if (compact.empty()) return false;
    return writeRecordFile(path_, compact);
}

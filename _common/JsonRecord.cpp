#include "_common/JsonRecord.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "_common/RecordFile.h"
#include "_common/zipJson.h"
#include "engine/base/Log.h"

JsonRecord::JsonRecord(std::string path, SectionWriter writer, SectionReader reader)
    : path_(std::move(path)), writer_(std::move(writer)), reader_(std::move(reader)) {}

void JsonRecord::load() {
    resetData(readRecordFile(path_), false);
}

bool JsonRecord::resetData(const std::string& text, bool saveAfter) {
    if (text.empty()) return true;
    rapidjson::Document document;
    // Strict JSON; iterative so a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        engine::logWarning("%s: not readable (%s at %zu); keeping the current values",
                           path_.c_str(), rapidjson::GetParseError_En(document.GetParseError()),
                           document.GetErrorOffset());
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

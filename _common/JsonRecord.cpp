/*
 * Carries a record between its encrypted file and its owner as a JSON document with one "D"
 * object. Loading parses the text and hands "D" to the reader; saving lets the writer fill "D" and
 * passes the compacted text to SavedRecord. The reader runs only after the whole text has parsed,
 * and the file is written only from a complete document.
 */
#include "_common/JsonRecord.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "_common/zipJson.h"
#include "engine/base/Log.h"

JsonRecord::JsonRecord(std::string path, SectionWriter writer, SectionReader reader)
    : file_(std::move(path)), writer_(std::move(writer)), reader_(std::move(reader)) {}

void JsonRecord::load() {
    resetData(file_.load(), false);
}

bool JsonRecord::resetData(const std::string& text, bool saveAfter) {
    std::string why;
    if (apply(text, saveAfter, why)) return true;
    engine::logWarning("%s: not readable (%s); keeping the current values", file_.path().c_str(),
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
    // The document lives only until this method returns, so the reader must copy what it keeps.
    // The save that may follow writes the owner's values, not `text`.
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
        // Without a writer an empty "D" is still written, so the document keeps its shape.
        writer.StartObject();
        writer.EndObject();
    }
    writer.EndObject();
    // If the section leaves one object open, the EndObject() above closes that one and the root
    // stays open, which IsComplete() reports.
    if (!writer.IsComplete()) {
        // An unbalanced section would make the next load fail and lose everything.
        engine::logError("%s: the record's section is not a whole object; not saved",
                         file_.path().c_str());
        return false;
    }
    const std::string compact = zipJson(buffer);
    if (compact.empty()) return false;
    return file_.save(compact);
}

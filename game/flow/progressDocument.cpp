/*
 * Turns the game manager's progress into JSON text and back. The text is one outer object with a
 * "D" member, whose content the game manager itself writes and reads.
 */
#include "game/flow/progressDocument.h"

#include "engine/base/Log.h"
#include "game/flow/GameManager.h"
#include "game/progress/SaveJson.h"

namespace progressDocument {

std::string write(const GameManager& manager) {
    rapidjson::StringBuffer buffer;
    SaveJsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("D");
    manager.writeJsonData(writer);
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

bool read(std::string_view text, GameManager& manager) {
    if (text.empty()) return true;
    rapidjson::Document doc;
    // Iterative: outside text, so its nesting must not decide the depth of our stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        engine::logWarning(
            "progress: document is not JSON (offset %zu), keeping the current values",
            doc.GetErrorOffset());
        return false;
    }
    // Valid JSON of another kind, such as [] or 5, counts as a document without "D"; FindMember
    // below needs an object.
    if (!doc.IsObject()) return true;
    const auto found = doc.FindMember("D");
    if (found == doc.MemberEnd()) return true;
    // A null "D" keeps the current values, while an empty {} is passed on and sets the members to
    // their defaults.
    if (!found->value.IsNull()) manager.resetLoadedJsonData(&found->value);
    return true;
}

}  // namespace progressDocument

/*
 * Writes the set of paid app ids as one JSON array of strings and rebuilds the set from that
 * array.
 */
#include "game/progress/paidInstalls.h"

namespace {

constexpr const char* kMember = "PaidInstalls";

}  // namespace

void paidInstalls::writeJsonData(SaveJsonWriter& writer) const {
    writer.Key(kMember);
    writer.StartArray();
    for (const std::string& app : apps)
        writer.String(app.c_str(), static_cast<rapidjson::SizeType>(app.size()));
    writer.EndArray();
}

void paidInstalls::readJsonData(const SaveJsonValue& value) {
    // Cleared before the checks, so a document without a usable array leaves the set empty, not
    // stale.
    apps.clear();
    if (!value.IsObject()) return;
    const auto found = value.FindMember(kMember);
    if (found == value.MemberEnd() || !found->value.IsArray()) return;
    for (const SaveJsonValue& app : found->value.GetArray())
        if (app.IsString() && app.GetStringLength() > 0) apps.insert(app.GetString());
}

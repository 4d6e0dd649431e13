#pragma once

// The bodies of the fuzz targets over the readers of the services' answers (see FuzzEntries.h
// for the shape).

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/io/BoundedJson.h"
#include "platform/firebase/DataSnapshot.h"
#include "platform/firebase/RemoteConfigService.h"
#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {

// Remote Config's reader of a fetched "/rc" document.
inline void remoteConfig(const uint8_t* data, size_t size) {
    using firebase::remote_config::RemoteConfigService;
    using firebase::remote_config::Variant;
    std::map<std::string, Variant> values{{"left over", true}};
    std::string why;
    if (!RemoteConfigService::readValues(asText(data, size), values, &why)) {
        require(values.empty(), "a refused document gives no values");
        require(!why.empty(), "a refusal says why");
        return;
    }
    rapidjson::Document doc;
    require(engine::parseBoundedJson(doc, asText(data, size)) && doc.IsObject(),
            "only an object of values is read");
    require(values.size() <= doc.MemberCount(), "one value at most per member");
    for (const auto& [key, value] : values) {
        // By length, as a key may hold "\u0000"; a name can repeat, so any member may be it.
        bool found = false;
        for (const auto& m : doc.GetObject()) {
            const bool named =
                std::string_view(m.name.GetString(), m.name.GetStringLength()) == key;
            found =
                found || (named && !m.value.IsObject() && !m.value.IsArray() && !m.value.IsNull());
        }
        require(found, "every value comes from a member that is a truth value, number or text");
    }
}

namespace detail {

// Walks at most `budget` nodes, so a wide document stays quick.
inline void walkSnapshot(const firebase::database::DataSnapshot& node, int& budget) {
    if (--budget < 0) return;
    require(node.isValid(), "a listed child is there");
    const auto children = node.children();
    require(node.hasChildren() == !children.empty(), "children and hasChildren agree");
    if (!children.empty()) require(node.exists(), "a node with children exists");
    (void)node.valueText();
    for (const auto& child : children) {
        require(node.hasChild(child.key()), "a listed child can be asked for");
        require(node.child(child.key()).isValid(), "a listed child can be reached");
        walkSnapshot(child, budget);
        if (budget < 0) return;
    }
}

}  // namespace detail

// The realtime database's reader of a "/db" answer.
inline void databaseSnapshot(const uint8_t* data, size_t size) {
    using firebase::database::DataSnapshot;
    const DataSnapshot root = DataSnapshot::fromJson("root", std::string(asText(data, size)));
    if (!root.isValid()) {
        require(!root.exists() && root.children().empty(), "a refused answer holds nothing");
        require(!root.child("rcmd_apps").isValid(), "a refused answer has no children");
        return;
    }
    int budget = 10000;
    detail::walkSnapshot(root, budget);
}

}  // namespace fuzz

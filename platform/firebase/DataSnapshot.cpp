/*
 * Parses a JSON text once into a shared tree and hands out views of its nodes: a snapshot holds a
 * share of the tree and a raw pointer into it. Walking down the tree copies no JSON, only the
 * shared pointer and a key. A null node pointer means there is nothing here, and lookups on it
 * answer false, empty or "null" instead of failing.
 */
#include "platform/firebase/DataSnapshot.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/io/BoundedJson.h"

namespace firebase::database {

// Defined here so that users of the header need only rapidjson's forward declarations.
struct DataSnapshot::Tree {
    rapidjson::Document doc;
};

DataSnapshot::DataSnapshot() = default;
DataSnapshot::~DataSnapshot() = default;
DataSnapshot::DataSnapshot(const DataSnapshot&) = default;
DataSnapshot& DataSnapshot::operator=(const DataSnapshot&) = default;

DataSnapshot::DataSnapshot(std::shared_ptr<Tree> tree, const rapidjson::Value* node,
                           std::string key)
    : _tree(std::move(tree)), _node(node), _key(std::move(key)) {}

DataSnapshot DataSnapshot::fromJson(std::string key, const std::string& json) {
    auto tree = std::make_shared<Tree>();
    if (!engine::parseBoundedJson(tree->doc, json))
        return DataSnapshot(nullptr, nullptr, std::move(key));
    // Taken before the call because the order of argument evaluation is not fixed: inside it, tree
    // could already have been moved from.
    const rapidjson::Value* root = &tree->doc;
    return DataSnapshot(std::move(tree), root, std::move(key));
}

bool DataSnapshot::exists() const {
    // A JSON null counts as absent although isValid is true for it: with {"a":null}, child("a") is
    // valid but does not exist.
    return _node && !_node->IsNull();
}

bool DataSnapshot::hasChildren() const {
    return _node && _node->IsObject() && _node->MemberCount() > 0;
}

bool DataSnapshot::hasChild(const std::string& name) const {
    return _node && _node->IsObject() && _node->HasMember(name.c_str());
}

DataSnapshot DataSnapshot::child(const std::string& name) const {
    // The missing child keeps the name asked for as its key, and lookups can be chained through it
    // without a check at each step.
    if (!hasChild(name)) return DataSnapshot(nullptr, nullptr, name);
    return DataSnapshot(_tree, &(*_node)[name.c_str()], name);
}

std::vector<DataSnapshot> DataSnapshot::children() const {
    std::vector<DataSnapshot> out;
    if (!_node || !_node->IsObject()) return out;
    for (const auto& m : _node->GetObject())
        out.push_back(DataSnapshot(_tree, &m.value,
                                   std::string(m.name.GetString(), m.name.GetStringLength())));
    return out;
}

std::string DataSnapshot::valueText() const {
    if (!_node) return {};
    if (_node->IsString()) return {_node->GetString(), _node->GetStringLength()};
    if (_node->IsBool()) return _node->GetBool() ? "true" : "false";
    if (_node->IsInt64()) return std::to_string(_node->GetInt64());
    // Reached only by integers above INT64_MAX, as the smaller ones were written by the line
    // before.
    if (_node->IsUint64()) return std::to_string(_node->GetUint64());
    if (_node->IsDouble()) return std::to_string(_node->GetDouble());
    return {};
}

std::string DataSnapshot::toJson() const {
    if (!_node) return "null";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    _node->Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace firebase::database

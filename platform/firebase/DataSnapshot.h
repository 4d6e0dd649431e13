#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

namespace firebase::database {

// A read-only view of one node of the realtime database tree, as a value answer carries it.
// Copies share the parsed tree, so a child stays valid as long as any snapshot of the tree.
class DataSnapshot {
public:
    // Parses a JSON text; a text that does not parse gives a snapshot that does not exist.
    static DataSnapshot fromJson(std::string key, const std::string& json);

    DataSnapshot();
    ~DataSnapshot();
    DataSnapshot(const DataSnapshot&);
    DataSnapshot& operator=(const DataSnapshot&);

    // False for a text that did not parse (and for a child that is not there).
    [[nodiscard]] bool isValid() const { return _node != nullptr; }
    [[nodiscard]] bool exists() const;
    [[nodiscard]] bool hasChildren() const;
    [[nodiscard]] bool hasChild(const std::string& name) const;
    [[nodiscard]] const std::string& key() const { return _key; }
    [[nodiscard]] DataSnapshot child(const std::string& name) const;
    // Object members in document order.
    [[nodiscard]] std::vector<DataSnapshot> children() const;
    // Strings as they are, numbers and truth values written as text; empty otherwise.
    [[nodiscard]] std::string valueText() const;
    // The node as compact JSON ("null" when it does not exist).
    [[nodiscard]] std::string toJson() const;

private:
    struct Tree;
    DataSnapshot(std::shared_ptr<Tree> tree, const rapidjson::Value* node, std::string key);

    std::shared_ptr<Tree> _tree;
    const rapidjson::Value* _node = nullptr;
    std::string _key;
};

}  // namespace firebase::database

#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Action;

// The action manager's list of one target's actions: the first two sit inside the list itself,
// more spill to the small-object pool. Most targets run one or two actions, so stepping them
// reads the manager's record and nothing else of the manager. Not copyable or movable (the
// list may point into itself).
class ActionList {
public:
    ActionList() = default;
    ~ActionList();
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    [[nodiscard]] std::size_t size() const { return _size; }
    [[nodiscard]] bool empty() const { return _size == 0; }
    [[nodiscard]] Action*& operator[](std::size_t index) { return _items[index]; }
    [[nodiscard]] Action* operator[](std::size_t index) const { return _items[index]; }
    [[nodiscard]] Action* front() const { return _items[0]; }
    [[nodiscard]] Action** begin() { return _items; }
    [[nodiscard]] Action** end() { return _items + _size; }
    [[nodiscard]] Action* const* begin() const { return _items; }
    [[nodiscard]] Action* const* end() const { return _items + _size; }

    void push_back(Action* action);
    // Closes the gaps of null entries, keeping the order of the rest.
    void removeNulls();

private:
    static constexpr uint32_t kInline = 2;

    Action* _inline[kInline] = {};
    Action** _items = _inline;
    uint32_t _size = 0;
    uint32_t _capacity = kInline;
};

}  // namespace engine

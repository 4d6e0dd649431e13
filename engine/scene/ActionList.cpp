/*
 * Grows and compacts an array of action pointers that starts inside the object and moves to the
 * pool when full; it neither retains nor releases the actions.
 */
#include "engine/scene/ActionList.h"

#include <algorithm>

#include "engine/base/SmallObjectPool.h"

namespace engine {

ActionList::~ActionList() {
    if (_items != _inline) SmallObjectPool::deleteObject(_items, _capacity * sizeof(Action*));
}

void ActionList::push_back(Action* action) {
    if (_size == _capacity) {
        // Doubles from 2 to 4, then 8. The inline array is never handed to the pool.
        const uint32_t capacity = _capacity * 2;
        auto** items =
            static_cast<Action**>(SmallObjectPool::newObject(capacity * sizeof(Action*)));
        std::copy(_items, _items + _size, items);
        if (_items != _inline) SmallObjectPool::deleteObject(_items, _capacity * sizeof(Action*));
        _items = items;
        _capacity = capacity;
    }
    _items[_size++] = action;
}

void ActionList::removeNulls() {
    Action** kept = std::remove(_items, _items + _size, nullptr);
    _size = static_cast<uint32_t>(kept - _items);
}

}  // namespace engine

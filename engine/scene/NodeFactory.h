#pragma once

namespace engine {

// Two-phase creation with a named init: allocate, run `init(object)`, autorelease; null (and
// the object freed) when init fails.
template <typename T, typename Init>
T* createNode(Init&& init) {
    T* obj = new T();
    if (init(obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine

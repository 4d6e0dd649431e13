#pragma once

#include <cstdint>

namespace engine {

// Intrusive reference count. A new object holds one reference owned by its creator;
// autorelease() hands that reference to the current pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Queues one release for the end of the frame; returns this for chaining.
    Ref* autorelease();

    [[nodiscard]] uint32_t getReferenceCount() const { return _referenceCount; }

    // Objects alive right now, across all Ref subclasses; leak checks read it.
    [[nodiscard]] static int64_t liveCount();

protected:
    Ref();

private:
    uint32_t _referenceCount = 1;
};

// Two-phase creation: allocate, init(args...), autorelease; null when init fails.
template <typename T, typename... Args>
T* createWith(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace engine

// Declares `static T* create()` for a class whose init() takes no arguments.
#define ENGINE_CREATE_FUNC(T)             \
    static T* create() {                  \
        return ::engine::createWith<T>(); \
    }

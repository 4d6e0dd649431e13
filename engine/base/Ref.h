#pragma once

#include <cstdint>
#include <type_traits>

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

// Two-phase creation, the one way to make a reference-counted object: allocate, init,
// autorelease; null (and the object freed) when init fails. The init is T::init(args...), or,
// for an init of another name or of several steps, a function that gets the new object and
// says whether it is ready: createWith<Sprite>([&](Sprite* s) { return s->initWithFile(f); }).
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

template <typename T, typename Init>
requires std::is_invocable_r_v<bool, Init&, T*> T* createWith(Init&& init) {
    T* obj = new T();
    if (init(obj)) {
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

#pragma once

#include <cstddef>

#include "engine/base/SmallObjectPool.h"

namespace engine {

// A standard allocator on the small-object pool, for containers that live beside pooled
// objects and are read with them every frame (the action manager's action lists).
template <typename T>
class SmallObjectAllocator {
public:
    static_assert(alignof(T) <= SmallObjectPool::kGranularity, "the pool aligns to 16 bytes");
    using value_type = T;

    SmallObjectAllocator() = default;
    template <typename U>
    SmallObjectAllocator(const SmallObjectAllocator<U>& /*other*/) noexcept {}

    [[nodiscard]] T* allocate(std::size_t count) {
        return static_cast<T*>(SmallObjectPool::newObject(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        SmallObjectPool::deleteObject(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const SmallObjectAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace engine

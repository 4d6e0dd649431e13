#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// Memory for the many small objects a frame walks (nodes, actions, the action manager's records):
// blocks packed tightly in large chunks, so stepping thousands of them touches few cache lines
// and few pages. Blocks of a cache line or more start on a line; smaller ones never straddle
// two. Freed blocks are kept per size class and handed out again; chunks go back to the system
// only when the pool is destroyed. Thread-safe.
class SmallObjectPool {
public:
    // Larger requests go straight to the global allocator.
    static constexpr std::size_t kMaxBlockSize = 512;
    // Blocks are multiples of this, which is also their alignment (as malloc's).
    static constexpr std::size_t kGranularity = 16;
    // The first chunk is small: a game's screens fit in it, and a whole huge page would stay
    // resident for a few hundred kilobytes. Once a scene outgrows it, chunks are huge pages.
    static constexpr std::size_t kFirstChunkSize = std::size_t{256} << 10;
    static constexpr std::size_t kChunkSize = std::size_t{2} << 20;
    static constexpr std::size_t kCacheLine = 64;

    // The pool the engine's objects use; never destroyed, so objects freed late in the
    // program's exit still find it.
    static SmallObjectPool& shared();

    SmallObjectPool() = default;
    ~SmallObjectPool();
    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    // Throws std::bad_alloc, as operator new does, when no memory is left.
    [[nodiscard]] void* allocate(std::size_t size);
    // `size` must be the size given to allocate().
    void deallocate(void* block, std::size_t size) noexcept;

    // What the operator new and delete of pooled classes call: the shared pool, or the global
    // allocator in builds with the address sanitizer, so that its use-after-free and leak
    // reports keep naming single objects.
    [[nodiscard]] static void* newObject(std::size_t size);
    static void deleteObject(void* block, std::size_t size) noexcept;

    // Bytes taken from the system so far (whole chunks and large blocks not counted).
    [[nodiscard]] std::size_t reservedBytes() const;

private:
    static constexpr std::size_t kClassCount = kMaxBlockSize / kGranularity;

    struct FreeBlock {
        FreeBlock* next;
    };

    mutable std::mutex _mutex;
    std::array<FreeBlock*, kClassCount> _free{};
    std::vector<void*> _chunks;  // the first one kFirstChunkSize, the others kChunkSize
    char* _bump = nullptr;       // next unused byte of the newest chunk
    char* _bumpEnd = nullptr;
};

}  // namespace engine

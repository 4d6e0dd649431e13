#include "engine/base/SmallObjectPool.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

constexpr std::align_val_t kChunkAlignment{SmallObjectPool::kChunkSize};
constexpr std::align_val_t kFirstChunkAlignment{SmallObjectPool::kCacheLine};

std::align_val_t alignmentOfChunk(std::size_t index) {
    return index == 0 ? kFirstChunkAlignment : kChunkAlignment;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolObjects = false;
#else
constexpr bool kPoolObjects = true;
#endif

}  // namespace

SmallObjectPool& SmallObjectPool::shared() {
    static auto* pool = new SmallObjectPool();
    return *pool;
}

void* SmallObjectPool::newObject(std::size_t size) {
    return kPoolObjects ? shared().allocate(size) : ::operator new(size);
}

void SmallObjectPool::deleteObject(void* block, std::size_t size) noexcept {
    if (kPoolObjects) {
        shared().deallocate(block, size);
    } else {
        ::operator delete(block);  // unsized: not every compiler declares the sized form
    }
}

SmallObjectPool::~SmallObjectPool() {
    for (std::size_t i = 0; i < _chunks.size(); ++i)
        ::operator delete(_chunks[i], alignmentOfChunk(i));
}

void* SmallObjectPool::allocate(std::size_t size) {
    if (size > kMaxBlockSize) return ::operator new(size);
    const std::size_t cls = size == 0 ? 0 : (size - 1) / kGranularity;
    const std::size_t blockSize = (cls + 1) * kGranularity;
    std::lock_guard lock(_mutex);
    if (FreeBlock* block = _free[cls]) {
        _free[cls] = block->next;
        return block;
    }
    // Blocks of a cache line or more start on a line, smaller ones never cross one: an object
    // then spans as few lines as its size allows. The gap skipped is a free block of its own.
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(_bump) % kCacheLine;
    const std::size_t gap = blockSize >= kCacheLine || offset + blockSize > kCacheLine
                                ? (kCacheLine - offset) % kCacheLine
                                : 0;
    if (static_cast<std::size_t>(_bumpEnd - _bump) < gap + blockSize) {
        // The tail of the old chunk (less than one block) is left unused.
        _chunks.reserve(_chunks.size() + 1);  // so that push_back below cannot throw
        const bool first = _chunks.empty();
        const std::size_t chunkSize = first ? kFirstChunkSize : kChunkSize;
        void* chunk = ::operator new(chunkSize, alignmentOfChunk(_chunks.size()));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // One page-table entry for the whole chunk: a frame that walks thousands of objects
        // would otherwise miss the address-translation cache on nearly every one.
        if (!first) madvise(chunk, kChunkSize, MADV_HUGEPAGE);
#endif
        _chunks.push_back(chunk);
        _bump = static_cast<char*>(chunk);
        _bumpEnd = _bump + chunkSize;
    } else if (gap > 0) {
        auto* spare = reinterpret_cast<FreeBlock*>(_bump);
        spare->next = _free[gap / kGranularity - 1];
        _free[gap / kGranularity - 1] = spare;
        _bump += gap;
    }
    void* block = _bump;
    _bump += blockSize;
    return block;
}

void SmallObjectPool::deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kMaxBlockSize) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = size == 0 ? 0 : (size - 1) / kGranularity;
    std::lock_guard lock(_mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = _free[cls];
    _free[cls] = freed;
}

std::size_t SmallObjectPool::reservedBytes() const {
    std::lock_guard lock(_mutex);
    return _chunks.empty() ? 0 : kFirstChunkSize + (_chunks.size() - 1) * kChunkSize;
}

}  // namespace engine

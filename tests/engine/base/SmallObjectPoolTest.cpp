/*
 * Checks the promises SmallObjectPool makes to its callers: blocks are aligned, do not overlap and
 * cross few cache lines, freed blocks serve later requests of the same size class, and memory is
 * reserved chunk by chunk as it is needed. Each test builds its own pool, so reservedBytes() and
 * the free lists start fresh. Blocks go back with a size of the class they were allocated in,
 * because deallocate() is told the size by the caller. The last test shares one pool between two
 * threads.
 */
#include "engine/base/SmallObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::SmallObjectPool;

bool aligned(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) % SmallObjectPool::kGranularity == 0;
}

// Whether a block spans no more cache lines than its size needs.
bool fewestLines(const void* block, std::size_t size) {
    const std::size_t offset =
        reinterpret_cast<std::uintptr_t>(block) % SmallObjectPool::kCacheLine;
    // A block of a cache line or more must start on a line boundary, and a smaller one must end in
    // the line it starts in. With 64-byte lines, a 48-byte block may start at offset 0 or 16, but
    // at 32 it would end at 80 and touch a second line.
    return size >= SmallObjectPool::kCacheLine ? offset == 0
                                               : offset + size <= SmallObjectPool::kCacheLine;
}

TEST(SmallObjectPool, BlocksOfEverySizeAreAlignedAndDisjoint) {
    SmallObjectPool pool;
    struct Taken {
        unsigned char* block;
        std::size_t size;
    };
    std::vector<Taken> taken;
    // Every size up to the largest pooled one, 0 included, each filled with its own byte.
    for (std::size_t size = 0; size <= SmallObjectPool::kMaxBlockSize; ++size) {
        auto* block = static_cast<unsigned char*>(pool.allocate(size));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(aligned(block)) << "size " << size;
        // The size the pool is expected to serve: rounded up to the granularity, and one whole
        // granule for size 0. With a granularity of 16, 72 becomes (72 + 15) / 16 * 16 = 80.
        const std::size_t rounded =
            std::max<std::size_t>((size + SmallObjectPool::kGranularity - 1) /
                                      SmallObjectPool::kGranularity * SmallObjectPool::kGranularity,
                                  SmallObjectPool::kGranularity);
        EXPECT_TRUE(fewestLines(block, rounded)) << "size " << size;
        std::memset(block, static_cast<int>(size & 0xff), size);
        taken.push_back({block, size});
    }
    // Checked only after every block has been filled, so a block that overlaps an earlier one
    // shows up as a wrong byte. Sizes 256 apart share a fill byte (1 and 257 both use 1), and the
    // address check below covers those pairs.
    for (const Taken& t : taken) {
        for (std::size_t i = 0; i < t.size; ++i) {
            ASSERT_EQ(t.block[i], static_cast<unsigned char>(t.size & 0xff)) << "size " << t.size;
        }
    }
    std::sort(taken.begin(), taken.end(),
              [](const Taken& a, const Taken& b) { return a.block < b.block; });
    for (std::size_t i = 1; i < taken.size(); ++i) {
        // Counting size 0 as one byte demands a distinct address for the empty block too.
        EXPECT_GE(taken[i].block, taken[i - 1].block + std::max<std::size_t>(taken[i - 1].size, 1));
    }
    for (const Taken& t : taken) pool.deallocate(t.block, t.size);
}

TEST(SmallObjectPool, FreedBlocksAreReusedWithinTheirSizeClassOnly) {
    SmallObjectPool pool;
    void* a = pool.allocate(72);
    void* b = pool.allocate(80);  // same class as 72
    void* c = pool.allocate(96);
    pool.deallocate(a, 72);
    pool.deallocate(c, 96);
    // A 65..80-byte request takes the freed 72-byte block, not the 96-byte one.
    EXPECT_EQ(pool.allocate(65), a);
    EXPECT_EQ(pool.allocate(96), c);
    // Here a and c are in use again and b was never freed, so the class has no free block left and
    // must hand out a new one.
    void* fresh = pool.allocate(80);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_NE(fresh, c);
    // The block was last handed out for 65 bytes. It was first taken for 72, and both round up to
    // the same 80-byte class.
    pool.deallocate(a, 65);
    pool.deallocate(b, 80);
    pool.deallocate(c, 96);
    pool.deallocate(fresh, 80);
    pool.deallocate(nullptr, 16);  // ignored, as delete of null is
}

TEST(SmallObjectPool, LargeBlocksBypassThePoolAndChunksGrowOnDemand) {
    SmallObjectPool pool;
    // A new pool reserves nothing until the first pooled request, and the large block below must
    // not change that.
    EXPECT_EQ(pool.reservedBytes(), 0u);
    void* large = pool.allocate(SmallObjectPool::kMaxBlockSize + 1);
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, SmallObjectPool::kMaxBlockSize + 1);
    EXPECT_EQ(pool.reservedBytes(), 0u);
    pool.deallocate(large, SmallObjectPool::kMaxBlockSize + 1);

    // The small first chunk's worth of 512-byte blocks, then a large chunk's, then one more:
    // three chunks, the blocks of each apart from the others'.
    constexpr std::size_t kBlock = SmallObjectPool::kMaxBlockSize;
    // The exact totals below need a chunk to be filled with blocks from end to end. If bookkeeping
    // took a block's room in it, the last allocation of a round would already open the next chunk.
    const std::size_t inFirst = SmallObjectPool::kFirstChunkSize / kBlock;
    const std::size_t perChunk = SmallObjectPool::kChunkSize / kBlock;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < inFirst; ++i) blocks.push_back(pool.allocate(kBlock));
    EXPECT_EQ(pool.reservedBytes(), SmallObjectPool::kFirstChunkSize);
    for (std::size_t i = 0; i < perChunk; ++i) blocks.push_back(pool.allocate(kBlock));
    EXPECT_EQ(pool.reservedBytes(), SmallObjectPool::kFirstChunkSize + SmallObjectPool::kChunkSize);
    blocks.push_back(pool.allocate(kBlock));
    const std::size_t threeChunks =
        SmallObjectPool::kFirstChunkSize + 2 * SmallObjectPool::kChunkSize;
    EXPECT_EQ(pool.reservedBytes(), threeChunks);
    std::vector<void*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        ASSERT_GE(static_cast<char*>(sorted[i]) - static_cast<char*>(sorted[i - 1]),
                  static_cast<std::ptrdiff_t>(kBlock));
    }
    for (void* block : blocks) std::memset(block, 7, kBlock);
    for (void* block : blocks) pool.deallocate(block, kBlock);
    // Everything freed is reused: no fourth chunk.
    for (void*& block : blocks) block = pool.allocate(kBlock);
    EXPECT_EQ(pool.reservedBytes(), threeChunks);
    for (void* block : blocks) pool.deallocate(block, kBlock);
}

TEST(SmallObjectPool, ThreadsGetDistinctBlocks) {
    SmallObjectPool pool;
    constexpr int kPerThread = 2000;
    std::vector<std::pair<void*, int>> seen[2];
    // Each thread marks its blocks with its own tag and reads the marks back only after its last
    // allocation. A block handed to both threads could then show the other tag, or turn up twice
    // in the merged list. Every odd i is freed at once, so each thread ends with 1000 of its 2000
    // blocks.
    auto work = [&pool](std::vector<std::pair<void*, int>>& out, int tag) {
        std::vector<void*> held;
        for (int i = 0; i < kPerThread; ++i) {
            auto* block = static_cast<int*>(pool.allocate(48));
            *block = tag;
            held.push_back(block);
            // Give half back at once so the free lists are shared as well.
            if (i % 2 == 1) {
                pool.deallocate(held.back(), 48);
                held.pop_back();
            }
        }
        for (void* block : held) out.emplace_back(block, *static_cast<int*>(block));
    };
    std::thread first(work, std::ref(seen[0]), 1);
    std::thread second(work, std::ref(seen[1]), 2);
    first.join();
    second.join();
    std::vector<void*> all;
    for (int t = 0; t < 2; ++t) {
        for (const auto& [block, tag] : seen[t]) {
            EXPECT_EQ(tag, t + 1);  // nobody else wrote into a block this thread held
            all.push_back(block);
        }
    }
    std::sort(all.begin(), all.end());
    // After sorting, a block given out twice would sit next to its twin, so finding no equal
    // neighbours proves all the addresses distinct.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (void* block : all) pool.deallocate(block, 48);
}

}  // namespace

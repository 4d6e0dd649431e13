/*
 * Checks the lifetime of pooled reference-counted objects: one made by createWith survives until
 * the pool is cleared unless something retains it, and a failed init leaves neither a pointer nor
 * a live object. Both tests count destructor runs through a static in Probe, so they zero it
 * first.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

class Probe : public engine::Ref {
public:
    bool init(bool ok) { return ok; }
    ~Probe() override { ++destroyed; }
    static inline int destroyed = 0;
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    Probe::destroyed = 0;
    auto& pool = engine::AutoreleasePool::getInstance();
    // Drops leftovers, so the next clear releases just the two probes made here.
    pool.clear();
    Probe* kept = engine::createWith<Probe>(true);
    Probe* dropped = engine::createWith<Probe>(true);
    ASSERT_NE(kept, nullptr);
    kept->retain();
    // One count is the pool's and one comes from the retain above.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    EXPECT_TRUE(pool.contains(dropped));

    pool.clear();
    EXPECT_EQ(Probe::destroyed, 1);  // only `dropped`
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::destroyed, 2);
}

TEST(Ref, FailedInitYieldsNullAndFreesTheObject) {
    Probe::destroyed = 0;
    const int64_t before = engine::Ref::liveCount();
    EXPECT_EQ(engine::createWith<Probe>(false), nullptr);
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace

/*
 * Counts references inside each object and, in one atomic counter, the objects alive; only that
 * counter may be changed from several threads at once.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<int64_t> g_liveRefs{0};
}

Ref::Ref() {
    g_liveRefs.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref() {
    g_liveRefs.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::retain() {
    assert(_referenceCount > 0 && "retain on a dead object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release on a dead object");
    // Callers must not touch the object afterwards unless they hold another reference.
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

int64_t Ref::liveCount() {
    return g_liveRefs.load(std::memory_order_relaxed);
}

}  // namespace engine

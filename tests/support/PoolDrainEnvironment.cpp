#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

// Tests that build nodes without running frames leave them in the pool; draining it when the
// program ends keeps leak checks about real leaks.
class PoolDrainEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

[[maybe_unused]] const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new PoolDrainEnvironment);

}  // namespace

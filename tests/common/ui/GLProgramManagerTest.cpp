/*
 * Tests a cache of shader programs whose key is built from the addresses of the two source texts
 * and a number. The same three values return the same program, and another number gives a new one.
 * The manager is one shared instance, so the fixture empties it after each test and the expected
 * sizes can count from zero.
 */
#include "_common/ui/GLProgramManager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "_common/ui/ShaderEffectSources.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLProgram.h"
#include "tests/engine/render/HeadlessRender.h"

namespace {

TEST(GLProgramManagerKeyTest, AddressesKeepTheirFullWidth) {
    // Two texts whose addresses differ only above the low 32 bits must not share a key.
    const auto low = reinterpret_cast<const void*>(uintptr_t{0x1000});
    // Sets the fourth bit from the top, bit 60 with 8-byte pointers. A key cut down to 32 bits
    // would be the same for both addresses.
    const void* high = reinterpret_cast<const void*>((uintptr_t{1} << (sizeof(void*) * 8 - 4)) |
                                                     uintptr_t{0x1000});
    EXPECT_NE(GLProgramManager::makeKey(low, low, 0), GLProgramManager::makeKey(high, low, 0));
    EXPECT_NE(GLProgramManager::makeKey(low, low, 0), GLProgramManager::makeKey(low, low, 1));
    const std::string key = GLProgramManager::makeKey(low, low, 7);
    // Each address takes two characters per byte, followed by two separators and one digit: 2 * 16
    // + 2 + 1 = 35 with 8-byte pointers.
    EXPECT_EQ(key.size(), 2 * (2 * sizeof(void*)) + 2 + 1) << key;
    EXPECT_EQ(key.substr(key.size() - 2), "|7");
}

class GLProgramManagerTest : public engine::test::HeadlessRender {
protected:
    // The order matters: the manager and then the pool let go of their programs while the render
    // set-up of the base class still stands.
    void TearDown() override {
        GLProgramManager::getInstance()->releaseAll();
        engine::AutoreleasePool::getInstance().clear();
        HeadlessRender::TearDown();
    }
};

TEST_F(GLProgramManagerTest, OneProgramPerKeyAndANewOneAfterReleaseAll) {
    GLProgramManager* manager = GLProgramManager::getInstance();
    const char* vert = ShaderEffectSources::vertex();
    const char* frag = ShaderEffectSources::fragment(ShaderEffect::Grayscale);
    engine::GLProgram* a = manager->createWithByteArrays(vert, frag, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isCompiled());
    EXPECT_EQ(manager->createWithByteArrays(vert, frag, 0), a);
    engine::GLProgram* other = manager->createWithByteArrays(vert, frag, 1);
    EXPECT_NE(other, a);
    EXPECT_EQ(manager->size(), 2u);

    // Keep the old one alive to tell it from its successor.
    a->retain();
    manager->releaseAll();
    EXPECT_EQ(manager->size(), 0u);
    engine::GLProgram* rebuilt = manager->createWithByteArrays(vert, frag, 0);
    EXPECT_NE(rebuilt, nullptr);
    // Comparing addresses is sound because a is still retained. Had it been freed, the new program
    // could have been placed at the same address.
    EXPECT_NE(rebuilt, a);
    a->release();
}

TEST_F(GLProgramManagerTest, NullOrBadSourcesStoreNothing) {
    GLProgramManager* manager = GLProgramManager::getInstance();
    EXPECT_EQ(manager->createWithByteArrays(nullptr,
                                            ShaderEffectSources::fragment(ShaderEffect::White), 0),
              nullptr);
    EXPECT_EQ(manager->createWithByteArrays(ShaderEffectSources::vertex(), nullptr, 0), nullptr);
    static const char kBroken[] = "void main() { this is not glsl }";
    EXPECT_EQ(manager->createWithByteArrays(ShaderEffectSources::vertex(), kBroken, 0), nullptr);
    // None of the three failed calls may leave an entry, or a later lookup could find a null or
    // broken program.
    EXPECT_EQ(manager->size(), 0u);
}

}  // namespace

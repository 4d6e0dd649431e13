#include "host/desktop/AllocatorSettings.h"

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANDORIKS_OWN_MALLOC 1  // the sanitizer's allocator stands in for glibc's
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZANDORIKS_OWN_MALLOC 1
#endif

#if defined(__GLIBC__) && !defined(ZANDORIKS_OWN_MALLOC)
#include <malloc.h>

#include <cstdlib>

namespace {

// Freeing a large block used to raise glibc's threshold to that block's size, so the pictures
// loaded after it came from the heap and stayed resident as holes once freed.
TEST(AllocatorSettings, PicturesLoadedAfterALargerOneIsFreedStillGetPagesOfTheirOwn) {
    applyAllocatorSettings();
    void* splash = std::malloc(8u << 20);
    ASSERT_NE(splash, nullptr);
    static_cast<volatile char*>(splash)[0] = 1;
    std::free(splash);
    const size_t mappedBefore = mallinfo2().hblks;
    void* help = std::malloc(1u << 20);
    ASSERT_NE(help, nullptr);
    static_cast<volatile char*>(help)[0] = 1;
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(help);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
}

}  // namespace
#endif

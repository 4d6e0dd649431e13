/*
 * Opens the C library and one that does not exist through SharedLibrary, and checks that a
 * function taken by name can be called and that error() names whatever could not be found.
 */
#include "engine/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SharedLibrary, OpensByNameAndTakesItsFunctions) {
    engine::SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.isOpen()) << libc.error();
    size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(libc.take("strlen", length));
    EXPECT_EQ(length("zandoriks"), 9u);
    EXPECT_TRUE(libc.error().empty());
}

TEST(SharedLibrary, SaysWhyALibraryOrAFunctionIsMissing) {
    engine::SharedLibrary missing("libzandoriks-none.so.0");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_NE(missing.error().find("libzandoriks-none.so.0"), std::string::npos) << missing.error();
    // Starts non-null, so the check for nullptr below proves that a failed take() clears the
    // pointer instead of leaving it alone.
    void (*nothing)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(missing.take("strlen", nothing));
    EXPECT_EQ(nothing, nullptr);

    engine::SharedLibrary libc("libc.so.6");
    ASSERT_TRUE(libc.isOpen());
    EXPECT_FALSE(libc.take("zandoriks_no_such_function", nothing));
    EXPECT_NE(libc.error().find("zandoriks_no_such_function"), std::string::npos) << libc.error();
}

}  // namespace

/*
 * Tests ActionList as a plain ordered container of pointers: growth, access by index, and closing
 * the gaps that nulled slots leave. contents() copies the list into a vector so that order and
 * length are compared together.
 */
#include "engine/scene/ActionList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Action;
using engine::ActionList;

// Only addresses are stored, never followed: fake ones will do.
Action* fake(std::uintptr_t n) {
    // Multiples of 16 look like aligned addresses. n must not be 0, which would give a null
    // pointer, the mark of a removed slot.
    return reinterpret_cast<Action*>(n * 16);
}

std::vector<Action*> contents(const ActionList& list) {
    return {list.begin(), list.end()};
}

TEST(ActionList, GrowsPastItsInlineSlotsAndKeepsOrder) {
    ActionList list;
    EXPECT_TRUE(list.empty());
    std::vector<Action*> expected;
    for (std::uintptr_t i = 1; i <= 9; ++i) {
        list.push_back(fake(i));
        expected.push_back(fake(i));
        // Checked after each push, so a fault when the list outgrows its inline slots shows at the
        // exact size.
        ASSERT_EQ(contents(list), expected) << "after " << i;
    }
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(list.front(), fake(1));
    list[4] = fake(42);
    EXPECT_EQ(list[4], fake(42));
}

// Covers an empty list, gaps at either end, neighbouring gaps and nothing but gaps.
TEST(ActionList, RemovingNullsClosesTheGapsInOrder) {
    struct Case {
        std::vector<int> slots;  // 0 stands for a removed slot
        std::vector<int> kept;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{0}, {}},
        {{1, 0}, {1}},
        {{0, 2}, {2}},
        {{1, 0, 3, 0, 0, 6, 7}, {1, 3, 6, 7}},
        {{0, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        ActionList list;
        for (int slot : c.slots)
            list.push_back(slot ? fake(static_cast<std::uintptr_t>(slot)) : nullptr);
        list.removeNulls();
        std::vector<Action*> expected;
        for (int k : c.kept) expected.push_back(fake(static_cast<std::uintptr_t>(k)));
        EXPECT_EQ(contents(list), expected);
        EXPECT_EQ(list.empty(), expected.empty());
        // Still usable afterwards.
        list.push_back(fake(99));
        // The new item must land right behind the kept ones, which fails if removeNulls leaves a
        // wrong size.
        EXPECT_EQ(*(list.end() - 1), fake(99));
    }
}

}  // namespace

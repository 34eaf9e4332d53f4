#include "app/HeapPages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tessaline {
namespace {

TEST(HeapPages, LargePagesAreAddedToTheSettingsTheEnvironmentHolds) {
    struct Case {
        const char* current;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // The user's own choice stands, whatever its value and place: nothing to start again.
        {"glibc.malloc.hugetlb=0", ""},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", ""},
        // A setting whose name only ends the same is another one.
        {"x.glibc.malloc.hugetlb=0", "x.glibc.malloc.hugetlb=0:glibc.malloc.hugetlb=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeapPages::SettingsWithLargePages(c.current), c.expected)
            << (c.current ? c.current : "(unset)");
}

// The second start gives the programs it starts the environment the first was given.
TEST(HeapPages, TheSecondStartGivesTheEnvironmentBackWhatItHeld) {
    char name[] = "tessaline";
    char* argv[] = {name, nullptr};

    setenv("GLIBC_TUNABLES", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", 1);
    setenv("TL_HEAP_SETTINGS_BEFORE", "=glibc.malloc.arena_max=2", 1);
    HeapPages::StartWithLargePages(argv);
    ASSERT_NE(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_STREQ(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.arena_max=2");
    EXPECT_EQ(std::getenv("TL_HEAP_SETTINGS_BEFORE"), nullptr);

    setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
    setenv("TL_HEAP_SETTINGS_BEFORE", "", 1);
    HeapPages::StartWithLargePages(argv);
    EXPECT_EQ(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_EQ(std::getenv("TL_HEAP_SETTINGS_BEFORE"), nullptr);
}

} // namespace
} // namespace tessaline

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

// The free blocks of a large page and more count, in every zone of every node; a busy machine
// whose memory is in small pieces gets no second start, one with large blocks free does, and so
// does one whose table cannot be read, as before.
TEST(HeapPages, LargePagesAreAskedForOnlyWhenTheSystemHoldsThemFree) {
    const size_t page = 4096, large = size_t(2) << 20, mb = size_t(1) << 20;
    // Counts of free blocks of 4 KB, 8 KB, ... 4 MB.
    const std::string fragmented =
        "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1"
        "      1      3 \n"
        "Node 0, zone    DMA32   6102   2530   1819   1355    601    229    114     33     13"
        "     31      4 \n"
        "Node 0, zone   Normal 136339  35604   3361   4382   2092    593    223     27      6"
        "      0      0 \n";
    const std::string roomy = "Node 0, zone   Normal 10 10 10 10 10 10 10 10 10 300 200\n"
                              "Node 1, zone   Normal 0 0 0 0 0 0 0 0 0 0 100\n";
    struct Case {
        const char* what;
        std::string table;
        size_t free;
        bool worth;
    } cases[] = {
        {"fragmented", fragmented, (1 + 31) * 2 * mb + (3 + 4) * 4 * mb, false},
        {"roomy", roomy, 300 * 2 * mb + 300 * 4 * mb, true},
        {"unreadable", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HeapPages::FreeInLargeBlocks(c.table, page, large), c.free);
        EXPECT_EQ(HeapPages::LargePagesWorthIt(c.table, page, large), c.worth);
    }
    // With pages of 16 KB the columns stand for twice as much.
    EXPECT_EQ(HeapPages::FreeInLargeBlocks(roomy, 4 * page, large),
              (10 * 2 + 10 * 4 + 300 * 8 + 300 * 16) * mb);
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

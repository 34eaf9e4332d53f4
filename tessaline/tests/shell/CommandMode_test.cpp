#include "shell/CommandMode.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using namespace tessaline;

namespace {

// Every number a command mode has; the pane's popup menu is chosen by them.
const std::set<int16_t> kModeNumbers = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                        14, 15, 16, 17, 19, 20, 21, 22, 24, 25, 26, 27, 28, 99};

} // namespace

// Each mode keeps its number and has a name of its own; a number that is no mode has none.
TEST(CommandMode, EveryModeKeepsItsNumberAndHasAName) {
    std::set<std::string> names;
    for (int n = -1; n <= 100; ++n) {
        const auto mode = static_cast<CommandMode>(n);
        const std::string name = ModeName(mode);
        EXPECT_EQ(name != "unknown", kModeNumbers.count(int16_t(n)) == 1) << n;
        if (name != "unknown") {
            EXPECT_EQ(ModeNumber(mode), n);
            EXPECT_TRUE(names.insert(name).second) << name << " twice";
        }
    }
    std::ostringstream out;
    out << CommandMode::WalkThrough << ", " << CommandMode::Startup;
    EXPECT_EQ(out.str(), "WalkThrough (15), Startup (99)");
}

// The named groups hold the same modes as the number ranges the window's rules give for them.
TEST(CommandMode, TheGroupsAreTheRangesOfTheRules) {
    struct Group {
        const char* what;
        bool (*named)(CommandMode);
        bool (*byNumber)(int);
    } const groups[] = {
        {"walking: 15 to 17", IsWalking, [](int m) { return m >= 15 && m <= 17; }},
        {"selecting: 1 to 5", IsSelecting, [](int m) { return m >= 1 && m <= 5; }},
        {"plain selection: 1, 2, 4", IsPlainSelection,
         [](int m) { return m == 1 || m == 2 || m == 4; }},
        {"with a selection: 2, 4, 21", HasSelection,
         [](int m) { return m == 2 || m == 4 || m == 21; }},
        {"drags move the selection: 2 to 5, 21, 22", MovesSelection,
         [](int m) { return (m >= 2 && m <= 5) || m == 21 || m == 22; }},
        {"kept by a drop: 14, 17", KeepsModeOnDrop, [](int m) { return m == 14 || m == 17; }},
    };
    for (const Group& g : groups)
        for (int16_t n : kModeNumbers)
            EXPECT_EQ(g.named(static_cast<CommandMode>(n)), g.byNumber(n)) << g.what << ", " << n;
}

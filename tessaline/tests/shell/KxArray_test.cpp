// The growable list: its doubling, bounds, resizing and copying out as text.
#include "shell/KxArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace tessaline {
namespace {

TEST(KxArray, GrowsByDoublingAndTightenKeepsItems) {
    KxArray a;
    EXPECT_EQ(a.Capacity(), 0);
    const std::pair<int, int32_t> steps[] = {{1, 32}, {32, 32}, {33, 64}, {65, 128}};
    int added = 0;
    for (const auto& [count, capacity] : steps) {
        while (added < count)
            EXPECT_EQ(a.Add(added++), added);
        EXPECT_EQ(a.Capacity(), capacity) << count;
    }
    a.Resize(33);
    a.Tighten();
    EXPECT_EQ(a.Capacity(), 33);
    EXPECT_EQ(a.Data(32).toInt(), 32);
    a.Add(99);
    EXPECT_EQ(a.Capacity(), 66);
    EXPECT_EQ(a.Data(33).toInt(), 99);
}

TEST(KxArray, OutOfRangeIndexesReadEmptyAndWriteNothing) {
    KxArray a;
    a.Add(QStringLiteral("x"));
    for (int32_t i : {-1, 1}) {
        EXPECT_FALSE(a.Data(i).isValid());
        a.SetData(i, 5);
        EXPECT_EQ(a.Count(), 1);
    }
    a.SetData(0, QStringLiteral("y"));
    EXPECT_EQ(a.Data(0).toString(), QStringLiteral("y"));
}

TEST(KxArray, ResizeEmptiesTheSlotsBetweenTheCounts) {
    KxArray a;
    a.Resize(100);
    EXPECT_EQ(a.Capacity(), 128);
    EXPECT_EQ(a.Count(), 100);
    EXPECT_FALSE(a.Data(99).isValid());
    a.Clear();
    for (int i = 0; i < 10; ++i)
        a.Add(i);
    a.Resize(3);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.Capacity(), 32);
    EXPECT_EQ(a.Data(2).toInt(), 2);
    a.Resize(10);
    EXPECT_FALSE(a.Data(5).isValid()); // the dropped items do not come back
    a.Resize(-1);
    EXPECT_EQ(a.Count(), 10);
    a.Resize(0);
    EXPECT_EQ(a.Capacity(), 0);
}

TEST(KxArray, GetStringsCutsTheSizeToTheItemsAndTheTarget) {
    KxArray a;
    for (int i = 0; i < 5; ++i)
        a.Add(i * 10);
    struct Case {
        int32_t offset, size;
        size_t target;
        int32_t copied;
        const char* first;
    };
    const Case cases[] = {{0, -1, 5, 5, "0"}, {2, 100, 5, 3, "20"}, {1, 2, 5, 2, "10"},
                          {0, -1, 2, 2, "0"}, {6, 1, 5, 0, ""},     {-1, 2, 5, 0, ""},
                          // A size whose sum with the offset passes the 32-bit range, into a
                          // target longer than the storage: still only the items from 2 on.
                          {2, INT32_MAX, 64, 3, "20"}};
    for (const Case& c : cases) {
        std::vector<QString> out(c.target);
        EXPECT_EQ(a.GetStrings(out, c.offset, c.size), c.copied) << c.offset << ' ' << c.size;
        EXPECT_EQ(out[0], QString::fromLatin1(c.first));
        for (size_t i = size_t(std::max(c.copied, 1)); i < out.size(); ++i)
            EXPECT_TRUE(out[i].isNull()) << c.offset << ' ' << c.size << " element " << i;
    }
}

} // namespace
} // namespace tessaline

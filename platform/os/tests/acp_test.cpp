#include "tlos/acp.h"

#include <gtest/gtest.h>

namespace {

TEST(Acp, RoundTripsJapaneseAndHalfWidthKana) {
    for (const char* text : {"ﾃﾞﾌｫﾙﾄ色", "表示ソフト", "C:\\表\\ソ.k3d", "～－", "abc"}) {
        std::string bytes = acp::Encode(text);
        EXPECT_EQ(acp::Decode(bytes), text) << text;
    }
    // Half-width kana are single bytes in CP932.
    EXPECT_EQ(acp::Encode("ﾃﾞ").size(), 2u);
    EXPECT_EQ(acp::Encode("色").size(), 2u);
}

TEST(Acp, BackslashStaysBackslashAndTrailBytesAreNotSeparators) {
    std::string bytes = acp::Encode("a\\表");
    // 表 is 0x95 0x5C: its trail byte is the backslash byte.
    ASSERT_EQ(bytes, std::string("a\\\x95\x5C"));
    EXPECT_EQ(acp::FindLastSeparator(bytes), 1u);
    EXPECT_EQ(acp::FindLastSeparator(acp::Encode("ソ")), std::string::npos);
    EXPECT_EQ(acp::FindChar(acp::Encode("ソ\\x"), '\\'), 2u);
}

// Texts compare as the system code page spells them: 腰 (8D 98) before 掃 (91 7C) and Ａ (82 60)
// before あ (82 A0), the other way round in Unicode; a trail byte in the letter range is never
// folded, and without case a double-byte character follows every single-byte one.
TEST(Acp, TextsCompareInTheCodePagesOrder) {
    struct Case {
        const char *a, *b;
        bool ignoreCase;
        int expected;
    } cases[] = {
        {"腰", "掃", false, -1}, {"Ａ", "あ", false, -1}, {"B", "a", false, -1},
        {"a", "B", true, -1},    {"腰", "掃", true, -1},  {"Ａ", "あ", true, -1},
        {"ソ", "ｿ", true, 1},    {"ソ", "ｿ", false, -1}, {"abc", "ABC", true, 0},
        {"ab", "abc", true, -1}, {"表", "表", false, 0},
        // ア is 83 41, ゼ 83 5B: a trail byte 0x41 taken for "A" and folded would put ア last.
        {"ア", "ゼ", true, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acp::CompareInCodePage(c.a, c.b, c.ignoreCase), c.expected)
            << c.a << " / " << c.b << " " << c.ignoreCase;
        EXPECT_EQ(acp::CompareInCodePage(c.b, c.a, c.ignoreCase), -c.expected);
    }
}

TEST(Acp, WaveDashAndMinusMapToTheFullWidthForms) {
    EXPECT_EQ(acp::Encode("\u301C"), std::string("\x81\x60"));
    EXPECT_EQ(acp::Decode("\x81\x60"), "\uFF5E");
    EXPECT_EQ(acp::Encode("\u2212"), std::string("\x81\x7C"));
    EXPECT_EQ(acp::Decode("\x81\x7C"), "\uFF0D");
}

TEST(Acp, TruncationNeverSplitsADoubleByteCharacter) {
    std::string bytes = acp::Encode("ab表示");
    EXPECT_EQ(acp::TruncateLength(bytes, 3), 2u);
    EXPECT_EQ(acp::TruncateLength(bytes, 4), 4u);
    EXPECT_EQ(acp::TruncateLength(bytes, 100), bytes.size());
    char buf[5];
    EXPECT_EQ(acp::CopyToBuffer("ab表示", buf, sizeof buf), 4u);
    EXPECT_EQ(acp::DecodeToNul(buf, sizeof buf), "ab表");
    char one[1];
    EXPECT_EQ(acp::CopyToBuffer("x", one, 1), 0u);
    EXPECT_EQ(one[0], '\0');
}

TEST(Acp, UnmappableCharactersAreReportedOrReplaced) {
    bool lossy = false;
    EXPECT_EQ(acp::Encode("a😀b", &lossy), "a?b");
    EXPECT_TRUE(lossy);
    std::string out = "keep";
    EXPECT_FALSE(acp::TryEncode("😀", out));
    EXPECT_EQ(out, "keep");
    // A lone lead byte at the end and undefined bytes decode to U+FFFD, not a failure.
    EXPECT_EQ(acp::Decode("a\x81"), "a\uFFFD");
    EXPECT_EQ(acp::Decode("\xA0z"), "\uFFFDz");
}

TEST(Acp, CaseFoldingTouchesAsciiOnly) {
    std::string bytes = acp::Encode("ソabc");
    EXPECT_EQ(acp::Decode(acp::ToUpperAscii(bytes)), "ソABC");
    EXPECT_EQ(acp::ToLowerAscii("ABC\\"), "abc\\");
}

} // namespace

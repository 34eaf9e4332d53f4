// Folder order: letters folded to capitals before the code units are compared, so "_" comes
// after every letter, a short name before its longer forms, kana and kanji by code, and a
// character beyond the BMP by its first UTF-16 unit (before the full-width forms).
#include <tlos/name_order.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FolderOrder, NamesInTheOrderTheFoldersAreListed) {
    const struct {
        std::vector<std::string> given, listed;
    } cases[] = {
        {{"b", "_x", "A"}, {"A", "b", "_x"}},
        {{"02MODERN", "01classic", "01CLASSIC2"}, {"01classic", "01CLASSIC2", "02MODERN"}},
        {{"abc", "ab", "AB1"}, {"ab", "AB1", "abc"}},
        {{"f", "é", "E"}, {"E", "f", "é"}},
        {{"ｚ", "Ｙ", "ア", "あ"}, {"あ", "ア", "Ｙ", "ｚ"}},
        {{"ｚ", "\xF0\x9F\x98\x80", "\xEF\xBD\x81"}, {"\xF0\x9F\x98\x80", "\xEF\xBD\x81", "ｚ"}},
        {{"я", "Б", "ж"}, {"Б", "ж", "я"}},
        {{"a", "A"}, {"A", "a"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names = c.given;
        platform::SortFolderEntries(names,
                                    [](const std::string& n) -> const std::string& { return n; });
        EXPECT_EQ(names, c.listed) << c.given.front();
    }
    EXPECT_GT(platform::CompareFolderNames(std::u16string_view(u"sofa"), u"SOFA"), 0);
    EXPECT_EQ(platform::CompareFolderNames(std::string_view("SOFA"), "SOFA"), 0);
}

} // namespace

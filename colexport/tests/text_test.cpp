// The text helpers of the service client: the sanitizing of names typed for the service.
#include "colexport/SanitizeServiceText.h"

#include <tlos/acp.h>

#include <gtest/gtest.h>

using namespace colexport;

namespace {

std::string Sanitized(std::string text) {
    SanitizeServiceText(text);
    return text;
}

std::string Cp932(unsigned code) {
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    return acp::Decode(std::string_view(bytes, 2));
}

} // namespace

TEST(SanitizeServiceText, EachPassInItsOrder) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a/b&c%d", "a／b＆c％d"},
        {"<b>;", "＜b＞；"},
        {"ｶﾞｲﾄﾞ", "ガイド"},
        {"ﾊﾟﾝｦｯｧ", "パンヲッァ"},
        // Not converted: the prolonged sound mark, punctuation, lone marks, and ｳﾞ's mark.
        {"ｰ｡｢ﾞﾟ", "ｰ｡｢ﾞﾟ"},
        {"ｳﾞ", "ウﾞ"},
        {"①㈱", "(1)(株)"},
        {"⑳Ⅹ㍻", "(20)X平成"},
        {"№℡㏍", "No.TelKK."},
        {"〝x〟", "”x”"},
        {"㍉㌫㎡", "ミリパーセントm2"},
        {"㊧㍾", "(左)明治"},
        {"≒∑√", "・・・"},
        {"'`\"_|\\", "’‘”＿｜￥"},
        // Double-byte characters stay whole: ソ and 表 end in the byte of the backslash.
        {"ソ表", "ソ表"},
        {"ソ\\表", "ソ￥表"},
        {"居間 Room 1", "居間 Room 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sanitized(c.in), c.out) << c.in;
}

TEST(SanitizeServiceText, VendorKanjiBecomeDotsButTheVendorSymbolsStay) {
    EXPECT_EQ(Sanitized(Cp932(0xFB40)), "・");
    EXPECT_EQ(Sanitized(Cp932(0xFA5C) + "x" + Cp932(0xFC4B)), "・x・");
    EXPECT_EQ(Sanitized(Cp932(0xFA40)), Cp932(0xFA40)); // small roman one
    // No table entry stands for a code the code page does not hold.
    EXPECT_EQ(Sanitized("\xEF\xBF\xBD"), "\xEF\xBF\xBD");
    // A later pass never makes what the first pass replaces.
    std::string all;
    for (unsigned code = 0x8740; code <= 0x879F; ++code)
        all += Cp932(code);
    const std::string out = Sanitized(all);
    for (const char c : {'<', '>', '&', ';', '/'})
        EXPECT_EQ(out.find(c), std::string::npos) << c;
}

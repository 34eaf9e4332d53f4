#include "kxinet/kxinet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Decoded(const char* text, int32_t size = 64) {
    std::string out(static_cast<std::size_t>(size), 'x');
    const int32_t n = Kxi_UrlDecode(text, out.data(), size);
    return n < 0 ? "<none:" + std::string(out.c_str()) + ">" : out.substr(0, static_cast<std::size_t>(n));
}

// The leading "x" has to be gone after a failed call.
std::string Local(const char* url) {
    char out[64] = "x";
    const int32_t n = Kxi_GetLocalNameFromURL(url, out, sizeof out);
    return n < 0 ? "<none:" + std::string(out) + ">" : std::string(out, static_cast<std::size_t>(n));
}

TEST(Kxinet, PercentEscapesBecomeTheirBytes) {
    const struct {
        const char* text;
        // A std::string, as a plain literal pointer would end at the NUL in the "a%00b" case.
        std::string decoded;
    } cases[] = {
        {"Wood%20Grain.jpg", "Wood Grain.jpg"},
        {"%E6%9C%A8.bmp", "\xE6\x9C\xA8.bmp"},
        {"a+b.jpg", "a+b.jpg"},          // a plus is no blank in a path
        {"100%.jpg", "100%.jpg"},        // a percent without two digits stays
        {"%4", "%4"},
        {"%zz%41", "%zzA"},
        {"%2e%2E%2f", "../"},            // decoded as given: the caller judges the name
        {"a%00b", std::string("a\0b", 3)},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decoded(c.text), c.decoded) << c.text;
    // A result that does not fit gives none, and an empty buffer.
    EXPECT_EQ(Decoded("abcdef", 6), "<none:>");
    // Five characters and the terminator fill the six bytes exactly; six characters would need
    // seven.
    EXPECT_EQ(Decoded("abcde", 6), "abcde");
    EXPECT_EQ(Kxi_UrlDecode(nullptr, nullptr, 0), -1);
}

TEST(Kxinet, FileAddressesGiveThePathOnThisMachine) {
    const struct {
        const char* url;
        const char* path;
    } cases[] = {
        {"file:///home/ann/Wood%20Grain.jpg", "/home/ann/Wood Grain.jpg"},
        {"FILE:///tmp/a.bmp", "/tmp/a.bmp"},
        {"file:/tmp/a.bmp", "/tmp/a.bmp"},
        {"file://localhost/tmp/a.bmp", "/tmp/a.bmp"},
        {"file://LocalHost/tmp/a.bmp", "/tmp/a.bmp"},
        {"file:///tmp/a.bmp?x=1#top", "/tmp/a.bmp"},
        {"file:///C:/Data/Wood.jpg", "C:/Data/Wood.jpg"},
        {"file://server/share/a.bmp", "<none:>"}, // another machine's file
        {"file://localhostx/a.bmp", "<none:>"},
        {"file://localhost", "<none:>"},
        {"file:relative.bmp", "<none:>"},
        {"file:///tmp/a%00.bmp", "<none:>"},       // a NUL would cut the path
        {"http://example.com/a.bmp", "<none:>"},
        {"fil", "<none:>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Local(c.url), c.path) << c.url;
    EXPECT_EQ(Kxi_GetLocalNameFromURL(nullptr, nullptr, 0), -1);
}

} // namespace

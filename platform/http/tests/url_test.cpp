/*
 * Checks the URL helpers with tables of inputs and exact outputs: percent-encoding in two styles,
 * decoding, form bodies and the splitting of host and port. Failing input matters as much as good
 * input, so out-parameters are filled beforehand to show what a failure does to them.
 */
#include "tlhttp/url.h"

#include <gtest/gtest.h>

namespace {

using tlhttp::Escape;

// Encoding works byte by byte, whatever the text's charset. The styles differ in three characters
// here: kUri writes a space as %20, keeps ~ and would not keep *, while kForm writes + and %7E and
// keeps *.
TEST(PercentEncode, KeepsOnlyTheUnreservedSetOfEachStyle) {
    struct Case {
        std::string in;
        Escape style;
        std::string out;
    } cases[] = {
        {"", Escape::kUri, ""},
        {"AZaz09-._~", Escape::kUri, "AZaz09-._~"},
        {"a b+c&d=e/f?", Escape::kUri, "a%20b%2Bc%26d%3De%2Ff%3F"},
        {"a b*~", Escape::kForm, "a+b*%7E"},
        {"\r\n\x01", Escape::kUri, "%0D%0A%01"},
        {"\xC3\xA9", Escape::kUri, "%C3%A9"},               // UTF-8 é
        {"\x95\x5C\x83\x5C", Escape::kUri, "%95%5C%83%5C"}, // CP932 表ソ: trail bytes 0x5C
        {"\xFF", Escape::kForm, "%FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tlhttp::PercentEncode(c.in, c.style), c.out) << c.in;
}

TEST(PercentDecode, RoundTripsAndRejectsBrokenEscapes) {
    std::string out;
    // The length is given because the text starts with a NUL, at which a plain literal would end.
    const std::string bytes("\x00\x95\x5C a+b%", 8);
    ASSERT_TRUE(tlhttp::PercentDecode(tlhttp::PercentEncode(bytes), out));
    EXPECT_EQ(out, bytes);
    // The third argument turns + into a space; the escaped %2b still gives a real plus, in
    // lower-case hex too.
    ASSERT_TRUE(tlhttp::PercentDecode("a+b%2b", out, true));
    EXPECT_EQ(out, "a b+");
    for (const char* bad : {"%", "%4", "%G0", "abc%2"}) {
        // Filled first, so that an empty result proves the failure cleared it.
        out = "x";
        EXPECT_FALSE(tlhttp::PercentDecode(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
}

// Pairs keep the given order, not an alphabetical one, and an empty value still gets its "=".
TEST(FormEncode, JoinsEncodedPairsInOrder) {
    EXPECT_EQ(tlhttp::FormEncode({}), "");
    EXPECT_EQ(tlhttp::FormEncode({{"b", "2"}, {"a", "x y&z"}, {"e=", ""}}), "b=2&a=x+y%26z&e%3D=");
}

// The 80 passed in serves only when no colon follows the host; "proxy:" fails instead of falling
// back to it. Ports run from 1 to 65535, and the brackets of an IPv6 address are taken off.
TEST(SplitHostPort, AcceptsHostAndHostPortForms) {
    struct Case {
        std::string in;
        bool ok;
        std::string host;
        int port;
    } cases[] = {
        {"proxy", true, "proxy", 80},
        {"proxy:8080", true, "proxy", 8080},
        {"127.0.0.1:1", true, "127.0.0.1", 1},
        {"[::1]", true, "::1", 80},
        {"[::1]:65535", true, "::1", 65535},
        {"", false, "", 0},
        {":80", false, "", 0},
        {"proxy:", false, "", 0},
        {"proxy:0", false, "", 0},
        {"proxy:65536", false, "", 0},
        {"proxy:80x", false, "", 0},
        {"proxy:80:90", false, "", 0},
        {"[::1", false, "", 0},
        {"[::1]x", false, "", 0},
    };
    for (const Case& c : cases) {
        // Markers that no case expects: after a failure the host must still hold its own.
        std::string host = "unchanged";
        int port = -1;
        EXPECT_EQ(tlhttp::SplitHostPort(c.in, 80, host, port), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.in;
            EXPECT_EQ(port, c.port) << c.in;
        } else {
            EXPECT_EQ(host, "unchanged") << c.in;
        }
    }
}

} // namespace

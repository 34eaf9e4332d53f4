// Mutated replies through the reply readers, the XML reader and the text sanitizer, built with
// the address and undefined-behaviour checkers; the loops are bounded by count.
#include "colexport/CXMLReader.h"
#include "colexport/SanitizeServiceText.h"
#include "colexport/ServiceRequest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace colexport;

namespace {

// Feeds damaged copies of a few seed texts to the parsers and the sanitizer, and checks the
// handful of properties that must hold for whatever comes in. Mutate applies up to fifteen random
// edits, drawing new bytes from an alphabet that suits the parser under test. Each test seeds its
// own generator with a constant, so a failing round comes back on the next run. Many results are
// ignored on purpose, because there the call itself is the test and the checkers report a bad
// access.
std::string Mutate(std::string s, std::mt19937& rng, const std::string& alphabet) {
    const int edits = static_cast<int>(rng() % 16);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the length, so an insertion can also append; the erase case skips
        // that end position.
        const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4) {
        case 0: s.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        case 1: if (at < s.size()) s.erase(at, 1 + rng() % 4); break;
        case 2: s.resize(at); break;
        // Repeats part of the text: "abcdef" at 4 becomes "abcd" + "cdef", so tags can appear
        // twice or overlap.
        default: s = s.substr(0, at) + s.substr(at / 2); break;
        }
    }
    return s;
}

// Reads each node in the ways a caller would and drops the results. The depth limit bounds the
// recursion on deeply nested input.
void WalkAll(const CXMLReader& reader, const XmlNode& node, int depth) {
    if (!node || depth > 64) return;
    reader.GetNodeName(node);
    reader.GetNodeText(node);
    reader.GetAttribute(node, "id");
    reader.GetNodeText(node, "msg");
    for (XmlNode c = node.FirstChild(); c; c = c.NextSibling()) WalkAll(reader, c, depth + 1);
}

} // namespace

TEST(ReplyFuzz, TagRepliesAndItemLists) {
    const std::vector<std::string> seeds = {
        "<respons><id>12</id><msg>OK</msg></respons><id>3</id>",
        "<respons><item><id>1</id><name>A</name><regtime>t</regtime><user>u</user>"
        "<accesscode>c</accesscode><free>1</free><vidivi>0</vidivi><thumb>http://x/1</thumb>"
        "<size>1</size></item></respons>",
        "http://http://<thumb>http:/", "<", "<msg>\x95\x5C\x81"};
    const char letters[] = "<>/idmsgnaertuhzcbfvp:&;0123456789\x81\x9F\xE0\xFC\x5C\0";
    // The length is given because the alphabet ends in a real zero byte that a plain conversion
    // would cut off; the - 1 drops only the literal's own terminator.
    const std::string alphabet(letters, sizeof letters - 1);
    std::mt19937 rng(5101);
    for (int round = 0; round < 6000; ++round) {
        const std::string s = Mutate(seeds[round % seeds.size()], rng, alphabet);
        std::string msg;
        ParseResult(s, msg);
        std::vector<std::string> a, b, c, d, e, f, g, h, i;
        const int n = ParseItemList(s, a, b, c, d, e, f, &g, &h, &i);
        ASSERT_EQ(static_cast<int>(a.size()), n);
        ASSERT_EQ(f.size(), a.size());
        // rfind from position 0 can match only at the start, so this asks whether the address
        // begins with the scheme.
        for (const std::string& thumb : e) ASSERT_EQ(thumb.rfind("http://", 0), 0u);
        // The vectors still hold the first call's items, and the optional outputs are now null;
        // neither may change the count.
        const int m = ParseItemList(s, a, b, c, d, e, f, nullptr, nullptr, nullptr);
        ASSERT_EQ(m, n);
        const std::string escaped = EscapeXml(s);
        ASSERT_EQ(escaped.find('<'), std::string::npos);
        GetHeaderValue(s, "Location: ");
    }
}

TEST(ReplyFuzz, XmlDocuments) {
    const std::vector<std::string> seeds = {
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><data><entry><message>\x95\x5C</message>"
        "</entry></data>",
        "<?xml version=\"1.0\"?><respons><file_id>1</file_id><access_code a=\"b\">c</access_code>"
        "</respons>",
        "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>",
        "<r><![CDATA[x]]><!-- c --><?pi d?></r>"};
    const char letters[] = "<>/?!&;=\"' xmlrspondetyENTIY[]-\x81\x9F\x5C\0";
    const std::string alphabet(letters, sizeof letters - 1);
    std::mt19937 rng(5102);
    for (int round = 0; round < 3000; ++round) {
        const std::string s = Mutate(seeds[round % seeds.size()], rng, alphabet);
        CXMLReader reader;
        // Even damaged text has to be accepted. The root may then be an empty node, on which
        // WalkAll returns at once.
        ASSERT_TRUE(reader.ReadXML(s));
        WalkAll(reader, reader.GetRootElement(), 0);
        // Original and copy both die at the end of the round, so a document released twice would
        // show up under the address checker.
        CXMLReader copy(reader);
        if (XmlNode root = copy.GetRootElement()) copy.ShowChildNode(root);
    }
}

TEST(ReplyFuzz, SanitizedTexts) {
    const std::vector<std::string> seeds = {"ｶﾞｲﾄﾞ①㈱ソ\\<>&;/", "〝x〟№'`\"_|%", "居間 Room"};
    // Holds single bytes of multi-byte UTF-8 characters, so the sanitizer also meets broken
    // sequences.
    const char letters[] = "<>&;/\\|`'\"_%\xEF\xBD\xB6\xBE\xBF\xE2\x91\xA0\x80\0";
    const std::string alphabet(letters, sizeof letters - 1);
    std::mt19937 rng(5103);
    for (int round = 0; round < 3000; ++round) {
        std::string s = Mutate(seeds[round % seeds.size()], rng, alphabet);
        SanitizeServiceText(s);
        // Each of these twelve characters must be gone, whether it came from a seed or from an
        // edit.
        for (const char c : {'<', '>', '&', ';', '/', '\\', '|', '`', '\'', '"', '_', '%'})
            ASSERT_EQ(s.find(c), std::string::npos) << int(c);
    }
}

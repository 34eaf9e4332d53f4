// The popularity counts file: validity rules and the folding of left and right versions.
#include "popularity_file.h"

#include <tltest/sandbox.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>
#include <zlib.h>

using corelink::PopularityMap;
using corelink::PopularityParser;
using corelink::PopularityRead;

namespace {

std::string WriteGz(const std::string& name, const std::string& text) {
    const std::string path = platform::JoinPath(tltest::SandboxDir(), name);
    gzFile f = gzopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    gzwrite(f, text.data(), static_cast<unsigned>(text.size()));
    gzclose(f);
    return path;
}

bool Parse(const std::string& text, PopularityMap& counts) {
    PopularityParser parser;
    EXPECT_EQ(corelink::ReadPopularityGz(WriteGz("pop.csv.gz", text), parser, {}), PopularityRead::Done);
    return parser.Finish(counts);
}

TEST(PopularityFile, ValidityRules) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"three lines", "3\r\nchair.k3d,5\r\nWOOD.KTB,0\r\nx.ktm,12   \r\nEOD\r\n", true},
        {"leading blanks, empty count", "  2xyz\nA.K3D,\nB.K3D,1\nEOD", true},
        {"one line short", "3\nA.K3D,1\nB.K3D,2\nEOD\n", false},
        {"no end line", "2\nA.K3D,1\nB.K3D,2\n", false},
        {"zero count line", "0\nEOD\n", false},
        {"blank in count", "1\nA.K3D,1 2\nEOD\n", false},
        {"signed count", "1\nA.K3D,-2\nEOD\n", false},
        {"no comma", "1\nA.K3D\nEOD\n", false},
        {"empty name", "1\n,4\nEOD\n", false},
        {"long line read as two", "1\n" + std::string(300, 'N') + ",1\nEOD\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PopularityMap counts;
        EXPECT_EQ(Parse(c.text, counts), c.valid);
        EXPECT_EQ(counts.empty(), !c.valid);
    }
}

TEST(PopularityFile, FoldsLeftAndRightVersions) {
    PopularityMap counts;
    ASSERT_TRUE(Parse("5\nABCL.K3D,5\nABCR.K3D,7\nDEFL.K3D,5\nWALL.KTB,4\ndesk.k3d,\nEOD\n", counts));
    EXPECT_EQ(counts, (PopularityMap{{"ABCL.K3D", "12"}, {"ABCR.K3D", "12"}, {"DEFR.K3D", "5"},
                                     {"WALR.K3D", "4"}, {"DESK.K3D", ""}}));
}

// The service counts the names the uploads send, in the system code page; the catalogue names
// its files in UTF-8. Either spelling of a name must meet the catalogue's.
TEST(PopularityFile, NamesAreReadAsTheCatalogueSpellsThem) {
    PopularityMap counts;
    ASSERT_TRUE(Parse("3\n" + acp::Encode("3人掛けソファ.k3d") + ",5\n革張りソファ.k3d,7\n" +
                          acp::Encode("デニムL.k3d") + ",2\nEOD\n",
                      counts));
    EXPECT_EQ(counts, (PopularityMap{{"3人掛けソファ.K3D", "5"}, {"革張りソファ.K3D", "7"},
                                     {"デニムR.K3D", "2"}}));
}

TEST(PopularityFile, MissingForeignAndCancelled) {
    PopularityParser parser;
    EXPECT_EQ(corelink::ReadPopularityGz(platform::JoinPath(tltest::SandboxDir(), "none.gz"), parser, {}),
              PopularityRead::Missing);

    const std::string plain = platform::JoinPath(tltest::SandboxDir(), "plain.csv");
    ASSERT_TRUE(platform::WriteFileAtomic(plain, "1\nA.K3D,1\nEOD\n"));
    PopularityParser foreign;
    EXPECT_EQ(corelink::ReadPopularityGz(plain, foreign, {}), PopularityRead::Done);
    PopularityMap counts;
    EXPECT_FALSE(foreign.Finish(counts));

    int pieces = 0;
    PopularityParser cancelled;
    EXPECT_EQ(corelink::ReadPopularityGz(WriteGz("c.gz", "2\nA.K3D,1\nB.K3D,1\nEOD\n"), cancelled,
                                         [&] { return ++pieces < 2; }),
              PopularityRead::Cancelled);
    EXPECT_EQ(pieces, 2);
}

} // namespace

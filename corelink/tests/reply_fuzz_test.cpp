// The readers of what the services send, fed mutated answers: a popularity file, search and
// detail lines, album answers and result list files must never crash, hang or read outside
// their input, and must keep their rules (counts only of digits, at most eighteen texts).
#include "CVD_Lib.h"
#include "mdAlbumAccess.h"
#include "mdDCAccess.h"
#include "popularity_file.h"

#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

std::string Mutate(std::string s, std::mt19937& rng) {
    static const char pieces[] = ",\t\r\n<>/0123456789-+ \x82\xA0\xFF\0";
    const int edits = 1 + int(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4) {
        case 0:
            if (at < s.size())
                s.erase(at, 1 + rng() % 4);
            break;
        case 1:
            s.insert(at, 1, pieces[rng() % (sizeof pieces - 1)]);
            break;
        case 2:
            if (at < s.size())
                s[at] = char(rng());
            break;
        default:
            s.insert(at, std::string(rng() % 300, pieces[rng() % (sizeof pieces - 1)]));
        }
    }
    return s;
}

} // namespace

TEST(ReplyFuzz, PopularityLinesKeepTheirRules) {
    std::mt19937 rng(57);
    const std::string seed = "3\nABCL.K3D,5\nABCR.K3D,7\nWALL.KTB,4\nEOD\n";
    for (int round = 0; round < 3000; ++round) {
        const std::string text = Mutate(seed, rng);
        corelink::PopularityParser parser;
        // In the pieces a 256-byte line buffer reads.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = std::min(text.size(), i + 255);
            const std::size_t nl = text.find('\n', i);
            if (nl != std::string::npos && nl < end)
                end = nl + 1;
            parser.AddLine(std::string_view(text).substr(i, end - i));
            i = end;
        }
        corelink::PopularityMap counts;
        if (parser.Finish(counts))
            for (const auto& [name, count] : counts)
                EXPECT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << text;
        else
            EXPECT_TRUE(counts.empty());
    }
}

TEST(ReplyFuzz, SearchDetailAndAlbumAnswers) {
    std::mt19937 rng(5757);
    corelink::mdDCAccessAgent agent("258", 40);
    corelink::mdAlbumAccessAgent album(10);
    const std::string list = "ID1,ABCL,t1,d1,2";
    const std::string attr = "a,b,c,d,e,f,g,h,i,j,k,l,m,n,NAME";
    const std::string answer = "<x>\n<result>1</result>\n<sessionid>S1</sessionid>\n";
    for (int round = 0; round < 3000; ++round) {
        corelink::PARTNAME hit;
        agent.ParseListLine(Mutate(list, rng), hit);
        EXPECT_TRUE(hit.style == 0 || !hit.text1.empty());
        corelink::AttributeRecord record;
        agent.ParseAttrLine(Mutate(attr, rng), record);
        EXPECT_TRUE(record[1].empty() && record[16].empty());
        const int ok = album.ReadAnswer(Mutate(answer, rng));
        EXPECT_EQ(ok == 1, album.result == "1");
        if (!ok) {
            EXPECT_TRUE(album.sessionId.empty());
        }
    }
}

TEST(ReplyFuzz, ResultListFilesOfAnyShapeLoad) {
    std::mt19937 rng(575757);
    corelink::CVD_Lib lib;
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "DCSEARCH.dat");
    lib.savedResultFiles.push_back(path);
    const std::string seed = "ID1\tt1\td1\tABCL\tシック\r\r\nID2\tt2\td2\tABCR\t\r\r\n";
    for (int round = 0; round < 1000; ++round) {
        std::ofstream(path, std::ios::binary) << Mutate(seed, rng);
        const int n = lib.LoadFileDC(path);
        EXPECT_EQ(n, int(lib.dataCenterHits.size()));
        EXPECT_GE(lib.FoldedPosition(0), n > 0 ? 0 : -1);
    }
}

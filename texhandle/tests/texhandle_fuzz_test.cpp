// Mutates a valid texture file many times and drives every export over each result. Built with
// the address and undefined-behaviour checkers, so any read outside a buffer fails the run.
#include "texhandle/texhandle.h"

#include "ktb_fixtures.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ktbtest;

namespace {

std::string Seed() {
    ktb::VocabularyValues v;
    v.textsCp932[ktb::kTextComment] = acp::Encode("コメント文");
    v.textsCp932[ktb::kTextStyle] = acp::Encode("ナチュラル");
    v.price = 3000;
    v.photos.push_back({"BM photo bytes", std::string("p1.bmp")});
    return TextureFile(ktb::BuildVocabularyBlock(v, 2));
}

struct Lcg {
    uint64_t s = 0x2545F4914F6CDD1DULL;
    uint32_t Next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(s >> 33);
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
};

std::string Mutate(std::string f, Lcg& r) {
    const int32_t interesting[] = {
        0, 1, -1, 31, 32, 64, 0x7FFFFFFF, int32_t(0x80000000), int32_t(f.size()), 1000};
    switch (r.Below(4)) {
    case 0: // a 32-bit field of the block (header or tag records) set to an awkward value
        if (f.size() > kBlockAt + 4) {
            std::size_t at = kBlockAt + 4 * r.Below(uint32_t((f.size() - kBlockAt) / 4));
            if (at + 4 <= f.size())
                Put32(f, at, interesting[r.Below(std::size(interesting))]);
        }
        break;
    case 1: // random bytes
        for (uint32_t i = 0, n = 1 + r.Below(8); i < n && !f.empty(); ++i)
            f[r.Below(uint32_t(f.size()))] = char(r.Next());
        break;
    case 2: // cut short
        f.resize(r.Below(uint32_t(f.size())));
        break;
    default: // the block offset moved
        if (f.size() >= 6)
            Put32(f, 2, interesting[r.Below(std::size(interesting))]);
        break;
    }
    return f;
}

void Drive(KtbHandle h) {
    const int32_t n = CountTags(h);
    for (int32_t i = -1; i <= n; ++i) {
        int32_t v;
        GetClass(h, i, &v);
        GetKind(h, i, &v);
        char name[TEXHANDLE_NAME_BUFFER_SIZE];
        if (GetName(h, i, name) == 1) {
            EXPECT_LT(std::strlen(name), sizeof name);
        }
        const int32_t size = GetData(h, i, nullptr);
        ASSERT_GE(size, 0);
        ASSERT_LE(uint32_t(size), h->dataBytes + 8u);
        std::vector<char> buf(std::size_t(size) + 8);
        EXPECT_LE(GetData(h, i, buf.data()), int32_t(buf.size()));
    }
    for (const char* tagName : {"コメント", "スタイル", "金額", "施工写真1"}) {
        SearchTag(h, 1, 1, tagName);
        int32_t idx = SearchAttributeTag(h, tagName);
        if (idx >= 0) {
            std::vector<char> buf(std::size_t(GetData(h, idx, nullptr)) + 8);
            GetAttributeData(h, tagName, buf.data());
        }
    }
    uint8_t settings[109];
    GetTextureData(h, settings);
    GetTextureDataEx(h, settings);
}

} // namespace

TEST(TexhandleFuzz, MutatedFilesNeverReadOutOfBounds) {
    const std::string seed = Seed();
    Lcg r;
    int opened = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        std::string f = seed;
        for (uint32_t m = 0, k = 1 + r.Below(3); m < k; ++m)
            f = Mutate(f, r);
        ASSERT_TRUE(platform::WriteFileAtomic("fuzz.ktb", f));
        KtbHandle h = OpenKTB("fuzz.ktb");
        if (!h)
            continue;
        ++opened;
        Drive(h);
        CloseKTB(h);
    }
    // The loop must exercise open handles, not only refusals.
    EXPECT_GT(opened, 300);
}

// Hostile blocks: a bounded, deterministic mutation loop over valid blocks 307, 309, 321, 322
// and 340 and the thumbnail trailer, read by Hostkit's code built with AddressSanitizer and
// UBSan, so any read outside a block fails the test.
#include "hostkit_fixture.h"

#include <cstring>
#include <random>

// Every round damages one seed block, stores it, then runs the readers of all five block kinds and
// the thumbnail reader. Their return values are mostly ignored: a refused block is as good as one
// read, as long as no read leaves its bytes.
class BlockFuzz : public HostkitEngine {};

TEST_F(BlockFuzz, MutatedBlocksNeverReadOutsideTheirBytes) {
    const int32_t part = NamedPart(0, "fuzz");
    std::vector<uint8_t> rec(388, 0);
    rec[68] = 20;
    std::memcpy(rec.data() + 72, "section", 7);
    struct Seed {
        int32_t part, number;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Seed> seeds = {
        {part, 307, Bytes{}.zeros(40).u16(4).str("view").b},
        {0, 309, Bytes{}.i32(3).i32(12 + 388 + 8).i32(1).raw(rec.data(), 388).i32(4).str("file").b},
        {part, 321, Bytes{}.i32(1).i32(8 + 12).i32(3).str("ab").zeros(1).i32(1).zeros(1).b},
        {part, 322, std::vector<uint8_t>(232, 0x41)},
        {0, 340, Bytes{}.i32(1).i32(0).i32(6).str("a.jpg").zeros(1).i32(3).str("JPG").b},
    };
    const std::string out = TempPath("fuzz.out"), model = TempPath("fuzz.k3d");
    platform::ScopedMessageBoxResponder quiet([](const platform::MessageBoxRequest&) {
        return platform::IDOK;
    });
    // The fixed seed gives the same mutations on each run, so a failing round can be repeated.
    // 1000 rounds over five seeds make 200 per block.
    std::mt19937 rng(46);
    for (int round = 0; round < 1000; ++round) {
        const Seed& s = seeds[(size_t)round % seeds.size()];
        std::vector<uint8_t> b = s.bytes;
        for (int e = 0, n = 1 + (int)(rng() % 3); e < n; ++e) {
            const size_t at = rng() % b.size();
            // About one edit in five cuts the block. At least one byte stays, because the next
            // edit takes rng() modulo the size.
            if (rng() % 5 == 0)
                b.resize(std::max<size_t>(1, at));
            else
                b[at] = (uint8_t)rng();
        }
        SetBlock(s.part, s.number, b);
        std::string text;
        float v[3];
        HK(GetPartsView)(part, v, v, nullptr, nullptr, nullptr, &text);
        HK(GetExtendBackImage)(out.c_str(), &text);
        if (HK(HKIT_LoadExtendSectionInfo)() > 0)
            HK(HKIT_GetExtendSectionInfo)(0, rec.data(), out.c_str());
        if (PartsAttributeBlock* a = HK(GetPartsAttributeBlock)(part, 0, 0)) {
            for (int32_t id : {1, 2, 3, (322 << 16) + 5, (322 << 16) + 8})
                HK(GetPartsAttribute)(a, id, &text);
            HK(ReleasePartsAttributBlock)(a);
        }
        // The block's last four bytes land where the reader expects the picture length. An
        // unchanged 322 seed gives 0x41414141, far past the start of a 240-byte file, so the
        // reader must return 0.
        std::string trailer = "body" + std::string(b.begin(), b.end()) + "PNG";
        trailer.push_back('\0');
        Spit(model, trailer);
        int32_t tag = 0;
        HK(HKIT_GetPNGThumbImage)(model.c_str(), out.c_str(), &tag);
    }
    SUCCEED();
}

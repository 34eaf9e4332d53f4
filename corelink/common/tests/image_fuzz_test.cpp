// Mutates a texture file written by CImage2 and feeds every reader of the image classes with the
// results. Built with the address and undefined-behaviour checkers.
#include "corelink/image.h"
#include "corelink/image2.h"
#include "image_fixtures.h"
#include "tlos/atomic_file.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

using namespace corelink;
using namespace imgtest;

namespace {

// The start value is constant, so a failing iteration comes back on every run. Next drops the low
// 33 bits, because the low bits of such a generator modulo 2^64 repeat after short periods.
struct Lcg {
    uint64_t s = 0x9E3779B97F4A7C15ULL;
    uint32_t Next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(s >> 33);
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
};

std::string Seed() {
    ProductAttributes a = FullRecord();
    a.photoCount = 1;
    a.photoNames = {"p.bmp"};
    EXPECT_TRUE(platform::WriteFileAtomic("p.bmp", "BM photo"));
    CImage2 w;
    w.SetSlot(Grey(3, 2), 1);
    EXPECT_TRUE(w.Save("seed.ktb", true, false, &a, "."));
    std::string f;
    EXPECT_TRUE(platform::ReadFile("seed.ktb", f));
    return f;
}

// The input may already have been cut short by an earlier round. With 3 bytes left, size / 4 is 0,
// Below(0) gives 0, and the at + 4 check stops the write.
std::string Mutate(std::string f, Lcg& r) {
    const int32_t awkward[] = {
        0, 1, -1, 2, 32, 64, 0x7FFFFFFF, int32_t(0x80000000), int32_t(f.size()), 4096};
    switch (r.Below(3)) {
    case 0: {
        std::size_t at = 4 * r.Below(uint32_t(f.size() / 4));
        if (at + 4 <= f.size())
            Put32(f, at, awkward[r.Below(std::size(awkward))]);
        break;
    }
    case 1:
        for (uint32_t i = 0, n = 1 + r.Below(6); i < n && !f.empty(); ++i)
            f[r.Below(uint32_t(f.size()))] = char(r.Next());
        break;
    default:
        // Below stays under the size, so a non-empty file loses at least one byte and an empty one
        // stays empty.
        f.resize(r.Below(uint32_t(f.size())));
        break;
    }
    return f;
}

} // namespace

TEST(ImageFuzz, MutatedTextureFilesNeverReadOutOfBounds) {
    platform::ScopedMessageBoxResponder answer([](const auto&) { return platform::IDOK; });
    ASSERT_TRUE(platform::MakeDirs("x"));
    const std::string seed = Seed();
    Lcg r;
    int loaded = 0;
    for (int iter = 0; iter < 1500; ++iter) {
        std::string f = seed;
        for (uint32_t m = 0, k = 1 + r.Below(3); m < k; ++m)
            f = Mutate(f, r);
        ASSERT_TRUE(platform::WriteFileAtomic("m.ktb", f));
        CImage2 img;
        ProductAttributes a;
        int counter = 0, hasBlock = 0;
        loaded += img.Load("m.ktb", true, true, &a, true, "x", counter);
        img.LoadMemory(f, true, true, &a, 1, hasBlock, "");
        CDib dib;
        TEXTUREATTR attr;
        dib.Load("m.ktb", 0, &attr);
        // ImportDib takes a packed picture, so the 14-byte file header is skipped; a shorter file
        // gives the end pointer and length 0.
        dib.ImportDib(f.data() + std::min<std::size_t>(14, f.size()),
                      f.size() > 14 ? f.size() - 14 : 0);
    }
    // Load must still succeed on more than 100 of the 1500 files, or the mutations would reach
    // little beyond the first header checks.
    EXPECT_GT(loaded, 100);
}

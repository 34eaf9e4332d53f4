// The writer's lent arrays, the CRC over runs, the joining of boxes and the read-back's swap of
// red and blue all promise the very bytes and values of the plain ways they stand in for: each is
// checked against that plain way.
#include "../src/files/binio.h"
#include "../src/geom.h"
#include "../src/render/gl_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using kx::io::Span;
using kx::io::Writer;

std::string Joined(const std::vector<Span>& spans) {
    std::string s;
    for (const Span& p : spans)
        s.append(p.p, p.n);
    return s;
}

std::string Plain(const Writer& w) {
    return std::string(w.out.data(), w.out.size());
}

uint32_t ZlibCrc(const std::string& s) {
    return (uint32_t)crc32(0L, reinterpret_cast<const Bytef*>(s.data()), (uInt)s.size());
}

// Writes the same records into `w`: chunks that open on a large array, hold several in a row,
// nest, mix in small ones and end on one.
void WriteRecords(Writer& w, const std::vector<std::vector<double>>& big,
                  const std::vector<float>& small, size_t* bodyStart) {
    w.Raw("KX3DMODL", 8);
    w.U32(7);
    w.U32(0);
    *bodyStart = w.out.size();
    size_t a = w.BeginChunk("AAAA");
    w.Lend(big[0].data(), big[0].size()); // first thing in the chunk
    w.U32(1);
    w.Lend(big[1].data(), big[1].size());
    w.Lend(big[2].data(), big[2].size()); // two in a row
    w.Lend(small.data(), small.size());   // too small to lend
    size_t inner = w.BeginChunk("BBBB");
    w.Str("inside");
    w.Lend(big[3].data(), big[3].size()); // last thing in a nested chunk
    w.EndChunk(inner);
    w.EndChunk(a);
    w.EndChunk(w.BeginChunk("EMPT"));
    size_t c = w.BeginChunk("CCCC");
    w.Lend(big[4].data(), big[4].size());
    w.EndChunk(c);
    uint32_t len = (uint32_t)w.Since(*bodyStart);
    std::memcpy(&w.out[*bodyStart - 4], &len, 4);
}

TEST(BinaryWriter, LentArraysGiveTheBytesOfCopiedOnes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-1e4, 1e4);
    std::vector<std::vector<double>> big;
    for (size_t n : {600u, 513u, 2048u, 700u, 9000u}) {
        big.emplace_back(n);
        for (double& v : big.back())
            v = any(random);
    }
    const std::vector<float> small{1.5f, -2.25f, 3.0f};
    for (bool crc : {false, true}) {
        SCOPED_TRACE(crc ? "with CRCs" : "without CRCs");
        Writer copied, lent;
        copied.crc = lent.crc = crc;
        lent.lend = true;
        size_t copiedStart = 0, lentStart = 0;
        WriteRecords(copied, big, small, &copiedStart);
        WriteRecords(lent, big, small, &lentStart);
        ASSERT_EQ(copiedStart, lentStart);
        // Lending took the arrays out of the buffer, yet the output is byte for byte the same.
        EXPECT_LT(lent.out.size(), copied.out.size() / 4);
        EXPECT_EQ(Joined(lent.Spans()), Plain(copied));
        EXPECT_EQ(Joined(copied.Spans()), Plain(copied));
        EXPECT_EQ(lent.Since(lentStart), copied.out.size() - copiedStart);
        // The output from an offset of the buffer, as a chunk's CRC reads it.
        EXPECT_EQ(Joined(lent.Spans(lentStart)), Plain(copied).substr(copiedStart));
    }
}

TEST(BinaryWriter, CrcOverRunsIsZlibsOfTheirBytes) {
    // Large enough to be shared among threads, cut into uneven runs, empty ones included.
    std::string bytes(21u << 20, '\0');
    std::mt19937 random(11);
    for (char& c : bytes)
        c = (char)random();
    std::vector<Span> spans;
    std::uniform_int_distribution<size_t> cut(0, 3u << 20);
    for (size_t at = 0; at < bytes.size();) {
        size_t n = std::min(cut(random), bytes.size() - at);
        spans.push_back({bytes.data() + at, n});
        if (spans.size() % 5 == 0)
            spans.push_back({bytes.data(), 0});
        at += n;
    }
    ASSERT_GT(spans.size(), 8u);
    const uint32_t expected = ZlibCrc(bytes);
    EXPECT_EQ(kx::io::Crc32(spans.data(), spans.size()), expected);
    EXPECT_EQ(kx::io::Crc32(bytes.data(), bytes.size()), expected);
    // Small inputs, done on one thread.
    for (size_t n : {0u, 1u, 7u, 4096u, 100000u})
        EXPECT_EQ(kx::io::Crc32(bytes.data(), n), ZlibCrc(bytes.substr(0, n))) << n;
}

// A lent array's numbers are tested in the pass of its chunk's CRC, which shares the bytes out
// among threads at places that fall inside a number: an infinite or NaN one is found wherever
// it lies, also when it straddles two threads' shares, and the output stays the same bytes.
template <class T> void CheckLentNumbersAreTestedFinite() {
    const char prefix[] = "odd"; // the numbers start off the shares' boundaries
    const size_t n = (33u << 20) / sizeof(T);
    std::vector<T> a(n, T(1.25));
    auto write = [&](Writer& w) {
        w.crc = true;
        size_t c = w.BeginChunk("MESH");
        w.Raw(prefix, 3);
        w.Lend(a.data(), n);
        w.EndChunk(c);
    };
    Writer clean, copied;
    clean.lend = true;
    write(clean);
    write(copied);
    EXPECT_FALSE(clean.NonFinite());
    EXPECT_EQ(Joined(clean.Spans()), Plain(copied));
    // The first and last numbers, and those at and after each place a CRC of 2 to 8 threads
    // starts a share.
    const size_t first = 8 + 3, total = first + n * sizeof(T);
    std::vector<size_t> places{0, n - 1};
    for (size_t threads = 2; threads <= 8; ++threads)
        for (size_t k = 1; k < threads; ++k) {
            const size_t at = (k * (total / threads) - first) / sizeof(T);
            places.insert(places.end(), {at, at + 1});
        }
    for (size_t i = 0; i < places.size(); ++i) {
        const T bad =
            i % 2 ? std::numeric_limits<T>::quiet_NaN() : -std::numeric_limits<T>::infinity();
        a[places[i]] = bad;
        Writer w;
        w.lend = true;
        write(w);
        EXPECT_TRUE(w.NonFinite()) << places[i] << " of " << n;
        a[places[i]] = T(1.25);
    }
    // Without CRCs the numbers are tested as they are lent.
    a[n / 2] = std::numeric_limits<T>::infinity();
    Writer plain;
    plain.lend = true;
    plain.Lend(a.data(), n);
    EXPECT_TRUE(plain.NonFinite());
}

TEST(BinaryWriter, LentNumbersAreTestedFiniteInTheCrcsPass) {
    CheckLentNumbersAreTestedFinite<float>();
    CheckLentNumbersAreTestedFinite<double>();
}

// A file of chunks of arrays large and small, 16-bit lists and fields, as a model file has them.
std::string ChunkFile(bool crc) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> any(-1e4, 1e4);
    Writer w;
    w.crc = crc;
    for (int chunk = 0; chunk < 3; ++chunk) {
        size_t c = w.BeginChunk(chunk == 1 ? "MODL" : "PART");
        std::vector<size_t> sizes{3u, 900u, 5000u, 12000u, 40u, 70000u};
        if (chunk == 1) // enough for its check to be shared out among threads
            sizes.push_back(1200000u);
        for (size_t n : sizes) {
            std::vector<double> v(n);
            for (double& d : v)
                d = any(random);
            w.Str("part");
            w.U32((uint32_t)n);
            w.Array(v.data(), v.size());
            std::vector<uint16_t> list(n);
            for (size_t i = 0; i < n; ++i)
                list[i] = (uint16_t)(random() & 0xffff);
            w.U32((uint32_t)n);
            w.Widened(list.data(), list.size());
        }
        w.EndChunk(c);
    }
    w.EndChunk(w.BeginChunk("END "));
    return std::string(w.out.data(), w.out.size());
}

// Everything in the chunks, as text, or "failed". The arrays stay where they were read until
// the next chunk, as a parser's do. With `later` they are read as a model's face groups are:
// put off to the chunk's settling where the file allows, so they join the text after it.
std::string ReadChunks(kx::io::Reader r, bool later = false) {
    std::string seen;
    char tag[4];
    kx::io::Reader c;
    std::deque<std::vector<double>> arrays;
    auto settled = [&] {
        for (const std::vector<double>& v : arrays)
            seen.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(double));
        arrays.clear();
    };
    while (r.Chunk(tag, c)) {
        settled();
        seen.append(tag, 4);
        while (c.Left() > 0 && !c.failed) {
            seen += c.Str();
            const uint32_t n = c.U32();
            std::vector<double>& v = arrays.emplace_back();
            const bool put = later && c.Later(
                n * sizeof(double), [&v, n] { v.reserve(n); },
                [&v, n] {
                    v.resize(n);
                    return reinterpret_cast<char*>(v.data());
                },
                [n](const char* p) {
                    return kx::io::AllFinite(reinterpret_cast<const double*>(p), n);
                });
            if (!put) {
                v.resize(n);
                c.Array(v.data(), v.size());
            }
            if (!later)
                settled();
            std::vector<uint16_t> list(c.U32());
            c.Narrowed(list.data(), list.size());
            seen.append(reinterpret_cast<const char*>(list.data()), list.size() * 2);
        }
        if (c.failed)
            return "failed";
    }
    if (!r.Settle() || r.failed || r.Left() != 0)
        return "failed";
    settled();
    return seen;
}

// A file read as it is parsed gives what the same bytes give in memory, and fails where they
// fail: a bit flipped in a field, in an array read straight into its place, in a 16-bit list, in
// a chunk's check, or the file cut short.
TEST(BinaryReader, AFileReadAsItIsParsedReadsAsItsBytesInMemory) {
    for (const auto& form : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        const bool crc = form.first, later = form.second;
        SCOPED_TRACE(crc ? "with CRCs" : "without CRCs");
        SCOPED_TRACE(later ? "arrays put off to the chunk's end" : "arrays read in turn");
        const std::string bytes = ChunkFile(crc);
        auto inMemory = [&](const std::string& b) {
            kx::io::Reader r(reinterpret_cast<const uint8_t*>(b.data()), b.size());
            r.crc = crc;
            return ReadChunks(r, later);
        };
        const std::string path = ::testing::TempDir() + "/lazy_chunks.bin";
        auto fromFile = [&](const std::string& b) {
            FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(b.data(), 1, b.size(), f);
            std::fclose(f);
            kx::io::FileSource src;
            if (!src.Open(path, b.size()))
                return std::string("not opened");
            kx::io::Reader r(src, 0, src.Size());
            r.crc = crc;
            return ReadChunks(r, later);
        };
        const std::string whole = inMemory(bytes);
        ASSERT_NE(whole, "failed");
        EXPECT_TRUE(fromFile(bytes) == whole);
        // Offsets into the second chunk: a name, a large array, the middle of the largest; a
        // 16-bit list; the first chunk's check; the last byte.
        const size_t first = bytes.find("MODL"), third = bytes.find("PART", first);
        for (size_t at : {first + 12, first + 40 + 900 * 8 + 5000 * 8, (first + third) / 2 + 3,
                          bytes.size() - 70000 * 4, first - 2, bytes.size() - 1}) {
            SCOPED_TRACE(at);
            std::string flipped = bytes;
            flipped[at] ^= 0x10;
            EXPECT_TRUE(fromFile(flipped) == inMemory(flipped));
            if (crc) {
                EXPECT_EQ(fromFile(flipped), "failed");
            }
        }
        // A value that is no number, in the middle of the largest array, fails both ways.
        std::string notANumber = bytes;
        notANumber.replace((first + third) / 2, 16, 16, '\xff');
        EXPECT_EQ(fromFile(notANumber), "failed");
        EXPECT_EQ(inMemory(notANumber), "failed");
        const std::string cut = bytes.substr(0, bytes.size() / 2);
        EXPECT_EQ(fromFile(cut), inMemory(cut));
        EXPECT_EQ(fromFile(cut), "failed");
        std::remove(path.c_str());
    }
}

// The quick test for every value finite against the plain one, for each value at each place of
// arrays that end inside and past the blocks it takes eight at a time.
template <class T> void CheckAllFinite() {
    using L = std::numeric_limits<T>;
    const T values[] = {0,
                        -0.0f,
                        L::denorm_min(),
                        L::min(),
                        L::max(),
                        -L::max(),
                        L::infinity(),
                        -L::infinity(),
                        L::quiet_NaN(),
                        -L::quiet_NaN(),
                        L::signaling_NaN(),
                        T(1.5)};
    for (size_t n : {1u, 7u, 8u, 9u, 23u})
        for (size_t at = 0; at < n; ++at)
            for (T v : values) {
                std::vector<T> a(n, T(2));
                a[at] = v;
                EXPECT_EQ(kx::io::AllFinite(a.data(), n), (bool)std::isfinite(v))
                    << n << " " << at << " " << v;
            }
}

TEST(BinaryReader, AllFiniteIsTheTestOfEveryValue) {
    CheckAllFinite<float>();
    CheckAllFinite<double>();
}

bool SameBits(const kx::Box& a, const kx::Box& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A placement matrix as its factors multiplied in turn, the way offsets compose.
kx::Mat4 ComposedOffset(const kx::Vec3& pos, const kx::Vec3& rot, const kx::Vec3& size) {
    const double k = M_PI / 180.0;
    kx::Mat4 m = kx::Scale(size.x, size.y, size.z);
    m = kx::Multiply(m, kx::RotateX(rot.x * k));
    m = kx::Multiply(m, kx::RotateY(rot.y * k));
    m = kx::Multiply(m, kx::RotateZ(rot.z * k));
    return kx::Multiply(m, kx::Translate(pos.x, pos.y, pos.z));
}

TEST(FromOffset, GivesTheBitsOfItsFactorsMultipliedInTurn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        kx::Vec3 pos, rot, size;
    };
    // Signed zeros everywhere (a product of zeros may be -0, the composed sums never are),
    // quarter turns, angles too small to move a cosine, a zero and a mirroring size, sums that
    // overflow, and offsets that are not finite.
    std::vector<Case> cases{
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{-0.0, 0.0, -0.0}, {-0.0, -0.0, -0.0}, {-0.0, 1, -0.0}},
        {{100, -200, 300}, {90, 180, 270}, {1, 1, 1}},
        {{-0.0, 5, 0}, {-90, 0, 90}, {-1, 2, -3}},
        {{1, 2, 3}, {1e-300, -1e-300, 4.9e-324}, {1, 1, 1}},
        {{1, 2, 3}, {0, 0, 37.5}, {0, 0, 0}},
        {{1e308, -1e308, 1e308}, {45, 45, 45}, {1e308, 1e308, 1e308}},
        {{1, 2, 3}, {30, 0, 0}, {1e308, 1e308, 1}},
        {{inf, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{0, 0, 0}, {nan, 0, 0}, {1, 1, 1}},
        {{0, 0, 0}, {0, inf, 0}, {1, 1, 1}},
        {{0, 0, 0}, {0, 0, 0}, {inf, 1, 1}},
        {{nan, 1, 2}, {10, 20, 30}, {nan, 1, 1}},
        {{1, 2, 3}, {360, -720, 1e6}, {1, 1, 1}},
    };
    std::mt19937 random(17);
    std::uniform_real_distribution<double> place(-1e5, 1e5), turn(-400, 400), size(-3, 3);
    std::uniform_int_distribution<int> pick(0, 3);
    // Each angle or size now and then exactly zero or a quarter turn, as drawn models hold them.
    auto angle = [&] {
        const int p = pick(random);
        return p == 0 ? 0.0 : p == 1 ? 90.0 * (pick(random) - 1) : turn(random);
    };
    for (int i = 0; i < 20000; ++i)
        cases.push_back({{place(random), pick(random) ? place(random) : 0.0, place(random)},
                         {angle(), angle(), angle()},
                         {size(random), pick(random) ? size(random) : 1.0, size(random)}});
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const kx::Mat4 got = kx::FromOffset(c.pos, c.rot, c.size);
        const kx::Mat4 want = ComposedOffset(c.pos, c.rot, c.size);
        ASSERT_EQ(std::memcmp(got.m.data(), want.m.data(), sizeof got.m), 0) << "case " << i;
    }
}

TEST(BoxFrame, GivesTheBitsOfScaleTranslateAndFrameMultiplied) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        kx::Vec3 size, corner;
        kx::Mat4 frame;
    };
    kx::Mat4 signedZeros;
    for (double& v : signedZeros.m)
        v = -0.0;
    kx::Mat4 infinite = kx::FromOffset({1, 2, 3}, {0, 0, 30}, {1, 1, 1});
    infinite.at(1, 2) = inf;
    kx::Mat4 notANumber = infinite;
    notANumber.at(3, 0) = nan;
    std::vector<Case> cases{
        {{1, 1, 1}, {0, 0, 0}, kx::Mat4{}},
        {{1e-3, 2, 1e-3}, {-0.0, 0.0, -0.0}, signedZeros},
        {{3, 4, 5}, {-1, -2, -3}, kx::FromOffset({100, 200, 300}, {0, 0, 90}, {-1, 1, 1})},
        {{1e300, 1e300, 1}, {1e300, 0, 0}, kx::FromOffset({0, 0, 0}, {45, 0, 0}, {1e10, 1, 1})},
        {{2, 2, 2}, {1, 1, 1}, infinite},
        {{2, 2, 2}, {1, 1, 1}, notANumber},
        {{inf, 1, 1}, {0, 0, 0}, kx::Mat4{}},
        {{1, 1, 1}, {nan, 0, 0}, kx::Mat4{}},
    };
    std::mt19937 random(23);
    std::uniform_real_distribution<double> place(-1e4, 1e4), turn(-180, 180), size(1e-3, 3e3);
    std::uniform_int_distribution<int> pick(0, 2);
    for (int i = 0; i < 20000; ++i) {
        const kx::Mat4 parent = kx::FromOffset({place(random), place(random), place(random)},
                                               {0, pick(random) ? 0 : turn(random), turn(random)},
                                               {1, 1, pick(random) ? 1.0 : -1.0});
        const kx::Mat4 frame = kx::Multiply(
            kx::FromOffset({place(random), 0, place(random)}, {turn(random), 0, turn(random)},
                           {size(random) / 100, 1, size(random) / 100}),
            parent);
        cases.push_back({{size(random), pick(random) ? size(random) : 1e-3, size(random)},
                         {pick(random) ? place(random) : 0.0, place(random), place(random)},
                         frame});
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const kx::Mat4 got = kx::BoxFrame(c.size, c.corner, c.frame);
        const kx::Mat4 want =
            kx::Multiply(kx::Multiply(kx::Scale(c.size.x, c.size.y, c.size.z),
                                      kx::Translate(c.corner.x, c.corner.y, c.corner.z)),
                         c.frame);
        ASSERT_EQ(std::memcmp(got.m.data(), want.m.data(), sizeof got.m), 0) << "case " << i;
    }
}

TEST(BoxJoin, GivesTheBitsOfAddingEveryPointInTurn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Ties of -0 and +0 keep whichever came first, and NaNs are passed over: a join must agree.
    const std::vector<kx::Vec3> points{
        {0.0, -0.0, 5}, {-0.0, 0.0, -0.0}, {nan, 2, 3},  {3, nan, -7}, {-0.0, 1, nan},
        {0.0, -0.0, 0}, {1e300, -1e300, 2}, {-4, 4, -0.0}, {-4, 4, 0.0}};
    for (size_t start = 0; start < 3; ++start)
        for (size_t cut = 0; cut <= points.size(); ++cut) {
            kx::Box one, head, tail;
            for (size_t i = 0; i < start; ++i)
                one.Add(points[i]), head.Add(points[i]);
            for (size_t i = start; i < points.size(); ++i)
                one.Add(points[i]);
            kx::Box mid;
            for (size_t i = start; i < cut && i < points.size(); ++i)
                mid.Add(points[i]);
            for (size_t i = std::max(cut, start); i < points.size(); ++i)
                tail.Add(points[i]);
            head.Join(mid);
            head.Join(tail);
            EXPECT_TRUE(SameBits(head, one)) << "start " << start << " cut " << cut;
        }
    // An empty box joined changes nothing; a box of only NaN x still brings its y and z.
    kx::Box b, none, partial;
    b.Add(kx::Vec3{1, 2, 3});
    kx::Box kept = b;
    b.Join(none);
    EXPECT_TRUE(SameBits(b, kept));
    partial.Add(kx::Vec3{nan, -50, 50});
    kx::Box added = b;
    added.Add(kx::Vec3{nan, -50, 50});
    b.Join(partial);
    EXPECT_TRUE(SameBits(b, added));
}

} // namespace

// The read-back's swap of red and blue, in whatever steps the processor allows, gives the bytes of
// swapping each pixel's first and third in turn, for rows of any length at any alignment, and
// writes nothing past the row.
TEST(RedBlueSwap, GivesTheBytesOfSwappingEachPixelInTurn) {
    std::mt19937 random(7);
    for (size_t offset : {0, 1, 2, 3, 5})
        for (size_t n = 0; n <= 70; ++n) {
            SCOPED_TRACE(testing::Message() << n << " pixels at offset " << offset);
            std::vector<uint8_t> from(offset + 4 * n);
            for (uint8_t& b : from)
                b = (uint8_t)random();
            std::vector<uint8_t> plain(4 * n + 8, 0xA5), swapped(offset + 4 * n + 8, 0xA5);
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* px = from.data() + offset + 4 * i;
                plain[4 * i] = px[2];
                plain[4 * i + 1] = px[1];
                plain[4 * i + 2] = px[0];
                plain[4 * i + 3] = px[3];
            }
            kx::render::SwapRedAndBlue(from.data() + offset, swapped.data() + offset, n);
            EXPECT_EQ(std::vector<uint8_t>(swapped.begin() + offset, swapped.end()), plain);
            EXPECT_EQ(std::vector<uint8_t>(swapped.begin(), swapped.begin() + offset),
                      std::vector<uint8_t>(offset, 0xA5));
        }
}

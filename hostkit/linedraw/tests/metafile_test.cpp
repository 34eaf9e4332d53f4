// The metafile's records read back: coordinates on the 1/100 grid, pictures, the components the
// mask keeps, roof-pitch marks by key 30 and the paper size of the frame.
#include "text_helpers.h"
#include "wiredata.h"

#include <tlos/atomic_file.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Weight, slant and face as a font record stores them. The face stays in UTF-16, so a test can see
// that a name given in UTF-8 was converted on the way out.
struct FontRecord {
    int32_t weight;
    uint8_t italic;
    std::u16string face;
};

// Entries are kept in file order, with points in the metafile's logical units. The frame holds
// left, top, right and bottom in hundredths of a millimetre.
struct Records {
    std::vector<std::vector<std::pair<int32_t, int32_t>>> polylines;
    std::vector<FontRecord> fonts;
    std::vector<std::pair<int32_t, int32_t>> pictures; // destination x, y
    int texts = 0, ellipses = 0;
    int32_t frame[4] = {};
};

// Steps from record to record by each one's stated size, so the bytes must begin with the
// metafile's own header record. The checks are EXPECT because ASSERT cannot be used in a function
// that returns a value; after a broken record the caller still gets what was read so far.
Records Read(const std::string& emf) {
    Records r;
    // Copies the bytes instead of casting the pointer, since string data promises no alignment.
    // The host must be little-endian, as the metafile's numbers are.
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, emf.data() + at, 4);
        return v;
    };
    auto i32 = [&](size_t at) { return static_cast<int32_t>(u32(at)); };
    size_t at = 0;
    while (at + 8 <= emf.size()) {
        const uint32_t type = u32(at), size = u32(at + 4);
        EXPECT_GE(size, 8u);
        EXPECT_EQ(size % 4, 0u);
        // A size of 0 would keep the loop on the same record for ever, and a size running past the
        // end would lead to reads outside the string.
        if (size < 8 || at + size > emf.size())
            break;
        // What the drawing is made of; anything else (a frame rectangle, a brush) is stray.
        static const std::set<uint32_t> kDrawn = {1,  4,  9,  11, 14, 17, 18, 21,
                                                  24, 37, 38, 40, 42, 81, 82, 84};
        EXPECT_TRUE(kDrawn.count(type)) << "stray record of type " << type;
        if (type == 82) {
            // The font description starts 12 bytes into the record, which puts the weight at 28,
            // the italic flag at 32 and the face at 40. The face has room for 32 UTF-16 units, so
            // the loop ends at a zero unit or at byte 104, whichever comes first.
            FontRecord f{i32(at + 28), static_cast<uint8_t>(emf[at + 32]), {}};
            for (size_t c = at + 40; c + 1 < at + 104 && (emf[c] || emf[c + 1]); c += 2)
                f.face.push_back(static_cast<char16_t>(static_cast<uint8_t>(emf[c]) |
                                                       static_cast<uint8_t>(emf[c + 1]) << 8));
            r.fonts.push_back(f);
        }
        // The frame follows 8 bytes of type and size and 16 bytes of bounds, hence offset 24.
        if (type == 1)
            for (int i = 0; i < 4; ++i)
                r.frame[i] = i32(at + 24 + 4 * i);
        // The point count is at 24 and pairs of 32-bit x and y follow from 28, so the second point
        // has its x at 36 and its y at 40.
        if (type == 4) {
            const uint32_t n = u32(at + 24);
            std::vector<std::pair<int32_t, int32_t>> pts;
            for (uint32_t k = 0; k < n; ++k)
                pts.emplace_back(i32(at + 28 + 8 * k), i32(at + 32 + 8 * k));
            r.polylines.push_back(pts);
        }
        if (type == 81)
            r.pictures.emplace_back(i32(at + 24), i32(at + 28));
        if (type == 84)
            ++r.texts;
        if (type == 42)
            ++r.ellipses;
        // The end record closes the walk; bytes after it are not looked at.
        if (type == 14)
            break;
        at += size;
    }
    return r;
}

class Metafile : public ::testing::Test {
protected:
    void SetUp() override {
        // Root part -1 gives an empty drawing, so the segment put in below is its whole content
        // and no model is needed.
        ASSERT_EQ(CreateWireData(-1, 0, 6, 0, 0, &handle), 0);
        w().segments = {{0, 0, 1000, 0}};
    }
    void TearDown() override { DeleteWireData(handle); }
    // Reaches the record behind the handle, so a test can change the drawing's contents between
    // two outputs.
    WIREDATA& w() { return *LookupWireData(handle); }
    // Each call overwrites the same file and parses it at once, so earlier results stay usable for
    // comparison. Options passed here must leave the extra header off, because Read expects the
    // metafile at byte 0.
    Records Output(const WireOutputOptions* o = nullptr, WireOutputResult* res = nullptr) {
        const std::string path = platform::JoinPath(platform::TempDir(), "t.emf");
        EXPECT_EQ(OutputWireDataToFile(handle, path.c_str(), o, res), 0);
        std::string bytes;
        EXPECT_TRUE(platform::ReadFile(path, bytes));
        return Read(bytes);
    }
    // One chain with stations 0, 600 and 1000, which makes two spans (600 and 400) and so two
    // labels. The block is 16 bytes of counts followed by 24 bytes of doubles, 40 in all.
    void Dimensions() {
        const int32_t counts[4] = {3, 0, 0, 0};
        const double values[3] = {0, 600, 1000};
        std::string block(reinterpret_cast<const char*>(counts), 16);
        block.append(reinterpret_cast<const char*>(values), 24);
        ASSERT_EQ(AttachDimensionData(handle, 6, block.data(), (int32_t)block.size()), 0);
    }
    int32_t handle = 0;
};

TEST_F(Metafile, ScaleAndTheHundredthGrid) {
    WireOutputResult res;
    const Records r = Output(nullptr, &res);
    ASSERT_EQ(r.polylines.size(), 1u);
    EXPECT_EQ(r.polylines[0][1].first, 100000) << "1/100 drawing unit per logical unit";
    // 1000 drawing units at 1:100 are 10 mm; the frame adds a pixel and half a pen each side.
    EXPECT_GE(res.frameWidth, 1000);
    EXPECT_LE(res.frameWidth, 1100);
    EXPECT_EQ(res.frameWidth, r.frame[2] - r.frame[0]);
    EXPECT_FLOAT_EQ(res.scale, 0.01f);

    // The fraction shows the order of the steps: truncating first gives 12 * 100 = 1200, while
    // scaling first would give 1290.
    w().segments = {{0, 0, 12.9, 0}};
    WireImage img;
    img.bitmap = QImage(2, 2, QImage::Format_RGB32);
    img.bitmap.fill(Qt::blue);
    img.originX = img.left = 12.9;
    img.originY = img.top = 0;
    img.m11 = 10;
    img.m22 = 10;
    w().images.push_back(img);
    const Records g = Output();
    EXPECT_EQ(g.polylines[0][1].first, 1200) << "segments are truncated before the 100";
    ASSERT_EQ(g.pictures.size(), 1u);
    EXPECT_EQ(g.pictures[0].first, 1290) << "pictures are not";
}

TEST_F(Metafile, MaskAndRoofPitchMarks) {
    Dimensions();
    // View 1 takes six counts where the plan takes four. The fourth announces one pitch mark,
    // which uses three doubles: the pitch 4 and the point (500, 500).
    const int32_t counts[6] = {0, 0, 0, 1, 0, 0};
    const double pitch[3] = {4, 500, 500};
    std::string block(reinterpret_cast<const char*>(counts), 24);
    block.append(reinterpret_cast<const char*>(pitch), 24);
    // Another view kind's pitch marks stay out of this drawing; put them into view 6 by hand.
    ASSERT_EQ(AttachDimensionData(handle, 1, block.data(), (int32_t)block.size()), 0);
    // Appends to a different group from the one being walked, so the loop's range does not change
    // under it.
    for (WireShape& s : w().dimensionGroups[1])
        w().dimensionGroups[6].push_back(s);
    ASSERT_EQ(AttachCaptionText(handle, "caption\r\nsecond line", 0, 0, nullptr, 0, 0), 0);

    const Records all = Output();
    EXPECT_EQ(all.texts, 2 + 2 + 2) << "chain labels, pitch labels, the caption's two lines";
    EXPECT_EQ(all.ellipses, 5) << "dots of the chain";
    WireOutputOptions segmentsOnly;
    segmentsOnly.mask = 0x1;
    WireOutputResult small;
    const Records s = Output(&segmentsOnly, &small);
    EXPECT_EQ(s.texts, 0);
    EXPECT_EQ(s.ellipses, 0);
    EXPECT_EQ(s.polylines.size(), 1u);
    WireOutputOptions dimensionsOnly;
    dimensionsOnly.mask = 0x2;
    WireOutputResult dims;
    const Records d = Output(&dimensionsOnly, &dims);
    EXPECT_GT(d.polylines.size(), 1u) << "the segments are always drawn";
    EXPECT_GT(dims.height, small.height) << "the extent is the dimensions'";

    SetWireDataMetricsF(handle, 30, 0x1000003, 0);
    const Records noPitch = Output();
    // The sizes are unsigned, so the larger count has to stand on the left.
    EXPECT_EQ(all.polylines.size() - noPitch.polylines.size(), 3u) << "the triangle goes";
    EXPECT_EQ(noPitch.ellipses, 5) << "the chain stays";
}

// The font chosen for the dimension texts reaches each of them: metric 20 carries the number
// the library gave its copy of the block.
TEST_F(Metafile, DimensionTextsTakeTheFontOfMetric20) {
    Dimensions();
    // Zeroed first, so that unset fields compare equal when the same block is registered again.
    WireLogFont chosen{};
    chosen.weight = 700;
    chosen.italic = 1;
    std::strcpy(chosen.faceName, "明朝 Test");
    const int32_t number = RegisterWireFont(&chosen);
    ASSERT_GT(number, 0);
    EXPECT_EQ(RegisterWireFont(&chosen), number) << "an equal block keeps its number";
    EXPECT_EQ(RegisterWireFont(nullptr), 0);
    // The font travels as its number in a floating-point metric, so it has to be registered before
    // the metric is set.
    ASSERT_EQ(SetWireDataMetricsF(handle, 20, 0x3000000, number), 0);
    const Records r = Output();
    ASSERT_EQ(r.fonts.size(), 2u) << "one font for each label of the chain";
    for (const FontRecord& f : r.fonts) {
        EXPECT_EQ(f.face, u"明朝 Test");
        EXPECT_EQ(f.weight, 700);
        EXPECT_EQ(f.italic, 1);
    }
    // A number the library never gave leaves the default face.
    ASSERT_EQ(SetWireDataMetricsF(handle, 20, 0x3000000, number + 1000), 0);
    // Setting the unknown number still succeeds; the fallback shows in the output, as weight 500
    // instead of 700.
    for (const FontRecord& f : Output().fonts)
        EXPECT_EQ(f.weight, 500);
}

TEST_F(Metafile, RefusedPathsAndAtomicWrite) {
    EXPECT_EQ(OutputWireDataToFile(handle, "", nullptr, nullptr), WIRE_ERR_ARG);
    EXPECT_EQ(OutputWireDataToFile(handle, nullptr, nullptr, nullptr), WIRE_ERR_ARG);
    EXPECT_EQ(OutputWireDataToFile(handle + 1, "x.emf", nullptr, nullptr), WIRE_ERR_ARG);
    // Missing folders are not created on the way; the write fails with its own error code, apart
    // from the argument errors above.
    const std::string bad = platform::JoinPath(platform::TempDir(), "no/such/folder/t.emf");
    EXPECT_EQ(OutputWireDataToFile(handle, bad.c_str(), nullptr, nullptr), WIRE_ERR_WRITE);
    // A result record that declares 8 bytes gets only its first two fields.
    WireOutputResult res;
    // The 8 bytes cover the size field itself and frameWidth, so the value put into frameHeight
    // below must survive the call.
    res.size = 8;
    res.frameHeight = 12345;
    const std::string path = platform::JoinPath(platform::TempDir(), "r.emf");
    ASSERT_EQ(OutputWireDataToFile(handle, path.c_str(), nullptr, &res), 0);
    // The size comes back as the full 24 bytes even though fewer were filled in.
    EXPECT_EQ(res.size, 24);
    EXPECT_GT(res.frameWidth, 0);
    EXPECT_EQ(res.frameHeight, 12345);
}

} // namespace

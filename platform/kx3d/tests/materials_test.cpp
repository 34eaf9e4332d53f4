// Colour and texture records, their use counts, mappings and texture coordinates.
#include "kx3d_fixture.h"
#include "texhandle/ktb_format.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <functional>

// The record is filled through a few fields and one spare byte, written under an id and read back
// whole; the same id is then followed through enumeration, use counting and deletion, so each step
// relies on the one before it.
TEST_F(Engine, ColourRecordsRoundTripAndEnumerate) {
    KxColorInfo c{};
    c.diffuse[0] = 0.25f;
    c.opacity = 0.5f;
    c.reflection = 0.01f;
    c.mirrorFlag = 1;
    c.pad[0] = 7; // unused bytes are kept as written
    // Id 0 is the default colour, which is there from the start, so a colour that was made has an
    // id above 0.
    int32_t id = Kxi_CreateColor();
    ASSERT_GT(id, 0);
    ASSERT_EQ(Kxi_SetColor(id, &c, "新規色"), 0);
    KxColorInfo back{};
    char name[KX_TEXT_CAPACITY];
    ASSERT_EQ(Kxi_GetColor(id, &back, name), 0);
    // Comparing raw bytes rather than fields is what covers the spare byte: a copy made field by
    // field would lose the 7 and fail here.
    EXPECT_EQ(std::memcmp(&back, &c, sizeof c), 0);
    EXPECT_STREQ(name, "新規色");

    std::vector<int32_t> seen;
    // The walk ends at -1, not at 0, because 0 is a real index and the first one returned.
    for (int32_t i = Kxi_GetTopColorIndex(name); i != -1; i = Kxi_GetNextColorIndex(name))
        seen.push_back(i);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, id}));
    EXPECT_EQ(Kxi_GetMaxColorNum(), 2);

    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    EXPECT_EQ(Kxi_GetColorUsed(0, id), 0);
    Kxi_SetShapeColor(m, s, id);
    // One shape carries the colour by now, so the count goes from 0 to 1; the deletion below
    // succeeds even though the colour is in use.
    EXPECT_EQ(Kxi_GetColorUsedNumEx(id, 0), 1);
    ASSERT_EQ(Kxi_DelColor(id), 0);
    EXPECT_EQ(Kxi_GetShapeColor(m, s), 0); // the shape falls back to the default colour
    EXPECT_LT(Kxi_GetColor(id, &back, name), 0);
    EXPECT_LT(Kxi_DelColor(0), 0);
}

// The second argument of the count chooses where uses are looked for. Each cut is counted twice,
// with a scope that leaves the buffer out (1, 5) and one that takes it in (3, 11), so a cut object
// goes from 0 uses to being found.
TEST_F(Engine, TheCopyBufferCountsAsAUseOfAColourOnlyWhenTheScopeAsksForIt) {
    KxColorInfo c{};
    const int32_t id = Kxi_CreateColor();
    ASSERT_EQ(Kxi_SetColor(id, &c, "切り取り色"), 0);
    const int32_t m = Kxi_CreateModel();
    const int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    Kxi_SetShapeColor(m, s, id);
    ASSERT_EQ(Kxi_CutShapeToBuffer(m, s), 0);
    EXPECT_EQ(Kxi_GetColorUsedNumEx(id, 1), 0);
    EXPECT_EQ(Kxi_GetColorUsedNumEx(id, 3), 1);
    const int32_t part = Kxi_CreateChildParts(0);
    ASSERT_GT(part, 0);
    Kxi_SetPartsColor(part, id);
    // Cutting a part leaves the shape cut earlier in the buffer. The final count of 2 needs both
    // to be there still.
    ASSERT_EQ(Kxi_CutPartsToBuffer(part), 0);
    EXPECT_EQ(Kxi_GetColorUsedNumEx(id, 5), 0);
    EXPECT_EQ(Kxi_GetColorUsedNumEx(id, 11), 2) << "the cut shape and the cut part";
}

TEST_F(Engine, MappingSizesCrossInTheDisplayUnit) {
    int32_t t = Kxi_CreateTexture("/nowhere/wood.bmp");
    ASSERT_GE(t, 0);
    Kxi_SetUnit(KX_UNIT_CM);
    ASSERT_EQ(Kxi_SetTextureInfo(t, 4, 0, 90, 60, 3, 1, 90), 0); // sizes: 90 cm by 60 cm
    Kxi_SetTextureOffset(t, 10, 5);
    Kxi_SetUnit(KX_UNIT_MM);
    int32_t method, dir, mod, rev;
    float h, v, rot, ox, oy;
    Kxi_GetTextureInfo(t, &method, &dir, &h, &v, &mod, &rev, &rot);
    EXPECT_EQ(std::make_tuple(method, dir, mod, rev), std::make_tuple(4, 0, 3, 1));
    // 90 was set while the unit was centimetres and is read in millimetres: 90 * 10 = 900. The
    // offset of 10 becomes 100 in the same way, while the rotation is an angle and stays 90.
    EXPECT_FLOAT_EQ(h, 900);
    EXPECT_FLOAT_EQ(v, 600);
    EXPECT_FLOAT_EQ(rot, 90);
    Kxi_GetTextureOffset(t, &ox, &oy);
    EXPECT_FLOAT_EQ(ox, 100);
    // Repeat counts are plain numbers in every unit.
    Kxi_SetTextureInfo(t, 0, 0, 2, 3, 1, 0, 0);
    // The counts were set in millimetres. Were they taken for lengths, the 2 would read back as
    // 0.002 in metres.
    Kxi_SetUnit(KX_UNIT_M);
    Kxi_GetTextureInfo(t, &method, &dir, &h, &v, &mod, &rev, &rot);
    EXPECT_FLOAT_EQ(h, 2);
    char name[KX_TEXT_CAPACITY], path[520];
    Kxi_GetTextureName(t, name);
    Kxi_GetTextureFilename(t, path);
    EXPECT_STREQ(name, "wood.bmp");
    EXPECT_STREQ(path, "/nowhere/wood.bmp");
    // The file is missing: no image, and the texture is listed as unloaded.
    EXPECT_LT(Kxi_GetImageIndex(t), 0);
    // The walk over unloaded textures also writes each path to the buffer; with one missing file
    // the next step already gives -1.
    EXPECT_EQ(Kxi_GetUnloadedImageTop(path), t);
    EXPECT_EQ(Kxi_GetUnloadedImageNext(path), -1);
}

namespace {
// The range of u over a shape's top face (face group 0).
float TopFaceURange(int32_t m, int32_t s) {
    // The first call only asks for the vertex count, since the buffer for the second has to be
    // sized before it is filled. Outputs that are not wanted are passed as null.
    uint16_t n = 0;
    Kxi_GetPrimitiveArrange(m, s, 0, &n, nullptr, nullptr, nullptr);
    std::vector<float> uv(n * 2);
    Kxi_GetPrimitiveDetail(m, s, 0, nullptr, nullptr, uv.data(), nullptr, nullptr, nullptr,
                           nullptr);
    // The bounds start inverted so that the first vertex replaces both. With no vertices the
    // result is -2e9, which matches no expected repeat count, so an empty face fails the test
    // instead of passing as 0.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < n; ++i) {
        // Coordinates lie as u, v pairs, so u is at the even places.
        lo = std::min(lo, uv[2 * i]);
        hi = std::max(hi, uv[2 * i]);
    }
    return hi - lo;
}
} // namespace

TEST_F(Engine, TextureCoordinatesFollowTheMapping) {
    int32_t m;
    int32_t p = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    // The top face is 2000 mm by 1000 mm; the u ranges expected below are worked out from the 2000
    // mm side.
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{2000, 1000, 500};
    Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    int32_t t = Kxi_CreateTexture("/tmp/tile.png");
    auto topU = [&] { return TopFaceURange(m, s); };
    Kxi_SetTextureInfo(t, 0, 0, 3, 1, 1, 0, 0); // parallel along z, 3 repeats across
    ASSERT_EQ(Kxi_SetPartsTexture(p, t), 0);
    Kxi_CalcPartsTexture(p);
    // The texture was given to the part, yet the shape of its model reports it.
    EXPECT_EQ(Kxi_GetShapeTexture(m, s), t);
    EXPECT_NEAR(topU(), 3, 1e-4);
    Kxi_SetTextureInfo(t, 4, 0, 500, 500, 1, 0, 0); // a 500 mm tile over 2 m
    Kxi_CalcShapeTexture(m, s);
    // With mapping 4 the two numbers are tile sizes in millimetres, so u runs over 2000 / 500 = 4
    // tiles.
    EXPECT_NEAR(topU(), 4, 1e-4);
    // A face group can carry its own texture; it wins over the shape's.
    int32_t t2 = Kxi_CreateTexture("/tmp/other.png");
    Kxi_SetPrimitiveTexture(m, s, 0, t2);
    EXPECT_EQ(Kxi_GetTexture(m, s, 0, 0, 0), t2);
    // Face group 1 has no texture of its own and still shows the shape's.
    EXPECT_EQ(Kxi_GetTexture(m, s, 1, 0, 0), t);
    EXPECT_EQ(Kxi_GetTextureUsed(t2), 1);
    // Held coordinates survive mapping changes.
    Kxi_RemovePrimitiveTexture(m, s, 0);
    // The shape's own mapping is laid again before the hold, so the coordinates held are the ones
    // with a range of 4.
    Kxi_CalcShapeTexture(m, s);
    Kxi_SetShapeHoldTCoord(m, s);
    EXPECT_EQ(Kxi_ChkShapeHoldTCoord(m, s), 1);
    // Seven repeats would give a range of 7 if the recalculation below did not respect the hold.
    Kxi_SetTextureInfo(t, 0, 0, 7, 1, 1, 0, 0);
    Kxi_CalcShapeTexture(m, s);
    EXPECT_NEAR(topU(), 4, 1e-4);
    // Deleting a texture takes it off everything.
    Kxi_DeleteTexture(t);
    EXPECT_EQ(Kxi_GetShapeTexture(m, s), -1);
    EXPECT_LT(Kxi_CheckTextureIndex(t), 0);
}

// After a paste the coordinates are computed and laid on the faces: an earlier backup of the
// part or the shape (the texture dialog's, a texture row taken off in the tree) is not brought
// back, so the texture just pasted stays.
TEST_F(Engine, LayingTextureCoordinatesKeepsThePastedTexture) {
    int32_t m;
    int32_t p = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{2000, 1000, 500};
    Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    auto topU = [&] { return TopFaceURange(m, s); };
    // Both backups are taken while nothing has a texture. If laying the coordinates brought one
    // back, the pasted texture would be gone and the index check below would fail.
    ASSERT_EQ(Kxi_BackupParts(p), 0);
    ASSERT_EQ(Kxi_BackupShapeTexture(m, s), 0);
    // One row for each way to paste, through the part or directly on the shape, with the call that
    // lays the coordinates afterwards.
    struct Case {
        const char* what;
        std::function<int32_t(int32_t)> paste, lay;
    } cases[] = {
        {"part", [&](int32_t t) { return Kxi_SetPartsTexture(p, t); },
         [&](int32_t) { return Kxi_RestorePartsTexture(p, 0); }},
        {"shape", [&](int32_t t) { return Kxi_SetShapeTexture(m, s, t); },
         [&](int32_t) { return Kxi_RestoreShapeTexture(m, s, 0); }},
    };
    // The part is laid with 3 repeats and the shape with 5, so coordinates left over from the
    // first row cannot satisfy the second.
    float repeats = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t t = Kxi_CreateTexture("/tmp/tile.png");
        Kxi_SetTextureInfo(t, 0, 0, repeats, 1, 1, 0, 0);
        ASSERT_EQ(c.paste(t), 0);
        EXPECT_EQ(c.lay(t), 0);
        EXPECT_EQ(Kxi_GetShapeTexture(m, s), t);
        EXPECT_NEAR(topU(), repeats, 1e-4);
        repeats += 2;
    }
    // The model holds a single shape, so s + 1 names none; the part index below is likewise far
    // past the parts made here.
    EXPECT_LT(Kxi_RestoreShapeTexture(m, s + 1, 0), 0);
    EXPECT_LT(Kxi_RestorePartsTexture(p + 100, 0), 0);
}

TEST_F(Engine, BitmapHeadersAreMeasured) {
    std::string dir = platform::TempDir();
    // A 3 x 2, 24-bit picture followed by other data, as model and colour files carry it.
    std::string bmp(54, '\0');
    // Bitmap headers are little-endian, so the lowest byte goes first whatever the byte order of
    // the machine.
    auto put32 = [&](size_t o, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[o + i] = (char)(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    // The file size field covers header and pixels. A row of three 24-bit pixels is 9 bytes,
    // padded to 12, and two rows make 24.
    put32(2, 54 + 24);
    put32(10, 54);
    put32(14, 40);
    put32(18, 3);
    put32(22, 2);
    bmp[26] = 1;
    bmp[28] = 24;
    // The file is 82 bytes long with the trailing text, but the length reported has to be 78,
    // where the picture ends and the other data starts.
    std::string file = bmp + std::string(24, '\x7f') + "BODY";
    ASSERT_TRUE(platform::WriteFileAtomic(dir + "/a.k3d", file));
    int32_t w = 0, h = 0, bits = 0, len = 0;
    ASSERT_EQ(Kxi_GetBmpSize((dir + "/a.k3d").c_str(), &w, &h, &bits, &len), 0);
    EXPECT_EQ(std::make_tuple(w, h, bits, len), std::make_tuple(3, 2, 24, 78));
    // Broken or missing pictures are an error, never a crash.
    ASSERT_TRUE(platform::WriteFileAtomic(dir + "/short.bmp", bmp.substr(0, 20)));
    EXPECT_NE(Kxi_GetBmpSize((dir + "/short.bmp").c_str(), &w, &h, &bits, &len), 0);
    // This one is long enough for a header and lacks the signature.
    ASSERT_TRUE(platform::WriteFileAtomic(dir + "/text.bmp", std::string(64, 'x')));
    EXPECT_NE(Kxi_GetBmpSize((dir + "/text.bmp").c_str(), &w, &h, &bits, &len), 0);
    EXPECT_NE(Kxi_GetBmpSize((dir + "/missing.bmp").c_str(), &w, &h, &bits, &len), 0);
}

TEST_F(Engine, BitmapHeadersWithSizesOrDepthsNoBitmapHasAreRefused) {
    const std::string dir = platform::TempDir(), path = dir + "/odd.bmp";
    // The 91-byte header of a picture (width, height and depth as given) with its body.
    auto bmp = [](uint32_t infoSize, int64_t width, int64_t height, uint16_t depth) {
        std::string b(91, '\0');
        auto put = [&](size_t at, uint64_t v, int n) {
            for (int i = 0; i < n; ++i)
                b[at + i] = (char)(v >> (8 * i));
        };
        b[0] = 'B';
        b[1] = 'M';
        put(2, 91, 4);
        put(10, 54, 4);
        put(14, infoSize, 4);
        // The old 12-byte header keeps width and height in 16 bits each, which moves the planes
        // and depth fields to other offsets than in the 40-byte one.
        if (infoSize == 12) {
            put(18, (uint64_t)width, 2);
            put(20, (uint64_t)height, 2);
            put(22, 1, 2);
            put(24, depth, 2);
        } else {
            put(18, (uint64_t)width, 4);
            put(22, (uint64_t)height, 4);
            put(26, 1, 2);
            put(28, depth, 2);
        }
        return b;
    };
    // A negative height means rows stored from the top down and is reported as positive.
    // -2147483647 can be turned round, but -2147483648 has no positive 32-bit counterpart, so the
    // two rows stand on either side of that limit.
    struct Case {
        const char* what;
        std::string bytes;
        int32_t height; // 0: refused
    } cases[] = {
        {"height -2147483648", bmp(40, 3, INT32_MIN, 24), 0},
        {"height -2147483647, top-down", bmp(40, 3, -INT32_MAX, 24), INT32_MAX},
        {"width 2147483648", bmp(40, int64_t(1) << 31, 2, 24), 0},
        {"depth 0", bmp(40, 3, 2, 0), 0},
        {"depth 2", bmp(40, 3, 2, 2), 0},
        {"depth 33", bmp(40, 3, 2, 33), 0},
        {"depth 65535", bmp(40, 3, 2, 65535), 0},
        {"old header, depth 7", bmp(12, 3, 2, 7), 0},
        {"depth 1", bmp(40, 3, 2, 1), 2},
        {"depth 4", bmp(40, 3, 2, 4), 2},
        {"depth 8", bmp(40, 3, 2, 8), 2},
        {"depth 16", bmp(40, 3, 2, 16), 2},
        {"depth 32, top-down", bmp(40, 3, -2, 32), 2},
        {"old header, depth 24", bmp(12, 3, 2, 24), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::WriteFileAtomic(path, c.bytes));
        int32_t w = -1, h = -1, bits = -1, len = -1;
        const int32_t rc = Kxi_GetBmpSize(path.c_str(), &w, &h, &bits, &len);
        if (c.height == 0) {
            EXPECT_EQ(rc, KX_ERR);
        } else {
            ASSERT_EQ(rc, KX_OK);
            EXPECT_EQ(w, 3);
            EXPECT_EQ(h, c.height);
            // The pixels would end at 54 + 24 = 78, yet 91 is expected. Together with the 78 found
            // in an 82-byte file by the test above, this ties the length to the header's size
            // field, neither computed from the pixels nor taken from the file's length.
            EXPECT_EQ(len, 91);
        }
    }
}

// The keys 1 and 4 of the style file match the low digits of the work ids given to two of the
// parts. The third part gets no id and shows that such parts are left alone.
TEST_F(Engine, MaterialChangerLaysStyleTexturesByWorkKind) {
    std::string dir = platform::TempDir();
    ASSERT_TRUE(platform::WriteFileAtomic(dir + "/style.ini",
                                          "[Material]\r\n1=floor.png\r\n4=roof.png\r\n"));
    int32_t room = BoxPart(0, {1000, 1000, 100}), roof = BoxPart(0, {1000, 1000, 100});
    int32_t plain = BoxPart(0, {1000, 1000, 100});
    Kxi_SetWorkPartsID(room, 0x10000001, 0);
    Kxi_SetWorkPartsID(roof, 0x10000004, 0);
    Kxi_SetOrgMaterial();
    ASSERT_EQ(Kxi_beginChangeMaterial((dir + "/style.ini").c_str()), 0);
    // The result of 2 agrees with the two parts that have a work id, out of three in the scene.
    EXPECT_EQ(Kxi_ChangeMaterial(1, 0, 0), 2);
    Kxi_endChangeMaterial();
    char path[520];
    int32_t t = Kxi_GetShapeTexture(Kxi_GetPartsModelIndex(roof), 0);
    ASSERT_GE(t, 0);
    Kxi_GetTextureFilename(t, path);
    // The style file names only roof.png; the texture's path is that name in the folder of the
    // style file.
    EXPECT_EQ(std::string(path), dir + "/roof.png");
    EXPECT_EQ(Kxi_GetShapeTexture(Kxi_GetPartsModelIndex(plain), 0), -1);
    EXPECT_LT(Kxi_beginChangeMaterial((dir + "/none.ini").c_str()), 0);
}

// The file is built by hand, opened through the library's own exported functions, and the
// resulting handle is passed to the engine as an integer.
TEST_F(Engine, TextureFileTagsThroughTheTextureLibrary) {
    // A picture followed by an attribute block, as the suite's texture files are.
    ktb::BlockWriter w;
    w.AddString(ktb::kClassAttribute, ktb::tag::kComment, acp::Encode("木目の床"));
    w.AddInt(ktb::kClassAttribute, ktb::tag::kPrice, 12800);
    std::string picture(54, '\0');
    picture[0] = 'B';
    picture[1] = 'M';
    // The picture's size field says 54, exactly the header, so the attribute block begins right
    // behind it.
    picture[2] = 54;
    std::string path = platform::TempDir() + "/floor.ktb";
    ASSERT_TRUE(platform::WriteFileAtomic(path, picture + w.Build(1)));

    void* lib = dlopen((platform::LibraryDir() + "/libtexhandle.so").c_str(), RTLD_NOW);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(lib, "OpenKTB"));
    auto close = reinterpret_cast<int32_t (*)(void*)>(dlsym(lib, "CloseKTB"));
    void* h = open(path.c_str());
    ASSERT_NE(h, nullptr);
    char text[1024];
    int32_t price = -1;
    EXPECT_EQ(Kxi_KTBGetAttributeData((intptr_t)h, "コメント", text), 0);
    EXPECT_STREQ(text, "木目の床");
    EXPECT_EQ(Kxi_KTBGetAttributeLong((intptr_t)h, "金額", &price), 0);
    EXPECT_EQ(price, 12800);
    // An attribute stored as a number can also be read as text, in decimal digits.
    EXPECT_EQ(Kxi_KTBGetAttributeData((intptr_t)h, "金額", text), 0);
    EXPECT_STREQ(text, "12800");
    // No attribute was written under this name. The read fails and also clears its output: the
    // text loses the earlier 12800, and the price below goes back to 0.
    EXPECT_LT(Kxi_KTBGetAttributeData((intptr_t)h, "備考", text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_LT(Kxi_KTBGetAttributeLong((intptr_t)h, "備考", &price), 0);
    EXPECT_EQ(price, 0);
    EXPECT_LT(Kxi_KTBGetAttributeLong(0, "金額", &price), 0);
    // The handle has to be closed before the library is unloaded, because the close function lives
    // in that library.
    close(h);
    dlclose(lib);
}

// Material data with a texture library of the third level: what a file carries reaches the
// engine's colours and textures, follows their changes, and a colour material file is saved and
// read back. The stand-in library records in its data what Hostkit handed it.
#include "binders.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include "ktb_fixtures.h"
#include <tlos/paths.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Bitmap() {
    return ktbtest::Bitmap(2, 2);
}

std::string Path(const std::string& name) {
    return platform::JoinPath(platform::TempDir(), name);
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(const void* p, size_t n) {
    return std::string(static_cast<const char*>(p), n);
}

// The stand-in's material data of a file: its total length first.
std::string FileData(const std::string& tail) {
    // The length counts itself and the mark, so its four bytes are reserved here and filled in
    // last: "wood grain" gives 4 + 1 + 10 = 15.
    std::string d(4, '\0');
    d += 'F';
    d += tail;
    const int32_t total = (int32_t)d.size();
    std::memcpy(d.data(), &total, 4);
    return d;
}

HKIT_ColorRecord Colour(float red) {
    HKIT_ColorRecord c{};
    c.first[0] = red;
    c.second[1] = 0.5f;
    c.opacity = 0.75f;
    c.shininess = 0.4f;
    c.method = 3;
    return c;
}

// A colour material file: its colour and name, its material data, and a reflection tag.
std::string ColourFile(const HKIT_ColorRecord& c, const std::string& name,
                       const std::string& data) {
    ktb::BlockWriter w;
    // The name sits in a fixed field of 32 bytes behind the colour record. Replacing equal counts
    // keeps that length as long as the name is no longer than 32 bytes, and the count is in bytes,
    // not characters: "オーク" takes 9.
    std::string padded(32, '\0');
    padded.replace(0, name.size(), name);
    w.AddBinary(2, "色データ", Bytes(&c, sizeof c) + padded);
    w.AddBinary(2, "材質データ", data);
    std::string reflection(13, '\0');
    reflection[4] = (char)255;
    w.AddBinary(2, "反射方法", reflection);
    return Bitmap() + w.Build(1);
}

// Block 300 of a colour or a texture, "(none)" when it has none.
std::string AttachedTo(int32_t (*get)(int32_t, int32_t, void*, int32_t), int32_t index) {
    // A null buffer with size 0 only asks for the size. A negative answer means there is no block,
    // which stays distinct from an attached block of no bytes, returned as an empty string.
    const int32_t size = get(index, 300, nullptr, 0);
    if (size < 0)
        return "(none)";
    std::string s((size_t)size, '\0');
    get(index, 300, s.data(), size);
    return s;
}
std::string Attached(int32_t color) {
    return AttachedTo(&Kxi_GetColorExtendBlockData, color);
}
std::string AttachedToTexture(int32_t texture) {
    return AttachedTo(&Kxi_GetTextureExtendBlockData, texture);
}

std::string BlockData(HKIT_MaterialBlock block) {
    const uint8_t* data = nullptr;
    int32_t size = -1;
    if (KTMGetDataPointer(block, &data, &size) != 0)
        return "(no block)";
    // The bytes are copied out, so a test can hold the old content while it updates the block. A
    // null pointer with a successful result stands for an empty block, unlike the failure above.
    return data ? Bytes(data, (size_t)size) : std::string();
}

// Copying with memcpy allows offsets such as 73 or 105, where a direct read would be misaligned.
// The offset is not checked, so the caller must know that the string is long enough.
template <class T> T At(const std::string& s, size_t offset) {
    T v{};
    std::memcpy(&v, s.data() + offset, sizeof v);
    return v;
}

class MaterialData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(KTBIF::GetInstance().Load(FAKE_TEXTURE_LEVEL3), 1);
        ASSERT_EQ(KTBIF::GetInstance().GetApiLevel(), 3);
        ASSERT_EQ(IKX3DInterface::GetInstance().IsLoaded(), 1);
        ASSERT_EQ(Kxi_Initialize(), 0);
    }
    void TearDown() override {
        Kxi_Terminate();
        KTBIF::GetInstance().Load(".\\Texhandle.dll");
    }
};

} // namespace

TEST_F(MaterialData, AColourFileBringsItsColourNameAndDataIntoTheEngine) {
    const HKIT_ColorRecord stored = Colour(0.25f);
    const std::string data = FileData("wood grain");
    const std::string file = Path("oak.ktm"), texture = Path("plain.ktm");
    Write(file, ColourFile(stored, "オーク", data));
    // This file has a tag but neither colour nor material data, and serves as the counterexample
    // below.
    ktb::BlockWriter plain;
    plain.AddInt(1, "価格", 100);
    Write(texture, Bitmap() + plain.Build(1));

    EXPECT_EQ(IsKtmColorFile(file.c_str()), 1);
    EXPECT_EQ(IsKtmColorFile(texture.c_str()), 0);

    // The library's colour replaces what the tags give.
    HKIT_KtmHandle h = 0;
    ASSERT_EQ(KTMOpen(file.c_str(), &h), 0);
    HKIT_ColorRecord desc{};
    EXPECT_EQ(KTMGetMaterialDesc(h, &desc), 0);
    EXPECT_EQ(Bytes(&desc, 68), Bytes(&stored, 68));
    KTMClose(h);
    ASSERT_EQ(KTMOpen(texture.c_str(), &h), 0);
    EXPECT_EQ(KTMGetMaterialDesc(h, &desc), 0);
    EXPECT_FLOAT_EQ(desc.specular[0], 0.2f); // no colour in the file: the material default
    HKIT_MaterialBlock empty = 0;
    EXPECT_EQ(KTMCreateData(h, &empty), 0); // a file without data gives an empty block
    EXPECT_EQ(BlockData(empty), "");
    KTMDeleteData(empty);
    KTMClose(h);

    // Reading the colour material as the main program does.
    HKIT_ColorRecord read{};
    // The name starts out filled to show that its old content is replaced, not added to.
    std::string name = "previous";
    HKIT_MaterialBlock block = 0;
    EXPECT_EQ(LoadKtmColorExtendInfo(file.c_str(), &read, &name, &block), 0);
    EXPECT_EQ(Bytes(&read, 68), Bytes(&stored, 68));
    // The name comes back at a fixed 31 bytes with its padding kept: the 9 bytes of "オーク" are
    // followed by 22 zeros. Code that wants the bare name has to stop at the first zero.
    EXPECT_EQ(name.size(), 31u);
    EXPECT_EQ(name, std::string("オーク") + std::string(31 - std::strlen("オーク"), '\0'));
    EXPECT_EQ(BlockData(block), data);

    // Attached to a colour, it compares equal to the block it came from.
    const int32_t color = Kxi_CreateColor();
    EXPECT_EQ(Attached(color), "(none)");
    // The answers are the reverse of what memcmp suggests: 0 means the colour's data differs from
    // the block, here because it has none, and -1 below means they are equal.
    EXPECT_EQ(CompKtmColorExtendInfo(block, color), 0);
    EXPECT_EQ(SetKtmColorExtendInfo(color, block), 0);
    EXPECT_EQ(Attached(color), data);
    EXPECT_EQ(CompKtmColorExtendInfo(block, color), -1);
    const int32_t other = Kxi_CreateColor();
    // This one call opens the file, reads its data and attaches it, which took a load and a set
    // above.
    EXPECT_EQ(CreateKtmColorExtendInfo(other, file.c_str()), 0);
    EXPECT_EQ(Attached(other), data);
    EXPECT_EQ(CreateKtmColorExtendInfo(other, Path("missing.ktm").c_str()), HKIT_ERR_OPEN);
    KTMDeleteData(block);

    // Without a block only the colour and the name are read.
    EXPECT_EQ(LoadKtmColorExtendInfo(file.c_str(), &read, nullptr, nullptr), 0);
}

TEST_F(MaterialData, AColourChangeRebuildsTheAttachedDataAndAPlainColourIsLeftAlone) {
    const std::string file = Path("oak.ktm");
    const std::string data = FileData("grain");
    Write(file, ColourFile(Colour(0.25f), "oak", data));
    const int32_t color = Kxi_CreateColor(), plain = Kxi_CreateColor();
    ASSERT_EQ(CreateKtmColorExtendInfo(color, file.c_str()), 0);

    KxColorInfo changed{};
    changed.ambient[0] = 0.9f;
    changed.opacity = 0.5f;
    ASSERT_EQ(Kxi_SetColor(color, &changed, "dark oak"), 0);
    ASSERT_EQ(Kxi_SetColor(plain, &changed, "plain"), 0);
    // The update reads the colour and name from the engine, so the new values must have been set
    // there first.
    EXPECT_EQ(UpdateKtmColorExtendInfo(color), 0);
    EXPECT_EQ(UpdateKtmColorExtendInfo(plain), 0);

    const std::string now = Attached(color);
    // The rebuilt data is 4 bytes of length, 1 mark, 68 of colour, 32 of name and 4 for the size
    // of the data handed in: 109 in all, which puts the fields at offsets 0, 4, 5, 73 and 105.
    ASSERT_EQ(now.size(), 109u);
    EXPECT_EQ(now[4], 'C');
    KxColorInfo engine{};
    char engineName[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(color, &engine, engineName);
    EXPECT_EQ(now.substr(5, 68), Bytes(&engine, 68)); // the engine's current colour
    EXPECT_STREQ(now.c_str() + 73, "dark oak");
    // The old data is "grain" behind its length and mark, so the value here is 4 + 1 + 5 = 10.
    EXPECT_EQ(At<int32_t>(now, 105), (int32_t)data.size()); // handed the old data
    // The update of the plain colour answered 0 as well, so success does not mean that data was
    // attached.
    EXPECT_EQ(Attached(plain), "(none)");
}

TEST_F(MaterialData, ATextureSettingsChangeHandsTheEngineSettingsOverAsOneRecord) {
    const std::string file = Path("tile.ktm");
    Write(file, ColourFile(Colour(0.5f), "tile", FileData("tile data")));
    const int32_t texture = Kxi_CreateTexture(file.c_str());
    ASSERT_GE(texture, 0);
    ASSERT_EQ(CreateKtmTextureExtendInfo(texture, file.c_str()), 0);
    EXPECT_EQ(AttachedToTexture(texture), FileData("tile data"));

    struct Case {
        int32_t method, splitMethod, sizes;
    };
    // The engine's single method number is spread over two fields of the record, at offsets 12 and
    // 20: method 5 becomes 1 and 1, method 4 becomes 0 and 1.
    for (const Case c : {Case{1, 1, 0}, Case{5, 1, 1}, Case{4, 0, 1}}) {
        SCOPED_TRACE(c.method);
        ASSERT_EQ(Kxi_SetTextureInfo(texture, c.method, 2, 1500.0f, 250.0f, 3, 1, 30.0f), 0);
        ASSERT_EQ(Kxi_SetTextureTransRefInfo(texture, 2, 40, 1.25, 7), 0);
        const float specular[3] = {0.1f, 0.2f, 0.3f}, emission[3] = {0.4f, 0.5f, 0.6f};
        ASSERT_EQ(Kxi_SetTextureSpecularEmission(texture, specular, emission, 0.7f), 0);
        // The size has to be read before the update replaces the data. The first round starts from
        // 4 + 1 + 9 = 14 bytes, and each later one from the result of the round before.
        const int32_t before = At<int32_t>(AttachedToTexture(texture), 0);
        EXPECT_EQ(UpdateKtmTextureExtendInfo(texture), 0);

        const std::string d = AttachedToTexture(texture);
        ASSERT_GT(d.size(), 118u);
        ASSERT_EQ(d[4], 'T');
        // The record follows the length and the mark and takes 109 bytes, so the file name's
        // length stands at 5 + 109 = 114 and the name itself at 118.
        const std::string r = d.substr(5, 109);
        EXPECT_EQ(At<int32_t>(r, 0), 1);
        EXPECT_EQ(At<int32_t>(r, 4), -1);
        EXPECT_EQ(At<int32_t>(r, 8), 0);
        EXPECT_EQ(At<int32_t>(r, 12), c.splitMethod);
        EXPECT_EQ(At<int32_t>(r, 16), 2);
        EXPECT_EQ(At<int32_t>(r, 20), c.sizes);
        // The engine was given floats while the record holds doubles. These values are exact in
        // both, so the comparison needs no wider tolerance.
        EXPECT_DOUBLE_EQ(At<double>(r, 24), 1500.0);
        EXPECT_DOUBLE_EQ(At<double>(r, 32), 250.0);
        EXPECT_EQ(At<int32_t>(r, 40), 3);
        EXPECT_EQ(At<int32_t>(r, 44), 1);
        EXPECT_DOUBLE_EQ(At<double>(r, 48), 30.0);
        EXPECT_EQ(At<int32_t>(r, 68), 2);                // reflection code
        EXPECT_EQ((uint8_t)r[72], 60);                   // level 100 - opacity byte
        EXPECT_FLOAT_EQ(At<float>(r, 73), 1.25f);        // refraction
        EXPECT_FLOAT_EQ(At<float>(r, 77), 7.0f);         // reflectance
        // Seven packed floats start at 81: three of specular, three of emission, then shininess.
        // They end at 81 + 28 = 109, the end of the record.
        EXPECT_FLOAT_EQ(At<float>(r, 81 + 8), 0.3f);     // specular blue
        EXPECT_FLOAT_EQ(At<float>(r, 81 + 20), 0.6f);    // emission blue
        EXPECT_FLOAT_EQ(At<float>(r, 81 + 24), 0.7f);    // shininess
        char engineFile[KX_TEXT_CAPACITY * 2] = {};
        Kxi_GetTextureFilename(texture, engineFile);
        const int32_t length = At<int32_t>(d, 114);
        // The name is stored by length without a terminating zero, and the size of the earlier
        // data follows directly: a name of 20 bytes would put it at 138.
        EXPECT_EQ(d.substr(118, (size_t)length), std::string(engineFile));
        EXPECT_EQ(At<int32_t>(d, 118 + (size_t)length), before);
    }
    // A texture without attached data stays without.
    const int32_t bare = Kxi_CreateTexture(file.c_str());
    EXPECT_EQ(UpdateKtmTextureExtendInfo(bare), 0);
    EXPECT_EQ(AttachedToTexture(bare), "(none)");
}

TEST_F(MaterialData, BlocksAreRebuiltFromSettingsAndSavedIntoAColourFile) {
    HKIT_MaterialBlock block = 0;
    EXPECT_EQ(KTMCreateData(0, nullptr), HKIT_ERR_NULL);
    // A handle of 0 is allowed and gives an empty block that the updates below can fill.
    ASSERT_EQ(KTMCreateData(0, &block), 0);
    EXPECT_EQ(BlockData(block), "");

    const HKIT_ColorRecord c = Colour(0.8f);
    // Both refused calls must leave the block empty, which the earlier size of 0 checked below
    // confirms.
    EXPECT_EQ(KTMUpdateDataByMaterial(block, &c, nullptr), HKIT_ERR_NULL);
    EXPECT_EQ(KTMUpdateDataByMaterial(0, &c, "x"), HKIT_ERR_NULL);
    EXPECT_EQ(KTMUpdateDataByMaterial(block, &c, "walnut"), 0);
    std::string d = BlockData(block);
    ASSERT_EQ(d.size(), 109u);
    EXPECT_EQ(d.substr(5, 68), Bytes(&c, 68));
    EXPECT_STREQ(d.c_str() + 73, "walnut");
    EXPECT_EQ(At<int32_t>(d, 105), 0); // there was no data before

    // The file update passes the name the pointer gives; without a name nothing changes.
    const char* name = "cherry";
    EXPECT_EQ(KTMUpdateColorFile(block, &c, nullptr), HKIT_ERR_NULL);
    EXPECT_STREQ(BlockData(block).c_str() + 73, "walnut");
    EXPECT_EQ(KTMUpdateColorFile(block, nullptr, &name), -1);
    EXPECT_EQ(KTMUpdateColorFile(block, &c, &name), 0);
    d = BlockData(block);
    EXPECT_STREQ(d.c_str() + 73, "cherry");
    // Each update receives what the one before it produced, so the full 109 bytes are reported
    // here instead of 0.
    EXPECT_EQ(At<int32_t>(d, 105), 109); // handed the walnut data

    unsigned char texRecord[109] = {};
    texRecord[12] = 2;
    EXPECT_EQ(KTMUpdateDataByTexture(block, texRecord, "tile.bmp"), 0);
    d = BlockData(block);
    EXPECT_EQ(d[4], 'T');
    // The record lies behind the 4 bytes of length and the mark, so its byte 12 is found at 17.
    EXPECT_EQ(d[5 + 12], 2);

    // Saved with its picture, the colour file reads back whole.
    const std::string picture = Path("cherry.bmp"), file = Path("cherry.ktm");
    Write(picture, Bitmap());
    const char *path = file.c_str(), *bitmap = picture.c_str();
    EXPECT_EQ(KTMSaveColorFile(&path, &name, nullptr, &c, block), -1);
    EXPECT_EQ(KTMSaveColorFile(&path, &name, &bitmap, nullptr, block), -1);
    // The library's 2 is passed on unchanged and the file is complete, so a caller must not take a
    // nonzero result for a failure.
    EXPECT_EQ(KTMSaveColorFile(&path, &name, &bitmap, &c, block), 2); // the library's result
    HKIT_ColorRecord read{};
    std::string readName;
    HKIT_MaterialBlock readBlock = 0;
    ASSERT_EQ(LoadKtmColorExtendInfo(file.c_str(), &read, &readName, &readBlock), 0);
    EXPECT_EQ(Bytes(&read, 68), Bytes(&c, 68));
    // Comparing as a C string stops at the first zero and so ignores the padding that the name
    // carries.
    EXPECT_STREQ(readName.c_str(), "cherry");
    EXPECT_EQ(BlockData(readBlock), BlockData(block));
    KTMDeleteData(readBlock);

    // Without a block the file gets no material data.
    const std::string bare = Path("bare.ktm");
    path = bare.c_str();
    EXPECT_EQ(KTMSaveColorFile(&path, &name, &bitmap, &c, 0), 2);
    // Loading still creates a block when the file has no material data. It is merely empty, and it
    // has to be deleted like the others.
    ASSERT_EQ(LoadKtmColorExtendInfo(bare.c_str(), &read, &readName, &readBlock), 0);
    EXPECT_EQ(BlockData(readBlock), "");
    KTMDeleteData(readBlock);
    KTMDeleteData(block);
}

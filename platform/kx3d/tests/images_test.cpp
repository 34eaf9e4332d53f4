// The shared image cache through the interface: which files decode, sharing by path, following a
// changed file, the list of pictures that could not be read, and the background settings.
#include "file_util.h"
#include "image_files.h"
#include "kx3d_fixture.h"

#include <tuple>

namespace {

using kxtest::BmpKind;
using kxtest::Picture;

class Images : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        dir = kxtest::TestDir();
    }
    void TearDown() override {
        Kxi_ClearBackImage();
        Engine::TearDown();
    }
    std::string Write(const std::string& name, const std::string& data) {
        std::string path = dir + "/" + name;
        kxtest::Spit(path, data);
        return path;
    }
    static std::pair<int32_t, int32_t> BackSize() {
        int32_t w = 0, h = 0;
        Kxi_GetBackImageSize(&w, &h);
        return {w, h};
    }
    std::string dir;
};

const Picture kStripes = kxtest::Stripes(12, 5, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});

TEST_F(Images, EveryFormatDecodesToItsSize) {
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"a.bmp", kxtest::Bmp(kStripes, BmpKind::Rgb24)},
        {"b.bmp", kxtest::Bmp(kStripes, BmpKind::TopDown24)},
        {"c.bmp", kxtest::Bmp(kStripes, BmpKind::Indexed8)},
        {"d.bmp", kxtest::Bmp(kStripes, BmpKind::Indexed4)},
        {"e.bmp", kxtest::Bmp(kStripes, BmpKind::Rle8)},
        {"f.bmp", kxtest::Bmp(kStripes, BmpKind::Rgb565)},
        {"g.bmp", kxtest::Bmp(kStripes, BmpKind::Argb32)},
        {"h.png", kxtest::Png(kStripes)},
        {"i.jpg", kxtest::Jpeg(kStripes)},
        {"progressive.jpg", kxtest::Jpeg(kStripes, true)},
        {"j.gif", kxtest::Gif(kStripes, false)},
        {"k.gif", kxtest::Gif(kStripes, true)},
        {"l.ktb", kxtest::Ktb(kStripes)},
        {"named-wrongly.bmp", kxtest::Png(kStripes)}, // told by its first bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.data);
        int32_t t = Kxi_CreateTexture(path.c_str());
        EXPECT_GE(Kxi_GetImageIndex(t), 0);
        ASSERT_EQ(Kxi_SetBackImage(path.c_str()), 0);
        EXPECT_EQ(BackSize(), std::make_pair(12, 5));
    }
}

TEST_F(Images, BadFilesAreRefusedAndListed) {
    std::string bmp = kxtest::Bmp(kStripes, BmpKind::Rgb24);
    std::string huge = bmp;
    huge[18] = huge[19] = huge[20] = '\xFF'; // 16 million pixels wide
    huge[21] = 0;
    std::string rle = kxtest::Bmp(kStripes, BmpKind::Rle8);
    rle[rle.size() - 6] = 0;
    rle[rle.size() - 5] = (char)250; // a literal run longer than the file
    std::string gif = kxtest::Gif(kStripes, false);
    std::string gifHuge = gif;
    gifHuge[6] = gifHuge[7] = gifHuge[8] = gifHuge[9] = '\xFF';
    std::string png = kxtest::Png(kStripes);
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"empty.bmp", ""},
        {"text.png", "not a picture at all"},
        {"short.bmp", bmp.substr(0, bmp.size() - 10)},
        {"header.bmp", bmp.substr(0, 30)},
        {"huge.bmp", huge},
        {"rle.bmp", rle},
        {"short.png", png.substr(0, png.size() / 2)},
        {"crc.png", png.substr(0, 30) + "xx" + png.substr(32)},
        {"head.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(40, '\x01')},
        {"nopicture.gif", gif.substr(0, 13 + 768) + ";"},
        {"huge.gif", gifHuge},
        {"short.gif", gif.substr(0, 20)},
    };
    std::vector<int32_t> bad;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.data);
        int32_t t = Kxi_CreateTexture(path.c_str());
        ASSERT_GE(t, 0);
        bad.push_back(t);
        EXPECT_LT(Kxi_GetImageIndex(t), 0);
        EXPECT_LT(Kxi_SetBackImage(path.c_str()), 0);
    }
    // Every one of them is in the list of pictures that could not be read, in order.
    std::vector<int32_t> listed;
    char name[520];
    for (int32_t t = Kxi_GetUnloadedImageTop(name); t >= 0; t = Kxi_GetUnloadedImageNext(name))
        listed.push_back(t);
    EXPECT_EQ(listed, bad);
}

TEST_F(Images, TexturesShareAnImageByPathUntilNothingUsesIt) {
    std::string a = Write("a.bmp", kxtest::Bmp(kStripes, BmpKind::Rgb24));
    std::string b = Write("b.png", kxtest::Png(kStripes));
    int32_t t1 = Kxi_CreateTexture(a.c_str()), t2 = Kxi_CreateTexture(a.c_str()),
            t3 = Kxi_CreateTexture(b.c_str());
    EXPECT_EQ(Kxi_GetImageIndex(t1), Kxi_GetImageIndex(t2));
    EXPECT_NE(Kxi_GetImageIndex(t1), Kxi_GetImageIndex(t3));
    int32_t keptA = Kxi_GetImageIndex(t1), freedB = Kxi_GetImageIndex(t3);
    Kxi_DeleteTexture(t1);
    Kxi_DeleteTexture(t3);
    ASSERT_EQ(Kxi_ClearUnloadedTexture(0), 0);
    // t2 still uses a; b was freed and comes back as a new entry.
    EXPECT_EQ(Kxi_GetImageIndex(t2), keptA);
    EXPECT_NE(Kxi_GetImageIndex(Kxi_CreateTexture(b.c_str())), freedB);
    // The background holds its picture even when no texture uses it.
    ASSERT_EQ(Kxi_SetBackImage(b.c_str()), 0);
    Kxi_ClearUnloadedTexture(0);
    EXPECT_EQ(BackSize(), std::make_pair(12, 5));
}

TEST_F(Images, AChangedFileIsReadAgain) {
    std::string path = Write("grows.bmp", kxtest::Bmp(kStripes, BmpKind::Rgb24));
    int32_t t = Kxi_CreateTexture(path.c_str());
    int32_t index = Kxi_GetImageIndex(t);
    ASSERT_EQ(Kxi_SetBackImage(path.c_str()), 0);
    EXPECT_EQ(BackSize(), std::make_pair(12, 5));
    kxtest::Spit(path, kxtest::Bmp(kxtest::Stripes(20, 7, {0x123456}), BmpKind::Rgb24));
    EXPECT_EQ(BackSize(), std::make_pair(20, 7));
    EXPECT_EQ(Kxi_GetImageIndex(t), index);
    // Gone from the disk: the texture joins the list of pictures that could not be read.
    std::remove(path.c_str());
    EXPECT_EQ(BackSize(), std::make_pair(-1, -1));
    char name[520];
    EXPECT_EQ(Kxi_GetUnloadedImageTop(name), t);
    EXPECT_EQ(std::string(name), path);
}

TEST_F(Images, MissingTexturesAreAskedAboutOnce) {
    std::string good = Write("good.bmp", kxtest::Bmp(kStripes, BmpKind::Rgb24));
    int32_t ok = Kxi_CreateTexture(good.c_str());
    int32_t gone[3];
    for (int i = 0; i < 3; ++i)
        gone[i] = Kxi_CreateTexture((dir + "/gone" + std::to_string(i) + ".bmp").c_str());
    char name[520];
    ASSERT_EQ(Kxi_GetUnloadedImageTop(name), gone[0]);
    EXPECT_EQ(std::string(name), dir + "/gone0.bmp");
    // The first gets a new picture, the second is dropped; the third stays missing.
    ASSERT_EQ(Kxi_ChangeTextureImage(gone[0], good.c_str()), 0);
    ASSERT_EQ(Kxi_DeleteTexture(gone[1]), 0);
    EXPECT_EQ(Kxi_GetUnloadedImageTop(name), gone[2]);
    EXPECT_EQ(Kxi_GetUnloadedImageNext(name), -1);
    EXPECT_GE(Kxi_GetImageIndex(gone[0]), 0);
    // Clearing the list forgets what was asked; a texture given another missing file is new.
    Kxi_ClearUnloadedTexture(0);
    EXPECT_EQ(Kxi_GetUnloadedImageTop(name), -1);
    Kxi_ChangeTextureImage(ok, (dir + "/other.bmp").c_str());
    EXPECT_EQ(Kxi_GetUnloadedImageTop(name), ok);
    // A new model starts the list afresh.
    Kxi_Terminate();
    Kxi_Initialize();
    EXPECT_EQ(Kxi_GetUnloadedImageTop(name), -1);
    int32_t again = Kxi_CreateTexture((dir + "/gone2.bmp").c_str());
    EXPECT_EQ(Kxi_GetUnloadedImageTop(name), again);
}

TEST_F(Images, BackgroundSettingsRoundTrip) {
    std::string path = Write("room.bmp", kxtest::Bmp(kStripes, BmpKind::Rgb24));
    int32_t kind = -1, mode = -1;
    char got[520];
    EXPECT_LT(Kxi_GetBackImageSize(nullptr, nullptr), 0); // none yet
    struct Case {
        int32_t kind, mode;
        std::string path;
        int32_t result, wantKind, wantMode;
    } cases[] = {
        {1, 2, path, 0, 1, 2},
        {1, 7, path, 0, 1, 0},                  // an unknown fit is the plain one
        {0, 3, path, 0, 0, 3},                  // the colour only, the picture kept
        {1, 1, dir + "/missing.bmp", -2, 1, 1}, // stored, but nothing to show
        {0, 0, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Kxi_SetBackInfo(c.kind, c.mode, c.path.c_str()), c.result);
        ASSERT_EQ(Kxi_GetBackInfo(&kind, &mode, got), 0);
        EXPECT_EQ(kind, c.wantKind);
        EXPECT_EQ(mode, c.wantMode);
        EXPECT_EQ(std::string(got), c.path);
    }
    // A picture that cannot be read leaves the background as it was.
    ASSERT_EQ(Kxi_SetBackImage(path.c_str()), 0);
    EXPECT_LT(Kxi_SetBackImage((dir + "/missing.bmp").c_str()), 0);
    Kxi_GetBackInfo(&kind, &mode, got);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(std::string(got), path);
    EXPECT_EQ(BackSize(), std::make_pair(12, 5));
    ASSERT_EQ(Kxi_ClearBackImage(), 0);
    Kxi_GetBackInfo(&kind, &mode, got);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(BackSize(), std::make_pair(-1, -1));
}

TEST_F(Images, WholeSceneFilesKeepTheBackground) {
    std::string picture = Write("room.bmp", kxtest::Bmp(kStripes, BmpKind::Rgb24));
    std::string model = dir + "/scene.k3d";
    ASSERT_EQ(Kxi_SetBackInfo(1, 2, picture.c_str()), 0);
    ASSERT_EQ(Kxi_SaveFile(0, model.c_str(), "", 0, 3), 0);
    int32_t kind, mode;
    char got[520];
    auto back = [&] {
        Kxi_GetBackInfo(&kind, &mode, got);
        return std::make_tuple(kind, mode, std::string(got));
    };
    // Importing the file as parts leaves the background alone; opening it brings it back.
    Kxi_SetBackInfo(0, 0, "");
    ASSERT_GT(Kxi_LoadFile(0, model.c_str(), nullptr, 0, nullptr), 0);
    EXPECT_EQ(back(), std::make_tuple(0, 0, std::string()));
    ASSERT_EQ(Kxi_LoadFile(-1, model.c_str(), nullptr, 0, nullptr), 0);
    EXPECT_EQ(back(), std::make_tuple(1, 2, picture));
    EXPECT_EQ(BackSize(), std::make_pair(12, 5));
}

} // namespace

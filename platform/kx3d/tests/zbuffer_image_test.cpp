// Images of a saved render scene: the file's scene, camera and output settings are drawn, over
// the given background, while the loaded scene and the panes' kept images stay as they were.
#include "file_util.h"
#include "image_files.h"
#include "render_fixture.h"

#include <cstdlib>
#include <vector>

namespace {

// A 24-bit bottom-up bitmap as the engine writes it; w stays 0 when the file is none.
struct Decoded {
    int w = 0, h = 0;
    std::vector<Rgb> px; // top row first
    Rgb At(double fx, double fy) const {
        int x = std::clamp((int)(fx * w), 0, w - 1), y = std::clamp((int)(fy * h), 0, h - 1);
        return px[(size_t)y * w + x];
    }
};
uint32_t Le(const std::string& d, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= (uint32_t)(uint8_t)d[at + i] << (8 * i);
    return v;
}
Decoded ReadBmp(const std::string& path) {
    Decoded out;
    const std::string d = kxtest::Slurp(path);
    if (d.size() < 54 || d.compare(0, 2, "BM") != 0 || Le(d, 28, 2) != 24)
        return out;
    const int w = (int)Le(d, 18, 4), h = (int)Le(d, 22, 4);
    const size_t row = ((size_t)w * 3 + 3) & ~size_t(3), data = Le(d, 10, 4);
    if (w < 1 || h < 1 || data + row * h > d.size())
        return out;
    out.w = w;
    out.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = data + row * (size_t)(h - 1 - y) + (size_t)x * 3;
            out.px.push_back({(uint8_t)d[at + 2], (uint8_t)d[at + 1], (uint8_t)d[at]});
        }
    return out;
}
bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}
bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

class SceneImage : public Render {
protected:
    void SetUp() override {
        Render::SetUp();
        if (IsSkipped())
            return;
        dir = kxtest::TestDir();
        scene = dir + "/~raytmp.qwb";
    }
    void TearDown() override {
        Kxi_ClearBackImage();
        Render::TearDown();
    }
    // The perspective pane's kept image, as the host would paint it.
    std::vector<uint8_t> KeptImage(int32_t& w, int32_t& h) {
        int32_t stride = 0;
        const uint8_t* px = nullptr;
        if (Kxi_GetDrawImage(3, &w, &h, &stride, &px) != 0)
            return {};
        return std::vector<uint8_t>(px, px + (size_t)stride * h);
    }
    std::string dir, scene;
};

TEST_F(SceneImage, DrawsTheFileOverTheBackgroundAndLeavesTheLoadedSceneAlone) {
    int32_t level = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(level, "level");
    int32_t box = BoxPart(level, {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetShapeColor(Kxi_GetPartsModelIndex(box), 0, Colour(1, 0, 0));
    ASSERT_EQ(Kxi_RaytraceFileOut(level, scene.c_str(), 320, 240), 0);

    // The loaded scene moves on: the level goes, a blue box stands elsewhere, the camera turns
    // to it and the pane shows it over black with a stretched background mode.
    Kxi_DeleteParts(level);
    ColouredBox(Colour(0, 0, 1), {1000, 1000, 1000}, {0, 6000, 0});
    KxVec3 eye{0, 2000, 500}, dir3{0, 1, 0};
    Kxi_SetView(0, 0, &eye, &dir3, 60, 0, 4000, nullptr);
    Kxi_SetBackColor(3, 0x000000);
    Kxi_SetBackInfo(0, 1, "");
    ASSERT_EQ(Kxi_Draw(3), 0);
    ASSERT_TRUE(IsBlue(Probe(3, 0.5, 0.5)));
    const int32_t parts = Kxi_GetPartsNum();
    int32_t keptW = 0, keptH = 0;
    const std::vector<uint8_t> kept = KeptImage(keptW, keptH);
    ASSERT_FALSE(kept.empty());

    const std::string picture = dir + "/back.bmp";
    kxtest::Spit(picture, kxtest::Bmp(kxtest::Stripes(8, 8, {0xFFFF00}), kxtest::BmpKind::Rgb24));
    struct Case {
        const char* name;
        int w, h;
        int32_t backColor; // 0xBBGGRR
        bool withPicture;  // the yellow picture, stretched over the whole image
        Rgb corner;        // what the corners show
    } cases[] = {
        {"~cbrimg.tmp", 160, 120, 0x00FF00, false, {0, 255, 0}},
        {"print.bmp", 90, 160, 0xFF0000, false, {0, 0, 255}},
        {"behind.bmp", 200, 100, 0xFF0000, true, {255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir + "/" + c.name;
        ASSERT_EQ(Kxi_SaveImageByZBuffer(scene.c_str(), out.c_str(), c.w, c.h, 0, c.backColor,
                                         c.withPicture ? picture.c_str() : "", 1),
                  0);
        const Decoded img = ReadBmp(out);
        ASSERT_EQ(img.w, c.w);
        ASSERT_EQ(img.h, c.h);
        EXPECT_TRUE(IsRed(img.At(0.5, 0.5))) << img.At(0.5, 0.5);
        for (auto [fx, fy] : {std::pair{0.0, 0.0}, {0.99, 0.0}, {0.0, 0.99}, {0.99, 0.99}})
            EXPECT_TRUE(Near(img.At(fx, fy), c.corner)) << fx << "," << fy << " " << img.At(fx, fy);

        // Nothing of the loaded scene or its display changed.
        EXPECT_EQ(Kxi_GetPartsNum(), parts);
        EXPECT_EQ(Kxi_Redraw(3), 0);
        int32_t w = 0, h = 0;
        EXPECT_EQ(KeptImage(w, h), kept);
        EXPECT_EQ(w, keptW);
        EXPECT_EQ(h, keptH);
        EXPECT_EQ(Kxi_GetBackColor(3, nullptr), 0x000000);
        int32_t kind = -1, mode = -1;
        char path[KX_TEXT_CAPACITY] = "?";
        Kxi_GetBackInfo(&kind, &mode, path);
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(mode, 1);
        EXPECT_STREQ(path, "");
    }
    // Drawn again, the pane shows the loaded scene exactly as before.
    ASSERT_EQ(Kxi_Draw(3), 0);
    int32_t w = 0, h = 0;
    EXPECT_EQ(KeptImage(w, h), kept);

    // The format follows a known extension.
    const std::string png = dir + "/print.png";
    ASSERT_EQ(Kxi_SaveImageByZBuffer(scene.c_str(), png.c_str(), 64, 48, 0, 0xFFFFFF, "", 1), 0);
    const std::string data = kxtest::Slurp(png);
    ASSERT_GT(data.size(), 24u);
    EXPECT_EQ(data.substr(1, 3), "PNG");
    EXPECT_EQ((uint8_t)data[18] << 8 | (uint8_t)data[19], 64);
    EXPECT_EQ((uint8_t)data[22] << 8 | (uint8_t)data[23], 48);

    // A TIFF name gets a TIFF, as an outside reader (FFmpeg's) decodes it: the red box in the
    // middle of white.
    const std::string tif = dir + "/print.TIF";
    ASSERT_EQ(Kxi_SaveImageByZBuffer(scene.c_str(), tif.c_str(), 64, 48, 0, 0xFFFFFF, "", 1), 0);
    EXPECT_EQ(kxtest::Slurp(tif).substr(0, 4), std::string("II*\0", 4));
    const std::string raw = dir + "/print.rgb";
    ASSERT_EQ(std::system(("ffmpeg -v error -y -i '" + tif + "' -f rawvideo -pix_fmt rgb24 '" +
                           raw + "'").c_str()),
              0);
    const std::string pixels = kxtest::Slurp(raw);
    ASSERT_EQ(pixels.size(), 64u * 48 * 3);
    auto at = [&](int x, int y) {
        const size_t i = (size_t(y) * 64 + size_t(x)) * 3;
        return Rgb{(uint8_t)pixels[i], (uint8_t)pixels[i + 1], (uint8_t)pixels[i + 2]};
    };
    EXPECT_TRUE(IsRed(at(32, 24))) << at(32, 24);
    EXPECT_TRUE(Near(at(0, 0), {255, 255, 255})) << at(0, 0);

    // A name of a format nothing here writes is refused, and an earlier file of that name kept:
    // the formats written are listed, every other name is one of these.
    for (const char* name : {"print.gif", "print.GIF", "print.webp", "print.ppm", "print.pgm",
                             "print.xpm", "print.png.txt"}) {
        SCOPED_TRACE(name);
        const std::string other = dir + "/" + name;
        kxtest::Spit(other, "earlier");
        EXPECT_EQ(Kxi_SaveImageByZBuffer(scene.c_str(), other.c_str(), 64, 48, 0, 0xFFFFFF, "", 1),
                  KX_ERR_ARG);
        EXPECT_EQ(Kxi_OutputRenderingImageToFile(3, other.c_str()), KX_ERR_ARG);
        EXPECT_EQ(kxtest::Slurp(other), "earlier");
    }
}

TEST_F(SceneImage, TheFileSettingsDecideWhatShows) {
    // A marked wall in front of the red box, and the loaded session set the other way each time.
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    int32_t wall = ColouredBox(Colour(0, 0, 1), {1200, 100, 1200}, {0, -900, 0});
    Kxi_SetShapeOption(Kxi_GetPartsModelIndex(wall), 0, 0x01000000);
    struct Case {
        int32_t fileMask, sessionMask;
        bool red;
    } cases[] = {
        {0, (int32_t)0xFE000000, false},
        {(int32_t)0xFE000000, (int32_t)0xFF000000, true},
    };
    const std::string out = dir + "/out.bmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileMask);
        Kxi_SetExtEnv(13, c.fileMask);
        ASSERT_EQ(Kxi_RaytraceFileOut(0, scene.c_str(), 200, 150), 0);
        Kxi_SetDrawOption(20, c.sessionMask);
        ASSERT_EQ(Kxi_SaveImageByZBuffer(scene.c_str(), out.c_str(), 200, 150, 0, 0xFFFFFF, "", 1),
                  0);
        const Rgb centre = ReadBmp(out).At(0.5, 0.5);
        EXPECT_EQ(IsRed(centre), c.red) << centre;
        EXPECT_EQ(IsBlue(centre), !c.red) << centre;
        EXPECT_EQ(Kxi_GetDrawOption(20), c.sessionMask);
    }
}

TEST_F(SceneImage, BadInputWritesNothing) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    ASSERT_EQ(Kxi_RaytraceFileOut(0, scene.c_str(), 200, 150), 0);
    const std::string whole = kxtest::Slurp(scene);
    const std::string truncated = dir + "/cut.qwb", plain = dir + "/plain.k3d";
    kxtest::Spit(truncated, whole.substr(0, whole.size() / 2));
    ASSERT_EQ(Kxi_SaveFile(0, plain.c_str(), "", 0, 3), 0);
    const std::string missing = dir + "/none.qwb";
    struct Case {
        const char* what;
        const char* sceneFile;
        int w, h;
    } cases[] = {
        {"missing scene", missing.c_str(), 100, 100},
        {"truncated scene", truncated.c_str(), 100, 100},
        {"model file", plain.c_str(), 100, 100},
        {"no width", scene.c_str(), 0, 100},
        {"negative height", scene.c_str(), 100, -5},
        {"too large", scene.c_str(), 1 << 20, 1 << 20},
        {"no scene path", nullptr, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = dir + "/out.bmp";
        EXPECT_LT(Kxi_SaveImageByZBuffer(c.sceneFile, out.c_str(), c.w, c.h, 0, 0, "", 1), 0);
        EXPECT_FALSE(Exists(out));
    }
    EXPECT_EQ(
        Kxi_SaveImageByZBuffer(missing.c_str(), (dir + "/x.bmp").c_str(), 10, 10, 0, 0, "", 1),
        KX_ERR_NO_FILE);
    EXPECT_LT(Kxi_SaveImageByZBuffer(scene.c_str(), "", 100, 100, 0, 0, "", 1), 0);
    // An image path in a folder that does not exist cannot be written.
    EXPECT_LT(Kxi_SaveImageByZBuffer(scene.c_str(), (dir + "/no/such/out.bmp").c_str(), 100, 100, 0,
                                     0, "", 1),
              0);
}

} // namespace

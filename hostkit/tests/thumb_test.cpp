// The PNG picture behind a model file: appended after a save, extracted for the file palette,
// and the engine still opens the model.
#include "hostkit_fixture.h"

#include <filesystem>

class Thumbnail : public HostkitEngine {};

TEST_F(Thumbnail, AppendsAndExtractsWhileTheEngineStillOpensTheModel) {
    NamedPart(0, "椅子");
    const std::string model = TempPath("thumb.k3d"), png = TempPath("shot.png");
    ASSERT_EQ(Kxi_SaveFile(0, model.c_str(), "", 0, 0), 0);
    const std::string before = Slurp(model);
    const std::string picture("\x89PNG\r\n\x1a\n-picture-", 17);
    Spit(png, picture);

    EXPECT_EQ(HK(HKIT_SetPNGThumbImage)(model.c_str(), png.c_str(), 0), 1);
    EXPECT_EQ(HK(HKIT_SetPNGThumbImage)(model.c_str(), png.c_str(), 7), 1); // a second behind
    EXPECT_EQ(Slurp(model).size(), before.size() + 2 * (picture.size() + 12));
    const std::string out = TempPath("imgthumbtemp.png");
    Spit(out, std::string(1000, 'x')); // a longer file there: replaced whole
    int32_t tag = -1;
    ASSERT_EQ(HK(HKIT_GetPNGThumbImage)(model.c_str(), out.c_str(), &tag), 1);
    EXPECT_EQ(Slurp(out), picture);
    EXPECT_EQ(tag, 7); // the last one appended

    Kxi_Terminate();
    Kxi_Initialize();
    ASSERT_EQ(Kxi_LoadFile(-1, model.c_str(), nullptr, 0, nullptr), 0);
    EXPECT_GT(FindByName("椅子"), 0);
}

TEST_F(Thumbnail, RefusesWhatCarriesNoPictureOrCannotBeWritten) {
    const std::string model = TempPath("plain.k3d"), png = TempPath("empty.png");
    const std::string out = TempPath("out.png");
    Spit(model, "model body without picture");
    Spit(png, "");
    EXPECT_EQ(HK(HKIT_SetPNGThumbImage)(model.c_str(), png.c_str(), 0), 0);
    EXPECT_EQ(Slurp(model), "model body without picture");
    int32_t tag = 5;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than 8 bytes", "PNG"},
        {"other last bytes", "model body"},
        {"length below 12", std::string("abcd\x04\0\0\0PNG\0", 12)},
        {"length past the file", std::string("abcd\xFF\0\0\0PNG\0", 12)},
    };
    for (const Case& c : cases) {
        Spit(model, c.bytes);
        EXPECT_EQ(HK(HKIT_GetPNGThumbImage)(model.c_str(), out.c_str(), &tag), 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
    tag = 5;
    EXPECT_EQ(HK(HKIT_GetPNGThumbImage)(TempPath("missing.k3d").c_str(), out.c_str(), &tag), -1);
    EXPECT_EQ(tag, 5);

    // A picture that cannot be written out is a failure, told to the user.
    Spit(png, "PNG!");
    Spit(model, "body");
    ASSERT_EQ(HK(HKIT_SetPNGThumbImage)(model.c_str(), png.c_str(), 0), 1);
    int boxes = 0;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest&) {
        ++boxes;
        return platform::IDOK;
    });
    const std::string nowhere = TempPath("no/such/folder/out.png");
    EXPECT_EQ(HK(HKIT_GetPNGThumbImage)(model.c_str(), nowhere.c_str(), &tag), 0);
    EXPECT_EQ(boxes, 1);
}

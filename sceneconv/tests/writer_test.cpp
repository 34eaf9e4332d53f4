// The scene writer's rules on small models made for each case.
#include "buffered_file.h"
#include "dib.h"
#include "engine_binding.h"
#include "kx3d/kx3d.h"
#include "library_state.h"
#include "mi_converter.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

using namespace sceneconv;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file. Binary mode
// keeps line ends as written, which the search for "\r\n" in the shadow switch test depends on.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The search resumes one character after each hit, so overlapping matches are counted too. Callers
// put "\n" or "\t" in front of a keyword to count statements and not the same word inside a name.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// No pixel is set after the 24-bit picture is made; the texture sharing test expects such a
// picture to come out black and opaque, 000000FF per pixel.
std::string Bitmap(const std::string& name, int width, int height) {
    CDib dib(width, height, 24);
    const std::string path = platform::TempDir() + "/" + name;
    dib.SaveToFile(path);
    return path;
}

// A positive tilt looks down: 10 degrees gives the direction (0, 0.985, -0.174), and 0 looks level
// along +y. The eye stands at y -5000 and height 1500 in millimetres, the unit Open sets.
void Camera(float tiltDegrees, float fov) {
    const float t = tiltDegrees * 3.14159265f / 180;
    const KxVec3 eye{0, -5000, 1500}, dir{0, std::cos(t), -std::sin(t)};
    Kxi_SetView(0, 0, &eye, &dir, fov, 0, 3000, "view");
}

// The switches must stay declared before the converter, which is constructed from them. Tests
// change them afterwards and expect the next WriteScene to follow, so the converter has to keep
// working from this same object.
struct Writer : ::testing::Test {
    ConversionSwitches switches;
    MiSceneConverter converter{switches};
    std::string out = platform::TempDir() + "/case.mi";

    // Builds a model in a fresh engine session, saves it and opens it in the converter.
    void Open(const std::function<void()>& build) {
        // The session is ended before the converter opens the file, so what the converter sees has
        // gone through case.k3d. The unit is set before build runs, which makes the lengths in the
        // tests millimetres.
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        build();
        const std::string path = platform::TempDir() + "/case.k3d";
        ASSERT_EQ(Kxi_SaveFile(0, path.c_str(), "", 0, 0), 0);
        Kxi_Terminate();
        ASSERT_TRUE(converter.OpenModel(path));
    }
    // A failed write is recorded but does not stop the test, and the file is read back anyway.
    // Tests that expect a refusal or a stop call WriteScene themselves, because this helper
    // demands success.
    std::string Write() {
        EXPECT_TRUE(converter.WriteScene(out));
        return Read(out);
    }
    // This also runs after a failed assertion. Tests that have already closed their model reach it
    // with none open, so CloseModel must accept a second call.
    void TearDown() override { converter.CloseModel(); }
};

// Returns the part, not the model; a caller that wants to put a texture on the box asks
// Kxi_GetPartsModelIndex first. The box is the model's first shape, which is why those callers
// pass shape 0.
int32_t Box(int32_t parent, const char* name) {
    const int32_t part = Kxi_CreateChildParts(parent);
    Kxi_SetPartsName(part, name);
    const int32_t model = Kxi_CreateModel();
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 zero{0, 0, 0}, size{400, 400, 400};
    Kxi_SetShapeOffset(model, shape, &zero, &zero, &size);
    Kxi_AddModel(part, model);
    return part;
}

// A callback answers 1 to go on and 0 to stop. This one lets other steps pass and stops when the
// current step is 1.
int StopAtStepOne(int current, int, int, void*) {
    return current == 1 ? 0 : 1;
}

} // namespace

TEST_F(Writer, CameraSizesFollowTheirRules) {
    Open([] { Camera(0, 60); });
    // The height follows from the width: 800 / (4/3) = 600.
    EXPECT_TRUE(converter.AddCameraSize(0, 800, 0, 0)); // the default aspect 4/3
    // A width of 0 stands for the default 640, so the aspect is 640 / 300 = 2.1333.
    EXPECT_TRUE(converter.AddCameraSize(0, 0, 300, 0)); // default width, width / height
    // The model has only camera 0. The refused size must leave no entry behind, which the count of
    // 2 below confirms.
    EXPECT_FALSE(converter.AddCameraSize(5, 800, 600, 0));
    ASSERT_NE(converter.GetCameraSizes(), nullptr);
    const auto& sizes = *converter.GetCameraSizes();
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].height, 600);
    EXPECT_DOUBLE_EQ(sizes[1].aspect, 640.0 / 300);
    const std::string text = Write();
    EXPECT_NE(text.find("resolution 800 600\naspect 1.333333\n"), std::string::npos);
    EXPECT_NE(text.find("resolution 640 300\naspect 2.133333\n"), std::string::npos);
    // Each size gets a render statement of its own, and both name the same camera.
    EXPECT_EQ(Count(text, "render \"renderGroup\" \"camera0_0\" \"options\"\n"), 2);
}

TEST_F(Writer, TheVerticalCorrectionShiftsThePictureAndLevelsTheCamera) {
    // offset y = tilt x -0.02 x width x 50 / field of view; a tilt past 50 counts as 50.
    for (const auto& [tilt, offset] : {std::pair{10.0f, -100.0}, std::pair{70.0f, -500.0}}) {
        // The mode is set before the model is opened and holds for both rounds of the loop.
        switches.aoriMode = 1;
        Open([&] { Camera(tilt, 64); });
        const std::string text = Write();
        std::smatch m;
        // The match results point into the searched string, so the text has to be a named variable
        // that outlives them.
        ASSERT_TRUE(std::regex_search(text, m, std::regex("\noffset 0.000000 (-?[0-9.]+)\n")));
        // With the default width of 640 and a field of view of 64: 10 x -0.02 x 640 x 50 / 64 =
        // -100. A tilt of 70 is taken as 50, which gives -500.
        EXPECT_NEAR(std::stod(m[1]), offset, 0.01) << tilt;
        // The camera looks level: the world-to-camera rows have no tilt left in them.
        EXPECT_TRUE(
            std::regex_search(text, std::regex("\t\t-?0.000000 1.000000 -?0.000000 0.000000\n")))
            << tilt;
        // The next round opens another model in the same converter, so this one is closed first.
        converter.CloseModel();
    }
    // The same tilt of 10 degrees with the correction off must give an offset of zero, which shows
    // that the shift comes from the switch and not from the tilt alone.
    switches.aoriMode = 0;
    Open([] { Camera(10, 64); });
    EXPECT_NE(Write().find("offset 0.000000 0.000000\n"), std::string::npos);
}

TEST_F(Writer, ParallelViewsHaveNoFocalLengthAndAreNotCorrected) {
    // The correction is on and the camera is tilted, so a perspective view would be shifted here;
    // the zero offset below comes from the projection mode.
    switches.aoriMode = 1;
    Open([] {
        Camera(10, 64);
        Kxi_SetProjectionMode(0, 0, 1);
        Kxi_SetViewExtent(0, 0, 4000, 3000);
    });
    const std::string text = Write();
    // The view extent is 4000 mm wide and the aperture is written as a thousandth of it, 4.
    EXPECT_NE(text.find("aperture 4.000000\n"), std::string::npos);
    EXPECT_NE(text.find("offset 0.000000 0.000000\nfocal infinity\n"), std::string::npos);
}

TEST_F(Writer, TexturesShareStatementsAndBreakPixelsInNines) {
    Open([] {
        // Two textures are created from one file and put on two boxes. The writer must see that
        // the image is the same, write it once and let both boxes refer to texture_0_file.
        const std::string wide = Bitmap("wide.bmp", 10, 2);
        const int32_t part = Box(Kxi_GetTopPartsIndex(), "a");
        const int32_t model = Kxi_GetPartsModelIndex(part);
        const int32_t t1 = Kxi_CreateTexture(wide.c_str());
        const int32_t t2 = Kxi_CreateTexture(wide.c_str());
        Kxi_SetShapeTexture(model, 0, t1);
        const int32_t other = Kxi_GetPartsModelIndex(Box(Kxi_GetTopPartsIndex(), "b"));
        Kxi_SetShapeTexture(other, 0, t2);
    });
    const std::string text = Write();
    EXPECT_EQ(Count(text, "color texture \""), 1) << text.substr(0, 3000);
    // The picture has 10 x 2 = 20 pixels of eight hex digits, written 9 + 9 + 2 to a line. The
    // break ignores the picture's rows: the second line starts with the last pixel of the first
    // row.
    const std::string nine = "'" + [] {
        std::string s;
        for (int i = 0; i < 9; ++i)
            s += "000000FF";
        return s;
    }() + "'\n";
    EXPECT_NE(text.find("color texture \"texture_0_file\" [ 10 2 1 ]\n" + nine + nine +
                        "'000000FF000000FF'\n\n"),
              std::string::npos);
    EXPECT_EQ(Count(text, "\"tex\" \"texture_0_file\","), 2);
}

namespace {

// A 3 x 2 run-length bitmap of three colours (black, red, green) from its stream.
std::string RunLengthBitmap(const std::string& name, int bits, const std::string& stream) {
    // Bitmap headers are little-endian, so the low byte goes first: 40 becomes 28 00 00 00.
    auto put32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [](std::string& s, uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    // Each colour takes four bytes in the order blue, green, red, reserved, so the second entry is
    // red and the third green. The length 12 is passed because the string would otherwise end at
    // its first zero byte.
    const std::string table("\0\0\0\0"
                            "\0\0\xFF\0"
                            "\0\xFF\0\0",
                            12);
    std::string file = "BM";
    put32(file, uint32_t(14 + 40 + table.size() + stream.size()));
    put32(file, 0);
    // The pixels start after both headers and the colour table: 14 + 40 + 12 = 66.
    put32(file, uint32_t(14 + 40 + table.size()));
    put32(file, 40);
    put32(file, 3);
    // A positive height means that the bottom row is stored first, so the stream's first run is
    // the lower row of the picture.
    put32(file, 2);
    put16(file, 1);
    put16(file, uint32_t(bits));
    put32(file, bits == 8 ? 1 : 2); // RLE8, RLE4
    put32(file, uint32_t(stream.size()));
    put32(file, 0);
    put32(file, 0);
    // Only three colours follow the header. A zero here would mean a full table, 256 entries at 8
    // bits, and would not match the pixel offset above.
    put32(file, 3);
    put32(file, 3);
    const std::string path = platform::TempDir() + "/" + name;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << file << table << stream;
    return path;
}

} // namespace

// A texture the user picked may be run-length coded: its pixels come out decoded, top row first
// (green, red, green over three reds), in both forms.
TEST_F(Writer, RunLengthTexturesAreDecoded) {
    // Bottom row: a run of three of colour 1; top row: 2, 1, 2 given one by one; end.
    const std::string rle8("\x03\x01\0\0"
                           "\0\x03\x02\x01\x02\0"
                           "\0\x01",
                           12);
    // Here a byte holds two pixels, high half first: 0x21 0x20 gives 2, 1, 2 and an unused half.
    // Pixels given one by one must fill an even number of bytes; two already do, while the three
    // of the 8-bit stream need a padding zero. Hence 10 bytes against 12.
    const std::string rle4("\x03\x11\0\0"
                           "\0\x03\x21\x20"
                           "\0\x01",
                           10);
    Open([&] {
        const int32_t model = Kxi_GetPartsModelIndex(Box(Kxi_GetTopPartsIndex(), "a"));
        Kxi_SetShapeTexture(model, 0,
                            Kxi_CreateTexture(RunLengthBitmap("rle8.bmp", 8, rle8).c_str()));
        const int32_t other = Kxi_GetPartsModelIndex(Box(Kxi_GetTopPartsIndex(), "b"));
        Kxi_SetShapeTexture(other, 0,
                            Kxi_CreateTexture(RunLengthBitmap("rle4.bmp", 4, rle4).c_str()));
    });
    const std::string text = Write();
    // Six pixels stay below the nine of a full line, so both rows share one string.
    const std::string pixels = "'00FF00FFFF0000FF00FF00FFFF0000FFFF0000FFFF0000FF'\n\n";
    for (const char* texture : {"texture_0_file", "texture_1_file"})
        EXPECT_NE(text.find("color texture \"" + std::string(texture) + "\" [ 3 2 1 ]\n" + pixels),
                  std::string::npos)
            << texture << "\n"
            << text.substr(0, 2000);
    // Decoding must also be silent: a fallback or a partly read stream would leave a warning.
    EXPECT_TRUE(converter.warnings().empty());
}

// A run-length stream that cannot be decoded (a top-down picture has none) is a one-pixel black
// texture with the decoding warning, never its stream read as pixels.
TEST_F(Writer, AnUndecodableRunLengthTextureIsOneBlackPixel) {
    Open([] {
        const int32_t model = Kxi_GetPartsModelIndex(Box(Kxi_GetTopPartsIndex(), "a"));
        std::string path = RunLengthBitmap("down.bmp", 8, std::string("\x03\x01\0\x01", 4));
        {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            // The height sits at byte 22: 14 bytes of file header, then the header size and the
            // width at 4 bytes each. Writing -2 there turns the picture top-down. The inner block
            // closes the stream, so the change is on disk before the texture is created.
            f.seekp(22);
            const char minusTwo[4] = {'\xFE', '\xFF', '\xFF', '\xFF'};
            f.write(minusTwo, 4);
        }
        Kxi_SetShapeTexture(model, 0, Kxi_CreateTexture(path.c_str()));
    });
    const std::string text = Write();
    EXPECT_NE(text.find("color texture \"texture_0_file\" [ 1 1 1 ]\n'000000ff'\n"),
              std::string::npos);
    ASSERT_EQ(converter.warnings().size(), 1u);
    EXPECT_NE(converter.warnings()[0].find("Error decoding texture 0"), std::string::npos);
}

TEST_F(Writer, AMissingTextureImageIsOneBlackPixel) {
    Open([] {
        const int32_t model = Kxi_GetPartsModelIndex(Box(Kxi_GetTopPartsIndex(), "a"));
        const std::string path = Bitmap("gone.bmp", 2, 2);
        Kxi_SetShapeTexture(model, 0, Kxi_CreateTexture(path.c_str()));
        // The image is there when the texture is created but gone before Open saves the model. The
        // warning differs from the one for a picture that cannot be decoded.
        std::remove(path.c_str());
    });
    const std::string text = Write();
    EXPECT_NE(text.find("color texture \"texture_0_file\" [ 1 1 1 ]\n'000000ff'\n"),
              std::string::npos);
    ASSERT_EQ(converter.warnings().size(), 1u);
    EXPECT_NE(converter.warnings()[0].find("did not extract to file"), std::string::npos);
}

TEST_F(Writer, SpotLightsSpreadAndSphere) {
    Open([] {
        KxLightRecord spot{};
        spot.kind = 2;
        spot.diffuse[0] = 1;
        spot.direction[2] = -1;
        // An angle past 90 degrees is the edge case: 95 must still give a small positive spread,
        // 0.0001.
        spot.spotAngle = 95;
        Kxi_SetLight(Kxi_CreateLight(), &spot, "wide spot");
    });
    std::string text = Write();
    EXPECT_NE(text.find("\tspread 0.000100\n\tsphere 0.050000 5 5\n"), std::string::npos);
    // The model stays open and only the switch changes. With a radius of 0 the sphere line
    // disappears, so "end light" comes right after the spread.
    switches.spotLightRadius = 0;
    text = Write();
    EXPECT_NE(text.find("\tspread 0.000100\nend light\n"), std::string::npos);
}

TEST_F(Writer, HiddenPartsByMode) {
    Open([] {
        const int32_t hidden = Box(Kxi_GetTopPartsIndex(), "hidden box");
        Box(hidden, "child");
        Box(Kxi_GetTopPartsIndex(), "shown box");
    });
    // Only the parent is named; its child must share its fate in each mode. Mode 1 writes both
    // with the transparent material, mode 0 leaves both out so that one object of three remains,
    // and mode 2 writes all three as usual.
    converter.SetHiddenPartNames({"hidden box"});
    converter.SetHiddenPartMode(1);
    std::string text = Write();
    EXPECT_EQ(Count(text, "\thide on\n"), 1);
    EXPECT_EQ(Count(text, ",\"colourTranparent\" ]"), 2); // the hidden part and its child
    EXPECT_NE(text.find("material \"colourTranparent\""), std::string::npos);
    converter.SetHiddenPartMode(0);
    text = Write();
    EXPECT_EQ(Count(text, "\nobject \""), 1);
    EXPECT_EQ(Count(text, "\thide on\n"), 0);
    converter.SetHiddenPartMode(2);
    EXPECT_EQ(Count(Write(), "\nobject \""), 3);
}

TEST_F(Writer, CeilingsAreEmptyObjectsWhenNotShown) {
    Open([] {
        const int32_t ceiling = Box(Kxi_GetTopPartsIndex(), "ceiling");
        // The group is set on the ceiling alone. The lamp below it must be emptied too, hence two
        // empty objects, which keep their headings but hold no data.
        Kxi_SetPartsVisibleGroup(ceiling, 4);
        Box(ceiling, "lamp");
    });
    switches.viewCeiling = 0;
    const std::string text = Write();
    EXPECT_EQ(Count(text, "\t\t# points\n\t\t# normals\n\t\t# texture coordinates\n\t\t# vertices\n"
                          "\t\t# polygons\n\tend group\n"),
              2);
}

TEST_F(Writer, AStopAtStepOneLeavesAnEmptyFile) {
    Open([] { Camera(0, 60); });
    // The last argument is the share of the work that one pixel of the progress bar stands for.
    converter.SetProgressCallback(&StopAtStepOne, nullptr, 1.0f / 52);
    EXPECT_FALSE(converter.WriteScene(out));
    EXPECT_EQ(Read(out), "");
}

TEST_F(Writer, TheCallbackRunsOncePerPixel) {
    Open([] {
        for (int i = 0; i < 40; ++i)
            Box(Kxi_GetTopPartsIndex(), "box");
    });
    // A lambda passed as a plain function pointer cannot capture, so the counters are static. They
    // are reset before use because statics keep their values if the test is repeated in one
    // process.
    static int calls;
    static int lastCurrent, lastTotal;
    calls = 0;
    converter.SetProgressCallback(
        [](int current, int total, int, void*) {
            ++calls;
            lastCurrent = current, lastTotal = total;
            return 1;
        },
        nullptr, 1.0f / 10);
    ASSERT_TRUE(converter.WriteScene(out));
    // A share of 1/10 asks for about ten calls although 40 boxes are written; a few extra are
    // allowed. The last call must report the work as complete.
    EXPECT_GE(calls, 10);
    EXPECT_LE(calls, 13);
    EXPECT_EQ(lastCurrent, lastTotal);
}

TEST_F(Writer, AnOutputFolderThatDoesNotExistIsRefused) {
    Open([] {});
    // This failure is thrown, not returned as false, so coming back normally counts as a test
    // failure.
    try {
        converter.WriteScene(platform::TempDir() + "/no/such/folder/out.mi");
        ADD_FAILURE() << "written";
    } catch (const ConverterFailure& e) {
        EXPECT_EQ(e.code, -3);
    }
}

TEST_F(Writer, PolygonsKeepEveryCorner) {
    // The engine itself makes no polygon of more than four corners: one face group of a
    // pentagon (type 1) and one of a triangle and a pentagon (type 0) stand in for its shape.
    std::string error;
    // The real function table is copied and only the face functions are replaced, so the rest
    // still reaches the engine and the shared table is untouched.
    EngineBinding engine = *Engine(error);
    engine.GetPrimitiveListNum = [](int32_t, int32_t) { return 2; };
    engine.GetPrimitiveType = [](int32_t, int32_t, int32_t list, int32_t* type) {
        *type = list == 0 ? 1 : 0;
        return 0;
    };
    // The second group has 3 + 5 = 8 points, one for each corner of its two polygons.
    engine.GetPrimitiveArrange = [](int32_t, int32_t, int32_t list, uint16_t* points,
                                    uint16_t* normals, uint16_t* uvs, uint16_t* colours) {
        *points = list == 0 ? 5 : 8;
        *normals = *uvs = *colours = 0;
        return 0;
    };
    engine.GetPrimitiveDetail = [](int32_t, int32_t, int32_t, float*, float*, float*, float*,
                                   int32_t*, int32_t*, int32_t*) { return 0; };
    // The length counts 16-bit entries: the first group needs a corner count and five indices, 6
    // in all, the second just its two corner counts.
    engine.GetPrimitivePolygonArrange = [](int32_t, int32_t, int32_t list, uint16_t* length) {
        *length = list == 0 ? 6 : 2;
        return 0;
    };
    engine.GetPrimitivePolygon = [](int32_t, int32_t, int32_t list, uint16_t* count,
                                    uint16_t* buffer) {
        // A type 1 list gives each polygon's corner count followed by its point indices. A type 0
        // list gives counts only, and its polygons take the points in order.
        const uint16_t pentagon[] = {5, 4, 3, 2, 1, 0}, counts[] = {3, 5};
        *count = list == 0 ? 1 : 2;
        if (list == 0)
            std::memcpy(buffer, pentagon, sizeof pentagon);
        else
            std::memcpy(buffer, counts, sizeof counts);
        return 0;
    };
    engine.GetPrimitiveTexture = [](int32_t, int32_t, int32_t) { return -1; };
    converter.UseEngine(&engine);
    Open([] { Box(Kxi_GetTopPartsIndex(), "a"); });
    const std::string text = Write();
    // The second group's points are numbered after the five of the first, so its triangle is 5 to
    // 7 and its pentagon 8 to 12.
    EXPECT_NE(text.find("\t\t# polygons\n\t\tc 0 4 3 2 1 0\n\t\tc 0 5 6 7\n\t\tc 0 8 9 10 11 12\n"),
              std::string::npos)
        << text.substr(text.find("# polygons"), 120);
    // The replaced table is a local variable and TearDown runs after it is gone, so the model is
    // closed and the table taken out of the converter here.
    converter.CloseModel();
    converter.UseEngine(nullptr);
}

TEST_F(Writer, APartsLightAndShadowSwitchesReachItsObjects) {
    // Captured by reference because the part's number is needed after the build: it is part of the
    // statement names searched for below.
    int32_t lamp = -1;
    Open([&] {
        lamp = Box(Kxi_GetTopPartsIndex(), "lamp");
        KxExtendLightInfo info{};
        info.version = 2;
        info.light.kind = 1;
        info.light.diffuse[0] = info.light.diffuse[1] = info.light.diffuse[2] = 0.9f;
        info.light.location[2] = 2000;
        info.lightSwitch = 1;
        info.renderShadow = 0; // casts no shadow
        ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(lamp, 330, &info, sizeof info), 0);
        const int32_t shadows[3] = {0, 1, 0};
        ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(lamp, 331, shadows, sizeof shadows), 0);
    });
    const std::string text = Write();
    const std::string suffix = "Part" + std::to_string(lamp);
    EXPECT_NE(text.find("# Light in Part ambient["), std::string::npos);
    EXPECT_NE(text.find("shader \"light" + suffix + "Shader\" \"vdl_light_point\" (\n"),
              std::string::npos);
    EXPECT_NE(text.find("\t\"shadow\" off,\n"), std::string::npos);
    EXPECT_NE(text.find("# part " + std::to_string(lamp) + " shadow switch[1, 0]\r\n"),
              std::string::npos);
    // The part's objects name the part's light and cast no shadow; its group holds the light.
    std::smatch object, light;
    // The class [^)] keeps each match inside one pair of brackets, so an id from a later statement
    // cannot be picked up. The object's pattern also accepts a negative id, which then fails the
    // comparison with the light's.
    ASSERT_TRUE(std::regex_search(
        text, object, std::regex("vdl_object_userdata\" \\(\n[^)]*\"lightID\" (-?[0-9]+)\n")));
    ASSERT_TRUE(std::regex_search(
        text, light,
        std::regex("light" + suffix +
                   "_data\" \"vdl_light_userdata\" \\(\n[^)]*\"lightID\" ([0-9]+)\n")));
    EXPECT_EQ(object[1], light[1]);
    EXPECT_NE(text.find("\t\"castShadows\" on,\n\t\"selfShadowOnly\" on,\n"), std::string::npos);
    EXPECT_NE(text.find("\tshadow off\n\ttrace on\n"), std::string::npos);
    EXPECT_NE(text.find("instgroup \"part" + std::to_string(lamp) + "Group\"\n\"light" + suffix +
                        "Instance\"\n"),
              std::string::npos);
}

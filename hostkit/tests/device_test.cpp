// The display checks' arithmetic on device facts the tests hand it, with "glspec.ini" files of
// their own; and the monitor list through the loader.
#include "device_checks.h"

#include <tlos/acp.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using hostkit::DeviceFacts;

void Spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

DeviceFacts Facts(int major, int minor, std::vector<int> samples = {}, bool floats = true,
                  int64_t memoryKB = 64 * 1024, std::string renderer = "Radeon X1600 Series") {
    DeviceFacts f;
    f.adapter = true;
    f.renderer = std::move(renderer);
    f.glMajor = major;
    f.glMinor = minor;
    f.samples = std::move(samples);
    f.floatTexture[3] = floats;
    f.memoryKB = memoryKB;
    return f;
}

TEST(DeviceChecks, ShaderFormatsAndSamples) {
    struct Case {
        const char* what;
        DeviceFacts facts;
        int32_t code;
        uint32_t flags;
        int32_t conform;
        int32_t level;
    } cases[] = {
        {"flags 0 ask nothing", DeviceFacts{}, 3, 0, 1, 0},
        {"code 1 skips anti-aliasing", DeviceFacts{}, 1, 0x0F00, 1, 0},
        {"code 2 asks anti-aliasing", DeviceFacts{}, 2, 0x0100, 0, 0},
        {"no adapter, code 3", DeviceFacts{}, 3, 0x200000, 0, 0},
        {"code 1 passes the shader checks without asking", DeviceFacts{}, 1, 0x20F000, 1, 0},
        {"4.5 with floats", Facts(4, 5, {2, 4, 8, 16}), 3, 0x20FF00, 1, 3},
        {"2x and 16x: level 3", Facts(3, 3, {2, 16}), 3, 0x0F00, 1, 3},
        {"only 16x: level 1", Facts(3, 3, {16}), 3, 0x0F00, 1, 1},
        {"6x and 12x: level 2", Facts(3, 3, {6, 12}), 3, 0x0F00, 1, 2},
        {"32x alone counts for nothing", Facts(3, 3, {32}), 3, 0x0F00, 0, 0},
        {"2.0 is model 2, not 3", Facts(2, 0), 3, 0x200000, 0, 0},
        {"2.0 with floats: model 2", Facts(2, 0), 3, 0xF000, 1, 0},
        {"2.1 is model 3", Facts(2, 1), 3, 0x200000, 1, 0},
        {"1.5 is no shader model", Facts(1, 5), 3, 0xF000, 0, 0},
        {"model 2 without a float format", Facts(3, 0, {}, false), 3, 0xF000, 0, 0},
        {"model 3 needs no float format", Facts(3, 0, {}, false), 3, 0x200000, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hostkit::ConformEx(c.facts, c.code, c.flags), c.conform) << c.what;
        EXPECT_EQ(hostkit::MultiSampleLevel(c.facts), c.level) << c.what;
    }
    EXPECT_EQ(hostkit::ShaderMajor(Facts(3, 3)), 4);
    EXPECT_EQ(hostkit::ShaderMajor(Facts(3, 2)), 3);
    EXPECT_EQ(hostkit::DeviceCheck(DeviceFacts{}, 2, 9, true), 1) << "only code 3 asks";
}

class GLSpec : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("gldevice");
        folder = fs::absolute("gldevice").string() + "/";
    }
    void Ini(const std::string& utf8) { Spit("gldevice/glspec.ini", acp::Encode(utf8)); }
    GLSpecRecord Spec(const DeviceFacts& f, int32_t antiAlias = 1) {
        GLSpecRecord r{};
        hostkit::GLSpecFromFacts(f, folder, antiAlias, r, chip);
        return r;
    }
    std::string folder;
    char chip[260] = {};
};

TEST_F(GLSpec, RecordFromFactsAndTheExceptionList) {
    const DeviceFacts good = Facts(4, 5, {4}, true, 32 * 1024);
    struct Case {
        const char* what;
        std::string ini;
        int32_t antiAliasRequest;
        // anti-alias, shader 2, phong, memory, display, phong by default
        std::array<int32_t, 6> fields;
    } cases[] = {
        {"no file: everything the device meets", "", 1, {1, 1, 1, 1, 1, 1}},
        {"anti-aliasing not asked for", "", 0, {0, 1, 1, 1, 1, 1}},
        {"anti-alias exception", "[DisableAntiAlias]\nChipType1=X1600\n", 1, {0, 1, 1, 1, 1, 1}},
        {"phong exception", "[DisablePhong]\nChipType3=Radeon\n", 1, {1, 1, 0, 1, 1, 1}},
        {"display exception also unchecks phong",
         "[DirectXSpec]\nChipType=X1600 Series\n",
         1,
         {1, 1, 1, 1, 0, 0}},
        {"phong unchecked by default",
         "[UncheckPhong]\nMyChipTypeA=Radeon X\n",
         1,
         {1, 1, 1, 1, 1, 0}},
        {"an empty value lists every chip", "[DisablePhong]\nChipType1=\n", 1, {1, 1, 0, 1, 1, 1}},
        {"keys without ChipType and other chips",
         "[DisablePhong]\nChip=Radeon\nChipType=GeForce\n",
         1,
         {1, 1, 1, 1, 1, 1}},
        {"key case counts", "[DisablePhong]\nchiptype=Radeon\n", 1, {1, 1, 1, 1, 1, 1}},
        {"an entry over 255 bytes is skipped",
         "[DisablePhong]\nChipType1=Radeon" + std::string(250, ' ') + "x\nChipType2=GeForce\n",
         1,
         {1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        fs::remove("gldevice/glspec.ini");
        if (!c.ini.empty())
            Ini(c.ini);
        const GLSpecRecord r = Spec(good, c.antiAliasRequest);
        EXPECT_EQ((std::array<int32_t, 6>{r.antiAlias, r.shader2Float, r.phong, r.memory32,
                                          r.directDisplay, r.phongByDefault}),
                  c.fields)
            << c.what;
        EXPECT_EQ(r.memory32Again, r.memory32) << c.what;
        EXPECT_EQ(r.directDisplayAgain, r.directDisplay) << c.what;
        EXPECT_DOUBLE_EQ(r.memoryMB, 32.0) << c.what << ": exactly 32 MB is enough";
        EXPECT_STREQ(chip, "Radeon X1600 Series");
    }

    fs::remove("gldevice/glspec.ini");
    GLSpecRecord r = Spec(Facts(4, 5, {4}, true, 32 * 1024 - 1));
    EXPECT_EQ(r.memory32, 0);
    EXPECT_EQ(r.directDisplay, 0) << "the display needs the memory";
    r = Spec(Facts(4, 5, {4}, true, -1));
    EXPECT_DOUBLE_EQ(r.memoryMB, -1.0);
    EXPECT_EQ(r.memory32, 0);
    r = Spec(DeviceFacts{});
    EXPECT_STREQ(chip, "unknown");
    EXPECT_EQ(r.antiAlias + r.shader2Float + r.phong + r.directDisplay, 0);

    // A chip named in the system code page, found inside a longer chip type.
    Ini("[DisablePhong]\nChipType1=ボード\n");
    EXPECT_EQ(Spec(Facts(4, 5, {}, true, 64 * 1024, "試作ボード 2")).phong, 0);
    EXPECT_EQ(Spec(Facts(4, 5, {}, true, 64 * 1024, std::string(300, 'z'))).phong, 1);
    EXPECT_EQ(std::string(chip), std::string(259, 'z')) << "the caller's 260 bytes";
    EXPECT_FALSE(hostkit::ChipListed("", "DisablePhong", "ボード"));
    EXPECT_FALSE(hostkit::ChipListed(folder, "DisablePhong", ""));
}

TEST(Monitors, ListedFromTheScreensWithThePrimaryMarked) {
    const hostkit::DeviceFacts adapter = hostkit::QueryDevice(false, false);
    ASSERT_TRUE(adapter.adapter && !adapter.renderer.empty()) << "a driver answers here";
    const int32_t n = BeginEnumDisplayHost();
    ASSERT_EQ(n, int32_t(QGuiApplication::screens().size()));
    ASSERT_GE(n, 1);
    std::string name = "x";
    int32_t rect[4] = {1, 1, 1, 1}, flags = -1;
    int primaries = 0;
    for (int32_t i = 0; i < n; ++i) {
        ASSERT_EQ(GetDisplayInfoHost(i, &name, rect, &flags), 1);
        const QScreen* s = QGuiApplication::screens()[i];
        EXPECT_EQ(name, adapter.renderer)
            << "the adapter's description, not the output " << s->name().toStdString();
        EXPECT_EQ(rect[2] - rect[0], int(s->geometry().width() * s->devicePixelRatio()));
        EXPECT_EQ(flags & 0x1, 0x1);
        primaries += (flags & 0x4) != 0;
    }
    EXPECT_EQ(primaries, 1);
    EXPECT_EQ(GetDisplayInfoHost(n, &name, rect, &flags), 1);
    EXPECT_EQ(name, "");
    EXPECT_EQ((std::vector<int32_t>(rect, rect + 4)), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(GetDisplayInfoHost(0, nullptr, rect, &flags), 0);
    EXPECT_EQ(GetDisplayInfoHost(0, &name, nullptr, &flags), 0);
    EXPECT_EQ(GetDisplayInfoHost(0, &name, rect, nullptr), 1);
    EXPECT_EQ(EndEnumDisplayHost(), 1);
    EXPECT_EQ(GetDisplayInfoHost(0, &name, rect, &flags), 1);
    EXPECT_EQ(name, "") << "the list is gone";
}

} // namespace

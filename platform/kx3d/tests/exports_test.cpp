// The library exports exactly the interface, and the functions still waiting for their part of
// the engine say so with one status.
#include "kx3d_fixture.h"
#include "tlos/dynlib.h"

#include <dlfcn.h>

#include <fstream>
#include <set>

namespace {
std::vector<std::string> ReadNames(const char* path) {
    std::vector<std::string> names;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line))
        if (!line.empty() && line[0] != '#' && line[0] != '[')
            names.push_back(line);
    return names;
}

struct Library {
    void* h = dlopen(KX3D_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (h)
            dlclose(h);
    }
};
} // namespace

TEST(Exports, EveryInterfaceNameResolvesByName) {
    Library lib;
    ASSERT_NE(lib.h, nullptr) << dlerror();
    auto names = ReadNames(KX3D_NAMES);
    ASSERT_EQ(names.size(), 607u);
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
    for (auto& n : names)
        EXPECT_NE(dlsym(lib.h, n.c_str()), nullptr) << n;
    // Internals stay inside.
    EXPECT_EQ(dlsym(lib.h, "_ZN2kx1SEv"), nullptr);
}

TEST(Exports, OrdinalsResolveToTheNamedFunctions) {
    EXPECT_EQ(Kxi_ProcByOrdinal(3), reinterpret_cast<void*>(&Kxi_Initialize));
    EXPECT_EQ(Kxi_ProcByOrdinal(1502), reinterpret_cast<void*>(&Kxi_GetPartsOffset));
    EXPECT_EQ(Kxi_ProcByOrdinal(9037), reinterpret_cast<void*>(&Kxi_GetPartsExtendBlockDataEx));
    EXPECT_EQ(Kxi_ProcByOrdinal(12345), nullptr);
    // The view forms as the scene converter binds them: 1704 reads and 1706 sets the vector form,
    // 1705 reads and 1707 sets the angle form.
    EXPECT_EQ(Kxi_ProcByOrdinal(1704), reinterpret_cast<void*>(&Kxi_GetView));
    EXPECT_EQ(Kxi_ProcByOrdinal(1705), reinterpret_cast<void*>(&Kxi_GetView2));
    EXPECT_EQ(Kxi_ProcByOrdinal(1706), reinterpret_cast<void*>(&Kxi_SetView));
    EXPECT_EQ(Kxi_ProcByOrdinal(1707), reinterpret_cast<void*>(&Kxi_SetView2));
    // A role without a name of its own is served too: the model count.
    // The suite's binders find the same table.
    platform::HMODULE lib = platform::LoadLibrary("kx3d.dll");
    ASSERT_NE(lib, nullptr) << platform::DynlibLastError();
    EXPECT_EQ(platform::GetProcAddressByOrdinal(lib, 1502),
              reinterpret_cast<void*>(&Kxi_GetPartsOffset));
    platform::FreeLibrary(lib);
    auto modelNum = reinterpret_cast<int32_t (*)()>(Kxi_ProcByOrdinal(1300));
    ASSERT_NE(modelNum, nullptr);
    Kxi_Initialize();
    int32_t before = modelNum();
    Kxi_CreateModel();
    EXPECT_EQ(modelNum(), before + 1);
    Kxi_Terminate();
}

TEST(Exports, ConverterRolesAnswerByOrdinal) {
    Kxi_Initialize();
    // 1301, 1833 and 4010 accept their value and do nothing.
    for (uint16_t ordinal : {1301, 1833, 4010}) {
        auto accept = reinterpret_cast<int32_t (*)(int32_t)>(Kxi_ProcByOrdinal(ordinal));
        ASSERT_NE(accept, nullptr) << ordinal;
        EXPECT_EQ(accept(0), KX_OK) << ordinal;
    }
    // 1746: the current camera (index 0) and a registered view are usable, others are not.
    auto check = reinterpret_cast<int32_t (*)(int32_t)>(Kxi_ProcByOrdinal(1746));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check(0), KX_OK);
    EXPECT_EQ(check(-1), KX_ERR_NOT_FOUND);
    EXPECT_EQ(check(999), KX_ERR_NOT_FOUND);
    const int32_t view = Kxi_CreateView(1);
    ASSERT_GE(view, 0);
    EXPECT_EQ(check(view), KX_OK);
    // The angle form read through 1705 fills a three-float target and the vector form set
    // through 1706 moves the camera.
    auto getAngles = reinterpret_cast<decltype(&Kxi_GetView2)>(Kxi_ProcByOrdinal(1705));
    auto setVector = reinterpret_cast<decltype(&Kxi_SetView)>(Kxi_ProcByOrdinal(1706));
    const KxVec3 eye{1000, -5000, 1500}, dir{0, 1, 0};
    ASSERT_EQ(setVector(0, 0, &eye, &dir, 60, 0, 2000, "?????"), KX_OK);
    float tilt = 9, heading = 0, fov = 0, bank = 0, distance = 0;
    KxVec3 target{};
    char name[KX_TEXT_CAPACITY] = {};
    ASSERT_GE(getAngles(0, 0, &tilt, &heading, &target, &fov, &bank, &distance, name), 0);
    EXPECT_NEAR(tilt, 0, 1e-4);
    EXPECT_NEAR(target.y, -3000, 1e-2);
    EXPECT_NEAR(fov, 60, 1e-4);
    EXPECT_STREQ(name, "?????");
    Kxi_Terminate();
}

// The curtain wizard's roles: the pick target takes a pane, the view parameter a value, and the
// feature query answers 0 or more for a part that exists.
TEST(Exports, WizardRolesAnswerByOrdinal) {
    Kxi_Initialize();
    auto pickTarget = reinterpret_cast<int32_t (*)(int32_t)>(Kxi_ProcByOrdinal(1219));
    auto viewParameter = reinterpret_cast<int32_t (*)(const float*)>(Kxi_ProcByOrdinal(1824));
    auto feature = reinterpret_cast<int32_t (*)(int32_t)>(Kxi_ProcByOrdinal(1528));
    ASSERT_TRUE(pickTarget && viewParameter && feature);
    EXPECT_EQ(pickTarget(2), KX_OK);
    EXPECT_EQ(pickTarget(7), KX_ERR_ARG);
    const float hundred = 100.0f;
    EXPECT_EQ(viewParameter(&hundred), KX_OK);
    EXPECT_EQ(viewParameter(nullptr), KX_ERR_ARG);
    const int32_t part = Kxi_CreateChildParts(0);
    EXPECT_GE(feature(part), 0);
    Kxi_DeleteParts(part);
    EXPECT_LT(feature(part), 0);
    for (uint16_t ordinal : {1244, 1245, 1915})
        EXPECT_NE(Kxi_ProcByOrdinal(ordinal), nullptr) << ordinal;
    Kxi_Terminate();
}

// The wizard's background slot 5 colours every pane; a single pane keeps its own number.
TEST(Exports, BackgroundSlotFiveColoursEveryPane) {
    Kxi_Initialize();
    auto setBack = reinterpret_cast<int32_t (*)(int32_t, int32_t)>(Kxi_ProcByOrdinal(1214));
    ASSERT_TRUE(setBack);
    EXPECT_EQ(setBack(5, 0xc08000), KX_OK);
    for (int32_t pane = 0; pane < 4; ++pane)
        EXPECT_EQ(Kxi_GetBackColor(pane, nullptr), 0xc08000) << pane;
    EXPECT_EQ(setBack(2, 0x123456), KX_OK);
    EXPECT_EQ(Kxi_GetBackColor(2, nullptr), 0x123456);
    EXPECT_EQ(Kxi_GetBackColor(3, nullptr), 0xc08000);
    EXPECT_EQ(setBack(4, 0), KX_ERR_ARG);
    Kxi_Terminate();
}

// The codec libraries are a hundred libraries with what they bring: every program that links the
// engine would map them at its start. They come with the encoder module, beside the engine's
// library, which the first recording loads.
TEST(Exports, TheVideoCodecsComeWithTheEncoderModuleOnly) {
    std::string loaded;
    if (FILE* p = popen((std::string("ldd '") + KX3D_LIBRARY + "'").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            loaded += buf;
        pclose(p);
    }
    ASSERT_NE(loaded.find("libtlos"), std::string::npos) << loaded;
    for (const char* codec : {"libavcodec", "libavformat", "libswscale", "libavutil"})
        EXPECT_EQ(loaded.find(codec), std::string::npos) << codec << " in\n" << loaded;
    std::string module = KX3D_LIBRARY;
    module = module.substr(0, module.rfind('/') + 1) + "libkx3d_video.so";
    void* h = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    for (const char* name : {"KxVideo_Open", "KxVideo_Frame", "KxVideo_Finish", "KxVideo_Free"})
        EXPECT_NE(dlsym(h, name), nullptr) << name;
    dlclose(h);
}

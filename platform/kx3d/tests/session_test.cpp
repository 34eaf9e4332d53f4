// Session services: registry helpers on the product key, the wizard and plug-in tables read from
// it, the single-instance lock and the text helpers.
#include "kx3d_fixture.h"
#include "tlos/named_objects.h"
#include "tlos/paths.h"
#include "tlos/registry.h"
#include "tltest/sandbox.h"

#include <filesystem>
#include <sys/stat.h>

namespace {
class Registry : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        Kxi_RegSetDefaultRoot(1);
        Kxi_RegSetPath("Software\\Vardello\\3D Tessalux");
    }
};
} // namespace

TEST_F(Registry, ValuesUnderTheProductKey) {
    EXPECT_NE(Kxi_RegCheckKey("Environment"), 0);
    int32_t k = Kxi_RegOpenKey("Environment");
    ASSERT_NE(k, 0);
    EXPECT_EQ(Kxi_RegCheckKey("environment"), 0); // names compare without case
    EXPECT_NE(Kxi_RegCheckValue(k, "GridMode"), 0);
    ASSERT_EQ(Kxi_RegSetValueLong(k, "GridMode", -3), 0);
    ASSERT_EQ(Kxi_RegSetValueString(k, "Folder", "/home/データ"), 0);
    Kxi_RegSetValueString(k, "Count", "42");
    EXPECT_EQ(Kxi_RegCheckValue(k, "GridMode"), 0);
    int32_t v = 0;
    EXPECT_EQ(Kxi_RegGetValueLong(k, "GridMode", &v), 0);
    EXPECT_EQ(v, -3);
    EXPECT_EQ(Kxi_RegGetValueLong(k, "Count", &v), 0); // a number kept as text
    EXPECT_EQ(v, 42);
    EXPECT_NE(Kxi_RegGetValueLong(k, "Folder", &v), 0);
    char text[KX_TEXT_CAPACITY], data[KX_TEXT_CAPACITY];
    EXPECT_EQ(Kxi_RegGetValueString(k, "Folder", text), 0);
    EXPECT_STREQ(text, "/home/データ");
    EXPECT_NE(Kxi_RegGetValueString(k, "Missing", text), 0);
    std::vector<std::string> names;
    for (int32_t i = 0; Kxi_RegEnumValueString(k, i, text, data) == 0; ++i)
        names.push_back(text);
    EXPECT_EQ(names, (std::vector<std::string>{"GridMode", "Folder", "Count"}));
    EXPECT_EQ(Kxi_RegDeleteValue(k, "Count"), 0);
    EXPECT_NE(Kxi_RegDeleteValue(k, "Count"), 0);
    Kxi_RegCloseKey(k);
    // The same key as the rest of the suite sees it.
    EXPECT_EQ(platform::RegGetDword(platform::HKEY_CURRENT_USER,
                                    "Software\\Vardello\\3D Tessalux\\Environment", "GridMode"),
              -3);
    // Root 0 is another store.
    Kxi_RegSetDefaultRoot(0);
    EXPECT_NE(Kxi_RegCheckKey("Environment"), 0);
    Kxi_RegSetDefaultRoot(1);
    EXPECT_EQ(Kxi_RegDeleteKey("Environment"), 0);
    EXPECT_NE(Kxi_RegCheckKey("Environment"), 0);
    EXPECT_LT(Kxi_RegDeleteKey(""), 0);
}

// The machine-wide settings of an installed suite lie in a file this user may not write: a
// reader that found the key opens it and reads its values all the same.
TEST_F(Registry, AMachineKeyThisUserMayNotWriteIsStillRead) {
    const std::string first = std::getenv("TL_REGISTRY_DIR");
    const std::string ro = tltest::SandboxDir() + "/ro-engine-registry";
    ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
    setenv("TL_REGISTRY_DIR", ro.c_str(), 1);
    Kxi_RegSetDefaultRoot(0);
    int32_t k = Kxi_RegOpenKey("Directories");
    ASSERT_NE(k, 0);
    ASSERT_EQ(Kxi_RegSetValueString(k, "PartsLibDir0", "/opt/v/parts/"), 0);
    ASSERT_EQ(Kxi_RegSetValueLong(k, "Count", 3), 0);
    Kxi_RegCloseKey(k);
    Kxi_RegSetDefaultRoot(1);
    setenv("TL_REGISTRY_DIR", first.c_str(), 1);
    platform::RegKeyExists(platform::HKEY_LOCAL_MACHINE, "Software"); // closes that file

    const int code = tltest::RunWithReadOnlyRegistry(ro, [] {
        Kxi_RegSetDefaultRoot(0);
        int bad = 0;
        if (Kxi_RegCheckKey("Directories") != 0)
            bad |= 1;
        const int32_t key = Kxi_RegOpenKey("Directories");
        char text[KX_TEXT_CAPACITY] = {};
        int32_t count = 0;
        if (key == 0 || Kxi_RegCheckValue(key, "PartsLibDir0") != 0 ||
            Kxi_RegGetValueString(key, "PartsLibDir0", text) != 0 ||
            std::string(text) != "/opt/v/parts/" ||
            Kxi_RegGetValueLong(key, "Count", &count) != 0 || count != 3)
            bad |= 2;
        // Writes to it are refused, and a key that is not there is not made.
        if (key != 0 && Kxi_RegSetValueLong(key, "Count", 4) == 0)
            bad |= 4;
        if (key != 0)
            Kxi_RegCloseKey(key);
        if (Kxi_RegOpenKey("Missing") != 0)
            bad |= 8;
        Kxi_RegSetDefaultRoot(1);
        return bad;
    });
    EXPECT_EQ(code, 0) << "1: key not seen, 2: key or value not read, 4: write not refused, "
                          "8: missing key made, 9: no user switch";
}

// A number kept as text reads as that number only when it is a whole 32-bit number; any other
// text is a failed read, and the caller's value stays.
TEST_F(Registry, ANumberKeptAsTextReadsOnlyWithinThirtyTwoBits) {
    const struct {
        const char* text;
        bool read;
        int32_t value;
    } cases[] = {
        {"42", true, 42},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"4294967338", false, 0},
        {"99999999999999999999", false, 0},
        {"12abc", false, 0},
    };
    const int32_t k = Kxi_RegOpenKey("Environment");
    ASSERT_NE(k, 0);
    for (const auto& c : cases) {
        ASSERT_EQ(Kxi_RegSetValueString(k, "Count", c.text), 0);
        int32_t v = 7;
        EXPECT_EQ(Kxi_RegGetValueLong(k, "Count", &v) == 0, c.read) << c.text;
        EXPECT_EQ(v, c.read ? c.value : 7) << c.text;
    }
    Kxi_RegCloseKey(k);
    Kxi_RegDeleteKey("Environment");
}

TEST_F(Registry, WizardAndPlugInTables) {
    int32_t k = Kxi_RegOpenKey("PLUGIN\\poly");
    Kxi_RegSetValueLong(k, "PluginID", 7);
    Kxi_RegSetValueString(k, "PluginName", "多角形");
    Kxi_RegSetValueString(k, "ExePath", "/opt/polyplug");
    Kxi_RegCloseKey(k);
    k = Kxi_RegOpenKey("PLUGIN\\text");
    Kxi_RegSetValueLong(k, "PluginID", 9);
    Kxi_RegSetValueString(k, "PluginName", "文字");
    Kxi_RegCloseKey(k);
    k = Kxi_RegOpenKey("WIZARD\\plan");
    Kxi_RegSetValueLong(k, "WizardID", 2);
    Kxi_RegSetValueString(k, "WizardName", "間取り");
    Kxi_RegSetValueString(k, "ExePath", "/opt/plan");
    Kxi_RegSetValueString(k, "IconPath", "/opt/plan.ico");
    Kxi_RegCloseKey(k);

    int32_t count = 0;
    std::vector<int32_t> ids;
    for (int32_t id = Kxi_GetPlugInFirstNum(&count); id >= 0; id = Kxi_GetPlugInNextNum())
        ids.push_back(id);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 9}));
    char text[520];
    EXPECT_EQ(Kxi_GetPlugInNumforName("文字"), 9);
    Kxi_GetPlugInExePath(7, text);
    EXPECT_STREQ(text, "/opt/polyplug");
    Kxi_GetPlugInExePathforName("多角形", text);
    EXPECT_STREQ(text, "/opt/polyplug");

    EXPECT_EQ(Kxi_GetWizardFirstNum(&count), 2);
    Kxi_GetWizardName(2, text);
    EXPECT_STREQ(text, "間取り");
    EXPECT_LT(Kxi_GetWizardName(5, text), 0);
    EXPECT_STREQ(text, "");
    Kxi_GetWizardIconforName("間取り", text);
    EXPECT_STREQ(text, "/opt/plan.ico");
}

TEST_F(Engine, WizardRecordsTravelWithTheirPart) {
    std::string dir = platform::TempDir();
    int32_t p = Kxi_CreateChildParts(0);
    std::string in = dir + "/param.in", out = dir + "/param.out";
    {
        FILE* f = fopen(in.c_str(), "wb");
        fwrite("P\0Q", 1, 3, f);
        fclose(f);
    }
    ASSERT_EQ(Kxi_SetWizard(p, 2, "plan", "/opt/plan", in.c_str()), 0);
    EXPECT_EQ(Kxi_GetWizardID(p), 2);
    EXPECT_EQ(Kxi_GetWizardPartsNumEx(2), 1);
    int32_t id = 0;
    char name[KX_TEXT_CAPACITY], exe[520];
    ASSERT_EQ(Kxi_GetWizard(p, &id, name, exe, out.c_str()), 0);
    EXPECT_EQ(std::filesystem::file_size(out), 3u);
    int32_t size = 0;
    Kxi_GetWizardEx(p, &id, name, exe, &size, nullptr);
    EXPECT_EQ(size, 3);
    Kxi_ClearWizardPartsID(p);
    EXPECT_EQ(Kxi_GetWizardPartsNumEx(2), 0);
    Kxi_ClearWizard(p);
    EXPECT_EQ(Kxi_GetWizardID(p), 0);
    EXPECT_EQ(Kxi_SetWizardEx(p, 3, "", "x", 1, "z"), 0); // an empty name stores nothing
    EXPECT_EQ(Kxi_GetWizardID(p), 0);

    // A plug-in shape keeps its plug-in's record and parameter file the same way.
    int32_t m = Kxi_CreateModel();
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_PLUGIN);
    ASSERT_EQ(Kxi_SetPlugin(m, s, 7, "多角形", "/opt/polyplug", in.c_str()), 0);
    std::filesystem::remove(out);
    ASSERT_EQ(Kxi_GetPlugin(m, s, &id, name, exe, out.c_str()), 0);
    EXPECT_EQ(id, 7);
    EXPECT_STREQ(name, "多角形");
    EXPECT_EQ(std::filesystem::file_size(out), 3u);
    EXPECT_LT(Kxi_GetPlugin(m, Kxi_CreateShape(m, KX_SHAPE_BOX), &id, name, exe, out.c_str()), 0);

    int32_t w = 0, f = 0;
    Kxi_GetWorkPartsID(p, &w, &f);
    EXPECT_EQ(w, -1);
    Kxi_SetWorkPartsID(p, 0x10000009, 8);
    Kxi_GetWorkPartsID(p, &w, &f);
    EXPECT_EQ(std::make_pair(w, f), std::make_pair(0x10000009, 8));
}

TEST_F(Engine, SingleInstanceLock) {
    ASSERT_EQ(Kxi_CreateSynchroObject(), 0);
    EXPECT_EQ(Kxi_CreateSynchroObject(), 0); // this process holds it already
    platform::SingleInstanceLock other;      // as a second copy of the program would try it
    EXPECT_FALSE(other.Acquire("kx3d-kx3d_test"));
    EXPECT_EQ(Kxi_ReleaseSynchroObject(), 0);
    EXPECT_NE(Kxi_ReleaseSynchroObject(), 0);
}

TEST_F(Engine, TextHelpers) {
    char out[1024];
    ASSERT_EQ(Kxi_ExChangeKana("ｶﾞｲﾄﾞﾌﾞｯｸ ﾊﾟﾝ abc", out), 0);
    EXPECT_STREQ(out, "ガイドブック パン abc");
    ASSERT_EQ(Kxi_UrlEncode("椅子 a/b", out), 0);
    EXPECT_STREQ(out, "%88%D6%8Eq%20a%2Fb"); // the page takes the system code page
    Kxi_SetTempWork("~qwtemp");
    char temp[KX_TEXT_CAPACITY];
    Kxi_GetTempFolder(temp);
    EXPECT_TRUE(std::filesystem::is_directory(std::string(temp) + "~qwtemp"));
    EXPECT_LT(Kxi_SetTempWork("../escape"), 0);
    Kxi_RelaseTempWork();
    EXPECT_FALSE(std::filesystem::exists(std::string(temp) + "~qwtemp"));
    EXPECT_EQ(Kxi_GetExtEnv(KX_ENV_TEXT_MODE, nullptr), 1);
    Kxi_SetExtEnv(14, 1);
    int32_t v = 0;
    EXPECT_EQ(Kxi_GetExtEnv(14, &v), 1);
    EXPECT_EQ(Kxi_SetMessageSwitch(0), 1);
    EXPECT_EQ(Kxi_SetMessageSwitch(1), 0);
}

TEST_F(Engine, NestedSessionsKeepTheScene) {
    int32_t p = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_Initialize(), 0); // a companion starting its own work
    EXPECT_EQ(Kxi_CheckPartsIndex(p), 0);
    ASSERT_EQ(Kxi_Terminate(), 0);
    EXPECT_EQ(Kxi_CheckPartsIndex(p), 0);
}

// The fog modes: none, linear and the two exponential ones; others are refused and change nothing.
TEST_F(Engine, FogModesAreNoneLinearAndTwoExponentialOnes) {
    const struct {
        int32_t mode;
        bool taken;
    } cases[] = {{1, true}, {2, true}, {3, true}, {0, true}, {4, false}, {-1, false}};
    int32_t held = Kxi_GetFogMode();
    for (const auto& c : cases) {
        const int32_t result = Kxi_SetFogMode(c.mode);
        EXPECT_EQ(result >= 0, c.taken) << c.mode;
        if (c.taken)
            held = c.mode;
        EXPECT_EQ(Kxi_GetFogMode(), held) << "after " << c.mode;
    }
}

// A companion's nested session leaves the draw modes alone; a session begun after the last one
// ended draws with the defaults, not with what the last one set.
TEST_F(Engine, AFreshSessionDrawsWithTheDefaultModes) {
    Kxi_SetShadingMode(0);
    Kxi_SetFogMode(1);
    Kxi_SetPartsDispMode(2);
    ASSERT_EQ(Kxi_Initialize(), 0);
    ASSERT_EQ(Kxi_Terminate(), 0);
    EXPECT_EQ(Kxi_GetShadingMode(), 0);
    EXPECT_EQ(Kxi_GetFogMode(), 1);
    ASSERT_EQ(Kxi_Terminate(), 0);
    ASSERT_EQ(Kxi_Initialize(), 0);
    EXPECT_EQ(Kxi_GetShadingMode(), 1);
    EXPECT_EQ(Kxi_GetFogMode(), 0);
    EXPECT_EQ(Kxi_GetPartsDispMode(), 0);
}

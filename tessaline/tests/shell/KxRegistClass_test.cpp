#include "kx3d/kx3d.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/RegText.h"
#include "tlos/registry.h"
#include "tltest/qt_print.h"

#include <qtforms/rt_error.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaline;
using namespace platform;

namespace {

const char* kProduct = "Software\\Vardello\\3D Tessalux";

std::string Key(const char* sub) { return std::string(kProduct) + "\\" + sub; }

struct Settings : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(Kxi_Initialize(), 0);
        // The settings object names the product key to the engine.
        Kxi_RegSetPath(kProduct);
    }
    void TearDown() override { Kxi_Terminate(); }
};

TEST_F(Settings, FolderGettersReadMachineThenUserAndCache) {
    {
        KxRegistClass r;
        EXPECT_EQ(r.ProgramDir(), ""); // missing in both roots: not the filesystem root
    }
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "ProgramDir", " /opt/user ");
    {
        KxRegistClass r;
        EXPECT_EQ(r.ProgramDir(), "/opt/user/");
    }
    RegSetString(HKEY_LOCAL_MACHINE, Key("Directories"), "ProgramDir", "/opt/machine/");
    RegSetString(HKEY_LOCAL_MACHINE, Key("Directories"), "CommonDataDir", "/srv/data");
    KxRegistClass r;
    EXPECT_EQ(r.ProgramDir(), "/opt/machine/");
    EXPECT_EQ(r.DataDir(), "/srv/data/");
    EXPECT_EQ(r.FavoriteDir(), "");
    RegSetString(HKEY_LOCAL_MACHINE, Key("Directories"), "ProgramDir", "/changed");
    EXPECT_EQ(r.ProgramDir(), "/opt/machine/"); // cached for the run
    EXPECT_TRUE(r.AppDataDir().endsWith("/Vardello/TESSALINE/"));
}

// The two folders of the application data are made one after the other; one that cannot be
// made (a file stands in its place) passes the file system's error, naming it, to the caller,
// and nothing is kept, so the next call tries again.
TEST_F(Settings, AnApplicationDataFolderThatCannotBeMadeIsPassedToTheCaller) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    auto block = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QString vendor = data.filePath(QStringLiteral("Vardello"));
    const QString own = vendor + QStringLiteral("/TESSALINE");
    KxRegistClass r;
    block(vendor);
    for (const QString& blocked : {vendor, own}) {
        SCOPED_TRACE(blocked.toStdString());
        try {
            (void)r.AppDataDir();
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.Number(), rt::ErrPathFileAccess);
            EXPECT_TRUE(e.Description().contains(blocked)) << e.Description().toStdString();
        }
        ASSERT_TRUE(QFile::remove(blocked));
        if (blocked == vendor) {
            ASSERT_TRUE(QDir().mkdir(vendor));
            block(own);
        }
    }
    EXPECT_EQ(r.AppDataDir(), own + u'/');
    EXPECT_TRUE(QFileInfo(own).isDir());
    qputenv("XDG_DATA_HOME", before);
}

// What was read below one product key is not the answer below another, nor after the product
// is selected again.
TEST_F(Settings, SelectingTheProductOrKeyAgainReadsTheFoldersAfresh) {
    KxRegistClass r;
    RegSetString(HKEY_LOCAL_MACHINE, Key("Directories"), "CommonDataDir", "/srv/first");
    RegSetString(HKEY_LOCAL_MACHINE, Key("VersionInfo"), "CurrentVersion", "1.0");
    EXPECT_EQ(r.DataDir(), "/srv/first/");
    EXPECT_EQ(r.CurrentVersion(), "1.0");
    RegSetString(HKEY_LOCAL_MACHINE, Key("Directories"), "CommonDataDir", "/srv/second");
    RegSetString(HKEY_LOCAL_MACHINE, Key("VersionInfo"), "CurrentVersion", "2.0");
    r.SetProductCode(KxRegistClass::kProductCode);
    EXPECT_EQ(r.DataDir(), "/srv/second/");
    EXPECT_EQ(r.CurrentVersion(), "2.0");
    const std::string other = "Software\\Vardello\\Other";
    RegSetString(HKEY_LOCAL_MACHINE, other + "\\Directories", "ProgramDir", "/opt/other");
    EXPECT_EQ(r.ProgramDir(), "");
    r.SetRegPath(QString::fromStdString(other));
    EXPECT_EQ(r.ProgramDir(), "/opt/other/");
    r.SetRegPath(QString::fromUtf8(kProduct));
    EXPECT_EQ(r.ProgramDir(), "");
}

TEST_F(Settings, FirstStartDropsUserFoldersAndSeedsPaletteLists) {
    RegSetString(HKEY_LOCAL_MACHINE, Key("VersionInfo"), "InstallDate", "2024/01/05");
    RegSetString(HKEY_LOCAL_MACHINE, Key("VersionInfo"), "InstallTime", "10:00:00");
    for (int i = 0; i <= 10; ++i)
        RegSetString(HKEY_LOCAL_MACHINE, Key("Directories"), "PartsLibDir" + std::to_string(i),
                     "/lib/parts" + std::to_string(i));
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "Stale", "x");

    KxRegistClass r;
    r.SetProductCode(KxRegistClass::kProductCode);
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, Key("Directories"), "Stale"));
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("VersionInfo"), "InstallDate"), "2024/01/05");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir9"), "/lib/parts9");
    // The installer's eleventh value is never copied.
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir10"));

    // A second start with the same installation keeps the user's folders.
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "Mine", "y");
    KxRegistClass again;
    again.SetProductCode(KxRegistClass::kProductCode);
    EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, Key("Directories"), "Mine"));
}

// An installer that writes its date and time without leading zeros: the user's copy takes the
// table's forms, and a later start with the same installation keeps the user's folders.
TEST_F(Settings, InstallationStampsAreComparedInTheirFixedForms) {
    RegSetString(HKEY_LOCAL_MACHINE, Key("VersionInfo"), "InstallDate", "2024/1/5");
    RegSetString(HKEY_LOCAL_MACHINE, Key("VersionInfo"), "InstallTime", "9:05:00");
    KxRegistClass first;
    first.SetProductCode(KxRegistClass::kProductCode);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("VersionInfo"), "InstallDate"), "2024/01/05");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("VersionInfo"), "InstallTime"), "09:05:00");
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "Mine", "y");
    KxRegistClass again;
    again.SetProductCode(KxRegistClass::kProductCode);
    EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, Key("Directories"), "Mine"));
}

// An installation without the installer's stamp: the user's first start drops the folders and
// stamps the user's copy; a later start (a later day) keeps the folders the user chose since.
TEST_F(Settings, WithoutAnInstallerStampOnlyTheFirstStartDropsTheUsersFolders) {
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "Stale", "x");
    KxRegistClass first;
    first.SetProductCode(KxRegistClass::kProductCode);
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, Key("Directories"), "Stale"));
    EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, Key("VersionInfo"), "InstallDate"));

    // The copy as an earlier day's first start left it.
    RegSetString(HKEY_CURRENT_USER, Key("VersionInfo"), "InstallDate", "2020/03/04");
    RegSetString(HKEY_CURRENT_USER, Key("VersionInfo"), "InstallTime", "08:00:00");
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir0", "/my/parts");
    KxRegistClass later;
    later.SetProductCode(KxRegistClass::kProductCode);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir0"), "/my/parts");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("VersionInfo"), "InstallDate"), "2020/03/04");
}

TEST_F(Settings, UserPaletteListWithOneValueIsKeptAndEmptyValuesDropped) {
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir0", "");
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir1", "/mine");
    RegSetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir10", "/tenth");
    RegSetString(HKEY_LOCAL_MACHINE, Key("Directories"), "PartsLibDir0", "/machine");
    KxRegistClass r;
    r.InitPalettePathEach("PartsLibDir");
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir0"));
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir1"), "/mine");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("Directories"), "PartsLibDir10"), "/tenth");
}

TEST_F(Settings, WalkParametersAndDirectAccess) {
    KxRegistClass r;
    int32_t h = 7, d = 7, s = 7, t = 7;
    EXPECT_NE(r.GetWlakParamCustom(h, d, s, t), 0);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(r.SetWlakParamCustom(400, 0, 60, 10), 0);
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, Key("WalkParam"), "Heiht"), 400);
    EXPECT_EQ(r.GetWlakParamCustom(h, d, s, t), 0);
    EXPECT_EQ((std::vector<int32_t>{h, d, s, t}), (std::vector<int32_t>{400, 0, 60, 10}));

    RegSetBinary(HKEY_LOCAL_MACHINE, "Software\\Renderers\\Ray", "Blob", "\x01\x02");
    RegSetString(HKEY_LOCAL_MACHINE, "Software\\Renderers\\Ray", "Name", "ray");
    RegSetString(HKEY_LOCAL_MACHINE, "Software\\Renderers\\Ray", "Long", std::string(1100, 'x'));
    uint32_t key = r.OpenReg(0, "Software\\Renderers\\Ray");
    ASSERT_NE(key, 0u);
    int32_t type = 0, value = 0;
    QString text;
    EXPECT_FALSE(r.GetReg(key, "Blob", type, text, value));
    EXPECT_TRUE(r.GetReg(key, "Name", type, text, value));
    EXPECT_EQ(text, "ray");
    EXPECT_FALSE(r.GetReg(key, "Long", type, text, value));
    r.CloseReg(key);
    QStringList names;
    EXPECT_EQ(r.EnumKeys(0, "Software\\Renderers", names), 1);
    EXPECT_EQ(names, QStringList{"Ray"});
    EXPECT_EQ(r.EnumKeys(0, "Software\\Missing", names), 0);
    EXPECT_EQ(r.OpenReg(1, "Software\\Missing"), 0u);

    // A name longer than the listing's buffer comes back cut on a character boundary (254
    // bytes of the system code page, 127 double-byte characters) and the listing goes on.
    const QString longName(130, QChar(0x8868)), after(1, QChar(0x9F8D));
    for (const QString& name : {longName, after})
        RegSetString(HKEY_LOCAL_MACHINE, "Software\\Renderers\\" + name.toStdString(), "Name",
                     "x");
    names.clear();
    EXPECT_EQ(r.EnumKeys(0, "Software\\Renderers", names), 3);
    EXPECT_EQ(names, (QStringList{"Ray", QString(127, QChar(0x8868)), after}));
}

TEST_F(Settings, EngineRegistryReadsInOrderAndSeeds) {
    RegSetDword(HKEY_LOCAL_MACHINE, Key("Environment"), "Both", 1);
    RegSetDword(HKEY_CURRENT_USER, Key("Environment"), "Both", 2);
    RegSetDword(HKEY_LOCAL_MACHINE, Key("Environment"), "MachineOnly", 3);
    int32_t v = -1;
    EXPECT_TRUE(EngineRegistry::ReadLong(0, "Environment", "Both", v, true));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(EngineRegistry::ReadLong(1, "Environment", "MachineOnly", v, true));
    EXPECT_EQ(v, 3);
    v = 9;
    EXPECT_FALSE(EngineRegistry::ReadLong(1, "Environment", "Missing", v, true));
    EXPECT_EQ(v, 9);
    EXPECT_EQ(EngineRegistry::ReadLongSeeded("Environment", "Seeded", 42), 42);
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, Key("Environment"), "Seeded"), 42);
    EXPECT_EQ(EngineRegistry::ReadStringSeeded("Environment", "Name", "  x "), "x");
}

// Every reader of a text value through an open key takes it without the blanks at its ends; a
// value of blanks alone reads as empty, and the stored value is left as it was.
TEST_F(Settings, TextValuesReadThroughAnOpenKeyLoseTheirOuterBlanks) {
    struct Case {
        const char* stored;
        const char* read;
    };
    const Case cases[] = {{"  /data/bg.jpg ", "/data/bg.jpg"},
                          {"two  words", "two  words"},
                          {" \t tab ", "\t tab"},
                          {"   ", ""}};
    using Reader = QString (*)(int32_t key);
    const std::pair<const char*, Reader> readers[] = {
        {"GetValueText",
         [](int32_t key) {
             QString text = QStringLiteral("unset");
             EXPECT_EQ(EngineRegistry::GetValueText(key, "Value", text), 0);
             return text;
         }},
        {"QW_UTIL::GetRegString",
         [](int32_t key) {
             return QW_UTIL::GetRegString(key, QStringLiteral("Value"), QStringLiteral("def"),
                                          false);
         }},
        {"documents::RegGetText",
         [](int32_t key) { return documents::RegGetText(key, QStringLiteral("Value")); }},
    };
    for (const Case& c : cases)
        for (const auto& [name, read] : readers) {
            SCOPED_TRACE(std::string(name) + " of \"" + c.stored + "\"");
            RegSetString(HKEY_CURRENT_USER, Key("Others"), "Value", c.stored);
            Kxi_RegSetDefaultRoot(1);
            const int32_t key = Kxi_RegOpenKey("Others");
            EXPECT_EQ(read(key), QString::fromLatin1(c.read));
            Kxi_RegCloseKey(key);
            EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, Key("Others"), "Value"), c.stored);
        }
    QString text = QStringLiteral("unset");
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    EXPECT_NE(EngineRegistry::GetValueText(key, "Missing", text), 0);
    EXPECT_EQ(text, "");
    Kxi_RegCloseKey(key);
}

} // namespace

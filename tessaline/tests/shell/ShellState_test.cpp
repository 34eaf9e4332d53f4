#include "shell/ShellState.h"

#include "app/StartupState.h"
#include "kx3d/kx3d.h"
#include "lighting/LightingState.h"
#include "lighting/SunlightSeries.h"
#include "shapes/MDL_MAIN.h"
#include "output/ILUtil.h"
#include "shell/AppHooks.h"
#include "shell/Etc_File.h"
#include "shell/qw_main/environment.h"
#include "shell/qw_main/settings.h"
#include "tlos/profile.h"
#include "tlos/registry.h"
#include "tltest/qt_print.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/QW_GDIPLUS.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <array>
#include <cstring>
#include <functional>

using namespace tessaline;
using namespace platform;

namespace {

// What a test leaves behind, and the value the program starts with.
struct StartValue {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

const StartValue kStartValues[] = {
    {"CommandMode", [] { Shell().CommandMode = CommandMode::WalkThrough; },
     [] { return Shell().CommandMode == CommandMode::Startup; }},
    {"EditFlag", [] { Shell().EditFlag = 1; }, [] { return Shell().EditFlag == 0; }},
    {"PaletteType", [] { Shell().PaletteType = PaletteKind::Parts; },
     [] { return Shell().PaletteType == PaletteKind::None; }},
    {"AppProductName", [] { Shell().AppProductName = QStringLiteral("x"); },
     [] { return Shell().AppProductName == QStringLiteral("Tessalux"); }},
    {"ScreenColorBits", [] { Shell().ScreenColorBits = 16; },
     [] { return Shell().ScreenColorBits == 32; }},
    {"SplitMode", [] { Shell().SplitMode = SplitLayout::FourPanes; },
     [] { return Shell().SplitMode == SplitLayout::PlanAndPerspective; }},
    {"ShadingMode", [] { Shell().ShadingMode = 1; }, [] { return Shell().ShadingMode == 4; }},
    {"DisplayViewArea", [] { Shell().DisplayViewArea = false; },
     [] { return Shell().DisplayViewArea; }},
    {"EyeHeight", [] { Shell().EyeHeight = 900; }, [] { return Shell().EyeHeight == 1500; }},
    {"WalkThreshold", [] { Shell().WalkThreshold = 10; },
     [] { return Shell().WalkThreshold == 450; }},
    {"PerspectiveViewMode", [] { Shell().PerspectiveViewMode = 0; },
     [] { return Shell().PerspectiveViewMode == 8; }},
    {"TempWorkDir", [] { Shell().TempWorkDir = QStringLiteral("/tmp/x"); },
     [] { return Shell().TempWorkDir.isEmpty(); }},
    {"FilePath", [] { SetFilePath(QStringLiteral("/tmp/x.k3d")); },
     [] { return Shell().FilePath.isEmpty(); }},
    {"Comment", [] { SetComment(QStringLiteral("居間")); },
     [] { return Shell().Comment.isEmpty(); }},
    {"BusyFlag", [] { SetBusyFlag(1); }, [] { return Shell().BusyFlag == 0; }},
    {"Attenuation", [] { Shell().Attenuation[2][1] = 0.5f; },
     [] { return Shell().Attenuation[2][1] == 0.0f; }},
    {"DrawWindows",
     [] {
         Shell().DrawWindows[3] = {1, 7, true};
     },
     [] {
         const auto& d = Shell().DrawWindows[3];
         return d.LibraryType == 0 && d.DrawFlags == 0 && !d.Initialized;
     }},
};

} // namespace

// A test that changed the base's values starts the next one from the program's start values
// with one call, in the same process.
TEST(ShellState, OneResetPutsEveryValueBackToItsStartValue) {
    for (const StartValue& v : kStartValues)
        v.change();
    for (const StartValue& v : kStartValues)
        EXPECT_FALSE(v.atStart()) << v.name << " did not change";
    ResetShellState();
    for (const StartValue& v : kStartValues)
        EXPECT_TRUE(v.atStart()) << v.name;
}

// What holds the address of a value (a control bound to it, a reference kept by a caller) still
// reaches the value after a reset, and the modified flag's second name stays the same flag.
TEST(ShellState, AResetKeepsTheValuesInPlace) {
    CommandMode* mode = &Shell().CommandMode;
    Shell().Edit3DFlag = 2;
    EXPECT_EQ(Shell().EditFlag, 2);
    ResetShellState();
    EXPECT_EQ(mode, &Shell().CommandMode);
    EXPECT_EQ(*mode, CommandMode::Startup);
    Shell().Edit3DFlag = 1;
    EXPECT_EQ(Shell().EditFlag, 1) << "Edit3DFlag names the modified flag after a reset too";
    ResetShellState();
}

// The start-up fills every entry of the table the base and the features call up through: an
// entry left empty would make its callers skip what they ask for without a word.
TEST(AppHooks, TheStartUpFillsEveryEntry) {
    using Entry = void (*)();
    static_assert(sizeof(AppHooks) % sizeof(Entry) == 0, "the table holds function pointers only");
    std::array<Entry, sizeof(AppHooks) / sizeof(Entry)> entries{};
    std::memcpy(entries.data(), &Hooks(), sizeof(AppHooks));
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_NE(entries[i], nullptr) << "entry " << i << " of shell/AppHooks.h, counted from 0";
}

// The values a source file keeps to itself go back to their start values with the rest: where
// the shape dialogs open, the pane tools in use, the sunlight check's marker sphere, and the
// current selection, in place (the folders that keep a reference to one of its values).
TEST(ProgramState, OneResetReachesTheValuesSourceFilesKeepToThemselves) {
    QWidget moved;
    moved.move(300, 400);
    MDL_MAIN::SaveFormPosition(moved);
    view::PaneTools tools;
    view::SetPaneTools(&tools);
    Lighting().markerPart = 7;
    SelectPart(12);
    SetLayerPart(3);
    SetBaseSides({{-1, 1, -1}});
    const int32_t* selected = &CurrentSelection().SelectedPart;
    ASSERT_EQ(&view::Tools(), &tools);
    ASSERT_EQ(QW_MAIN::MarkerSpherePart(), 7);

    ResetProgramState();

    EXPECT_EQ(selected, &CurrentSelection().SelectedPart);
    EXPECT_EQ(*selected, -1);
    EXPECT_EQ(CurrentSelection().LayerPart, 0);
    EXPECT_EQ(CurrentSelection().BaseSides, (std::array<int16_t, 3>{{1, 1, 1}}));

    QWidget opened;
    MDL_MAIN::RestoreFormPosition(opened);
    EXPECT_EQ(opened.pos(), QPoint(1000 / 15, 2000 / 15)) << "the shape dialogs' start place";
    EXPECT_NE(&view::Tools(), &tools) << "the pane tools a test installed";
    EXPECT_EQ(QW_MAIN::MarkerSpherePart(), -1);
}

// A procedure that answers from what it remembers, then remembers something new: run once from
// the start, it must answer the same when run again after the reset.
struct RerunAfterReset {
    const char* what;
    std::function<QString(const QString& folder)> run;
};

const RerunAfterReset kRerunsAfterReset[] = {
    {"the file dialogs' settings file",
     [](const QString& folder) {
         const QString file = folder + QStringLiteral("/dialogs.ini");
         platform::IniWriteString(QFile::encodeName(file).toStdString(), "Folders", "Last",
                                  "/somewhere");
         const QString seen =
             Etc_File::IniGetString(QStringLiteral("Folders"), QStringLiteral("Last"),
                                    QStringLiteral("none"));
         Etc_File::SetProfileFile(file);
         return seen;
     }},
    {"the output settings file",
     [](const QString& folder) {
         const QString file = folder + QStringLiteral("/output.ini");
         platform::IniWriteString(QFile::encodeName(file).toStdString(), "Arrange", "Kind",
                                  "paints");
         const QString seen = ILUtil::GetIniString(QStringLiteral("Arrange"),
                                                   QStringLiteral("Kind"), QStringLiteral("none"));
         ILUtil::OpenIniFile(file);
         return seen;
     }},
    {"the image handles",
     [](const QString& folder) {
         const QString file = folder + QStringLiteral("/one.png");
         QImage(2, 2, QImage::Format_RGB32).save(file);
         return QString::number(QW_GDIPLUS::LoadImage(file));
     }},
};

TEST(ProgramState, AProcedureRunAgainAfterTheResetAnswersAsItDidAtTheStart) {
    for (const RerunAfterReset& c : kRerunsAfterReset) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ResetProgramState();
        const std::string first = c.run(folder.path()).toStdString();
        ResetProgramState();
        EXPECT_EQ(c.run(folder.path()).toStdString(), first) << c.what;
    }
    ResetProgramState();
}

namespace {

struct PaletteSwitch {
    PaletteKind shown, previous;
    PaletteRequest kind;
    bool changes;
    PaletteKind shownAfter, previousAfter;
};

// The navigation's kinds remember the palette to go back to; a tabbed kind asked for again, or
// no palette asked for while none is shown, leaves the palette as it is.
const PaletteSwitch kPaletteSwitches[] = {
    {PaletteKind::None, PaletteKind::None, PaletteRequest::Current, false, PaletteKind::None,
     PaletteKind::None},
    {PaletteKind::Textures, PaletteKind::Colours, PaletteRequest::Current, true,
     PaletteKind::Textures, PaletteKind::Colours},
    {PaletteKind::Textures, PaletteKind::None, PaletteRequest::Parts, true, PaletteKind::Parts,
     PaletteKind::None},
    {PaletteKind::Parts, PaletteKind::None, PaletteRequest::Colours, true, PaletteKind::Colours,
     PaletteKind::None},
    {PaletteKind::Walk, PaletteKind::None, PaletteRequest::ExteriorMaterials, true,
     PaletteKind::ExteriorMaterials, PaletteKind::Parts},
    {PaletteKind::Textures, PaletteKind::None, PaletteRequest::InteriorMaterials, true,
     PaletteKind::InteriorMaterials, PaletteKind::Textures},
    {PaletteKind::ExteriorMaterials, PaletteKind::Textures, PaletteRequest::InteriorMaterials, true,
     PaletteKind::InteriorMaterials, PaletteKind::Textures},
    {PaletteKind::Walk, PaletteKind::Colours, PaletteRequest::ExteriorPack, true,
     PaletteKind::ExteriorPack, PaletteKind::Parts},
    {PaletteKind::Parts, PaletteKind::None, PaletteRequest::LightAndBackPack, true,
     PaletteKind::LightAndBackPack, PaletteKind::Parts},
    {PaletteKind::ExteriorPack, PaletteKind::Colours, PaletteRequest::ExteriorPack, true,
     PaletteKind::ExteriorPack, PaletteKind::Colours},
    {PaletteKind::Textures, PaletteKind::Colours, PaletteRequest::Textures, false,
     PaletteKind::Textures, PaletteKind::Colours},
    {PaletteKind::Parts, PaletteKind::Colours, PaletteRequest::Walk, true, PaletteKind::Walk,
     PaletteKind::Colours},
    {PaletteKind::Parts, PaletteKind::Colours, PaletteRequest::Lights, true, PaletteKind::Lights,
     PaletteKind::Colours},
};

} // namespace

TEST(ShellState, SwitchingThePaletteRemembersTheKindToGoBackTo) {
    for (const PaletteSwitch& c : kPaletteSwitches) {
        ResetShellState();
        SetPaletteType(c.shown);
        SetPrvPaletteType(c.previous);
        const std::string at = "from " + std::to_string(StoredNumber(c.shown)) + " to kind " +
                               std::to_string(RequestNumber(c.kind));
        EXPECT_EQ(SwitchPaletteType(c.kind), c.changes) << at;
        EXPECT_EQ(Shell().PaletteType, c.shownAfter) << at;
        EXPECT_EQ(Shell().PrvPaletteType, c.previousAfter) << at;
    }
    ResetShellState();
    SetPaletteType(PaletteKind::Textures);
    SwitchPaletteType(PaletteRequest::ExteriorMaterials);
    ReturnToPreviousPaletteType();
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Textures)
        << "leaving the navigation shows the palette it replaced";
    ResetShellState();
}

// The kind pictures and the Alt+digit keys number parts 1 and colours 3; the kind shown
// numbers them the other way. Numbers outside the table ask for the current kind.
TEST(PaletteKind, RequestNumbersExchangePartsAndColoursAndRejectUnknownNumbers) {
    const struct {
        int32_t request;
        int16_t stored;
    } cases[] = {{0, 0},   {1, 3},   {2, 2},   {3, 1},  {4, 4},   {5, 5},
                 {6, 6},   {7, 7},   {8, 8},   {9, 9},  {10, 10}, {11, 11},
                 {12, 12}, {13, 13}, {14, 14}, {15, 0}, {-1, 0},  {99, 0}};
    for (const auto& c : cases) {
        const PaletteRequest request = PaletteRequestOfNumber(c.request);
        EXPECT_EQ(StoredNumber(KindOfRequest(request)), c.stored) << c.request;
        EXPECT_EQ(RequestOfKind(KindOfRequest(request)), request) << c.request;
    }
    for (int32_t n : {-1, 15, 32767})
        EXPECT_EQ(PaletteKindOfNumber(n), PaletteKind::None) << n;
}

// Showing a view palette or a pack keeps the kind it replaces to go back to, and no other kind
// does: the switch and the kinds' table must agree on which those are.
TEST(PaletteKind, TheKindsThatKeepTheReturnKindAreTheOnesTheSwitchRemembers) {
    for (int16_t n = 1; n <= StoredNumber(PaletteKind::Arrangement); ++n) {
        const PaletteKind kind = PaletteKindOfNumber(n);
        if (kind == PaletteKind::Colours)
            continue; // the kind shown below
        ResetShellState();
        SetPaletteType(PaletteKind::Colours);
        SwitchPaletteType(RequestOfKind(kind));
        EXPECT_EQ(Shell().PaletteType, kind) << n;
        EXPECT_EQ(Shell().PrvPaletteType == PaletteKind::Colours, KeepsReturnKind(kind)) << n;
    }
    ResetShellState();
}

// The idle minutes count towards the interval; a written autosave starts the count again, and an
// interval of 0 (autosave off) is never due.
TEST(ShellState, AnAutosaveIsDueOnceItsIntervalHasPassed) {
    ResetShellState();
    SetAutoSaveInterval(3);
    EXPECT_FALSE(CountAutoSaveMinute());
    EXPECT_FALSE(CountAutoSaveMinute());
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    EXPECT_TRUE(CountAutoSaveMinute());
    EXPECT_EQ(Shell().AutoSaveDue, 1);
    EXPECT_TRUE(CountAutoSaveMinute()) << "still due while none has been written";
    RestartAutoSaveCount();
    EXPECT_EQ(Shell().AutoSaveElapsed, 0);
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    EXPECT_FALSE(CountAutoSaveMinute());
    SetAutoSaveInterval(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(CountAutoSaveMinute());
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    ResetShellState();
}

namespace {

const char* kEnvironment = "Software\\Vardello\\3D Tessalux\\Environment";

// The start-up's loads of the base's values, on an "Environment" key of the test's own.
struct StartupLoads : ::testing::Test {
    int32_t key = 0;
    void SetUp() override {
        ASSERT_EQ(Kxi_Initialize(), 0);
        Kxi_RegSetPath("Software\\Vardello\\3D Tessalux");
        RegDeleteTree(HKEY_CURRENT_USER, kEnvironment);
        ResetShellState();
        Kxi_RegSetDefaultRoot(1);
        key = Kxi_RegOpenKey("Environment");
        ASSERT_NE(key, 0);
    }
    void TearDown() override {
        Kxi_RegCloseKey(key);
        RegDeleteTree(HKEY_CURRENT_USER, kEnvironment);
        ResetShellState();
        Kxi_Terminate();
    }
    // The loads in the order the start-up makes them.
    void LoadAll() const {
        QW_MAIN::LoadEnvironmentSettings(key);
        QW_MAIN::LoadVrmlTextureFormat(key);
        QW_MAIN::LoadSplitMode(key);
        QW_MAIN::LoadFixedPerspectiveSize(key);
        QW_MAIN::LoadDrawingSettings(key);
    }
    static bool Stored(const char* name) {
        return RegValueExists(HKEY_CURRENT_USER, kEnvironment, name);
    }
};

} // namespace

// A first start: every value is its default, and the defaults the start-up writes are stored for
// the next start (the autosave values are written by the start-up itself before it reads them).
TEST_F(StartupLoads, AnEmptyEnvironmentGivesTheDefaultsAndStoresThem) {
    Shell().AutoSaveElapsed = 7;
    Shell().AutoSaveDue = Shell().AutoSaveSuspended = Shell().BusyFlag = 1;
    LoadAll();
    const ShellState& s = Shell();
    EXPECT_EQ(s.AutoSaveInterval, 0);
    EXPECT_EQ(s.LastFolder, 0);
    EXPECT_EQ(s.SystemAbend, 0);
    EXPECT_EQ(s.AutoSaveElapsed, 0);
    EXPECT_EQ(s.AutoSaveDue, 0);
    EXPECT_EQ(s.AutoSaveSuspended, 0);
    EXPECT_EQ(s.BusyFlag, 0) << "the start-up leaves the model held";
    EXPECT_FALSE(Stored("AutoSaveInterval"));
    EXPECT_FALSE(Stored("SystemAbend"));
    EXPECT_EQ(s.VRMLTextureFormat, 0);
    EXPECT_EQ(s.SplitMode, SplitLayout::PlanAndPerspective);
    EXPECT_EQ(s.FixPersSize, 0);
    EXPECT_EQ(s.ShadingMode, 4);
    EXPECT_TRUE(s.DisplayViewArea);
    EXPECT_FALSE(s.WalkThroughMode2);
    EXPECT_EQ(s.EyeHeight, 1500.0f);
    EXPECT_EQ(s.WalkThreshold, 450.0f);
    EXPECT_EQ(s.WalkClickMode, 1);
    EXPECT_EQ(s.WalkOperateMode, 1);
    EXPECT_EQ(s.ShadowInDragging, 0) << "the shadow is off while dragging by default";
    EXPECT_EQ(s.ShadowInWalking, 1);
    for (const char* name :
         {"VRMLTextureFormat", "SplitMode", "FixPersSize", "Shading", "DisplayViewArea",
          "WalkThroughMode2", "WalkClickMode", "WalkOperateMode", "DisableShadowInDragging",
          "DisableShadowInWalking"})
        EXPECT_TRUE(Stored(name)) << name;
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, kEnvironment, "DisableShadowInDragging"), 1);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, kEnvironment, "Tall"), "1500");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, kEnvironment, "Threshold"), "450");
}

TEST_F(StartupLoads, StoredValuesAreTakenAsTheyStand) {
    for (auto [name, value] :
         std::initializer_list<std::pair<const char*, int32_t>>{{"AutoSaveInterval", 15},
                                                                {"LastFolder", 1},
                                                                {"SystemAbend", 1},
                                                                {"VRMLTextureFormat", 2},
                                                                {"SplitMode", 2},
                                                                {"FixPersSize", 1},
                                                                {"FixPersWidth", 640},
                                                                {"FixPersHeight", 480},
                                                                {"Shading", 2},
                                                                {"DisplayViewArea", 0},
                                                                {"WalkThroughMode2", 1},
                                                                {"WalkClickMode", 0},
                                                                {"WalkOperateMode", 0},
                                                                {"DisableShadowInDragging", 0},
                                                                {"DisableShadowInWalking", 1}})
        ASSERT_EQ(RegSetDword(HKEY_CURRENT_USER, kEnvironment, name, value), 0) << name;
    RegSetString(HKEY_CURRENT_USER, kEnvironment, "Tall", "1650.5");
    RegSetString(HKEY_CURRENT_USER, kEnvironment, "Threshold", "300mm");
    LoadAll();
    const ShellState& s = Shell();
    EXPECT_EQ(s.AutoSaveInterval, 15);
    EXPECT_EQ(s.LastFolder, 1);
    EXPECT_EQ(s.SystemAbend, 1);
    EXPECT_EQ(s.VRMLTextureFormat, 2);
    EXPECT_EQ(s.SplitMode, SplitLayout::Plan);
    EXPECT_EQ(s.FixPersSize, 1);
    EXPECT_EQ(s.FixPersWidth, 640);
    EXPECT_EQ(s.FixPersHeight, 480);
    EXPECT_EQ(s.ShadingMode, 2);
    EXPECT_FALSE(s.DisplayViewArea);
    EXPECT_TRUE(s.WalkThroughMode2);
    EXPECT_EQ(s.EyeHeight, 1650.5f);
    EXPECT_EQ(s.WalkThreshold, 300.0f) << "a text's leading number";
    EXPECT_EQ(s.WalkClickMode, 0);
    EXPECT_EQ(s.WalkOperateMode, 0);
    EXPECT_EQ(s.ShadowInDragging, 1);
    EXPECT_EQ(s.ShadowInWalking, 0);
}

// A split mode out of 0 to 5 would index past the split menu's items: it is the default.
TEST_F(StartupLoads, AStoredSplitModeOutOfRangeIsTheDefault) {
    for (int32_t stored : {-1, 6, 99}) {
        RegSetDword(HKEY_CURRENT_USER, kEnvironment, "SplitMode", stored);
        Shell().SplitMode = SplitLayout::FrontBack;
        QW_MAIN::LoadSplitMode(key);
        EXPECT_EQ(Shell().SplitMode, SplitLayout::PlanAndPerspective) << stored;
    }
    // Without the fixed size on, a stored width and height are not taken.
    RegSetDword(HKEY_CURRENT_USER, kEnvironment, "FixPersSize", 0);
    RegSetDword(HKEY_CURRENT_USER, kEnvironment, "FixPersWidth", 640);
    QW_MAIN::LoadFixedPerspectiveSize(key);
    EXPECT_EQ(Shell().FixPersWidth, 0);
}

// The system's name and version: "NT" and a major and minor number joined by a dot, "5.0" where
// the system does not tell its version.
TEST_F(StartupLoads, TheSystemVersionIsTwoNumbersJoinedByADot) {
    QW_MAIN::LoadSystemVersion();
    EXPECT_EQ(Shell().OsPlatform, QStringLiteral("NT"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+$"))
                    .match(Shell().OsVersion)
                    .hasMatch())
        << Shell().OsVersion.toStdString();
}

// The environment pass's draw-lines mode, which the view keeps: the engine's diagrams (1) when
// none is stored, else the stored mode as it stands.
TEST_F(StartupLoads, TheDrawLinesModeIsTheStoredOneOrTheEngineDiagrams) {
    ResetViewState();
    View().DrawLinesMode = 7;
    QW_MAIN::LoadDrawLinesMode(key);
    EXPECT_EQ(View().DrawLinesMode, 1);
    for (int32_t stored : {0, 1, 0}) {
        RegSetDword(HKEY_CURRENT_USER, kEnvironment, "DrawLinesMode", stored);
        View().DrawLinesMode = 7;
        QW_MAIN::LoadDrawLinesMode(key);
        EXPECT_EQ(View().DrawLinesMode, stored);
    }
    ResetViewState();
}

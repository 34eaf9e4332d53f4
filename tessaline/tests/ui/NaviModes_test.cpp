// The navigation modes on a loaded window over a small library: each code shows its palette and
// tab, sets the display of roofs, ceilings and walls, and is one undo step.
#include "MainWindowFixture.h"

#include <qtforms/RunModal.h>

#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>

#include "materials/COL_MAIN.h"
#include "materials/MainWindow_navi.h"
#include "materials/NaviModes.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindow_controls.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/qw_main/redraw.h"

#include "materials/MaterialsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "view/ViewState.h"
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QDir>

#include <algorithm>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

void Library(const QString& root, const char* stem, std::initializer_list<const char*> tabs) {
    for (const char* t : tabs) {
        const QString folder = root + u'/' + QString::fromUtf8(t);
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/a.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, (std::string(stem) + "0").c_str(), QFile::encodeName(root).constData());
    Kxi_RegCloseKey(key);
    // The start's new document built the palette's tabs from the folders it found then.
    Materials().TabsBuilt[std::string(stem) == "TextureLibDir" ? 1 : 2] = false;
}

// The interior diagnosis shows its guide on entry unless the user switched it off.
void SkipDiagnosisGuide() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t env = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(env, "ICDiagGuideNoMoreShow", 1);
    Kxi_RegCloseKey(env);
}

QString ShownTab() {
    if (!IsMaterialPalette(Shell().PaletteType))
        return QString();
    const int16_t k = MainWindow::GetPaletteKindIndex(Shell().PaletteType);
    return MainWindow::Controls().TabStrip2(k).TabCaption(MainWindow::PaletteModel().TabPos());
}

TEST_F(LoadedMainWindow, NavigationCodesSetPaletteTabDisplayAndOneUndoStep) {
    QTemporaryDir dir;
    Library(dir.filePath("tex"), "TextureLibDir", {"01床材", "02壁紙", "03天井材", "04外壁材", "05屋根材", "06敷材"});
    Library(dir.filePath("prt"), "PartsLibDir", {"01リビング家具", "02照明", "03ｴｸｽﾃﾘｱ"});
    struct Case {
        const char* code;
        PaletteKind palette;
        const char* tab;
        RoofDisplay roofs;
        int16_t walls;
        int16_t place;
    };
    const Case cases[] = {
        {"INMT_WALL", PaletteKind::Textures, "壁紙", RoofDisplay::Hidden, 1, 0},
        {"INMT_FLOR", PaletteKind::Textures, "床材", RoofDisplay::Hidden, 1, 0},
        {"INMT_CEIL", PaletteKind::Textures, "天井材", RoofDisplay::Shown, 1, 0},
        {"EXMT_EXTR", PaletteKind::Textures, "外壁材", RoofDisplay::Shown, 0, 0},
        {"EXMT_ROOF", PaletteKind::Textures, "屋根材", RoofDisplay::Shown, 0, 0},
        {"EXTR_BASE", PaletteKind::Textures, "敷材", RoofDisplay::Shown, 0, 0},
        {"PRTS_FLOR", PaletteKind::Parts, "リビング家具", RoofDisplay::Hidden, 1, 1},
        {"PRTS_CEIL", PaletteKind::Parts, "照明", RoofDisplay::Hidden, 1, 2},
        {"EXTR_EXTR", PaletteKind::Parts, "ｴｸｽﾃﾘｱ", RoofDisplay::Shown, 0, 2},
        {"CHCK_INTR", PaletteKind::InteriorMaterials, "", RoofDisplay::Hidden, 1, 2},
    };
    for (const Case& c : cases) {
        const int32_t before = Undo().UndoLevel();
        MainWindow::Mai_SelectNavi(QString::fromLatin1(c.code), false);
        EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QString::fromLatin1(c.code));
        EXPECT_EQ(NaviInfo().CurrentCommand(), QString::fromLatin1(c.code));
        EXPECT_EQ(Shell().PaletteType, c.palette) << c.code;
        if (*c.tab) {
            EXPECT_EQ(ShownTab(), QString::fromUtf8(c.tab)) << c.code;
        }
        EXPECT_EQ(View().PartsDispMode, c.roofs) << c.code;
        EXPECT_EQ(View().WallDispMode, c.walls) << c.code;
        EXPECT_EQ(Materials().PlaceTarget, c.place) << c.code;
        EXPECT_FALSE(Undo().InRecording()) << c.code;
        if (Undo().Enabled()) {
            EXPECT_EQ(Undo().UndoLevel(), before + 1) << c.code;
            EXPECT_EQ(Undo().UndoType(1), 24) << c.code;
            EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("ナビ視点変更")) << c.code;
        }
    }
    // The parts palette already showed its living-room tab, so picking it changed nothing and
    // the mode fell through to the half-width name.
    EXPECT_EQ(Materials().FloorNaviTab, QStringLiteral("ﾘﾋﾞﾝｸﾞ"));
    EXPECT_EQ(MainWindow::Mai_IsCurrentNavi({"INMT_WALL", "chck_intr"}), 2);
}

// The floor placement opens on the tab it remembers, by that caption itself: a tab whose caption
// only begins with it is another tab, and choosing the mode again stays where it is.
TEST_F(LoadedMainWindow, TheFloorPlacementReopensTheRememberedTabItself) {
    QTemporaryDir dir;
    Library(dir.filePath("prt"), "PartsLibDir", {"01リビング", "02リビング小物", "03照明"});
    Materials().FloorNaviTab.clear();
    // From another palette, so the parts palette builds its tabs from the library above.
    MainWindow::Mai_SelectNavi(QStringLiteral("INMT_WALL"), false);
    MainWindow::Mai_SelectNavi(QStringLiteral("PRTS_FLOR"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    ASSERT_EQ(Materials().FloorNaviTab, QStringLiteral("リビング"));
    for (int again = 1; again <= 2; ++again) {
        MainWindow::Mai_SelectNavi(QStringLiteral("PRTS_FLOR"), false);
        EXPECT_EQ(ShownTab(), QStringLiteral("リビング")) << again;
    }
}

// The exterior wall and roof modes keep the user's paste settings aside before they limit the
// paste to the mode's surfaces, and show the option box in its enabled look; the navigation gives
// the settings back when it leaves the mode. The wallpaper mode offers the box as well.
TEST_F(LoadedMainWindow, TheExteriorMaterialModesKeepTheUsersPasteSettingsAside) {
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.PalTexCheck.Exists(0));
    ASSERT_NE(c.PalTexCheckImage, nullptr);
    for (const char* code : {"EXMT_EXTR", "EXMT_ROOF", "INMT_WALL"}) {
        const bool exterior = code[0] == 'E';
        MainWindow::EnablePalTexCheck(0);
        // The greyed box's picture, as the program folder's bitmap shows it.
        QPixmap greyed(16, 16);
        greyed.fill(Qt::gray);
        c.PalTexCheckImage->setPixmap(greyed);
        Materials().Pal_ObjectIndex = 2;
        Materials().Pal_MethodIndex = 1;
        MainWindow::Mai_SelectNavi(QString::fromLatin1(code), false);
        EXPECT_TRUE(c.PalTexCheck(0).isEnabled()) << code;
        EXPECT_TRUE(c.PalTexCheckImage->pixmap().isNull()) << code << ": the greyed picture stays";
        EXPECT_EQ(MainWindow::PasteSettingsKept(), exterior) << code;
        if (!exterior)
            continue;
        // The box ticked in the mode forces the object and the method; leaving gives them back.
        Materials().Pal_ObjectIndex = 0;
        Materials().Pal_MethodIndex = 3;
        MainWindow::SetPalTexAllParam();
        EXPECT_EQ(Materials().Pal_ObjectIndex, 2) << code;
        EXPECT_EQ(Materials().Pal_MethodIndex, 1) << code;
    }
}

// The gardening mode opens its tab scrolled to the row of the exterior library's first potted
// plant.
TEST_F(LoadedMainWindow, TheGardeningModeOpensItsTabOnThePottedPlants) {
    QTemporaryDir dir;
    const QString root = dir.filePath("Exterior");
    const QString tab = root + QStringLiteral("/04花･植栽");
    auto touch = [](const QString& file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    for (int i = 0; i < 60; ++i)
        touch(tab + QStringLiteral("/01草花/p%1.k3d").arg(i, 2, 10, QLatin1Char('0')));
    for (int i = 0; i < 3; ++i)
        touch(tab + QStringLiteral("/02鉢植え/q%1.k3d").arg(i));
    // Over no library at all the mode has nothing to scroll.
    EXPECT_NO_THROW(MainWindow::Mai_SelectNavi(QStringLiteral("EXTR_GRDN"), false));
    Library(root, "PartsLibDir", {});
    // The start showed the parts palette over no library; its tabs are built when it comes back.
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    MainWindow::Mai_SelectNavi(QStringLiteral("EXTR_GRDN"), false);
    ASSERT_EQ(ShownTab(), QStringLiteral("花･植栽"));
    PaletteClass& m = MainWindow::PaletteModel();
    int32_t first = -1;
    for (int32_t i = 0; i < m.CurFileNum() && first < 0; ++i)
        if (m.CurFilePath(i).contains(QStringLiteral("鉢植え")))
            first = i;
    ASSERT_GE(first, 60) << "the plants of the first folder come first";
    const int32_t perRow = std::max<int32_t>(Materials().PalCols, 1);
    ASSERT_LT(perRow, 60);
    EXPECT_EQ(Materials().PalFilePt, perRow * (first / perRow));
}

TEST_F(LoadedMainWindow, PaletteAndCheckCodesSwitchTheirPalettes) {
    SkipDiagnosisGuide();
    struct Case {
        const char* code;
        PaletteKind palette;
        int16_t undoSteps;
    };
    // The light and sunlight modes keep no record of their own; the interior diagnosis does.
    // The background mode goes back to the parts palette from a navigation palette. The auto
    // play runs only while its menu item is enabled; the builder page leaves no item chosen on
    // the panel.
    const Case cases[] = {
        {"IMAG_LIGT", PaletteKind::Lights, 0},    {"DIAG_SUNY", PaletteKind::Daylight, 0},
        {"DIAG_INTR", PaletteKind::Diagnosis, 1}, {"IMAG_BACK", PaletteKind::Parts, 0},
        {"WALK_AUTO", PaletteKind::Parts, 0},     {"BLSI", PaletteKind::Parts, 0}};
    // The background mode opens the background chooser on the data folder's backgrounds; it is
    // cancelled here.
    ASSERT_TRUE(QDir().mkpath(KxRegist().DataDir() + QStringLiteral("back")));
    int chooser = 0;
    ui::ScopedModalRunner background([&](QDialog& d) {
        ++chooser;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("背景設定"));
        d.findChild<QPushButton*>(QStringLiteral("CancelCommand"))->click();
        return 0;
    });
    for (const Case& c : cases) {
        const int32_t before = Undo().UndoLevel();
        MainWindow::Menu(QStringLiteral("AutoPlayMenu")).SetEnabled(false);
        Materials().NaviSelectedSub = 2;
        MainWindow::Mai_SelectNavi(QString::fromLatin1(c.code), false);
        EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QString::fromLatin1(c.code));
        EXPECT_EQ(Shell().PaletteType, c.palette) << c.code;
        EXPECT_FALSE(Undo().InRecording()) << c.code;
        if (Undo().Enabled()) {
            EXPECT_EQ(Undo().UndoLevel(), before + c.undoSteps) << c.code;
        }
        if (QLatin1String(c.code) == QLatin1String("BLSI")) {
            EXPECT_EQ(Materials().NaviSelectedSub, -1);
        }
    }
    EXPECT_EQ(chooser, 1);
    // With the item enabled, the auto play starts the walk-through and marks its item.
    MainWindow::Menu(QStringLiteral("AutoPlayMenu")).SetEnabled(true);
    {
        // The auto-play dialog comes up; cancelled, nothing plays.
        ui::ScopedModalRunner autoplay([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("LocusForm"));
            d.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        });
        MainWindow::Mai_SelectNavi(QStringLiteral("WALK_AUTO"), false);
    }
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
}

// A model with floor-plan parts by floor: the storey modes choose a storey's tab, not only mark
// it; the modes that set the view end a section view in force; every mode's end leaves the
// roof and ceiling group's parts drawn as the display mode says.
int32_t FloorPart(const char* name) {
    const int32_t p = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(p, name);
    Kxi_SetPartsLayerDispSW(p, 1);
    return p;
}

TEST_F(LoadedMainWindow, StoreyModesChooseAStoreyTabAndEndTheSectionView) {
    FloorPart("1階外壁");
    FloorPart("1階インテリア");
    FloorPart("▼2階インテリア");
    FloorPart("基礎");
    Ui().PartsLayerMode = 1;
    QW_UICTL::RefreshLayerCombo();
    controls::Tab3DCR3& floors = *MainWindow::Controls().FloorTab;
    auto tabOf = [&](const QString& caption) {
        for (int16_t t = 0; t < floors.TabCount(); ++t)
            if (floors.TabCaption(t) == caption)
                return t;
        return int16_t(-1);
    };
    const int16_t site = tabOf(QStringLiteral("　敷地　"));
    ASSERT_GE(site, 0);
    for (const char* code : {"INMT_FLOR", "PRTS_FLOR", "CHCK_INTR", "IMAG_PERS"}) {
        // The view follows each mode as it would after the panel was used without a camera move.
        NaviInfo().SetNaviViewChanged(false);
        ASSERT_TRUE(NaviInfo().CheckIfViewChange(1));
        QW_UICTL::SelectFloorTab(site);
        ASSERT_EQ(floors.SelectedTab(), site);
        View().m_SectionView = true;
        MainWindow::Mai_SelectNavi(QString::fromLatin1(code), false);
        const QString chosen = floors.TabCaption(floors.SelectedTab());
        EXPECT_TRUE(chosen.endsWith(QStringLiteral("階　"))) << code << " " << chosen.toStdString();
        if (QLatin1String(code) != QLatin1String("IMAG_PERS")) {
            EXPECT_FALSE(View().m_SectionView) << code;
        }
    }
    View().m_SectionView = false;
}

TEST_F(LoadedMainWindow, ColoursInUseKeepEntryZeroAndDropUnusedOnes) {
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_EQ(m.TabPos(), 1);
    // Three colours that no shape uses, and the table's unfilled tail.
    const int32_t a = Kxi_CreateColor(), b = Kxi_CreateColor(), c = Kxi_CreateColor();
    ASSERT_GE(std::min({a, b, c}), 0);
    Materials().UsedColorList = {
        {int16_t(a), QStringLiteral("赤")}, {int16_t(b), QStringLiteral("青")},
        {int16_t(c), QStringLiteral("緑")}, {}};
    // The page and selection lay beyond what is left: both come back.
    m.SetCurPopupItemFilePt(5);
    m.SetCurPopupItemSelFile(4);
    MainWindow::Pal_ListUsingColors();
    ASSERT_EQ(m.CurFileNum(), 1);
    EXPECT_EQ(m.CurFileName(0), QStringLiteral("赤"));
    EXPECT_EQ(m.CurFileLength(0), -a);
    EXPECT_EQ(m.CurPopupItemFilePt(), 0);
    EXPECT_EQ(m.CurPopupItemSelFile(), -1);
    EXPECT_EQ(Materials().PalSelFile, -1);
}

} // namespace

namespace {
KxVec3 PerspectiveEye() {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name);
    return eye;
}
} // namespace

// Entering the interior diagnosis from the navigation looks at the model from straight above
// and fits the whole model into the perspective pane as the pane's whole view does.
TEST_F(LoadedMainWindow, TheInteriorDiagnosisLooksFromAboveAtTheWholeModel) {
    SkipDiagnosisGuide();
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{4000, 3000, 2400};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    ASSERT_TRUE(NaviInfo().CheckIfViewChange(1));
    MainWindow::Mai_SelectNavi(QStringLiteral("DIAG_INTR"), false);
    ASSERT_EQ(Shell().CommandMode, CommandMode::InteriorCheck);
    const KxVec3 eye = PerspectiveEye();
    Kxi_ViewWholePerspective(0, 0, 1.0f);
    const KxVec3 whole = PerspectiveEye();
    EXPECT_NEAR(eye.x, whole.x, 1);
    EXPECT_NEAR(eye.y, whole.y, 1);
    EXPECT_NEAR(eye.z, whole.z, 1);
    EXPECT_GT(eye.z, size.z) << "from above";
}

// Showing the bottom palette again lists the small category the user chose, not the tab's
// first one.
TEST_F(LoadedMainWindow, ShowingThePaletteAgainListsTheChosenSmallCategory) {
    QTemporaryDir dir;
    const QString root = dir.filePath("tex");
    auto touch = [](const QString& file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    for (const char* f : {"01床材/01木/a.bmp", "01床材/01木/b.bmp", "01床材/02石/c.bmp",
                          "01床材/02石/d.bmp", "01床材/02石/e.bmp"})
        touch(root + u'/' + QString::fromUtf8(f));
    Library(root, "TextureLibDir", {});
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    ASSERT_EQ(ShownTab(), QStringLiteral("床材"));
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_GE(m.PopupItemNum(), 3);
    const int16_t strip = MainWindow::GetPaletteKindIndex(Shell().PaletteType);
    MainWindow::TabStrip2_PopupItemClick(strip, (m.TabPos() + 1) * 100 + 2);
    auto listed = [&] {
        QStringList names;
        for (int32_t i = 0; i < m.CurFileNum(); ++i)
            names << m.CurFileName(i);
        names.sort();
        return names;
    };
    ASSERT_EQ(listed(), (QStringList{"c.bmp", "d.bmp", "e.bmp"}));
    MainWindow::SetPalettePlace(false);
    MainWindow::SetPalettePlace(true);
    EXPECT_EQ(m.CurPopupItemPos(), 2);
    EXPECT_EQ(listed(), (QStringList{"c.bmp", "d.bmp", "e.bmp"}));
}

namespace {

// A navigation item clicked while a check or the walk-through runs: the interior diagnosis ends
// and the parts palette comes back; the walk-through gives up only the walk palette, and any
// other mode or palette stays as it is.
TEST_F(LoadedMainWindow, ChoosingAnotherNavigationItemEndsTheRunningCheck) {
    SkipDiagnosisGuide();
    struct Case {
        const char* what;
        PaletteRequest palette;
        CommandMode mode;
        PaletteKind paletteAfter;
        // What the parts palette does to a walk-through is its own affair.
        std::optional<CommandMode> modeAfter;
    } cases[] = {
        {"walk-through on the walk palette", PaletteRequest::Walk, CommandMode::WalkThrough,
         PaletteKind::Parts, std::nullopt},
        {"walk-through on the colours", PaletteRequest::Colours, CommandMode::WalkThrough,
         PaletteKind::Colours, CommandMode::WalkThrough},
        {"interior diagnosis", PaletteRequest::Diagnosis, CommandMode::InteriorCheck,
         PaletteKind::Parts, CommandMode::Select},
        {"a part selected on the textures", PaletteRequest::Textures, CommandMode::PartSelected,
         PaletteKind::Textures, CommandMode::PartSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow::SelectPaletteMode(c.palette);
        if (c.mode == CommandMode::InteriorCheck)
            MainWindow::InteriorCheckCommand(0, 1, 1);
        else
            Shell().CommandMode = c.mode;
        ASSERT_EQ(Shell().CommandMode, c.mode);
        MainWindow::CancelNaviCheckMode();
        EXPECT_EQ(Shell().PaletteType, c.paletteAfter);
        if (c.modeAfter) {
            EXPECT_EQ(Shell().CommandMode, *c.modeAfter);
        }
    }
    Shell().CommandMode = CommandMode::Select;
}

} // namespace

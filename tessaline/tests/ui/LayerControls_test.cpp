// The layer controls around the lists: the lock a property dialog holds on the floor tabs and
// navigation images, the rebuild that drops a part taken off the level list, the rebuild that
// keeps a selection inside the level it leaves in place, the combo the command mode enables,
// the first entries a change of the layer mode chooses, the floor heights, and the selection
// panels of the status bar with their icons.
#include "MainWindowFixture.h"

#include "materials/ObjForm.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsLayers.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "ui/QW_MAIN_window_helpers.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/CommonControls.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>
#include <tlos/registry.h>

#include <QStatusBar>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

int32_t ListedPart(const char* name, int32_t parent = 0) {
    const int32_t p = Kxi_CreateChildParts(parent);
    Kxi_SetPartsName(p, name);
    Kxi_SetPartsLayerDispSW(p, 1);
    return p;
}

// Image 14, the return to the floor plan, follows the floor-plan parts instead.
bool AllNaviImagesEnabled(bool wanted) {
    auto& images = MainWindow::Controls().NaviImage;
    for (int16_t i = images.LBound(); i <= images.UBound(); ++i)
        if (i != 14 && images.Exists(i) && images(i).isEnabled() != wanted)
            return false;
    return true;
}

class LayerControls : public LoadedMainWindow {
protected:
    void SetUp() override {
        // The lists and the level outlive a window's quit: an earlier case's current entry would
        // make this case's first choice of it no change.
        Ui().PartsLayerCombo = {};
        Ui().AllocateCombo = {};
        CurrentSelection() = {};
        LoadedMainWindow::SetUp();
        Ui().PartsLayerMode = 0;
        QW_UICTL::UnlockLayerControls();
    }
    void TearDown() override {
        QW_UICTL::UnlockLayerControls();
        LoadedMainWindow::TearDown();
    }
};

TEST_F(LayerControls, ALockGreysTabsAndImagesAndHoldsTheListsUntilOneUnlock) {
    const int32_t room = ListedPart("居間");
    QW_UICTL::RefreshLayerCombo();
    controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    ASSERT_EQ(strip.TabCount(), 2);

    QW_UICTL::LockLayerControls();
    QW_UICTL::LockLayerControls();
    EXPECT_TRUE(Ui().LayerControlsLocked);
    EXPECT_FALSE(strip.isEnabled());
    EXPECT_EQ(strip.ItemState(1), 3);
    EXPECT_TRUE(AllNaviImagesEnabled(false));
    // Nothing changes the lists or the level while the lock holds.
    ListedPart("寝室");
    QW_UICTL::RefreshLayerCombo();
    EXPECT_EQ(Ui().PartsLayerCombo.entries.size(), 2u);
    EXPECT_EQ(QW_UICTL::SelectLayerComboItem(1), 0);
    EXPECT_EQ(CurrentSelection().LevelPart, 0);

    // One unlock ends both locks; the tabs come back unmarked and take the mouse again.
    QW_UICTL::UnlockLayerControls();
    EXPECT_FALSE(Ui().LayerControlsLocked);
    EXPECT_TRUE(strip.isEnabled());
    EXPECT_EQ(strip.ItemState(1), 0);
    EXPECT_TRUE(AllNaviImagesEnabled(true));
    // Without floor-plan parts the return to the floor plan stays off.
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("VidiviMenu")).Enabled());
    EXPECT_FALSE(MainWindow::Controls().NaviImage(14).isEnabled());
    EXPECT_EQ(QW_UICTL::SelectLayerComboItem(1), 1);
    EXPECT_EQ(CurrentSelection().LevelPart, room);
}

// A strip greyed for a mode (a walk, a navigation entry) still shows the entry the lists make
// current, in both layer modes: enabled again it names the level or floor new parts go to.
TEST_F(LayerControls, AGreyedStripStillFollowsTheChosenEntry) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        QW_MAIN::SetPartsLayerMode(mode);
        ListedPart(mode == 0 ? "居間" : "1階インテリア");
        QW_UICTL::RefreshLayerCombo();
        controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
        const int16_t last = int16_t((mode == 0 ? Ui().PartsLayerCombo : Ui().AllocateCombo).entries.size() - 1);
        ASSERT_GE(last, 1);
        ASSERT_EQ(QW_UICTL::SelectLayerComboItem(last), 1);
        const int16_t lastTab = strip.SelectedTab();
        ASSERT_NE(lastTab, 0);
        QW_UICTL::EnableFloorTabs(false);
        ASSERT_FALSE(strip.isEnabled());
        EXPECT_EQ(QW_UICTL::SelectLayerComboItem(0), 1);
        EXPECT_EQ(strip.SelectedTab(), 0) << "the greyed strip kept the tab left";
        EXPECT_EQ(strip.ItemState(lastTab), 3) << "the strip stays greyed";
        QW_UICTL::EnableFloorTabs(true);
        EXPECT_EQ(strip.SelectedTab(), 0);
        EXPECT_EQ(QW_UICTL::SelectLayerComboItem(last), 1);
        EXPECT_EQ(strip.SelectedTab(), lastTab);
    }
}

TEST_F(LayerControls, RemovingAnEntryRebuildsTheListsWithoutThePart) {
    const int32_t kept = ListedPart("台所");
    const int32_t dropped = ListedPart("納戸");
    QW_UICTL::RefreshLayerCombo();
    ASSERT_EQ(Ui().PartsLayerCombo.entries.size(), 3u);
    Kxi_SetPartsLayerDispSW(dropped, 0);
    Ui().ControlEventsEnabled = -1;
    QW_UICTL::RemoveLayerComboItem(dropped, 0);
    EXPECT_EQ(Ui().PartsLayerCombo.Find(dropped), -1);
    EXPECT_EQ(Ui().AllocateCombo.Find(dropped), -1);
    EXPECT_EQ(Ui().PartsLayerCombo.Find(kept), 1);
    EXPECT_EQ(MainWindow::Controls().FloorTab->TabCount(), 2);
    EXPECT_EQ(Ui().ControlEventsEnabled, -1) << "the guard is back up afterwards";
}

// A rebuild while a part of the current level is selected, with the level in the list or not;
// only a level that is no longer listed changes anything.
TEST_F(LayerControls, ARebuildKeepsTheSelectionInsideTheLevelItLeavesInPlace) {
    const int32_t room = ListedPart("書斎");
    const int32_t desk = Kxi_CreateChildParts(room);
    QW_UICTL::RefreshLayerCombo();
    ASSERT_EQ(QW_UICTL::SelectLayerComboItem(1), 1);
    CurrentSelection().SelectedPart = desk;
    Kxi_SelectParts(desk);

    ListedPart("廊下");
    QW_UICTL::RefreshLayerCombo();
    EXPECT_EQ(Ui().PartsLayerCombo.entries.size(), 3u);
    EXPECT_EQ(Ui().PartsLayerCombo.current, 1);
    EXPECT_EQ(CurrentSelection().LevelPart, room);
    EXPECT_EQ(CurrentSelection().LayerPart, room);
    EXPECT_EQ(CurrentSelection().SelectedPart, desk) << "the same level chosen again is no change";
    EXPECT_EQ(MainWindow::Controls().FloorTab->SelectedTab(), 1);

    // In the floor mode the floor in effect stays chosen the same way.
    QW_MAIN::SetPartsLayerMode(1);
    EXPECT_EQ(QW_UICTL::SelectLayerComboItem(1), 1);
    CurrentSelection().SelectedPart = desk;
    QW_UICTL::RefreshLayerCombo();
    EXPECT_EQ(Ui().AllocateCombo.entries[size_t(Ui().AllocateCombo.current)].part,
              CurrentSelection().LayerPart);
    EXPECT_EQ(CurrentSelection().SelectedPart, desk);
}

TEST_F(LayerControls, AChangeOfLayerModeStartsBothListsAtTheirFirstEntry) {
    const int32_t room = ListedPart("客間");
    QW_UICTL::RefreshLayerCombo();
    ASSERT_EQ(QW_UICTL::SelectLayerComboItem(1), 1);
    ASSERT_EQ(Ui().PartsLayerCombo.current, 1);
    QW_MAIN::SetPartsLayerMode(1);
    EXPECT_EQ(Ui().PartsLayerCombo.current, 0);
    EXPECT_EQ(Ui().AllocateCombo.current, 0);
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
    // The floor list's first entry is current, so choosing it again is no change...
    EXPECT_EQ(QW_UICTL::SelectLayerComboItem(0), 0);
    // ...and the room's entry is one.
    EXPECT_EQ(QW_UICTL::SelectLayerComboItem(int16_t(Ui().AllocateCombo.Find(room))), 1);
    EXPECT_EQ(CurrentSelection().LayerPart, room);
}

// Where a new shape goes: in the floor mode the placement list's chosen entry, with none chosen
// the current level; outside the floor mode the current level.
TEST_F(LayerControls, ANewShapeGoesToThePlacementEntryElseToTheLevel) {
    const int32_t room = ListedPart("客間");
    const int32_t level = ListedPart("寝室");
    QW_UICTL::RefreshLayerCombo();
    QW_MAIN::SetPartsLayerMode(1);
    ASSERT_EQ(QW_UICTL::SelectLayerComboItem(int16_t(Ui().AllocateCombo.Find(room))), 1);
    EXPECT_EQ(MDL_MAIN::GetAllocateLayer(), room);
    // The list moved to another entry without the layer part following: the entry shown holds.
    const int32_t other = Ui().AllocateCombo.entries[Ui().AllocateCombo.entries.size() - 1].part;
    ASSERT_NE(other, room);
    QW_UICTL::SelectAllocateLayer(other);
    ASSERT_EQ(Ui().AllocateCombo.Find(other), Ui().AllocateCombo.current);
    EXPECT_EQ(MDL_MAIN::GetAllocateLayer(), other);
    Ui().AllocateCombo.current = -1;
    CurrentSelection().LevelPart = level;
    EXPECT_EQ(MDL_MAIN::GetAllocateLayer(), level) << "no placement entry chosen";
    QW_MAIN::SetPartsLayerMode(0);
    CurrentSelection().LevelPart = level;
    EXPECT_EQ(MDL_MAIN::GetAllocateLayer(), level);
}

TEST_F(LayerControls, TheCommandModeEnablesTheListOfTheLayerMode) {
    struct Case {
        CommandMode mode;
        bool enabled;
    } const cases[] = {{CommandMode::Idle, true},          {CommandMode::Select, true},
                       {CommandMode::PartSelected, true},  {CommandMode::PartSheet, false},
                       {CommandMode::ShapeSelected, true}, {CommandMode::ShapeDialog, false},
                       {CommandMode::LightDialog, false},  {CommandMode::ShapeDrawing, true},
                       {CommandMode::WalkThrough, false},  {CommandMode::LightPalette, true}};
    for (int16_t layerMode : {int16_t(0), int16_t(1)}) {
        Ui().PartsLayerMode = layerMode;
        QW_UICTL::PartList& active = layerMode ? Ui().AllocateCombo : Ui().PartsLayerCombo;
        for (const Case& c : cases) {
            QW_UICTL::SetCommandMode(c.mode);
            EXPECT_EQ(active.enabled, c.enabled) << "layer mode " << layerMode << ", mode " << c.mode;
        }
    }
    QW_UICTL::SetCommandMode(CommandMode::Select);
}

// The floor heights the walk and the views take: offsets summed up to the current level part.
TEST_F(LayerControls, AFloorHeightAddsItsParentsUpToTheCurrentLevel) {
    const int32_t house = ListedPart("家");
    const int32_t floor = ListedPart("2階インテリア", house);
    const KxVec3 none{0, 0, 0}, one{1, 1, 1}, lifted{0, 0, 3000}, step{500, 0, 100};
    Kxi_SetPartsOffset(house, &lifted, &none, &one);
    Kxi_SetPartsOffset(floor, &step, &none, &one);
    CurrentSelection().LevelPart = 0;
    EXPECT_FLOAT_EQ(float(QW_MAIN::GetAbsolutePartOffset(floor).z), 3100.0f);
    EXPECT_FLOAT_EQ(float(QW_MAIN::GetAbsolutePartOffset(floor).x), 500.0f);
    CurrentSelection().LevelPart = house;
    EXPECT_FLOAT_EQ(float(QW_MAIN::GetAbsolutePartOffset(floor).z), 100.0f);
    CurrentSelection().LevelPart = 0;
}

class SelectionStatusBar : public LoadedMainWindow {
protected:
    // The icons are read when the window loads, so the build's program folder is set first.
    void SetUp() override {
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                               "Software\\Vardello\\3D Tessalux\\Directories", "ProgramDir",
                               TL_DATA_DIR);
        LoadedMainWindow::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
    }
    static controls::StatusPanel& Panel(const char* key) {
        auto* p = MainWindowForm::Instance().MainStatusBar->findChild<controls::StatusPanel*>(
            QString::fromLatin1(key));
        EXPECT_NE(p, nullptr) << key;
        return *p;
    }
    static const QImage& Icon(const char* key) {
        if (ObjForm::Instance().BarIcon(1).Has(QString::fromLatin1(key)))
            return ObjForm::Instance().BarIcon(1).ListImage(QString::fromLatin1(key));
        return MainWindow::Controls().ImageList1->ListImage(QString::fromLatin1(key));
    }
};

TEST_F(SelectionStatusBar, ThePanelsNameTheLevelAndTheSelectionWithTheirIcons) {
    const int32_t room = ListedPart("和室");
    const int32_t table = Kxi_CreateChildParts(room);
    Kxi_SetPartsName(table, "座卓");
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(table, model);
    const int32_t ball = Kxi_CreateShape(model, KX_SHAPE_SPHERE);
    Kxi_SetShapeName(model, ball, "照明球");
    for (const char* key : {"null", "parts_m", "polygon", "sphere", "floor"})
        ASSERT_FALSE(Icon(key).isNull()) << key << ": the build renders every icon";

    auto& s = CurrentSelection();
    s.LevelPart = room;
    struct Case {
        CommandMode mode;
        int32_t selected, group, shapeModel, shapeNumber, shapeKind;
        const char* icon;
        QString text;
    } const cases[] = {
        {CommandMode::Select, -1, -1, -1, -1, -1, "null", ""},
        {CommandMode::PartSelected, -1, -1, -1, -1, -1, "null", ""},
        {CommandMode::PartSelected, table, -1, -1, -1, -1, "parts_m",
         u'(' + QString::number(table) + QStringLiteral(")座卓")},
        {CommandMode::MultipleSelection, table, 99, -1, -1, -1, "parts_m",
         QStringLiteral("複数選択")},
        {CommandMode::ShapeSelected, -1, -1, model, ball, 1, "sphere", QStringLiteral("照明球")},
        // A plug-in shape has no icon of its own: the one before stays.
        {CommandMode::ShapeDialog, -1, -1, model, ball, 11, "sphere", QStringLiteral("照明球")},
        {CommandMode::ShapeSelected, -1, -1, model, -1, 1, "null", ""},
        {CommandMode::ShapeDrawing, -1, -1, -1, -1, -1, "null", ""},
        // The walk clears the name but keeps the picture.
        {CommandMode::PartSelected, table, -1, -1, -1, -1, "parts_m",
         u'(' + QString::number(table) + QStringLiteral(")座卓")},
        {CommandMode::WalkThrough, table, -1, -1, -1, -1, "parts_m", ""},
    };
    for (const Case& c : cases) {
        s.SelectedPart = c.selected;
        s.GroupPart = c.group;
        s.ShapeModel = c.shapeModel;
        s.ShapeNumber = c.shapeNumber;
        s.ShapeKind = c.shapeKind;
        QW_UICTL::Kxb_ChangeStatusbar(c.mode);
        const auto& status = Panel("Status2");
        EXPECT_EQ(status.text(), c.text) << "mode " << c.mode;
        EXPECT_TRUE(status.Picture() == Icon(c.icon)) << "mode " << c.mode << " wants " << c.icon;
        EXPECT_EQ(status.AutoSize(), c.text.isEmpty() ? 0 : 2) << "mode " << c.mode;
        EXPECT_EQ(Panel("CurrentParts").text(), u'(' + QString::number(room) + QStringLiteral(")和室"));
        EXPECT_EQ(Panel("CurrentParts").AutoSize(), 2);
    }
    s.GroupPart = -1;
}

// The base size and grid interval panels: the engine's number in the general format (no fixed
// decimals), the unit text right after it, and no text for a code without a unit.
TEST_F(SelectionStatusBar, TheSizePanelsShowTheNumberAndTheUnitWithoutABlank) {
    struct Case {
        int32_t unit;
        float base, grid;
        const char16_t *baseText, *gridText;
    } const cases[] = {
        {0, 1000, 0.5f, u"1000mm", u"0.5mm"},
        {1, 90, 1000, u"90cm", u"1000cm"},
        {2, 0.25f, 1.5f, u"0.25m", u"1.5m"},
        {3, 12, 36, u"12inch", u"36inch"},
        {4, 3, 0.5f, u"3尺", u"0.5尺"},
        // Past seven digits, or below 0.0001, the general format writes an upper-case exponent.
        {0, 12345678, 0.00001f, u"1.234568E+07mm", u"1E-05mm"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Kxi_SetUnit(c.unit), KX_OK) << c.unit;
        Kxi_SetBaseSize(c.base);
        Kxi_SetGridInterval(c.grid);
        MainWindow::Mai_PrintBaseSize();
        MainWindow::Mai_PrintGridInterval();
        EXPECT_EQ(Panel("BaseSize").text(), QString::fromUtf16(c.baseText)) << "unit " << c.unit;
        EXPECT_EQ(Panel("GridInterval").text(), QString::fromUtf16(c.gridText)) << "unit " << c.unit;
    }
    for (int32_t unknown : {5, -1, 99})
        EXPECT_EQ(MainWindow::UnitText(unknown), QString()) << unknown;
    Kxi_SetUnit(0);
}

TEST_F(SelectionStatusBar, AMissingPanelIsOnlyLogged) {
    auto* status = &Panel("Status2");
    status->setText(QStringLiteral("前の表示"));
    status->setObjectName(QStringLiteral("renamed"));
    const int32_t room = ListedPart("納屋");
    CurrentSelection().LevelPart = room;
    CurrentSelection().SelectedPart = room;
    QW_UICTL::Kxb_ChangeStatusbar(CommandMode::PartSelected);
    EXPECT_EQ(Panel("CurrentParts").text(), u'(' + QString::number(room) + QStringLiteral(")納屋"))
        << "what ran before the failure stays";
    EXPECT_EQ(status->text(), QStringLiteral("前の表示"));
    status->setObjectName(QStringLiteral("Status2"));
}

TEST_F(SelectionStatusBar, AWalkOnlyStartHidesTheEditingMenusUntilTheWalkEnds) {
    QW_UICTL::ShowEditingMenus(false);
    for (const char* name : {"EditMenu", "ToolMenu"})
        EXPECT_FALSE(MainWindow::Menu(QString::fromLatin1(name)).Visible()) << name;
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("FileMenu")).Visible());
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("EditMenu")).Visible()) << "modes set states only";
    QW_UICTL::ShowEditingMenus(true);
    for (const char* name : {"EditMenu", "ToolMenu"})
        EXPECT_TRUE(MainWindow::Menu(QString::fromLatin1(name)).Visible()) << name;
}

} // namespace

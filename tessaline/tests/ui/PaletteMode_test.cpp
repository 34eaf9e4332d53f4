/*
 * Drives the main window through its static MainWindow and QW_MAIN calls and checks what they
 * leave in shared state, menus, controls, the engine's options and the stored settings. The tests
 * run on a loaded main window and share one pattern: put a value in place that differs from the
 * expected one, make the call, then read the result back, so that a call that does nothing cannot
 * pass. State is reached through accessors such as Shell(), View() and Ui(), which hand out
 * references the tests write to directly. Several tests are sequences in which a later step starts
 * from the state an earlier step left, so their order matters.
 */
#include "MainWindowFixture.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/qw_main/walk_methods.h"
#include "app/MainWindow_palettes.h"
#include "app/StartupState.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsLayers.h"
#include "shapes/Mdl_Forms.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FormPlacement.h"
#include "ui/MainWindow_palette_mode.h"
#include "shapes/MenuItemStates.h"
#include "ui/QW_MAIN_window_helpers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <specpane/specpane.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QDir>
#include <QFile>
#include <QWidget>
#include <QWindow>

#include <array>
#include <string>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// One continuous run: refused entry, entry, repeated entry during playback, a request during
// recording, the Current request, and leaving. Each stage relies on the palette kind left by the
// stage before it.
TEST_F(LoadedMainWindow, WalkPaletteBeginsAndEndsWalkThrough) {
    MainWindow::SelectPaletteMode(PaletteRequest::Parts);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    // A disabled walk-through menu keeps the request and nothing else.
    MenuItem& walk = MainWindow::Menu("WalkThroughMenu");
    // With Parts as the current kind, a refused walk request can be told from an accepted one: the
    // request field changes to Walk while the kind stays Parts.
    walk.SetEnabled(false);
    MainWindow::SelectPaletteMode(PaletteRequest::Walk);
    EXPECT_EQ(Ui().RequestedPaletteMode, PaletteRequest::Walk);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Parts);
    walk.SetEnabled(true);

    // The values set from here to the request are the opposite of what entering the walk palette
    // must leave: a hidden roof becomes shown, combo index 1 goes back to 0 and the joystick state
    // 3 becomes -1. The combo needs two entries for index 1 to exist.
    View().PartsDispMode = RoofDisplay::Hidden;
    MainWindow::Controls().MainToolBar->ComboAddItem(MainWindow::kViewComboItem, "A");
    MainWindow::Controls().MainToolBar->ComboAddItem(MainWindow::kViewComboItem, "B");
    MainWindow::Controls().MainToolBar->SetComboListIndex(MainWindow::kViewComboItem, 1);
    Ui().WalkJoyState = 3;
    MainWindow::SelectPaletteMode(PaletteRequest::Walk);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_EQ(Shell().OrthogonalViewMode, OrthogonalCameraMode::CameraDrag);
    EXPECT_EQ(View().PartsDispMode, RoofDisplay::Shown);
    EXPECT_EQ(View().PersCorrectMode, 0);
    EXPECT_EQ(MainWindow::Controls().MainToolBar->ComboListIndex(MainWindow::kViewComboItem), 0);
    EXPECT_TRUE(Shell().ComboEventsAllowed);
    EXPECT_EQ(Ui().WalkJoyState, -1);

    // Again while a playback runs: the playback stops, the palette stays.
    Shell().WalkPlaybackActive = 1;
    MainWindow::SelectPaletteMode(PaletteRequest::Walk);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_EQ(Shell().WalkPlaybackActive, 0);

    // While a walk path is recorded every request is ignored.
    Animation().WalkRecording = -1;
    // Recording refuses more firmly than the disabled menu does. There the request was still
    // stored, here even RequestedPaletteMode keeps its earlier value, Walk.
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_EQ(Ui().RequestedPaletteMode, PaletteRequest::Walk);
    // Recording has to be off again, or the requests below would be ignored as well.
    Animation().WalkRecording = 0;

    // Mode 0 keeps the kind.
    MainWindow::SelectPaletteMode(PaletteRequest::Current);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_EQ(Ui().RequestedPaletteMode, PaletteRequest::Current);

    // Another kind leaves the walk palette (stored exchanged: texture stays 2).
    Shell().WalkPlaybackActive = 1;
    // Playback was switched on again just before, so the 0 checked below shows that leaving the
    // walk palette stops it, not only asking for the same palette twice.
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Textures);
    EXPECT_EQ(Shell().WalkPlaybackActive, 0);
}

// Puts the window into each palette kind with extra windows, engine options, a ticked menu item
// and a playback all active, then checks what one cancel call resets. The options, the tick and
// the playback must be cleared for every kind, while the kind and the exterior windows depend on
// the case.
TEST_F(LoadedMainWindow, ForceEditCancelLeavesANeutralWindow) {
    struct Case {
        PaletteKind kind, after;
    };
    // The walk palette gives way to the parts palette; navigation and special palettes to none.
    const Case cases[] = {{PaletteKind::Walk, PaletteKind::Parts},
                          {PaletteKind::ExteriorMaterials, PaletteKind::None},
                          {PaletteKind::Lights, PaletteKind::None},
                          {PaletteKind::Daylight, PaletteKind::None},
                          {PaletteKind::Arrangement, PaletteKind::None},
                          {PaletteKind::Colours, PaletteKind::Colours},
                          {PaletteKind::Textures, PaletteKind::Textures},
                          {PaletteKind::Parts, PaletteKind::Parts}};
    MainWindowControls& c = MainWindow::Controls();
    for (const Case& k : cases) {
        // The walk palette is entered by real requests, from Parts, so that the cancel meets the
        // state that entry sets up. For the other kinds writing the field is enough.
        if (k.kind == PaletteKind::Walk) {
            MainWindow::SelectPaletteMode(PaletteRequest::Parts);
            MainWindow::SelectPaletteMode(PaletteRequest::Walk);
        } else {
            Shell().PaletteType = k.kind;
        }
        // Both windows are shown again in each round because an earlier case may have hidden them.
        // The checks use isHidden(), which tells whether a widget itself was hidden and does not
        // depend on its parents being visible.
        c.ExterPalette->show();
        c.ExterCtrl->show();
        Kxi_SetDrawOption(0x30000, 1);
        Kxi_SetDrawOption(0x30001, 2);
        MainWindow::Menu("DispModeMenu", 6).SetChecked(true);
        Shell().WalkPlaybackActive = 1;
        MainWindow::Mai_ForceEditCancel();
        EXPECT_EQ(Shell().PaletteType, k.after) << StoredNumber(k.kind);
        // The walk case takes neither branch: it ends in Parts, which is not None and differs from
        // its starting kind, so nothing is asserted about the exterior windows there.
        if (k.after == PaletteKind::None) {
            EXPECT_TRUE(c.ExterPalette->isHidden()) << StoredNumber(k.kind);
            EXPECT_TRUE(c.ExterCtrl->isHidden()) << StoredNumber(k.kind);
        } else if (k.kind == k.after) {
            // The parts, texture and colour palettes are left as they are.
            EXPECT_FALSE(c.ExterPalette->isHidden()) << StoredNumber(k.kind);
        }
        EXPECT_EQ(Kxi_GetDrawOption(0x30000), 0);
        EXPECT_EQ(Kxi_GetDrawOption(0x30001), 0);
        EXPECT_FALSE(MainWindow::Menu("DispModeMenu", 6).Checked());
        EXPECT_EQ(Shell().WalkPlaybackActive, 0);
    }
}

TEST_F(LoadedMainWindow, RedrawTimerTicksOnceAndLetsTheOtherPanesFollow) {
    FormTimer& timer = *MainWindow::form().RedrawTimer;
    // Only 1 counts as a pending redraw. With 1 the field drops to 0, while 2 stays 2 and 0 stays
    // 0; the timer must be stopped in all three cases.
    for (const int16_t pending : {0, 2, 1}) {
        timer.SetInterval(500);
        timer.SetEnabled(true);
        View().ActivePane = 3;
        View().ActivePaneRedrawPending = pending;
        // Emitting the signal by hand stands in for a timeout, so the test need not wait out the
        // 500 ms interval.
        emit timer.Timer();
        EXPECT_EQ(timer.Interval(), 0) << pending;
        EXPECT_FALSE(timer.IsRunning()) << pending;
        // A pending pane's followers are drawn and the state cleared; otherwise it stays.
        EXPECT_EQ(View().ActivePaneRedrawPending, pending == 1 ? 0 : pending) << pending;
    }
    View().ActivePaneRedrawPending = 0;
}

TEST_F(LoadedMainWindow, WalkAndDisplayMenusFollowTheEngine) {
    // Each method chosen, then its engine mode read back into the menu (as an opened model
    // does): the method's own item is the one ticked.
    struct Walk {
        // The method is what gets chosen, walls is the first engine value written afterwards,
        // ticked is the expected MethodCheck item and passThrough the expected PollingCheck state.
        int16_t method;
        int32_t walls;
        int16_t ticked;
        bool passThrough;
    };
    // Methods 0 to 3 tick the item of the same number; method 5 has no item of its own and ends up
    // on item 0. PollingCheck is ticked just for walls 0.
    const Walk walks[] = {{3, 1, 3, false}, {0, 0, 0, true}, {2, 1, 2, false}, {1, 1, 1, false},
                          {5, 1, 0, false}};
    for (const Walk& w : walks) {
        QW_MAIN::SetWalkMethod(w.method);
        int32_t walls = 0, kind = 0;
        Kxi_GetWalkThroughMode(&walls, &kind);
        // Only the walls value is replaced. The kind that SetWalkMethod put into the engine is
        // written back as read, since the ticked item has to be derived from it.
        Kxi_SetWalkThroughMode(w.walls, kind);
        // All four items start ticked, so the sync must clear three of them as well as keep the
        // right one.
        for (int16_t i = 0; i < 4; ++i)
            MainWindow::Menu("MethodCheck", i).SetChecked(true);
        MainWindow::SyncWalkMethodMenus();
        for (int16_t i = 0; i < 4; ++i)
            EXPECT_EQ(MainWindow::Menu("MethodCheck", i).Checked(), i == w.ticked) << w.method << i;
        EXPECT_EQ(MainWindow::Menu("PollingCheck").Checked(), w.passThrough) << w.walls;
    }
    // The sync also writes to the engine: 15 is 8+4+2+1 and comes back as 11, which is 8+2+1, so
    // the part worth 4 is dropped while all three items are ticked.
    Kxi_SetGridMode(15);
    MainWindow::SyncDisplayMenus();
    for (const char* item : {"AlignToGridMenu", "GridModeMenu", "GuideGridModeMenu"})
        EXPECT_TRUE(MainWindow::Menu(item).Checked()) << item;
    EXPECT_EQ(Kxi_GetGridMode(), 11);
    // With 2 alone the grid item stays ticked and the align item, ticked a moment ago, must be
    // cleared.
    Kxi_SetGridMode(2);
    MainWindow::SyncDisplayMenus();
    EXPECT_FALSE(MainWindow::Menu("AlignToGridMenu").Checked());
    EXPECT_TRUE(MainWindow::Menu("GridModeMenu").Checked());

    // The setter takes 0 for off and -1 for on, and the getter is read as a plain truth value.
    MainWindow::SetDetailPropShowMode(0);
    EXPECT_FALSE(MainWindow::GetDetailPropShowMode());
    MainWindow::SetDetailPropShowMode(-1);
    EXPECT_TRUE(MainWindow::GetDetailPropShowMode());
}

TEST_F(LoadedMainWindow, PartsLayerModeResetsTheSelectorsOnlyOnAChange) {
    auto& sel = CurrentSelection();
    controls::Bar3DCR3& bar = *MainWindow::Controls().MainToolBar;
    const int16_t start = Ui().PartsLayerMode;
    // Nonzero markers show whether the selectors were reset. Setting the mode already in force
    // must leave them alone, and a different mode must bring them all to 0.
    sel.LevelPart = 5;
    sel.LayerPart = 6;
    bar.SetItemValue(55, 7);
    QW_MAIN::SetPartsLayerMode(start);
    EXPECT_EQ(sel.LevelPart, 5);
    EXPECT_EQ(bar.ItemValue(55), 7);

    // Picks a mode that surely differs from the current one: 0 gives 1, anything else gives 0.
    const int16_t other = start == 0 ? 1 : 0;
    QW_MAIN::SetPartsLayerMode(other);
    EXPECT_EQ(Ui().PartsLayerMode, other);
    EXPECT_EQ(sel.LevelPart, 0);
    EXPECT_EQ(sel.LayerPart, 0);
    EXPECT_EQ(bar.ItemValue(55), 0);
    // Control events must be enabled again once the change is done, or later user input on the
    // controls could go unanswered.
    EXPECT_EQ(Ui().ControlEventsEnabled, -1);
    QW_MAIN::SetPartsLayerMode(start);
}

TEST_F(LoadedMainWindow, ShapeCreateMenuChecksTheModesItem) {
    struct Case {
        int16_t mode, item; // -1 none
    };
    // Modes 1 to 8 map to item mode + 2, so 5 gives 7; modes 9 and 10 map to mode - 8, so 10 gives
    // 2. Mode 99 takes item 0, and 0, 11 and -1 leave items 0 to 10 unticked.
    const Case cases[] = {{1, 3},  {2, 4},  {3, 5},  {4, 6},  {5, 7},   {6, 8},  {7, 9},
                          {8, 10}, {9, 1},  {10, 2}, {99, 0}, {0, -1},  {11, -1}, {-1, -1}};
    for (const int32_t plugins : {0, 1}) {
        Shell().PluginMenuShow = plugins;
        for (const Case& c : cases) {
            // A tick left over from before must go. For mode 3, whose own item is 5, it must
            // survive.
            MainWindow::Menu("ModelCreate", 5).SetChecked(true);
            MainWindow::CheckShapeCreateMenu(c.mode);
            for (int16_t i = 0; i <= 10; ++i)
                EXPECT_EQ(MainWindow::Menu("ModelCreate", i).Checked(), i == c.item)
                    << c.mode << " item " << i;
            // Item 11 lies outside the ticked range; its enabled state follows PluginMenuShow
            // whatever the mode.
            EXPECT_EQ(MainWindow::Menu("ModelCreate", 11).Enabled(), plugins != 0) << c.mode;
        }
    }
    Shell().PluginMenuShow = 0;
}

// Counts the times a window was hidden: a click whose press and release fall on either side of
// a hide never reaches its button.
class HideCounter : public QObject {
public:
    int hides = 0;
    // Returning false passes the event on, so the watched window behaves as it would without the
    // filter.
    bool eventFilter(QObject*, QEvent* e) override {
        hides += e->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
};

TEST_F(LoadedMainWindow, WindowZOrderKeepsADialogOnTopAndReleasesIt) {
    QWidget dialog;
    dialog.setGeometry(40, 50, 200, 100);
    dialog.show();
    // Declared after the dialog and so destroyed before it; Qt then drops it from the dialog's
    // filters, and the dialog's own teardown cannot reach it.
    HideCounter counter;
    dialog.installEventFilter(&counter);
    QW_MAIN::SetWindowZOrder(&dialog, QW_MAIN::kHwndTopmost);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(dialog.windowHandle(), nullptr);
    // The widget and its native window each hold their own flags. Both are checked, because
    // changing the flags through QWidget::setWindowFlags hides a shown window, and changing one
    // side alone would leave the two out of step.
    EXPECT_TRUE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.size(), QSize(200, 100));
    QW_MAIN::SetWindowZOrder(&dialog, 5); // no such place
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QW_MAIN::SetWindowZOrder(&dialog, QW_MAIN::kHwndNoTopmost);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(counter.hides, 0) << "a shown window changes its band without being hidden";
    // Has no expectation of its own: a null window must simply be survived.
    QW_MAIN::SetWindowZOrder(nullptr, QW_MAIN::kHwndTopmost);
    // A window not shown yet takes the band when it shows.
    QWidget later;
    // There is no native window to change yet, so the flag has to wait on the widget until show()
    // creates one.
    QW_MAIN::SetWindowZOrder(&later, QW_MAIN::kHwndTopmost);
    later.show();
    ASSERT_NE(later.windowHandle(), nullptr);
    EXPECT_TRUE(later.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace

namespace {

// Selects the root on each call, so the key does not depend on a root chosen by earlier code. The
// key opened here is closed here.
void SetLong(const char* key, const char* name, int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t k = Kxi_RegOpenKey(key);
    Kxi_RegSetValueLong(k, name, value);
    Kxi_RegCloseKey(k);
}
// Returns -99 when the value cannot be read, whatever the failed call left in v, so a missing
// value differs from the small numbers these tests store.
int32_t GetLong(const char* key, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t k = Kxi_RegOpenKey(key);
    int32_t v = -99;
    if (Kxi_RegGetValueLong(k, name, &v) != 0)
        v = -99;
    Kxi_RegCloseKey(k);
    return v;
}

TEST_F(LoadedMainWindow, PaletteSettingsFromTheRegistryAtStart) {
    struct Case {
        int32_t position; // -1: no value stored
        int16_t place;
    };
    // Of the stored positions 5, 1 and 0, only 1 gives place 1; a missing value counts as 1 too.
    // That case comes last so the read after the loop sees what InitPaletteSettings stored itself.
    for (const Case& c : {Case{5, 0}, Case{1, 1}, Case{0, 0}, Case{-1, 1}}) {
        if (c.position < 0) {
            Kxi_RegSetDefaultRoot(1);
            const int32_t k = Kxi_RegOpenKey("Environment");
            Kxi_RegDeleteValue(k, "PalettePosition");
            Kxi_RegCloseKey(k);
        } else {
            SetLong("Environment", "PalettePosition", c.position);
        }
        MainWindow::InitPaletteSettings();
        EXPECT_EQ(Materials().PalettePlace, c.place) << c.position;
        EXPECT_EQ(MainWindow::Menu("PaletteShowMenu").Checked(), c.place == 1) << c.position;
    }
    EXPECT_EQ(GetLong("Environment", "PalettePosition"), 1); // the missing value was created

    // The colour target comes from the registry; the paste defaults never do.
    SetLong("Palette", "DefaultPaletteColCfg0", 0);
    // The stored 1 appears nowhere in the expected {2, 0, 3, 2}, so a default taken from the
    // registry would show up in any of the four slots.
    for (int i = 0; i < 4; ++i)
        SetLong("Palette", ("DefaultPaletteTexCfg" + std::to_string(i)).c_str(), 1);
    MainWindow::InitPaletteSettings();
    EXPECT_EQ(Startup().PaletteColCfg, 0);
    EXPECT_EQ(MainWindow::Controls().CmbColObject->ListIndex(), 0);
    EXPECT_EQ(Startup().PaletteTexCfg, (std::array<int16_t, 4>{2, 0, 3, 2}));
    EXPECT_EQ(Startup().PalWideCellSize.Width, 102);
    EXPECT_EQ(Startup().PalLargeCellSize.Height, 90);

    // The data-center search files go at every start; the property window learns the folder.
    const QString data = KxRegist().DataDir();
    for (const char* lib : {"PARTS", "TEXTURE"}) {
        // The folder may not exist yet, and opening a file does not create it. The library name is
        // appended without a separator, so DataDir() has to end with one.
        QDir().mkpath(data + QString::fromLatin1(lib));
        QFile f(data + QString::fromLatin1(lib) + QStringLiteral("/SEARCH_DC.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    MainWindow::InitPaletteSettings();
    for (const char* lib : {"PARTS", "TEXTURE"})
        EXPECT_FALSE(QFile::exists(data + QString::fromLatin1(lib) + QStringLiteral("/SEARCH_DC.DAT")))
            << lib;

    // A saved search list of at most one hit goes; a longer one stays.
    struct SearchCase {
        const char* text;
        bool kept;
    };
    // Commas and line breaks both separate hits, a trailing line break adds none, and a comma
    // inside quotes is part of the name. So "CHAIR, RED" alone is one hit and its file goes, while
    // the same name followed by ,TABLE makes two and stays.
    for (const SearchCase& c : {SearchCase{"", false}, SearchCase{"CHAIR.K3D\n", false},
                                SearchCase{"CHAIR.K3D", false},
                                SearchCase{"CHAIR.K3D\nTABLE.K3D\n", true},
                                SearchCase{"CHAIR.K3D,TABLE.K3D\n", true},
                                SearchCase{"\"CHAIR, RED\"\n", false},
                                SearchCase{"\"CHAIR, RED\",TABLE\n", true}}) {
        for (const char* lib : {"PARTS", "TEXTURE"}) {
            QFile f(data + QString::fromLatin1(lib) + QStringLiteral("/SEARCH.DAT"));
            // Each case writes its files afresh, since the one before may have left or removed
            // them. Leaving the loop body closes the file, so the text is on disk before the
            // settings are read.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.text);
        }
        MainWindow::InitPaletteSettings();
        for (const char* lib : {"PARTS", "TEXTURE"})
            EXPECT_EQ(QFile::exists(data + QString::fromLatin1(lib) + QStringLiteral("/SEARCH.DAT")),
                      c.kept)
                << lib << " " << c.text;
    }
    EXPECT_EQ(QString::fromStdString(specpane::InstallFolder()), KxRegist().InstallDir());
}

} // namespace

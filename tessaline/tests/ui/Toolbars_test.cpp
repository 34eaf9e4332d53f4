#include "MainWindowFixture.h"

#include "app/MainWindow_toolbar_events.h"
#include "app/MainWindow_toolbars.h"
#include "shell/Export3DTXInfo.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_programfiles.h"
#include "shell/MainWindow_state.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>
#include <tlos/registry.h>
#include <view/MainWindow_view.h>
#include <view/MainWindow_viewbars.h>
#include <view/MainWindow_viewcmds.h>
#include <materials/MainWindow_navi.h>
#include <materials/MainWindow_palette_modes.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;
using Kind = controls::Bar3DCR3::ItemKind;

namespace {

controls::Bar3DCR3& Main() {
    return *MainWindow::Controls().MainToolBar;
}

TEST_F(LoadedMainWindow, MainToolBarItemsKeepTheirIndices) {
    controls::Bar3DCR3& bar = Main();
    ASSERT_EQ(bar.ItemCount(), 58);
    struct Button {
        int16_t index;
        const char* key;
        const char16_t* tip;
    };
    const Button buttons[] = {{0, "HTSL", u"選択"},          {2, "HTUD", u"元に戻す"},
                              {12, "HTPR", u"パース図印刷"}, {32, "HTFL", u"屋根・天井の状態設定"},
                              {35, "HTFW", u"壁表示"},       {38, "HTVR", u"視点登録"},
                              {46, "htpp", u"プロパティ"},   {56, "HTaori", u"透視モード"}};
    for (const Button& b : buttons) {
        EXPECT_EQ(bar.KindOf(b.index), Kind::Button) << b.index;
        EXPECT_EQ(bar.ItemTip(b.index), QString::fromUtf16(b.tip)) << b.index;
        const QStringList pics = bar.ItemPictures(b.index);
        ASSERT_EQ(pics.size(), 4);
        for (int n = 0; n < 4; ++n)
            // The display-mode buttons take their state family's pictures, named in lower case.
            EXPECT_TRUE(pics[n].endsWith(
                QStringLiteral("bitmap/toolbar/%1_%2.bmp").arg(QString::fromLatin1(b.key)).arg(n),
                Qt::CaseInsensitive))
                << pics[n].toStdString();
    }
    // Every button to 30 sits at an even index with a gap or separator after it.
    for (int16_t i = 0; i <= 30; i += 2) {
        EXPECT_EQ(bar.KindOf(i), Kind::Button) << i;
        EXPECT_NE(bar.KindOf(int16_t(i + 1)), Kind::Button) << i + 1;
    }
    const std::pair<int16_t, Kind> extras[] = {
        {13, Kind::Separator}, {21, Kind::Separator}, {31, Kind::Separator}, {33, Kind::DropDown},
        {34, Kind::Gap},       {36, Kind::DropDown},  {37, Kind::Separator}, {39, Kind::Combo},
        {40, Kind::Spin},      {41, Kind::Gap},       {43, Kind::Separator}, {57, Kind::Gap}};
    for (const auto& [i, kind] : extras)
        EXPECT_EQ(bar.KindOf(i), kind) << i;
    EXPECT_EQ(bar.DropDownOwner(33), 32);
    EXPECT_EQ(bar.DropDownEntries(33), std::vector<int16_t>({1, 2}));
    EXPECT_EQ(bar.DropDownOwner(36), 35);
    EXPECT_EQ(bar.DropDownEntries(36), std::vector<int16_t>({4, 5, 6}));
    EXPECT_TRUE(bar.ItemPictures(33).value(2).endsWith("HTDA_3.bmp"));
}

TEST_F(LoadedMainWindow, PaneAndModellingBarsAsBuilt) {
    auto& c = MainWindow::Controls();
    const char16_t* dragTip = View().DirectionMode == PaneNaming::TopAndFront
                                  ? u"上面図ドラッグでカメラを移動"
                                  : u"平面図ドラッグでカメラを移動";
    for (int16_t i = 0; i <= 2; ++i) {
        ASSERT_EQ(c.ViewBar(i).ItemCount(), 3) << i;
        EXPECT_EQ(c.ViewBar(i).ItemTip(0), "スクロール");
        EXPECT_EQ(c.ViewBar(i).ItemTip(1), QString::fromUtf16(dragTip));
        EXPECT_EQ(c.ViewBar(i).ItemTip(2), "立つ位置と見る方向を決める");
    }
    EXPECT_EQ(c.ViewBar(0).height(), 28);
    EXPECT_EQ(c.ViewBar(2).height(), 32);
    struct Bar {
        int16_t bar;
        int16_t items;
        bool visible;
    };
    // Bar 7 stands in for bar 2 during walk-through only, so the layout keeps it hidden.
    const Bar bars[] = {{3, 7, true}, {4, 0, false}, {5, 2, true},
                        {6, 2, true}, {7, 4, false}, {8, 8, false}};
    for (const Bar& b : bars) {
        EXPECT_EQ(c.ViewBar(b.bar).ItemCount(), b.items) << b.bar;
        EXPECT_EQ(!c.ViewBar(b.bar).isHidden(), b.visible) << b.bar;
    }
    EXPECT_EQ(c.ViewBar(3).KindOf(4), Kind::Gap);
    EXPECT_EQ(c.ViewBar(8).ItemTip(7), "光源移動");
    // The view-change bars press the side each elevation pane shows (front, right at start).
    EXPECT_EQ(c.ViewBar(5).ButtonState(0), 1);
    EXPECT_EQ(c.ViewBar(5).ButtonState(1), 0);
    EXPECT_EQ(c.ViewBar(6).ButtonState(1), 1);
    EXPECT_EQ(c.ViewBar(6).ButtonState(0), 0);
    ASSERT_EQ(c.ModelingToolBar->ItemCount(), 14);
    EXPECT_TRUE(c.ModelingToolBar->Vertical());
    EXPECT_EQ(c.ModelingToolBar->ItemTip(0), "床・天井");
    EXPECT_EQ(c.ModelingToolBar->ItemTip(13), "３Ｄ文字生成");
    for (int16_t i = 0; i <= 3; ++i)
        EXPECT_TRUE(c.ModelingNavi(i).isHidden()) << i;
    for (int16_t i = 0; i <= 5; ++i) {
        EXPECT_EQ(c.TabStrip2(i).height(), 25);
        EXPECT_EQ(c.TabStrip2(i).Colour(0), 0x6F6F6F);
        EXPECT_EQ(c.TabStrip2(i).Colour(2), 0xAAAAAA);
        EXPECT_EQ(c.TabStrip2(i).StyleMember(47), 2);
    }
    EXPECT_EQ(c.FloorTab->StyleMember(47), 1);
    EXPECT_EQ(c.FloorTab->height(), 27);
    EXPECT_TRUE(c.FloorTab->CursorFile(1).endsWith("bitmap/nodrop.cur"));
}

// Pressing a button of an elevation bar lets go of the other one: button 1 for button 0, button
// 0 for any other; a button the bar lacks is not pressed.
TEST_F(LoadedMainWindow, AnElevationBarPressesTheButtonGivenAndReleasesTheOther) {
    controls::Bar3DCR3& bar = MainWindow::Controls().ViewBar(5);
    const struct {
        int16_t down, press;
        int16_t state0, state1;
    } cases[] = {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 0, 1, 0}, {0, 2, 0, 0}, {1, 2, 0, 1},
                 {0, -1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.down << " down, " << c.press << " pressed");
        bar.SetButtonState(c.down, 1);
        bar.SetButtonState(int16_t(1 - c.down), 0);
        MainWindow::SetViewChangeToolbarStateByIndex(5, c.press);
        EXPECT_EQ(bar.ButtonState(0), c.state0);
        EXPECT_EQ(bar.ButtonState(1), c.state1);
    }
    MainWindow::SetViewChangeToolbarState();
}

// A single-elevation entry of the View menu, or a four-pane one naming the side of a lower
// pane, turns the pane to its side; the elevation bar's pressed button follows, so that its
// other button turns the pane back.
TEST_F(LoadedMainWindow, TheElevationBarsFollowTheSideASingleElevationEntryShows) {
    auto& c = MainWindow::Controls();
    View().DirectionMode = PaneNaming::TopAndFront;
    struct Case {
        bool fourPanes; // an entry of the four-pane elevations, else of the single views
        int16_t entry, bar, pressed, back; // back: the button that turns the side back
    } cases[] = {{false, 5, 5, 1, 0}, {false, 4, 5, 0, 1}, {false, 7, 6, 0, 1},
                 {false, 6, 6, 1, 0}, {true, 1, 5, 1, 0},  {true, 0, 5, 0, 1},
                 {true, 4, 6, 0, 1},  {true, 3, 6, 1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.fourPanes ? "four panes " : "single ") << k.entry);
        if (k.fourPanes)
            MainWindow::SplitBMenu_Click(k.entry);
        else
            MainWindow::SplitAMenu_Click(k.entry);
        EXPECT_EQ(c.ViewBar(k.bar).ButtonState(k.pressed), 1);
        EXPECT_EQ(c.ViewBar(k.bar).ButtonState(k.back), 0);
        const int16_t side = k.bar == 5 ? View().FrontOrBack : View().RightOrLeft;
        c.ViewBar(k.bar).PressButton(k.back);
        EXPECT_NE(k.bar == 5 ? View().FrontOrBack : View().RightOrLeft, side)
            << "the other button turns the pane";
        c.ViewBar(k.bar).PressButton(k.pressed);
        EXPECT_EQ(k.bar == 5 ? View().FrontOrBack : View().RightOrLeft, side);
    }
    MainWindow::SplitAMenu_Click(0);
}

// Turning an elevation with its bar moves the tick of 画面分割・切替 to the single view the pane
// now shows (by side, or by compass direction); a layout entry of several panes keeps its tick.
TEST_F(LoadedMainWindow, TurningAnElevationMovesTheTickOfItsSingleView) {
    auto& c = MainWindow::Controls();
    struct Case {
        PaneNaming naming;
        double north;
        int16_t entry, bar, ticked; // the entry chosen, the bar turned, the entry ticked after
    } cases[] = {
        {PaneNaming::TopAndFront, 0, 4, 5, 5},  // front only, turned: back only
        {PaneNaming::TopAndFront, 0, 5, 5, 4},  // back only, turned: front only
        {PaneNaming::TopAndFront, 0, 6, 6, 7},  // right side only, turned: left side only
        {PaneNaming::TopAndFront, 0, 7, 6, 6},  // left side only, turned: right side only
        {PaneNaming::TopAndFront, 0, 1, 6, 1},  // four panes: the tick stays
        {PaneNaming::TopAndFront, 0, 1, 5, 1},
        {PaneNaming::Compass, 0, 6, 5, 7},      // south on the front pane, turned: north
        {PaneNaming::Compass, 0, 4, 6, 5},      // east on the side pane, turned: west
        {PaneNaming::Compass, 90, 4, 5, 5},     // north at 90 degrees: east on the front pane
        {PaneNaming::Compass, 0, 1, 5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.naming == PaneNaming::Compass ? "compass " : "")
                                          << "north " << k.north << " entry " << k.entry
                                          << " bar " << k.bar);
        View().DirectionMode = k.naming;
        View().NorthAngle = k.north;
        MainWindow::ChangeViewModeFlg(0, 0);
        MainWindow::ChangeViewModeFlg(1, 0);
        MainWindow::SplitAMenu_Click(k.entry);
        ASSERT_TRUE(MainWindow::Menu(QStringLiteral("SplitAMenu"), k.entry).Checked());
        // The command mode applied again names the panes by the model, which is not laid out
        // by floors: the naming this case is about is put back.
        View().DirectionMode = k.naming;
        const int16_t side = k.bar == 5 ? View().FrontOrBack : View().RightOrLeft;
        // The button not pressed turns the pane.
        c.ViewBar(k.bar).PressButton(c.ViewBar(k.bar).ButtonState(0) == 1 ? 1 : 0);
        ASSERT_NE(k.bar == 5 ? View().FrontOrBack : View().RightOrLeft, side);
        for (int16_t i = 0; i < 8; ++i)
            EXPECT_EQ(MainWindow::Menu(QStringLiteral("SplitAMenu"), i).Checked(), i == k.ticked)
                << i;
    }
    View().DirectionMode = PaneNaming::TopAndFront;
    View().NorthAngle = 0;
    MainWindow::ChangeViewModeFlg(0, 0);
    MainWindow::ChangeViewModeFlg(1, 0);
    MainWindow::SplitAMenu_Click(0);
}

TEST_F(LoadedMainWindow, AddToolbarButtonOnlyForKnownTargets) {
    auto& c = MainWindow::Controls();
    auto counts = [&] {
        std::vector<int> n{c.MainToolBar->ItemCount(), c.ModelingToolBar->ItemCount()};
        for (int16_t i : c.ViewBar.Indexes())
            n.push_back(c.ViewBar(i).ItemCount());
        for (int16_t i : c.ModelingNavi.Indexes())
            n.push_back(c.ModelingNavi(i).ItemCount());
        return n;
    };
    const std::vector<int> before = counts();
    QString tip = QStringLiteral("x"), key = QStringLiteral("KEY");
    for (int16_t target : {int16_t(14), int16_t(-1)}) {
        int16_t index = 0;
        MainWindow::Mai_AddToolbarButton(target, index, tip, key);
    }
    EXPECT_EQ(counts(), before);
    // Target 1 gives each of the three plan and elevation bars its own button.
    int16_t target = 1, index = 3;
    MainWindow::Mai_AddToolbarButton(target, index, tip, key);
    for (int16_t i = 0; i <= 2; ++i) {
        ASSERT_EQ(c.ViewBar(i).ItemCount(), 4);
        EXPECT_EQ(c.ViewBar(i).ItemTip(3), "x");
    }
    EXPECT_EQ(c.ViewBar(7).ItemCount(), 4);
}

// A button state goes to the bar the bar number names; the plan and walk-path bars follow the
// layout, since a single front, side or plan pane shows its own first bar and no second one.
TEST_F(LoadedMainWindow, AButtonStateGoesToTheBarOfItsNumber) {
    auto& c = MainWindow::Controls();
    // Button 1 of every bar that has one: the main and modelling toolbars and ViewBar 0 to 8.
    struct Place {
        controls::Bar3DCR3* bar;
        const char* name;
    };
    std::vector<Place> places = {{c.MainToolBar, "main"}, {c.ModelingToolBar, "modelling"}};
    static const char* const kViewBarNames[] = {"view0", "view1", "view2", "view3", "view4",
                                                "view5", "view6", "view7", "view8"};
    for (int16_t i = 0; i <= 8; ++i)
        if (c.ViewBar(i).ItemCount() > 1)
            places.push_back({&c.ViewBar(i), kViewBarNames[i]});
    const struct Row {
        SplitLayout layout;
        int32_t bar;
        std::vector<std::string> greyed;
    } rows[] = {
        {SplitLayout::FourPanes, 0, {"main"}},
        {SplitLayout::FourPanes, 1, {"view2"}},
        {SplitLayout::PlanAndPerspective, 1, {"view2"}},
        {SplitLayout::Perspective, 1, {"view2"}},
        {SplitLayout::FrontBack, 1, {"view0"}},
        {SplitLayout::Side, 1, {"view1"}},
        {SplitLayout::Plan, 1, {"view2"}},
        {SplitLayout::FourPanes, 2, {"view3", "view8"}},
        {SplitLayout::FourPanes, 3, {"view3", "view8"}},
        {SplitLayout::FourPanes, 4, {"modelling"}},
        // Modelling button 1 has a navigation twin and no other place.
        {SplitLayout::FourPanes, 5, {}},
        {SplitLayout::FourPanes, 7, {"view7"}},
        {SplitLayout::Perspective, 7, {"view7"}},
        {SplitLayout::Plan, 7, {}},
        {SplitLayout::Side, 7, {}},
        {SplitLayout::FourPanes, 8, {"view8"}},
        {SplitLayout::FourPanes, 6, {}},
        {SplitLayout::FourPanes, -1, {}},
        {SplitLayout::FourPanes, 9, {}},
    };
    for (const Row& r : rows) {
        View().SplitType = r.layout;
        for (const Place& p : places)
            p.bar->SetButtonState(1, 0);
        QW_UICTL::SetToolButtonEnabled(r.bar, 1, 0);
        for (const Place& p : places) {
            const bool greyed = std::find(r.greyed.begin(), r.greyed.end(), p.name) != r.greyed.end();
            EXPECT_EQ(p.bar->ButtonState(1), greyed ? 2 : 0)
                << "bar " << r.bar << ", layout " << int(r.layout) << ", " << p.name;
        }
        // Any value but 0 enables: the greyed buttons come back to their normal state.
        QW_UICTL::SetToolButtonEnabled(r.bar, 1, 1);
        for (const Place& p : places)
            EXPECT_EQ(p.bar->ButtonState(1), 0) << "bar " << r.bar << ", " << p.name;
    }
}

// What the menus leave on the bars besides each item's own state: the main toolbar's pressed
// buttons follow the tick alone, the view bars' a tick on an enabled item; the overrides of
// the greyed top menus and of the command mode come last.
TEST_F(LoadedMainWindow, TheBarsTakeTheTicksAndTheOverridesOfTheMenus) {
    auto& c = MainWindow::Controls();
    struct Item {
        const char* name;
        int16_t index;
        bool enabled, checked;
    };
    struct Button {
        controls::Bar3DCR3* bar;
        int16_t button, state;
    };
    const struct Row {
        const char* what;
        CommandMode mode;
        std::vector<Item> items;
        std::vector<Button> expected;
    } rows[] = {
        {"a ticked greyed grid item presses its main toolbar button", CommandMode::Idle,
         {{"GridModeMenu", -1, false, true}},
         {{c.MainToolBar, 24, 1}}},
        {"a ticked greyed view mode leaves its pane button greyed", CommandMode::Idle,
         {{"PerspectiveViewChange", 0, false, true}},
         {{&c.ViewBar(3), 0, 2}, {&c.ViewBar(8), 0, 2}}},
        {"a ticked enabled view mode presses both perspective bars", CommandMode::Idle,
         {{"PerspectiveViewChange", 4, true, true}},
         {{&c.ViewBar(3), 2, 1}, {&c.ViewBar(8), 2, 1}}},
        {"the light-move button is pressed in light editing", CommandMode::LightPalette, {},
         {{&c.ViewBar(8), 7, 1}}},
        {"and normal in any other mode", CommandMode::Idle, {}, {{&c.ViewBar(8), 7, 0}}},
        {"a greyed display menu leaves the layout buttons enabled", CommandMode::Idle,
         {{"DispMenu", -1, false, false},
          {"SplitAMenu", 2, false, false},
          {"SplitAMenu", 0, false, false},
          {"SplitAMenu", 1, false, false}},
         {{c.MainToolBar, 26, 0}, {c.MainToolBar, 28, 0}, {c.MainToolBar, 30, 0}}},
        {"a greyed file menu greys open, save, print and rendering", CommandMode::Idle,
         {{"FileMenu", -1, false, false},
          {"InitMenu", -1, true, false},
          {"WriteMenu", 0, true, false},
          {"PrintPersMenu", -1, true, false},
          {"PrintMenu", -1, true, false},
          {"RaytraceFileMenu", -1, true, false},
          {"ToolMenu", -1, true, false}},
         {{c.MainToolBar, 8, 2}, {c.MainToolBar, 10, 2}, {c.MainToolBar, 12, 2},
          {c.MainToolBar, 50, 2}}},
        {"in the walk a greyed edit menu leaves undo to the walk's own", CommandMode::WalkThrough,
         {{"EditMenu", -1, false, false},
          {"UndoMenu", 0, false, false},
          {"WalkUndoMenu", -1, true, false}},
         {{c.MainToolBar, 2, 0}, {c.MainToolBar, 0, 2}, {c.ModelingToolBar, 5, 2}}},
        {"outside the walk a greyed edit menu greys undo", CommandMode::Idle,
         {{"EditMenu", -1, false, false},
          {"UndoMenu", 0, false, false},
          {"WalkUndoMenu", -1, true, false}},
         {{c.MainToolBar, 2, 2}}},
        {"a greyed view menu keeps the viewpoint list but in a viewpoint dialog",
         CommandMode::ViewpointDialog,
         {{"ViewMenu", -1, false, false}, {"RegisterView", -1, true, false}},
         {{c.MainToolBar, 39, 2}, {c.MainToolBar, 38, 2}, {c.MainToolBar, 16, 2}}},
        {"a greyed view menu greys registering in the part sheet only", CommandMode::PartSheet,
         {{"ViewMenu", -1, false, false}, {"RegisterView", -1, false, false}},
         {{c.MainToolBar, 39, 0}, {c.MainToolBar, 38, 2}}},
        {"the part sheet takes the effects button away", CommandMode::PartSheet, {},
         {{c.MainToolBar, 42, 2}}},
        {"selecting offers it", CommandMode::Select, {}, {{c.MainToolBar, 42, 0}}},
    };
    const CommandMode before = Shell().CommandMode;
    for (const Row& r : rows) {
        std::vector<Item> kept;
        for (const Item& i : r.items) {
            MenuItem& m = MainWindow::Menu(QString::fromLatin1(i.name), i.index);
            kept.push_back({i.name, i.index, m.Enabled(), m.Checked()});
            m.SetEnabled(i.enabled);
            m.SetChecked(i.checked);
        }
        for (const Button& b : r.expected)
            b.bar->SetButtonState(b.button, b.state == 1 ? 0 : 1);
        Shell().CommandMode = r.mode;
        QW_UICTL::SyncToolbarsWithMenus();
        for (const Button& b : r.expected)
            EXPECT_EQ(b.bar->ButtonState(b.button), b.state) << r.what << ": " << b.button;
        for (const Item& i : kept) {
            MenuItem& m = MainWindow::Menu(QString::fromLatin1(i.name), i.index);
            m.SetEnabled(i.enabled);
            m.SetChecked(i.checked);
        }
        Shell().CommandMode = before;
    }
}

// Records which menu command ran.
struct Recorder {
    std::vector<std::pair<QString, int16_t>> calls;
    void Bind(const char* name) {
        const QString n = QString::fromLatin1(name);
        MainWindow::SetMenuHandler(n, [this, n](int16_t i) { calls.emplace_back(n, i); });
    }
};

TEST_F(LoadedMainWindow, ToolbarButtonsRunTheMenuItemsCommands) {
    struct Case {
        int16_t button;
        CommandMode mode;
        const char* menu;
        int16_t index;
    };
    const Case cases[] = {
        {0, CommandMode::PartSelected, "DeselectMenu", -1},
        {0, CommandMode::Select, "DeselectMenu", -1},
        {0, CommandMode::Idle, "EditModeMenu", -1},
        {2, CommandMode::WalkThrough, "WalkUndoMenu", -1},
        {2, CommandMode::Idle, "UndoMenu", 0},
        {4, CommandMode::Idle, "UndoMenu", 1},
        {6, CommandMode::Idle, "DeleteMenu", -1},
        {8, CommandMode::Idle, "OpenMenu", -1},
        {10, CommandMode::Idle, "WriteMenu", 0},
        {12, CommandMode::Idle, "PrintPersMenu", -1},
        {14, CommandMode::Idle, "ExecuteXQVMenu", -1},
        {16, CommandMode::Idle, "AllViewMenu", 0},
        {18, CommandMode::Idle, "BothViewChange", 1},
        {20, CommandMode::Idle, "BothViewChange", 2},
        {22, CommandMode::Idle, "AlignToGridMenu", -1},
        {24, CommandMode::Idle, "GridModeMenu", -1},
        {26, CommandMode::Idle, "SplitAMenu", 2},
        {28, CommandMode::Idle, "SplitAMenu", 0},
        {30, CommandMode::Idle, "SplitAMenu", 1},
        {38, CommandMode::Idle, "RegisterView", -1},
        {44, CommandMode::Idle, "MeasureMenu", -1},
        {48, CommandMode::Idle, "LightMenu", -1},
        {50, CommandMode::Idle, "RaytraceFileMenu", -1},
    };
    Recorder fromBar, fromMenu;
    for (const Case& k : cases)
        fromBar.Bind(k.menu);
    for (const Case& k : cases) {
        Shell().CommandMode = k.mode;
        fromBar.calls.clear();
        // The routing is under test here, not whether the command mode enabled the button.
        Main().SetButtonState(k.button, 0);
        Main().PressButton(k.button);
        ASSERT_EQ(fromBar.calls.size(), 1u) << k.button;
        EXPECT_EQ(fromBar.calls[0].first, k.menu) << k.button;
        EXPECT_EQ(fromBar.calls[0].second, k.index) << k.button;
        // Choosing the item itself reaches the same handler with the same index.
        MenuItem& item = MainWindow::Menu(QString::fromLatin1(k.menu), k.index);
        if (!item.Enabled() || !item.Visible())
            continue;
        fromMenu.calls.clear();
        fromMenu.Bind(k.menu);
        item.Action()->trigger();
        ASSERT_EQ(fromMenu.calls.size(), 1u) << k.menu;
        EXPECT_EQ(fromMenu.calls[0], fromBar.calls[0]) << k.menu;
        fromBar.Bind(k.menu);
    }
    // Items that are not buttons, and disabled buttons, run nothing.
    fromBar.calls.clear();
    for (int16_t i : {1, 3, 13, 33, 39, 40, 57, 58, -1})
        Main().PressButton(i);
    Main().SetButtonState(6, 2);
    Main().PressButton(6);
    EXPECT_TRUE(fromBar.calls.empty());
}

// Every id that is no command button (the gaps, the separators, the drop-down halves, the
// viewpoint combo and spin, and ids outside the bar) reaches no command and changes no mode,
// routed directly as a bar that reports any index would.
TEST_F(LoadedMainWindow, ToolbarIdsWithoutACommandRunNothing) {
    const std::vector<int16_t> commands = {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26,
                                           28, 30, 32, 35, 38, 42, 44, 46, 48, 50, 52, 54, 56};
    Recorder r;
    for (const char* m :
         {"DeselectMenu", "EditModeMenu", "WalkUndoMenu", "UndoMenu", "DeleteMenu", "OpenMenu",
          "WriteMenu", "PrintPersMenu", "ExecuteXQVMenu", "AllViewMenu", "BothViewChange",
          "AlignToGridMenu", "GridModeMenu", "SplitAMenu", "RegisterView", "MeasureMenu",
          "LightMenu", "RaytraceFileMenu", "ModelCreate", "OpenWindowMode", "ModelPlugIn"})
        r.Bind(m);
    for (int16_t id = -2; id <= 70; ++id) {
        if (std::find(commands.begin(), commands.end(), id) != commands.end())
            continue;
        View().PartsDispMode = RoofDisplay::Translucent;
        View().WallDispMode = 1;
        View().PersCorrectMode = 0;
        MainWindow::MainToolBar_ButtonClick(id);
        EXPECT_TRUE(r.calls.empty()) << id;
        EXPECT_EQ(View().PartsDispMode, RoofDisplay::Translucent) << id;
        EXPECT_EQ(View().WallDispMode, 1) << id;
        EXPECT_EQ(View().PersCorrectMode, 0) << id;
        r.calls.clear();
    }
    for (int16_t index : {-1, 14, 15, 100}) {
        MainWindow::ModelingToolBar_ButtonClick(index);
        EXPECT_TRUE(r.calls.empty()) << index;
        r.calls.clear();
    }
    // Drop-down entries outside both lists and combos other than the viewpoint's change nothing.
    for (int16_t item : {-1, 0, 7, 8}) {
        View().PartsDispMode = RoofDisplay::Translucent;
        View().WallDispMode = 1;
        MainWindow::MainToolBar_DropDownClick(item);
        EXPECT_EQ(View().PartsDispMode, RoofDisplay::Translucent) << item;
        EXPECT_EQ(View().WallDispMode, 1) << item;
    }
    // A spin other than the viewpoint's leaves the viewpoint combo where it is.
    controls::Bar3DCR3& bar = Main();
    for (const char* v : {"A", "B", "C"})
        bar.ComboAddItem(MainWindow::kViewComboItem, v);
    bar.SetComboListIndex(MainWindow::kViewComboItem, 1);
    for (int16_t spin : {int16_t(-1), int16_t(0), MainWindow::kViewComboItem, int16_t(41)})
        for (int16_t dir : {-1, 1}) {
            MainWindow::MainToolBar_SpinClick(spin, dir);
            EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 1) << spin << " " << dir;
        }
    // A direction other than -1 and 1 steps nowhere.
    for (int16_t dir : {0, 2, -2}) {
        MainWindow::MainToolBar_SpinClick(MainWindow::kViewSpinItem, dir);
        EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 1) << dir;
    }
}

TEST_F(LoadedMainWindow, ModellingButtonsRunTheShapeCommands) {
    Recorder r;
    for (const char* m : {"ModelCreate", "OpenWindowMode", "ModelPlugIn"})
        r.Bind(m);
    const std::pair<const char*, int16_t> expected[] = {
        {"ModelCreate", 0}, {"ModelCreate", 1}, {"OpenWindowMode", -1}, {"ModelCreate", 2},
        {"ModelCreate", 3}, {"ModelCreate", 4}, {"ModelCreate", 5},     {"ModelCreate", 6},
        {"ModelCreate", 7}, {"ModelCreate", 8}, {"ModelCreate", 9},     {"ModelCreate", 10},
        {"ModelPlugIn", 0}, {"ModelPlugIn", 1}};
    for (int16_t i = 0; i < 14; ++i) {
        r.calls.clear();
        MainWindow::Controls().ModelingToolBar->PressButton(i);
        ASSERT_EQ(r.calls.size(), 1u) << i;
        EXPECT_EQ(r.calls[0].first, expected[i].first) << i;
        EXPECT_EQ(r.calls[0].second, expected[i].second) << i;
    }
}

TEST_F(LoadedMainWindow, DisplayModeButtonsAndTheirLists) {
    View().WallDispMode = 0;
    std::vector<int16_t> walls;
    for (int i = 0; i < 3; ++i) {
        Main().PressButton(35);
        walls.push_back(View().WallDispMode);
    }
    EXPECT_EQ(walls, std::vector<int16_t>({2, 1, 0}));
    struct Roof {
        RoofDisplay from, to;
    };
    for (const Roof r : {Roof{RoofDisplay::Shown, RoofDisplay::Hidden},
                         Roof{RoofDisplay::Hidden, RoofDisplay::Shown},
                         Roof{RoofDisplay::Translucent, RoofDisplay::Shown}}) {
        View().PartsDispMode = r.from;
        Main().PressButton(32);
        EXPECT_EQ(View().PartsDispMode, r.to) << StoredNumber(r.from);
    }
    // 9 is no display of the menu: an entry that leaves the roofs alone keeps it.
    constexpr RoofDisplay kNoDisplay = static_cast<RoofDisplay>(9);
    struct Entry {
        int16_t entry;
        RoofDisplay roof;
        int16_t wall;
    };
    const Entry entries[] = {{1, RoofDisplay::Shown, 9},
                             {2, RoofDisplay::Hidden, 9},
                             {4, kNoDisplay, 0},
                             {5, kNoDisplay, 1},
                             {6, kNoDisplay, 2}};
    for (const Entry& e : entries) {
        View().PartsDispMode = kNoDisplay;
        View().WallDispMode = 9;
        Main().ChooseDropDownEntry(
            e.entry <= 2 ? MainWindow::kRoofDropDownItem : MainWindow::kWallDropDownItem, e.entry);
        EXPECT_EQ(View().PartsDispMode, e.roof) << e.entry;
        EXPECT_EQ(View().WallDispMode, e.wall) << e.entry;
    }
    // Entry 3 is not on either list; routed directly it is the roof list's "hidden".
    View().PartsDispMode = RoofDisplay::Shown;
    MainWindow::MainToolBar_DropDownClick(3);
    EXPECT_EQ(View().PartsDispMode, RoofDisplay::Hidden);
    View().WallDispMode = 0;
    MainWindow::MainToolBar_DropDownClick(7);
    EXPECT_EQ(View().WallDispMode, 0);
    // Perspective correction toggles in this edition.
    View().PersCorrectMode = 0;
    Main().PressButton(56);
    EXPECT_EQ(View().PersCorrectMode, 1);
    EXPECT_TRUE(MainWindow::Menu("PersModeMenu").Checked());
    Main().PressButton(56);
    EXPECT_EQ(View().PersCorrectMode, 0);
}

TEST_F(LoadedMainWindow, ViewpointSpinStepsTheComboWithinItsEntries) {
    controls::Bar3DCR3& bar = Main();
    // The new document's own entries come first.
    for (const char* v : {"A", "B", "C"})
        bar.ComboAddItem(MainWindow::kViewComboItem, v);
    const int16_t last = int16_t(bar.ComboListCount(MainWindow::kViewComboItem) - 1);
    ASSERT_GE(last, 2);
    struct Step {
        int16_t from, direction, to;
    };
    const Step steps[] = {{0, -1, 0}, {0, 1, 1}, {int16_t(last - 1), 1, last}, {last, 1, last},
                          {last, -1, int16_t(last - 1)}};
    for (const Step& s : steps) {
        bar.SetComboListIndex(MainWindow::kViewComboItem, s.from);
        bar.ClickSpin(MainWindow::kViewSpinItem, s.direction);
        EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), s.to)
            << s.from << " " << s.direction;
    }
    // While a walk path plays the spin does nothing.
    Shell().WalkPlaybackActive = 1;
    bar.SetComboListIndex(MainWindow::kViewComboItem, 0);
    bar.ClickSpin(MainWindow::kViewSpinItem, 1);
    EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 0);
    Shell().WalkPlaybackActive = 0;
}

TEST_F(LoadedMainWindow, OpeningATopMenuClearsTheCtrlFlagButSettingsKeepsIt) {
    struct Case {
        const char* menu;
        int16_t after;
    };
    const Case cases[] = {{"FileMenu", 0}, {"EditMenu", 0},        {"DispMenu", 0},
                          {"ViewMenu", 0}, {"WalkThroughMenu", 0}, {"ToolMenu", 0},
                          {"HelpMenu", 0}, {"EnvironmentMenu", 1}};
    for (const Case& k : cases) {
        MainWindow::SetCtrlKedDownMode(1);
        QMenu* m = MainWindow::SubMenu(QString::fromLatin1(k.menu));
        ASSERT_NE(m, nullptr) << k.menu;
        emit m->aboutToShow();
        EXPECT_EQ(MainWindow::GetCtrlKedDownMode(), k.after) << k.menu;
    }
    // With no part selected the lock item is unticked.
    MainWindow::Menu("LockMenu").SetChecked(true);
    emit MainWindow::SubMenu("EditMenu")->aboutToShow();
    EXPECT_FALSE(MainWindow::Menu("LockMenu").Checked());
}

} // namespace

namespace {

TEST_F(LoadedMainWindow, ButtonsFollowTheEnabledStateOfTheirItems) {
    controls::Bar3DCR3& bar = Main();
    // The presentation-board item is offered at load, and so is its button.
    EXPECT_EQ(bar.ButtonState(14), 0);
    // Nothing is selected at load, so there is nothing to delete.
    EXPECT_EQ(bar.ButtonState(6), 2);
    MainWindow::Menu("DeleteMenu").SetEnabled(true);
    QW_UICTL::SyncToolbarsWithMenus();
    EXPECT_EQ(bar.ButtonState(6), 0);
    MainWindow::Menu("ExecuteXQVMenu").SetEnabled(false);
    QW_UICTL::SyncToolbarsWithMenus();
    EXPECT_EQ(bar.ButtonState(14), 2);
    MainWindow::Menu("ExecuteXQVMenu").SetEnabled(true);
    MainWindow::Menu("DeleteMenu").SetEnabled(false);
    MainWindow::Menu("ModelCreateMenu").SetEnabled(false);
    // A checked item shows its button pressed; an unchecked one gives it back its normal state.
    MainWindow::Menu("GridModeMenu").SetEnabled(true);
    MainWindow::Menu("GridModeMenu").SetChecked(true);
    MainWindow::Menu("AlignToGridMenu").SetEnabled(true);
    MainWindow::Menu("AlignToGridMenu").SetChecked(false);
    bar.SetButtonState(22, 1);
    QW_UICTL::SyncToolbarsWithMenus();
    EXPECT_EQ(bar.ButtonState(14), 0);
    EXPECT_EQ(bar.ButtonState(6), 2);
    EXPECT_EQ(bar.ButtonState(24), 1);
    EXPECT_EQ(bar.ButtonState(22), 0);
    EXPECT_EQ(MainWindow::Controls().ModelingToolBar->ButtonState(5), 2);
    MainWindow::Menu("ModelCreateMenu").SetEnabled(true);
    QW_UICTL::SyncToolbarsWithMenus();
    EXPECT_EQ(MainWindow::Controls().ModelingToolBar->ButtonState(5), 0);
    // A greyed button runs nothing.
    Recorder r;
    r.Bind("DeleteMenu");
    bar.PressButton(6);
    EXPECT_TRUE(r.calls.empty());
}

} // namespace

namespace {

// Shown at load; with nothing selected and no texture wizard, the command mode leaves the
// selection items and the image tools off.
TEST_F(LoadedMainWindow, OptionalMenuItemsAreOfferedAtLoad) {
    struct Row {
        const char* name;
        int16_t index;
        bool visible, enabled;
    };
    const Row rows[] = {
        {"SetObjectMenu", -1, true, false},
        {"separator27", -1, true, true},
        {"CopyMenu", 1, true, false},
        {"AddPartsToListMenu", -1, true, false},
        {"ExecuteXQVMenu", -1, true, true},
        {"ImportDataMenu", 1, true, true},
        {"WriteMenu", 2, true, true},
        {"FovySelectMenuA", 1, true, true},
        {"PaletteShowMenu", -1, true, true},
        {"HelpHLPMenu", 2, false, true},
        {"GazouKakouMenu", 1, true, false},
        {"DiagMenu", 2, true, true},
        {"EnvMenu", 1, true, true},
        // No converter under the install folder: the 3D DXF save is neither shown nor enabled.
        {"ExportDataMenu", 4, false, false},
    };
    for (const Row& r : rows) {
        MenuItem& m = MainWindow::Menu(QString::fromLatin1(r.name), r.index);
        EXPECT_EQ(m.Visible(), r.visible) << r.name << r.index;
        EXPECT_EQ(m.Enabled(), r.enabled) << r.name << r.index;
    }
    EXPECT_TRUE(Shell().DxfConverterPath.isEmpty());
}

TEST_F(LoadedMainWindow, DxfExportOnlyWithItsConverterProgram) {
    const QString folder = KxRegist().InstallDir() + QStringLiteral("k3d2dxf");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder alone counts as absent.
    MainWindow::ShowOptionalMenus();
    EXPECT_FALSE(MainWindow::Menu("ExportDataMenu", 4).Visible());
    QFile exe(folder + QStringLiteral("/k3d2dxf.exe"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    MainWindow::ShowOptionalMenus();
    EXPECT_TRUE(MainWindow::Menu("ExportDataMenu", 4).Visible());
    EXPECT_TRUE(MainWindow::Menu("ExportDataMenu", 4).Enabled());
    EXPECT_EQ(Shell().DxfConverterPath, exe.fileName());
    QDir(folder).removeRecursively();
}

// The maker's other products with an install folder on disk count as earlier editions; the
// converter program is found again at each scan.
TEST_F(LoadedMainWindow, EarlierEditionsAndTheConverterAreScannedAgain) {
    QTemporaryDir older;
    ASSERT_TRUE(older.isValid());
    const std::string maker = "Software\\Vardello\\";
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, maker + "3D Tessalux 5\\Directories",
                           "InstallDir", QFile::encodeName(older.path()).toStdString());
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, maker + "3D Tessalux 4\\Directories",
                           "InstallDir", "/nowhere/tessalux4");
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, maker + "Other\\Settings", "x", "y");
    Export3DTXInfo info;
    info.Update();
    EXPECT_EQ(info.Editions(), QStringList{older.path()}) << "ours, a missing folder, no folder";
    EXPECT_TRUE(info.ConverterPath().isEmpty());

    const QString folder = KxRegist().InstallDir() + QStringLiteral("k3d2dxf");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile exe(folder + QStringLiteral("/k3d2dxf.exe"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    info.Update();
    EXPECT_EQ(info.ConverterPath(), exe.fileName());
    EXPECT_EQ(info.Count(), 1);
    QDir(folder).removeRecursively();
}

} // namespace

namespace {
// The modelling palette bars and the modelling toolbar name the same buttons both ways; a pair
// outside the three bars' even places leaves the index alone.
TEST(ModelingNaviIndices, BothWaysAndOutsideTheTable) {
    for (int16_t tool = 1; tool <= 14; ++tool) {
        int16_t bar = -7, button = -7, back = -7;
        ASSERT_TRUE(MainWindow::ToolbarIndexToNaviIndex(tool, bar, button)) << tool;
        MainWindow::NaviIndexToToolbarIndex(bar, button, back);
        EXPECT_EQ(back, tool) << bar << "," << button;
    }
    const std::pair<int16_t, int16_t> outside[] = {{0, 1}, {0, 10}, {1, 9},  {2, 8},
                                                   {3, 0}, {-1, 0}, {0, -2}, {2, 7}};
    for (const auto& [bar, button] : outside) {
        int16_t tool = -1;
        MainWindow::NaviIndexToToolbarIndex(bar, button, tool);
        EXPECT_EQ(tool, -1) << bar << "," << button;
    }
    int16_t tool = -1;
    MainWindow::NaviIndexToToolbarIndex(2, 6, tool);
    EXPECT_EQ(tool, 14);
}
} // namespace

/*
 * Fills the toolbars, view bars, floor tabs and palette tabs with their buttons, pictures and
 * tips. BuildToolbarsAndPalettes runs the steps in order, and the builders push buttons through
 * Mai_AddToolbarButton, which turns a target number into one or more bars. Items are appended one
 * after another while tips are set by index, so each index has to equal the position the item ends
 * up in. The click handlers switch on these same positions.
 */
#include "ui/QW_UICTL_modes.h"
#include "app/MainWindow_toolbars.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/MainWindow_programfiles.h"

#include "app/MainWindow_palettes.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <controls/Tab3DCR3.h>
#include <materials/MainWindow_navi.h>
#include <qtforms/PictureBox.h>
#include <ui/NaviInfoClass.h>
#include <view/MainWindow_view.h>
#include <view/MainWindow_viewbars.h>

#include <QFrame>

#include <vector>

namespace tessaline::MainWindow {

namespace {

// Nothing is put between the two parts, so ProgramDir() has to end with a path separator.
QString ProgramPath(const QString& relative) {
    return KxRegist().ProgramDir() + relative;
}
QString Toolbar(const QString& file) {
    return ProgramPath(QStringLiteral("bitmap/toolbar/") + file);
}

// What follows a button on the main toolbar. None is for rows that have their own branch in
// BuildMainToolBar; in the general branches whatever is not Gap gets a separator.
enum class After { Gap, Separator, None };
// The index is the item's position on its bar, and the key is the name from which
// ToolbarBitmapPath finds the button's pictures.
struct ButtonRow {
    int16_t index;
    const char* key;
    const char16_t* tip;
    After after;
};

// The main toolbar: every button is followed by a gap or a separator; the roof, wall and
// viewpoint buttons get their extra items appended right after them.
const ButtonRow kMainButtons[] = {
    {0, "HTSL", u"選択", After::Gap},
    {2, "HTUD", u"元に戻す", After::Gap},
    {4, "HTRD", u"やり直し", After::Gap},
    {6, "HTDT", u"削除", After::Gap},
    {8, "HTOP", u"開く", After::Gap},
    {10, "HTSV", u"上書き保存", After::Gap},
    {12, "HTPR", u"パース図印刷", After::Separator},
    {14, "HTXQ", u"Vexboを起動", After::Gap},
    {16, "HTFV", u"家または選択パーツの全体を画面に表示", After::Gap},
    {18, "HTZI", u"拡大：クリックした部分を拡大", After::Gap},
    {20, "HTZO", u"縮小：クリックした部分を縮小", After::Separator},
    {22, "HTGF", u"グリッド吸着", After::Gap},
    {24, "HTGR", u"グリッド表示", After::Separator},
    {26, "HTPS", u"パース図表示", After::Gap},
    {28, "HT2V", u"二面図表示", After::Gap},
    {30, "HT4V", u"四面図表示", After::Separator},
    {32, "HTFL", u"屋根・天井の状態設定", After::None},
    {35, "HTFW", u"壁表示", After::None},
    {38, "HTVR", u"視点登録", After::None},
    {42, "HTIM", u"特殊効果", After::Separator},
    {44, "HTMS", u"メジャー", After::Gap},
    {46, "htpp", u"プロパティ", After::Gap},
    {48, "htlt", u"光源設定", After::Gap},
    {50, "hthq", u"高画質出力", After::Gap},
    {52, "htdc", u"データセンター", After::Gap},
    {54, "htqa", u"サポート情報ページ", After::Gap},
    {56, "HTaori", u"透視モード", After::Gap},
};

// No gaps are appended on this bar, so the indexes run on without holes and the last column is not
// read. ModelingToolBar_ButtonClick depends on this order, for instance on the wall opening button
// being 2.
const ButtonRow kModelingButtons[] = {
    {0, "NTFL", u"床・天井", After::None},
    {1, "NTWL", u"壁", After::None},
    {2, "NTHL", u"壁穴あけモード", After::None},
    {3, "NTRF", u"屋根", After::None},
    {4, "NTSP", u"球", After::None},
    {5, "NTCB", u"直方体", After::None},
    {6, "NTCL", u"円柱・円錐", After::None},
    {7, "NTPO", u"角柱・角錐", After::None},
    {8, "NTRG", u"輪", After::None},
    {9, "NTEV", u"回転体", After::None},
    {10, "NTPL", u"押し出し", After::None},
    {11, "NTSW", u"掃引体", After::None},
    {12, "NTDM", u"３Ｄ多角形", After::None},
    {13, "NTTX", u"３Ｄ文字生成", After::None},
};

// Mai_AddToolbarButton takes non-const references, which cannot bind to temporaries, so the
// strings are made as named locals first.
void Add(int16_t target, int16_t index, const char16_t* tip, const char* key) {
    QString t = QString::fromUtf16(tip), k = QString::fromLatin1(key);
    Mai_AddToolbarButton(target, index, t, k);
}

// Appends the arrow belonging to a button and then its entries. Entry numbers must be unique
// across the whole bar, because DropDownClick reports just the entry: the roof uses 1 and 2, the
// wall 4 to 6.
void AddDropDown(controls::Bar3DCR3& bar, int16_t button, int16_t arrow,
                 std::initializer_list<std::pair<int16_t, const char*>> entries) {
    bar.AppendDropDown(button, Toolbar(QStringLiteral("HTDA_0.bmp")),
                       Toolbar(QStringLiteral("HTDA_1.bmp")),
                       Toolbar(QStringLiteral("HTDA_3.bmp")));
    bar.SetupDropDown(arrow);
    for (const auto& [entry, stem] : entries) {
        const QString s = QString::fromLatin1(stem);
        bar.AppendDropDownEntry(arrow, entry, Toolbar(s + QStringLiteral("_0.bmp")),
                                Toolbar(s + QStringLiteral("_1.bmp")));
    }
}

void BuildMainToolBar(MainWindowControls& c) {
    controls::Bar3DCR3& bar = *c.MainToolBar;
    bar.setFixedHeight(32);
    bar.SetSpacer(Toolbar(QStringLiteral("SPACE1.bmp")), 0, 0);
    bar.SetBackground(Toolbar(QStringLiteral("back.bmp")));
    const QString sep = Toolbar(QStringLiteral("htsep.bmp"));
    // Append order fixes the positions. Button 0 is followed by a gap at 1, so the next button is
    // 2. Button 32 has its drop-down at 33 and a gap at 34, which makes the wall button 35; button
    // 38 is followed by the combo, the spin and a gap, which makes the next one 42. A row added in
    // the middle moves all later numbers, so the table, the item constants and
    // MainToolBar_ButtonClick must change together.
    for (const ButtonRow& row : kMainButtons) {
        Add(kTargetMainToolBar, row.index, row.tip, row.key);
        if (row.index == 32) {
            AddDropDown(bar, 32, kRoofDropDownItem, {{1, "HTMFL"}, {2, "HTHTL"}});
            bar.AppendGap();
        } else if (row.index == 35) {
            AddDropDown(bar, 35, kWallDropDownItem, {{4, "HTMFLw"}, {5, "HTMNLw"}, {6, "HTHTLw"}});
            bar.AppendSeparator(sep);
        } else if (row.index == 38) {
            // The combo is handed the three pictures last used, then given its own.
            bar.AppendCombo(Toolbar(QStringLiteral("HTHTLw_0.bmp")),
                            Toolbar(QStringLiteral("HTHTLw_1.bmp")),
                            Toolbar(QStringLiteral("HTDA_3.bmp")));
            // Set after AppendCombo, since kViewComboItem refers to an item that must exist by
            // then.
            bar.SetComboPicture(kViewComboItem, 0, Toolbar(QStringLiteral("HTCB_0.bmp")));
            bar.SetComboPicture(kViewComboItem, 1, Toolbar(QStringLiteral("HTCB_1.bmp")));
            bar.SetComboPicture(kViewComboItem, 2, Toolbar(QStringLiteral("HTCB_0.bmp")));
            // Six pictures in two groups of three, one group for each half of the spin; the third
            // in each repeats the first.
            QStringList spin;
            for (const char* f : {"HTSU_0.bmp", "HTSU_1.bmp", "HTSU_0.bmp", "HTSD_0.bmp",
                                  "HTSD_1.bmp", "HTSD_0.bmp"})
                spin << Toolbar(QString::fromLatin1(f));
            bar.AppendSpin(spin);
            bar.AppendGap();
        } else if (row.after == After::Gap) {
            bar.AppendGap();
        } else {
            bar.AppendSeparator(sep);
        }
    }
}

// Changes the size and keeps the position.
void SizeBar(controls::Bar3DCR3& bar, int w, int h) {
    bar.setGeometry(bar.x(), bar.y(), w, h);
}

// Mixes two numberings: ViewBar(n) is the bar itself, while the first argument of Add is a target
// that Mai_AddToolbarButton maps to a bar. Target 12, for example, is ViewBar(7). A bar's size and
// its buttons must be given with matching numbers.
void BuildViewBars(MainWindowControls& c) {
    for (int16_t i = 0; i <= 2; ++i) {
        SizeBar(c.ViewBar(i), 92, 28);
        c.ViewBar(i).SetBackground(Toolbar(QStringLiteral("scbase_0.bmp")));
    }
    // Overrides the height of 28 that the loop has just given this bar.
    SizeBar(c.ViewBar(2), 92, 32);
    // A single call puts the button on ViewBar 0, 1 and 2 alike.
    Add(kTargetOrthoViewBars, 0, u"スクロール", "SCSCRL");
    // The naming mode has been set by the engine start; should it still be 0 there is no tip to
    // choose and the bars go on without the camera-drag button.
    if (View().DirectionMode == PaneNaming::TopAndFront)
        Add(kTargetOrthoViewBars, 1, u"上面図ドラッグでカメラを移動", "SCDRAG");
    else if (View().DirectionMode == PaneNaming::Compass)
        Add(kTargetOrthoViewBars, 1, u"平面図ドラッグでカメラを移動", "SCDRAG");
    Add(kTargetOrthoViewBars, 2, u"立つ位置と見る方向を決める", "SC2PNT");

    SizeBar(c.ViewBar(7), 121, 32);
    c.ViewBar(7).SetBackground(Toolbar(QStringLiteral("scwalk_0.bmp")));
    Add(12, 0, u"軌跡作成", "SCPATH");
    Add(12, 1, u"スクロール", "SCSCRL");
    Add(12, 2, u"カメラドラッグ", "SCDRAG");
    Add(12, 3, u"立つ位置と見る方向を決める", "SC2PNT");

    // The perspective bars: ViewBar(3), and ViewBar(8) with the light-move button as well.
    for (const int16_t bar : {int16_t(3), int16_t(8)}) {
        // Targets 2 and 13 lead to ViewBar 3 and 8: 2 + 1 = 3 and 13 - 5 = 8.
        const int16_t target = bar == 3 ? 2 : 13;
        SizeBar(c.ViewBar(bar), bar == 3 ? 183 : 212, 32);
        c.ViewBar(bar).SetSpacer(Toolbar(QStringLiteral("ssspace.bmp")), 0, 0);
        c.ViewBar(bar).SetBackground(
            Toolbar(bar == 3 ? QStringLiteral("ssbase_0.bmp") : QStringLiteral("ssbase_1.bmp")));
        Add(target, 0, u"移動：パース図ドラッグで左右・上下移動", "SSSCRL");
        Add(target, 1, u"回転：パース図ドラッグで見ているものを回転", "SSRTAT");
        Add(target, 2, u"ズーム:パース図ドラッグで近づく・遠ざかる", "SSZOOM");
        Add(target, 3, u"見回す：パース図ドラッグでスクロール", "SSDRCT");
        // The gap takes position 4, which is why the next button is 5.
        c.ViewBar(bar).AppendGap();
        Add(target, 5, u"家または選択パーツの全体を画面に表示", "Ssflvw");
        Add(target, 6, u"選択", "Ssslct");
        // The extra button is the reason this bar is 212 wide instead of 183. The bar starts
        // hidden.
        if (bar == 8) {
            Add(target, 7, u"光源移動", "Ssligt");
            c.ViewBar(8).setVisible(false);
        }
    }
    c.ViewBar(4).setVisible(false);

    SizeBar(c.ViewBar(5), 54, 28);
    c.ViewBar(5).SetBackground(Toolbar(QStringLiteral("s4fbbase.bmp")));
    Add(10, 0, u"正面図", "S4FRNT");
    Add(10, 1, u"背面図", "S4BACK");
    SetViewChangeToolbarState();
    SizeBar(c.ViewBar(6), 54, 28);
    c.ViewBar(6).SetBackground(Toolbar(QStringLiteral("s4lrbase.bmp")));
    Add(11, 0, u"左側面図", "S4LEFT");
    Add(11, 1, u"右側面図", "S4RGHT");
    SetViewChangeToolbarState();
}

void BuildModelingToolBar(MainWindowControls& c) {
    c.ModelingToolBar->setFixedWidth(28);
    c.ModelingToolBar->SetupModelingBar(1);
    c.ModelingToolBar->SetBackground(Toolbar(QStringLiteral("ntbase1.bmp")));
    for (const ButtonRow& row : kModelingButtons)
        Add(kTargetModelingToolBar, row.index, row.tip, row.key);
}

// Pictures for the left and right ends of tabs, loaded once and shared by the floor tabs and the
// palette tabs.
struct TabPictures {
    std::vector<QPixmap> left, right;
};

// Each pass adds one entry to both lists whatever the load yields, so both have exactly five and
// the indexes 0 to 4 used by the tab builders stay in range.
TabPictures LoadTabPictures() {
    TabPictures t;
    for (int i = 0; i <= 4; ++i) {
        t.left.push_back(QW_MAIN::LoadPictureIfExists(
            ProgramPath(QStringLiteral("bitmap/tableft%1.bmp").arg(i))));
        t.right.push_back(QW_MAIN::LoadPictureIfExists(
            ProgramPath(QStringLiteral("bitmap/tabright%1.bmp").arg(i))));
    }
    return t;
}

void BuildFloorTabs(MainWindowControls& c, const TabPictures& pics) {
    controls::Tab3DCR3& tabs = *c.FloorTab;
    // Navigation type 1 has its own base picture, from the tabmini folder.
    const QString base = NaviInfo().NaviTypeNo() == 1
                             ? QStringLiteral("bitmap/tabmini/tabbase1.bmp")
                             : QStringLiteral("bitmap/tab/tabbase1.bmp");
    tabs.SetBasePicture(QW_MAIN::LoadPictureIfExists(ProgramPath(base)));
    tabs.SetStyleMember(45, 1);
    tabs.SetStyleMember(47, 1);
    // Puts the tabs directly below the main toolbar, whose fixed height is also 32; change the two
    // together.
    tabs.move(tabs.x(), 32);
    tabs.setFixedHeight(NaviInfo().ToVidiviHeight());
    const char* cursors[] = {"bitmap/select2.cur", "bitmap/nodrop.cur", "bitmap/select2.cur",
                             "bitmap/nodrop.cur"};
    for (int16_t i = 0; i < 4; ++i)
        tabs.SetCursorFile(i, ProgramPath(QString::fromLatin1(cursors[i])));
    // The floor tabs use the first three of the five picture pairs; the palette tabs use them all.
    for (int16_t i = 0; i <= 2; ++i) {
        tabs.SetTabLeftPicture(i, pics.left[size_t(i)]);
        tabs.SetTabRightPicture(i, pics.right[size_t(i)]);
    }
}

void BuildPaletteTabs(MainWindowControls& c, const TabPictures& pics) {
    // Loaded once outside the loop, as all six tab strips share it.
    const QPixmap base =
        QW_MAIN::LoadPictureIfExists(ProgramPath(QStringLiteral("bitmap/ptab/palbase.bmp")));
    for (int16_t i = 0; i <= 5; ++i) {
        controls::Tab3DCR3& tabs = c.TabStrip2(i);
        tabs.SetStyleMember(45, 1);
        tabs.setFixedHeight(25);
        tabs.SetStyleMember(22, 2);
        tabs.SetStyleMember(21, 22);
        tabs.SetStyleMember(20, 19);
        tabs.SetBasePicture(base);
        tabs.SetStyleMember(47, 2);
        // RGB(111, 111, 111), RGB(255, 255, 255), RGB(170, 170, 170), RGB(255, 255, 255).
        tabs.SetColour(0, 0x6F6F6F);
        // These colours are greys with three equal bytes, so red and blue could trade places
        // unnoticed. Check the byte order SetColour expects before using a tinted colour.
        tabs.SetColour(1, 0xFFFFFF);
        tabs.SetColour(2, 0xAAAAAA);
        tabs.SetColour(3, 0xFFFFFF);
        for (int16_t j = 0; j <= 4; ++j) {
            tabs.SetTabLeftPicture(j, pics.left[size_t(j)]);
            tabs.SetTabRightPicture(j, pics.right[size_t(j)]);
        }
        tabs.SetStyleMember(37, 1);
    }
}

} // namespace

// Targets map as follows: 0 is the main toolbar, 1 the three view bars 0 to 2, 2 and 3 are ViewBar
// 3 and 4, 4 is the modeling toolbar, 5 to 9 are ModelingNavi 0 to 4, and 10 to 13 are ViewBar 5
// to 8. For another number the list stays empty and nothing is added.
void Mai_AddToolbarButton(int16_t& target, int16_t& index, QString& tip, QString& key) {
    MainWindowControls& c = Controls();
    std::vector<controls::Bar3DCR3*> bars;
    if (target == 0)
        bars = {c.MainToolBar};
    else if (target == 1)
        bars = {&c.ViewBar(0), &c.ViewBar(1), &c.ViewBar(2)};
    else if (target == 2 || target == 3)
        bars = {&c.ViewBar(int16_t(target + 1))};
    else if (target == 4)
        bars = {c.ModelingToolBar};
    else if (target >= 5 && target <= 9)
        bars = {&c.ModelingNavi(int16_t(target - 5))};
    else if (target >= 10 && target <= 13)
        bars = {&c.ViewBar(int16_t(target - 5))};
    for (controls::Bar3DCR3* bar : bars) {
        // The button goes to the end of the bar whatever the index says; the index just chooses
        // the item that gets the tip. Callers must therefore add buttons in position order and
        // count gaps and separators.
        bar->AppendButton(ToolbarBitmapPath(key, 0), ToolbarBitmapPath(key, 1),
                          ToolbarBitmapPath(key, 2), ToolbarBitmapPath(key, 3));
        bar->SetItemTip(index, tip);
    }
}

// Expects the controls to exist and the pane naming mode to be set, because BuildViewBars picks a
// button's tip by that mode.
void BuildToolbarsAndPalettes() {
    MainWindowControls& c = Controls();
    BuildPaletteValuesAndPictures();
    // Read before either set of tabs is built, so the bitmaps are loaded from disk just once.
    const TabPictures pics = LoadTabPictures();
    BuildFloorTabs(c, pics);
    c.NaviBaseButton->SetBackColor(0x000000);
    c.FloorTabLeftLine->setStyleSheet(QStringLiteral("color: black;"));
    BuildPaletteCombos();
    BuildMainToolBar(c);
    BuildViewBars(c);
    BuildModelingToolBar(c);
    BuildNavigationParts();
    BuildPaletteTabs(c, pics);
    BuildPalettePanels();
    LayoutPaletteScrollBar();
    ShowOptionalMenus();
    // Comes last, when the bars have their buttons and the optional menus have been dealt with, so
    // that the sync covers the finished set.
    QW_UICTL::SyncToolbarsWithMenus();
}

} // namespace tessaline::MainWindow

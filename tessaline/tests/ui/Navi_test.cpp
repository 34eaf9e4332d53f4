#include "MainWindowFixture.h"

#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "ui/MainWindow_palette_mode.h"
#include "view/ViewState.h"

#include <qtforms/MenuItem.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_screen.h>

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <materials/MainWindow_navi.h>
#include <ui/QW_UICTL.h>

#include <QAction>
#include <QStatusBar>
#include <qtforms/PictureBox.h>
#include <tlos/acp.h>
#include <ui/NaviInfoClass.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

void ReadText(const QString& text) {
    const QString path = QDir::temp().filePath(QStringLiteral("navi.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(acp::Encode(text.toStdString())));
    f.close();
    QW_MAIN::ReadNaviDefinitions(path);
}

// Three groups: EXTR with two sub-items (the second remembered), WALK with two, and CHCK with
// none; a group line before the count and a comment are in the way.
const char16_t* kDefinitions = u"#NAVI=EARLY,早すぎ,0,0\r\n"
                               u"/ comment #NAVINUM=9\r\n"
                               u"#NAVINUM=3\r\n"
                               u"#NAVI=EXTR,\"外装\",2,1\r\n"
                               u"EXTR_WALL,\"外壁\",x,0\r\n"
                               u"EXTR_ROOF,屋根,x,1\r\n"
                               u"/ between groups\r\n"
                               u"#NAVI=WALK,ウォーク,2,1\r\n"
                               u"WALK_GO,歩く,x,0\r\n"
                               u"EXTR_WALL,重複,x,0\r\n"
                               u"#NAVI=CHCK,チェック,0,0\r\n";

TEST_F(LoadedMainWindow, NavigationFileIsReadByItsHeaders) {
    ReadText(QString::fromUtf16(kDefinitions));
    ASSERT_EQ(Materials().NaviGroupCount, 3);
    const auto& g = Materials().NaviItems;
    EXPECT_EQ(g[0].Name, "EXTR");
    EXPECT_EQ(g[0].Caption, "外装");
    EXPECT_EQ(g[0].SubCount, 2);
    EXPECT_EQ(g[0].DefaultSub, 1);
    EXPECT_EQ(g[0].Subs[0].Caption, "外壁");
    EXPECT_EQ(g[0].Subs[1].Caption, "屋根");
    EXPECT_EQ(g[0].Subs[1].Remember, 1);
    EXPECT_EQ(g[1].Name, "WALK");
    EXPECT_EQ(g[2].SubCount, 0);
    EXPECT_EQ(Materials().NaviOpenGroup, -1);
    EXPECT_EQ(QW_MAIN::StripQuotes("\"x\""), "x");
    EXPECT_EQ(QW_MAIN::StripQuotes("x"), "x");

    // A comment right after a group line is read as a sub-item.
    ReadText("#NAVINUM=1\r\n#NAVI=A,a,1,0\r\n/ not skipped,c,x,0\r\n");
    ASSERT_EQ(Materials().NaviGroupCount, 1);
    EXPECT_EQ(Materials().NaviItems[0].Subs[0].Name, "/ not skipped");

    // Without the count line there are no groups, and no slot chooses anything.
    ReadText("#NAVI=A,a,0,0\r\n");
    EXPECT_EQ(Materials().NaviGroupCount, 0);
    QString name = "unset", caption = "unset";
    int16_t follow = -7;
    EXPECT_FALSE(QW_MAIN::Kxb_SelectNavi(0, name, caption, follow, false));
    EXPECT_EQ(name, "");
    EXPECT_EQ(caption, "");

    // A missing file is error 53 for the caller.
    try {
        QW_MAIN::ReadNaviDefinitions(QDir::temp().filePath("no-such-navi.dat"));
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

void ReadBytes(const QByteArray& bytes) {
    const QString path = QDir::temp().filePath(QStringLiteral("navi.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    QW_MAIN::ReadNaviDefinitions(path);
}

// A damaged definition file keeps what it holds up to the damage: the groups read before the
// file ends, a group cut short with the sub-items it has. Every slot can then be chosen,
// hovered and named without reaching past the table.
TEST_F(LoadedMainWindow, BrokenNavigationFilesKeepWhatTheyHold) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<int16_t> subCounts; // one entry a group read
    };
    const Case cases[] = {
        {"empty file", QByteArray(), {}},
        {"count line only", "#NAVINUM=3", {}},
        {"fewer groups than the count", "#NAVINUM=4\r\n#NAVI=A,a,1,0\r\nA1,a1,x,0\r\n", {1}},
        {"sub-item lines cut off", "#NAVINUM=2\r\n#NAVI=A,a,3,2\r\nA1,a1,x,1\r\n", {1}},
        {"cut inside a sub-item line", "#NAVINUM=1\r\n#NAVI=A,a,2,0\r\nA1,a1,x,1\r\nA2,a", {2}},
        {"group line without fields", "#NAVINUM=2\r\n#NAVI=\r\n#NAVI=B,b,0,0", {0, 0}},
        {"next group taken as a sub-item", "#NAVINUM=2\r\n#NAVI=A,a,2,1\r\nA1,a1,x,0\r\n"
                                           "#NAVI=B,b,1,0\r\nB1,b1,x,0\r\n", {2}},
        {"counts that are no numbers", "#NAVINUM=zz\r\n#NAVI=A,a,1,0\r\n", {}},
        {"negative counts", "#NAVINUM=1\r\n#NAVI=A,a,-4,-2\r\nA1,a1,x,0\r\n", {0}},
        {"sub-item count past the list",
         "#NAVINUM=1\r\n#NAVI=A,a,500,400\r\n" + QByteArray("S,s,x,1\r\n").repeated(20),
         {13}},
        {"group count past the list",
         "#NAVINUM=99\r\n" + QByteArray("#NAVI=G,g,0,0\n").repeated(40),
         std::vector<int16_t>(13, 0)},
        {"counts past 16 bits",
         "#NAVINUM=99999999999\r\n#NAVI=A,a,99999999999,0\r\n" +
             QByteArray("S,s,x,1\r\n").repeated(13) + QByteArray("#NAVI=G,g,0,0\n").repeated(14),
         [] {
             std::vector<int16_t> v(13, 0);
             v[0] = 13;
             return v;
         }()},
        {"bytes of no code page", QByteArray("#NAVINUM=1\n#NAVI=\xff\x00\x81Z,c,1,0\n\x82", 29),
         {1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ReadBytes(k.bytes);
        ASSERT_EQ(Materials().NaviGroupCount, int16_t(k.subCounts.size()));
        ASSERT_EQ(Materials().NaviItems.size(), k.subCounts.size());
        for (size_t g = 0; g < k.subCounts.size(); ++g) {
            const QW_MAIN::NaviGroup& grp = Materials().NaviItems[g];
            EXPECT_EQ(grp.SubCount, k.subCounts[g]) << g;
            EXPECT_EQ(grp.Subs.size(), size_t(k.subCounts[g])) << g;
            EXPECT_TRUE(grp.SubCount == 0 || (grp.DefaultSub >= 0 && grp.DefaultSub < grp.SubCount))
                << g;
        }
        EXPECT_EQ(Materials().NaviOpenGroup, -1);
        // Open each group in turn, then its follow-up, and walk every slot around it.
        for (int16_t slot = -1; slot <= QW_MAIN::kNaviListSlots; ++slot) {
            QW_MAIN::RefreshNaviImages();
            QString name = "unset", caption;
            int16_t follow = -9;
            const bool more = QW_MAIN::Kxb_SelectNavi(slot, name, caption, follow, false);
            if (slot < 0 || slot >= Materials().NaviGroupCount) {
                EXPECT_FALSE(more) << slot;
                EXPECT_EQ(name, "") << slot;
                continue;
            }
            EXPECT_EQ(more, Materials().NaviItems[size_t(slot)].SubCount > 0) << slot;
            if (more)
                QW_MAIN::Kxb_SelectNavi(int16_t(follow + 1), name, caption, follow, false);
            for (int16_t s = -1; s <= QW_MAIN::kNaviListSlots; ++s) {
                QW_MAIN::SetNaviImageState(s, 1);
                QW_MAIN::SetNaviImageState(s, 0);
                (void)QW_MAIN::NaviSlotName(s);
            }
            EXPECT_EQ(Materials().NaviOpenGroup, slot);
        }
        int16_t group = -5, slot = -5;
        EXPECT_FALSE(QW_MAIN::FindNaviItem("no such entry", group, slot));
        EXPECT_EQ(group, -5);
    }
}

TEST_F(LoadedMainWindow, ChoosingEntriesOpensGroupsAndRemembersSubItems) {
    ReadText(QString::fromUtf16(kDefinitions));
    QString name, caption;
    int16_t follow = -1;
    // Group EXTR: its default sub-item 1 follows.
    EXPECT_TRUE(QW_MAIN::Kxb_SelectNavi(0, name, caption, follow, false));
    EXPECT_EQ(name, "EXTR");
    EXPECT_EQ(follow, 1);
    EXPECT_EQ(Materials().NaviOpenGroup, 0);
    // Slots: 0 EXTR, 1 EXTR_WALL, 2 EXTR_ROOF, 3 WALK, 4 CHCK, the rest empty.
    const char* slotNames[] = {"EXTR", "EXTR_WALL", "EXTR_ROOF", "WALK", "CHCK", ""};
    for (int16_t s = 0; s < 6; ++s)
        EXPECT_EQ(QW_MAIN::NaviSlotName(s), slotNames[s]) << s;
    EXPECT_TRUE(MainWindow::Controls().NaviImage(4).isEnabled());
    EXPECT_FALSE(MainWindow::Controls().NaviImage(5).isEnabled());
    // The open group's button again: nothing set.
    name = caption = "unset";
    EXPECT_FALSE(QW_MAIN::Kxb_SelectNavi(0, name, caption, follow, false));
    EXPECT_EQ(name, "unset");
    // Sub-item 0 (EXTR_WALL) does not remember; sub-item 1 (EXTR_ROOF) does.
    Materials().NaviItems[0].DefaultSub = 0;
    EXPECT_FALSE(QW_MAIN::Kxb_SelectNavi(1, name, caption, follow, false));
    EXPECT_EQ(name, "EXTR_WALL");
    EXPECT_EQ(Materials().NaviItems[0].DefaultSub, 0);
    EXPECT_FALSE(QW_MAIN::Kxb_SelectNavi(2, name, caption, follow, false));
    EXPECT_EQ(name, "EXTR_ROOF");
    EXPECT_EQ(caption, "屋根");
    EXPECT_EQ(Materials().NaviSelectedSub, 1);
    EXPECT_EQ(Materials().NaviItems[0].DefaultSub, 1);
    // WALK, below the open group, always follows up with its first sub-item.
    follow = -1;
    EXPECT_TRUE(QW_MAIN::Kxb_SelectNavi(3, name, caption, follow, false));
    EXPECT_EQ(name, "WALK");
    EXPECT_EQ(Materials().NaviOpenGroup, 1);
    EXPECT_EQ(follow, 1);
    EXPECT_EQ(Materials().NaviSelectedSub, -1);
    // A group without sub-items collapses WALK's sub-items too.
    EXPECT_FALSE(QW_MAIN::Kxb_SelectNavi(4, name, caption, follow, false));
    EXPECT_EQ(name, "CHCK");
    EXPECT_EQ(Materials().NaviOpenGroup, 2);
    EXPECT_EQ(QW_MAIN::NaviSlotName(1), "WALK");
    EXPECT_EQ(QW_MAIN::NaviSlotName(3), "");
    QW_MAIN::ResetNaviItemFlags();
    EXPECT_EQ(Materials().NaviItems[0].DefaultSub, 0);
    QW_MAIN::RefreshNaviImages();
    EXPECT_EQ(Materials().NaviOpenGroup, -1);
    EXPECT_EQ(QW_MAIN::NaviSlotName(1), "WALK");
}

TEST_F(LoadedMainWindow, FindNaviItemReportsTheLastGroupsFirstSubItemOfThatName) {
    ReadText(QString::fromUtf16(kDefinitions));
    int16_t group = -5, slot = -5;
    EXPECT_TRUE(QW_MAIN::FindNaviItem("EXTR_WALL", group, slot));
    EXPECT_EQ(group, 1);
    EXPECT_EQ(slot, 3);
    EXPECT_TRUE(QW_MAIN::FindNaviItem("EXTR_ROOF", group, slot));
    EXPECT_EQ(group, 0);
    EXPECT_EQ(slot, 2);
    group = slot = -5;
    // Group names are not searched, and the outputs stay untouched.
    EXPECT_FALSE(QW_MAIN::FindNaviItem("WALK", group, slot));
    EXPECT_FALSE(QW_MAIN::FindNaviItem("extr_wall", group, slot));
    EXPECT_EQ(group, -5);
    EXPECT_EQ(slot, -5);
    // Within one group the first sub-item of the name is the one reported.
    ReadText(
        QString::fromUtf16(u"#NAVINUM=1\r\n#NAVI=EXTR,外装,3,0\r\n"
                           u"EXTR_WALL,外壁,x,0\r\nEXTR_WALL,外壁2,x,0\r\nEXTR_ROOF,屋根,x,0\r\n"));
    EXPECT_TRUE(QW_MAIN::FindNaviItem("EXTR_WALL", group, slot));
    EXPECT_EQ(group, 0);
    EXPECT_EQ(slot, 1);
}

// The compact navigation on a desktop at most 700 pixels high (all screens together, not the
// main one alone), or when the registry forces it with 1; another forcing value forces nothing,
// and the type set before stays when neither holds.
TEST_F(LoadedMainWindow, TheCompactNavigationFollowsTheDesktopHeightOrTheForcing) {
    const struct {
        QSize screen, desktop;
        int32_t force;
        int16_t before, type;
        int16_t barHeights; // of the switch and of the link to the next program
    } rows[] = {
        {{1280, 700}, {}, 0, 0, 1, 27},          {{1280, 701}, {}, 0, 0, 0, 0},
        {{1280, 701}, {}, 1, 0, 1, 27},          {{1280, 701}, {}, 2, 0, 0, 0},
        {{1024, 600}, {}, 2, 0, 1, 27},          {{1280, 1024}, {}, 0, 1, 1, 0},
        {{1280, 600}, {1280, 1624}, 0, 0, 0, 0},
    };
    // The panel's values belong to the whole run: each case starts from its own and the run's
    // come back afterwards.
    const int16_t type = NaviInfo().NaviTypeNo(), bar = NaviInfo().SwitchNaviHeight(),
                  link = NaviInfo().ToVidiviHeight();
    for (const auto& r : rows) {
        const QString at = QStringLiteral("%1 high, forced %2").arg(r.screen.height()).arg(r.force);
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "ForceNaviTypeNo", r.force);
        Kxi_RegCloseKey(key);
        rt::ScreenInfo info;
        info.size = r.screen;
        info.desktop = r.desktop;
        rt::ScopedScreenInfo screen(info);
        NaviInfo().SetNaviTypeNo(r.before);
        NaviInfo().SetSwitchNaviHeight(0);
        NaviInfo().SetToVidiviHeight(0);
        EXPECT_EQ(NaviInfo().SetNaviType(), r.type) << at.toStdString();
        EXPECT_EQ(NaviInfo().NaviTypeNo(), r.type) << at.toStdString();
        EXPECT_EQ(NaviInfo().SwitchNaviHeight(), r.barHeights) << at.toStdString();
        EXPECT_EQ(NaviInfo().ToVidiviHeight(), r.barHeights) << at.toStdString();
    }
    NaviInfo().SetNaviTypeNo(type);
    NaviInfo().SetSwitchNaviHeight(bar);
    NaviInfo().SetToVidiviHeight(link);
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegDeleteValue(key, "ForceNaviTypeNo");
    Kxi_RegCloseKey(key);
}

TEST_F(LoadedMainWindow, PanelGeometryFoldedAndOpen) {
    ReadText(QString::fromUtf16(kDefinitions));
    auto& c = MainWindow::Controls();
    NaviInfo().SetNaviTypeNo(0);
    Materials().NaviShown = false;
    QW_MAIN::LayoutNaviButtons();
    EXPECT_EQ(QW_MAIN::GetNaviPanelHeight(), 27);
    EXPECT_EQ(Materials().NaviPanelWidth, 0);
    EXPECT_EQ(c.NaviBaseButton->height(), 27);
    QW_MAIN::ShowNaviPanel();
    EXPECT_TRUE(Materials().NaviShown);
    EXPECT_TRUE(MainWindow::Menu("NaviPaletteMenu").Checked());
    EXPECT_EQ(c.NaviImage(13).toolTip(), "ナビを畳む");
    EXPECT_EQ(Materials().NaviPanelWidth, 138);
    EXPECT_EQ(c.NaviBase->width(), 138);
    // Slots 0 to 12 stack below the fold switch without gaps.
    EXPECT_EQ(c.NaviImage(0).y(), c.NaviImage(13).height());
    for (int16_t i = 1; i < 13; ++i)
        EXPECT_EQ(c.NaviImage(i).y(),
                  c.NaviImage(int16_t(i - 1)).y() + c.NaviImage(int16_t(i - 1)).height())
            << i;
    QW_MAIN::ShowNaviPanel();
    EXPECT_FALSE(Materials().NaviShown);
    EXPECT_EQ(c.NaviImage(13).toolTip(), "ナビを表示");
    // The compact type keeps a strip as wide as the fold switch.
    NaviInfo().SetNaviTypeNo(1);
    QW_MAIN::LayoutNaviPanel();
    EXPECT_EQ(Materials().NaviPanelWidth, NaviInfo().NaviMinWidth());
    EXPECT_TRUE(NaviInfo().GetBmpFileName("EXTR", 2, "d").endsWith("bitmap/navimini/nvEXTRd2.bmp"));
    NaviInfo().SetNaviTypeNo(0);
    EXPECT_TRUE(NaviInfo().GetBmpFileName("EXTR", 2, "s").endsWith("bitmap/navi/nvEXTRs2.bmp"));
}

// The panel reaches from below the main toolbar down to the bottom palette, or to the status bar
// while that palette is folded; a folded panel is the link button's height, except the compact
// type's strip, which reaches the palette as an open panel does.
TEST_F(LoadedMainWindow, ThePanelReachesFromTheToolbarToThePaletteOrTheStatusBar) {
    ReadText(QString::fromUtf16(kDefinitions));
    auto& c = MainWindow::Controls();
    auto& w = MainWindow::form();
    auto top = [&](QWidget* x) { return x->mapTo(&w, QPoint(0, 0)).y(); };
    enum class Bottom { Palette, StatusBar, LinkButton };
    const struct {
        bool shown;
        bool paletteShown;
        int16_t type;
        Bottom bottom;
    } rows[] = {
        {true, true, 0, Bottom::Palette},     {true, false, 0, Bottom::StatusBar},
        {false, true, 0, Bottom::LinkButton}, {false, true, 1, Bottom::Palette},
        {false, false, 1, Bottom::Palette},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.shown << r.paletteShown << r.type);
        MainWindow::SetPalettePlace(r.paletteShown);
        NaviInfo().SetNaviTypeNo(r.type);
        Materials().NaviShown = r.shown;
        QW_MAIN::LayoutNaviPanel();
        EXPECT_EQ(top(c.NaviBase), top(c.MainToolBar) + c.MainToolBar->height());
        const int bottom = top(c.NaviBase) + c.NaviBase->height();
        switch (r.bottom) {
        case Bottom::Palette:
            EXPECT_EQ(bottom, top(w.PalettePanel));
            break;
        case Bottom::StatusBar:
            EXPECT_EQ(bottom, top(w.MainStatusBar));
            break;
        case Bottom::LinkButton:
            EXPECT_EQ(c.NaviBase->height(), NaviInfo().ToVidiviHeight());
            break;
        }
        EXPECT_EQ(QW_MAIN::GetNaviPanelHeight(), c.NaviBase->height());
    }
    MainWindow::SetPalettePlace(true);
    NaviInfo().SetNaviTypeNo(0);
    Materials().NaviShown = false;
}

} // namespace

namespace {

// Unfolding while the exterior bulk change is current brings its palette back with the
// perspective pane viewed whole: the menu as its view command, with an undo step and the view
// counted as the user's; the fold switch without either.
TEST_F(LoadedMainWindow, UnfoldingOnABulkChangeFitsThePerspectiveAsTheMenuOrTheSwitchDoes) {
    ReadText(QString::fromUtf16(kDefinitions));
    const struct {
        const char* how;
        bool menu;
    } cases[] = {{"the fold switch", false}, {"the menu", true}};
    for (const auto& c : cases) {
        if (Materials().NaviShown)
            MainWindow::FoldNaviPanel();
        ASSERT_FALSE(Materials().NaviShown);
        Materials().CurrentNaviKey = QStringLiteral("EXMT_ALLC");
        Undo().Clear();
        NaviInfo().SetNaviViewChanged(false);
        if (c.menu)
            MainWindow::NaviPaletteMenu_Click();
        else
            MainWindow::NaviImage_Select(QW_MAIN::kNaviFoldSwitch, -1);
        ASSERT_TRUE(Materials().NaviShown) << c.how;
        EXPECT_EQ(Shell().PaletteType, PaletteKind::ExteriorPack) << c.how;
        EXPECT_EQ(Undo().UndoType(1) != 0, c.menu) << c.how << ": the fit's undo step";
        EXPECT_EQ(NaviInfo().NaviViewChanged(), c.menu) << c.how;
    }
    // A bulk-change palette shown under no navigation: the switch keeps it, and still shows
    // every level.
    MainWindow::FoldNaviPanel();
    Materials().CurrentNaviKey.clear();
    MainWindow::SelectPaletteMode(PaletteRequest::InteriorPack);
    View().PartsDispMode = RoofDisplay::Hidden;
    MainWindow::NaviImage_Select(QW_MAIN::kNaviFoldSwitch, -1);
    ASSERT_TRUE(Materials().NaviShown);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::InteriorPack);
    EXPECT_EQ(View().PartsDispMode, RoofDisplay::Shown);
}

TEST_F(LoadedMainWindow, PanelButtonsChooseEntriesAndFold) {
    ReadText(QString::fromUtf16(kDefinitions));
    // Releasing a button on a group chooses it and then its follow-up sub-item.
    MainWindow::NaviImage_MouseUp(0, 1, 0, 5, 5);
    EXPECT_EQ(Materials().NaviOpenGroup, 0);
    EXPECT_EQ(Materials().NaviSelectedSub, 1);
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), "屋根");
    // The right button chooses as well: the walk group opens.
    MainWindow::NaviImage_MouseUp(3, 2, 0, 5, 5);
    EXPECT_EQ(Materials().NaviOpenGroup, 1);
    // The fold switch and the menu item both open or fold the panel.
    const bool shown = Materials().NaviShown;
    MainWindow::NaviImage_MouseUp(QW_MAIN::kNaviFoldSwitch, 1, 0, 1, 1);
    EXPECT_NE(Materials().NaviShown, shown);
    MainWindow::Menu("NaviPaletteMenu").Action()->trigger();
    EXPECT_EQ(Materials().NaviShown, shown);
}

// A click at the centre of the fold switch reaches the switch, not the spare slot made after it
// in the button column.
TEST_F(LoadedMainWindow, AClickOnTheFoldSwitchReachesIt) {
    auto& c = MainWindow::Controls();
    QW_MAIN::LayoutNaviButtons();
    const ImageControl& fold = c.NaviImage(QW_MAIN::kNaviFoldSwitch);
    ASSERT_FALSE(fold.geometry().isEmpty());
    EXPECT_EQ(c.NaviBaseButton->childAt(fold.geometry().center()), &fold);
}

// The walk palette gives way to the parts palette only where the panel ends the palette's own
// mode: the fold switch and a slot without an entry. Opening the image group, which selects no
// entry of its own, leaves the walk-through and its palette as they are.
TEST_F(LoadedMainWindow, OnlyTheFoldAndAnEmptySlotEndTheWalkPalette) {
    ReadText(QString::fromUtf16(u"#NAVINUM=2\r\n"
                                u"#NAVI=IMAG,イメージ,1,0\r\n"
                                u"IMAG_PERS,昼夜,x,0\r\n"
                                u"#NAVI=CHCK,チェック,0,0\r\n"));
    const struct {
        const char* what;
        int16_t slot;
        PaletteKind after;
    } cases[] = {
        {"the fold switch", QW_MAIN::kNaviFoldSwitch, PaletteKind::Parts},
        {"a slot without an entry", 12, PaletteKind::Parts},
        {"the image group opened", 0, PaletteKind::Walk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool shown = Materials().NaviShown;
        QW_MAIN::RefreshNaviImages();
        Shell().CommandMode = CommandMode::WalkThrough;
        Shell().PaletteType = PaletteKind::Walk;
        MainWindow::NaviImage_Select(c.slot, 0);
        EXPECT_EQ(Shell().PaletteType, c.after);
        if (Materials().NaviShown != shown)
            QW_MAIN::ShowNaviPanel();
    }
    Shell().CommandMode = CommandMode::Idle;
    MainWindow::Pal_ChangePalette(PaletteRequest::Parts);
}

// The colour palette draws its samples when the window takes the redraw message it posts; a
// switch to the walk palette before the message arrives leaves no page to draw, and the message
// is dropped rather than read against the walk palette's single tab.
TEST_F(LoadedMainWindow, ARedrawArrivingAfterTheWalkPaletteIsDropped) {
    MainWindow::SetPalettePlace(true);
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    MainWindow::Pal_ChangePalette(PaletteRequest::Walk);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    MainWindow::Pal_ChangePalette(PaletteRequest::Parts);
}

// Folding the panel over the palette of a navigation entry puts the parts palette up; opening it
// over such a palette takes back the kind shown before it. Over any other palette folding hides
// the exterior palette and its controls, and opening leaves the palette alone.
TEST_F(LoadedMainWindow, OpeningAndFoldingThePanelTreatTheNavigationPalettes) {
    ReadText(QString::fromUtf16(kDefinitions));
    auto& c = MainWindow::Controls();
    struct Case {
        bool fold; // else open
        PaletteKind shown, previous, after;
        int exteriorHidden; // -1: as the parts palette put up leaves it
    } cases[] = {
        {true, PaletteKind::ExteriorMaterials, PaletteKind::Textures, PaletteKind::Parts, -1},
        {true, PaletteKind::InteriorMaterials, PaletteKind::Textures, PaletteKind::Parts, -1},
        {true, PaletteKind::LightAndBackPack, PaletteKind::Textures, PaletteKind::Parts, -1},
        {true, PaletteKind::SetbackCheck, PaletteKind::Textures, PaletteKind::Parts, -1},
        {true, PaletteKind::Textures, PaletteKind::Parts, PaletteKind::Textures, 1},
        {true, PaletteKind::ExteriorPack, PaletteKind::Parts, PaletteKind::ExteriorPack, 1},
        {false, PaletteKind::ExteriorMaterials, PaletteKind::Textures, PaletteKind::Textures, 0},
        {false, PaletteKind::SetbackCheck, PaletteKind::Colours, PaletteKind::Colours, 0},
        {false, PaletteKind::Textures, PaletteKind::Parts, PaletteKind::Textures, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.fold ? "fold over " : "open over ")
                                          << StoredNumber(k.shown));
        Materials().NaviShown = k.fold;
        c.ExterPalette->show();
        c.ExterCtrl->show();
        Shell().PaletteType = k.shown;
        Shell().PrvPaletteType = k.previous;
        QW_MAIN::ShowNaviPanel();
        EXPECT_EQ(Materials().NaviShown, !k.fold);
        EXPECT_EQ(Shell().PaletteType, k.after);
        if (k.exteriorHidden >= 0) {
            EXPECT_EQ(c.ExterPalette->isHidden(), k.exteriorHidden == 1);
            EXPECT_EQ(c.ExterCtrl->isHidden(), k.exteriorHidden == 1);
        }
    }
    Materials().NaviShown = false;
    QW_MAIN::ShowNaviPanel();
    MainWindow::Pal_ChangePalette(PaletteRequest::Parts);
}

// The panel's background below the buttons is its band picture laid down in rows: 32 pixels
// high while open, from the foot of the button column; folded, the compact strip lays its own
// picture from below the head row, and the normal type paints nothing.
TEST_F(LoadedMainWindow, ThePanelBackgroundIsLaidInBandsBelowTheButtons) {
    ReadText(QString::fromUtf16(kDefinitions));
    auto& c = MainWindow::Controls();
    const QImage keptOpen = Materials().NaviFillPicture, keptCompact = Materials().NaviMiniFillPicture;
    const auto keptSteps = Materials().NaviFillTileHeights;
    const QColor open(200, 30, 30), compact(30, 30, 200), blank(1, 2, 3);
    auto band = [](QColor top, int height) {
        // The band's first row stands out, so that each row laid shows where it starts.
        QImage b(8, height, QImage::Format_RGB32);
        b.fill(QColor(90, 90, 90));
        for (int x = 0; x < b.width(); ++x)
            b.setPixelColor(x, 0, top);
        return b;
    };
    Materials().NaviFillPicture = band(open, 32);
    Materials().NaviMiniFillPicture = band(compact, 20);
    Materials().NaviFillTileHeights = {31, 19};
    struct Case {
        const char* name;
        bool shown;
        int16_t type;
    } cases[] = {{"open", true, 0}, {"folded compact", false, 1}, {"folded", false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NaviInfo().SetNaviTypeNo(k.type);
        Materials().NaviShown = k.shown;
        QW_MAIN::LayoutNaviButtons();
        PictureBox& base = *c.NaviBase;
        base.Image().fill(blank);
        QW_MAIN::PaintNaviPanel();
        const QImage& drawn = base.Image();
        const int from = k.shown ? c.NaviBaseButton->y() + c.NaviBaseButton->height()
                                 : c.NaviImage(QW_MAIN::kNaviFloorPlanButton).height() + 1;
        const int step = k.shown ? 32 : 20;
        const QColor top = k.shown ? open : compact;
        if (!k.shown && k.type == 0) {
            for (int y = 0; y < drawn.height(); ++y)
                ASSERT_EQ(drawn.pixelColor(2, y), blank) << y;
            continue;
        }
        ASSERT_EQ(drawn.size(), base.size());
        ASSERT_LT(from + 2 * step, drawn.height()) << "room for two rows at least";
        for (int y = 0; y < from; ++y)
            ASSERT_EQ(drawn.pixelColor(2, y), blank) << "above the first row " << y;
        for (int y = from; y + step <= drawn.height(); y += step) {
            EXPECT_EQ(drawn.pixelColor(2, y), top) << "a row starts at " << y;
            EXPECT_NE(drawn.pixelColor(2, y + 1), top) << y + 1;
        }
    }
    Materials().NaviFillPicture = keptOpen;
    Materials().NaviMiniFillPicture = keptCompact;
    Materials().NaviFillTileHeights = keptSteps;
    NaviInfo().SetNaviTypeNo(0);
    Materials().NaviShown = false;
    QW_MAIN::LayoutNaviButtons();
}

// The open panel's rows are laid again by the panel's own paint, and also when its backing
// picture is larger than the panel (it only grows: the panel was taller once, with the bottom
// palette folded).
TEST_F(LoadedMainWindow, ThePanelBackgroundIsLaidByItsPaintAndOverALargerPicture) {
    ReadText(QString::fromUtf16(kDefinitions));
    auto& c = MainWindow::Controls();
    const QImage kept = Materials().NaviFillPicture;
    const QColor top(200, 30, 30), blank(1, 2, 3);
    QImage band(8, 32, QImage::Format_RGB32);
    band.fill(QColor(90, 90, 90));
    for (int x = 0; x < band.width(); ++x)
        band.setPixelColor(x, 0, top);
    Materials().NaviFillPicture = band;
    NaviInfo().SetNaviTypeNo(0);
    Materials().NaviShown = true;
    QW_MAIN::LayoutNaviButtons();
    PictureBox& base = *c.NaviBase;
    const int from = c.NaviBaseButton->y() + c.NaviBaseButton->height();
    ASSERT_LT(from + 64, base.height()) << "room for two rows at least";
    auto rowsLaid = [&] {
        const QImage& drawn = base.Image();
        for (int y = from; y + 32 <= base.height(); y += 32)
            if (drawn.pixelColor(2, y) != top)
                return false;
        return drawn.pixelColor(2, from - 1) == blank;
    };
    struct Case {
        const char* name;
        int extraHeight;
        std::function<void()> paint;
    } cases[] = {
        {"the panel's paint", 0, [&] { base.grab(); }},
        {"a picture larger than the panel", 120, [] { QW_MAIN::PaintNaviPanel(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        base.grab(); // the picture has the panel's size at least
        QImage picture(base.Image().width(), base.Image().height() + k.extraHeight,
                       QImage::Format_RGB32);
        picture.fill(blank);
        base.Image() = picture;
        k.paint();
        EXPECT_TRUE(rowsLaid());
    }
    Materials().NaviFillPicture = kept;
    Materials().NaviShown = false;
    QW_MAIN::LayoutNaviButtons();
}

} // namespace

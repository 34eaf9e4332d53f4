// The bottom palette's tabs on the real window over the sample library: a tab change sets the
// colour file commands for the tab, the floor placement remembers the parts tab the user went
// to, the lights-and-backgrounds palette of a single tab shows large cells, and a tab whose
// folder has gone keeps one empty item.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <kx3d/kx3d.h>
#include <tlos/acp.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

using e2e::Press;

void ClickTab(controls::Tab3DCR3& strip, int16_t tab) {
    Press(&strip, strip.TabRect(tab).center() - QPoint(10, 0));
}

int16_t TabOf(const controls::Tab3DCR3& strip, const QString& caption) {
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        if (strip.TabCaption(t) == caption)
            return t;
    return -1;
}

using PaletteTabs = e2e::RealWindowTest;

TEST_F(PaletteTabs, ColourTabChangeSetsTheColourFileCommands) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    controls::Tab3DCR3& strip = c.TabStrip2(0);
    ASSERT_EQ(strip.TabCaption(1), QStringLiteral("使用中"));
    struct Case {
        int16_t tab;
        bool make, edit, remove;
    };
    // The colours in use offer only the colour file of the model; another tab without a
    // selection offers only a new colour.
    for (const Case k : {Case{1, false, true, false}, Case{2, true, false, false},
                         Case{1, false, true, false}}) {
        ClickTab(strip, k.tab);
        ASSERT_EQ(MainWindow::PaletteModel().TabPos(), k.tab);
        EXPECT_EQ(c.CmdColMak(0).isEnabled(), k.make) << k.tab;
        EXPECT_EQ(c.CmdColMak(1).isEnabled(), k.edit) << k.tab;
        EXPECT_EQ(c.CmdColMak(2).isEnabled(), k.remove) << k.tab;
    }
    e2e::QuitRealWindow();
}

// Walking switches the colour file commands off, even those the colours in use offered.
TEST_F(PaletteTabs, TheWalkSwitchesTheColourFileCommandsOff) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    ClickTab(c.TabStrip2(0), 1);
    ASSERT_TRUE(c.CmdColMak(1).isEnabled()) << "the colours in use offer their colour file";
    MenuItem& walk = MainWindow::Menu(QStringLiteral("StartWalkThrough"));
    ASSERT_TRUE(walk.Enabled());
    walk.Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    EXPECT_FALSE(c.CmdColMak(1).isEnabled());
    EXPECT_FALSE(c.CmdColMak(2).isEnabled());
    e2e::QuitRealWindow();
}

TEST_F(PaletteTabs, ResultTabsCarryTheirSearchAndTheInstallersFolderBecomesTheUsers) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    e2e::CopyTree(QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE"),
                  root + QStringLiteral("TEXTURE"));
    // A result list left by an earlier search: its title line and one hit.
    QFile list(root + QStringLiteral("TEXTURE/SEARCH.DAT"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QByteArray::fromStdString(acp::Encode("#検索結果：木目")) + "\r\nwood.bmp,1\r\n");
    list.close();
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    MainWindowControls& c = MainWindow::Controls();
    // The texture library named by the installer only, before the texture tabs are first built.
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegDeleteValue(key, "TextureLibDir0");
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(0);
    key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "TextureLibDir0", (root + QStringLiteral("TEXTURE")).toUtf8().constData());
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
    ASSERT_FALSE(Materials().TabsBuilt[1]);
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& strip = c.TabStrip2(1);
    ASSERT_EQ(strip.TabCaption(0), QStringLiteral("検索結果"));
    EXPECT_EQ(strip.Description(0), QStringLiteral("検索結果：木目"));
    EXPECT_GE(TabOf(strip, QStringLiteral("壁紙")), 0);
    // The installer's first folder is now the user's own value.
    Kxi_RegSetDefaultRoot(1);
    key = Kxi_RegOpenKey("Directories");
    ASSERT_EQ(Kxi_RegCheckValue(key, "TextureLibDir0"), 0);
    char value[1024] = {};
    Kxi_RegGetValueString(key, "TextureLibDir0", value);
    Kxi_RegCloseKey(key);
    EXPECT_EQ(QString::fromUtf8(value), root + QStringLiteral("TEXTURE"));
    e2e::QuitRealWindow();
}

// With logging on, building the texture tabs writes the builder's steps to the application log;
// without a style folder the style step is left out.
TEST_F(PaletteTabs, TheTabBuilderWritesItsStepsToTheApplicationLog) {
    ASSERT_TRUE(StartSample());
    ASSERT_FALSE(Materials().TabsBuilt[1]);
    ASSERT_FALSE(MainWindow::HasStyleFolder());
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("3dcr.log"));
    Shell().m_Logging = true;
    QW_MAIN::StartAppLog(log);
    Press(&MainWindow::Controls().TabStrip1(2), QPoint(5, 5));
    Shell().m_Logging = false;
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList steps;
    for (const QString& line : QString::fromStdString(acp::Decode(f.readAll().toStdString()))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        steps << line.section(u',', 0, 0);
    const QStringList builder{QStringLiteral("特殊tabを作成"), QStringLiteral("お気に入りtab作成"),
                              QStringLiteral("ヒストリタブ作成"),
                              QStringLiteral("色パレットの「使用中」タブ作成"),
                              QStringLiteral("チェックイメージをロード"),
                              QStringLiteral("チェックイメージをロード終了")};
    QStringList seen;
    for (const QString& s : steps)
        if (builder.contains(s) || s == QStringLiteral("スタイルタブ作成"))
            seen << s;
    EXPECT_EQ(seen, builder);
    e2e::QuitRealWindow();
}

TEST_F(PaletteTabs, FloorPlacementRemembersThePartsTabTheUserChose) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::Mai_SelectNavi(QStringLiteral("PRTS_FLOR"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    ASSERT_FALSE(Materials().FloorNaviTab.isEmpty());
    controls::Tab3DCR3& strip = c.TabStrip2(2);
    const int16_t kitchen = TabOf(strip, QStringLiteral("キッチン"));
    ASSERT_GE(kitchen, 0);
    ClickTab(strip, kitchen);
    EXPECT_EQ(Materials().FloorNaviTab, QStringLiteral("キッチン"));
    // A tab chosen under another navigation is not remembered; the next floor placement opens
    // on the remembered one.
    MainWindow::Mai_SelectNavi(QStringLiteral("PRTS_CEIL"), false);
    ClickTab(strip, 0);
    EXPECT_EQ(Materials().FloorNaviTab, QStringLiteral("キッチン"));
    MainWindow::Mai_SelectNavi(QStringLiteral("PRTS_FLOR"), false);
    EXPECT_EQ(MainWindow::PaletteModel().TabPos(), kitchen);
    e2e::QuitRealWindow();
}

TEST_F(PaletteTabs, SingleTabLightsAndBackgroundsShowLargeCells) {
    ASSERT_TRUE(StartSample());
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_PERS"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::LightAndBackPack);
    ASSERT_EQ(MainWindow::PaletteModel().TabNum(), 1);
    EXPECT_EQ(Materials().PalImgWidth, 140);
    EXPECT_EQ(Materials().PalImgHeight, 90);
    MainWindowControls& c = MainWindow::Controls();
    EXPECT_EQ(c.VScroll1->x(), c.Picture1->x() + c.Picture1->width());
    EXPECT_EQ(c.VScroll1->y(), 2);
    // The parts palette goes back to its own cells.
    Press(&c.TabStrip1(1), QPoint(5, 5));
    EXPECT_EQ(Materials().PalImgWidth, 102);
    EXPECT_EQ(Materials().PalImgHeight, 64);
    e2e::QuitRealWindow();
}

TEST_F(PaletteTabs, ATabWhoseFolderHasGoneKeepsOneEmptyItem) {
    // A library of its own, since a folder of it is moved away.
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    e2e::CopyTree(QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE"),
                  root + QStringLiteral("TEXTURE"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    PaletteClass& m = MainWindow::PaletteModel();
    controls::Tab3DCR3& strip = c.TabStrip2(1);
    const int16_t wall = TabOf(strip, QStringLiteral("壁紙"));
    ASSERT_GE(wall, 0);
    ClickTab(strip, wall);
    ASSERT_GT(m.CurFileNum(), 0);
    // The tab's folder moved away after the root was listed.
    QTemporaryDir away;
    const QString folder = m.TabPath(wall, 0);
    ASSERT_TRUE(folder.startsWith(root)) << folder.toStdString();
    ASSERT_TRUE(QDir().rename(folder, away.filePath(QStringLiteral("moved"))));
    MainWindow::Pal_MakePopupItems(1, wall);
    EXPECT_EQ(m.PopupItemNum(), 1);
    EXPECT_EQ(m.PopupItemPath(0, 0), folder);
    EXPECT_EQ(m.CurFileNum(), 0);
    ASSERT_EQ(strip.PopupItemCount(wall), 1);
    EXPECT_EQ(strip.PopupItemCaption((wall + 1) * 100), QStringLiteral("すべて"));
    e2e::QuitRealWindow();
}

} // namespace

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
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "shell/KxRegistClass.h"
#include "shell/qw_main/pictures.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_error.h>
#include <qtforms/PictureBox.h>

#include <kx3d/kx3d.h>
#include <tlos/acp.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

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

// The captions the strip shows, in tab order.
QStringList Captions(const controls::Tab3DCR3& strip) {
    QStringList captions;
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        captions << strip.TabCaption(t);
    return captions;
}

using PaletteTabs = e2e::RealWindowTest;

// The captions of the colour palette's tabs, built afresh.
QStringList BuiltColourTabs() {
    Materials().TabsBuilt[0] = false;
    MainWindow::MakePaletteTabs(0);
    return Captions(MainWindow::Controls().TabStrip2(0));
}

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

// A palette kind is picked by a press and a release on its picture: a press taken off the
// picture before its release picks nothing.
TEST_F(PaletteTabs, APressTakenOffAKindPicturePicksNoPalette) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    ImageControl& textures = c.TabStrip1(2);
    const struct {
        QPoint release;
        PaletteKind shown;
    } cases[] = {{QPoint(-40, textures.height() + 40), PaletteKind::Colours},
                 {QPoint(5, 5), PaletteKind::Textures}};
    for (const auto& k : cases) {
        Press(&textures, QPoint(5, 5), false);
        QMouseEvent up(QEvent::MouseButtonRelease, k.release, textures.mapToGlobal(k.release),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&textures, &up);
        QTest::qWait(20);
        EXPECT_EQ(Shell().PaletteType, k.shown) << "released at " << k.release.x() << ", "
                                                << k.release.y();
    }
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

// Each tabbed palette starts, at its first showing, on its first library tab behind the special
// tabs: the texture palette on tab 3 and one more per search-result list left in its library,
// the parts palette without a style folder on tab 2, the colour palette on its in-use tab 1 and
// the style palettes on tab 1. A palette shown again keeps the tab it was left on.
TEST_F(PaletteTabs, EachPaletteStartsOnItsFirstLibraryTabAndKeepsTheTabLeft) {
    struct Row {
        std::vector<const char*> lists;
        int16_t textureStart;
    } rows[] = {{{}, 3}, {{"SEARCH.DAT"}, 4}, {{"SEARCH.DAT", "SEARCH_DC.DAT"}, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.textureStart);
        QTemporaryDir lib;
        const QString root = lib.path() + u'/';
        for (const char* kind : {"PARTS", "TEXTURE", "COLOR", "Changer"})
            e2e::CopyTree(QStringLiteral(TL_DATA_DIR) + QString::fromLatin1(kind),
                          root + QString::fromLatin1(kind));
        // Each row is a first start of a user of its own on an installation of its own: the
        // first library folders the last row's user took from its installer are not this one's.
        e2e::SetInstallerLibraryFolders(root);
        Kxi_RegSetDefaultRoot(1);
        const int32_t dirs = Kxi_RegOpenKey("Directories");
        for (const char* name : {"ColorLibDir0", "TextureLibDir0", "PartsLibDir0"})
            Kxi_RegDeleteValue(dirs, name);
        Kxi_RegCloseKey(dirs);
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
        // Lists of searches made after the start (the start drops the internet one).
        for (const char* name : row.lists) {
            QFile list(root + QStringLiteral("TEXTURE/") + QString::fromLatin1(name));
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
            list.write(QByteArray::fromStdString(acp::Encode("#検索結果：木目")) + "\r\nwood.bmp,1\r\n");
        }
        ASSERT_FALSE(MainWindow::HasStyleFolder());
        MainWindowControls& c = MainWindow::Controls();
        PaletteClass& m = MainWindow::PaletteModel();
        ASSERT_FALSE(Materials().TabsBuilt[1]);
        Press(&c.TabStrip1(2), QPoint(5, 5));
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
        EXPECT_EQ(m.TabPos(), row.textureStart);
        EXPECT_EQ(c.TabStrip2(1).SelectedTab(), row.textureStart);
        const QStringList special{QStringLiteral("検索結果"), QStringLiteral("使用中"),
                                  QStringLiteral("履歴"), QStringLiteral("お気に入り")};
        EXPECT_FALSE(special.contains(c.TabStrip2(1).TabCaption(m.TabPos())))
            << c.TabStrip2(1).TabCaption(m.TabPos()).toStdString();
        Press(&c.TabStrip1(3), QPoint(5, 5));
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
        EXPECT_EQ(m.TabPos(), 1);
        EXPECT_EQ(c.TabStrip2(0).TabCaption(1), QStringLiteral("使用中"));
        Press(&c.TabStrip1(1), QPoint(5, 5));
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
        EXPECT_EQ(m.TabPos(), 2);
        MainWindow::Mai_SelectNavi(QStringLiteral("INMT_ALLC"), false);
        ASSERT_EQ(Shell().PaletteType, PaletteKind::InteriorPack);
        EXPECT_EQ(m.TabPos(), 1);
        // The texture palette shown again is on the tab the user left it on.
        Press(&c.TabStrip1(2), QPoint(5, 5));
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
        const int16_t chosen = int16_t(row.textureStart + 1);
        ASSERT_LT(chosen, c.TabStrip2(1).TabCount());
        ClickTab(c.TabStrip2(1), chosen);
        ASSERT_EQ(m.TabPos(), chosen);
        Press(&c.TabStrip1(1), QPoint(5, 5));
        Press(&c.TabStrip1(2), QPoint(5, 5));
        EXPECT_EQ(m.TabPos(), chosen);
        e2e::QuitRealWindow();
    }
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

// Texture tiling is for the texture the user took from the list shown: another tab ends it,
// also one whose list is empty, where no selection is drawn that would end it.
TEST_F(PaletteTabs, ATabChangeSwitchesTextureTilingOff) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    e2e::CopyTree(QStringLiteral(TL_DATA_DIR) + QStringLiteral("TEXTURE"),
                  root + QStringLiteral("TEXTURE"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("TEXTURE/99Empty")));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& strip = c.TabStrip2(1);
    for (const QString& caption : {QStringLiteral("壁紙"), QStringLiteral("Empty")}) {
        const int16_t tab = TabOf(strip, caption);
        ASSERT_GE(tab, 0) << caption.toStdString();
        ASSERT_NE(MainWindow::PaletteModel().TabPos(), tab);
        Ui().TileTextureSet = true;
        QW_UICTL::EnableTextureTiling(true);
        ASSERT_TRUE(QW_UICTL::IsTextureTiling());
        ClickTab(strip, tab);
        ASSERT_EQ(MainWindow::PaletteModel().TabPos(), tab);
        EXPECT_FALSE(QW_UICTL::IsTextureTiling()) << caption.toStdString();
    }
    EXPECT_EQ(MainWindow::PaletteModel().CurFileNum(), 0);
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


// The parts library's categories are roots of their own: same-named tab folders of two
// categories make one tab and same-named sub-folders one popup item, the symbol and expired
// categories show nowhere, and a popup item is captioned without its one- or two-digit prefix.
// A texture root holding only the favourites folder adds no tab.
TEST_F(PaletteTabs, LibraryFoldersBecomeTabsAndPopupItems) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    for (const char* f : {"PARTS/Zore/01Kitchen/10A", "PARTS/Zore/01Kitchen/2B", "PARTS/Zore/01Kitchen/C",
                          "PARTS/Setsubi/01Kitchen/10A", "PARTS/Setsubi/05Bath", "PARTS/Kigo/03Secret",
                          "PARTS/Expired/04Old", "TEXTURE/99MYTX", "COLOR/99MYCOL"})
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(f)));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();

    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    controls::Tab3DCR3& parts = c.TabStrip2(2);
    const QStringList captions = Captions(parts);
    EXPECT_EQ(captions.count(QStringLiteral("Kitchen")), 1) << captions.join(u',').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("Secret")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Old")));
    const int16_t kitchen = TabOf(parts, QStringLiteral("Kitchen"));
    const int16_t bath = TabOf(parts, QStringLiteral("Bath"));
    ASSERT_GE(kitchen, 0);
    ASSERT_GE(bath, 0);
    EXPECT_EQ(m.TabPathNum(kitchen), 2);
    const int32_t base = (kitchen + 1) * 100;
    ASSERT_EQ(parts.PopupItemCount(kitchen), 4);
    EXPECT_EQ(parts.PopupItemCaption(base), QStringLiteral("すべて"));
    EXPECT_EQ(parts.PopupItemCaption(base + 1), QStringLiteral("A"));
    EXPECT_EQ(parts.PopupItemCaption(base + 2), QStringLiteral("B"));
    EXPECT_EQ(parts.PopupItemCaption(base + 3), QStringLiteral("C"));
    EXPECT_EQ(m.ItemPathNum(2, kitchen, 0), 2); // "すべて" covers both folders
    EXPECT_EQ(m.ItemPathNum(2, kitchen, 1), 2); // the two "10A" merge
    EXPECT_EQ(parts.PopupItemCount(bath), 0);   // no sub-folder: no "すべて" either

    // The popup item picked is the one shown checked, and the tab remembers it.
    ClickTab(parts, kitchen);
    ASSERT_EQ(m.TabPos(), kitchen);
    parts.ChoosePopupItem(base + 2);
    EXPECT_EQ(m.CurPopupItemPos(), 2);
    EXPECT_EQ(c.PartsSubText->text(), QStringLiteral("B"));
    EXPECT_EQ(parts.PopupItemCheck(kitchen, 2), 1);
    EXPECT_EQ(parts.PopupItemCheck(kitchen, 0), 0);
    ClickTab(parts, bath);
    ClickTab(parts, kitchen);
    EXPECT_EQ(m.CurPopupItemPos(), 2);

    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& textures = c.TabStrip2(1);
    EXPECT_EQ(Captions(textures), (QStringList{QStringLiteral("お気に入り"), QStringLiteral("使用中"),
                                        QStringLiteral("履歴")}));
    EXPECT_EQ(m.TabNum(), textures.TabCount());
    e2e::QuitRealWindow();
}

// An error while the colour tabs are built: on a read-only medium it is passed over and the
// build goes on; elsewhere the build ends with one more tab, named after the library folder
// read last, and the palette builds again on its next showing.
TEST_F(PaletteTabs, AnErrorInTheLibraryPassEndsTheBuildUnlessTheFolderIsOnADisc) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    for (const char* f : {"COLOR/99MYCOL", "disc/Warm/Red", "lost/cold_set/Blue"})
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(f)));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "ColorLibDir0", (root + QStringLiteral("disc")).toUtf8().constData());
    Kxi_RegSetValueString(key, "ColorLibDir1",
                          (root + QStringLiteral("lost/cold_set")).toUtf8().constData());
    Kxi_RegCloseKey(key);
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    controls::Tab3DCR3& strip = c.TabStrip2(0);
    auto captions = [&] { return Captions(strip); };
    // The second folder's medium cannot be looked at; the first lies on a disc or not.
    for (bool disc : {false, true}) {
        MainWindow::SetLibraryMediumProbe([&](const QString& folder) {
            if (folder.endsWith(QStringLiteral("cold_set")))
                throw rt::Error(rt::ErrPathNotFound);
            return disc;
        });
        Materials().TabsBuilt[0] = false;
        MainWindow::MakePaletteTabs(0);
        m.SetPalPos(0);
        if (disc) {
            EXPECT_EQ(captions(), (QStringList{QStringLiteral("お気に入り"), QStringLiteral("使用中"),
                                                QStringLiteral("Warm")}));
            EXPECT_TRUE(Materials().TabsBuilt[0]);
            EXPECT_EQ(strip.PopupItemCount(2), 2) << "すべて and Red";
        } else {
            EXPECT_EQ(captions(), (QStringList{QStringLiteral("お気に入り"), QStringLiteral("使用中"),
                                                QStringLiteral("Warm"), QStringLiteral("COLD_SET")}));
            EXPECT_EQ(m.TabPath(3, 0), QStringLiteral("COLD_SET"));
            EXPECT_FALSE(Materials().TabsBuilt[0]) << "built again next time";
            EXPECT_EQ(strip.PopupItemCount(2), 0) << "no popup items are made";
        }
        EXPECT_EQ(m.TabNum(), strip.TabCount());
    }
    MainWindow::SetLibraryMediumProbe({});
    e2e::QuitRealWindow();
}

// Every tab of a palette wears the palette's tab look: the normal pieces for the normal and
// greyed states, the selected ones for the selected state and the marked ones for the two
// marked states, its caption colours and drawing setting, the strip's text colours, and the
// check pictures of every tab.
TEST_F(PaletteTabs, EveryTabOfAPaletteWearsThePaletteTabLook) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    const QString bitmap = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
    const auto image = [&](const QString& name) {
        return QW_MAIN::LoadPictureIfExists(bitmap + name).toImage();
    };
    const auto pieces = [&](const char* set) {
        QList<QImage> out;
        for (const char* piece : {"left", "center", "right", "bottom"})
            out << image(QStringLiteral("ptab/%1_%2.bmp").arg(QLatin1String(set), QLatin1String(piece)));
        return out;
    };
    const QList<QImage> normal = pieces("d"), selected = pieces("s"), marked = pieces("r");
    ASSERT_FALSE(selected[1].isNull()) << "the selected centre piece is in the program folder";
    ASSERT_NE(selected[1], normal[1]);
    ASSERT_NE(marked[1], normal[1]);
    const QImage checkOn = image(QStringLiteral("check2.bmp"));
    ASSERT_FALSE(checkOn.isNull());
    const std::array<const QList<QImage>*, 5> byState{&normal, &selected, &marked, &normal, &marked};
    struct Kind {
        int16_t picture; // the kind picture the user clicks (-1: a navigation mode shows it)
        const char* navi;
        int16_t strip;
    };
    for (const Kind k : {Kind{3, "", 0}, Kind{2, "", 1}, Kind{1, "", 2},
                         Kind{-1, "EXMT_ALLC", 3}, Kind{-1, "INMT_ALLC", 4},
                         Kind{-1, "IMAG_PERS", 5}}) {
        if (k.picture >= 0)
            Press(&c.TabStrip1(k.picture), QPoint(5, 5));
        else
            MainWindow::Mai_SelectNavi(QString::fromLatin1(k.navi), false);
        ASSERT_TRUE(Materials().TabsBuilt[size_t(k.strip)]) << k.strip;
        controls::Tab3DCR3& strip = c.TabStrip2(k.strip);
        ASSERT_GT(strip.TabCount(), 0) << k.strip;
        for (int16_t t = 0; t < strip.TabCount(); ++t) {
            for (int16_t state = 0; state < 5; ++state) {
                const std::array<QPixmap, 4> got = strip.TabPieces(t, state);
                for (size_t i = 0; i < 4; ++i)
                    EXPECT_EQ(got[i].toImage(), (*byState[size_t(state)])[qsizetype(i)])
                        << "strip " << k.strip << " tab " << t << " state " << state << " piece " << i;
            }
            EXPECT_EQ(strip.TabColours(t, 0), (std::array<int32_t, 4>{0xCCCCCC, 0xFFFFFF, 0xC8AA8C, 0xFFFFFF}))
                << k.strip << " " << t;
            EXPECT_EQ(strip.TabDrawSetting(t), (controls::Tab3DCR3::DrawSetting{false, 0xFFFFFF, 0}));
            EXPECT_EQ(strip.TabCheckPictures(t).on.toImage(), checkOn);
            EXPECT_EQ(strip.TabCheckPictures(t).colour, 0);
        }
        for (const auto& [index, bgr] : {std::pair{0, 0x6F6F6F}, {1, 0xFFFFFF}, {2, 0xAAAAAA}, {3, 0xFFFFFF}})
            EXPECT_EQ(strip.Colour(int16_t(index)), bgr) << k.strip << " text colour " << index;
    }
    e2e::QuitRealWindow();
}

// A library value that is present but empty names no folder and adds no tab; the folders of
// the values after it still become tabs.
TEST_F(PaletteTabs, AnEmptyLibraryValueAddsNoTabAndTheListGoesOn) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    for (const char* f : {"COLOR/99MYCOL", "first/Warm", "third/Cold"})
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(f)));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, "ColorLibDir0", (root + QStringLiteral("first")).toUtf8().constData());
    Kxi_RegSetValueString(key, "ColorLibDir1", "");
    Kxi_RegSetValueString(key, "ColorLibDir2", (root + QStringLiteral("third")).toUtf8().constData());
    Kxi_RegDeleteValue(key, "ColorLibDir3");
    Kxi_RegCloseKey(key);
    EXPECT_EQ(BuiltColourTabs(), (QStringList{QStringLiteral("お気に入り"), QStringLiteral("使用中"),
                                     QStringLiteral("Warm"), QStringLiteral("Cold")}));
    e2e::QuitRealWindow();
}

// Without a first library folder in the user's settings or the installer's, the palette has
// its own tabs only: the data folder's own library is not taken in their place.
TEST_F(PaletteTabs, WithoutALibraryFolderInEitherSettingsNoLibraryTabIsAdded) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    for (const char* f : {"COLOR/99MYCOL", "COLOR/Warm"})
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(f)));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    for (const int32_t settings : {1, 0}) {
        Kxi_RegSetDefaultRoot(settings);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegDeleteValue(key, "ColorLibDir0");
        Kxi_RegCloseKey(key);
    }
    Kxi_RegSetDefaultRoot(1);
    EXPECT_EQ(BuiltColourTabs(), (QStringList{QStringLiteral("お気に入り"), QStringLiteral("使用中")}));
    e2e::QuitRealWindow();
}

TEST_F(PaletteTabs, EveryLibraryValueUpToTheFirstMissingOneIsRead) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("COLOR/99MYCOL")));
    constexpr int kFolders = 13;
    QStringList expected{QStringLiteral("お気に入り"), QStringLiteral("使用中")};
    for (int n = 0; n < kFolders; ++n) {
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("lib%1/Tab%1").arg(n)));
        expected << QStringLiteral("Tab%1").arg(n);
    }
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    for (int n = 0; n < kFolders; ++n)
        Kxi_RegSetValueString(key, QStringLiteral("ColorLibDir%1").arg(n).toUtf8().constData(),
                              (root + QStringLiteral("lib%1").arg(n)).toUtf8().constData());
    Kxi_RegDeleteValue(key, QStringLiteral("ColorLibDir%1").arg(kFolders).toUtf8().constData());
    Kxi_RegCloseKey(key);
    EXPECT_EQ(BuiltColourTabs(), expected);
    e2e::QuitRealWindow();
}

} // namespace

// Selecting an item looks its full path up, except on tab 1 and on the colour palette. A name
// that cannot be looked up (longer than a file name may be) leaves the selection as it was and
// returns to tab 1, listed afresh; an item past the end of the table puts the page and the
// selection back at the first item.
TEST_F(PaletteTabs, SelectingAnItemLooksItsPathUpOutsideTab1) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& strip = c.TabStrip2(1);
    PaletteClass& m = MainWindow::PaletteModel();
    int16_t listed = -1;
    for (int16_t t = 2; t < strip.TabCount() && listed < 0; ++t) {
        ClickTab(strip, t);
        if (m.TabPos() == t && m.CurFileNum() > 1)
            listed = t;
    }
    ASSERT_GE(listed, 2) << "no texture tab past tab 1 lists items";
    const QString tooLong = QString(300, u'a') + QStringLiteral(".bmp");
    struct Case {
        int16_t tab;
        bool looksUp;
    };
    for (const Case k : {Case{listed, true}, Case{1, false}}) {
        ClickTab(strip, k.tab);
        ASSERT_EQ(m.TabPos(), k.tab);
        if (m.CurFileNum() == 0)
            m.SetCurFileNum(1);
        MainWindow::DispSelect(-1);
        m.SetCurFileName(Materials().PalFilePt, tooLong);
        MainWindow::DispSelect(0);
        if (k.looksUp) {
            EXPECT_EQ(m.TabPos(), 1);
            EXPECT_EQ(strip.SelectedTab(), 1);
            for (int32_t e = 0; e < m.CurFileNum(); ++e)
                EXPECT_NE(m.CurFileName(e), tooLong) << "tab 1 shows the table of the tab left";
            EXPECT_EQ(Materials().PalSelFile, m.CurPopupItemSelFile());
        } else {
            EXPECT_EQ(m.TabPos(), k.tab);
            EXPECT_EQ(Materials().PalSelFile, Materials().PalFilePt);
        }
    }
    ClickTab(strip, listed);
    ASSERT_EQ(m.TabPos(), listed);
    Materials().PalFilePt = m.CurFileNum() + 1;
    MainWindow::DispSelect(5);
    EXPECT_EQ(Materials().PalSelFile, 0);
    EXPECT_EQ(Materials().PalFilePt, 0);
    e2e::QuitRealWindow();
}

// The parts library's customisation file, read at start from the data folder's PARTS folder:
// a tab whose folder holds a piece named there shows the caption given, an empty caption leaves
// the folder's own name, and a tab given a colour draws its cells on that colour while the other
// tabs keep the palette's own.
TEST_F(PaletteTabs, ThePartsLibrarysCustomisationFileRenamesAndColoursItsTabs) {
    QTemporaryDir lib;
    const QString root = lib.path() + u'/';
    for (const char* f : {"PARTS/Zore/01Kitchen", "PARTS/Zore/05Bath", "PARTS/Zore/07Hall"}) {
        ASSERT_TRUE(QDir().mkpath(root + QString::fromLatin1(f)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL),
                                root + QString::fromLatin1(f) + QStringLiteral("/棚.k3d")));
    }
    {
        QFile ini(root + QStringLiteral("PARTS/tabxfer.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray::fromStdString(acp::Encode(
            "[RENAME]\r\nCount=2\r\nFolder0=kitchen\r\nRename0=台所\r\nFolder1=bath\r\nRename1=\r\n"
            "[BG_PNG]\r\nCount=1\r\nFolder0=kitchen\r\nBackcolor0=10,20,30\r\n")));
    }
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL), true, root));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    controls::Tab3DCR3& parts = c.TabStrip2(2);
    const QStringList captions = Captions(parts);
    const std::string shown = captions.join(u',').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("台所"))) << shown;
    EXPECT_FALSE(captions.contains(QStringLiteral("Kitchen"))) << shown;
    EXPECT_TRUE(captions.contains(QStringLiteral("Bath"))) << shown;
    EXPECT_TRUE(captions.contains(QStringLiteral("Hall"))) << shown;

    const struct {
        const char* caption;
        int32_t back; // the cells' background, 0xBBGGRR
    } cases[] = {
        {"台所", 10 | 20 << 8 | 30 << 16}, {"Bath", 0xCDCDCD}, {"台所", 10 | 20 << 8 | 30 << 16}};
    for (const auto& k : cases) {
        const int16_t tab = TabOf(parts, QString::fromUtf8(k.caption));
        ASSERT_GE(tab, 0) << k.caption;
        ClickTab(parts, tab);
        ASSERT_EQ(MainWindow::PaletteModel().TabPos(), tab) << k.caption;
        ASSERT_GT(MainWindow::PaletteModel().CurFileNum(), 0) << k.caption;
        EXPECT_EQ(c.Picture1->BackColor(), k.back) << k.caption;
    }
    e2e::QuitRealWindow();
}

// The bottom palette on the real window over the sample library of the program folder: the
// kind pictures switch between colours, textures and parts; the library's folders appear as
// tabs behind the special tabs; a popup item picked from a tab's drop-down lists its
// thumbnails with captions; a click on a cell selects it and the status bar names it. A
// navigation item puts the window into its task as one undo step.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "channel/AppState.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "lighting/LightViewControl.h"
#include "lighting/SunnyPaletteControl.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteItems.h"
#include "materials/qw_main/navi.h"
#include "output/ArrangePaletteControl.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include <qtforms/MenuItem.h>

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace tessaline;


namespace {

using e2e::Press;
using e2e::ShownCaptions;

QStringList Captions(const controls::Tab3DCR3& strip) {
    QStringList list;
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        list << strip.TabCaption(t);
    return list;
}

// Opens the drop-down of a tab with a press on its arrow and picks the entry of that caption.
void PickPopupItem(controls::Tab3DCR3& strip, int16_t tab, const QString& caption) {
    QTimer::singleShot(150, [caption, &strip] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            menu = strip.findChild<QMenu*>();
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->text() == caption) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
    const QRect r = strip.TabRect(tab);
    Press(&strip, QPoint(r.right() - 2, r.center().y()), false);
    QTest::qWait(50);
}

using Palette = e2e::RealWindowTest;

TEST_F(Palette, KindsTabsAndThumbnailsOfTheSampleLibrary) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    ImageControl& textures = c.TabStrip1(2);

    // The texture picture: the special tabs, then the library's folders by caption.
    Press(&textures, QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& texStrip = c.TabStrip2(1);
    const QStringList texTabs = Captions(texStrip);
    ASSERT_GE(texTabs.size(), 5);
    EXPECT_EQ(texTabs.mid(0, 3),
              (QStringList{QStringLiteral("お気に入り"), QStringLiteral("使用中"), QStringLiteral("履歴")}));
    EXPECT_EQ(texTabs.mid(3), (QStringList{QStringLiteral("床材"), QStringLiteral("壁紙"),
                                            QStringLiteral("ファブリック"), QStringLiteral("天井材"),
                                            QStringLiteral("外壁材"), QStringLiteral("屋根材"),
                                            QStringLiteral("敷材")}));
    // The first showing starts on the first library tab, whose "すべて" lists every floor, as
    // many on the page as its row holds.
    EXPECT_EQ(MainWindow::PaletteModel().TabPos(), 3);
    EXPECT_EQ(MainWindow::PaletteModel().CurFileNum(), 16);
    EXPECT_EQ(ShownCaptions().size(), std::min<qsizetype>(16, Materials().PalCols));

    // The tab "壁紙" by a click on it, listed by the catalogue: each sub-folder's pictures in
    // turn, the folder's own last.
    Press(&texStrip, texStrip.TabRect(4).center() - QPoint(10, 0));
    EXPECT_EQ(MainWindow::PaletteModel().TabPos(), 4);
    const QStringList wall = ShownCaptions();
    ASSERT_GE(wall.size(), 2);
    EXPECT_EQ(wall.mid(0, 2), (QStringList{QStringLiteral("ストライプ"), QStringLiteral("ダマスク")}));
    const PaletteClass& pm = MainWindow::PaletteModel();
    ASSERT_GE(pm.CurFileNum(), 2);
    EXPECT_EQ(pm.CurFileName(pm.CurFileNum() - 2), QStringLiteral("レンガ.bmp"));
    EXPECT_EQ(pm.CurFileName(pm.CurFileNum() - 1), QStringLiteral("漆喰.bmp"));

    // Back on "床材", its drop-down's "タイル" lists the tiles in the code page's name order
    // (kanji in their JIS order).
    const QStringList tiles{QStringLiteral("スレート"), QStringLiteral("ダイヤ貼り"),
                            QStringLiteral("テラコッタ"), QStringLiteral("青タイル"),
                            QStringLiteral("大理石"), QStringLiteral("白タイル")};
    Press(&texStrip, texStrip.TabRect(3).center() - QPoint(10, 0));
    PickPopupItem(texStrip, 3, QStringLiteral("タイル"));
    EXPECT_EQ(ShownCaptions(), tiles);
    EXPECT_EQ(c.TexSubText->text(), QStringLiteral("タイル"));

    // A click on the second cell selects it and names it in the status bar.
    Press(&c.Img(1), QPoint(5, 5));
    EXPECT_EQ(Materials().PalSelFile, 1);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QStringLiteral(" [ダイヤ貼り.bmp]"));

    // Colours: their own tabs and library, the colour names as captions.
    Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    controls::Tab3DCR3& colStrip = c.TabStrip2(0);
    EXPECT_EQ(Captions(colStrip),
              (QStringList{QStringLiteral("お気に入り"), QStringLiteral("使用中"), QStringLiteral("基本色"),
                           QStringLiteral("木の色"), QStringLiteral("パステル"), QStringLiteral("ビビッド"),
                           QStringLiteral("金属・ガラス")}));
    Press(&colStrip, colStrip.TabRect(3).center() - QPoint(10, 0));
    EXPECT_EQ(ShownCaptions(), (QStringList{QStringLiteral("オーク"), QStringLiteral("ウォルナット"),
                                             QStringLiteral("チーク"), QStringLiteral("メープル"),
                                             QStringLiteral("パイン"), QStringLiteral("チェリー")}));

    // Parts: the same-named kitchen folders of the furniture and fittings categories are one tab.
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    const QStringList partTabs = Captions(c.TabStrip2(2));
    EXPECT_EQ(partTabs.count(QStringLiteral("キッチン")), 1);
    EXPECT_TRUE(partTabs.contains(QStringLiteral("照明")));
    const int16_t kitchen = int16_t(partTabs.indexOf(QStringLiteral("キッチン")));
    Press(&c.TabStrip2(2), c.TabStrip2(2).TabRect(kitchen).center() - QPoint(10, 0));
    QStringList kitchenParts = ShownCaptions();
    kitchenParts.sort();
    EXPECT_EQ(kitchenParts, (QStringList{QStringLiteral("キッチンカウンター"), QStringLiteral("システムキッチン"),
                                         QStringLiteral("冷蔵庫"), QStringLiteral("食器棚")}));

    // Back to the textures: the tab and popup item left there come back.
    Press(&textures, QPoint(5, 5));
    EXPECT_EQ(MainWindow::PaletteModel().TabPos(), 3);
    EXPECT_EQ(ShownCaptions(), tiles);
    e2e::QuitRealWindow();
}

TEST_F(Palette, NavigationItemPutsTheWindowIntoItsTask) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    const int32_t before = Undo().UndoLevel();
    // The panel's slots show the groups; a group's press opens it on its first item.
    for (int16_t slot = 0; slot < QW_MAIN::kNaviListSlots &&
                           MainWindow::Mai_GetCurrentNavi() != QLatin1String("PRTS_FLOR");
         ++slot)
        Press(&c.NaviImage(slot), QPoint(5, 5));
    ASSERT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("PRTS_FLOR"));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Parts);
    EXPECT_EQ(View().PartsDispMode, RoofDisplay::Hidden);
    EXPECT_EQ(View().WallDispMode, 1);
    EXPECT_EQ(Materials().PlaceTarget, 1);
    if (Undo().Enabled()) {
        EXPECT_GT(Undo().UndoLevel(), before);
        EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("ナビ視点変更"));
    }
    e2e::QuitRealWindow();
}

// Presses the panel's slot that shows a group or item of that command name; false when no
// slot shows it.
bool PressNaviSlot(const QString& name) {
    MainWindowControls& c = MainWindow::Controls();
    for (int16_t slot = 0; slot < QW_MAIN::kNaviListSlots; ++slot)
        if (QW_MAIN::NaviSlotName(slot) == name) {
            Press(&c.NaviImage(slot), QPoint(5, 5));
            return true;
        }
    return false;
}

TEST_F(Palette, NavigationShowsTheLightAndDaylightPalettes) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.LightPaletteBase && c.SunnyPaletteBase);

    // "画像" opens on its items; "照明" shows the light palette with the model's lights.
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG")));
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG_LIGT")));
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("IMAG_LIGT"));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Lights);
    EXPECT_TRUE(c.LightPaletteBase->isVisible());
    EXPECT_FALSE(c.SunnyPaletteBase->isVisible());
    EXPECT_EQ(Materials().PlaceTarget, 1);

    // "チェック" then "日当たりチェック": the daylight palette takes its place. The group opens
    // on the interior diagnosis, whose guide the user has switched off here.
    e2e::SetEnvironmentValue("ICDiagGuideNoMoreShow", 1);
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("CHCK")));
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("DIAG_SUNY")));
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("DIAG_SUNY"));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Daylight);
    EXPECT_TRUE(c.SunnyPaletteBase->isVisible());
    EXPECT_FALSE(c.LightPaletteBase->isVisible());

    // Leaving the sunlight check for the parts palette puts the daylight palette away.
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("PRTS")));
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("PRTS_FLOR")));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Parts);
    EXPECT_FALSE(c.SunnyPaletteBase->isVisible());
    e2e::QuitRealWindow();
}

// Returning to the menu program leaves the light palette with nothing chosen: no light stays
// current in it, and its list page is the one shown next time.
TEST_F(Palette, ReturningToTheMenuProgramLeavesTheLightPaletteWithNothingChosen) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG")));
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG_LIGT")));
    LightViewControl* lights = c.LightPalette;
    ASSERT_TRUE(lights && c.LightPaletteBase->isVisible());
    lights->SwitchPalettePage(1);
    lights->SelectLightByIndex(0);
    ASSERT_EQ(lights->CurrentEntry().light, 0);
    ASSERT_FALSE(lights->ChosenLightKey().isEmpty());
    {
        // The save question that follows is cancelled: the program stays where it is.
        platform::ScopedMessageBoxResponder cancel(
            [](const platform::MessageBoxRequest&) { return platform::IDCANCEL; });
        MainWindow::Menu(QStringLiteral("WorkMenu")).Action()->trigger();
    }
    ASSERT_TRUE(MainWindowForm::IsLoaded());
    EXPECT_EQ(lights->CurrentEntry().light, -1);
    EXPECT_TRUE(lights->ChosenLightKey().isEmpty());
    EXPECT_EQ(lights->Page(), 0);
    e2e::QuitRealWindow();
}

// With the light palette up, the view bar's light button switches light editing on; that first
// leaves the modes of several clicks, the measure mode among them, so switching it off again
// goes back to selecting.
TEST_F(Palette, TheLightButtonEndsTheMeasureMode) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG")));
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG_LIGT")));
    ASSERT_TRUE(c.LightPaletteBase->isVisible());
    MenuItem& measure = MainWindow::Menu(QStringLiteral("MeasureMenu"));
    measure.Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::Measure);
    controls::Bar3DCR3& bar = c.ViewBar(8);
    ASSERT_TRUE(bar.isVisible());
    ASSERT_EQ(bar.ButtonState(7), 0);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(7).center());
    EXPECT_EQ(Shell().CommandMode, CommandMode::LightPalette);
    EXPECT_FALSE(measure.Checked());
    // Off again: back to selecting, not to the measure mode left behind.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(7).center());
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_FALSE(measure.Checked());
    e2e::QuitRealWindow();
}

// The image effects are reached from the panel: "画像" lists "イメージアレンジ" last, with its
// own picture, and choosing it shows the arrangement palette.
TEST_F(Palette, NavigationReachesTheImageArrangement) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG")));
    int16_t group = -1, slot = -1;
    ASSERT_TRUE(QW_MAIN::FindNaviItem(QStringLiteral("IMAG_ARNG"), group, slot));
    EXPECT_EQ(QW_MAIN::NaviSlotName(slot - 1), QStringLiteral("IMAG_RAYT"));
    const QString picture =
        NaviInfo().GetBmpFileName(group, int16_t(slot - group), QStringLiteral("d"));
    EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
    EXPECT_FALSE(c.NaviImage(slot).pixmap().isNull());
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("IMAG_ARNG")));
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("IMAG_ARNG"));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Arrangement);
    ASSERT_TRUE(c.ArrangePalette);
    EXPECT_TRUE(c.ArrangePalette->isVisibleTo(c.ArrangePalette->window()));
    e2e::QuitRealWindow();
}

// The panel reaches every material, ceiling and exterior entry the window has a mode for: the
// group's press opens it, the entry's press shows the entry's caption and picture (for both
// panel types) and puts the window into its mode. The shipped list keeps within the 13 slots.
TEST_F(Palette, ThePanelReachesEveryMaterialCeilingAndExteriorEntry) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    size_t mostSubs = 0;
    for (const auto& g : Materials().NaviItems)
        mostSubs = std::max(mostSubs, g.Subs.size());
    EXPECT_LE(size_t(Materials().NaviGroupCount) + mostSubs, size_t(QW_MAIN::kNaviListSlots));
    struct Entry {
        const char* group;
        const char* code;
        const char16_t* caption;
        PaletteKind kind;
        const char16_t* tab; // the tab the mode comes up on; null where the library has none
    };
    const Entry entries[] = {
        {"EXTR", "EXMT_EXTR", u"外壁材", PaletteKind::Textures, u"外壁材"},
        {"EXTR", "EXMT_ROOF", u"屋根材", PaletteKind::Textures, u"屋根材"},
        {"INTR", "INMT_FLOR", u"床材", PaletteKind::Textures, u"床材"},
        {"INTR", "INMT_CEIL", u"天井材", PaletteKind::Textures, u"天井材"},
        {"PRTS", "PRTS_CEIL", u"天井に付ける", PaletteKind::Parts, u"照明"},
        {"YARD", "EXTR_EXTR", u"エクステリア", PaletteKind::Parts, nullptr},
        {"YARD", "EXTR_GRDN", u"ガーデニング", PaletteKind::Parts, nullptr},
        {"YARD", "EXTR_BASE", u"敷材", PaletteKind::Textures, u"敷材"},
    };
    for (const Entry& e : entries) {
        const QString code = QString::fromLatin1(e.code);
        // The entry's group opened first unless the entry shows already.
        if (!PressNaviSlot(code)) {
            ASSERT_TRUE(PressNaviSlot(QString::fromLatin1(e.group))) << e.group;
            ASSERT_TRUE(PressNaviSlot(code)) << e.code << " is not shown under " << e.group;
        }
        int16_t group = -1, slot = -1;
        ASSERT_TRUE(QW_MAIN::FindNaviItem(code, group, slot)) << e.code;
        EXPECT_EQ(QW_MAIN::NaviSlotName(group), QLatin1String(e.group)) << e.code;
        EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), code);
        EXPECT_EQ(c.NaviImage(slot).FallbackText(), QString::fromUtf16(e.caption)) << e.code;
        EXPECT_FALSE(c.NaviImage(slot).pixmap().isNull()) << e.code;
        const QString picture =
            NaviInfo().GetBmpFileName(group, int16_t(slot - group), QStringLiteral("s"));
        QString mini = picture;
        mini.replace(QStringLiteral("/navi/"), QStringLiteral("/navimini/"));
        EXPECT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
        EXPECT_TRUE(QFileInfo::exists(mini)) << mini.toStdString();
        EXPECT_EQ(Shell().PaletteType, e.kind) << e.code;
        if (e.tab) {
            const controls::Tab3DCR3& strip =
                c.TabStrip2(e.kind == PaletteKind::Parts ? 2 : 1);
            EXPECT_TRUE(strip.TabCaption(MainWindow::PaletteModel().TabPos())
                            .startsWith(QString::fromUtf16(e.tab)))
                << e.code << " shows the tab "
                << strip.TabCaption(MainWindow::PaletteModel().TabPos()).toStdString();
        }
    }
    e2e::QuitRealWindow();
}

// Each material entry of the navigation finds its tab in the library the suite installs: the
// texture palette comes up on the tab whose caption begins as the entry asks.
TEST_F(Palette, EachMaterialNavigationComesUpOnItsTabOfTheInstalledLibrary) {
    ASSERT_TRUE(StartSample());
    const std::pair<const char*, const char16_t*> entries[] = {
        {"INMT_WALL", u"壁紙"}, {"INMT_FLOR", u"床材"}, {"INMT_CEIL", u"天井材"},
        {"EXMT_EXTR", u"外壁材"}, {"EXMT_ROOF", u"屋根材"}, {"EXTR_BASE", u"敷材"}};
    for (const auto& [code, tab] : entries) {
        // From the parts palette, so that each entry shows the textures itself.
        MainWindow::Pal_ChangePalette(PaletteRequest::Parts);
        MainWindow::Mai_SelectNavi(QString::fromLatin1(code), false);
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures) << code;
        const controls::Tab3DCR3& strip = MainWindow::Controls().TabStrip2(1);
        EXPECT_TRUE(strip.TabCaption(MainWindow::PaletteModel().TabPos())
                        .startsWith(QString::fromUtf16(tab)))
            << code << " shows the tab "
            << strip.TabCaption(MainWindow::PaletteModel().TabPos()).toStdString();
    }
    e2e::QuitRealWindow();
}

// The navigation's own fit of the perspective pane is no change of the view by hand: the next
// entry of the same group still sets its own view (the interior check looks from straight above).
TEST_F(Palette, TheNavigationsOwnFitLeavesTheNextEntryItsView) {
    ASSERT_TRUE(StartSample());
    if (!Materials().NaviShown)
        MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_TRUE(Materials().NaviShown);
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("INTR")));
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("INMT_WALL")));
    ASSERT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("INMT_WALL"));
    EXPECT_FALSE(NaviInfo().NaviViewChanged());
    auto direction = [] {
        KxVec3 eye{}, dir{};
        float fovy = 0, bank = 0, distance = 0;
        char name[512] = {};
        Kxi_GetView(0, 0, &eye, &dir, &fovy, &bank, &distance, name);
        const double length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        return length > 0 ? dir.z / length : 0.0;
    };
    EXPECT_GT(direction(), -0.99) << "the wallpaper entry looks in at an angle";
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("CHCK_INTR")));
    ASSERT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("CHCK_INTR"));
    EXPECT_LT(direction(), -0.99) << "the interior check looks from straight above";
    e2e::QuitRealWindow();
}

} // namespace

namespace {

TEST_F(Palette, NavigationPanelButtonsFoldTheBulkChangeAndTheMenusSelectByCode) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    if (!Materials().NaviShown)
        MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_TRUE(Materials().NaviShown);

    // The interior group opens on its default entry, the bulk change, and says so.
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("INTR")));
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("INMT_ALLC"));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::InteriorPack);
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), QStringLiteral("内装一括変更"));
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption().endsWith(
        QStringLiteral("ナビ視点変更")));

    // Slot 13 folds the panel and the bulk-change palette gives way to the textures; the menu
    // opens it again on the bulk change.
    Press(&c.NaviImage(QW_MAIN::kNaviFoldSwitch), QPoint(3, 3));
    EXPECT_FALSE(Materials().NaviShown);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Checked());
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Textures);
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), QString());
    // Folded, the list slots show no hover; the fold switch does.
    MainWindow::NaviImage_MouseMove(0, 0, 0, 1, 1);
    EXPECT_EQ(Materials().NaviHoverButton, 0);
    MainWindow::NaviImage_MouseMove(QW_MAIN::kNaviFoldSwitch, 0, 0, 1, 1);
    EXPECT_EQ(Materials().NaviHoverButton, QW_MAIN::kNaviFoldSwitch + 1);
    MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    EXPECT_TRUE(Materials().NaviShown);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::InteriorPack);

    // The diagnosis menu selects its entry on the panel by code.
    e2e::SetEnvironmentValue("ICDiagGuideNoMoreShow", 1);
    MainWindow::Menu(QStringLiteral("DiagMenu"), 0).Action()->trigger();
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("DIAG_INTR"));
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"), QStringLiteral("インテリア診断"));
    EXPECT_EQ(QW_MAIN::NaviSlotName(Materials().NaviOpenGroup), QStringLiteral("CHCK"));

    // The look-change menu: the exterior bulk change, named with a full-width space before the
    // interior style when there is one.
    AppState::SetInteriorStyle(QStringLiteral("/lib/styles/01Modern.ksl"));
    MainWindow::LookChangeMenu_Click(0);
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("EXMT_ALLC"));
    EXPECT_EQ(QW_UICTL::StatusPanelText("Message"),
              QStringLiteral("外装一括変更　参考：現在の内装は") +
                  MainWindow::GetInteriorStyleName() + QStringLiteral("です。"));
    AppState::SetInteriorStyle(QString());
    e2e::QuitRealWindow();
}

// A file dropped while the folded navigation panel still holds the bulk change leaves the
// panel's open group for when it comes back.
TEST_F(Palette, AFileDroppedWhileTheNavigationIsFoldedKeepsItsOpenGroup) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    if (!Materials().NaviShown)
        MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_TRUE(PressNaviSlot(QStringLiteral("INTR")));
    ASSERT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("INMT_ALLC"));
    const int16_t open = Materials().NaviOpenGroup;
    ASSERT_NE(open, -1);
    Press(&c.NaviImage(QW_MAIN::kNaviFoldSwitch), QPoint(3, 3));
    ASSERT_FALSE(Materials().NaviShown);
    ASSERT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("INMT_ALLC"));
    ASSERT_EQ(Materials().NaviOpenGroup, open);
    MainWindow::DropLocalFile(QStringLiteral(TL_SAMPLE_MODEL), -1, 0, 0);
    EXPECT_EQ(Materials().NaviOpenGroup, open);
    // Shown, the panel is put back to its groups.
    MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_TRUE(Materials().NaviShown);
    if (MainWindow::Mai_GetCurrentNavi() == QStringLiteral("INMT_ALLC")) {
        MainWindow::DropLocalFile(QStringLiteral(TL_SAMPLE_MODEL), -1, 0, 0);
        EXPECT_EQ(Materials().NaviOpenGroup, -1);
    }
    e2e::QuitRealWindow();
}

} // namespace

// The navigation panel on the real window: the pointer over the panel's background, or over the
// palette's backgrounds, puts a button's rollover picture away, and a release on a button puts
// the parts tree back on top.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "channel/AppState.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "parts/Lev_WindowForm.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "ui/QW_UICTL.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <vector>

using namespace tessaline;

namespace {

void Move(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void ShowPanel() {
    if (!Materials().NaviShown)
        MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
}

using NaviPanel = e2e::SampleWindowTest;

TEST_F(NaviPanel, PointerOverTheBackgroundOrTheKindPicturesPutsTheRolloverAway) {
    MainWindowControls& c = MainWindow::Controls();
    ShowPanel();
    ASSERT_TRUE(Materials().NaviShown);
    PictureBox& base = *c.NaviBase;
    const QPoint below(2, base.height() - 2);
    // The panel's background, the kind tabs, the header and palette backgrounds and the walk
    // palette's parts: each puts the rollover away as the pointer passes over it.
    std::vector<QWidget*> aways = {&base, &c.TabStrip1(2), c.ColPalImage, c.ChangerPalImage,
                                   &c.ExterPaletteImage(0)};
    for (int16_t i : c.WalkSubPalette.Indexes())
        aways.push_back(&c.WalkSubPalette(i));
    ASSERT_EQ(aways.size(), 8u);
    for (QWidget* away : aways) {
        Move(&c.NaviImage(0), QPoint(4, 4));
        ASSERT_EQ(Materials().NaviHoverButton, 1);
        Move(away, away == &base ? below : QPoint(4, 4));
        EXPECT_EQ(Materials().NaviHoverButton, 0) << away->objectName().toStdString();
    }
    e2e::QuitRealWindow();
}

TEST_F(NaviPanel, ReleaseOnAButtonPutsThePartsTreeBackOnTop) {
    MainWindowControls& c = MainWindow::Controls();
    ShowPanel();
    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    ASSERT_TRUE(tree.isVisible());
    // A window opened over it took it out of the topmost band.
    tree.SetWindowPos(-2);
    ASSERT_FALSE(tree.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    e2e::Press(&c.NaviImage(0), QPoint(5, 5));
    EXPECT_TRUE(tree.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Lev_WindowForm::CloseWindow();
    e2e::QuitRealWindow();
}

// The simple viewpoint dialog holds the panel as the light dialog does: no rollover, and a
// release on the fold button leaves the panel open.
TEST_F(NaviPanel, TheViewpointDialogHoldsThePanel) {
    MainWindowControls& c = MainWindow::Controls();
    ShowPanel();
    ASSERT_TRUE(Materials().NaviShown);
    MainWindow::Menu(QStringLiteral("ViewEasySetMenu")).Action()->trigger();
    ASSERT_TRUE(Viw_EasyForm::IsLoaded() && Viw_EasyForm::Instance().isVisible());
    Move(&c.NaviImage(0), QPoint(4, 4));
    EXPECT_EQ(Materials().NaviHoverButton, 0);
    e2e::Press(&c.NaviImage(13), QPoint(5, 5));
    EXPECT_TRUE(Materials().NaviShown);
    // Closed as its title bar closes it, the dialog ends its mode: the menus it locked are
    // offered again (a hidden dialog would leave them locked for the cases after this one).
    Viw_EasyForm::Instance().close();
    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("EditMenu")).Enabled());
    e2e::Press(&c.NaviImage(13), QPoint(5, 5));
    EXPECT_FALSE(Materials().NaviShown);
    e2e::QuitRealWindow();
}

// The look-change commands are offered while the navigation panel is open, not while it is
// folded to its button column.
TEST_F(NaviPanel, TheLookChangeCommandsFollowThePanelFoldedOrOpen) {
    ShowPanel();
    ASSERT_TRUE(Materials().NaviShown);
    MenuItem& exterior = MainWindow::Menu(QStringLiteral("LookChangeMenu"), 0);
    MenuItem& interior = MainWindow::Menu(QStringLiteral("LookChangeMenu"), 1);
    EXPECT_TRUE(exterior.Enabled());
    EXPECT_TRUE(interior.Enabled());
    MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_FALSE(Materials().NaviShown);
    EXPECT_FALSE(exterior.Enabled());
    EXPECT_FALSE(interior.Enabled());
    MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
    ASSERT_TRUE(Materials().NaviShown);
    EXPECT_TRUE(exterior.Enabled());
    e2e::QuitRealWindow();
}

// The bulk changes name the other side's style: from the panel directly after the title, from the
// look-change menu after a full-width space. The selections by code leave the current navigation
// alone unless forced, run it only when asked, and an unknown code or diagnosis item changes
// nothing.
TEST_F(NaviPanel, SelectionsByCodeAndTheBulkChangeTexts) {
    ShowPanel();
    ASSERT_TRUE(Materials().NaviShown);
    AppState::SetExteriorStyle(QStringLiteral("/lib/styles/01Modern.ksl"));
    const QString style = MainWindow::GetExteriorStyleName();
    ASSERT_FALSE(style.isEmpty());
    auto status = [] { return QW_UICTL::StatusPanelText(QStringLiteral("Message")); };

    int16_t interiorGroup = -1;
    for (int16_t slot = 0; slot < QW_MAIN::kNaviListSlots; ++slot)
        if (QW_MAIN::NaviSlotName(slot) == QStringLiteral("INTR"))
            interiorGroup = slot;
    ASSERT_GE(interiorGroup, 0);
    MainWindow::NaviImage_Select(interiorGroup, -1);
    ASSERT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("INMT_ALLC"));
    EXPECT_EQ(status(), QStringLiteral("内装一括変更参考：現在の外装は") + style +
                            QStringLiteral("です。"));
    MainWindow::LookChangeMenu_Click(1);
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("INMT_ALLC"));
    EXPECT_EQ(status(), QStringLiteral("内装一括変更　参考：現在の外装は") + style +
                            QStringLiteral("です。"));
    AppState::SetExteriorStyle(QString());

    struct Step {
        const char* what;
        const char* code;
        int32_t force, exec;
        const char* current; // the navigation afterwards
        const char* shown;   // the status text afterwards, or nullptr for the one before
    };
    const Step steps[] = {
        {"another navigation", "CHCK_INTR", 0, -1, "CHCK_INTR", "内観確認"},
        {"the current one, not forced", "CHCK_INTR", 0, -1, "CHCK_INTR", nullptr},
        {"the current one, forced", "CHCK_INTR", -1, -1, "CHCK_INTR", "内観確認"},
        {"only the low 16 bits of the force count", "CHCK_INTR", 0x10000, -1, "CHCK_INTR", nullptr},
        {"chosen on the panel without running it", "CHCK_EXTR", 0, 0, "CHCK_INTR", "内観確認"},
        {"a code the definitions lack", "NOT_THERE", -1, -1, "CHCK_INTR", nullptr},
    };
    for (const Step& st : steps) {
        QW_UICTL::SetStatusMessage(QStringLiteral("before"));
        MainWindow::SelectNaviByCommand(QString::fromLatin1(st.code), QStringLiteral("内観確認"),
                                        st.force, st.exec);
        EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QString::fromLatin1(st.current)) << st.what;
        EXPECT_EQ(status(), st.shown ? QString::fromUtf8(st.shown) : QStringLiteral("before"))
            << st.what;
    }

    QW_UICTL::SetStatusMessage(QStringLiteral("before"));
    MainWindow::DiagMenu_Click(3);
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("CHCK_INTR"));
    EXPECT_EQ(status(), QStringLiteral("before"));
    e2e::QuitRealWindow();
}

} // namespace

// A new document lays the open panel out again rather than toggling it: open it stays open,
// folded it stays folded.
TEST_F(NaviPanel, ANewDocumentLeavesThePanelAsItWas) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "folded");
        ShowPanel();
        if (!open)
            MainWindow::Menu(QStringLiteral("NaviPaletteMenu")).Action()->trigger();
        ASSERT_EQ(Materials().NaviShown, open);
        MainWindow::Menu(QStringLiteral("InitMenu")).Action()->trigger();
        EXPECT_EQ(Materials().NaviShown, open);
        EXPECT_EQ(Kxi_GetChildPartsNum(0), 0) << "the new document is empty";
    }
    e2e::QuitRealWindow();
}

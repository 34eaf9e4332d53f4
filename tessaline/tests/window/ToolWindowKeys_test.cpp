// Escape in the tool windows and dialogs, pressed where the focus is once the window opens: it
// cancels a window that has a cancel button and leaves one without as it is; and the light
// dialog's place on a screen the main window fills.
#include "RealWindowTest.h"

#include "app/Diag_IC.h"
#include "lighting/Lit_MainForm2.h"
#include "parts/Lev_WindowForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "viewpoints/Viw_NumericForm.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace tessaline;

namespace {

// Escape as a user's key comes once the window took the keys: to the focused control of that
// window, as its system window hands it on. The application-wide focus widget can still name
// the main window's control for a moment after the window became active on a loaded X server,
// so a key sent there would not be the user's. Nothing is processed after the key: a form that
// unloads is deleted once events are processed again, which in a modal loop comes only after
// the caller has read the form's result.
void PressEscape(QWidget& window) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window never took the keys";
    QApplication::processEvents();
    QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    if (QWidget* still = window.focusWidget())
        QApplication::sendEvent(still, &release);
}

using ToolWindowKeys = e2e::SampleWindowTest;

TEST_F(ToolWindowKeys, EscapeCancelsTheToolWindowsWithACancelButton) {
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        std::function<bool()> loaded;
    } cases[] = {
        {"視点数値設定",
         [] {
             Viw_NumericForm::ShowForm();
             return static_cast<QWidget*>(Viw_NumericForm::InstanceIfLoaded());
         },
         [] { return Viw_NumericForm::IsLoaded(); }},
        {"光源設定",
         [] {
             MainWindow::Menu(QStringLiteral("LightMenu")).Action()->trigger();
             return static_cast<QWidget*>(Lit_MainForm2::InstanceIfLoaded());
         },
         [] { return Lit_MainForm2::IsLoaded(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.open();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        PressEscape(*w);
        QApplication::processEvents();
        EXPECT_FALSE(c.loaded()) << "Escape left it open";
    }
    e2e::QuitRealWindow();
}

// The parts tree window and the interior-diagnosis guide have no cancel button: Escape closes
// neither (their close box does).
TEST_F(ToolWindowKeys, EscapeLeavesTheWindowsWithoutACancelButtonOpen) {
    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    QWidget* tree = Lev_WindowForm::InstanceIfLoaded();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree));
    PressEscape(*tree);
    QApplication::processEvents();
    EXPECT_TRUE(Lev_WindowForm::IsLoaded() && tree->isVisible()) << "Escape closed the parts tree";
    Lev_WindowForm::CloseWindow();
    QApplication::processEvents();

    bool open = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        PressEscape(d);
        open = d.isVisible();
        d.hide();
        return 0;
    });
    auto* guide = new Diag_ICGuide;
    EXPECT_EQ(guide->Execute(&MainWindowForm::Instance(), true), 0);
    EXPECT_TRUE(open) << "Escape closed the guide";
    ReleaseDiagForm(guide);
    e2e::QuitRealWindow();
}

// The light dialog keeps to the main window's lower-right corner, its whole frame (the
// window manager's frame included) on the screen's available area: with the main window's
// corner inside the area the dialog's frame ends there; with it past the area's edge, the
// dialog stops at the edge.
TEST_F(ToolWindowKeys, TheLightDialogOpensWholeOnTheScreen) {
    QWidget& main = MainWindowForm::Instance();
    const QRect area = main.screen()->availableGeometry();
    // How far the main window's corner lies past the area's.
    const QPoint cases[] = {{-60, -40}, {0, 0}, {60, 50}};
    for (const QPoint& beyond : cases) {
        SCOPED_TRACE(beyond.x());
        main.resize(area.width() * 2 / 3, area.height() * 2 / 3);
        QApplication::processEvents();
        const QRect frame = main.frameGeometry();
        main.move(main.pos() + (area.bottomRight() + beyond - frame.bottomRight()));
        QApplication::processEvents();
        const bool mainInside = area.contains(main.frameGeometry());
        MainWindow::Menu(QStringLiteral("LightMenu")).Action()->trigger();
        Lit_MainForm2* dialog = Lit_MainForm2::InstanceIfLoaded();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QApplication::processEvents();
        const QRect placed = dialog->frameGeometry();
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " "
                                           << placed.width() << " x " << placed.height();
        if (mainInside) {
            EXPECT_EQ(placed.bottomRight(), main.frameGeometry().bottomRight());
        }
        dialog->CancelCmd->click();
        QApplication::processEvents();
    }
    e2e::QuitRealWindow();
}

} // namespace

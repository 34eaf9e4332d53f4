// The light dialog on the real window: opened by its menu item on the sample room, the fill
// light unticked and OK pressed switches the light off in the engine, leaves one undo step and
// darkens the perspective pane.
#include "RealWindowTest.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/LightPaletteHooks.h"
#include "lighting/LightViewControl.h"
#include "lighting/Lit_MainForm2.h"
#include "materials/NaviModes.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <cmath>

#include <QAction>
#include <QTabBar>
#include <QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace tessaline;

namespace {

int BrightPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) >= 128 ? 1 : 0;
    return n;
}

QImage Perspective() {
    PictureBox& box = MainWindowForm::Instance().DrawAreaPicture(3);
    return box.Image().copy(0, 0, box.width(), box.height());
}

int32_t LightNamed(const QString& wanted) {
    char name[512] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        if (QString::fromUtf8(name) == wanted)
            return l;
    return -1;
}

using LightDialog = e2e::SampleWindowTest;

TEST_F(LightDialog, UntickingTheFillLightAndOkSwitchesItOffInOneUndoStep) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    const int32_t fill = LightNamed(QStringLiteral("補助光"));
    ASSERT_GE(fill, 0);
    ASSERT_EQ(Kxi_GetLightSwitch(fill), 1);
    const int brightBefore = BrightPixels(Perspective());
    const int32_t levelsBefore = Undo().UndoLevel();

    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("LightMenu")).Enabled());
    MainWindow::Menu(QStringLiteral("LightMenu")).Action()->trigger();
    Lit_MainForm2* dialog = Lit_MainForm2::InstanceIfLoaded();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(Shell().CommandMode, CommandMode::LightDialog);
    EXPECT_EQ(Shell().LightDialogOpen, -1);
    QList<QListWidgetItem*> items =
        dialog->LightList->findItems(QStringLiteral("補助光"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(dialog->LightList->item(0)->text(), QStringLiteral("太陽光源"));
    ASSERT_EQ(items[0]->checkState(), Qt::Checked);
    items[0]->setCheckState(Qt::Unchecked);
    // The engine follows the tick at once; the parameter controls of an unlit light are off.
    EXPECT_EQ(Kxi_GetLightSwitch(fill), 0);
    EXPECT_FALSE(dialog->HSVValue(0).isEnabled());
    EXPECT_TRUE(dialog->RestoreCmd->isEnabled());

    dialog->OKCmd->click();
    e2e::Settle(engine);
    EXPECT_FALSE(Lit_MainForm2::IsLoaded());
    EXPECT_EQ(Shell().LightDialogOpen, 0);
    EXPECT_EQ(Kxi_GetLightSwitch(fill), 0);
    EXPECT_EQ(Undo().UndoLevel(), levelsBefore + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源設定"));
    EXPECT_EQ(Undo().UndoType(1), 29);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);
    const int brightAfter = BrightPixels(Perspective());
    EXPECT_LT(brightAfter, brightBefore);
    e2e::QuitRealWindow();
}

// The fall-off button of the light dialog (shown when "SpotFallOffCmdVisible" is 1) passes the
// stored spot fall-off and cone of both libraries to the engine; a text that is no number passes
// its default.
TEST_F(LightDialog, TheFallOffButtonPassesTheStoredSpotSettings) {
    e2e::Settle(engine);
    struct Case {
        int32_t force;
        const char *gl, *dx, *theta, *phi;
        float glWant, dxWant, thetaWant, phiWant;
    };
    const Case cases[] = {{0, "7.5", "0.25", "0.75", "1.5", 7.5f, 0.25f, 0.75f, 1.5f},
                          {1, "abc", "", "x", "2", 12.0f, 0.5f, 0.5f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gl);
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "SpotFallOffCmdVisible", 1);
        Kxi_RegSetValueLong(key, "SpotForceFallOff", c.force);
        Kxi_RegSetValueString(key, "SpotGLFallOff", c.gl);
        Kxi_RegSetValueString(key, "SpotDXFallOff", c.dx);
        Kxi_RegSetValueString(key, "SpotDXSpotThetaFact", c.theta);
        Kxi_RegSetValueString(key, "SpotDXSpotPhiFact", c.phi);
        Kxi_RegCloseKey(key);
        MainWindow::Menu(QStringLiteral("LightMenu")).Action()->trigger();
        Lit_MainForm2* dialog = Lit_MainForm2::InstanceIfLoaded();
        ASSERT_NE(dialog, nullptr);
        dialog->Lit_Tab->setCurrentIndex(2); // "他"
        ASSERT_TRUE(dialog->UpdateFallOffCmd->isVisible());
        QTest::mouseClick(dialog->UpdateFallOffCmd, Qt::LeftButton);
        float gl = 0, dx = 0, theta = 0, phi = 0;
        Kxi_GetFallOff(1, &gl);
        Kxi_GetFallOff(2, &dx);
        Kxi_GetSpotLightCone(&theta, &phi);
        EXPECT_EQ(Kxi_GetForceFallOff(), c.force);
        EXPECT_FLOAT_EQ(gl, c.glWant);
        EXPECT_FLOAT_EQ(dx, c.dxWant);
        EXPECT_FLOAT_EQ(theta, c.thetaWant);
        EXPECT_FLOAT_EQ(phi, c.phiWant);
        dialog->CancelCmd->click();
        ASSERT_FALSE(Lit_MainForm2::IsLoaded());
    }
    e2e::QuitRealWindow();
}

// A drag in a pane moves the light palette's light only while the light dialog is closed; while
// it is open the drag is the dialog's, and with no entry of its list current no light moves.
TEST_F(LightDialog, WithTheDialogOpenADragNeverMovesThePalettesLight) {
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_NE(c.LightPalette, nullptr);
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_LIGT"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Lights);
    ASSERT_TRUE(c.LightPaletteBase->isVisible());
    const int32_t fill = LightNamed(QStringLiteral("補助光"));
    ASSERT_GE(fill, 0);
    struct Row {
        bool dialogOpen;
        bool moves;
    };
    const Row rows[] = {{false, true}, {true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dialogOpen ? "dialog open" : "dialog closed");
        c.LightPalette->SelectLightByIndex(fill);
        ASSERT_EQ(c.LightPalette->CurrentEntry().light, fill);
        if (row.dialogOpen) {
            LIT_MAIN::OpenLightDialog(0);
            ASSERT_EQ(Shell().LightDialogOpen, -1);
            LIT_MAIN::state().CurrentLightEntry = LIT_MAIN::state().LightEntryCount;
        }
        KxLightRecord before{}, after{};
        char name[512] = {};
        Kxi_GetLight(fill, &before, name);
        LIT_MAIN::DragLight(0, 140, 60, 60, 60);
        Kxi_GetLight(fill, &after, name);
        if (row.dialogOpen)
            LIT_MAIN::CloseLightDialog();
        const float moved = std::fabs(after.location[0] - before.location[0]) +
                            std::fabs(after.location[1] - before.location[1]) +
                            std::fabs(after.location[2] - before.location[2]);
        EXPECT_EQ(moved > 0.01f, row.moves) << moved;
    }
    e2e::QuitRealWindow();
}

// Entering the light palette's edit mode first ends a measure, so that leaving the edit goes back
// to selecting; leaving it leaves a measure running.
TEST_F(LightDialog, OnlyEnteringTheLightEditEndsAMeasure) {
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_LIGT"), false);
    ASSERT_TRUE(c.LightPaletteBase->isVisible());
    QW_UICTL::SetCommandMode(CommandMode::Measure);
    MainWindow::SetLightEditMode(false);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Measure);
    MainWindow::SetLightEditMode(true);
    EXPECT_EQ(Shell().CommandMode, CommandMode::LightPalette);
    MainWindow::SetLightEditMode(false);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    e2e::QuitRealWindow();
}

} // namespace

// The material dialogs on the real window with the sample room: Ctrl+M on a shape of the room
// opens the colour editor, a changed value reaches the engine colour and the panes at once, and Cancel
// gives the colour back exactly, with no undo step left.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "materials/COL_MAIN.h"
#include "materials/Col_MainForm2.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tltest/gl.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstring>

using namespace tessaline;

namespace {

KxColorInfo EngineColour(int32_t index) {
    KxColorInfo c{};
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(index, &c, name);
    return c;
}

QString UndoCaption() {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption();
}

TEST(MaterialDialogsWindow, CtrlMEditsTheColourLiveAndCancelGivesItBack) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    int32_t iw = 0, ih = 0;
    if (Kxi_GetDrawImage(3, &iw, &ih, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");
    }
    e2e::Settle(engine);
    MainWindowForm::Instance().activateWindow();
    const int32_t room = e2e::ChildNamed(0, "ダイニング");
    ASSERT_GE(room, 0);
    MainWindow::Controls().MainToolBar->PressButton(0);
    QPointF roomAt;
    ASSERT_TRUE(e2e::PlanPoint(room, roomAt));
    e2e::Click(view::Pane(2), roomAt);
    ASSERT_EQ(CurrentSelection().SelectedPart, room);
    // Into the room, then a click on one of its own shapes (a wall or the floor).
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(CurrentSelection().LevelPart, room);
    PictureBox* persp = view::Pane(3);
    for (double fy : {0.5, 0.7, 0.3, 0.85}) {
        for (double fx : {0.5, 0.2, 0.8, 0.35, 0.65}) {
            if (CommandMode != 4)
                e2e::Click(persp, QPointF(persp->width() * fx, persp->height() * fy));
        }
    }
    ASSERT_EQ(CommandMode, 4) << "a shape of the room is selected";
    const QString undoBefore = UndoCaption();

    int shown = 0;
    int32_t edited = -1;
    KxColorInfo before{};
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("Col_MainForm2"));
        auto& d = dynamic_cast<Col_MainForm2::Dialog&>(dialog);
        edited = COL_MAIN::CurrentIndex;
        EXPECT_GE(edited, 0);
        before = EngineColour(edited);
        engine.Reset();
        // A transparency of 40 through its field, as a user types it and leaves the field.
        d.Col_Tab->setCurrentIndex(2);
        QLineEdit& field = d.ValueText(7);
        field.setFocus();
        field.setText(QStringLiteral("40"));
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_FLOAT_EQ(EngineColour(edited).opacity, 0.6f) << "applied to the engine at once";
        EXPECT_GT(engine.Draws(), 0) << "the panes were redrawn";
        d.CancelCmd->click();
        return 0;
    });
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("EditAttributeSubMenu"), 2).Enabled());
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(shown, 1) << "Ctrl+M opens the colour editor";
    ASSERT_GE(edited, 0);
    const KxColorInfo after = EngineColour(edited);
    EXPECT_EQ(std::memcmp(&before, &after, offsetof(KxColorInfo, pad)), 0)
        << "Cancel gives the colour back exactly";
    EXPECT_EQ(UndoCaption(), undoBefore) << "no undo step is left";
    EXPECT_EQ(Col_MainForm2::Dialog::InstanceIfLoaded(), nullptr);
    e2e::QuitRealWindow();
}

} // namespace

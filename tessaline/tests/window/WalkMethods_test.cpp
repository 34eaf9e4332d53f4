// The walk methods on the real window's walk palette: the texts of each method's set, the custom
// set kept from what the user typed, the cover over the step-threshold slider for the flying
// methods, and the step threshold's limits.
#include "RealWindow.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "animation/qw_main/walk_methods.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/walk_params.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "../shell/EngineScene.h"

#include <controls/ImageControl.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

QString Text(int16_t i) {
    return MainWindow::Controls().WalkSliderText(i).text();
}

TEST(WalkMethods, TextsFollowTheSetAndTheCustomSetKeepsWhatWasTyped) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    QW_MAIN::LoadWalkParameters();
    const QW_MAIN::WalkParameterSet walk = Shell().WalkParameters[0];
    QW_MAIN::SetWalkMethod(5);
    EXPECT_EQ(Text(0), QStringLiteral("40")) << "400 mm shows as 40";
    EXPECT_EQ(Text(3), QStringLiteral("10"));
    MainWindow::Controls().WalkSliderText(0).setText(QStringLiteral("170"));
    QW_MAIN::SetWalkMethod(0);
    EXPECT_FLOAT_EQ(Shell().CustomWalkParameters.EyeHeight, 1700);
    EXPECT_EQ(Text(0), QStringLiteral("150"));
    EXPECT_EQ(Text(3), QStringLiteral("45"));
    float tall = 0, mm = 1500;
    Kxi_GetTall(&tall);
    EXPECT_FLOAT_EQ(tall, QW_MAIN::ToDisplayUnit(mm)) << "the engine stands at the eye height";
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("MethodCheck"), 0).Checked());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("MethodCheck"), 5).Checked());
    QW_MAIN::SetWalkMethod(1);
    EXPECT_TRUE(Animation().BarrierFreeMode);
    EXPECT_EQ(Shell().WalkParameters[0], walk) << "leaving a built-in set changes nothing";
    QW_MAIN::SetWalkMethod(5);
    EXPECT_FALSE(Animation().BarrierFreeMode);
    EXPECT_EQ(Text(0), QStringLiteral("170"));
    e2e::QuitRealWindow();
}

TEST(WalkMethods, FlyingCoversTheStepThresholdAndItsLimitsHold) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    QW_MAIN::LoadWalkParameters();
    auto& c = MainWindow::Controls();
    struct Case {
        int16_t method;
        int32_t kind;
        bool textEnabled;
    } cases[] = {{2, 0, false}, {3, -1, false}, {4, 1, true}};
    for (const Case& m : cases) {
        QW_MAIN::SetWalkMethod(m.method);
        int32_t first = 0, kind = 9;
        Kxi_GetWalkThroughMode(&first, &kind);
        EXPECT_EQ(kind, m.kind) << m.method;
        EXPECT_EQ(c.WalkSliderText(3).isEnabled(), m.textEnabled) << m.method;
        EXPECT_EQ(Animation().CurrentWalkMethod, m.method);
    }

    struct Threshold {
        float in, out;
        float thumb;
        const char* text;
    } thresholds[] = {
        {0, 0.01f, Animation().WalkSliderBottom, "0"},
        {250, 100, Animation().WalkSliderTop, "100"},
        {50, 50, Animation().WalkSliderTop + Animation().WalkSliderSpan / 2, "50"},
    };
    for (const Threshold& t : thresholds) {
        float v = t.in;
        EXPECT_EQ(QW_MAIN::SetWalkThreshold(v), 0) << "the engine takes it";
        EXPECT_FLOAT_EQ(v, t.out) << t.in;
        EXPECT_EQ(c.WalkSlider(3).y(), int(std::lround(t.thumb))) << t.in;
        EXPECT_EQ(Text(3), QString::fromLatin1(t.text)) << t.in;
    }
    e2e::QuitRealWindow();
}

// The start hands the stored step threshold to the walk slider: the default 450 is above the
// slider's range and shows as its largest, 100, at the top; a stored 30 shows as 30. The stored
// value itself is kept.
TEST(WalkMethods, TheStartPassesTheStoredStepThreshold) {
    struct Case {
        const char* stored; // nullptr: none stored, the default written
        float kept;
        const char* text;
        bool top;
    } cases[] = {{nullptr, 450, "100", true}, {"30", 30, "30", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        if (k.stored)
            Kxi_RegSetValueString(key, "Threshold", k.stored);
        else
            Kxi_RegDeleteValue(key, "Threshold");
        Kxi_RegCloseKey(key);
        ASSERT_TRUE(e2e::StartRealWindow(QString()));
        EXPECT_FLOAT_EQ(Shell().WalkThreshold, k.kept);
        EXPECT_EQ(Text(3), QString::fromLatin1(k.text));
        const int top = int(std::lround(Animation().WalkSliderTop));
        EXPECT_EQ(MainWindow::Controls().WalkSlider(3).y() == top, k.top);
        e2e::QuitRealWindow();
    }
}

// The engine's camera-mark diagrams go when the program takes the drawing back; the current
// walk path follows the drawing mode.
TEST(WalkMethods, DrawLinesModeAndTheCurrentWalkPath) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto exists = [](int32_t pane, int32_t number) {
        return Kxi_SetDiagramVisible(pane, number, 1) == 0;
    };
    auto make = [] {
        for (int32_t pane = 0; pane <= 3; ++pane)
            for (int32_t number : {0, 1, 3, 5})
                Kxi_CreateDiagram(pane, number, 1);
    };
    QW_MAIN::SetDrawLinesMode(1);
    make();
    QW_MAIN::SetDrawLinesMode(1);
    EXPECT_TRUE(exists(2, 1)) << "an unchanged mode leaves them";
    QW_MAIN::SetDrawLinesMode(0);
    for (int32_t pane = 0; pane <= 3; ++pane) {
        for (int32_t number : {0, 1, 3})
            EXPECT_FALSE(exists(pane, number)) << pane << " " << number;
        EXPECT_TRUE(exists(pane, 5)) << "other diagrams stay";
    }
    make();
    QW_MAIN::SetDrawLinesMode(1);
    EXPECT_TRUE(exists(0, 0)) << "from 0 to 1 nothing is removed";

    int32_t path = 1;
    QW_MAIN::SetCurrentWalkPath(path);
    int32_t current = 0;
    Kxi_GetCurrentLead(&current);
    EXPECT_EQ(current, -1) << "paths 0 and 1 are never made current";
    e2e::QuitRealWindow();
}

// The walk palette's sliders in the walk-through: the eye height's raise button held steps the
// eye up by whole 100 mm, its pressed picture shown, until it is let go, and Ctrl+Down steps
// it down as long as it is held; the field-of-view thumb dragged sets the camera at once, and a
// value typed with Enter glides the camera there.
TEST(WalkMethods, ASliderButtonStepsWhileHeldAndATypedFieldOfViewGlides) {
    ASSERT_TRUE(e2e::StartRealWindow(QString(TL_SAMPLE_MODEL)));
    auto& c = MainWindow::Controls();
    MainWindow::Menu(QStringLiteral("StartWalkThrough")).Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000)
            QTest::qWait(10);
        return done();
    };
    // Let the walk's own start glide end first.
    ASSERT_TRUE(waitFor([] { return Animation().WarpInProgress == 0; }));
    auto eye = [](float* fov = nullptr) {
        const tessaline::testing::CurrentCamera camera = tessaline::testing::ReadCurrentCamera();
        if (fov)
            *fov = camera.fov;
        return camera.eye;
    };
    float tall0 = 0;
    Kxi_GetTall(&tall0);
    const KxVec3 e0 = eye();
    controls::ImageControl& raise = c.WalkPaletteBtn(0);
    ASSERT_TRUE(raise.isVisible());
    const QString before = Text(0);
    QTest::mousePress(&raise, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(raise.pixmap().isNull()) << "the pressed picture";
    EXPECT_TRUE(waitFor([&] { return Text(0) != before; })) << "the held button steps";
    QTest::mouseRelease(&raise, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(MainWindowForm::Instance().SliderTimer->Enabled());
    EXPECT_TRUE(raise.pixmap().isNull());
    float tall1 = 0;
    Kxi_GetTall(&tall1);
    const float mm = QW_MAIN::FromDisplayUnit(tall1);
    EXPECT_EQ(Text(0).toDouble() * 10, std::round(mm));
    EXPECT_EQ(std::fmod(std::round(mm), 100.0), 0) << "whole 100 mm steps";
    EXPECT_GT(tall1, tall0);
    EXPECT_NEAR(eye().z - e0.z, tall1 - tall0, 0.5) << "the eye rose with the walk height";

    // Ctrl+Down held does the same by the key, down, until the key is let go.
    const QString raised = Text(0);
    QTest::keyPress(&MainWindowForm::Instance(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return Text(0) != raised; })) << "the held key steps";
    QTest::keyRelease(&MainWindowForm::Instance(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_FALSE(MainWindowForm::Instance().SliderTimer->Enabled());
    EXPECT_LT(Text(0).toDouble(), raised.toDouble());

    // The field-of-view thumb dragged up: the camera widens at once, the box and the menu
    // follow.
    controls::ImageControl& thumb = c.WalkSlider(2);
    const int top0 = thumb.y();
    QTest::mousePress(&thumb, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QMouseEvent drag(QEvent::MouseMove, QPointF(4, 4 - 12), thumb.mapToGlobal(QPointF(4, -8)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&thumb, &drag);
    QTest::mouseRelease(&thumb, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4 - 12));
    EXPECT_EQ(Animation().SliderDrag, 0);
    ASSERT_LT(thumb.y(), top0);
    const double dragged = MainWindow::WalkSliderValueAt(2, float(thumb.y()));
    float draggedFov = 0;
    eye(&draggedFov);
    EXPECT_NEAR(draggedFov, dragged, 1e-3);
    EXPECT_EQ(c.WalkSliderText(2).text(), QString::number(std::lround(dragged)));
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("FovyMenu"))
                    .Caption()
                    .contains(QString::number(dragged, 'f', 2)));

    // A field of view typed with Enter: the box keeps it and the camera glides to it.
    QLineEdit& fovText = c.WalkSliderText(2);
    fovText.setText(QStringLiteral("45"));
    QTest::keyClick(&fovText, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] {
        float fov = 0;
        eye(&fov);
        return std::fabs(fov - 45) < 0.01f;
    })) << "the camera reaches the typed field of view";
    EXPECT_EQ(fovText.text(), QStringLiteral("45"));
    MainWindow::Menu(QStringLiteral("StopWalkThrough")).Action()->trigger();
    e2e::QuitRealWindow();
}

} // namespace

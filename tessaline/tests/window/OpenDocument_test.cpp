// File > Open in the real window readies it as a start with that file does: the same pictures
// in the four panes (lit, not black), the same status texts, lights and saved camera.
#include "../documents/FileDialogAnswer.h"
#include "RealWindowTest.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_startview.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace tessaline;

namespace {

// One snapshot of the state the open has to restore. The first test takes it once after the start
// and once after the open and compares the two field by field, so a new field needs its own
// expectation there.
struct Readied {
    std::array<QImage, 4> panes;
    QString grid, base;
    std::vector<int32_t> lightSwitches;
    KxVec3 savedEye{};
    PaletteKind paletteType = PaletteKind::None;
};

Readied Capture() {
    Readied r;
    auto& w = MainWindowForm::Instance();
    for (int16_t i = 0; i < 4; ++i) {
        PictureBox& box = w.DrawAreaPicture(i);
        // The copy always has the box's size: QImage::copy cuts a larger image and fills the area
        // beyond a smaller one. It also detaches the snapshot from later painting.
        r.panes[i] = box.Image().copy(0, 0, box.width(), box.height());
    }
    r.grid = QW_UICTL::StatusPanelText(QStringLiteral("GridInterval"));
    r.base = QW_UICTL::StatusPanelText(QStringLiteral("BaseSize"));
    char name[512] = {};
    // A negative index ends the walk. Switches are stored in the order the engine lists the
    // lights, so comparing two vectors checks the count and the order as well as the values.
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        r.lightSwitches.push_back(Kxi_GetLightSwitch(l));
    r.savedEye = View().StartView.eye;
    r.paletteType = Shell().PaletteType;
    return r;
}

// Mean difference of the colour channels, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
    // Images that can't be compared get the largest difference, which fails the caller's limit.
    // The check also keeps pixel() within both images and the divisor below above zero.
    if (a.size() != b.size() || a.isNull())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // For example, (10, 20, 30) against (13, 20, 24) adds 3 + 0 + 6 = 9, and a pane of
            // only that pixel gives 9 / 3 = 3.0.
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Share of pixels with a grey value below 24, from 0 to 1. MeanDifference can't tell two equally
// black panes from two equally lit ones; this can.
double DarkShare(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 24 ? 1 : 0;
    return double(dark) / (image.width() * image.height());
}

using OpenDocument = e2e::RealWindowTest;

TEST_F(OpenDocument, FileOpenReadiesTheWindowAsAStartWithTheFile) {
    const QString sample = QStringLiteral(TL_SAMPLE_MODEL);
    ASSERT_TRUE(e2e::StartRealWindow(sample));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    const Readied started = Capture();
    // Two empty results would compare equal later and prove nothing, so the start must have
    // delivered something first.
    ASSERT_FALSE(started.grid.isEmpty());
    ASSERT_FALSE(started.lightSwitches.empty());

    // What the open must put right again.
    QW_UICTL::SetStatusPanelText(QStringLiteral("GridInterval"), QStringLiteral("stale"));
    // Without these marks the values left from the start would still be standing, and the
    // comparison would pass even if the open set nothing.
    QW_UICTL::SetStatusPanelText(QStringLiteral("BaseSize"), QStringLiteral("stale"));
    View().StartView = {};

    int dialogs = 0;
    // The runner has to exist before the menu action is triggered, because it answers the file
    // dialog that the action brings up.
    ui::ScopedModalRunner chooser([&](QDialog& d) {
        ++dialogs;
        return tessaline::testing::OpenInFileDialog(d, QFileInfo(sample).absolutePath(), sample);
    });
    MainWindow::Menu(QStringLiteral("OpenMenu")).Action()->trigger();
    e2e::Settle(engine);
    // Fails when no dialog came up and also when a second one followed the file chooser.
    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(Shell().FilePath, QFileInfo(sample).absoluteFilePath());

    const Readied opened = Capture();
    for (int16_t i = 0; i < 4; ++i) {
        // The limit leaves room for slight drawing differences: every channel off by 1 gives 1.0
        // and passes, while 1% of the pixels turned from black to white gives 2.55 and fails.
        EXPECT_LT(MeanDifference(started.panes[i], opened.panes[i]), 2.0) << "pane " << i;
        EXPECT_LT(DarkShare(opened.panes[i]), 0.2) << "pane " << i << " is drawn dark";
    }
    EXPECT_EQ(opened.grid, started.grid);
    EXPECT_EQ(opened.base, started.base);
    EXPECT_EQ(opened.lightSwitches, started.lightSwitches);
    EXPECT_FLOAT_EQ(opened.savedEye.x, started.savedEye.x);
    EXPECT_FLOAT_EQ(opened.savedEye.y, started.savedEye.y);
    EXPECT_FLOAT_EQ(opened.savedEye.z, started.savedEye.z);
    EXPECT_EQ(opened.paletteType, started.paletteType);
    e2e::QuitRealWindow();
}

// Ctrl+N on the sample room: the window is titled untitled as soon as the command returns, and
// the panes are painted again afterwards.
TEST_F(OpenDocument, NewIsUntitledAtOnceAndThePanesArePaintedAgain) {
    const QString sample = QStringLiteral(TL_SAMPLE_MODEL);
    ASSERT_TRUE(e2e::StartRealWindow(sample));
    e2e::Settle(engine);
    auto& w = MainWindowForm::Instance();
    EXPECT_EQ(w.windowTitle(), QFileInfo(sample).fileName() + QStringLiteral(" - Tessalux "));
    // The plan and elevations keep the flag that lets their camera lines be drawn.
    for (int pane = 0; pane < 3; ++pane)
        ASSERT_TRUE(View().PanePainted[size_t(pane)]) << pane;
    Shell().EditFlag = 0;
    // Qt matches a window's shortcuts only while that window is active, so this comes before the
    // key press.
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    // Read before Settle, since a title set only by later event processing would not meet the rule
    // above.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("無題 - Tessalux "));
    EXPECT_TRUE(Shell().FilePath.isEmpty());
    e2e::Settle(engine);
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_TRUE(View().PanePainted[size_t(pane)]) << "pane " << pane << " painted again";
    e2e::QuitRealWindow();
}

// Ctrl+N after the user changed the display state: the view modes, the walk speed, the
// perspective plane and the outline drawing start again as the program's first start set them.
TEST_F(OpenDocument, NewStartsFromTheInitialDisplayState) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    auto& w = MainWindowForm::Instance();
    // A failed ASSERT inside the lambda leaves only the lambda, not the test. The checks after the
    // calls are what stop the test if a choice had no effect.
    auto choose = [](const char* name, int16_t index) {
        MenuItem& item = MainWindow::Menu(QString::fromLatin1(name), index);
        ASSERT_TRUE(item.Enabled()) << name << index;
        item.Action()->trigger();
    };
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_F6, Qt::ControlModifier); // まわりを見るモード
    // Each setting is first moved away from its initial value and, where a menu or key does it,
    // confirmed. Otherwise the expectations after Ctrl+N could hold without any reset.
    ASSERT_EQ(Shell().PerspectiveViewMode, 5);
    choose("SpeedSelectMenu", 1);
    ASSERT_EQ(MainWindow::Menu(QStringLiteral("SpeedMenu")).Caption(),
              QStringLiteral("速度(10) (&V)"));
    choose("PersAxisSetMenu", 2);
    ASSERT_EQ(CurrentSelection().PerspectivePlane, 2);
    // Set directly instead of through the menu action, so the engine flag and the menu tick are
    // changed separately; both are checked after the command.
    Kxi_SetOutlineFlag(1);
    MainWindow::Menu(QStringLiteral("OutlineModeMenu")).SetChecked(true);

    Shell().EditFlag = 0;
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Shell().PerspectiveViewMode, 8);
    // Both entries are checked because ticking 8 without clearing 5 would leave two modes marked.
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PerspectiveViewChange"), 8).Checked());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("PerspectiveViewChange"), 5).Checked());
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("SpeedMenu")).Caption(),
              QStringLiteral("速度(5) (&V)"));
    // The caption's 5 corresponds to -500 in the walk state, so a reset of the caption alone would
    // not be enough.
    EXPECT_FLOAT_EQ(Animation().WalkCtlClass.WalkingSpeed, -500.0f);
    EXPECT_EQ(CurrentSelection().PerspectivePlane, 0);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PersAxisSetMenu"), 0).Checked());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("PersAxisSetMenu"), 2).Checked());
    EXPECT_EQ(Kxi_GetOutlineFlag(), 0);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("OutlineModeMenu")).Checked());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("無題 - Tessalux "));
    e2e::QuitRealWindow();
}

} // namespace

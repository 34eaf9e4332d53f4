// The video command on the loaded main window, its file dialog answered: the frames are drawn
// without the coordinate axes, which come back afterwards, and a separate top-most surface is
// never larger than the screen.
#include "../ui/MainWindowFixture.h"

#include "animation/AnimationState.h"
#include "animation/VideoOutput.h"
#include "animation/WalkState.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// Writes down the coordinate-axis switch each time pane 3 is bound to a surface.
class BindingWatch : public view::ViewEngine {
public:
    int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t r, int32_t mode) override {
        if (pane == 3 && window != ownWindow)
            axesAtBinding.push_back(View().AxisDisplay);
        return ViewEngine::InitDrawEx(window, pane, flags, r, mode);
    }
    int32_t ownWindow = 0;
    std::vector<int16_t> axesAtBinding;
};

class VideoOutput : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        const int32_t lead = Kxi_CreateLead();
        const KxVec3 d{0, 1, 0};
        for (int i = 0; i < 3; ++i) {
            const KxVec3 e{float(i) * 2000, 0, 1500};
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &e, &d, 60, 0, 1000, i < 2 ? 1 : 0);
        }
        const KxVec3 e0{0, 0, 1500};
        Kxi_SetView(lead, 0, &e0, &d, 60, 0, 1000, "散歩");
        Animation().PlayPathIndex = lead;
    }
    void TearDown() override {
        Shell().DrawWindows[3] = saved;
        LoadedMainWindow::TearDown();
    }
    // Runs the command with its dialog answered: the file, a size and no frames to write.
    void Run(const QString& file, int width, int height) {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
            if (!name || answered++ > 0)
                return 0;
            name->setText(file);
            d.findChild<QSpinBox*>(QStringLiteral("VideoWidth"))->setValue(width);
            d.findChild<QSpinBox*>(QStringLiteral("VideoHeight"))->setValue(height);
            d.findChild<QDoubleSpinBox*>(QStringLiteral("StartTime"))->setValue(0);
            d.findChild<QDoubleSpinBox*>(QStringLiteral("EndTime"))->setValue(0);
            d.accept();
            return d.result();
        });
        tltest::MessageBoxScript boxes({1});
        MainWindow::AVIOutputMenu_Click();
        EXPECT_EQ(answered, 1) << "the dialog was answered";
    }
    QW_MAIN::DrawWindowInfo saved = Shell().DrawWindows[3];
    int answered = 0;
    QTemporaryDir dir;
};

TEST_F(VideoOutput, TheFramesLeaveTheAxesOutAndTheSwitchComesBack) {
    BindingWatch engine;
    engine.ownWindow = view::PaneWindowHandle(3);
    view::ScopedViewEngine use(engine);
    View().AxisDisplay = 1;
    Run(dir.filePath(QStringLiteral("axes.avi")), 320, 240);
    ASSERT_FALSE(engine.axesAtBinding.empty()) << "the surface took the pane's drawing";
    for (int16_t axes : engine.axesAtBinding)
        EXPECT_EQ(axes, 0);
    EXPECT_EQ(View().AxisDisplay, 1);
}

TEST_F(VideoOutput, ASeparateSurfaceIsNoLargerThanTheScreen) {
    Shell().DrawWindows[3].LibraryType = 2;
    Shell().DrawWindows[3].DrawFlags |= 0x0100;
    const QSize screen = MainWindowForm::Instance().screen()->size();
    const int wide = std::min(7680, screen.width() + 200), tall = screen.height() + 100;
    Run(dir.filePath(QStringLiteral("screen.avi")), wide, tall);
    EXPECT_EQ(Animation().VideoJob.Width, screen.width());
    EXPECT_EQ(Animation().VideoJob.Height, screen.height());
}

// A target without write permission is refused as read-only before anything is written, also
// for a user whose rights would let the file be replaced, and the dialog opens again.
TEST_F(VideoOutput, AReadOnlyTargetIsRefusedAndTheDialogOpensAgain) {
    const QString file = dir.filePath(QStringLiteral("kept.avi"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    int dialogs = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        if (!name || dialogs++ > 0)
            return 0;
        name->setText(file);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("EndTime"))->setValue(0);
        d.accept();
        return d.result();
    });
    tltest::MessageBoxScript boxes({1, 1});
    MainWindow::AVIOutputMenu_Click();
    EXPECT_EQ(dialogs, 2) << "the dialog opened again";
    ASSERT_FALSE(boxes.requests().empty());
    EXPECT_EQ(boxes.requests()[0].text,
              QStringLiteral("「%1」は、\n読み取り専用ファイルのため保存ができません。")
                  .arg(file)
                  .toStdString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
}

// The walk palette's video button answers a press of any mouse button while the command is
// available: the pressed picture, then on release the video command's dialog.
TEST_F(VideoOutput, TheVideoButtonAnswersAnyMouseButton) {
    MainWindow::ConnectWalkPalette();
    controls::ImageControl* av = MainWindow::Controls().AVCmd;
    ASSERT_NE(av, nullptr);
    MainWindow::Menu(QStringLiteral("AVIOutputMenu")).SetEnabled(true);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        int dialogs = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (d.findChild<QLineEdit*>(QStringLiteral("FileName")))
                ++dialogs;
            return 0;
        });
        auto send = [&](QEvent::Type type) {
            const QPointF p(3, 3);
            QMouseEvent m(type, p, av->mapToGlobal(p), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(av, &m);
        };
        av->LoadPicture(QString());
        send(QEvent::MouseButtonPress);
        EXPECT_EQ(QFileInfo(av->PicturePath()).fileName(), "palwalkc14.bmp") << button;
        send(QEvent::MouseButtonRelease);
        EXPECT_EQ(dialogs, 1) << "the video command ran for button " << button;
        EXPECT_TRUE(av->PicturePath().isEmpty()) << button;
    }
}

} // namespace

// The video command on the loaded main window, its file dialog answered: the frames are drawn
// without the coordinate axes, which come back afterwards, and a separate top-most surface is
// never larger than the screen.
#include "../ui/MainWindowFixture.h"

#include "animation/AnimationState.h"
#include "animation/VideoOutput.h"
#include "animation/WalkState.h"
#include "shell/KxRegistClass.h"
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
#include <qtforms/PictureBox.h>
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
    // Runs the command with its dialog answered: the file, a size and the time from 0 to `end`
    // (no frames to write by default); gives the message boxes it showed, each answered OK.
    std::vector<platform::MessageBoxRequest> Run(const QString& file, int width, int height,
                                                 double end = 0,
                                                 std::vector<int32_t> answers = {platform::IDOK}) {
        answered = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
            if (!name || answered++ > 0)
                return 0;
            name->setText(file);
            d.findChild<QSpinBox*>(QStringLiteral("VideoWidth"))->setValue(width);
            d.findChild<QSpinBox*>(QStringLiteral("VideoHeight"))->setValue(height);
            d.findChild<QDoubleSpinBox*>(QStringLiteral("StartTime"))->setValue(0);
            d.findChild<QDoubleSpinBox*>(QStringLiteral("EndTime"))->setValue(end);
            d.accept();
            return d.result();
        });
        tltest::MessageBoxScript boxes(std::move(answers));
        MainWindow::AVIOutputMenu_Click();
        EXPECT_EQ(answered, 1) << "the dialog was answered";
        return boxes.requests();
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

// The status text as each frame of pane 3 is drawn: at the draw of frame i the text of frame
// i - 1.
class FrameWatch : public view::ViewEngine {
public:
    int32_t Draw(int32_t pane) override {
        Note(pane);
        return ViewEngine::Draw(pane);
    }
    int32_t Redraw(int32_t pane) override {
        Note(pane);
        return ViewEngine::Redraw(pane);
    }
    void Note(int32_t pane) {
        const int32_t frame = Animation().VideoJob.NextFrame;
        if (pane == 3 && frame > 0 && (texts.empty() || frame != lastFrame))
            texts << QW_UICTL::StatusPanelText(QStringLiteral("Message"));
        lastFrame = frame;
    }
    QStringList texts;
    int32_t lastFrame = -1;
};

// A video of no frames (the end time at the start time) is still opened, closed and given the
// target's name, and the output says it is done; one of 0.2 s at 15 frames a second writes 3
// frames, the status bar counting them with the target's name as they go.
TEST_F(VideoOutput, EveryOutputEndsUnderTheTargetsNameAndTheStatusBarCountsItsFrames) {
    struct Case {
        const char* file;
        double end;
        QStringList counted;
    } cases[] = {{"none.avi", 0, {}}, {"three.avi", 0.2, {"1/3", "2/3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FrameWatch engine;
        view::ScopedViewEngine use(engine);
        const QString file = dir.filePath(QString::fromLatin1(c.file));
        const auto boxes = Run(file, 320, 240, c.end);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "ビデオ出力が終了しました。");
        EXPECT_TRUE(QFileInfo(file).isFile()) << "the video has the target's name";
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("~tvravi.avi"))));
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
                  QStringLiteral("ビデオ出力が終了しました。"));
        // Drawn again after the last frame, the pane may find that frame's count too.
        QStringList want;
        for (const QString& n : c.counted)
            want << QStringLiteral("ビデオ出力中 [%1] %2フレーム   (ESC で中断)").arg(file, n);
        const QStringList seen = engine.texts.mid(0, int(want.size()));
        EXPECT_EQ(seen.join(u'|').toStdString(), want.join(u'|').toStdString());
        EXPECT_LE(engine.texts.size(), want.size() + 1);
    }
}

// A surface that cannot take the perspective's drawing writes no frame: the video the user had
// under the target's name stays as it was, no temporary file is left, and the command says that
// no video was made instead of reporting the end of the output.
class RefusingSurface : public view::ViewEngine {
public:
    int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t r, int32_t mode) override {
        if (pane == 3 && window != ownWindow)
            return -1;
        return ViewEngine::InitDrawEx(window, pane, flags, r, mode);
    }
    int32_t ownWindow = 0;
};

TEST_F(VideoOutput, ASurfaceThatCannotDrawKeepsTheVideoTheUserHad) {
    RefusingSurface engine;
    engine.ownWindow = view::PaneWindowHandle(3);
    view::ScopedViewEngine use(engine);
    const QString file = dir.filePath(QStringLiteral("before.avi"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the video before");
    }
    const auto boxes = Run(file, 320, 240, 0.2, {platform::IDYES, platform::IDOK});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "同名ファイルが存在します。上書きしますか？");
    const std::string notMade = "パース図を描画できなかったため、ビデオ出力できませんでした。";
    EXPECT_EQ(boxes[1].text, notMade);
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")).toStdString(), notMade);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the video before"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("~tvravi.avi"))));
}

// A recording the engine cannot open (here its folder is missing) is not refused at the dialog:
// the output goes on to open it, says that no video was made, writes nothing and ends.
TEST_F(VideoOutput, ARecordingThatCannotOpenIsReportedOnceAndTheCommandEnds) {
    const QString file = dir.filePath(QStringLiteral("missing/none.avi"));
    const auto boxes = Run(file, 320, 240, 0.2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "動画ファイルを作成できなかったため、ビデオ出力できませんでした。");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);
}

// With the perspective pane not shown the command says so and does nothing else: no file
// dialog, the command mode as it was.
TEST_F(VideoOutput, WithoutThePerspectivePaneTheCommandSaysSoAndStops) {
    PictureBox* pane = view::Pane(3);
    ASSERT_NE(pane, nullptr);
    pane->hide();
    const CommandMode mode = Shell().CommandMode;
    int dialogs = 0;
    ui::ScopedModalRunner runner([&](QDialog&) {
        ++dialogs;
        return 0;
    });
    tltest::MessageBoxScript boxes({1});
    MainWindow::AVIOutputMenu_Click();
    pane->show();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "パース図が表示されていないのでビデオ出力できません。");
    EXPECT_EQ(boxes.requests()[0].title, "確認");
    EXPECT_EQ(boxes.requests()[0].style & 0xF0, platform::MB_ICONSTOP);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Shell().CommandMode, mode);
}

// The WMV output works with the user's "wmv/user.prx", copied from the program folder's
// "default.prx" when there is none: what the user changed in it stays for the next output, and
// once it is deleted the next output copies the template again.
class WmvOutput : public VideoOutput {
protected:
    // The build's program folder, which holds the template.
    void BeforeLoad() override { UseBuildPictures(); }
};

TEST_F(WmvOutput, TheUsersWmvProfileIsMadeOnceFromTheTemplateAndKept) {
    const QString profile = KxRegist().AppDataDir() + QStringLiteral("wmv/user.prx");
    auto readAll = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray templateText =
        readAll(KxRegist().ProgramDir() + QStringLiteral("default.prx"));
    ASSERT_FALSE(templateText.isEmpty()) << "the program folder has the template";
    QFile::remove(profile);
    struct Step {
        const char* what;
        const char* target;
        bool addMine, removeFirst, mineAfter;
    } steps[] = {{"first output", "one.wmv", false, false, false},
                 {"the user's change stays", "two.wmv", true, false, true},
                 {"a deleted profile is copied again", "three.wmv", false, true, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.addMine) {
            QFile f(profile);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("[Mine]\nKeep=1\n");
        }
        if (s.removeFirst) {
            ASSERT_TRUE(QFile::remove(profile));
        }
        const QString target = dir.filePath(QString::fromLatin1(s.target));
        Run(target, 320, 240);
        const QByteArray now = readAll(profile);
        EXPECT_TRUE(now.startsWith(templateText.left(templateText.indexOf("[Output]"))))
            << now.toStdString();
        EXPECT_EQ(now.contains("[Mine]"), s.mineAfter) << now.toStdString();
        EXPECT_TRUE(QFileInfo(target).isFile());
    }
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

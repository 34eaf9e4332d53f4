// The walk-through on the real window: "開始(&S)" touches down, the Up arrow held over ticks walks
// forward, a recording named in its dialog plays back, the walk is one undo step, and the video
// command writes AVI and WMV files that ffprobe reads with the chosen frames and size.
#include "RealWindowTest.h"
#include "animation/ScheduleForm.h"
#include "../ui/StoreyParts.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/VideoOutput.h"
#include "animation/WalkState.h"
#include "animation/qw_main/walk_methods.h"
#include "output/OutputState.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsLayers.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/MainWindow_projection.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "../shell/EngineScene.h"
#include "view/ViewState.h"

#include <qtforms/RunModal.h>
#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <tltest/wait.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>
#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace tessaline;
using controls::ImageControl;

namespace {

void Choose(const char* name) {
    MenuItem& item = MainWindow::Menu(QString::fromLatin1(name));
    ASSERT_TRUE(item.Enabled()) << name;
    item.Action()->trigger();
}

KxVec3 Eye() { return tessaline::testing::ReadCurrentCamera().eye; }
KxVec3 Direction() { return tessaline::testing::ReadCurrentCamera().dir; }

using tltest::WaitUntil;

// Answers the naming dialog at a recording's end: registers the recording as `name`, or, with
// no name, cancels.
ui::ModalRunner NamingTheRecording(const char* name) {
    return [name](QDialog& d) {
        if (name) {
            d.findChild<QLineEdit*>(QStringLiteral("NameText"))->setText(QString::fromUtf8(name));
            d.findChild<QPushButton*>(QStringLiteral("RegisterCmd"))->click();
            return 1;
        }
        d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
        return 0;
    };
}

// A left double-click as the pointer gives it: press, release, double-click, release.
void DoubleClick(PictureBox* pane, QPointF at) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, pane->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(pane, &e);
    }
}

// The engine clock held where it stands and moved only by the test (`now`), so that a loaded
// machine cannot skip what a playback shows; the wall clock again when it goes.
struct EngineClock {
    EngineClock() {
        Kxi_SetCurrentTime();
        Kxi_GetCurrentTime(&now);
        Animation().AdvanceEngineClock = [this] { Kxi_SetDisplayTime(now); };
    }
    ~EngineClock() { Animation().AdvanceEngineClock = nullptr; }
    EngineClock(const EngineClock&) = delete;
    EngineClock& operator=(const EngineClock&) = delete;
    double now = 0;
};

void Key(QEvent::Type type, Qt::Key key) {
    QWidget* target = view::Pane(3);
    QKeyEvent e(type, key, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

struct Probe {
    int frames = -1, width = 0, height = 0;
    QString codec;
};
Probe FfProbe(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
             "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", file});
    p.waitForFinished(30000);
    const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u',');
    Probe r;
    if (f.size() >= 4) {
        r.codec = f[0];
        r.width = f[1].toInt();
        r.height = f[2].toInt();
        r.frames = f[3].toInt();
    }
    return r;
}

// Answers the video save dialog with a file, a size and a time range; an empty file cancels.
struct VideoAnswer {
    QStringList files;
    int width = 321, height = 241, fps = 15;
    double start = 0, end = 1;
    int shown = 0;
    QStringList paths; // the walk paths the dialog lists
    ui::ScopedModalRunner runner{[this](QDialog& d) {
        const int n = shown++;
        if (auto* list = d.findChild<QComboBox*>(QStringLiteral("WalkPath")))
            for (int i = 0; i < list->count(); ++i)
                paths << list->itemText(i);
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        if (!name || n >= files.size() || files[n].isEmpty())
            return 0;
        name->setText(files[n]);
        d.findChild<QSpinBox*>(QStringLiteral("VideoWidth"))->setValue(width);
        d.findChild<QSpinBox*>(QStringLiteral("VideoHeight"))->setValue(height);
        d.findChild<QSpinBox*>(QStringLiteral("FramesPerSecond"))->setValue(fps);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("StartTime"))->setValue(start);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("EndTime"))->setValue(end);
        d.accept();
        return d.result();
    }};
};

using WalkThroughWindow = e2e::RealWindowTest;

TEST_F(WalkThroughWindow, WalkRecordPlayAndWriteVideos) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    const KxVec3 before = Eye();

    Choose("StartWalkThrough");
    EXPECT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000))
        << "the touch-down warp ends";
    const KxVec3 landed = Eye();

    // Recorded from here: the Up arrow held over ticks walks forward along the view.
    Choose("RegisterWalkThrough");
    EXPECT_NE(Animation().WalkRecording, 0);
    const KxVec3 dir = Direction();
    Key(QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(View().WalkKeyCode, 2);
    // Held until the recording has keys along the way: on a loaded machine a stalled first tick
    // can walk the whole way at once, and a path recorded only at its end would not move.
    const auto ahead = [&] {
        const KxVec3 e = Eye();
        return (e.x - landed.x) * dir.x + (e.y - landed.y) * dir.y;
    };
    EXPECT_TRUE(WaitUntil(
        [&] { return Kxi_GetLeadPointNum(Animation().RecordingLead) >= 3 && ahead() > 100; },
        8000));
    Key(QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_EQ(View().WalkKeyCode, -1);
    const KxVec3 walked = Eye();
    const float forward = (walked.x - landed.x) * dir.x + (walked.y - landed.y) * dir.y;
    if (engine.Draws() == 0)
        TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");
    EXPECT_GT(forward, 100) << "the eye moved forward";
    QTest::qWait(600); // standing still at the end: trimmed away

    QString shownName;
    {
        ui::ScopedModalRunner naming([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("軌跡名称"));
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("NameText"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("RegisterCmd"));
            EXPECT_FALSE(ok->isEnabled()) << "nothing to register under yet";
            name->setText(QStringLiteral("朝の散歩"));
            shownName = name->text();
            ok->click();
            return 1;
        });
        Choose("StopRegister");
        EXPECT_EQ(shownName, QStringLiteral("朝の散歩"));
    }
    EXPECT_EQ(Animation().WalkRecording, 0);
    const int32_t path = Animation().PlayPathIndex;
    ASSERT_GE(path, 2) << "the recorded path is chosen for playback";
    const int32_t keys = Kxi_GetLeadPointNum(path);
    // A key every 0.2 s of the walk, the still end shrunk to its first key.
    EXPECT_GE(keys, 2);
    EXPECT_LE(keys, 10);
    double total = 0;
    Kxi_GetPathTime(path, &total);
    EXPECT_GT(total, 0);
    EXPECT_LT(total, 1.2);

    // Played back from its start to its end, where the walker stood. The engine clock moves
    // with the checks rather than with the wall clock, so a stalled machine cannot skip the
    // start of a path that lasts about a second.
    EngineClock playClock;
    Choose("PlayWalkThrough");
    EXPECT_NE(Shell().WalkPlaybackActive, 0);
    // The camera runs along the recorded line from where the walk began toward where it ended.
    auto along = [&](const KxVec3& e) {
        return (e.x - landed.x) * dir.x + (e.y - landed.y) * dir.y;
    };
    float first = 1e9f, last = -1e9f;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const float a = along(Eye());
            first = std::min(first, a);
            last = a;
            playClock.now += 0.02;
            return Shell().WalkPlaybackActive == 0;
        },
        int(total * 1000) * 20 + 3000));
    Animation().AdvanceEngineClock = nullptr; // the rest of the walk runs on the wall clock
    // The path begins where the first tick of the recording found the walker, which a loaded
    // machine may leave a good way along the walk.
    KxVec3 keyEye{}, keyDir{};
    float keyFov = 0, keyBank = 0, keyDistance = 0;
    double keyDuration = 0;
    ASSERT_EQ(Kxi_GetViewWithTime(path, 0, &keyEye, &keyDir, &keyFov, &keyBank, &keyDistance,
                                  &keyDuration),
              0);
    EXPECT_LT(first, along(keyEye) + (forward - along(keyEye)) * 0.5f)
        << "playback starts at the path's start";
    EXPECT_GT(last, first);
    EXPECT_LE(last, forward + 1);

    // The video: AVI sized up to multiples of 4, 15 frames for one second at 15 fps.
    QTemporaryDir dir2;
    const QString avi = dir2.filePath(QStringLiteral("walk.AVI"));
    {
        VideoAnswer answer;
        answer.files = {avi};
        tltest::MessageBoxScript boxes({1});
        Choose("AVIOutputMenu");
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "ビデオ出力が終了しました。");
        EXPECT_TRUE(answer.paths.contains(shownName)) << answer.paths.join(u',').toStdString();
    }
    Probe p = FfProbe(avi);
    EXPECT_EQ(p.frames, 15);
    EXPECT_EQ(p.width, 324);
    EXPECT_EQ(p.height, 244);
    EXPECT_EQ(Shell().CommandMode, CommandMode::WalkThrough) << "the walk goes on afterwards";
    EXPECT_FALSE(QFile::exists(dir2.filePath(QStringLiteral("~tvravi.avi"))));

    // WMV from "default.prx"; 0.5 to 2.0 s at 10 fps is 15 frames at the size chosen.
    const QString wmv = dir2.filePath(QStringLiteral("walk.Wmv"));
    {
        VideoAnswer answer;
        answer.files = {wmv};
        answer.fps = 10;
        answer.start = 0.5;
        answer.end = 2.0;
        answer.width = 320;
        answer.height = 240;
        tltest::MessageBoxScript boxes({1});
        Choose("AVIOutputMenu");
        ASSERT_EQ(boxes.requests().size(), 1u);
    }
    p = FfProbe(wmv);
    EXPECT_EQ(p.codec, QStringLiteral("wmv2"));
    EXPECT_EQ(p.frames, 15);
    EXPECT_EQ(p.width, 320);

    // Esc at frame 13 of 45 leaves 13 frames, under the target name; an existing target is
    // replaced once the question is answered yes.
    {
        VideoAnswer answer;
        answer.files = {avi};
        answer.end = 3.0;
        tltest::MessageBoxScript boxes({6, 1});
        int escAt = -1;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (escAt < 0 && Animation().VideoJob.NextFrame >= 13) {
                escAt = Animation().VideoJob.NextFrame;
                QWidget* surface = nullptr;
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == QStringLiteral("RenderForm") && w->isVisible())
                        surface = w;
                ASSERT_NE(surface, nullptr);
                QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(surface, &up);
            }
        });
        watch.start();
        Choose("AVIOutputMenu");
        watch.stop();
        EXPECT_EQ(escAt, 13);
        ASSERT_EQ(boxes.requests().size(), 2u);
        EXPECT_EQ(boxes.requests()[0].text, "同名ファイルが存在します。上書きしますか？");
    }
    EXPECT_EQ(FfProbe(avi).frames, 13);

    // A recording that cannot be opened says so and leaves the old video as it was.
    ASSERT_TRUE(QDir(dir2.path()).mkdir(QStringLiteral("~tvravi.avi.part")));
    {
        VideoAnswer answer;
        answer.files = {avi};
        tltest::MessageBoxScript boxes({6, 1});
        Choose("AVIOutputMenu");
        ASSERT_EQ(boxes.requests().size(), 2u);
        EXPECT_NE(boxes.requests()[1].text, "ビデオ出力が終了しました。");
        EXPECT_TRUE(QString::fromStdString(boxes.requests()[1].text).contains(QStringLiteral("できませんでした")));
    }
    EXPECT_EQ(FfProbe(avi).frames, 13);
    QDir(dir2.path()).rmdir(QStringLiteral("~tvravi.avi.part"));

    // A recording the engine cannot finish (its working file gone while the frames are
    // written) leaves no temporary video: the message says the output failed, points to no
    // file, and the old video stays.
    {
        VideoAnswer answer;
        answer.files = {avi};
        tltest::MessageBoxScript boxes({6, 1});
        bool removed = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!removed && Animation().VideoJob.NextFrame >= 3)
                removed = QFile::remove(dir2.filePath(QStringLiteral("~tvravi.avi.part")));
        });
        watch.start();
        Choose("AVIOutputMenu");
        watch.stop();
        ASSERT_TRUE(removed);
        ASSERT_EQ(boxes.requests().size(), 2u);
        const QString said = QString::fromStdString(boxes.requests()[1].text);
        EXPECT_TRUE(said.contains(QStringLiteral("できませんでした"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("残してあります"))) << said.toStdString();
        EXPECT_FALSE(QFile::exists(dir2.filePath(QStringLiteral("~tvravi.avi"))));
    }
    EXPECT_EQ(FfProbe(avi).frames, 13);

    // "mpg" is refused and the dialog comes again; the second answer cancels.
    {
        VideoAnswer answer;
        answer.files = {dir2.filePath(QStringLiteral("walk.mpg")), QString()};
        tltest::MessageBoxScript boxes({1});
        Choose("AVIOutputMenu");
        EXPECT_EQ(answer.shown, 2);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "サポートしていない動画形式です");
    }
    EXPECT_FALSE(QFile::exists(dir2.filePath(QStringLiteral("walk.mpg"))));

    // A double click on the perspective pane glides toward the point under the pointer. The
    // walker still faces the house it touched down before, as the point below the middle of
    // the pane needs; the pad's turn comes after, since its size depends on how many ticks a
    // loaded machine runs while the pad is held.
    const KxVec3 down = Eye();
    {
        const KxVec3 now = Direction();
        ASSERT_GT(now.x * dir.x + now.y * dir.y, 0.98f) << "the walker faces as it landed";
        PictureBox* pane = view::Pane(3);
        DoubleClick(pane, QPointF(pane->width() / 2.0, pane->height() * 0.6));
    }
    EXPECT_EQ(Animation().WarpInProgress, 1) << "a glide starts";
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    const KxVec3 glided = Eye();
    EXPECT_GT(std::hypot(glided.x - down.x, glided.y - down.y), 50) << "the walker glided";

    // The walk pad's left zone, held, turns the walker left.
    {
        const KxVec3 facing = Direction();
        ImageControl* pad = &MainWindow::Controls().WalkJoyBtn(0);
        const QPointF at(10, 40);
        QMouseEvent press(QEvent::MouseButtonPress, at, pad->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &press);
        EXPECT_EQ(Animation().WalkPadCode, 12);
        // Held until the ticks have turned it (a loaded machine ticks slowly), at least 450 ms.
        QTest::qWait(450);
        WaitUntil(
            [&] {
                const KxVec3 now = Direction();
                return facing.x * now.y - facing.y * now.x > 0.05f;
            },
            5000);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pad->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &release);
        EXPECT_EQ(Animation().WalkPadCode, -1);
        const KxVec3 turned = Direction();
        // Counter-clockwise from above: the cross product's z is positive.
        EXPECT_GT(facing.x * turned.y - facing.y * turned.x, 0.05f);
    }

    // "終了(&X)" leaves; one undo takes the camera back to before the walk.
    Choose("StopWalkThrough");
    QTest::qWait(50);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption().contains(
                  QStringLiteral("ウォークスルー視点変更")),
              true)
        << MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption().toStdString();
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    QTest::qWait(50);
    const KxVec3 back = Eye();
    EXPECT_NEAR(back.x, before.x, 1);
    EXPECT_NEAR(back.y, before.y, 1);
    EXPECT_NEAR(back.z, before.z, 1);
    e2e::QuitRealWindow();
}

// The sample room in the real window, walking: the walk-through started and its glide ended.
void StartWalkingInTheSampleRoom(e2e::CountingViewEngine& engine) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    Choose("StartWalkThrough");
    ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
}

// A drag that walks, on the perspective pane or scrolling the plan, changes the camera: the
// toolbar's viewpoint list goes back to its first entry, the current view.
TEST_F(WalkThroughWindow, AWalkDragPutsTheViewpointListOnTheCurrentView) {
    StartWalkingInTheSampleRoom(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    controls::Bar3DCR3& bar = *MainWindow::Controls().MainToolBar;
    ASSERT_GE(bar.ComboListCount(MainWindow::kViewComboItem), 2);
    Shell().OrthogonalViewMode = OrthogonalCameraMode::Scroll;
    for (const int16_t pane : {int16_t(3), int16_t(2)}) {
        bar.SetComboListIndex(MainWindow::kViewComboItem, 1);
        PictureBox* w = view::Pane(pane);
        const QPointF from(w->width() / 2.0, w->height() / 2.0), to = from + QPointF(30, 20);
        auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                        QPointF at) {
            QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2);
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 0) << "pane " << pane;
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
        QTest::qWait(20);
    }
    Choose("StopWalkThrough");
    e2e::QuitRealWindow();
}

} // namespace

// The walk palette takes the bottom strip alone: wherever it lies, the pointer meets it, not the
// parts palette's thumbnails, tabs or buttons left standing behind or in front of it.
TEST_F(WalkThroughWindow, TheWalkPaletteIsTheOnlyPaletteInTheStrip) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    QWidget* strip = MainWindowForm::Instance().PalettePanel;
    ASSERT_TRUE(strip && c.WalkPalettePanel && c.Picture1);
    ASSERT_TRUE(c.Picture1->isVisible()) << "the material palette is up before the walk";

    auto covered = [&] {
        QStringList over;
        const QRect r = c.WalkPalettePanel->geometry();
        for (int y = r.top() + 2; y < r.bottom(); y += 7)
            for (int x = r.left() + 2; x < r.right(); x += 11) {
                QWidget* top = strip->childAt(QPoint(x, y));
                if (top && top != c.WalkPalettePanel && !c.WalkPalettePanel->isAncestorOf(top) &&
                    !over.contains(top->objectName()))
                    over << top->objectName();
            }
        return over;
    };
    for (int round = 0; round < 2; ++round) {
        Choose("StartWalkThrough");
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
        ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.WalkPalettePanel->isVisible());
        EXPECT_FALSE(c.Picture1->isVisible());
        EXPECT_FALSE(c.VScroll1->isVisible());
        EXPECT_TRUE(covered().isEmpty()) << covered().join(u',').toStdString();
        // Back to the parts palette and into the walk again: the same once more.
        Choose("StopWalkThrough");
        EXPECT_NE(Shell().PaletteType, PaletteKind::Walk);
        EXPECT_TRUE(c.Picture1->isVisible());
    }
}


// "自動再生(&A)..." chosen while another palette is up: the walk palette comes up with the tour
// already playing, and the tour keeps playing (the camera goes round the house) instead of being
// stopped by the switch to the walk palette.
TEST_F(WalkThroughWindow, AutoPlayFromThePartsPaletteKeepsPlaying) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    ASSERT_NE(Shell().PaletteType, PaletteKind::Walk);
    {
        ui::ScopedModalRunner tour([](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("LocusList"));
            list->setCurrentRow(0);
            d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            return 1;
        });
        Choose("AutoPlayMenu");
    }
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    ASSERT_NE(Shell().WalkPlaybackActive, 0) << "the tour plays once the dialog has closed";
    MainWindowControls& c = MainWindow::Controls();
    EXPECT_TRUE(c.WalkPalettePanel->isVisible());
    EXPECT_FALSE(c.Picture1->isVisible());
    EXPECT_TRUE(c.CueCmd->isEnabled() && c.RewCmd->isEnabled());
    EXPECT_GT(View().HomeView.Fov, 0) << "the tour keeps a home view to go back to";
    // The engine clock moves with the checks, so a loaded machine cannot skip the tour.
    EngineClock clock;
    const KxVec3 start = Eye();
    float farthest = 0;
    WaitUntil(
        [&] {
            const KxVec3 e = Eye();
            farthest = std::max(farthest, float(std::hypot(e.x - start.x, e.y - start.y)));
            clock.now += 0.01;
            return farthest > 1000;
        },
        20000);
    EXPECT_GT(farthest, 1000) << "the camera goes round the house";
    e2e::QuitRealWindow();
}

// While walking, the plan's camera mark goes with the walker: the plan pane's picture changes
// where the eye was and where it is now before the walk-through is left, and with the panes
// drawn apart the plan is only put together again with the moved mark, not drawn anew.
TEST_F(WalkThroughWindow, ThePlanCameraMarkFollowsTheWalk) {
    ASSERT_TRUE(StartSample());
    // The environment's synchronisation at its second choice: a step redraws the perspective.
    SetShadingMode(int16_t(DragDrawFlags() & ~4));
    e2e::Settle(engine);
    // The walk starts in the middle of the house, through its walls.
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    const KxVec3 middle{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}, east{1, 0, 0};
    Kxi_SetView(0, 0, &middle, &east, 60, 0, 1000, "現在の視点");
    int32_t collision = 0, kind = 0;
    Kxi_GetWalkThroughMode(&collision, &kind);
    Kxi_SetWalkThroughMode(0, kind);
    Choose("StartWalkThrough");
    MainWindow::SpeedSelectMenu_Click(10); // slow: many steps
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    e2e::Settle(engine);
    if (engine.Draws() == 0)
        TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");
    PictureBox* plan = view::Pane(2);
    ASSERT_TRUE(plan && view::PaneVisible(2));
    auto at = [](const KxVec3& e) {
        float x = 0, y = 0;
        Kxi_GetPosInWindow(2, &e, &x, &y);
        return QPoint(int(x), int(y));
    };
    auto patch = [](const QImage& image, QPoint c) {
        return image.copy(QRect(c - QPoint(6, 6), QSize(13, 13)));
    };
    const QImage before = plan->Image().copy();
    const QPoint from = at(Eye());
    ASSERT_TRUE(plan->rect().contains(from)) << "the walker stands inside the plan";
    engine.Reset();

    // The Up arrow held: one press, then the keyboard's auto-repeat.
    Key(QEvent::KeyPress, Qt::Key_Up);
    QPoint to = from;
    auto walkUntil = [&](int pixels) {
        return WaitUntil(
            [&] {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(view::Pane(3), &repeat);
                to = at(Eye());
                return (to - from).manhattanLength() > pixels;
            },
            10000);
    };
    // Once the walk runs, each step only blends the moved mark into the plan already drawn.
    walkUntil(8);
    engine.Reset();
    const bool walked = walkUntil(24);
    // The last step's mark may still wait for its redraw: it comes as a blend or as a draw.
    WaitUntil([&] { return engine.quick[2] > 0 || engine.draws[2] > 0; }, 2000);
    const int planDraws = engine.draws[2], planBlends = engine.quick[2];
    Key(QEvent::KeyRelease, Qt::Key_Up);
    QCoreApplication::processEvents();
    ASSERT_TRUE(walked) << "the walker moved across the plan";
    ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough) << "still walking";
    const QImage now = plan->Image();
    EXPECT_NE(patch(before, from), patch(now, from)) << "the mark left its old place";
    EXPECT_NE(patch(before, to), patch(now, to)) << "the mark stands at the eye";
    EXPECT_GT(planBlends, 0);
    EXPECT_EQ(planDraws, 0) << "the plan's model was drawn again for the mark";
    e2e::QuitRealWindow();
}

// The walk sees in perspective even when the pane showed a parallel projection before.
TEST_F(WalkThroughWindow, TheWalkSeesInPerspectiveFromAParallelView) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    MainWindow::SetOrthoGaphicMode(false);
    ASSERT_EQ(Kxi_GetProjectionMode(0, 0), 1);
    Choose("StartWalkThrough");
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 0);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 0) << "the touch-down keeps it";
    e2e::QuitRealWindow();
}

// The walk goes on in perspective after a recording ends, whichever way the naming dialog is
// answered, even when the pane was set to a parallel projection meanwhile.
TEST_F(WalkThroughWindow, EndingARecordingWalksOnInPerspective) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    Choose("StartWalkThrough");
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    struct Case {
        const char* what;
        bool name;
    } cases[] = {{"registered", true}, {"cancelled", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose("RegisterWalkThrough");
        ASSERT_NE(Animation().WalkRecording, 0);
        MainWindow::SetOrthoGaphicMode(false);
        ASSERT_EQ(Kxi_GetProjectionMode(0, 0), 1);
        ui::ScopedModalRunner naming(NamingTheRecording(c.name ? "夕方" : nullptr));
        Choose("StopRegister");
        EXPECT_EQ(Animation().WalkRecording, 0);
        EXPECT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
        EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 0);
    }
    e2e::QuitRealWindow();
}

// A path chosen in the walk palette's visible list is the path selected for playing, and the
// camera shows its first view.
TEST_F(WalkThroughWindow, APathChosenInThePaletteListIsSelected) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    using tessaline::testing::MakeWalkPath;
    const int32_t first = MakeWalkPath({0, 0, 1500}, "朝"),
                  second = MakeWalkPath({1000, 2000, 1500}, "夕");
    Choose("StartWalkThrough");
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    MainWindow::ReplaceCombBox(first);
    ASSERT_EQ(Animation().PlayPathIndex, first);
    QComboBox* hidden = MainWindowForm::Instance().WalkNameCombo;
    const int at = hidden->findData(second);
    ASSERT_GE(at, 0);
    auto* shown = MainWindow::Controls().WalkNameComboNew->findChild<QComboBox*>();
    ASSERT_NE(shown, nullptr);
    // As the list's popup does when the user picks an entry.
    shown->setCurrentIndex(at);
    emit shown->activated(at);
    EXPECT_EQ(Animation().PlayPathIndex, second);
    EXPECT_EQ(hidden->currentIndex(), at);
    EXPECT_NEAR(Eye().x, 1000, 1);
    EXPECT_NEAR(Eye().y, 2000, 1);

    // The previous and next switches show their pressed pictures while held, also where they
    // cannot move on, and step through the list.
    auto click = [](ImageControl* b, QEvent::Type type) {
        const QPointF p(3, 3);
        QMouseEvent e(type, p, b->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(b, &e);
    };
    struct Case {
        int16_t button;
        int from, to;
        const char* picture;
    } cases[] = {{1, hidden->count() - 1, hidden->count() - 1, "palwalkc0C.bmp"},
                 {0, hidden->count() - 1, hidden->count() - 2, "palwalkc0b.bmp"},
                 {0, 0, 0, "palwalkc0b.bmp"},
                 {1, 0, 1, "palwalkc0C.bmp"}};
    for (const Case& c : cases) {
        hidden->setCurrentIndex(c.from);
        ImageControl* b = &MainWindow::Controls().WalkNameComboSw(c.button);
        click(b, QEvent::MouseButtonPress);
        EXPECT_TRUE(b->PicturePath().endsWith(QLatin1String(c.picture))) << c.button << c.from;
        EXPECT_EQ(hidden->currentIndex(), c.to) << c.button << c.from;
        click(b, QEvent::MouseButtonRelease);
        EXPECT_TRUE(b->PicturePath().isEmpty()) << c.button << c.from;
    }
    e2e::QuitRealWindow();
}

// The repeat switch, made with the window's other run-time controls, answers a click from the
// start: ticked, it shows its lit picture; clicked again, it goes dark and repeat is off.
TEST_F(WalkThroughWindow, TheRepeatSwitchTicksAndUnticksAtAClick) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    ImageControl* repeat = MainWindow::Controls().RepeatImage;
    ASSERT_TRUE(repeat);
    const bool on = Animation().PlayRepeat;
    for (bool ticked : {!on, on}) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF p(3, 3);
            QMouseEvent m(type, p, repeat->mapToGlobal(p), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(repeat, &m);
        }
        EXPECT_EQ(Animation().PlayRepeat, ticked);
        EXPECT_EQ(repeat->PicturePath().endsWith(QLatin1String("palwalkC10.bmp")), ticked)
            << repeat->PicturePath().toStdString();
    }
    e2e::QuitRealWindow();
}

// The transport buttons show what the playback does: pressed pictures while held, the play
// button lit while a path plays, fast-forward lit while it is latched.
TEST_F(WalkThroughWindow, TheTransportButtonsShowWhatPlays) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 e{0, 0, 1500}, d{0, 1, 0};
    for (int i = 0; i < 3; ++i)
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &e, &d, 60, 0, 1000, 1);
    Kxi_SetView(lead, 0, &e, &d, 60, 0, 1000, "昼");
    Choose("StartWalkThrough");
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    MainWindow::ReplaceCombBox(lead);
    ASSERT_EQ(Animation().PlayPathIndex, lead);
    // The engine clock stands still: a quick click is quick whatever the machine's load.
    EngineClock clock;
    MainWindowControls& c = MainWindow::Controls();
    auto send = [](ImageControl* b, QEvent::Type type) {
        const QPointF p(3, 3);
        QMouseEvent m(type, p, b->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(b, &m);
    };
    auto shows = [](ImageControl* b, const char* file) {
        return file ? b->PicturePath().endsWith(QLatin1String(file)) : b->PicturePath().isEmpty();
    };
    struct Step {
        ImageControl* button;
        QEvent::Type event;
        ImageControl* watched;
        const char* picture; // nullptr: no picture
        const char* what;
    } steps[] = {
        {c.PlayCmd, QEvent::MouseButtonPress, c.PlayCmd, "palwalkc0d.bmp", "play pressed"},
        {c.PlayCmd, QEvent::MouseButtonRelease, c.PlayCmd, "palwalkD0E.bmp", "playing"},
        {c.PlayCmd, QEvent::MouseButtonPress, c.PlayCmd, "palwalkc0e.bmp", "pause pressed"},
        {c.PlayCmd, QEvent::MouseButtonRelease, c.PlayCmd, nullptr, "paused"},
        {c.PlayCmd, QEvent::MouseButtonPress, c.PlayCmd, "palwalkc0d.bmp", "resume pressed"},
        {c.PlayCmd, QEvent::MouseButtonRelease, c.PlayCmd, "palwalkD0E.bmp", "playing again"},
        {c.CueCmd, QEvent::MouseButtonPress, c.CueCmd, "palwalkC12.bmp", "fast-forward held"},
        {c.CueCmd, QEvent::MouseButtonRelease, c.CueCmd, "palwalkC12.bmp", "fast-forward latched"},
        {c.CueCmd, QEvent::MouseButtonRelease, c.PlayCmd, nullptr, "play unlit while latched"},
        {c.PlayCmd, QEvent::MouseButtonPress, c.PlayCmd, "palwalkc0e.bmp", "play pressed"},
        {c.PlayCmd, QEvent::MouseButtonRelease, c.CueCmd, nullptr, "back to normal speed"},
        {c.PlayCmd, QEvent::MouseButtonRelease, c.PlayCmd, "palwalkD0E.bmp", "playing"},
        {c.StopCmd, QEvent::MouseButtonPress, c.StopCmd, "palwalkc0f.bmp", "stop pressed"},
        // Released, it stops the playback, and nothing is left to stop: it greys.
        {c.StopCmd, QEvent::MouseButtonRelease, c.StopCmd, "palwalkD0F.bmp", "stop released"},
        {c.StopCmd, QEvent::MouseButtonRelease, c.PlayCmd, nullptr, "stopped"},
    };
    // A kept view shown in the viewpoint list gives way to the path when it plays.
    auto* bar = c.MainToolBar;
    const int16_t views = bar->ComboListCount(MainWindow::kViewComboItem);
    ASSERT_GT(views, 1);
    Shell().ComboEventsAllowed = false;
    bar->SetComboListIndex(MainWindow::kViewComboItem, int16_t(views - 1));
    Shell().ComboEventsAllowed = true;
    ImageControl* last = nullptr;
    QEvent::Type lastEvent = QEvent::None;
    for (const Step& s : steps) {
        // A row that only looks at another button after the same event sends nothing.
        if (s.button != last || s.event != lastEvent || s.event == QEvent::MouseButtonPress) {
            ASSERT_TRUE(s.button && s.button->isEnabled()) << s.what;
            send(s.button, s.event);
        }
        last = s.button;
        lastEvent = s.event;
        EXPECT_TRUE(shows(s.watched, s.picture))
            << s.what << ": " << s.watched->PicturePath().toStdString();
    }
    EXPECT_EQ(Shell().WalkPlaybackActive, 0);
    EXPECT_EQ(bar->ComboListIndex(MainWindow::kViewComboItem), 0);
    e2e::QuitRealWindow();
}

namespace {
KxVec3 ModelPointAt(int16_t pane, QPointF at) {
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(pane, float(at.x()) + 1, float(at.y()) + 1, &p);
    return p;
}
} // namespace

// With the camera drag tool a double click in the plan puts the eye over the clicked point at
// its height, and the navigation panel learns that the view changed; in the walk-through's fly
// method a double click in the front elevation also lifts the eye, and the eye-height thumb and
// its text follow it.
TEST_F(WalkThroughWindow, ADoubleClickInAnOrthographicPanePlacesTheCamera) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    ASSERT_EQ(Shell().CommandMode, CommandMode::Idle);
    Shell().OrthogonalViewMode = OrthogonalCameraMode::CameraDrag;
    Shell().BothViewMode = ZoomCameraMode::Off;

    PictureBox* plan = view::Pane(2);
    const KxVec3 before = Eye();
    const QPointF at(plan->width() * 0.4, plan->height() * 0.45);
    const KxVec3 p = ModelPointAt(2, at);
    NaviInfo().SetNaviViewChanged(false);
    DoubleClick(plan, at);
    QTest::qWait(20);
    const KxVec3 placed = Eye();
    EXPECT_NEAR(placed.x, p.x, 1);
    EXPECT_NEAR(placed.y, p.y, 1);
    EXPECT_NEAR(placed.z, before.z, 1);
    EXPECT_TRUE(NaviInfo().NaviViewChanged());
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 視点変更"));

    Choose("StartWalkThrough");
    ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    QW_MAIN::SetWalkMethod(2);
    ASSERT_EQ(Animation().CurrentWalkMethod, 2);
    // The new method's eye height glides in first.
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    Shell().OrthogonalViewMode = OrthogonalCameraMode::CameraDrag;
    Shell().BothViewMode = ZoomCameraMode::Off;
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.WalkSlider.Exists(0) && c.WalkSliderText.Exists(0));
    PictureBox* front = view::Pane(0);
    const QPointF high(front->width() * 0.5, front->height() * 0.3);
    const KxVec3 q = ModelPointAt(0, high);
    NaviInfo().SetNaviViewChanged(false);
    DoubleClick(front, high);
    QTest::qWait(20);
    const KxVec3 lifted = Eye();
    EXPECT_NEAR(lifted.x, q.x, 1);
    EXPECT_NEAR(lifted.z, q.z, 1);
    float z = lifted.z;
    const double h = QW_MAIN::FromDisplayUnit(z);
    ASSERT_GT(h, 0);
    ASSERT_LT(h, 10000);
    EXPECT_EQ(c.WalkSliderText(0).text(), QString::number(std::lround(h / 10)));
    EXPECT_NEAR(c.WalkSlider(0).y(),
                Animation().WalkSliderTop + Animation().WalkSliderSpan * (10000 - h) / 10000, 1);
    float tall = 0;
    Kxi_GetTall(&tall);
    EXPECT_NEAR(tall, lifted.z, 1);
    EXPECT_TRUE(NaviInfo().NaviViewChanged());
    Choose("StopWalkThrough");
    e2e::QuitRealWindow();
}

// The walk method picker on the walk palette: a press shows the pressed item's picture alone, a
// move on to another item before the release takes it off again, and a release on an item
// applies its method to the engine, the menu ticks and the pictures.
TEST_F(WalkThroughWindow, TheMethodPickerAppliesTheMethodReleasedOn) {
    StartWalkingInTheSampleRoom(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.MethodCombo.Exists(5));
    ASSERT_EQ(Animation().SelectedWalkMethod, 0);
    auto shown = [&] {
        QList<int> with;
        for (int16_t i = 0; i <= 5; ++i)
            if (!c.MethodCombo(i).pixmap().isNull())
                with << i;
        return with;
    };
    auto send = [&](int16_t item, QEvent::Type type, Qt::MouseButton button,
                    Qt::MouseButtons held) {
        QWidget* w = &c.MethodCombo(item);
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // The fly method (item 2): pressed and released on it.
    send(2, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(shown(), QList<int>{2});
    send(2, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Animation().SelectedWalkMethod, 2);
    EXPECT_EQ(Animation().CurrentWalkMethod, 2);
    int32_t collision = 0, kind = 5;
    Kxi_GetWalkThroughMode(&collision, &kind);
    EXPECT_EQ(kind, 0) << "flying";
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("MethodCheck"), 2).Checked());
    EXPECT_EQ(shown(), QList<int>{2});
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));

    // The bird view pressed, then the pointer moved on without a release: its picture goes.
    send(3, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(shown(), QList<int>{3});
    send(4, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(Animation().SelectedWalkMethod, 2);

    // Back to walking (item 0): the walker is set down at eye height over the floor.
    Animation().TouchDownWarp = 0;
    send(0, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(0, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Animation().SelectedWalkMethod, 0);
    Kxi_GetWalkThroughMode(&collision, &kind);
    EXPECT_EQ(kind, 1) << "walking on the floors";
    EXPECT_EQ(shown(), QList<int>{0});
    EXPECT_EQ(Animation().TouchDownWarp, 1);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    Choose("StopWalkThrough");
    e2e::QuitRealWindow();
}

// Saving the model from the File menu ends a running walk round the outside altogether: the
// marker goes back to its start and the next start begins a new round from where the camera is.
TEST_F(WalkThroughWindow, SavingTheModelEndsTheWalkRoundTheOutside) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString model = dir.filePath(QStringLiteral("room.k3d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), model));
    QFile::setPermissions(model, QFile::permissions(model) | QFileDevice::WriteOwner);
    ASSERT_TRUE(e2e::StartRealWindow(model));
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.ExterPlayBtn && c.EnterTurnPoint);
    const int start = c.EnterTurnPoint->x();
    auto click = [](QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    };
    click(c.ExterPlayBtn);
    ASSERT_TRUE(WaitUntil([&] { return c.EnterTurnPoint->x() > start + 2; }, 5000))
        << "the round goes on";
    ASSERT_EQ(Animation().ExteriorTurnState, 2);
    tltest::MessageBoxScript answers({platform::IDYES});
    MainWindow::Menu(QStringLiteral("WriteMenu"), 0).Action()->trigger();
    EXPECT_EQ(c.EnterTurnPoint->x(), 10);
    EXPECT_EQ(Animation().ExteriorTurnState, 0);
    EXPECT_FALSE(Animation().ExteriorTurnActive);
    click(c.ExterPlayBtn);
    EXPECT_EQ(Animation().ExteriorTurnState, 1) << "a new round, not the old one resumed";
    MainWindow::StopExteriorTurn();
    e2e::QuitRealWindow();
}

// The exterior turn's play and pause buttons show their pressed pictures while held, empty again
// on the release, which starts and pauses the turn.
TEST_F(WalkThroughWindow, TheExteriorTurnButtonsShowTheirPressedPictures) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.ExterPlayBtn && c.ExterStopBtn);
    auto send = [](QWidget* w, QEvent::Type type, Qt::MouseButtons held) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    for (ImageControl* b : {c.ExterPlayBtn, c.ExterStopBtn}) {
        EXPECT_TRUE(b->pixmap().isNull()) << b->objectName().toStdString();
        send(b, QEvent::MouseButtonPress, Qt::LeftButton);
        EXPECT_FALSE(b->pixmap().isNull()) << b->objectName().toStdString();
        send(b, QEvent::MouseButtonRelease, Qt::NoButton);
        EXPECT_TRUE(b->pixmap().isNull()) << b->objectName().toStdString();
        EXPECT_NE(Animation().ExteriorTurnState, 0) << "started, then paused";
    }
    MainWindow::StopExteriorTurn();
    EXPECT_EQ(Animation().ExteriorTurnState, 0);
    e2e::QuitRealWindow();
}

// "ウォークスルー開始時の視点に戻す(&H)" while walking: the walker is back at once, without a glide,
// standing at eye height on the floor under the place where the walk began.
TEST_F(WalkThroughWindow, TheStartViewCommandStandsTheWalkerWhereTheWalkBegan) {
    StartWalkingInTheSampleRoom(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const KxVec3 landed = Eye();
    QW_UTIL::Vector3D away{landed.x + 1500, landed.y + 800, landed.z + 700},
        direction = QW_UTIL::FromKx(Direction());
    float distance = 1000;
    QW_UTIL::SetViewByDirection(0, 0, away, direction, 45, 0, distance, "現在の視点");
    Choose("WalkHomeMenu");
    EXPECT_EQ(Animation().WarpInProgress, 0) << "no glide";
    const KxVec3 home = Eye();
    EXPECT_NEAR(home.x, landed.x, 1);
    EXPECT_NEAR(home.y, landed.y, 1);
    EXPECT_NEAR(home.z, landed.z, 1);
    Choose("StopWalkThrough");
    e2e::QuitRealWindow();
}

// A walk drag in an elevation pane turns the walker toward the pointer, up or down: the tilt
// slider's text follows the camera's tilt at every step of the drag, not only at the press.
TEST_F(WalkThroughWindow, AWalkDragInAnElevationPaneMovesTheTiltSlider) {
    StartWalkingInTheSampleRoom(engine);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Shell().OrthogonalViewMode = OrthogonalCameraMode::CameraDrag;
    Shell().BothViewMode = ZoomCameraMode::Off;
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.WalkSliderText.Exists(1));
    const auto tilt = [] {
        const KxVec3 d = Direction();
        const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return std::asin(d.z / len) * 180 / 3.14159265358979;
    };
    // The elevation that shows the walker's heading: the front pane for a look along x, the
    // side pane for a look along y.
    const KxVec3 d = Direction();
    const int16_t pane = std::fabs(d.x) >= std::fabs(d.y) ? 0 : 1;
    PictureBox* w = view::Pane(pane);
    const KxVec3 eye = Eye();
    KxVec3 ahead{eye.x + d.x * 2000, eye.y + d.y * 2000, eye.z};
    float ax = 0, ay = 0;
    ASSERT_EQ(Kxi_GetPosInWindow(pane, &ahead, &ax, &ay), 0);
    const QPointF from(ax, ay);
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                    QPointF at) {
        QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const double before = tilt();
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    for (double dy : {-10.0, -25.0, -40.0}) {
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + QPointF(0, dy));
        EXPECT_EQ(c.WalkSliderText(1).text(), QString::number(std::lround(tilt())))
            << "at " << dy;
    }
    EXPECT_GT(tilt() - before, 1) << "the drag tilts the walker up";
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, from + QPointF(0, -40));
    QTest::qWait(20);
    Choose("StopWalkThrough");
    e2e::QuitRealWindow();
}

namespace {
// A walk path of `keys` keys a second apart, all at one eye point looking north.
int32_t AddStillPath(const char* name, KxVec3 eye, int keys) {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 d{0, 1, 0};
    for (int i = 0; i < keys; ++i)
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &d, 60, 0, 1000, 1);
    Kxi_SetView(lead, 0, &eye, &d, 60, 0, 1000, name);
    return lead;
}

// A part of the top level shown in the level list, at a height.
int32_t AddLayerPart(const char* name, float z) {
    const int32_t p = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(p, name);
    Kxi_SetPartsLayerDispSW(p, 1);
    const KxVec3 pos{0, 0, z}, rot{0, 0, 0}, size{1, 1, 1};
    Kxi_SetPartsOffset(p, &pos, &rot, &size);
    return p;
}

int16_t TabCaptioned(const QString& caption) {
    const controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        if (strip.TabCaption(t) == caption)
            return t;
    return -1;
}

void ClickTab(int16_t tab) {
    controls::Tab3DCR3& strip = *MainWindow::Controls().FloorTab;
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.TabRect(tab).center());
}

// Where the walker touches down with nothing below its eye: in a house from the floor plan
// over the floor chosen while walking (none when the walk begins), otherwise at the eye height
// over level 0, the floor level taken from the layer of the last tab named for the ground floor.
TEST_F(WalkThroughWindow, TheTouchDownTakesTheFloorTheFloorListsGive) {
    for (const bool house : {false, true}) {
        SCOPED_TRACE(house ? "a house from the floor plan" : "layers");
        ASSERT_TRUE(e2e::StartRealWindow(QString()));
        if (house) {
            tessaline::testing::AddStoreyPart("1階インテリア", 0);
            tessaline::testing::AddStoreyPart("2階インテリア", 2800);
        } else {
            AddLayerPart("倉庫", 500);
            AddLayerPart("旧１階", 1000);
            AddLayerPart("１階", 2000);
            AddLayerPart("屋根", 5000);
        }
        QW_MAIN::SetPartsLayerMode(1);
        QW_UICTL::RefreshLayerCombo();
        if (house) {
            // The second storey is the placement layer before the walk.
            const int16_t upstairs = TabCaptioned(QStringLiteral("　２階　"));
            ASSERT_GE(upstairs, 0);
            ClickTab(upstairs);
            ASSERT_GT(CurrentSelection().LayerPart, 0);
        } else {
            // The tabs run from the list's end back: "旧１階" is the last ground-floor tab.
            ASSERT_GT(TabCaptioned(QStringLiteral("旧１階")), TabCaptioned(QStringLiteral("１階")));
        }
        float h = 0;
        Kxi_GetTall(&h);
        ASSERT_GT(h, 0);
        QW_UTIL::Vector3D e{0, -8000, 4100}, d{0, 1, 0};
        float dist = 1000;
        QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
        Choose("StartWalkThrough");
        ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
        EXPECT_FLOAT_EQ(Animation().WalkFloorLevel, house ? 0 : 1000);
        EXPECT_FLOAT_EQ(Animation().WarpToEye.z, h) << "nothing below: the eye height over 0";
        ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
        if (house) {
            // The storey picked on the tabs while walking carries the walker onto its floor.
            ClickTab(TabCaptioned(QStringLiteral("　２階　")));
            EXPECT_FLOAT_EQ(Animation().WalkFloorLevel, 2800);
            EXPECT_FLOAT_EQ(Animation().WarpToEye.z, 2800 + h);
            ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
        }
        Choose("StopWalkThrough");
        e2e::QuitRealWindow();
    }
}
} // namespace

namespace {
// A path edited on the motion timeline from the walk leaves the walk with the path it had
// chosen for playing, not the one edited.
TEST_F(WalkThroughWindow, ATimelineEditKeepsThePathChosenForPlaying) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    std::vector<int32_t> paths;
    for (const char* name : {"朝", "昼", "夜"})
        paths.push_back(AddStillPath(name, {float(1000 * paths.size()), 0, 1500}, 2));
    Choose("StartWalkThrough");
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    MainWindow::ReplaceCombBox(paths[0]);
    ASSERT_EQ(Animation().PlayPathIndex, paths[0]);

    MainWindow::Menu(QStringLiteral("LeadMenu"), 2).Action()->trigger();
    QApplication::processEvents();
    ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    const int edited = f->WalkNameCombo->findData(paths[2]);
    ASSERT_GE(edited, 0);
    f->WalkNameCombo->setCurrentIndex(edited);
    emit f->WalkNameCombo->activated(edited);
    ASSERT_EQ(f->EditPath, paths[2]);
    QTest::mouseClick(f->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_EQ(Animation().PlayPathIndex, paths[0]);
    QComboBox* hidden = MainWindowForm::Instance().WalkNameCombo;
    EXPECT_EQ(hidden->currentData().toInt(), paths[0]);
    e2e::QuitRealWindow();
}
} // namespace

namespace {
// Ending a recording refills the viewpoint lists: the toolbar's list shows the current view
// again, whatever fixed viewpoint was chosen in it while recording; the path commands and the
// transport buttons are on.
TEST_F(WalkThroughWindow, EndingARecordingRefillsTheViewpointLists) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    Choose("StartWalkThrough");
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    controls::Bar3DCR3& bar = *MainWindow::Controls().MainToolBar;
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "registered" : "cancelled");
        Choose("RegisterWalkThrough");
        ASSERT_NE(Animation().WalkRecording, 0);
        ASSERT_GE(bar.ComboListCount(MainWindow::kViewComboItem), 3);
        bar.SetComboListIndex(MainWindow::kViewComboItem, 2);
        ASSERT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 2);
        QTest::qWait(300);
        ui::ScopedModalRunner naming(NamingTheRecording(named ? "上から" : nullptr));
        Choose("StopRegister");
        ASSERT_EQ(Animation().WalkRecording, 0);
        EXPECT_EQ(bar.ComboListIndex(MainWindow::kViewComboItem), 0);
        ASSERT_GT(Kxi_GetPathNum(), 0);
        EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PlayWalkThrough")).Enabled());
        EXPECT_TRUE(MainWindow::Menu(QStringLiteral("AutoPlayMenu")).Enabled());
        MainWindowControls& c = MainWindow::Controls();
        EXPECT_TRUE(c.PlayCmd->isEnabled() && c.RewCmd->isEnabled() && c.CueCmd->isEnabled());
        EXPECT_TRUE(MainWindowForm::Instance().WalkNameCombo->isEnabled());
    }
    e2e::QuitRealWindow();
}

// The selected path's keys belong to the floor it was chosen on: picking another floor's tab
// while walking drops them, coming back to that floor reads them again.
TEST_F(WalkThroughWindow, APathsKeysFollowTheFloorItWasChosenOn) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const int32_t ground = tessaline::testing::AddStoreyPart("1階インテリア", 0);
    const int32_t upper = tessaline::testing::AddStoreyPart("2階インテリア", 2800);
    QW_MAIN::SetPartsLayerMode(1);
    QW_UICTL::RefreshLayerCombo();
    const int32_t lead = AddStillPath("二階", {0, 0, 2800 + 1500}, 3);
    Choose("StartWalkThrough");
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    // Chosen in the palette's list, as its popup does: the floor follows the path's start.
    MainWindow::ReplaceCombBox(-1);
    auto* shown = MainWindow::Controls().WalkNameComboNew->findChild<QComboBox*>();
    ASSERT_NE(shown, nullptr);
    const int at = MainWindowForm::Instance().WalkNameCombo->findData(lead);
    ASSERT_GE(at, 0);
    shown->setCurrentIndex(at);
    emit shown->activated(at);
    ASSERT_EQ(Animation().PlayPathIndex, lead);
    ASSERT_EQ(Ui().WalkFloorPart, upper);
    ASSERT_EQ(Animation().PathPointCount, 3);

    struct Case {
        const char* tab;
        int32_t floor;
        int32_t keys;
    } cases[] = {{"　１階　", ground, 0}, {"　２階　", upper, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const int16_t tab = TabCaptioned(QString::fromUtf8(c.tab));
        ASSERT_GE(tab, 0);
        ClickTab(tab);
        ASSERT_EQ(Ui().WalkFloorPart, c.floor);
        EXPECT_EQ(Animation().PathPointCount, c.keys);
        ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    }
    Choose("StopWalkThrough");
    e2e::QuitRealWindow();
}
} // namespace

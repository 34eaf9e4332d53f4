/*
 * Records a walk through the perspective view into an AVI or WMV file. AVIOutputMenu_Click asks
 * for the settings, opens a recording on a temporary file and shows a RenderForm whose events draw
 * and write the frames. The events share their state with it through Animation().VideoJob, which
 * must be filled before the surface is shown. Once the surface has closed, the recording is ended,
 * and only then is the temporary file renamed to the name the user chose.
 */
#include "animation/VideoOutput.h"
#include "view/ScreenSaver.h"

#include "animation/AnimationState.h"
#include "lighting/LightPaletteHooks.h"
#include "view/RenderForm.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/DBG_UTIL.h"
#include "shell/Etc_File.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <direvozo/direvozo.h>
#include <kx3d/kx3d.h>
#include <kx3d/kx3d_video.h>
#include <qtforms/FormTimer.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace tessaline::MainWindow {

namespace {
// Index of the perspective view, used alike for its pane, its draw target and its entry in
// DrawWindows.
constexpr int16_t kPerspective = 3;
// The same name serves both kinds, so its extension does not tell whether the content is AVI or
// WMV.
const QString kTemporaryName = QStringLiteral("~tvravi.avi");
const QString kDone = QStringLiteral("ビデオ出力が終了しました。");
const QString kNotWritten =
    QStringLiteral("動画ファイルを作成できなかったため、ビデオ出力できませんでした。");

QByteArray FileName(const QString& path) { return QFile::encodeName(QDir::toNativeSeparators(path)); }

// Puts back the command mode that was active before the output. The main timer is sped up again
// only if that mode was the walk-through.
void RestartWalkTimer(CommandMode mode) {
    QW_UICTL::SetCommandMode(mode);
    if (mode == CommandMode::WalkThrough)
        RunMainTimerFast();
}

void Warn(const QString& text) {
    rt::MsgBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("確認"));
}

// Binds the perspective view to the output surface. If that fails, state becomes 0 and Drawn is
// not set, which is how AVIOutputMenu_Click later learns that nothing was drawn.
void OnCreate(int32_t& state) {
    VideoOutputJob& job = Animation().VideoJob;
    if (!QW_MAIN::BeginViewDrawTarget(
            kPerspective, job.DeviceType,
            Animation().AVIOutputForm ? Animation().AVIOutputForm->ClientHWND() : 0, false, true)) {
        state = 0;
        return;
    }
    job.Drawn = true;
    // The view takes the size of the video here, not of its pane; OnClose sets the pane's size
    // again.
    Kxi_SetScreenSize(kPerspective, job.Width, job.Height);
    Kxi_SetupPathAction(job.WalkPath);
}

// Draws and records one frame per call, leaving state at -1 while frames remain and at 0 after the
// last. With 45 frames, the call for index 44 records the frame and sets 0.
void OnRender(int32_t& state) {
    VideoOutputJob& job = Animation().VideoJob;
    const int32_t i = job.NextFrame;
    // Also catches the -1 that OnClose stores and a frame count of zero or less, so neither writes
    // a frame.
    if (i < 0 || i >= job.FrameCount) {
        state = 0;
        return;
    }
    // The time is computed from the frame index instead of being summed up, so rounding errors do
    // not build up. With a start of 2 s and 15 frames per second, frame 30 falls at 2 + 30 / 15 =
    // 4 s.
    const double t = job.Start + static_cast<double>(i) / job.FramesPerSecond;
    Kxi_SetDisplayTime(t);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    Kxi_GetViewByTime(job.WalkPath, t, &eye, &dir, &fov, &bank, &dist);
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    QW_UTIL::SetViewByDirection(0, 0, e, d, fov, bank, dist, "現在の視点");
    if (i == 0) {
        Kxi_CheckProfile(0, 1);
        Kxi_StopAction(0);
    }
    // The last argument is 1 for the first frame only.
    Kxi_CheckSensor(CurrentSelection().LevelPart, &eye, i == 0 ? 1 : 0);
    Kxi_DealWithPathAction(job.WalkPath, t);
    QW_MAIN::RedrawView(kPerspective, false);
    // Must follow the redraw, because the frame is taken from the view as it was last drawn.
    WriteVideoFrame(job.Kind, job.Handle, kPerspective, i);
    job.NextFrame = i + 1;
    QW_UICTL::SetStatusMessage(QStringLiteral("ビデオ出力中 [%1] %2/%3フレーム   (ESC で中断)")
                                   .arg(job.Target)
                                   .arg(i + 1)
                                   .arg(job.FrameCount));
    state = i + 1 < job.FrameCount ? -1 : 0;
}

// Undoes what OnCreate set up. NextFrame becomes -1 so that a render event arriving late is turned
// away by the range check in OnRender.
void OnClose() {
    Animation().VideoJob.NextFrame = -1;
    Kxi_StopAction(0);
    QW_MAIN::EndViewDrawTarget(kPerspective);
    if (PictureBox* pane = view::Pane(kPerspective))
        Kxi_SetScreenSize(kPerspective, pane->width(), pane->height());
}
} // namespace

// Only the part after the last dot counts, in any letter case: "walk.old.WMV" gives 1. An unknown
// or absent extension gives -1, which the menu refuses.
int32_t VideoKindOf(const QString& file) {
    const QString ext = QFileInfo(file).suffix().toLower();
    return ext == QStringLiteral("avi") ? 0 : ext == QStringLiteral("wmv") ? 1 : -1;
}

int32_t VideoFrameCount(float start, float end, int32_t fps) {
    // In single precision, as the times are kept: 0.3 s at 5 fps is 1.5 frames, which gives 2.
    const float frames = (end - start) * static_cast<float>(fps);
    // Halves go to the even neighbour in the default rounding mode: 0.5 s at 5 fps is 2.5 frames
    // and gives 2. An end before the start gives a negative count, for which OnRender writes
    // nothing.
    return static_cast<int32_t>(std::nearbyint(frames));
}

namespace {
// The codecs take even sizes only: the log keeps what the video holds instead of what was asked.
void TraceAdjustedSize(int32_t handle, int16_t width, int16_t height) {
    int32_t w = 0, h = 0;
    if (Kxi_GetRecordingSize(handle, &w, &h) != 0)
        return;
    DBG_UTIL::Trace(QStringLiteral("ビデオ出力: %1 x %2 を %3 x %4 で記録")
                        .arg(width)
                        .arg(height)
                        .arg(w)
                        .arg(h));
}
} // namespace

// Returns 0 when the recording has started and handle may be used for writing. The same kind must
// be passed to WriteVideoFrame and EndVideoRecording, since it selects the engine functions that
// handle belongs to.
int32_t BeginVideoRecording(int32_t kind, const QString& file, int16_t width, int16_t height,
                            int32_t fps, int32_t option, int32_t& handle) {
    int32_t status = -1;
    if (kind == 0) {
        status = Kxi_BeginAVIRecording(FileName(file).constData(), width, height,
                                       static_cast<float>(fps), &handle);
    } else if (kind == 1) {
        const QString folder = KxRegist().AppDataDir() + QStringLiteral("wmv/");
        QDir().mkpath(folder);
        const QString profile = folder + QStringLiteral("user.prx");
        // The default profile is copied only when the user has none yet, so settings kept in an
        // existing one are not overwritten.
        if (!QFileInfo::exists(profile))
            QFile::copy(KxRegist().ProgramDir() + QStringLiteral("default.prx"), profile);
        const DiREVozoSettings settings{width, height, fps, option};
        const intptr_t owner =
            MainWindowForm::IsLoaded() ? static_cast<intptr_t>(MainWindowForm::Instance().winId())
                                       : 0;
        // A negative result ends the attempt before a recording is opened, so there is nothing to
        // close and handle is left untouched.
        const int32_t r = DiREVozo_GetProfile(FileName(profile).constData(), &settings, owner, 1);
        if (r < 0)
            return r;
        status = Kxi_BeginWMVRecording(FileName(file).constData(), width, height,
                                       static_cast<float>(fps), FileName(profile).constData(),
                                       &handle);
    } else {
        return -1;
    }
    // An adjusted size comes with a status of 0 and does not stop the recording. The return code
    // is asked for straight after the begin call, before another engine call could replace it.
    if (status != 0)
        EndVideoRecording(kind, handle);
    else if (Kxi_GetLastReturnCode() == KX_VIDEO_SIZE_ADJUSTED)
        TraceAdjustedSize(handle, width, height);
    return status;
}

int32_t WriteVideoFrame(int32_t kind, int32_t handle, int16_t pane, int32_t frame) {
    if (kind == 0)
        return Kxi_WriteViewToAVIStream(handle, pane, frame);
    if (kind == 1)
        return Kxi_WriteViewToWMVStream(handle, pane, frame);
    return -1;
}

int32_t EndVideoRecording(int32_t kind, int32_t handle) {
    if (kind == 0)
        return Kxi_EndAVIRecording(handle);
    if (kind == 1)
        return Kxi_EndWMVRecording(handle);
    return -1;
}

void AVIOutputMenu_Click() {
    AbortSunnyPalette();
    const CommandMode previousMode = Shell().CommandMode;
    // Checked before the command mode is changed, so this exit has nothing to restore.
    if (!QW_MAIN::IsViewPaneDrawable(kPerspective)) {
        rt::MsgBox(QStringLiteral("パース図が表示されていないのでビデオ出力できません。"),
                   platform::MB_OK | platform::MB_ICONSTOP, QStringLiteral("確認"));
        return;
    }
    QW_UICTL::SetCommandMode(CommandMode::VideoOutput);
    QW_MAIN::ShowGuidance(QStringLiteral("AviOutput"));
    int16_t walkPath = -1;
    if (MainWindowForm::IsLoaded())
        if (QComboBox* combo = MainWindowForm::Instance().WalkNameCombo;
            combo && combo->count() > 0) {
            // With no walk chosen, the first one is taken. An empty list leaves walkPath at -1.
            if (combo->currentIndex() < 0)
                combo->setCurrentIndex(0);
            walkPath = static_cast<int16_t>(combo->currentData().toInt());
        }
    PRT_ALOC::ClearSelection();
    PictureBox* pane = view::Pane(kPerspective);
    int16_t width = pane ? static_cast<int16_t>(pane->width()) : 640;
    int16_t height = pane ? static_cast<int16_t>(pane->height()) : 480;
    QString file;
    float start = 0, end = 0;
    int32_t fps = 15, option = 0, kind = -1;
    const intptr_t owner =
        MainWindowForm::IsLoaded() ? static_cast<intptr_t>(MainWindowForm::Instance().winId()) : 0;
    // Asks until a usable name is given or the dialog is cancelled. The settings live outside the
    // loop, so a refused name does not reset them.
    for (;;) {
        if (Etc_File::GetMovieSaveFileName(owner, file, walkPath, start, end, fps, width, height,
                                           option) == 0) {
            RestartWalkTimer(previousMode);
            return;
        }
        kind = VideoKindOf(file);
        if (QW_UTIL::PathExists(file, false, true)) {
            // By its write bits, as the read-only attribute: write access alone lets a
            // privileged user replace a file that was made read-only.
            if (platform::IsReadOnlyFile(FileName(file).toStdString())) {
                rt::MsgBox(
                    QStringLiteral("「%1」は、\n読み取り専用ファイルのため保存ができません。")
                        .arg(file),
                    platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
                continue;
            }
            // No is the default button, so pressing Enter by itself does not overwrite the file.
            if (rt::MsgBox(QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                           platform::MB_YESNO | platform::MB_DEFBUTTON2 |
                               platform::MB_ICONEXCLAMATION,
                           QStringLiteral("確認")) != platform::IDYES)
                continue;
        }
        if (kind >= 0)
            break;
        rt::MsgBox(QStringLiteral("サポートしていない動画形式です"));
    }

    // A separate top-most surface cannot be larger than the screen it stands on.
    const auto& binding = Shell().DrawWindows[kPerspective];
    // Needs library type 2 or 3 and at least one of the bits 8 to 11 of DrawFlags: 0x0100
    // qualifies, 0x00FF does not.
    const bool separate =
        (binding.LibraryType == 2 || binding.LibraryType == 3) && (binding.DrawFlags & 0x0F00) != 0;
    if (separate) {
        const QScreen* screen = MainWindowForm::IsLoaded() ? MainWindowForm::Instance().screen()
                                                           : QGuiApplication::primaryScreen();
        if (screen) {
            // In the pixels the surface is placed in, as every window of the program.
            width = static_cast<int16_t>(std::min<int>(width, screen->size().width()));
            height = static_cast<int16_t>(std::min<int>(height, screen->size().height()));
        }
    }
    // The coordinate axes are no part of the video's frames.
    const int16_t axes = View().AxisDisplay;
    // Every path from here on reaches the end of the function, where the saved value is set again.
    // A new early return would leave the axes hidden.
    SetAxisDisplay(0);
    // Lying in the target's own folder, the temporary file can be renamed without a copy between
    // drives, and an existing target stays intact until the new video is finished.
    const QString temporary = QW_UTIL::GetFolderPart(file) + kTemporaryName;
    // A leftover from an earlier run must go, because the existence of this file is later taken as
    // the sign that the engine finished the video.
    QFile::remove(temporary);
    VideoOutputJob job;
    job.Target = file;
    job.WalkPath = walkPath;
    job.NextFrame = 0;
    job.FrameCount = VideoFrameCount(start, end, fps);
    job.Start = start;
    job.End = end;
    job.Width = width;
    job.Height = height;
    job.WmvOption = option;
    job.FramesPerSecond = fps;
    job.Kind = kind;
    job.DeviceType = Shell().DrawWindows[kPerspective].LibraryType;
    job.DrawFlags = Shell().DrawWindows[kPerspective].DrawFlags;
    job.Bound = Shell().DrawWindows[kPerspective].Initialized;
    // Stores the handle in the local job, so this has to come before the job is copied for the
    // events.
    const int32_t status =
        BeginVideoRecording(kind, temporary, width, height, fps, option, job.Handle);
    // A video that was not written is said so: reporting the end of the output would pass a
    // failure for success, and giving an empty recording the target's name would replace the
    // file the user had. The clipboard is left alone: it holds what the user copied.
    QString outcome;
    if (status != 0) {
        // Whatever a refused recording may have left is no video.
        QFile::remove(temporary);
        outcome = kNotWritten;
    } else {
        // The events work on this copy. From here on the local job is out of date, and progress
        // such as Drawn has to be read from Animation().VideoJob.
        Animation().VideoJob = job;
        QWidget* window = MainWindowForm::IsLoaded() ? &MainWindowForm::Instance() : nullptr;
        // The screen saver is held back only while the frames are written.
        QW_UTIL::EnableScreenSaver(false);
        // A new surface for this output; its close puts the pane's own drawing back.
        auto* surface = new RenderForm();
        // Set before the surface is shown, since OnCreate takes the window handle for the draw
        // target from it.
        Animation().AVIOutputForm = surface;
        RenderForm::Events events;
        events.OnCreate = [](RenderForm&, int32_t& state) { OnCreate(state); };
        events.OnRender = [](RenderForm&, int32_t& state) { OnRender(state); };
        events.OnClose = [](RenderForm&) { OnClose(); };
        surface->SetEvents(std::move(events));
        // The code below relies on this call returning only when the output is over, as it goes on
        // to close the recording.
        surface->ShowForOutputVideo(0, 0, width, height, separate ? 16 : 3, window,
                                    separate ? nullptr : pane);
        Animation().AVIOutputForm = nullptr;
        QW_MAIN::EndViewDrawTarget(kPerspective);
        QW_UTIL::EnableScreenSaver(true);
        // Ending the recording completes the file, so it comes before the checks for existence and
        // the rename.
        EndVideoRecording(kind, Animation().VideoJob.Handle);
        if (!Animation().VideoJob.Drawn) {
            // Nothing reached the surface: the old target is kept.
            QFile::remove(temporary);
            outcome = QStringLiteral("パース図を描画できなかったため、ビデオ出力できませんでした。");
        } else if (!QFileInfo::exists(temporary)) {
            // The engine could not finish its file: there is no video to give the target's name.
            outcome = kNotWritten;
        } else if (std::rename(FileName(temporary).constData(), FileName(file).constData()) != 0) {
            // The finished video is kept under its temporary name and the message says where, so a
            // failed rename does not cost the user the recording.
            outcome = QStringLiteral("動画を「%1」に保存できませんでした。\n出力した動画は「%2」に"
                                     "残してあります。")
                          .arg(file, temporary);
        }
    }
    // An empty outcome stands for success; each failure above has put its message there.
    if (outcome.isEmpty())
        rt::MsgBox(kDone, platform::MB_OK | platform::MB_ICONINFORMATION, QStringLiteral("確認"));
    else
        Warn(outcome);
    // The axes come back before the redraw so that the pane shows them again.
    SetAxisDisplay(axes);
    QW_MAIN::RedrawView(kPerspective, false);
    // The status bar gets only the first line of a message, so the failed rename is shown there
    // without the place of the temporary file.
    QW_UICTL::SetStatusMessage(outcome.isEmpty() ? kDone : outcome.section(QLatin1Char('\n'), 0, 0));
    RestartWalkTimer(previousMode);
}

} // namespace tessaline::MainWindow

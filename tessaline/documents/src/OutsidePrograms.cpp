// The hand-offs to outside programs on the main window's thread controls: the renderers and

#include "documents/DocumentsCommands.h"
// their view list file, the converter exports, and the end of their jobs.
#include "documents/MainWindow_outside.h"
#include "documents/CurtainWizard.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_wizards.h"
#include "documents/RenderDialog.h"
#include "documents/SendMailForm.h"
#include "documents/qw_main_plan.h"
#include "output/QW_PRINT_cad.h"
#include "output/ViewImages.h"
#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/AppInfo.h"
#include "shell/Etc_File.h"
#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_programfiles.h"
#include "shell/QW_PROC.h"
#include "shell/QW_UTIL.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <controls/KxThread.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>
#include <tlos/process.h>
#include <tlos/profile.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <signal.h>

namespace tessaline::MainWindow {

namespace {

// The engine and the ini functions take bytes, so a path is put into the file system's encoding,
// which need not be the UTF-8 used for other text.
QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

MainWindowForm* Window() {
    return MainWindowForm::InstanceIfLoaded();
}

// Takes off slashes of both kinds until none is left at the end, so "/tmp//" becomes "/tmp". The
// size test keeps the root "/" whole.
QString WithoutFinalSlash(QString folder) {
    while (folder.size() > 1 &&
           (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// The folder the rendering client's files are exchanged in: the run's own work folder, so they
// are this user's alone and go with the run.
QString ClientExchangeFolder() {
    return WithoutFinalSlash(QW_MAIN::EnsureWorkFolder());
}

QString DocumentsFolder() {
    return WithoutFinalSlash(Shell().PersonalDir.isEmpty() ? QDir::homePath()
                                                           : Shell().PersonalDir);
}

// Reads at most 512 characters and cuts the text at the first null, so that filler behind it does
// not get into a file name.
QString IniText(const QString& file, const char* section, const char* key, const char* def) {
    return TrimAtNull(QString::fromStdString(
        platform::IniGetString(Native(file).toStdString(), section, key, def, 512)));
}

int32_t IniInt(const QString& file, const QString& section, const char* key, int32_t def) {
    return platform::GetPrivateProfileInt(section.toUtf8().constData(), key, def,
                                          Native(file).constData());
}

QString Quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

int16_t PaneWidth() {
    return static_cast<int16_t>(view::PaneWidth(3));
}
int16_t PaneHeight() {
    return static_cast<int16_t>(view::PaneHeight(3));
}

// A window without this menu counts as having the correction off.
bool PerspectiveCorrectionOn() {
    return HasMenu(QStringLiteral("PersModeMenu")) &&
           Menu(QStringLiteral("PersModeMenu")).Checked();
}

// A copy of one view of the engine. Read takes it from a list and index and is true when the
// engine answers 0; Apply puts it into view 0 of list 0, the current view, wherever it was read
// from.
struct Camera {
    KxVec3 eye{}, direction{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY] = {};
    bool Read(int32_t list, int32_t index) {
        return Kxi_GetView(list, index, &eye, &direction, &fov, &bank, &distance, name) == 0;
    }
    void Apply() const {
        QW_UTIL::Vector3D e{eye.x, eye.y, eye.z}, d{direction.x, direction.y, direction.z};
        float dist = distance;
        QW_UTIL::SetViewByDirection(0, 0, e, d, fov, bank, dist, name);
    }
};

// Owned by the document state and empty between client runs: Render_SaveExOptions fills it and
// Render_FinishExOptions drops it.
std::unique_ptr<clsExRender>& ExOptions() {
    return Docs().RenderOptions;
}

void ShowMethodStatus(const QString& method, const QString& tail) {
    QW_UICTL::SetStatusMessage(method + tail);
}

// What the renderer is given after the scene file: size, roof display, the view list and the
// completion sound. The scene is named by a view of the model and the sound is the user's file:
// each goes as one argument whatever it holds (a quote in a view name would end it early).
QString RendererArguments(const QString& program, const QString& scene, int16_t w, int16_t h,
                          int32_t roof, const QString& listOption, int32_t soundOn,
                          const QString& sound) {
    // At 800 by 600 with roof value 0, the program and scene are followed by " -w 800 -h 600 -d
    // 0". `listOption` brings its own leading blank, or is empty when no list was written.
    QString line = Quoted(program) + QLatin1Char(' ') + QW_PROC::QuotedArgument(scene) +
                   QStringLiteral(" -w ") +
                   QString::number(w) + QStringLiteral(" -h ") + QString::number(h) +
                   QStringLiteral(" -d ") + QString::number(roof) + listOption;
    // The option is left out when the sound is off and also when its file is gone, so the renderer
    // is not given a path that leads nowhere.
    if (soundOn == 1 && QW_UTIL::PathExists(sound, false, true))
        line += QStringLiteral(" -s ") + QW_PROC::QuotedArgument(sound);
    return line;
}

// The view list option of the renderer's command line. The list lies in the run's work folder,
// under the user's temporary folder, which may hold a blank: such a path is quoted, so that the
// renderer still gets it as one argument; any other stays bare.
QString ViewListOption(bool written, const QString& list) {
    if (!written)
        return QString();
    return QStringLiteral(" -i ") +
           QString::fromStdString(platform::QuoteArgument(list.toStdString()));
}

// 2 with the perspective correction on, whatever the projection mode. Otherwise 0 when the mode is
// 1, and 1 for the other modes.
int32_t ProjectionValue() {
    if (PerspectiveCorrectionOn())
        return 2;
    return Kxi_GetProjectionMode(0, 0) != 1 ? 1 : 0;
}

using RenderSettingsDialog = decltype(&::RenderDialogDoModalEx);

int32_t ShowRenderSettings(int32_t mode, int16_t w, int16_t h, int32_t& roof, const char* key,
                           const QString& viewList, QString& login, int32_t& soundOn,
                           QString& sound) {
    // Looked up on the first call and kept. If the dialog is not there, the 0 returned below reads
    // as a cancel to both callers, and no scene is made.
    static auto fn = HOSTKIT_FN(RenderDialogDoModalEx);
    if (!fn)
        return 0;
    // The dialog works on these copies. They are written back whatever it returns, so a changed
    // login or sound reaches the caller even with the result 0.
    std::string loginText = login.toStdString(), soundText = sound.toStdString();
    const int32_t r =
        fn(Window(), 100, 100, mode, w, h, &roof, "レンダリング設定", key,
           Native(viewList).constData(), &loginText, &soundOn, &soundText, ProjectionValue());
    login = QString::fromStdString(loginText);
    sound = QString::fromStdString(soundText);
    return r;
}

// The parts of the scene files: everything changed for them is put back afterwards.
struct SceneFileSession {
    Camera saved;
    // Locks and remembers, no more. There is no destructor to undo it: WriteViewScenes applies
    // `saved`, and the function that made the session has to release the redraw lock.
    explicit SceneFileSession() {
        QW_MAIN::SetRedrawLocked(true);
        saved.Read(0, 0);
    }
};

// A scene file's name as the view list names it. A view's name comes from the model, so the
// folder separators and ".." it may hold become "_": the file stays in the scene folder whatever
// the name, and the list names the file that is written. Other names are kept as they are.
QString SceneFileName(QString name) {
    // "1F/居間" becomes "1F_居間" and "a..b" becomes "a__b". A second pass changes nothing, so a name
    // may go through here both when it is written to the list and when it is read back.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name.replace(QStringLiteral(".."), QStringLiteral("__"));
}

// The scene file of each view of the view list that is to be rendered, written by `write`
// (true when it wrote the file) into the list's folder (`folder` when it names none) with the
// extension `extension`: hidden walls are shown for it, and the parts stand frozen mid-way
// under an undo record that is cancelled after. The first file written.
template <class Write>
QString WriteViewScenes(SceneFileSession& session, const QString& viewList, const QString& folder,
                        const QString& extension, Write write) {
    // Modes 1 and 2 are the ones with hidden walls. The setting made here is taken back at the end
    // under the same condition, so the flag is worked out once and kept.
    const bool wallsHidden = View().WallDispMode == 1 || View().WallDispMode == 2;
    if (wallsHidden)
        Kxi_SetExtEnv(13, int32_t(0xFE000000u));
    // Has to be open before the poses are baked in: CancelRecording after the loop can take back
    // just what was recorded since.
    Undo().BeginRecording(35, QStringLiteral("動作途中表示"),
                          QStringLiteral("CreateZeZavazuTempFiles"));
    // The scene shows the parts frozen mid-way where they stand; the record takes it back.
    ActionView::BakeActionViewPose(0);
    // The count includes View0, the current view. Without a list file it is 0: the loop does not
    // run and the empty result tells the caller that there is no scene.
    const int32_t number = IniInt(viewList, QStringLiteral("RenderView"), "number", 0);
    // Render_WriteViews puts the client exchange folder here, so `folder` serves only when the
    // list has no such key.
    const QString loadPath =
        IniText(viewList, "RenderView", "loadPath", folder.toUtf8().constData());
    QString first;
    for (int32_t i = 0; i < number; ++i) {
        const QString section = QStringLiteral("View") + QString::number(i);
        const int32_t index = IniInt(viewList, section, "index", 0);
        // Render_WriteViews writes no "renderOn", and a missing key reads as 0. A view is
        // therefore rendered only if the key was added afterwards.
        if (IniInt(viewList, section, "renderOn", 0) != 1)
            continue;
        const QString name =
            SceneFileName(IniText(viewList, section.toUtf8().constData(), "filename", ""));
        const QString scene = QDir(loadPath).filePath(name + extension);
        Camera view;
        // The list counts stored views from 1 and the engine from 0: index 3 reads view 2 of list
        // 1. View0 has index 0 and needs no Apply, since it comes first, while the current camera
        // still stands.
        if (index > 0 && view.Read(1, index - 1))
            view.Apply();
        // The camera has changed, so the walls are worked out again before the scene is written;
        // after the loop the same is done for the restored camera.
        QW_MAIN::ApplyWallDisplayMode(true);
        // `write` stands first in the test so that it runs for each chosen view; the order
        // matters, as the empty-name test alone would stop after the first success.
        if (write(scene) && first.isEmpty())
            first = scene;
    }
    Undo().CancelRecording();
    session.saved.Apply();
    QW_MAIN::ApplyWallDisplayMode(true);
    if (wallsHidden)
        Kxi_SetExtEnv(13, int32_t(0xFF000000u));
    return first;
}

} // namespace

HandOffState& HandOff() {
    return Docs().HandOff;
}

// ---- thread jobs -------------------------------------------------------------------------------

void RunOnThread(int16_t element, const QString& commandLine) {
    // Word 0 is the program and the rest are its arguments, with quoted blanks kept together. An
    // empty line gives an empty program, which the overload below treats as a failed start.
    const std::vector<std::string> words = platform::SplitCommandLine(commandLine.toStdString());
    QStringList args;
    for (size_t i = 1; i < words.size(); ++i)
        args << QString::fromStdString(words[i]);
    RunOnThread(element, words.empty() ? QString() : QString::fromStdString(words[0]), args);
}

void RunOnThread(int16_t element, const QString& program, const QStringList& arguments) {
    auto& c = Controls();
    // Stays false when there is no program, when the window has no such thread control, or when
    // Run refuses. The three cases end alike below.
    bool started = false;
    if (!program.isEmpty() && c.KxThread1.Exists(element))
        started = c.KxThread1(element).Run(program, arguments);
    // The end is reported from the event loop, not from here. RunJobOnThread hides the window
    // after this call, so an end handled at once would show the window first and then have it
    // hidden for good.
    if (!started) {
        // The job ends at once: the window comes back as after a finished run.
        QTimer::singleShot(0, qApp, [element] {
            // Element 0 passes the code of the job under way, read when the timer fires. Element 1
            // has no job code and passes 0. The -1 stands where a finished run has its exit code.
            int32_t first = element == 0 ? HandOff().WizardId : 0, second = -1;
            KxThread1_ThreadEnd(element, first, second);
        });
    }
}

bool RunJobOnThread(int32_t jobCode, const QString& caption, const QString& commandLine) {
    auto& h = HandOff();
    // One job at a time: with another still running, nothing is changed or started, and the caller
    // sees false.
    if (h.Running)
        return false;
    // The whole record is filled in before the start, because the end of the run reads the job
    // code and ReEdit from it.
    h.Running = true;
    h.WizardId = jobCode;
    h.WizardName = caption;
    h.ProgramPath = commandLine;
    h.ParameterPath.clear();
    h.ReEdit = true;
    SetBusyFlag(1);
    RunOnThread(0, commandLine);
    if (auto* w = Window())
        w->hide();
    return true;
}

void DispatchThreadJobEnd(int32_t& first, int32_t& second) {
    FinishExternalRun(first, second);
}

// The common end for finished runs and for runs that could not start. Element 0 carries the jobs
// of RunJobOnThread and element 1 the converters, which differ in how the window was put away:
// hidden for the first, disabled for the second.
void KxThread1_ThreadEnd(int16_t element, int32_t& first, int32_t& second) {
    auto* w = Window();
    if (element == 0) {
        // Takes `second` by reference and may set it to kJobRestarted. It must therefore run
        // before the test below, which then leaves the window hidden for the new job.
        DispatchThreadJobEnd(first, second);
        // Shown only: a converter still running keeps the window disabled until its own end.
        if (second != kJobRestarted && HandOff().ReEdit && w)
            w->show();
    } else if (element == 1) {
        // The model saved for the converter is of no use after its run. The name is cleared with
        // it, so that a later end does not go for the same file again.
        if (!Docs().ConverterTempFile.isEmpty()) {
            QFile::remove(Docs().ConverterTempFile);
            Docs().ConverterTempFile.clear();
        }
        if (w) {
            w->setEnabled(true);
            w->activateWindow();
        }
    }
}

// ---- rendering ---------------------------------------------------------------------------------

void RaytraceFileMenu_Click() {
    // The mode doubles as a guard: while a rendering is being prepared or runs in this mode, a
    // second choice of the menu does nothing.
    if (Shell().CommandMode == CommandMode::Rendering)
        return;
    QW_MAIN::CloseToolWindows();
    const int16_t w = PaneWidth(), h = PaneHeight();
    RenderInfo info;
    int32_t start = 0;
    // -1 is a cancel. Methods 0 and 2 go to the local renderer and the others to the rendering
    // client.
    const int32_t method = RenderDialog::Execute(info, start);
    if (method == -1)
        return;
    if (method == 0 || method == 2) {
        // The dialog may leave the program open; the renderer in the program folder is then taken.
        const QString program = info.ProgramPath.isEmpty()
                                    ? KxRegist().ProgramDir() + QStringLiteral("zezavazu.exe")
                                    : info.ProgramPath;
        Render_RunLocalRenderer(program, w, h);
    } else {
        Render_RunRenderClient(info, w, h);
    }
}

// Writes the view list, lets the user choose in the settings dialog, makes the scene files and
// starts the renderer. The rendering mode stays on after a start, and Render_LocalRendererFinished
// puts the saved mode back; the two early returns do that themselves.
void Render_RunLocalRenderer(const QString& program, int16_t width, int16_t height) {
    Docs().RenderSavedCommandMode = Shell().CommandMode;
    QW_UICTL::SetCommandMode(CommandMode::Rendering);
    const QString list = Render_GetLocalPrefPath();
    // The ini functions set single keys, so sections of an earlier list with more views would live
    // on in the file if it were not removed.
    QFile::remove(list);
    // These views must exist before the list is written, which names them, and until the scenes
    // are made, which read them by index. Each way out from here on has to call DeleteViews.
    clsVidiviViews::CreateViews();
    bool written = Render_WriteViews(list);
    int32_t iw = width, ih = height;
    Render_GetImageSize(iw, ih);
    // The call stands left of ||, so it runs even when `written` is already true; the other way
    // round it would be skipped.
    written = Render_WriteAoriParams(list, iw, ih) || written;
    const QString listOption = ViewListOption(written, list);
    int32_t roof = StoredNumber(View().PartsDispMode);
    int32_t soundOn = 1;
    QString sound;
    Render_LoadSoundOption(soundOn, sound);
    QString login;
    if (ShowRenderSettings(0, width, height, roof, "Software\\Vardello\\3D Tessalux", list, login,
                           soundOn, sound) == 0) {
        QW_UICTL::SetCommandMode(Docs().RenderSavedCommandMode);
        clsVidiviViews::DeleteViews();
        return;
    }
    const QString method = QStringLiteral("レンダリング");
    ShowMethodStatus(method, QStringLiteral("ファイル作成準備中．．．しばらくお待ち下さい"));
    const QString scene = Render_MakeLocalSceneFiles(list);
    clsVidiviViews::DeleteViews();
    // Nothing could be written, or no view was chosen. The renderer is not started, so the mode is
    // put back here.
    if (scene.isEmpty()) {
        QW_UICTL::SetCommandMode(Docs().RenderSavedCommandMode);
        return;
    }
    ShowMethodStatus(method, QStringLiteral("結果を表示します"));
    const QString line =
        RendererArguments(program, scene, width, height, roof, listOption, soundOn, sound);
    // Stored once there is a scene to render: choices from a cancelled dialog or a failed save are
    // not kept.
    Render_SaveSoundOption(soundOn, sound);
    RunProgramAsync(kJobLocalRenderer, QStringLiteral("レンダー"), line);
    ShowMethodStatus(method, QStringLiteral("を終了しました"));
}

// The counterpart of Render_RunLocalRenderer for the rendering client. It also lists the parts to
// show, passes the login and light options, and can leave the client running on its own. Unlike
// the local run, it puts the command mode back before it returns.
void Render_RunRenderClient(RenderInfo& info, int16_t width, int16_t height) {
    Docs().RenderSavedCommandMode = Shell().CommandMode;
    QW_UICTL::SetCommandMode(CommandMode::Rendering);
    clsVidiviViews::CreateViews();
    const QString list = Render_GetClientPrefPath();
    QFile::remove(list);
    // May find nothing to list and return false. The results are gathered in `written`, so the
    // list is handed over if any writer filled it.
    bool written = Render_WriteShowParts(list);
    written = Render_WriteViews(list) || written;
    int32_t iw = width, ih = height;
    Render_GetImageSize(iw, ih);
    written = Render_WriteAoriParams(list, iw, ih) || written;
    QString listOption = ViewListOption(written, list);
    int32_t roof = StoredNumber(View().PartsDispMode);
    int32_t soundOn = 1;
    QString sound;
    Render_LoadSoundOption(soundOn, sound);
    if (ShowRenderSettings(info.RenderType == 1 ? 1 : 0, width, height, roof,
                           "Software\\Vardello\\Rendering Service\\Rendrix", list,
                           Docs().RenderLogin, soundOn, sound) == 0) {
        QW_UICTL::SetCommandMode(Docs().RenderSavedCommandMode);
        clsVidiviViews::DeleteViews();
        return;
    }
    // Must follow the settings dialog and come before the start: it adds to the same list file the
    // client is about to read. For a render type other than 1 it does nothing.
    Render_SaveExOptions(info);
    if (!Docs().RenderLogin.isEmpty())
        listOption += QStringLiteral(" -k ") + Docs().RenderLogin;
    const QString scene = Render_MakeClientSceneFiles(list);
    clsVidiviViews::DeleteViews();
    // Whether the client's answer about the changed lights will be taken, now or at its end.
    bool answered = false;
    if (!scene.isEmpty()) {
        const QString line = RendererArguments(info.ProgramPath, scene, width, height, roof,
                                               listOption, soundOn, sound);
        Render_SaveSoundOption(soundOn, sound);
        const QString method = QStringLiteral("高画質イメージ");
        answered = true;
        // A non-zero mode starts the client beside the program and finishes the options right
        // away. With 0 the client runs as a job, and its options wait for
        // Render_RenderClientFinished.
        if (info.ExecMode != 0) {
            const auto words = platform::SplitCommandLine(line.toStdString());
            std::vector<std::string> argv(words.begin(), words.end());
            if (!argv.empty()) {
                // Shared between the document state and the callback, so it lives as long as the
                // later of the two. It is true before the start, so a client that ends at once is
                // not marked as running afterwards.
                auto running = std::make_shared<std::atomic<bool>>(true);
                int pid = 0;
                if (platform::StartWatched(
                        Native(info.ProgramPath).toStdString(), argv,
                        [running](const platform::RunResult&) { *running = false; }, {}, nullptr,
                        &pid)) {
                    Docs().RenderClientPid = pid;
                    Docs().RenderClientRunning = std::move(running);
                }
            }
            Render_FinishExOptions();
        } else {
            ShowMethodStatus(method, QStringLiteral("結果を表示します"));
            // False when the job was not taken, which leads to the clean-up below.
            answered = RunProgramAsync(kJobRenderClient, QStringLiteral("レンダー"), line);
            ShowMethodStatus(method, QStringLiteral("を終了しました"));
        }
    }
    // No client took the scene (its save failed or was declined): none will answer for the
    // lights changed for it, and they go back as after an answer that drops them.
    if (!answered)
        Render_FinishExOptions(false);
    QW_UICTL::SetCommandMode(Docs().RenderSavedCommandMode);
}

void Render_EndStartedClient() {
    auto& d = Docs();
    // The flag is asked before the signal is sent: once a process has ended, the system may give
    // its number to another one.
    if (d.RenderClientRunning && *d.RenderClientRunning && d.RenderClientPid > 0)
        ::kill(d.RenderClientPid, SIGTERM);
    // With both fields cleared, a second call does nothing.
    d.RenderClientRunning.reset();
    d.RenderClientPid = 0;
}

// Sets the whole model up for rendering, has WriteViewScenes write one file per chosen view, and
// then takes the set-up back. The result is the first file written, or empty if there was none.
QString Render_MakeLocalSceneFiles(const QString& viewList) {
    SceneFileSession session;
    const auto& sel = CurrentSelection();
    SetRenderShapeAttributes(sel.LevelPart, 0, true);
    ApplyRenderShapeFlags(0, 0, 0);
    Kxi_SetCurrentDispMode(StoredNumber(View().PartsDispMode));
    // Paired with the call with -1 after the scenes; in between, the plan parts stand divided for
    // the files.
    QW_MAIN::DividePlanParts(0);
    const QString first = WriteViewScenes(
        session, viewList, Shell().TempWorkDir, QStringLiteral(".qwb"), [&](const QString& scene) {
            // The picture is two pixels smaller than the pane each way: a pane of 802 by 602 gives
            // 800 by 600. The engine answers 0 for success, which is turned into true here.
            return Kxi_RaytraceFileOut(sel.LevelPart, Native(scene).constData(),
                                       view::PaneWidth(3) - 2, view::PaneHeight(3) - 2) == 0;
        });
    QW_MAIN::DividePlanParts(-1);
    Kxi_SetPartsDispMode(StoredNumber(View().PartsDispMode));
    // The moving parts show their mid-way poses again, whoever had switched them off.
    ActionView::SwitchActionView(-1, 0, true);
    Kxi_SetCurrentLight(-1);
    // The renderer's files are written: no busy pointer is left over the window.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The lock set by the session goes first; the redraw after it then reaches the panes.
    QW_MAIN::SetRedrawLocked(false);
    QW_MAIN::RedrawAllViews();
    return first;
}

QString Render_MakeClientSceneFiles(const QString& viewList) {
    // The client's preview picture is drawn next: no selection box in it.
    PRT_ALOC::ClearSelection();
    const QString picture = ClientExchangeFolder() + QStringLiteral("/~tvrsave.tmp");
    Docs().PreparedSaveImage = picture;
    PrepareSaveImage(6, Docs().PreparedSaveImage, Docs().PreparedSaveFloorTab);
    // QFile::copy refuses to write over an existing file, so an old copy has to go or it would be
    // used for this run's scenes.
    QFile::remove(picture + QStringLiteral(".bak"));
    QFile::copy(picture, picture + QStringLiteral(".bak"));
    SceneFileSession session;
    // Switched for the save only when the model is shown in white, so the same flag decides
    // whether it is switched back after the scenes.
    const bool white = Kxi_GetWhiteModelFlag() == 1;
    if (white)
        Kxi_SetExtEnv(10, 1);
    Kxi_SetExtEnv(11, 1);
    const QString first = WriteViewScenes(
        session, viewList, DocumentsFolder(), QStringLiteral(".k3d"), [&](const QString& scene) {
            // A save may clear the prepared name or use up the picture. Name and file are put back
            // from the copy before the next view is saved, so that one prepared picture serves all
            // the scenes.
            if (Docs().PreparedSaveImage.isEmpty())
                Docs().PreparedSaveImage = picture;
            if (!QFileInfo::exists(Docs().PreparedSaveImage))
                QFile::copy(picture + QStringLiteral(".bak"), Docs().PreparedSaveImage);
            return Mai_SaveTempQwmFile(scene, false, 7);
        });
    if (white)
        Kxi_SetExtEnv(10, 0);
    Kxi_SetExtEnv(11, 0);
    ActionView::SwitchActionView(-1, 0, true);
    QW_MAIN::SetRedrawLocked(false);
    return first;
}

bool Render_LocalRendererFinished() {
    QW_UICTL::SetCommandMode(Docs().RenderSavedCommandMode);
    QW_MAIN::RedrawAllViews();
    return true;
}

// Takes in the client's answer and, where the options ask for another round in Tessaform, opens
// the render dialog again. True means that round was handed to Render_RunRenderClient; false means
// that the work with the client ends here.
bool Render_RenderClientFinished() {
    const bool r = Render_FinishExOptions();
    QW_UICTL::SetCommandMode(Docs().RenderSavedCommandMode);
    QW_MAIN::RedrawAllViews();
    if (!r || !App().IsTessaform())
        return false;
    // Shown before the dialog comes up, under the same ReEdit condition that KxThread1_ThreadEnd
    // uses.
    if (HandOff().ReEdit)
        if (auto* w = Window())
            w->show();
    RenderInfo info;
    int32_t start = App().IsTessalux() ? 3 : 4;
    // Only method 1 leads to another client run; a cancel or another method ends the round.
    if (RenderDialog::Execute(info, start) != 1)
        return false;
    Render_RunRenderClient(info, PaneWidth(), PaneHeight());
    return true;
}

bool Render_SaveExOptions(const RenderInfo& info) {
    // For other types no options object is made, and Render_FinishExOptions then finds nothing to
    // do.
    if (info.RenderType != 1)
        return false;
    auto& options = ExOptions();
    // Replaces an object left from an earlier run. It is kept after the save, because
    // Render_FinishExOptions needs it for the client's answer.
    options = std::make_unique<clsExRender>();
    if (App().IsTessaform())
        options->SetRenderInfo(info);
    return options->SaveOption(Render_GetClientPrefPath());
}

bool Render_FinishExOptions(bool answered) {
    auto& options = ExOptions();
    // No options are waiting: none were saved, or they were finished already. A repeated call is
    // harmless for this reason.
    if (!options)
        return false;
    // Without an answer the list is not read back, and the processing below goes by what the
    // object already holds.
    if (answered)
        options->LoadOption(Render_GetClientPrefPath());
    // In other editions the left side is false, PostProcessing is not called and the result is
    // false. The object is dropped either way.
    const bool r = App().IsTessaform() && options->PostProcessing();
    options.reset();
    return r;
}

void Render_LoadSoundOption(int32_t& on, QString& path) {
    // The defaults are set first, sound on and the supplied file, so that a missing registry key
    // leaves the caller with usable values.
    on = 1;
    path = KxRegist().DataDir() + QStringLiteral("sounds/RenderingComplete.wav");
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    int32_t v = 1;
    // Only a stored 0 switches the sound off; a missing value or another number leaves it on.
    if (QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("SoundPlayRenderingComplete"), v) &&
        v == 0)
        on = 0;
    const QString stored =
        QW_UTIL::GetRegString(key, QStringLiteral("SoundFileRenderingComplete"), QString(), false);
    // A stored file that has since gone is passed over, and the supplied sound stays.
    if (!stored.isEmpty() && QW_UTIL::PathExists(stored, false, true))
        path = stored;
    Kxi_RegCloseKey(key);
}

void Render_SaveSoundOption(int32_t on, const QString& path) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    Kxi_RegSetValueLong(key, "SoundPlayRenderingComplete", on);
    Kxi_RegSetValueString(key, "SoundFileRenderingComplete", path.toUtf8().constData());
    Kxi_RegCloseKey(key);
}

// ---- the view list file
// --------------------------------------------------------------------------

QString Render_GetLocalPrefPath() {
    return QDir(Shell().TempWorkDir).filePath(QStringLiteral("KxR_pref.ini"));
}

// Writers, the options object and the clean-up all ask here, so they agree on one file. Asking
// goes through EnsureWorkFolder.
QString Render_GetClientPrefPath() {
    return ClientExchangeFolder() + QStringLiteral("/Qelv_pref.ini");
}

bool SetINIValue(const QString& value, const QString& key, const QString& section,
                 const QString& file) {
    // Section, key and value are written as UTF-8, while the file's path takes the file system's
    // encoding.
    return platform::WritePrivateProfileString(section.toUtf8().constData(),
                                               key.toUtf8().constData(), value.toUtf8().constData(),
                                               Native(file).constData());
}

QString TrimAtNull(const QString& text) {
    return QW_UTIL::TrimAtNull(text);
}

// Lists the current view as View0 and the stored views from View1 on. A first stored view named
// "居間" gets section View1, index 1 and file name "2居間", and "number" becomes 2. WriteViewScenes
// reads these keys back.
bool Render_WriteViews(const QString& file) {
    const QString temp = ClientExchangeFolder();
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetViewNameTop(0, name);
    SetINIValue(QStringLiteral("0"), QStringLiteral("index"), QStringLiteral("View0"), file);
    SetINIValue(QStringLiteral("現在の視点"), QStringLiteral("viewname"), QStringLiteral("View0"),
                file);
    SetINIValue(QStringLiteral("1現在の視点"), QStringLiteral("filename"), QStringLiteral("View0"),
                file);
    int32_t n = 1;
    // -1 ends the walk. Render_WriteAoriParams numbers its sections by the same walk, and
    // WriteViewScenes takes index n as position n - 1 in list 1, so the order and the counting
    // must stay alike in all three.
    for (int32_t v = Kxi_GetViewNameTop(1, name); v != -1; v = Kxi_GetViewNameNext(1, name)) {
        const QString section = QStringLiteral("View") + QString::number(n);
        const QString text = QString::fromUtf8(name);
        SetINIValue(QString::number(n), QStringLiteral("index"), section, file);
        SetINIValue(text, QStringLiteral("viewname"), section, file);
        // The leading number is one more than the index, since the current view already has 1. It
        // also keeps two views of the same name from sharing one file.
        SetINIValue(SceneFileName(QString::number(n + 1) + text), QStringLiteral("filename"),
                    section, file);
        ++n;
    }
    const QString rv = QStringLiteral("RenderView");
    // `n` started at 1 for View0 and was raised for each stored view, so it is now the total.
    SetINIValue(QString::number(n), QStringLiteral("number"), rv, file);
    SetINIValue(DocumentsFolder(), QStringLiteral("savePath"), rv, file);
    SetINIValue(temp, QStringLiteral("loadPath"), rv, file);
    SetINIValue(QStringLiteral("0"), QStringLiteral("type"), rv, file);
    SetINIValue(QStringLiteral("0"), QStringLiteral("mode"), rv, file);
    return true;
}

// The caller's size is the default. With no "RenderWidth", a "Width" of 1024 and a "RenderHeight"
// of 768, the result is 1024 by 768. Both sides are replaced or neither: a zero in one leaves the
// caller's values as they were.
bool Render_GetImageSize(int32_t& width, int32_t& height) {
    const int32_t key = Kxi_RegOpenKey("Settings");
    if (!key)
        return false;
    // Works on copies, so that a half-read or zero size does not reach the caller.
    int32_t w = width, h = height;
    if (!QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("RenderWidth"), w))
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("Width"), w);
    if (!QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("RenderHeight"), h))
        QW_UTIL::GetRegLongIfPresent(key, QStringLiteral("Height"), h);
    Kxi_RegCloseKey(key);
    if (w == 0 || h == 0)
        return false;
    width = w;
    height = h;
    return true;
}

// Adds "AoriParam" to the sections made by Render_WriteViews. View0 gets the engine's value
// whatever the menu says; stored views get theirs only with the perspective correction on, and "0"
// otherwise. The size matters, as the engine works the value out for it.
bool Render_WriteAoriParams(const QString& file, int32_t width, int32_t height) {
    char name[KX_TEXT_CAPACITY] = {};
    const int32_t current = Kxi_GetViewNameTop(0, name);
    float value = 0;
    Kxi_GetAoriParam(0, current, width, height, &value);
    SetINIValue(rt::Format(value), QStringLiteral("AoriParam"), QStringLiteral("View0"), file);
    const bool correction = PerspectiveCorrectionOn();
    int32_t n = 1;
    for (int32_t v = Kxi_GetViewNameTop(1, name); v != -1; v = Kxi_GetViewNameNext(1, name)) {
        QString text = QStringLiteral("0");
        if (correction) {
            float a = 0;
            Kxi_GetAoriParam(1, v, width, height, &a);
            text = rt::Format(a);
        }
        SetINIValue(text, QStringLiteral("AoriParam"), QStringLiteral("View") + QString::number(n),
                    file);
        ++n;
    }
    return true;
}

namespace {
QString PartsName(int32_t part) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    return QString::fromUtf8(name);
}

// The layer part behind a floor tab whose placement list entry is lowest or later; -1 for
// other tabs.
int32_t FloorTabLayerPart(int16_t tab, int16_t lowest) {
    // The tab is turned into an index of the placement list. With `lowest` at 1, the tab of entry
    // 0 gives -1; an index past the end does too.
    const int16_t index = QW_UICTL::FloorTabToComboIndex(tab);
    const auto& entries = Ui().AllocateCombo.entries;
    return index >= lowest && index < int(entries.size()) ? entries[size_t(index)].part : -1;
}
} // namespace

// Names the parts the client shows, as "Parts1", "Parts2" and so on: those of the floor tabs up to
// the chosen one, then the other top-level parts. False means nothing was written, and the caller
// then does not count the list as filled on this account.
bool Render_WriteShowParts(const QString& file) {
    const CurrentSelectionState& selection = CurrentSelection();
    const controls::Tab3DCR3* tabs = Controls().FloorTab;
    // The list makes sense only with the layer mode on, at the top level, with a layer chosen and
    // floor tabs present.
    if (Ui().PartsLayerMode == 0 || selection.LevelPart != 0 || selection.LayerPart < 1 || !tabs)
        return false;
    // The last tab whose parts are listed, moved on below for some layers. An interior layer on
    // tab 2 makes it 4, a basement interior 3; the loop stops at the number of tabs if that is
    // smaller.
    int16_t last = tabs->SelectedTab();
    const int32_t shown = FloorTabLayerPart(last, 0);
    const QString layer = shown >= 0 ? PartsName(shown) : QString();
    // A roof or interior layer shows the storeys up to the one it lies over.
    if (layer.contains(QStringLiteral("屋根")))
        last = int16_t(last + 1);
    else if (layer.contains(QStringLiteral("インテリア")))
        last = int16_t(last + (layer.contains(QStringLiteral("地下インテリア")) ? 1 : 2));
    int k = 0;
    const QString section = QStringLiteral("ShowParts");
    // The number is raised with each name written, so the keys run on without gaps however many
    // tabs are skipped.
    auto write = [&](const QString& name) {
        SetINIValue(name, QStringLiteral("Parts") + QString::number(++k), section, file);
    };
    // Foundation and road are left out when a basement layer is shown.
    if (!layer.contains(QStringLiteral("地下"))) {
        write(QStringLiteral("基礎"));
        write(QStringLiteral("道路"));
    }
    int32_t house = -1;
    for (int16_t t = 1; t <= last && t < tabs->TabCount(); ++t) {
        const int32_t part = FloorTabLayerPart(t, 1);
        if (part < 0)
            continue;
        const QString caption = tabs->TabCaption(t);
        // The storey walls are tested first and alone set `house`; a basement wall is listed but
        // does not tell where the house is.
        if (caption.contains(QStringLiteral("階外壁"))) {
            write(PartsName(part));
            // The house is the parent of a storey's outer wall part. It is needed below to tell
            // the house from its neighbours at the top level.
            house = Kxi_GetParentPartsIndex(part);
        } else if (caption.contains(QStringLiteral("敷地"))) {
            write(QStringLiteral("敷地"));
        } else if (caption.contains(QStringLiteral("地下外壁"))) {
            write(PartsName(part));
        }
    }
    // No storey wall was among the tabs, so the house is looked up another way.
    if (house == -1)
        house = CommandForm::FindWizardIndex(2, -1);
    const int32_t children = Kxi_GetChildPartsNum(0);
    // Without a house below the top part, the neighbours cannot be told from it. The names written
    // so far stand, hence true.
    if (house <= 0 || children <= 0)
        return true;
    // Top-level parts that share a name are one entry for the client, which shows by name.
    QSet<QString> written;
    for (int32_t i = 0; i < children; ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(0, i);
        // The house is not named as a whole: its storeys were listed one by one above, and naming
        // it would bring in those over the chosen tab.
        if (child == house)
            continue;
        const QString name = PartsName(child);
        if (written.contains(name))
            continue;
        written.insert(name);
        write(name);
    }
    return true;
}

// ---- exports -----------------------------------------------------------------------------------

QString ConverterTempModelPath() {
    // The temporary model bears the document's file name, so "plan.k3d" becomes "plan.k3d" in the
    // work folder. A document that was not saved, or whose file is gone, takes the untitled name.
    QString name = QStringLiteral("無題.k3d");
    if (!Shell().FilePath.isEmpty() && QFileInfo::exists(Shell().FilePath))
        name = QFileInfo(Shell().FilePath).fileName();
    return QDir(Shell().TempWorkDir).filePath(name);
}

namespace {

// The window's number in decimal for the converter's command line, or 0 when no window is loaded.
QString WindowNumber() {
    auto* w = Window();
    return QString::number(w ? qulonglong(w->winId()) : 0);
}

void HandOverDocumentName() {
    CommandForm::SetVidiviDocument(Shell().FilePath, Shell().Comment);
}

void StartConverter(const QString& temp, const QString& line) {
    // Both the file name and the disabled window are left to KxThread1_ThreadEnd for element 1, so
    // they must be set before the start. A start that fails gets there too, and the window does
    // not stay disabled.
    Docs().ConverterTempFile = temp;
    if (auto* w = Window())
        w->setEnabled(false);
    RunOnThread(1, line);
}

// 3D DXF and Google Earth: the model as it stands.
void PlainConverterExport(const QString& program) {
    if (program.isEmpty() || !QW_PROC::FileExists(program))
        return;
    HandOverDocumentName();
    // The converter works on this copy, not on the user's file, and shows the model with changes
    // not yet saved.
    const QString temp = ConverterTempModelPath();
    if (!Mai_SaveTempQwmFile(temp, false, kSaveTemp))
        return;
    StartConverter(temp, Quoted(program) + QLatin1Char(' ') + Quoted(temp) + QLatin1Char(' ') +
                             WindowNumber());
}

// The house's north as the user's number format writes it: every significant digit of the
// double, the user's decimal sign, no group separators.
QString NorthText(double north) {
    // With a decimal comma 12.5 becomes "12,5", and 1234.5 has no mark after the 1. Fifteen digits
    // give 0.1 back as "0.1", without the rounding tail of the double.
    QLocale user;
    user.setNumberOptions(QLocale::OmitGroupSeparator);
    return user.toString(north, 'g', 15);
}

// DIDUDO and Roomcast: the model with the export view set, and a small preview.
void ViewSetExport(const QString& program, bool roomcast) {
    // Tested before the views, the level and the camera are touched, so a missing converter
    // changes nothing. From here the order is: make the views, save the model, delete the views,
    // put the rest back, start.
    if (!QW_PROC::FileExists(program))
        return;
    const auto& sel = CurrentSelection();
    // Copied now, because `sel` refers to the live selection and the values are needed after the
    // save to put the engine back.
    const int32_t level = sel.LevelPart, layer = sel.LayerPart;
    if (roomcast) {
        Kxi_SetCurrentParts(0);
        Kxi_SetAllocateLayer(-1);
    }
    Camera remembered;
    remembered.Read(0, 0);
    struct Entry {
        int16_t preset;
        const char* name;
    };
    // The first two take the camera as it stands and ignore the preset number; from index 2 on,
    // the preset sets the view.
    static const Entry entries[9] = {{0, ""},
                                     {0, "現在の視点"},
                                     {2, "真上から"},
                                     {3, "正面から20°"},
                                     {4, "背面から20°"},
                                     {5, "左側から20°"},
                                     {6, "右側から20°"},
                                     {7, "斜め左から45°"},
                                     {8, "斜め右から45°"}};
    // A floor-plan house shown with compass elevations is seen from the four compass sides.
    static const Entry compass[4] = {
        {10, "東側から"}, {11, "西側から"}, {12, "南側から"}, {13, "北側から"}};
    // Entries 3 to 6 are then replaced by the compass ones: index 4 takes compass[1], the west
    // side with preset 11. The top view and the two slanting ones stay.
    const bool compassNaming = View().DirectionMode == PaneNaming::Compass;
    // Roomcast's views keep to the tilt limit, as the camera does. No name given: the camera's
    // own, so that the current view comes back under the name it had before the presets.
    auto store = [roomcast](int32_t view, int32_t index, Camera& c, const char* name) {
        // A null name asks for the camera's own, while an empty one is a name like any other; the
        // first entry relies on that.
        const char* named = name ? name : c.name;
        if (!roomcast) {
            Kxi_SetView(view, index, &c.eye, &c.direction, c.fov, c.bank, c.distance, named);
            return;
        }
        QW_UTIL::Vector3D eye = QW_UTIL::FromKx(c.eye), direction = QW_UTIL::FromKx(c.direction);
        QW_UTIL::SetViewByDirection(view, index, eye, direction, c.fov, c.bank, c.distance, named);
    };
    // The presets are refused while a view change is under way; the export's own are not one.
    const bool viewChanging = View().g_ViewChengeFlag;
    SetViewChangeUnderway(false);
    std::vector<int32_t> made;
    for (int i = 0; i < 9; ++i) {
        const int32_t handle = Kxi_CreateView(1);
        // A view the engine could not make is left out and the others go on. `made` holds just the
        // handles that have to be deleted.
        if (handle < 0)
            continue;
        made.push_back(handle);
        const Entry& entry = compassNaming && i >= 3 && i <= 6 ? compass[i - 3] : entries[i];
        Camera c = remembered;
        if (i >= 2) {
            // The preset moves the current view, and the result is read back from there into `c`.
            // The user's camera is overwritten in doing so, which is why `remembered` was taken
            // before the loop.
            Mai_FixedViewChange(entry.preset);
            c.Read(0, 0);
        }
        store(1, handle, c, entry.name);
    }
    SetViewChangeUnderway(viewChanging);
    clsVidiviViews::CreateViews();
    // The camera is back before the preview is prepared, so the picture shows the user's view and
    // not the last preset.
    store(0, 0, remembered, nullptr);
    HandOverDocumentName();
    Docs().PreparedSaveImage = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~tvrsave.tmp"));
    PrepareSaveImage(kSaveTempSmall, Docs().PreparedSaveImage, Docs().PreparedSaveFloorTab);
    const QString temp = ConverterTempModelPath();
    const bool saved = Mai_SaveTempQwmFile(temp, false, kSaveTempSmall);
    clsVidiviViews::DeleteViews();
    // Newest first, the reverse of how they were made, so that handles which count as positions
    // stay good until their turn.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        Kxi_DeleteView(1, *it);
    store(0, 0, remembered, nullptr);
    if (roomcast) {
        Kxi_SetCurrentParts(level);
        Kxi_SetAllocateLayer(layer);
    }
    // Looked at only now, when the views, the camera, the level and the layer are restored, so a
    // failed save leaves the model as it was found.
    if (!saved)
        return;
    QString model = temp;
    if (!roomcast) {
        char shortPath[1024] = {};
        // The short form is taken if the engine gives one; otherwise the full path stays.
        if (Kxi_GetShortPathName(Native(temp).constData(), shortPath) >= 0 && shortPath[0])
            model = QFile::decodeName(shortPath);
    }
    QString line =
        Quoted(program) + QLatin1Char(' ') + Quoted(model) + QLatin1Char(' ') + WindowNumber();
    if (roomcast)
        line += QStringLiteral(" /DIR ") + NorthText(View().NorthAngle) + QStringLiteral(" -R ") +
                Quoted(QStringLiteral("Software\\Vardello\\3D Tessalux"));
    StartConverter(temp, line);
}

} // namespace

void ExportTo3DDxf() {
    // Looked up once: a path that is already known is kept, and an empty one is asked for again at
    // the next export.
    if (Shell().DxfConverterPath.isEmpty())
        SetDxfConverterPath(GetDxfConverterPath());
    PlainConverterExport(Shell().DxfConverterPath);
}

void ExportToGoogleEarth() {
    PlainConverterExport(KxRegist().InstallDir() + QStringLiteral("Google Earth/k3d2kml.exe"));
}

void ExportToDidudo() {
    ViewSetExport(KxRegist().InstallDir() + QStringLiteral("K3D2RIK/K3DConverter.exe"), false);
}

void ExportToRoomcast() {
    ViewSetExport(KxRegist().InstallDir() + QStringLiteral("COLEXPORT/Sceneport.exe"), true);
}

void ExportRenderingFile() {
    WriteRenderingFile();
}

void ExportDataMenu_Click(int16_t index) {
    // The numbers are positions in the export menu; OfferDxfExportItem uses the same 4 for the DXF
    // item. A position without a case, such as 3, does nothing.
    switch (index) {
    case 0:
    case 1:
        RunTotalsExport(index);
        break;
    case 2:
        ExportRenderingFile();
        break;
    case 4:
        ExportTo3DDxf();
        break;
    case 5:
        ExportToDidudo();
        break;
    case 6:
        ExportToRoomcast();
        break;
    case 7:
        ExportToGoogleEarth();
        break;
    default:
        break;
    }
}

void ExportCADMenu_Click(int16_t index) {
    QW_PRINT::CAD2DSettings settings;
    // Defaults first, then the stored choices over them, so a setting that was not stored still
    // has a value.
    QW_PRINT::InitCAD2DSettings(settings);
    QW_PRINT::LoadCAD2DSettings(settings);
    QRect area;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Half the width and height of the usable screen. QRect::right() is one less than left plus
    // width, hence the + 1: a width of 1920 gives 960. Without a screen the empty rectangle gives
    // 0 and 0.
    const int32_t x = rt::CLng((area.right() + 1 - area.left()) / 2.0),
                  y = rt::CLng((area.bottom() + 1 - area.top()) / 2.0);
    QString folder;
    RegGetLatestFilePath(QStringLiteral("3DDXFDir"), folder);
    if (folder.isEmpty())
        folder = Shell().PersonalDir;
    const QString base = Shell().FilePath.isEmpty()
                             ? QStringLiteral("無題")
                             : QW_UTIL::RemoveExtension(QW_UTIL::GetFileNamePart(Shell().FilePath));
    QString proposed = folder;
    // Both kinds of slash count as an end, so no second one is added. An empty folder gets none,
    // and the proposal is then the bare file name.
    if (!proposed.isEmpty() && !proposed.endsWith(QLatin1Char('/')) &&
        !proposed.endsWith(QLatin1Char('\\')))
        proposed += QLatin1Char('/');
    proposed += base;
    QString path;
    for (;;) {
        // Any result but 1 leaves at once, and the choices made in the dialog are then not stored.
        if (Kxi_CAD2DFiledlg(Window(), x, y, &settings, proposed.toUtf8().constData()) != 1)
            return;
        path = CadOutputPath(TrimAtNull(QString::fromStdString(settings.FileName[0])), folder,
                             settings.DXF != 0);
        // Must start as true: AskBeforeReplacing sets it only when the file exists, and a new name
        // has to end the loop.
        bool replace = true;
        AskBeforeReplacing(path, replace);
        if (replace)
            break;
        // Not replaced: the dialog comes back with the name and choices it had, for another name.
        proposed = path;
        // The ending is taken off because the other format may be chosen next. "plan.dxf" is
        // proposed as "plan", and CadOutputPath adds the ending that fits the new choice.
        const QLatin1String extension(settings.DXF != 0 ? ".dxf" : ".jww");
        if (proposed.endsWith(extension, Qt::CaseInsensitive))
            proposed.chop(extension.size());
    }
    // The proposed folder is the user's documents folder, which a new user may not have yet;
    // a folder typed in the dialog is made the same way.
    const QString target = QFileInfo(path).absolutePath();
    // Also true for a folder that is already there; false means it could not be made, and no
    // drawing is tried.
    if (!QDir().mkpath(target)) {
        rt::MsgBox(QStringLiteral(
                       "CADデータを出力できませんでした。\n保存先のフォルダを作成できません。\n") +
                       target,
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
    } else {
        const auto& sel = CurrentSelection();
        // 0 is success; other values are turned into a message by CAD2DFailureText.
        const int32_t result =
            QW_PRINT::ExportCAD2D(path, sel.LevelPart, sel.LayerPart, index, settings);
        if (result != 0)
            rt::MsgBox(QW_PRINT::CAD2DFailureText(result, path),
                       platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
    }
    // The dialog's choices are kept once the drawing was written (or refused).
    QW_PRINT::SaveCAD2DSettings(settings);
}

void AskBeforeReplacing(const QString& path, bool& replace) {
    // Leaves `replace` as the caller set it when there is nothing to overwrite.
    if (!QFileInfo::exists(path))
        return;
    // The second button, No, is the preset one, so pressing Enter by reflex does not overwrite a
    // file.
    replace = rt::MsgBox(QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                         platform::MB_YESNO | platform::MB_DEFBUTTON2 |
                             platform::MB_ICONEXCLAMATION,
                         QStringLiteral("確認")) != platform::IDNO;
}

// Turns the typed name into a full path. For DXF, "~/cad/plan" in the home folder "/home/u"
// becomes "/home/u/cad/plan.dxf", and "plan" with the folder "/home/u/docs" becomes
// "/home/u/docs/plan.dxf". "plan.v2" keeps its ending, as "v2" already counts as one.
QString CadOutputPath(const QString& typed, const QString& folder, bool dxf) {
    QString path = typed.trimmed();
    // Comes before the test for a relative path, which would take "~/cad" for a folder named "~".
    // mid(1) drops the tilde and keeps the slash.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    path = QDir::fromNativeSeparators(path);
    if (QFileInfo(path).isRelative())
        path = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(path);
    if (QFileInfo(path).suffix().isEmpty())
        path += dxf ? QStringLiteral(".dxf") : QStringLiteral(".jww");
    return QDir::cleanPath(path);
}

void GazouKakouMenu_Click(int16_t index) {
    struct Tool {
        const char* program;
        int32_t job;
        const char* caption;
    };
    static const Tool tools[2] = {{"WIZARD/SURFACER/SURFACER.EXE", 10001, "画像加工"},
                                  {"WIZARD/RODAROZU/RoDarozU.exe", 10002, "フォトフレーム作成"}};
    // Checked before `index` is used on the table, which has just these two entries.
    if (index < 0 || index > 1)
        return;
    if (index == 0)
        QW_UICTL::EnableTextureTiling(false);
    // Quoted, so an install folder with blanks still names one program.
    RunJobOnThread(tools[index].job, QString::fromUtf8(tools[index].caption),
                   Quoted(KxRegist().InstallDir() + QString::fromLatin1(tools[index].program)));
}

// A run's end comes from its thread control; bound once, as the window may be made again.
void ConnectRunThreadEnds() {
    auto& c = Controls();
    for (int16_t e = 0; e < 2; ++e) {
        // The mark sits on the control itself: one already bound is skipped, while one made anew
        // with the window has no mark and is bound.
        if (!c.KxThread1.Exists(e) || c.KxThread1(e).property("threadEndBound").toBool())
            continue;
        c.KxThread1(e).setProperty("threadEndBound", true);
        // The application is the context, not the window, so the binding lasts as long as the
        // control does.
        QObject::connect(&c.KxThread1(e), &controls::KxThread::ThreadEnd, qApp,
                         [e](int32_t exitCode) {
                             // The job code is read when the run ends, not when the binding is
                             // made, as each job sets its own. The two locals are there because
                             // KxThread1_ThreadEnd takes references and may change them.
                             int32_t first = e == 0 ? HandOff().WizardId : 0;
                             int32_t second = exitCode;
                             KxThread1_ThreadEnd(e, first, second);
                         });
    }
}

} // namespace tessaline::MainWindow

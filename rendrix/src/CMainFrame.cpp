/*
 * Runs the main window of the renderer: it opens a scene, takes the settings, starts the job and
 * shows, corrects, saves, mails and prints the picture. A scene comes from the open dialog or as a
 * drop; OnFileOpen fills doc_.info and calls OnStart, which connects, loads the cameras, runs the
 * settings dialog and hands over to UploadStep. From there the job's threads drive the frame
 * through posted messages, and OnJobEnd loads the result or moves on to the next view. jobState
 * and the status dialog decide which commands are enabled, while doc_.modified and saveCancelled
 * decide whether a picture may be replaced.
 */
#include "CMainFrame.h"

#include "CExRenderCtl.h"
#include "CPrintDlg.h"
#include "CRenderProfile.h"
#include "CRenderView.h"
#include "CStatusDlg.h"
#include "account.h"
#include "colour_dialogs.h"
#include "dialogs.h"
#include "log.h"
#include "messages.h"
#include "picture_files.h"
#include "picture_mail.h"
#include "sceneconv_binding.h"

#include "classlib/CommandMap.h"
#include "msglayer/window_ref.h"
#include "qtforms/CommonDialogs.h"
#include "tlos/acp.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"
#include "tlos/profile.h"
#include "tlos/registry.h"
#include "tlos/sound.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimerEvent>
#include <QToolBar>

namespace rendrix {

namespace {

constexpr int kTimerOpen = 10;
const std::string kDirectoriesKey = std::string(kRendrixKey) + "\\Directories";
const std::string kEnvironmentKey = std::string(kRendrixKey) + "\\Environment";

int Box(const std::string& text, int style, const std::string& title = "確認") {
    return platform::ShowMessageBox(text, style, title);
}

std::string FolderOf(const std::string& path) {
    return platform::DirPart(path);
}

std::string DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

} // namespace

// Gives the folder remembered for the current user under the given value name, or `def` when the
// registry has none.
std::string ReadDirectory(const char* value, const std::string& def) {
    std::string folder =
        platform::RegGetString(platform::HKEY_CURRENT_USER, kDirectoriesKey, value, def);
    // The 256-byte buffer holds 255 bytes of the system code page; a cut never splits a
    // character.
    std::string bytes;
    // With two-byte characters, 200 of them make 400 bytes; byte 255 is the first half of the
    // 128th, so 127 characters (254 bytes) remain. A folder that cannot be encoded is returned
    // uncut.
    if (acp::TryEncode(folder, bytes) && bytes.size() > 255)
        folder = acp::Decode(acp::Truncate(bytes, 255));
    return folder;
}

// An empty folder is not written, so the one remembered before stays in place.
void WriteDirectory(const char* value, const std::string& folder) {
    if (!folder.empty())
        platform::RegSetString(platform::HKEY_CURRENT_USER, kDirectoriesKey, value, folder);
}

// The order matters: the command map must be filled before BuildMenus binds actions to it, and the
// view comes last, so a model from the command line finds no view yet and goes through the timer.
CMainFrame::CMainFrame(CExRenderCtl& controller, const TCustomCommandLine& commandLine)
    : FormT<QMainWindow>(QStringLiteral("CMainFrame")), lastPictureFolder(UserPictureFolder()),
      lastModelFolder(DocumentsFolder()), controller_(controller), commandLine_(commandLine) {
    commands_ = new classlib::CommandMap(this);
    BuildCommands();
    BuildMenus();
    pane_ = new QLabel(this);
    pane_->setObjectName(QStringLiteral("pane0"));
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(12);
    pane_->setFont(font);
    statusBar()->addWidget(pane_, 1);
    jobState = jobCreated;
    pendingModelPath.clear();
    askForModel = 1;
    setAcceptDrops(true);
    settingsDialog_ = std::make_unique<CSettingDialog>(controller_, this);
    // The command line's model is opened as a drop, once the view exists.
    if (!commandLine_.FileName().empty())
        OnDropFiles({commandLine_.FileName().substr(0, 260)});
    // The question at closing is switched on by type 1 in the view ini; the stored option and
    // check become its first answers, and CanClose writes the new ones back to the same file.
    viewIniPath = commandLine_.GetIniPath();
    if (!viewIniPath.empty() &&
        platform::IniGetInt(viewIniPath, "OptionalDialog", "type", 0) == 1) {
        closingQuestionOn = 1;
        closingOption = platform::IniGetInt(viewIniPath, "OptionalDialog", "option", 0);
        closingCheck = platform::IniGetInt(viewIniPath, "OptionalDialog", "check", 0);
    }
    view_ = new CRenderView(doc_, this);
    setCentralWidget(view_);
    resize(800, 600);
}

CMainFrame::~CMainFrame() = default;

// ---- commands ----

bool CMainFrame::Busy() const {
    // Both tests are needed: an abort, a termination or a failure sets jobState back to jobReady
    // in this class without closing the status dialog here.
    return jobState == jobRunning || controller_.IsStatusDialogShown();
}
bool CMainFrame::PictureHere() const {
    return doc_.HasPicture();
}

// Registers for each command its handler, the test that enables it and, for many, a name. The
// tests run later and repeatedly, so they read the current state; those that use view_ check it
// for null because the view is created after this call.
void CMainFrame::BuildCommands() {
    using classlib::CmdUI;
    auto& c = *commands_;
    auto notBusy = [this](CmdUI& ui) { ui.Enable(!Busy()); };
    auto pictureNotBusy = [this](CmdUI& ui) { ui.Enable(PictureHere() && !Busy()); };
    // Looser than pictureNotBusy: the colour corrections are also allowed while the status dialog
    // is shown, as long as no job is running.
    auto pictureIdle = [this](CmdUI& ui) { ui.Enable(PictureHere() && jobState != jobRunning); };
    c.Add(
        ID_FILE_OPEN, [this] { OnFileOpen(); }, notBusy, "CMainFrame.OnFileOpen");
    c.Add(
        ID_IMAGE_OPEN, [this] { OnImageOpen(); }, notBusy, "CMainFrame.OnImageOpen");
    c.Add(
        ID_IMAGE_SAVE, [this] { OnImageSave(); }, pictureNotBusy, "CMainFrame.OnImageSave");
    c.Add(
        ID_FILE_PRINT_SETUP, [this] { OnPrinterSetup(); }, {}, "CRenderApp.OnFilePrintSetup");
    c.Add(
        ID_PRINT_PREVIEW, [this] { OnPrintPreview(); }, pictureNotBusy,
        "CMainFrame.OnPrintPreview");
    c.Add(
        ID_FILE_PRINT, [this] { OnPrint(); }, pictureNotBusy, "CMainFrame.OnFilePrint");
    c.Add(
        ID_FILE_SEND_MAIL, [this] { OnSendMail(); },
        [this](CmdUI& ui) {
            ui.Enable(MailPossible() && PictureHere() && jobState != jobRunning &&
                      !controller_.IsStatusDialogShown());
        },
        "CRenderDoc.OnFileSendMail");
    c.Add(
        ID_APP_EXIT, [this] { close(); }, {}, "CMainFrame.OnAppExit");
    c.Add(
        ID_RENDER_START, [this] { OnStart(); },
        [this](CmdUI& ui) {
            // After construction the state is jobCreated, so the command stays disabled until
            // OnStart has reached jobReady for a model. A run driven by the view ini starts by
            // itself and keeps it disabled too.
            ui.Enable(jobState == jobReady && !controller_.viewsFromIni &&
                      !controller_.IsStatusDialogShown());
        },
        "CMainFrame.OnRenderStart");
    c.Add(
        ID_RENDER_ABORT, [this] { OnAbort(); },
        [this](CmdUI& ui) { ui.Enable(jobState == jobRunning); }, "CMainFrame.OnRenderAbort");
    c.Add(
        ID_RENDER_PAUSE, [] {}, [](CmdUI& ui) { ui.Enable(false); });
    // Zoom moves by factors of two between 1/16 and 8. These powers of two are exact in a double,
    // so comparing with == or != is reliable: 1, 2, 4, 8 ends exactly at the limit. Setting
    // another kind of value would let the steps miss the limits.
    c.Add(
        ID_ZOOM_IN, [this] { SetZoom(view_->zoom * 2); },
        [this](CmdUI& ui) { ui.Enable(view_ && view_->zoom != 8 && PictureHere()); });
    c.Add(
        ID_ZOOM_ONE, [this] { SetZoom(1); },
        [this](CmdUI& ui) { ui.Enable(view_ && view_->zoom != 1 && PictureHere()); });
    c.Add(
        ID_ZOOM_OUT, [this] { SetZoom(view_->zoom / 2); },
        [this](CmdUI& ui) { ui.Enable(view_ && view_->zoom != 1.0 / 16 && PictureHere()); });
    // One pixel copy serves both commands. undoDirection 1 means the copy holds the state before
    // the correction (undo), 0 the state after it (redo), so at most one of the two is enabled.
    auto undoState = [this](bool undo) {
        return [this, undo](CmdUI& ui) {
            ui.Enable(PictureHere() && jobState != jobRunning && !doc_.info.undoCopy.empty() &&
                      doc_.info.undoDirection == (undo ? 1 : 0));
        };
    };
    c.Add(
        ID_EDIT_UNDO, [this] { OnUndoRedo(true); }, undoState(true), "CMainFrame.OnEditUndo");
    c.Add(
        ID_EDIT_REDO, [this] { OnUndoRedo(false); }, undoState(false), "CMainFrame.OnEditRedo");
    c.Add(
        ID_CONTRAST, [this] { OnColourCorrection(true); }, pictureIdle, "CMainFrame.OnContrast");
    c.Add(
        ID_LUMINOSITY, [this] { OnColourCorrection(false); }, pictureIdle,
        "CMainFrame.OnLuminosity");
    c.Add(ID_OPTION, [this] {
        OptionDialog dialog(controller_, this);
        dialog.DoModal();
    });
    c.Add(ID_APP_ABOUT, [this] {
        CAboutDlg about(this);
        about.DoModal();
    });
}

// Creates the action of a command, binds it to the command map and records it by id, so the
// toolbar can reuse it. The object name is the command number.
QAction* CMainFrame::AddAction(QMenu* menu, int id, const QString& text, const QString& keys) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    if (!keys.isEmpty()) {
        action->setShortcut(QKeySequence(keys));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // Without a menu the action is added to the frame itself; a shortcut works only for an action
    // that belongs to some widget.
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    commands_->Bind(action, id);
    actions_.emplace(id, action);
    return action;
}

void CMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    AddAction(file, ID_FILE_OPEN, QStringLiteral("ファイルを開く(&O)...\tCtrl+O"), "Ctrl+O");
    AddAction(file, ID_IMAGE_OPEN, QStringLiteral("イメージファイルを開く..."));
    AddAction(file, ID_IMAGE_SAVE, QStringLiteral("イメージ保存(&I)...\tCtrl+I"), "Ctrl+I");
    file->addSeparator();
    AddAction(file, ID_FILE_PRINT_SETUP, QStringLiteral("プリンタ設定(&R)..."));
    AddAction(file, ID_PRINT_PREVIEW, QStringLiteral("印刷プレビュー(&V)"));
    AddAction(file, ID_FILE_PRINT, QStringLiteral("印刷(&P)...\tCtrl+P"), "Ctrl+P");
    QAction* mailSeparator = file->addSeparator();
    QAction* mail = AddAction(file, ID_FILE_SEND_MAIL, QStringLiteral("メール送信(&M)..."));
    file->addSeparator();
    AddAction(file, ID_APP_EXIT, QStringLiteral("レンダリングの終了(&Q)"));
    // Without a mail interface the item goes, and with it one of the separators beside it.
    if (!MailPossible()) {
        file->removeAction(mail);
        file->removeAction(mailSeparator);
    }

    QMenu* render = menuBar()->addMenu(QStringLiteral("レンダリング(&R)"));
    AddAction(render, ID_RENDER_START, QStringLiteral("開始(&S)..."), "Ctrl+B");
    QMenu* image = menuBar()->addMenu(QStringLiteral("イメージ(&E)"));
    AddAction(image, ID_EDIT_UNDO, QStringLiteral("元に戻す(&U)"));
    AddAction(image, ID_EDIT_REDO, QStringLiteral("やり直し(&R)"));
    image->addSeparator();
    AddAction(image, ID_CONTRAST, QStringLiteral("明るさ・コントラスト(&C)..."));
    AddAction(image, ID_LUMINOSITY, QStringLiteral("色相・明度・彩度(&H)..."));
    QMenu* show = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    AddAction(show, ID_ZOOM_IN, QStringLiteral("拡大(&I)"));
    AddAction(show, ID_ZOOM_ONE, QStringLiteral("等倍(&E)"));
    AddAction(show, ID_ZOOM_OUT, QStringLiteral("縮小(&O)"));
    // The options menu exists only when the profile asks for it, which is read once here; a later
    // change of the profile shows after the next start.
    if (Profile().GetUseOptionDialog() != 0) {
        QMenu* other = menuBar()->addMenu(QStringLiteral("その他(&O)"));
        AddAction(other, ID_OPTION, QStringLiteral("環境設定(&E)..."));
    }
    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    AddAction(help, ID_APP_ABOUT, QStringLiteral("バージョン情報(&A)..."));
    for (QMenu* menu : {file, render, image, show, help})
        commands_->AttachMenu(menu);

    // Toolbar 128; the abort and pause buttons are on the toolbar only.
    toolBar_ = addToolBar(QStringLiteral("128"));
    toolBar_->setObjectName(QStringLiteral("128"));
    // An action already made for a menu is reused, so menu item and button share text, shortcut
    // and enabled state, and `tip` is ignored. Otherwise a new one is made without a menu, with
    // Esc for abort and Ctrl+R for pause.
    auto button = [this](int id, const QString& tip) {
        QAction* a = actions_.count(id) ? actions_[id] : nullptr;
        if (!a) {
            a = AddAction(nullptr, id, tip,
                          id == ID_RENDER_ABORT   ? "Esc"
                          : id == ID_RENDER_PAUSE ? "Ctrl+R"
                                                  : "");
        }
        toolBar_->addAction(a);
    };
    button(ID_IMAGE_SAVE, {});
    button(ID_FILE_PRINT, {});
    button(ID_PRINT_PREVIEW, {});
    toolBar_->addSeparator();
    button(ID_RENDER_START, {});
    button(ID_RENDER_ABORT, QStringLiteral("中断"));
    button(ID_RENDER_PAUSE, QStringLiteral("一時停止"));
    toolBar_->addSeparator();
    button(ID_CONTRAST, {});
    button(ID_LUMINOSITY, {});
    commands_->AttachToolBar(toolBar_);
}

bool CMainFrame::RunCommand(int id) {
    return commands_->Execute(id);
}

// Queues the command for the event loop, so it starts after the current handler has returned. With
// the frame as context object, a call still queued when the frame is destroyed is dropped.
void CMainFrame::PostCommand(int id) {
    QMetaObject::invokeMethod(
        this, [this, id] { RunCommand(id); }, Qt::QueuedConnection);
}

QString CMainFrame::PaneText() const {
    return pane_->text();
}

void CMainFrame::SetPaneText(const QString& text) {
    pane_->setText(text);
    // Painted at once, because OnStart sets several texts in a row without returning to the event
    // loop; an ordinary update would show only the last one.
    pane_->repaint();
}

// The display size is the picture size times the zoom, cut to whole pixels: 801 at 1/2 gives 400.
// The picture itself is not changed.
void CMainFrame::SetZoom(double zoom) {
    view_->zoom = zoom;
    doc_.SetDisplaySize(int(doc_.info.pictureWidth * zoom), int(doc_.info.pictureHeight * zoom));
    view_->OnUpdate();
}

// ---- drops and timer 10 ----

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
    // Only the first path counts, and it must end in .k3d in upper or lower case; anything else is
    // ignored without a message.
    if (paths.empty())
        return;
    const std::string& path = paths.front();
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || !platform::EqualsNoCase(path.substr(dot), ".k3d"))
        return;
    // These two fields hand the path to OnFileOpen, which then skips its open dialog. They must be
    // set before the command is posted.
    pendingModelPath = path;
    askForModel = 0;
    // During construction there is no view to show anything in, so a timer looks every 100 ms and
    // posts the command once the view exists.
    if (!view_) {
        timer10_ = startTimer(100);
        return;
    }
    PostCommand(ID_FILE_OPEN);
    raise();
}

// Waits for the view and then posts the open command once; the timer is killed first so that it
// cannot post a second time. Other timers go to the base class.
void CMainFrame::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timer10_)
        return FormT<QMainWindow>::timerEvent(e);
    if (!view_)
        return;
    killTimer(timer10_);
    timer10_ = 0;
    PostCommand(ID_FILE_OPEN);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    // Anything with a URL is accepted while dragging; the number and kind of files are judged at
    // the drop, in OnDropFiles.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
    std::vector<std::string> paths;
    // URLs that are not local files are left out, since the model is opened by its path.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    OnDropFiles(paths);
}

// ---- messages ----

bool CMainFrame::event(QEvent* e) {
    // Messages from the job's threads arrive here as events on the user-interface thread, so the
    // handlers below may touch widgets. The type test is what makes the cast valid.
    if (e->type() == platform::WindowMessageEvent::EventType()) {
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        OnRenderMessage(m->msg, m->wParam, m->lParam);
        return true;
    }
    return FormT<QMainWindow>::event(e);
}

// Turns each job message into a controller call followed by the text in the status bar. The
// controller goes first because StatusText is read after its update.
void CMainFrame::OnRenderMessage(uint32_t msg, int32_t wParam, int32_t lParam) {
    auto showStatus = [this] { SetPaneText(QString::fromStdString(controller_.StatusText())); };
    switch (msg) {
    case WM_RENDER_CONTROL:
        controller_.OnUpdateControl(wParam);
        showStatus();
        break;
    case WM_RENDER_WAITING:
        controller_.OnUpdateWaiting(wParam, lParam);
        showStatus();
        break;
    case WM_RENDER_RENDERING:
        // A result of 0 means there is nothing new to show: neither the text nor the preview is
        // fetched for that message.
        if (controller_.OnUpdateRendering(wParam, lParam)) {
            showStatus();
            controller_.Preview();
        }
        break;
    // A completed rendering is not yet the end of the job. The picture is fetched first, and
    // OnJobEnd runs when WM_IMAGE_DOWNLOADED arrives; jobState stays jobRunning until then.
    case WM_RENDER_COMPLETE:
        controller_.OnUpdateComplete(lParam);
        SetPaneText(QStringLiteral("イメージをダウンロード中..."));
        controller_.Download();
        break;
    case WM_RENDER_TERMINATE:
        controller_.OnUpdateTerminate(lParam);
        SetPaneText(QStringLiteral("処理を中止しました"));
        jobState = jobReady;
        break;
    case WM_RENDER_FAILED: {
        controller_.OnUpdateFailed(lParam);
        // The job status is turned into text by the conversion library; when the library or the
        // text is not there, the message is shown with an empty place for the code.
        const SceneconvApi* scv = Sceneconv();
        const char* text = scv ? scv->GetStatusMessage(lParam) : nullptr;
        SetPaneText(QStringLiteral("処理を中止しました (サーバからのエラーコード:%1)")
                        .arg(QString::fromUtf8(text ? text : "")));
        jobState = jobReady;
        break;
    }
    case WM_IMAGE_DOWNLOADED:
        controller_.OnImageDownloadComplete();
        OnJobEnd();
        break;
    case WM_PREVIEW_IMAGE:
        controller_.ImageProgressComplete(wParam);
        break;
    default:
        break;
    }
}

// ---- open and start ----

void CMainFrame::ResetPicture() {
    // Empties the document down to its info record, sizes and roof value included, so a caller
    // that still needs such values must keep them itself, as OnFileOpen does.
    doc_.bitmap.Empty();
    doc_.info.Reset();
    doc_.SetDisplaySize(0, 0);
    view_->OnUpdate();
    doc_.loaded = 0;
    doc_.modified = 0;
    view_->ResetPrintLayout();
}

// Has two ways in: with askForModel set it shows the open dialog, otherwise it takes
// pendingModelPath with the values of the command line and the view ini. Both end in OnStart.
void CMainFrame::OnFileOpen() {
    const int answer = AskToSave();
    if (answer == platform::IDCANCEL || saveCancelled) {
        saveCancelled = 0;
        // Refusing the save question also forgets the waiting model, so the next open command
        // shows the dialog again instead of opening an old drop.
        pendingModelPath.clear();
        askForModel = 1;
        return;
    }
    std::string path, name;
    if (askForModel) {
        controller_.ResetViewSelection();
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Open;
        r.owner = this;
        r.defaultExt = "dat";
        r.filter = QStringLiteral("データファイル (*.k3d)|*.k3d||");
        r.initialDir = QString::fromStdString(ReadDirectory("ExRenderDir", lastModelFolder));
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
        if (!reply.accepted || reply.paths.isEmpty())
            return;
        path = reply.paths.front().toStdString();
        name = platform::FileNamePart(path);
        lastModelFolder = FolderOf(path);
        WriteDirectory("ExRenderDir", lastModelFolder);
        // A model picked by hand is a single interactive job, so leftovers of an earlier
        // ini-driven run are switched off.
        controller_.SetViewsFromIni(false);
        controller_.multiView = 0;
    } else {
        path = pendingModelPath;
        name = platform::FileNamePart(path);
        // The command line counts the roof the other way round: its 0 becomes 2, its 1 stays 1 and
        // its 2 becomes 0.
        const int roof = 2 - commandLine_.GetRoof();
        doc_.info.roofValue = roof;
        doc_.info.pictureWidth = doc_.info.perspectiveWidth = commandLine_.GetWidth();
        doc_.info.pictureHeight = doc_.info.perspectiveHeight = commandLine_.GetHeight();
        doc_.info.shownParts = commandLine_.GetShownParts();
        // Set ahead of ReadViewIni, so that views marked "roofOn" in the ini find the mode of this
        // command line.
        controller_.roofModeForIni = roof;
        const std::string ini = commandLine_.GetIniPath();
        controller_.ReadViewIni(ini);
        controller_.ReadDisplayOptions(ini);
        // For a single view, a model path the controller holds after reading the ini takes
        // precedence over the dropped one. With several views, OnStart takes the path from
        // PrepareNextView.
        if (!controller_.multiView && !controller_.modelPath.empty()) {
            path = controller_.modelPath;
            name = platform::FileNamePart(path);
        }
    }
    // The request is used up before the file is looked for, so a missing file does not leave it
    // waiting for the next open command.
    pendingModelPath.clear();
    askForModel = 1;
    if (!platform::FileExists(path))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (doc_.loaded) {
        // The info record keeps the job's values from the command line.
        CInfo kept = doc_.info;
        ResetPicture();
        doc_.info.roofValue = kept.roofValue;
        doc_.info.pictureWidth = kept.pictureWidth;
        doc_.info.pictureHeight = kept.pictureHeight;
        doc_.info.perspectiveWidth = kept.perspectiveWidth;
        doc_.info.perspectiveHeight = kept.perspectiveHeight;
        doc_.info.shownParts = kept.shownParts;
    }
    doc_.info.modelPath = path;
    doc_.info.modelFileName = name;
    QApplication::restoreOverrideCursor();
    OnStart();
    view_->viewport()->update();
}

// Prepares a job as far as the user's start: connect, load the cameras, run the settings dialog,
// upload. Coming from OnFileOpen it does not ask about a loaded picture again, because
// ResetPicture has cleared doc_.modified.
void CMainFrame::OnStart() {
    const int answer = AskToSave();
    if (answer == platform::IDCANCEL || saveCancelled) {
        saveCancelled = 0;
        return;
    }
    controller_.OnOpen();
    if (controller_.phase == 0)
        controller_.CreateStatusDialog(this);
    // Must precede Connect, which starts the status thread: PostToFrame fails as long as no frame
    // is set.
    controller_.frame = this;
    // The controller's present value is the default, so without a registry entry the timeout stays
    // as it was, at first 600 seconds.
    controller_.timeoutSeconds =
        platform::RegGetDword(platform::HKEY_LOCAL_MACHINE, kEnvironmentKey, "TimeoutSeconds",
                              controller_.timeoutSeconds);
    SetPaneText(QStringLiteral("サーバに接続しています"));
    if (!controller_.Connect()) {
        SetPaneText(QStringLiteral("サーバに接続できませんでした"));
        return;
    }
    SetPaneText(QStringLiteral("サーバに接続しました"));

    SetPaneText(QStringLiteral("データ準備中... "));
    bool loaded = false;
    // With several views, index 0 prepares the first one and sets the model path that goes with
    // it; OnJobEnd asks for the following ones with -1.
    if (controller_.multiView) {
        loaded = controller_.PrepareNextView(0);
        doc_.info.modelPath = controller_.modelPath;
    } else {
        loaded = controller_.LoadK3DCameras(doc_.info.modelPath);
    }
    if (loaded) {
        // doc_.info is the working copy between controller and dialog: values go in here, and come
        // back only when the user chooses start. A cancelled dialog therefore leaves the
        // controller's values untouched.
        doc_.info.viewList = controller_.cameras;
        doc_.info.viewCount = controller_.cameraCount;
        doc_.info.backgroundLookup = controller_.backgroundInReflections;
        doc_.info.passThrough1 = controller_.viewWidth;
        doc_.info.passThrough2 = controller_.viewHeight;
    } else {
        SetPaneText(QStringLiteral("ファイルの読み込みに失敗しました"));
    }
    jobState = jobReady;
    setWindowTitle(
        QStringLiteral("%1 - %2").arg(kAppTitle, QString::fromStdString(doc_.info.modelFileName)));
    doc_.SetDisplaySize(doc_.info.pictureWidth, doc_.info.pictureHeight);
    view_->OnUpdate();

    saveCancelled = 0;
    // Set anew at each start, so the dialog opens with these three values whatever was chosen for
    // the job before.
    doc_.info.selectedView = 0;
    doc_.info.antiAliasType = 3;
    doc_.info.sampling = 2;
    doc_.info.multiView = controller_.multiView;
    doc_.info.testFlag = controller_.testRender;
    doc_.info.spotLightRadius = controller_.spotLightRadius;
    doc_.info.spotLightSampling = controller_.spotLightSampling;
    settingsDialog_->LoadFromInfo(doc_.info);
    // A run driven by the view ini takes the dialog's values without showing it, so no user is
    // needed to start it.
    const int result = controller_.viewsFromIni ? settingsDialog_->RunWithoutShowing()
                                                : settingsDialog_->DoModal();
    if (result == CSettingDialog::IDC_START) {
        settingsDialog_->StoreIntoInfo(doc_.info);
        controller_.backgroundInReflections = doc_.info.backgroundLookup;
        controller_.viewWidth = doc_.info.passThrough1;
        controller_.viewHeight = doc_.info.passThrough2;
        controller_.shownParts = doc_.info.shownParts;
        controller_.secondParts.clear();
        // With several views the roof mode and the test flag are left as the controller has them;
        // writing the dialog's single value back would override what was prepared for the current
        // view.
        if (!controller_.multiView) {
            controller_.roofMode = doc_.info.roofValue;
            controller_.testRender = doc_.info.testFlag;
        }
        controller_.pictureWidth = doc_.info.pictureWidth;
        controller_.pictureHeight = doc_.info.pictureHeight;
        controller_.spotLightRadius = doc_.info.spotLightRadius;
        controller_.spotLightSampling = doc_.info.spotLightSampling;
        SetPaneText(QStringLiteral("データ送信中... "));
        // The undo copy belongs to the picture shown so far and would not match the one this job
        // brings.
        doc_.info.undoCopy.clear();
        UploadStep();
    } else if (result == classlib::IDCANCEL) {
        SetPaneText(QStringLiteral("処理を中止しました"));
    }
}

// Starts the upload of one view; called by OnStart for the first and by OnJobEnd for the later
// ones. The state changes first so that commands are disabled before the dialog appears, and path
// and title are taken again since PrepareNextView may have changed the model.
void CMainFrame::UploadStep() {
    jobState = jobRunning;
    doc_.info.modelPath = controller_.modelPath;
    doc_.info.modelFileName = platform::FileNamePart(controller_.modelPath);
    if (!doc_.info.modelFileName.empty())
        setWindowTitle(QStringLiteral("%1 - %2").arg(
            kAppTitle, QString::fromStdString(doc_.info.modelFileName)));
    controller_.ShowStatusDialog(this);
    controller_.Upload();
}

void CMainFrame::LookUpSound() {
    // The look-up is made once per run, even when it finds nothing; a sound file created later is
    // not noticed.
    if (soundLookedUp)
        return;
    soundLookedUp = 1;
    if (soundPath.empty()) {
        const std::string path = commandLine_.GetSoundPath();
        if (!path.empty() && platform::FileExists(path)) {
            soundPath = path;
            soundAvailable = 1;
        }
    }
}

// Ends one view. With three views it runs three times: the first two calls prepare the next view,
// start the upload and return, and the third reports completion. A picture that cannot be loaded
// stops the sequence at once.
void CMainFrame::OnJobEnd() {
    const bool loaded = LoadPictureFile(controller_.OutputPicturePath()) == 1;
    // LoadPictureFile marks the picture as unsaved; in a multi-view run that mark is taken off, so
    // no save question holds up the sequence.
    if (controller_.multiView)
        doc_.modified = 0;
    if (loaded) {
        // The end is reported while the job id is still set; clearing it first would leave the
        // report without its job.
        ReportCurrentJobEnd(controller_, true);
        controller_.SetCurrentJobId("");
        if (controller_.multiView && controller_.PrepareNextView(-1)) {
            controller_.StartWatchStatus();
            UploadStep();
            return;
        }
        const QString done = QStringLiteral("レンダリングが完了しました");
        SetPaneText(done);
        LookUpSound();
        // With a sound file the message box is plain; without one it carries the information icon.
        if (soundAvailable)
            platform::PlaySoundAsync(soundPath);
        Box(done.toStdString(), soundAvailable ? platform::MB_OK : platform::MB_ICONINFORMATION,
            "完了");
        // Follows the message box, so commands that start or open something stay disabled until
        // the user has confirmed it.
        jobState = jobReady;
        // Leaves the ini-driven mode, which also lets the start command be enabled again for a run
        // by hand.
        controller_.SetViewsFromIni(false);
        controller_.multiView = 0;
    } else {
        SetPaneText(QStringLiteral("イメージファイルの読込エラーのため処理を中断しました"));
        ReportCurrentJobEnd(controller_, false);
        controller_.SetCurrentJobId("");
        jobState = jobReady;
    }
    controller_.CloseThreads();
    controller_.CloseStatusDialog();
}

// ---- pictures ----

int CMainFrame::LoadPictureFile(const std::string& path) {
    // The old picture is dropped before the new one is tried, so a missing or unreadable file
    // leaves the document without a loaded picture and the result is 0.
    doc_.bitmap.Empty();
    doc_.loaded = 0;
    doc_.modified = 0;
    view_->ResetPrintLayout();
    int read = 0;
    if (!path.empty() && platform::FileExists(path)) {
        read = doc_.ReadPicture(path);
        const auto [w, h] = doc_.bitmap.GetDimensions();
        doc_.info.pictureWidth = w;
        doc_.info.pictureHeight = h;
        doc_.SetDisplaySize(w, h);
        view_->OnUpdate();
        if (read) {
            // The value 2 makes AskToSave ask. A caller whose picture needs no question, such as
            // OnImageOpen, sets it back to 0 afterwards.
            doc_.modified = 2;
            doc_.loaded = 1;
        }
    }
    view_->viewport()->update();
    return read;
}

// Answers 0 when there is nothing to ask, else the button pressed. Callers must also test
// saveCancelled: "yes" followed by a cancelled save dialog returns IDYES, and only the flag shows
// that the picture was not saved.
int CMainFrame::AskToSave() {
    // Only a save this question starts can stop its caller; one the user cancelled earlier from
    // the menu would otherwise refuse the next close or open after "no".
    saveCancelled = 0;
    if (doc_.modified != 2)
        return 0;
    const int answer = Box("現在のイメージをビットマップとして保存しますか？",
                           platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDYES)
        OnImageSave();
    return answer;
}

void CMainFrame::OnImageOpen() {
    if (AskToSave() == platform::IDCANCEL || saveCancelled) {
        saveCancelled = 0;
        return;
    }
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Open;
    r.owner = this;
    r.defaultExt = "dat";
    r.filter = QStringLiteral("画像ファイル (*.bmp)|*.bmp||");
    r.initialDir = QString::fromStdString(ReadDirectory("ImageDir", lastPictureFolder));
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
    if (!reply.accepted || reply.paths.isEmpty())
        return;
    const std::string path = reply.paths.front().toStdString();
    lastPictureFolder = FolderOf(path);
    WriteDirectory("ImageDir", lastPictureFolder);
    LoadPictureFile(path);
    // The picture has just come from a file, so replacing it later needs no question.
    doc_.modified = 0;
}

void CMainFrame::OnImageSave() {
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Save;
    r.owner = this;
    r.defaultExt = "bmp";
    r.fileName = QStringLiteral("無題");
    r.filter = QStringLiteral(
        "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ (*.bmp)|*.bmp|JPEGﾌｧｲﾙ (*.jpg)|*.jpg|すべてのﾌｧｲﾙ (*.*)|*.*||");
    r.overwritePrompt = true;
    r.title = QStringLiteral("イメージ保存");
    r.initialDir = QString::fromStdString(ReadDirectory("ImageDir", lastPictureFolder));
    // The file dialog may change the current directory; it is put back so that relative paths keep
    // their meaning.
    const QString current = QDir::currentPath();
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
    QDir::setCurrent(current);
    if (!reply.accepted || reply.paths.isEmpty()) {
        // Tells AskToSave's caller that the save did not take place and its own action must stop.
        saveCancelled = 1;
        return;
    }
    const std::string path = reply.paths.front().toStdString();
    // The extension chooses the format, without its dot and in lower case: ".JPG" becomes "jpg"
    // and is written as JPEG. Any other extension, or none, is written as a bitmap.
    const std::string ext =
        QString::fromStdString(platform::ExtensionPart(path)).mid(1).toLower().toStdString();
    const bool written = ext == "jpg" || ext == "jpeg" ? WritePictureJpeg(doc_.bitmap, path)
                                                       : WritePictureBmp(doc_.bitmap, path);
    doc_.modified = 0;
    lastPictureFolder = FolderOf(path);
    WriteDirectory("ImageDir", lastPictureFolder);
    if (written)
        Box("イメージ保存を完了しました ", platform::MB_ICONINFORMATION, kAppTitle);
    else
        Box("イメージ保存に失敗しました。\n保存先の空き容量が不足しているか、変換できないフォーマッ"
            "トです",
            platform::MB_OK, kAppTitle);
}

// Lets a dialog change the picture's own pixels, so the effect is visible at once, and keeps the
// unchanged pixels in workingCopy. OK turns that copy into the undo copy; any other result copies
// it back.
void CMainFrame::OnColourCorrection(bool contrast) {
    const uint32_t size = doc_.bitmap.ImageSize();
    uint8_t* bits = doc_.bitmap.Bits();
    // The corrections work on true-colour pixels.
    if (!bits || size == 0 || (doc_.bitmap.BitCount() != 24 && doc_.bitmap.BitCount() != 32))
        return;
    doc_.info.workingCopy.assign(bits, bits + size);
    const auto [w, h] = doc_.bitmap.GetDimensions();
    const PictureBits picture{w, h, doc_.bitmap.BitCount()};
    auto repaint = [this] { view_->viewport()->repaint(); };
    int result = classlib::IDCANCEL;
    if (contrast) {
        CContrastDlg dialog(picture, doc_.info.workingCopy.data(), bits, repaint, this);
        result = dialog.DoModal();
    } else {
        CLuminousityDlg dialog(picture, doc_.info.workingCopy.data(), bits, repaint, this);
        result = dialog.DoModal();
    }
    if (result == classlib::IDOK) {
        doc_.info.undoCopy = doc_.info.workingCopy;
        doc_.info.undoDirection = 1;
        doc_.modified = 2;
    } else {
        std::copy(doc_.info.workingCopy.begin(), doc_.info.workingCopy.end(), bits);
    }
    doc_.info.workingCopy.clear();
    view_->viewport()->update();
}

// Swaps the picture with the stored copy instead of overwriting it. After a correction from A to B
// the copy holds A; undo shows A and keeps B, and redo swaps them back.
void CMainFrame::OnUndoRedo(bool undo) {
    uint8_t* bits = doc_.bitmap.Bits();
    std::vector<uint8_t>& copy = doc_.info.undoCopy;
    // The swap runs over the length of the copy, so a size other than the bitmap's would read and
    // write past its pixels.
    if (!bits || copy.size() != doc_.bitmap.ImageSize())
        return;
    std::swap_ranges(copy.begin(), copy.end(), bits);
    doc_.info.undoDirection = undo ? 0 : 1;
    view_->viewport()->update();
}

// The job goes on while the question is shown; only "yes" cancels the jobs and then closes the
// threads.
void CMainFrame::OnAbort() {
    if (Box("中断します。再開はできません。よろしいですか？",
            platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    jobState = jobReady;
    controller_.CancelAllJobs();
    controller_.CloseThreads();
    SetPaneText(QStringLiteral("レンダリングを中断しました"));
    doc_.info.undoCopy.clear();
}

// While the mail program has the picture, the other windows take no input.
void CMainFrame::OnSendMail() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only windows that were visible and enabled are recorded, so one that was disabled before
    // stays so afterwards. The guarded pointers turn null if a window is destroyed in the
    // meantime.
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            disabled.push_back(w);
        }
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus)
        focus->clearFocus();
    SendPictureAsMail(doc_.bitmap, doc_.Title());
    for (const auto& w : disabled)
        if (w)
            w->setEnabled(true);
    if (focus)
        focus->setFocus();
    QApplication::restoreOverrideCursor();
}

// ---- printing ----

QPrinter& CMainFrame::Printer() {
    // Made on first use and then kept, so setup, printing and preview work on the same printer
    // object and its settings. Without a default printer an unbound one is made.
    if (!printer_) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        printer_ = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                 : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return *printer_;
}

void CMainFrame::OnPrinterSetup() {
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Print;
    r.owner = this;
    r.printer = &Printer();
    ui::ShowCommonDialog(r);
}

void CMainFrame::OnPrint() {
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Print;
    r.owner = this;
    r.printer = &Printer();
    if (!ui::ShowCommonDialog(r).accepted)
        return;
    view_->Print(Printer());
}

void CMainFrame::OnPrintPreview() {
    // Without a default printer the user gets a message and the preview is not opened.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        Box("プリンタの情報が取得できません。\nプリンタが正しくインストールされているか、確認してく"
            "ださい。",
            platform::MB_ICONEXCLAMATION, kAppTitle);
        return;
    }
    CPrintDlg dialog(*this, Printer());
    dialog.DoModal();
}

// ---- closing ----

bool CMainFrame::CanClose() {
    // Decides whether the window may close and, once nothing refuses, cleans up. The steps that
    // can still refuse come first: the status dialog, the closing question, the save question.
    jobState = jobReady;
    if (controller_.IsStatusDialogShown())
        return false;
    if (closingQuestionOn) {
        CAskDialog ask(this);
        ask.check = closingCheck;
        ask.option = closingOption;
        if (ask.DoModal() != classlib::IDOK)
            return false;
        closingCheck = ask.check;
        closingOption = ask.option;
        // Written before the save question, so the answers are kept in the ini even if that
        // question then stops the closing.
        platform::IniWriteString(viewIniPath, "OptionalDialog", "type", "1");
        platform::IniWriteString(viewIniPath, "OptionalDialog", "option",
                                 std::to_string(closingOption));
        platform::IniWriteString(viewIniPath, "OptionalDialog", "check",
                                 std::to_string(closingCheck));
    }
    const int answer = AskToSave();
    if (answer == platform::IDCANCEL || saveCancelled) {
        saveCancelled = 0;
        return false;
    }
    doc_.bitmap.Empty();
    // Removes the bitmaps and .ktb files from the temporary folder. rmdir takes away only an empty
    // folder, so one that holds other files stays with them.
    const std::string downloads = platform::JoinPath(platform::TempDir(), "~qwbtmp");
    if (platform::DirExists(downloads)) {
        QDir dir(QString::fromStdString(downloads));
        for (const QString& pattern : {QStringLiteral("*.bmp"), QStringLiteral("*.ktb")})
            for (const QString& name : dir.entryList({pattern}, QDir::Files))
                dir.remove(name);
        QDir().rmdir(QString::fromStdString(downloads));
    }
    // Comes last because the controller must remain usable as long as the closing can still be
    // refused.
    controller_.OnClose();
    return true;
}

// A non-zero Cancel keeps the form open.
void CMainFrame::Form_QueryUnload(int16_t& Cancel, int16_t) {
    if (!CanClose())
        Cancel = 1;
}

} // namespace rendrix

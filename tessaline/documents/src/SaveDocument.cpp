// Saving the open model, or one part of it: the checks, the preview picture, the file dialog,
// the wizard data set aside, the save request of the command channel and the reports.
#include "channel/ChannelState.h"
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "output/QW_Thumb.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "shell/DBG_UTIL.h"
#include "shell/Etc_File.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/UserStore.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/SRCH_MAIN.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <vector>

namespace tessaline::MainWindow {

namespace {
using platform::MB_CANCELTRYCONTINUE;
using platform::MB_ICONEXCLAMATION;
using platform::MB_ICONSTOP;

void Trace(const QString& t) {
    DBG_UTIL::Trace(t);
}

// The Windows read-only attribute: no write permission for anyone. Permission bits rather than
// access() so the answer is the same for every user.
bool IsReadOnlyFile(const QString& path) {
    QFileInfo fi(path);
    if (!fi.isFile())
        return false;
    const auto p = fi.permissions();
    return !(p & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

struct Pointer {
    bool on = false;
    void Wait() {
        if (!on && qApp) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            on = true;
        }
    }
    void Normal() {
        if (on) {
            QApplication::restoreOverrideCursor();
            on = false;
        }
    }
    ~Pointer() { Normal(); }
};

intptr_t MainWindowHandle() {
    auto* w = MainWindowForm::InstanceIfLoaded();
    return w ? static_cast<intptr_t>(w->internalWinId()) : 0;
}

QString WorkFile(const QString& name) {
    return QDir(Shell().TempWorkDir).filePath(name);
}

// A neutral picture when the pane cannot be rendered, so every model file still begins with
// its preview.
void WriteBlankPicture(const QString& path, int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 200));
    image.save(path, "BMP");
}

// Round half to even, as the runtime's conversion does.
int32_t RoundEven(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}
} // namespace

void PrepareSaveImage(int16_t mode, QString& picture, int32_t& floorTab) {
    Pointer pointer;
    pointer.Wait();
    if (IsOrthographicAlone(View().SplitType)) {
        SplitMenu_Click(SplitLayout::FourPanes, 0);
        Mai_ResizeSplit(1);
    } else if (view::PaneWidth(3) < 10) {
        Mai_ResizeSplit(1);
    }
    floorTab = -1;
    const auto& sel = CurrentSelection();
    if ((mode == 0 || mode == 1 || mode == 4 || mode == 5) &&
        (sel.LevelPart != 0 || (Ui().PartsLayerMode && sel.LayerPart != 0))) {
        // The picture shows the whole model; the floor tab shown is put back after the save.
        floorTab = QW_UICTL::CurrentFloorTab();
        SetLevelPart(0);
        SetLayerPart(0);
        Kxi_SetCurrentParts(0);
        Kxi_SetAllocateLayer(0);
        QW_UICTL::SelectAllocateLayer(0);
    }
    // The save picture is not an image output: no output marks while it is taken.
    const int16_t outputFlag = View().OutputInProgress;
    SetOutputInProgress(0);
    const QString rendered = WorkFile(QStringLiteral("~tvrimg.tmp.bmp"));
    const QString mask = rendered + QStringLiteral("_m.bmp");
    const QString png = rendered + QStringLiteral(".png");
    QFile::remove(rendered);
    QFile::remove(png);
    if (QW_MAIN::BeginViewDrawMode(3, 1)) {
        if (mode == 8)
            Kxi_SetScreenSize(3, 200, 150);
        else if (mode == 3)
            Kxi_SetScreenSize(3, 300, 189);
        QW_MAIN::RedrawView(3, false);
        QW_MAIN::SaveViewImageToFile(3, rendered, 0, 0, 0);
        if (mode >= 0 && mode <= 3) {
            QW_Thumb::BeginMaskImage(3);
            QW_MAIN::RedrawView(3, false);
            QW_MAIN::SaveViewImageToFile(3, mask, 0, 0, 0);
            QW_Thumb::EndMaskImage(3);
        }
        QW_MAIN::RedrawView(3, false);
        if (mode == 8 || mode == 3)
            Kxi_SetScreenSize(3, view::PaneWidth(3), view::PaneHeight(3));
        QW_MAIN::EndViewDrawTarget(3);
    }
    if (!QFileInfo::exists(rendered))
        WriteBlankPicture(rendered,
                          mode == 8   ? 200
                          : mode == 3 ? 300
                                      : 100,
                          mode == 8   ? 150
                          : mode == 3 ? 189
                                      : 63);
    CommandForm::SetSaveThumbnail(QString());
    if (mode >= 0 && mode <= 3 && QW_Thumb::ComposeThumbnail(rendered, mask, png, 100, 63))
        CommandForm::SetSaveThumbnail(QFileInfo::exists(png) ? png : QString());
    QFile::remove(mask);
    if (QFileInfo::exists(rendered)) {
        int32_t w = 0, h = 0, bits = 0, length = 0;
        Kxi_GetBmpSize(QFile::encodeName(rendered).constData(), &w, &h, &bits, &length);
        const int32_t factor = mode == 8 ? 1 : RoundEven(std::max(w, h) / 100.0);
        QFile::remove(picture);
        if (factor < 2) {
            if (!QFile::copy(rendered, picture))
                QW_MAIN::AppLog(QStringLiteral("FileCopy Err.") + QString::number(errno));
        } else {
            Kxi_ThinningBMP(QFile::encodeName(rendered).constData(),
                            QFile::encodeName(picture).constData(), factor);
        }
        QFile::remove(rendered);
    } else {
        QFile::remove(picture);
    }
    SetOutputInProgress(outputFlag);
}

namespace {
// One save, from its checks to the view put back. A step that answers false ends the save at
// once, without the clean-up.
class DocumentSave {
public:
    DocumentSave(int16_t& mode, bool clearModified)
        : mode_(mode), clearModified_(clearModified), sel_(CurrentSelection()) {}

    int32_t Run() {
        DBG_UTIL::TraceSection(QStringLiteral("ファイル保存(WriteQwFile) 開始 (") +
                               QString::number(mode_) + u')');
        // The request's own switches live for this save only, however it ends.
        const RequestSwitches switches;
        startPath_ = Shell().FilePath;
        savedPart_ = mode_ == kSaveFavourite ? sel_.SelectedPart : -1;
        if (!RefuseReadOnlyOverwrite() || !RefuseUndrawableSave() || !SetLevelAside())
            return -1;
        // Repeated once for a forced retry.
        for (;;) {
            existedBefore_ = false;
            if (!MakePreviewPicture())
                return -1;
            bool needDialog = false;
            if (!SetTargetAndComment(needDialog))
                return -1;
            if (needDialog && !AskTargetFile())
                return -1;
            bool retry = false;
            if (!cancelled_) {
                pointer_.Wait();
                Trace(QStringLiteral("ウィザードデータ操作"));
                const int32_t part = mode_ == kSaveFavourite ? savedPart_ : sel_.LevelPart;
                SetWizardDataAside(part);
                existedBefore_ = QFileInfo::exists(target_);
                IssueSaveRequest(part);
                if (!stop_ && mode_ == kSaveFavourite)
                    RegisterFavourite();
                RestoreWizardData(part);
                if (!stop_ && !Channel().m_CmdResult)
                    Later([&] { retry = HandleFailedRequest(); });
                else if (!stop_)
                    ReportSaved();
                if (stop_)
                    return -1;
            }
            // A forced retry starts again at the preview picture: a picture the hand-off
            // prepared, with its floor tab, still serves it.
            if (retry) {
                cancelled_ = false;
                continue;
            }
            DeletePreviewPicture();
            break;
        }
        RestoreView();
        Trace(QStringLiteral("ファイル保存(WriteQwFile) 終了"));
        return result_;
    }

private:
    struct RequestSwitches {
        RequestSwitches() { Reset(); }
        ~RequestSwitches() { Reset(); }
        RequestSwitches(const RequestSwitches&) = delete;
        RequestSwitches& operator=(const RequestSwitches&) = delete;
        static void Reset() {
            CommandForm::SetForceFileSave(false);
            CommandForm::SetHistoryWrite(true);
        }
    };

    static void Box(const QString& text, int32_t icon, const QString& title) {
        rt::MsgBox(text, MB_CANCELTRYCONTINUE | icon, title);
    }

    // Until the dialog closed with OK an unexpected error ends the save at once.
    static void Fatal(const rt::Error& e) {
        Trace(QStringLiteral("エラー：Err.Number=") + QString::number(e.Number()) + u':' +
              e.Description());
        Box(QStringLiteral("「") + Shell().FilePath + QStringLiteral("」は、") + QChar(10) +
                QStringLiteral("パスが見つからないため、上書き保存ができません。") +
                QString::number(e.Number()),
            MB_ICONEXCLAMATION, Shell().AppProductName);
    }

    // Runs a step of the first phase; error 364 goes on, any other ends the save.
    template <class F> void Early(F&& fn) {
        if (stop_)
            return;
        rt::TrapAndReport(fn, [&](const rt::Error& e) {
            if (e.Number() == 364)
                return;
            Fatal(e);
            stop_ = true;
        });
    }

    // A step up to the saved report: once the dialog closed with OK an error skips the step; a
    // save without the dialog keeps the first phase's trap until then.
    template <class F> void Later(F&& fn) {
        if (dialogClosed_)
            rt::IgnoreErrors(fn);
        else
            Early(fn);
    }

    bool RefuseReadOnlyOverwrite() {
        Early([&] {
            if (mode_ == 0 && IsReadOnlyFile(Shell().FilePath)) {
                Trace(QStringLiteral("読み取り専用ファイルのため上書き保存せず"));
                Box(QStringLiteral("「") + Shell().FilePath + QStringLiteral("」は、") + QChar(10) +
                        QStringLiteral("読み取り専用ファイルのため、上書き保存ができません。"),
                    MB_ICONEXCLAMATION, Shell().AppProductName);
                cancelled_ = true;
            }
        });
        return !stop_ && !cancelled_;
    }

    // A 256-colour screen, or a perspective pane that cannot be drawn, gives no preview.
    bool RefuseUndrawableSave() {
        Early([&] {
            if (Shell().ScreenColorBits <= 15) {
                Trace(QStringLiteral("画面が256色モードのため保存できず"));
                Box(QStringLiteral("２５６色モードでは、ファイルの保存ができません。"),
                    MB_ICONEXCLAMATION, Shell().AppProductName);
                cancelled_ = true;
            } else if (!QW_MAIN::IsViewPaneDrawable(3)) {
                Trace(QStringLiteral("パース図が表示されていないので保存できず"));
                Box(QStringLiteral("パース図が表示されていないので保存できません。"), MB_ICONSTOP,
                    QStringLiteral("確認"));
                cancelled_ = true;
            }
        });
        return !stop_ && !cancelled_;
    }

    // Remembers the level and layer; a favourite is saved as the current level on its own.
    bool SetLevelAside() {
        Early([&] {
            pointer_.Wait();
            levelPart_ = sel_.LevelPart;
            layerPart_ = sel_.LayerPart;
            if (mode_ != kSaveFavourite) {
                PRT_ALOC::ClearSelection();
                Trace(QStringLiteral("選択状態の解除"));
            } else {
                // The part becomes the level on its own, the views fitted to it for its picture.
                Mai_DispSelectLevel(savedPart_, 0);
                QW_UICTL::SelectAllocateLayer(savedPart_);
                SetLayerPart(-1);
                Kxi_SetAllocateLayer(-1);
                QW_MAIN::RedrawAllViews();
                Trace(QStringLiteral("表示階層の設定"));
            }
        });
        return !stop_;
    }

    bool MakePreviewPicture() {
        Early([&] {
            if (mode_ >= 6 && mode_ <= 8 && !Docs().PreparedSaveImage.isEmpty() &&
                QFileInfo::exists(Docs().PreparedSaveImage)) {
                picture_ = Docs().PreparedSaveImage;
                floorTab_ = Docs().PreparedSaveFloorTab;
            } else {
                picture_ = WorkFile(QStringLiteral("~tvrsave.tmp"));
                floorTab_ = -1;
                PrepareSaveImage(mode_, picture_, floorTab_);
            }
            Trace(QStringLiteral("パース図のイメージを保存"));
            pointer_.Normal();
        });
        return !stop_;
    }

    // needDialog: the target is only a proposal the user confirms.
    bool SetTargetAndComment(bool& needDialog) {
        Early([&] {
            if (mode_ >= 6 && mode_ <= 8) {
                target_ = Shell().FilePath;
                comment_ = Shell().Comment;
                Trace(QStringLiteral("ファイル名セット(1)"));
            } else if (mode_ == 0 && !Shell().FilePath.isEmpty()) {
                target_ = Shell().FilePath;
                comment_ = Shell().Comment;
                Trace(QStringLiteral("ファイル名セット(2)"));
            } else {
                const QString name = ProposedFileName();
                target_ = ProposedFolder() + name;
                comment_ = mode_ == kSaveAs ? Shell().Comment : QString();
                Trace(QStringLiteral("ファイル名セット(3)"));
                needDialog = true;
            }
        });
        return !stop_;
    }

    QString ProposedFileName() const {
        QString name = QStringLiteral("無題.k3d");
        if (mode_ == kSaveFavourite) {
            char buf[260] = {};
            if (Kxi_GetPartsName(sel_.LevelPart, buf) == 0 && buf[0])
                name = QString::fromUtf8(buf) + QStringLiteral(".k3d");
        } else if ((mode_ == kSaveOverwrite || mode_ == kSaveAs) && !Shell().FilePath.isEmpty()) {
            // Only the document itself is offered under its own name: a level saved under it
            // would be one Yes away from replacing the whole model with a part of it.
            name = QW_UTIL::GetFileNamePart(Shell().FilePath);
        }
        return name;
    }

    // Ends in a slash.
    QString ProposedFolder() const {
        QString folder;
        if (mode_ == kSaveFavourite) {
            const QString data = KxRegist().DataDir();
            // Without a data folder the favourites would land in the current folder.
            if (data.isEmpty())
                throw rt::Error(76, QStringLiteral("Path not found"));
            folder = UserFolderOf(data + QStringLiteral("PARTS/Zore/99MYPRTS"));
            // The favourites folder is the program's own: make it on first use.
            QDir().mkpath(folder);
        } else {
            RegGetLatestFilePath(QStringLiteral("DataDir"), folder);
            if (folder.isEmpty())
                folder = Shell().PersonalDir;
        }
        if (!folder.endsWith(u'/'))
            folder += u'/';
        return folder;
    }

    // The dialog, and again after a refused overwrite; a cancel sets cancelled_.
    bool AskTargetFile() {
        bool askAgain = true;
        while (askAgain && !stop_) {
            askAgain = false;
            bool ok = false;
            Early([&] {
                Trace(QStringLiteral("ファイルダイアログ準備"));
                Trace(QStringLiteral("ファイルダイアログを開く"));
                ok = Etc_File::GetSaveModelFileName(mode_, MainWindowHandle(), picture_, target_,
                                                    comment_) == 1;
            });
            if (stop_)
                return false;
            if (!ok) {
                Trace(QStringLiteral("キャンセルで閉じる"));
                cancelled_ = true;
                break;
            }
            Trace(QStringLiteral("ＯＫで閉じる"));
            dialogClosed_ = true;
            if (mode_ != kSaveFavourite) {
                RegSetLatestFilePath(QStringLiteral("DataDir"),
                                     Etc_File::GetParentFolder(target_));
                Trace(QStringLiteral("レジストリにファイル名履歴を保存"));
            }
            rt::IgnoreErrors([&] { askAgain = !MayWriteTarget(); });
        }
        return !stop_;
    }

    // The overwrite check of a chosen file; false asks for another one.
    bool MayWriteTarget() {
        if (!(mode_ == 1 || mode_ == 2 || target_ != Shell().FilePath))
            return true;
        Trace(QStringLiteral("ファイル上書きのチェック"));
        if (!QFileInfo::exists(target_))
            return true;
        Trace(QStringLiteral("ファイルが存在"));
        if (IsReadOnlyFile(target_)) {
            Trace(QStringLiteral("読み取り専用ファイル"));
            Box(QStringLiteral("「") + target_ + QStringLiteral("」は、") + QChar(10) +
                    QStringLiteral("読み取り専用ファイルのため保存ができません。"),
                MB_ICONEXCLAMATION, Shell().AppProductName);
            return false;
        }
        Trace(QStringLiteral("同名ファイルが存在"));
        const int32_t a =
            rt::MsgBox(QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                       platform::MB_YESNO | platform::MB_DEFBUTTON2 | MB_ICONEXCLAMATION,
                       QStringLiteral("確認"));
        return a != platform::IDNO;
    }

    // A level or favourite file carries no floor-plan wizard data; the part keeps it.
    void SetWizardDataAside(int32_t part) {
        Later([&] {
            if ((mode_ == 2 || mode_ == 3) && !wizardRead_) {
                Trace(QStringLiteral("ユーザーパーツへコピー時、間取りウィザード情報を削除"));
                if (Kxi_GetWizardID(part) >= 1) {
                    Trace(QStringLiteral("ウィザードデータのサイズ取得開始"));
                    int32_t size = 0;
                    Kxi_GetWizardEx(part, &wizardId_, wizardName_, wizardExe_, &size, nullptr);
                    Trace(QStringLiteral("ウィザードデータののサイズ取得終了 ") +
                          QString::number(size));
                    if (size >= 1) {
                        Trace(QStringLiteral("ウィザードデータの取得開始"));
                        wizardData_.assign(static_cast<std::size_t>(size), 0);
                        Kxi_GetWizardEx(part, &wizardId_, wizardName_, wizardExe_, &size,
                                        wizardData_.data());
                        Trace(QStringLiteral("ウィザードデータの取得終了"));
                    }
                    wizardRead_ = true;
                    Kxi_ClearWizard(part);
                    Trace(QStringLiteral("ウィザードデータの初期化終了"));
                }
            }
        });
    }

    void IssueSaveRequest(int32_t part) {
        Later([&] {
            Trace(QStringLiteral("保存のためコマンド発行"));
            CommandForm::SetSaveRequest(mode_, part, target_, comment_,
                                        mode_ == kSaveFavourite ? -1 : layerPart_, picture_);
            if (mode_ < 6 || mode_ > 8) {
                const bool own = mode_ == 2 || mode_ == 3;
                CommandForm::SetVidiviDocument(own ? startPath_ : target_,
                                               own ? Shell().Comment : comment_);
            }
            if (mode_ > 2)
                CommandForm::SetHistoryWrite(false);
            CommandForm::ShowCommandFrm(5);
            Trace(QStringLiteral("処理中ダイアログ表示終了"));
        });
    }

    void RegisterFavourite() {
        Later([&] {
            Trace(QStringLiteral("DBに通知開始"));
            SRCH_MAIN::AddToCatalogue(target_);
            Trace(QStringLiteral("DBに通知終了"));
        });
    }

    // Whatever the outcome of the request.
    void RestoreWizardData(int32_t part) {
        if (!wizardRead_)
            return;
        rt::IgnoreErrors([&] {
            Kxi_SetWizardEx(part, wizardId_, wizardName_, wizardExe_,
                            static_cast<int32_t>(wizardData_.size()),
                            wizardData_.empty() ? nullptr : wizardData_.data());
            Trace(QStringLiteral("ウィザードデータの復帰終了"));
        });
        wizardRead_ = false;
        wizardData_.clear();
    }

    // True when the user chose a forced save, which runs the save again.
    bool HandleFailedRequest() {
        Trace(QStringLiteral("エラー処理：コマンドフォームからの結果がNG"));
        if (Channel().m_CmdLastErr == 400 && !Channel().m_ForceFileSave) {
            QString file, message;
            CommandForm::GetTextureNotfoundMsg(file, message);
            message += QChar(10);
            message += mode_ == 0 ? QStringLiteral("別名で保存しますか？")
                                  : QStringLiteral("強制保存を行いますか？");
            const int32_t a = rt::MsgBox(message, platform::MB_OKCANCEL | MB_ICONEXCLAMATION,
                                         Shell().AppProductName);
            if (a != platform::IDOK)
                return false;
            Trace(QStringLiteral("エラー処理：強制保存を選択、開始"));
            CommandForm::SetForceFileSave(true);
            if (mode_ == 0)
                mode_ = 1;
            return true;
        }
        Trace(QStringLiteral("エラー：書き込みができません"));
        Box(QStringLiteral("書き込みができません。書き込み禁止になっていないか、") + QChar(10) +
                QStringLiteral("ディスクが一杯でないか確認してください。"),
            MB_ICONSTOP, QStringLiteral("確認"));
        // A file that was there before the save stays.
        if (!existedBefore_ && QFileInfo::exists(target_)) {
            Trace(QStringLiteral("保存ファイルの破棄開始"));
            QFile::remove(target_);
            Trace(QStringLiteral("保存ファイルの破棄終了"));
        }
        return false;
    }

    void ReportSaved() {
        Later([&] {
            if (mode_ == 0 && !startPath_.isEmpty())
                QW_MAIN::ShowGuidance(QStringLiteral("OverWrite"));
            else if (mode_ == 1)
                QW_MAIN::ShowGuidance(QStringLiteral("Write"));
            else if (mode_ == 2)
                QW_MAIN::ShowGuidance(QStringLiteral("PartsWrite"));
        });
        if (stop_)
            return;
        done_ = true;
        result_ = 0;
        if (clearModified_)
            MarkUnmodified();
        Trace(QStringLiteral("ステータスバー更新"));
    }

    void DeletePreviewPicture() {
        rt::IgnoreErrors([&] {
            Trace(QStringLiteral("サムネール用イメージ処理"));
            // A prepared picture goes too: a later save must not take it for its own.
            if (QFileInfo::exists(picture_)) {
                Trace(QStringLiteral("イメージの破棄開始"));
                QFile::remove(picture_);
                Trace(QStringLiteral("イメージの破棄終了"));
            }
        });
    }

    // The document path, level, layer, floor tab and command mode as they were.
    void RestoreView() {
        rt::IgnoreErrors([&] {
            if (!(done_ && (mode_ == 0 || mode_ == 1)))
                SetFilePath(startPath_);
            if (mode_ == kSaveFavourite)
                RestoreFavouriteLevel();
            if (floorTab_ >= 0)
                QW_UICTL::SelectFloorTab(static_cast<int16_t>(floorTab_));
            if (mode_ != kSaveFavourite) {
                if (levelPart_ >= 0) {
                    Kxi_SetCurrentParts(levelPart_);
                    SetLevelPart(levelPart_);
                }
                if (layerPart_ >= 0) {
                    Kxi_SetAllocateLayer(layerPart_);
                    SetLayerPart(layerPart_);
                    QW_UICTL::SelectAllocateLayer(layerPart_);
                }
            }
            pointer_.Normal();
            if (mode_ != 4 && mode_ != 6 && mode_ != 7) {
                QW_UICTL::SetCommandMode(Shell().CommandMode);
                QW_MAIN::RedrawAllViews();
            }
        });
    }

    void RestoreFavouriteLevel() {
        Trace(QStringLiteral("階層の復元開始"));
        Kxi_SelectParts(savedPart_);
        SelectPart(savedPart_);
        QW_MAIN::SetPartHandles(savedPart_);
        Kxi_SetCurrentParts(levelPart_);
        SetLevelPart(levelPart_);
        if (!Ui().PartsLayerMode) {
            QW_UICTL::SelectAllocateLayer(levelPart_);
        } else {
            SetLayerPart(layerPart_);
            Kxi_SetAllocateLayer(layerPart_);
            QW_UICTL::SelectAllocateFloor(layerPart_);
        }
        Trace(QStringLiteral("階層の復元終了"));
    }

    int16_t& mode_;
    const bool clearModified_;
    const CurrentSelectionState& sel_;
    Pointer pointer_;
    QString startPath_;
    bool done_ = false;
    int32_t result_ = -1;
    int32_t levelPart_ = -1, layerPart_ = -1;
    int32_t savedPart_ = -1;
    QString picture_, target_, comment_;
    int32_t floorTab_ = -1;
    bool stop_ = false, cancelled_ = false, dialogClosed_ = false;
    bool existedBefore_ = false;
    std::vector<char> wizardData_;
    int32_t wizardId_ = 0;
    char wizardName_[260] = {}, wizardExe_[260] = {};
    bool wizardRead_ = false;
};
} // namespace

int32_t Mai_WriteQwFile(int16_t& mode, bool clearModified) {
    return DocumentSave(mode, clearModified).Run();
}

namespace {
// The top part holds no model and no child parts.
bool ModelIsEmpty() {
    return Kxi_GetPartsModelIndex(0) == -1 && Kxi_GetChildPartsNum(0) == 0;
}
} // namespace

bool HasChangesToLose() {
    // Every change raises EditFlag and a save clears it, while the undo records outlive the save.
    if (Shell().EditFlag < 1)
        return false;
    return !ModelIsEmpty() || !Shell().FilePath.isEmpty();
}

bool AskSaveChanges() {
    // A step left to undo asks as the modified mark does: a change of the view marks nothing,
    // yet the file keeps the view it was saved with.
    if ((ModelIsEmpty() && !HasChangesToLose()) || (Undo().UndoLevel() < 1 && Shell().EditFlag < 1))
        return true;
    int16_t mode = kSaveAs;
    QString question = QStringLiteral("変更を保存しますか？");
    if (!Shell().FilePath.isEmpty() && QFileInfo::exists(Shell().FilePath)) {
        question = QW_UTIL::GetFileNamePart(Shell().FilePath) +
                   QStringLiteral(" への変更を保存しますか？");
        mode = kSaveOverwrite;
    }
    const int32_t a = rt::MsgBox(question, platform::MB_YESNOCANCEL | MB_ICONEXCLAMATION,
                                 QStringLiteral("保存確認"));
    if (a == platform::IDNO)
        return true;
    if (a != platform::IDYES)
        return false;
    if (!view::PaneVisible(3)) {
        SplitMenu_Click(SplitLayout::FourPanes, 0);
        // Split at the centre, over any proportion the start had still to put back.
        ForgetSavedSplitCross();
        Split().Centre();
        Mai_ResizeSplit(1);
    }
    return Mai_WriteQwFile(mode, true) == 0;
}

} // namespace tessaline::MainWindow

// Saving the open model, or one part of it: the checks, the preview picture, the file dialog,
// the wizard data set aside, the save request of the command channel and the reports.
#include "channel/ChannelState.h"
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/Etc_File.h"
#include "documents/MainWindow_docs.h"
#include "output/QW_Thumb.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/SRCH_MAIN.h"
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
    if (View().SplitType >= 0 && View().SplitType <= 2) {
        SplitMenu_Click(4, 0);
        Mai_ResizeSplit(1);
    } else if (view::PaneWidth(3) < 10) {
        Mai_ResizeSplit(1);
    }
    floorTab = -1;
    auto& sel = CurrentSelection();
    if ((mode == 0 || mode == 1 || mode == 4 || mode == 5) &&
        (sel.LevelPart != 0 || (View().PartsLayerMode && sel.LayerPart != 0))) {
        // The picture shows the whole model; the floor tab shown is put back after the save.
        floorTab = QW_UICTL::CurrentFloorTab();
        sel.LevelPart = 0;
        sel.LayerPart = 0;
        Kxi_SetCurrentParts(0);
        Kxi_SetAllocateLayer(0);
        QW_UICTL::SelectAllocateLayer(0);
    }
    // The save picture is not an image output: no output marks while it is taken.
    const int16_t outputFlag = View().OutputInProgress;
    View().OutputInProgress = 0;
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
    Channel().m_PNGPath.clear();
    if (mode >= 0 && mode <= 3 && QW_Thumb::ComposeThumbnail(rendered, mask, png, 100, 63))
        Channel().m_PNGPath = QFileInfo::exists(png) ? png : QString();
    QFile::remove(mask);
    if (QFileInfo::exists(rendered)) {
        int32_t w = 0, h = 0, bits = 0, length = 0;
        Kxi_GetBmpSize(QFile::encodeName(rendered).constData(), &w, &h, &bits, &length);
        const int32_t factor = mode == 8 ? 1 : RoundEven(std::max(w, h) / 100.0);
        QFile::remove(picture);
        if (factor < 2) {
            if (!QFile::copy(rendered, picture))
                Trace(QStringLiteral("FileCopy Err.") + QString::number(errno));
        } else {
            QImage image(rendered);
            image.scaled(w / factor, h / factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .save(picture, "BMP");
        }
        QFile::remove(rendered);
    } else {
        QFile::remove(picture);
    }
    View().OutputInProgress = outputFlag;
}

int32_t Mai_WriteQwFile(int16_t& mode, bool clearModified) {
    DBG_UTIL::TraceSection(QStringLiteral("ファイル保存(WriteQwFile) 開始 (") +
                           QString::number(mode) + u')');
    const QString startPath = Docs().FilePath;
    bool done = false;
    int32_t result = -1;
    Pointer pointer;
    auto Box = [](const QString& text, int32_t icon, const QString& title) {
        rt::MsgBox(text, MB_CANCELTRYCONTINUE | icon, title);
    };
    // Until the dialog closed with OK an unexpected error ends the save at once.
    auto Fatal = [&](const rt::Error& e) {
        Trace(QStringLiteral("エラー：Err.Number=") + QString::number(e.Number()) + u':' +
              e.Description());
        Box(QStringLiteral("「") + Docs().FilePath + QStringLiteral("」は、") + QChar(10) +
                QStringLiteral("パスが見つからないため、上書き保存ができません。") +
                QString::number(e.Number()),
            MB_ICONEXCLAMATION, Shell().AppProductName);
    };
    auto& sel = CurrentSelection();
    int32_t levelPart = -1, layerPart = -1;
    QString picture, target, comment;
    int32_t floorTab = -1;
    bool stop = false, cancelled = false;
    // Runs a step of the first phase; error 364 goes on, any other ends the save.
    auto Early = [&](auto&& fn) {
        if (stop)
            return;
        rt::TrapAndReport(fn, [&](const rt::Error& e) {
            if (e.Number() == 364)
                return;
            Fatal(e);
            stop = true;
        });
    };
    Early([&] {
        if (mode == 0 && IsReadOnlyFile(Docs().FilePath)) {
            Trace(QStringLiteral("読み取り専用ファイルのため上書き保存せず"));
            Box(QStringLiteral("「") + Docs().FilePath + QStringLiteral("」は、") + QChar(10) +
                    QStringLiteral("読み取り専用ファイルのため、上書き保存ができません。"),
                MB_ICONEXCLAMATION, Shell().AppProductName);
            cancelled = true;
        }
    });
    if (stop || cancelled)
        return -1;
    Early([&] {
        if (Shell().ScreenColorBits <= 15) {
            Trace(QStringLiteral("画面が256色モードのため保存できず"));
            Box(QStringLiteral("２５６色モードでは、ファイルの保存ができません。"),
                MB_ICONEXCLAMATION, Shell().AppProductName);
            cancelled = true;
        } else if (!QW_MAIN::IsViewPaneDrawable(3)) {
            Trace(QStringLiteral("パース図が表示されていないので保存できず"));
            Box(QStringLiteral("パース図が表示されていないので保存できません。"), MB_ICONSTOP,
                QStringLiteral("確認"));
            cancelled = true;
        }
    });
    if (stop || cancelled)
        return -1;
    Early([&] {
        pointer.Wait();
        levelPart = sel.LevelPart;
        layerPart = sel.LayerPart;
        if (mode != kSaveFavourite) {
            PRT_ALOC::ClearSelection();
            Trace(QStringLiteral("選択状態の解除"));
        } else {
            Kxi_SetCurrentParts(sel.SelectedPart);
            sel.LevelPart = sel.SelectedPart;
            QW_UICTL::SelectAllocateLayer(sel.SelectedPart);
            sel.LayerPart = -1;
            Kxi_SetAllocateLayer(-1);
            QW_MAIN::RedrawAllViews();
            Trace(QStringLiteral("表示階層の設定"));
        }
    });
    if (stop)
        return -1;
    const int32_t savedPart = mode == kSaveFavourite ? sel.SelectedPart : -1;
    std::vector<char> wizardData;
    int32_t wizardId = 0;
    char wizardName[260] = {}, wizardExe[260] = {};
    bool wizardRead = false;

    // Steps 6 to 17, repeated once for a forced retry.
    for (;;) {
        bool existedBefore = false;
        Early([&] {
            if (mode >= 6 && mode <= 8 && !Docs().PreparedSaveImage.isEmpty() &&
                QFileInfo::exists(Docs().PreparedSaveImage)) {
                picture = Docs().PreparedSaveImage;
                floorTab = Docs().PreparedSaveFloorTab;
            } else {
                picture = WorkFile(QStringLiteral("~tvrsave.tmp"));
                floorTab = -1;
                PrepareSaveImage(mode, picture, floorTab);
            }
            Trace(QStringLiteral("パース図のイメージを保存"));
            pointer.Normal();
        });
        if (stop)
            return -1;
        bool needDialog = false;
        Early([&] {
            if (mode >= 6 && mode <= 8) {
                target = Docs().FilePath;
                comment = Docs().Comment;
                Trace(QStringLiteral("ファイル名セット(1)"));
            } else if (mode == 0 && !Docs().FilePath.isEmpty()) {
                target = Docs().FilePath;
                comment = Docs().Comment;
                Trace(QStringLiteral("ファイル名セット(2)"));
            } else {
                QString name = QStringLiteral("無題.k3d");
                if (mode == kSaveFavourite) {
                    char buf[260] = {};
                    if (Kxi_GetPartsName(sel.LevelPart, buf) == 0 && buf[0])
                        name = QString::fromUtf8(buf) + QStringLiteral(".k3d");
                } else if (!Docs().FilePath.isEmpty()) {
                    name = QW_UTIL::GetFileNamePart(Docs().FilePath);
                }
                QString folder;
                if (mode == kSaveFavourite) {
                    const QString data = KxRegist().DataDir();
                    // Without a data folder the favourites would land in the current folder.
                    if (data.isEmpty())
                        throw rt::Error(76, QStringLiteral("Path not found"));
                    folder = data + QStringLiteral("PARTS/Zore/99MYPRTS");
                    // The favourites folder is the program's own: make it on first use.
                    QDir().mkpath(folder);
                } else {
                    RegGetLatestFilePath(QStringLiteral("DataDir"), folder);
                    if (folder.isEmpty())
                        folder = Shell().PersonalDir;
                }
                if (!folder.endsWith(u'/'))
                    folder += u'/';
                target = folder + name;
                comment = mode == kSaveAs ? Docs().Comment : QString();
                Trace(QStringLiteral("ファイル名セット(3)"));
                needDialog = true;
            }
        });
        if (stop)
            return -1;
        // Steps 8 and 9: the dialog, and again after a refused overwrite.
        bool askAgain = needDialog;
        while (askAgain && !stop) {
            askAgain = false;
            bool ok = false;
            Early([&] {
                Trace(QStringLiteral("ファイルダイアログ準備"));
                Trace(QStringLiteral("ファイルダイアログを開く"));
                ok = Etc_File::GetSaveModelFileName(mode, MainWindowHandle(), picture, target,
                                                    comment) == 1;
            });
            if (stop)
                return -1;
            if (!ok) {
                Trace(QStringLiteral("キャンセルで閉じる"));
                cancelled = true;
                break;
            }
            Trace(QStringLiteral("ＯＫで閉じる"));
            if (mode != kSaveFavourite) {
                RegSetLatestFilePath(QStringLiteral("DataDir"), Etc_File::GetParentFolder(target));
                Trace(QStringLiteral("レジストリにファイル名履歴を保存"));
            }
            rt::IgnoreErrors([&] {
                if (mode == 1 || mode == 2 || target != Docs().FilePath) {
                    Trace(QStringLiteral("ファイル上書きのチェック"));
                    if (QFileInfo::exists(target)) {
                        Trace(QStringLiteral("ファイルが存在"));
                        if (IsReadOnlyFile(target)) {
                            Trace(QStringLiteral("読み取り専用ファイル"));
                            Box(QStringLiteral("「") + target + QStringLiteral("」は、") +
                                    QChar(10) +
                                    QStringLiteral("読み取り専用ファイルのため保存ができません。"),
                                MB_ICONEXCLAMATION, Shell().AppProductName);
                            askAgain = true;
                        } else {
                            Trace(QStringLiteral("同名ファイルが存在"));
                            const int32_t a = rt::MsgBox(
                                QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                                platform::MB_YESNO | platform::MB_DEFBUTTON2 | MB_ICONEXCLAMATION,
                                QStringLiteral("確認"));
                            askAgain = a == platform::IDNO;
                        }
                    }
                }
            });
        }
        if (stop)
            return -1;
        bool retry = false;
        if (!cancelled) {
            pointer.Wait();
            Trace(QStringLiteral("ウィザードデータ操作"));
            const int32_t part = mode == kSaveFavourite ? savedPart : sel.LevelPart;
            rt::IgnoreErrors([&] {
                if ((mode == 2 || mode == 3) && !wizardRead) {
                    Trace(QStringLiteral("ユーザーパーツへコピー時、間取りウィザード情報を削除"));
                    if (Kxi_GetWizardID(part) >= 1) {
                        Trace(QStringLiteral("ウィザードデータのサイズ取得開始"));
                        int32_t size = 0;
                        Kxi_GetWizardEx(part, &wizardId, wizardName, wizardExe, &size, nullptr);
                        Trace(QStringLiteral("ウィザードデータののサイズ取得終了 ") +
                              QString::number(size));
                        if (size >= 1) {
                            Trace(QStringLiteral("ウィザードデータの取得開始"));
                            wizardData.assign(static_cast<std::size_t>(size), 0);
                            Kxi_GetWizardEx(part, &wizardId, wizardName, wizardExe, &size,
                                            wizardData.data());
                            Trace(QStringLiteral("ウィザードデータの取得終了"));
                        }
                        wizardRead = true;
                        Kxi_ClearWizard(part);
                        Trace(QStringLiteral("ウィザードデータの初期化終了"));
                    }
                }
            });
            existedBefore = QFileInfo::exists(target);
            rt::IgnoreErrors([&] {
                Trace(QStringLiteral("保存のためコマンド発行"));
                Channel().m_FileSaveIndex = mode;
                Channel().m_CmdType = 5;
                Channel().m_PartsIndex = part;
                Channel().m_FilePath = target;
                Channel().m_FileComment = comment;
                Channel().m_AllocateLayer = mode == kSaveFavourite ? -1 : layerPart;
                if (mode < 6 || mode > 8) {
                    const bool own = mode == 2 || mode == 3;
                    Channel().m_FilePathForVidivi = own ? startPath : target;
                    Channel().m_FileCommentForVidivi = own ? Docs().Comment : comment;
                }
                Channel().m_BMPPath = picture;
                Channel().m_FileSaveOption = 0;
                if (mode > 2)
                    Channel().m_HistryWrite = false;
                CommandForm::ShowCommandFrm();
                Trace(QStringLiteral("処理中ダイアログ表示終了"));
            });
            if (mode == kSaveFavourite) {
                Trace(QStringLiteral("DBに通知開始"));
                SRCH_MAIN::AddToCatalogue(target);
                Trace(QStringLiteral("DBに通知終了"));
            }
            if (wizardRead) {
                rt::IgnoreErrors([&] {
                    Kxi_SetWizardEx(part, wizardId, wizardName, wizardExe,
                                    static_cast<int32_t>(wizardData.size()),
                                    wizardData.empty() ? nullptr : wizardData.data());
                    Trace(QStringLiteral("ウィザードデータの復帰終了"));
                });
                wizardRead = false;
                wizardData.clear();
            }
            if (!Channel().m_CmdResult) {
                Trace(QStringLiteral("エラー処理：コマンドフォームからの結果がNG"));
                if (Channel().m_CmdLastErr == 400 && !Channel().m_ForceFileSave) {
                    QString file, message;
                    CommandForm::GetTextureNotfoundMsg(file, message);
                    message += QChar(10);
                    message += mode == 0 ? QStringLiteral("別名で保存しますか？")
                                         : QStringLiteral("強制保存を行いますか？");
                    const int32_t a =
                        rt::MsgBox(message, platform::MB_OKCANCEL | MB_ICONEXCLAMATION,
                                   Shell().AppProductName);
                    if (a == platform::IDOK) {
                        Trace(QStringLiteral("エラー処理：強制保存を選択、開始"));
                        Channel().m_ForceFileSave = true;
                        if (mode == 0)
                            mode = 1;
                        retry = true;
                    }
                } else {
                    Trace(QStringLiteral("エラー：書き込みができません"));
                    Box(QStringLiteral("書き込みができません。書き込み禁止になっていないか、") +
                            QChar(10) + QStringLiteral("ディスクが一杯でないか確認してください。"),
                        MB_ICONSTOP, QStringLiteral("確認"));
                    if (!existedBefore && QFileInfo::exists(target)) {
                        Trace(QStringLiteral("保存ファイルの破棄開始"));
                        QFile::remove(target);
                        Trace(QStringLiteral("保存ファイルの破棄終了"));
                    }
                }
            } else {
                rt::IgnoreErrors([&] {
                    if (mode == 0 && !startPath.isEmpty())
                        QW_MAIN::ShowGuidance(QStringLiteral("OverWrite"));
                    else if (mode == 1)
                        QW_MAIN::ShowGuidance(QStringLiteral("Write"));
                    else if (mode == 2)
                        QW_MAIN::ShowGuidance(QStringLiteral("PartsWrite"));
                });
                done = true;
                result = 0;
                if (clearModified)
                    Shell().EditFlag = 0;
                Trace(QStringLiteral("ステータスバー更新"));
            }
        }
        // Clean-up.
        rt::IgnoreErrors([&] {
            Trace(QStringLiteral("サムネール用イメージ処理"));
            if (QFileInfo::exists(picture) && picture != Docs().PreparedSaveImage) {
                Trace(QStringLiteral("イメージの破棄開始"));
                QFile::remove(picture);
                Trace(QStringLiteral("イメージの破棄終了"));
            }
        });
        if (retry) {
            cancelled = false;
            continue;
        }
        break;
    }
    Channel().m_ForceFileSave = false;
    Channel().m_HistryWrite = true;
    rt::IgnoreErrors([&] {
        if (!(done && (mode == 0 || mode == 1)))
            Docs().FilePath = startPath;
        if (mode == kSaveFavourite) {
            Trace(QStringLiteral("階層の復元開始"));
            Kxi_SelectParts(savedPart);
            sel.SelectedPart = savedPart;
            Kxi_SetCurrentParts(levelPart);
            sel.LevelPart = levelPart;
            if (!View().PartsLayerMode) {
                QW_UICTL::SelectAllocateLayer(levelPart);
            } else {
                sel.LayerPart = layerPart;
                Kxi_SetAllocateLayer(layerPart);
                QW_UICTL::SelectAllocateFloor(layerPart);
            }
            Trace(QStringLiteral("階層の復元終了"));
        }
        if (floorTab >= 0)
            QW_UICTL::SelectFloorTab(static_cast<int16_t>(floorTab));
        if (mode != kSaveFavourite) {
            if (levelPart >= 0) {
                Kxi_SetCurrentParts(levelPart);
                sel.LevelPart = levelPart;
            }
            if (layerPart >= 0) {
                Kxi_SetAllocateLayer(layerPart);
                sel.LayerPart = layerPart;
                QW_UICTL::SelectAllocateLayer(layerPart);
            }
        }
        pointer.Normal();
        if (mode != 4 && mode != 6 && mode != 7) {
            QW_UICTL::SetCommandMode(Shell().CommandMode);
            QW_MAIN::RedrawAllViews();
        }
    });
    Trace(QStringLiteral("ファイル保存(WriteQwFile) 終了"));
    return result;
}

bool AskSaveChanges() {
    // Unchanged is what the quit reads too: every change raises EditFlag and a save clears it,
    // while the undo records outlive the save.
    if ((Kxi_GetPartsModelIndex(0) == -1 && Kxi_GetChildPartsNum(0) == 0) || Shell().EditFlag < 1)
        return true;
    int16_t mode = kSaveAs;
    QString question = QStringLiteral("変更を保存しますか？");
    if (!Docs().FilePath.isEmpty() && QFileInfo::exists(Docs().FilePath)) {
        question =
            QW_UTIL::GetFileNamePart(Docs().FilePath) + QStringLiteral(" への変更を保存しますか？");
        mode = kSaveOverwrite;
    }
    const int32_t a = rt::MsgBox(question, platform::MB_YESNOCANCEL | MB_ICONEXCLAMATION,
                                 QStringLiteral("保存確認"));
    if (a == platform::IDNO)
        return true;
    if (a != platform::IDYES)
        return false;
    if (!view::PaneVisible(3)) {
        SplitMenu_Click(4, 0);
        // Split at the centre, over any proportion the start had still to put back.
        View().SavedCrossX = View().SavedCrossY = 0;
        Split().Centre();
        Mai_ResizeSplit(1);
    }
    return Mai_WriteQwFile(mode, true) == 0;
}

} // namespace tessaline::MainWindow

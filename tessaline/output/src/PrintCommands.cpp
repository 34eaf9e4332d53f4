// The print submenu: the perspective, the plan and elevations, a range's elevation and the
// output-range settings, with the checks and the output-range steps they lead through.
#include "output/MainWindow_print.h"

#include "output/OutPutRange.h"
#include "output/OutputRangeAboutForm.h"
#include "output/OutputState.h"
#include "output/PrintViewImages.h"
#include "output/QW_PRINT_ortho.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <controls/Bar3DCR3.h>
#include <dodizod/plan_print.h>
#include <kxdlg/kxdlg.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>
#include <tlos/dynlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <array>

namespace tessaline::MainWindow {

// Pane 3 is what sends Mai_ExecPrint to the perspective dialog; the dialog type of 0 is not used
// on that path.
void PrintPersMenu_Click() {
    if (!QW_PRINT::CheckPrinterInstalled())
        return;
    QW_UICTL::EnableTextureTiling(false);
    int16_t pane = 3;
    Mai_ExecPrint(pane, 0);
}

// Index 0 prints straight away, while 1 and 2 deal with output ranges and so first leave the
// section view and show the about form. A 0 from that form ends the command before the range
// editor is touched.
void PrintOrthoMenu_Click(int16_t index) {
    QW_UICTL::EnableTextureTiling(false);
    if (!QW_PRINT::CheckPrinterInstalled() || !QW_PRINT::CheckPrintTarget())
        return;
    if (index == 1 || index == 2) {
        if (GetSectionViewMode())
            SectionModeMenu_ClickIF();
        if (OutputRangeAboutForm::Execute(MainWindowForm::InstanceIfLoaded()) == 0)
            return;
    }
    Kxb_ExecOutputRange(index);
}

struct PrintCommandValues {
    // The prints started from here; the range list's print choice starts its own from inside the
    // list, which must not be followed by a second one.
    int printsStarted = 0;
};

namespace {
PrintCommandValues& Prints() {
    return Made(Output().PrintCommands);
}
} // namespace

// Runs one plan or elevation print and passes its outcome to the range editor. Index 2 opens the
// editor first and goes on as index 1 only if the editor is left in mode 7 and no print was
// started meanwhile. The editor can call back into this function, which is why the counter is
// compared: if it was 4 before and is 5 after, the inner call has already printed.
void Kxb_ExecOutputRange(int32_t index) {
    OutPutRange& editor = m_clsOutputRange();
    if (index == 2) {
        const int before = Prints().printsStarted;
        editor.BeginSetting(1, 0, 0);
        if (editor.mode() != 7 || Prints().printsStarted != before)
            return;
        index = 1;
    }
    // Index 0 gives dialog type 1, index 1 gives 2 and the rest give 0. PrintPlan adds its dialog
    // pages by this type.
    const int32_t kind = index == 0 ? 1 : index == 1 ? 2 : 0;
    int16_t pane = 0;
    // Counted before the print runs, so a print that is cancelled or fails still stops the outer
    // call from starting another.
    ++Prints().printsStarted;
    const int32_t result = Mai_ExecPrint(pane, kind);
    // The first two answers ask for range editing, which can start only now that the dialog is
    // closed and the display restored. kPrintDone also arrives when the plan dialog was accepted
    // but the drawing or printing failed, so that ends the setting as well.
    switch (result) {
    case kPrintSetNewRange:
        editor.BeginSetting(8, 4, 0);
        break;
    case kPrintEditRanges:
        editor.BeginSetting(1, 4, 0);
        break;
    case kPrintDone:
        editor.EndSetting(0);
        break;
    case kPrintCancelledByCode:
        editor.CancelSetting(0);
        break;
    default:
        // A print the user cancelled in its dialog, or one that failed, ends the list's print
        // choice too: left set, it would keep the panes' mouse from the parts.
        if (editor.mode() == 7)
            editor.CancelSetting(0);
        break;
    }
}

namespace {

void Log(const QString& text) {
    QW_MAIN::AppLog(text);
}
void Status(const QString& text) {
    QW_UICTL::SetStatusMessage(text);
}

// The bars and the tile panel are hidden while a print draws; they come back on every path.
class PrintDisplayState {
public:
    // Saves each state before changing it, so that the destructor can put it back. Bars that do
    // not exist keep false in bars_ and are skipped on both sides.
    explicit PrintDisplayState(int16_t pane) : pane_(pane) {
        auto& c = Controls();
        for (int16_t i = 0; i <= 6; ++i)
            if (c.ViewBar.Exists(i)) {
                bars_[size_t(i)] = c.ViewBar(i).isVisible();
                c.ViewBar(i).hide();
            }
        if (c.TexTilePanel) {
            tile_ = c.TexTilePanel->isVisible();
            c.TexTilePanel->hide();
        }
        QW_MAIN::RedrawAllViews();
        // No pane captions, axis letters or camera marks on the printed pictures.
        axis_ = View().AxisDisplay;
        SetAxisDisplay(-1);
        SetPrintInProgress(1);
        // The flag is cleared for the printed pane only; a pane number outside 0 to 3 has none,
        // and Painted() is then null.
        if (Painted()) {
            painted_ = *Painted();
            *Painted() = false;
        }
    }
    // Runs when the scope in Mai_ExecPrint is left, also by an exception that unwinds it. The
    // print flag and the axis display are put back before the redraw, otherwise the panes would be
    // redrawn with the print's settings.
    ~PrintDisplayState() {
        if (Painted())
            *Painted() = painted_;
        SetPrintInProgress(0);
        SetAxisDisplay(axis_);
        auto& c = Controls();
        for (int16_t i = 0; i <= 6; ++i)
            if (c.ViewBar.Exists(i))
                c.ViewBar(i).setVisible(bars_[size_t(i)]);
        if (c.TexTilePanel)
            c.TexTilePanel->setVisible(tile_);
        // The print has called Kxi_SetScreenSize with picture sizes, so the remembered clip sizes
        // are dropped before the panes are drawn again.
        QW_MAIN::InvalidateViewClipSizes();
        QW_MAIN::RedrawAllViews();
    }

private:
    bool* Painted() {
        return pane_ >= 0 && pane_ <= 3 ? &View().PanePainted[size_t(pane_)] : nullptr;
    }
    int16_t pane_;
    bool painted_ = false;
    std::array<bool, 7> bars_{};
    bool tile_ = false;
    int16_t axis_ = 1;
};

using ShowPersDialogFn = kxdlg::ShowPrintDialog2Fn;
using ExecutePrintExFn = kxdlg::ExecutePrintExFn;
using ExecutePrintFn = decltype(&::Kxi_ExecutePrint);
using TerminateFn = kxdlg::TerminatePrintDialogFn;

// Gives null when the library cannot be loaded, so callers test the pointer before they call
// through it.
template <class Fn> Fn Bind(const char* library, const char* name) {
    platform::HMODULE m = platform::LoadLibrary(library);
    return m ? platform::GetProc<Fn>(m, name) : nullptr;
}

// Shows the perspective dialog with the preview that Mai_ExecPrint has just written, then draws
// the pane again at the size the dialog returned and prints that picture. The value returned is
// the dialog's answer: a failure after the dialog was accepted is reported in the log and status
// line but does not change it.
int32_t PrintPerspective(int16_t pane, int32_t width, int32_t height, int32_t maxW,
                         int32_t maxH, int32_t largeFlag) {
    const QString preview = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~printtmp.bmp"));
    const QString final = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~cbrimg.tmp"));
    auto show = Bind<ShowPersDialogFn>("kxdlg.dll", "Kxi_ShowPrintDialog2");
    auto print = Bind<ExecutePrintExFn>("kxdlg.dll", "Kxi_ExecutePrintEx");
    auto terminate = Bind<TerminateFn>("kxdlg.dll", "Kxi_TerminatePrintDialog");
    int32_t outW = 0, outH = 0, resolution = 0;
    int32_t result = kPrintNothing;
    if (show)
        result = show(MainWindowForm::InstanceIfLoaded(), QFile::encodeName(preview).constData(),
                      width, height, 0, &outW, &outH, &resolution, &largeFlag, maxW, maxH);
    // An accepted dialog that gives no output width is handled as a cancel.
    if (result == 1 && outW > 0) {
        // The dialog gets largeFlag by address and may change it. Zero draws with library 1,
        // anything else with the pane's own library.
        const int32_t library = largeFlag != 0 ? Shell().DrawWindows[pane].LibraryType : 1;
        Log(QStringLiteral("ＯＫで印刷処理を実行 nUseLib=%1").arg(library));
        // Libraries that render with quality effects draw into the render surface window.
        int32_t surface = 0;
        // The surface has to exist before the draw target is begun, because its handle is passed
        // to that call.
        if (library != 1 && (Shell().DrawWindows[pane].DrawFlags & 0xF00) != 0)
            surface = view::Host().ShowRenderSurface(outW, outH, 16);
        if (QW_MAIN::BeginViewDrawTarget(pane, library, surface, false, false)) {
            Log(QStringLiteral("レンダリング先をビットマップに変更終了"));
            Kxi_SetScreenSize(pane, outW, outH);
            QW_MAIN::RedrawView(pane, false);
            // A picture from an earlier print is removed first, so the existence check further
            // down succeeds only if this run wrote the file.
            QFile::remove(final);
            QW_MAIN::SaveViewImageToFile(pane, final, outW, outH, 0);
            Log(QStringLiteral("印刷用イメージ生成終了"));
            QW_MAIN::EndViewDrawTarget(pane);
            Log(QStringLiteral("レンダリング出力先をスクリーンに変更終了"));
            // The surface is needed only to draw the picture; it is gone before the print.
            view::Host().UnloadRenderSurface();
            // A return of 0 from the print function means success. A missing picture, a missing
            // function and a failed print all take the same error branch.
            if (QFileInfo::exists(final) && print &&
                print(QFile::encodeName(final).constData(), "TESSALUX", 0, 0) == 0) {
                Log(QStringLiteral("印刷完了"));
                Status(QStringLiteral("印刷を終了しました"));
            } else {
                Log(QStringLiteral("印刷エラー：イメージファイルが存在しない"));
                Status(QStringLiteral("印刷に失敗しました"));
            }
        } else {
            Log(QStringLiteral("印刷エラー：イメージファイルの生成に失敗"));
            Status(QStringLiteral("印刷に失敗しました"));
        }
        // Needed for the path where the draw target could not be begun after the surface was
        // shown.
        view::Host().UnloadRenderSurface();
    } else {
        Log(QStringLiteral("キャンセルで印刷処理を中断"));
        Status(QStringLiteral("印刷をキャンセルしました"));
    }
    if (terminate)
        terminate();
    // The pointer is the default one again, whatever waits were set on it before the dialog.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    return result;
}

} // namespace

// Prints the plan with the settings the dialog left in s. Only an empty drawing returns
// kPrintNothing; a write or print failure is reported to the user and still returns kPrintDone,
// which makes Kxb_ExecOutputRange end the range setting.
int32_t PrintFinalPlanDrawing(const QString& file, int32_t dispMode,
                              QW_PRINT::OrthoPrintSettings& s) {
    // A drawing the dialog made itself is printed as it named it, and is a failure when its file
    // is gone; otherwise the drawing is written again with the settings the dialog left.
    QString drawing = file;
    int32_t code = 0;
    // Only the low byte counts, so a value of 0x100 reads as not set.
    if ((s.ExistingDrawing & 0xFF) != 0) {
        drawing = s.FileName;
        // A missing file is given the write error code so that it ends in the general failure
        // message below and not in the one for an empty drawing.
        code = QW_UTIL::PathExists(drawing, false, false) ? 0 : WIRE_ERR_WRITE;
    } else {
        const CurrentSelectionState& sel = CurrentSelection();
        WireOutputResult extents;
        code = QW_PRINT::MakeWireImage(file, sel.LevelPart, sel.LayerPart, dispMode, s, extents,
                                       true);
    }
    if (code == 0) {
        auto print = Bind<ExecutePrintFn>("dodizOd.dll", "Kxi_ExecutePrint");
        if (print && print(QFile::encodeName(drawing).constData(), "TESSALUX", 0, 0) == 0) {
            Log(QStringLiteral("印刷成功"));
            Status(QStringLiteral("印刷を終了しました"));
        } else {
            Log(QStringLiteral("印刷エラー：印刷処理失敗"));
            Status(QStringLiteral("印刷に失敗しました"));
        }
        return kPrintDone;
    }
    if (code == WIRE_ERR_EMPTY) {
        Log(QStringLiteral("印刷エラー：出力対象がない"));
        Status(QStringLiteral("出力対象がありません"));
        return kPrintNothing;
    }
    Log(QStringLiteral("印刷エラー：イメージファイル生成失敗"));
    Status(QStringLiteral("印刷に失敗しました"));
    return kPrintDone;
}

namespace {

// Prepares the settings, the view images and a first drawing for the dialog, shows it, and prints
// if it was accepted. The settings are stored only after an accepted dialog, so a cancel leaves
// the stored ones as they were.
int32_t PrintPlan(int32_t dialogType, int32_t largeFlag) {
    const QRect area = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
    const int32_t cx = area.width() / 2, cy = area.height() / 2;
    const int32_t dispMode = Kxi_GetPartsDispMode();
    const QString file = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~wireimg.dat"));
    QW_PRINT::OrthoPrintSettings s;
    WireLogFont captionFont{};
    QW_PRINT::DetailSettings detail{};
    // s points at captionFont and detail, which are locals of this function, so those pointers
    // must not be used after it returns.
    s.CaptionFont = &captionFont;
    QW_PRINT::InitPrintSettings(s);
    QW_PRINT::LoadPrintSettings(s);
    // The detail settings travel in the record: the dialog's page edits them, the drawings take
    // their lines and captions from them, and what the user chose is what is stored afterwards.
    QW_PRINT::ReadDetailSettings(detail);
    s.Detail = &detail;
    // A document name from the stored settings wins; the open file's name fills in only when there
    // is none.
    if (s.DocName.isEmpty() && !Shell().FilePath.isEmpty())
        s.DocName = QW_UTIL::RemoveExtension(QW_UTIL::StripPath(Shell().FilePath));
    // Type 2 gets both the detail and the range page, type 1 the detail page only, and type 0
    // neither.
    if (dialogType > 0)
        s.Options |= dodizod::kDetailPage;
    if (dialogType == 2)
        s.Options |= dodizod::kRangePage;
    const CurrentSelectionState& sel = CurrentSelection();
    QW_UICTL::MakePrintPreviewImages(Shell().TempWorkDir, sel.LevelPart, sel.LayerPart, -1,
                                     QW_UICTL::PrintViewImageSet(), dialogType == 2);
    WireOutputResult extents;
    // This drawing is for the dialog; the one that is printed is made after it, in
    // PrintFinalPlanDrawing.
    const int32_t first =
        QW_PRINT::MakeWireImage(file, sel.LevelPart, sel.LayerPart, dispMode, s, extents, false);
    if (first == 0) {
        s.FileName = file;
        s.DrawingSize[0] = extents.frameWidth;
        s.DrawingSize[1] = extents.frameHeight;
        s.DrawingWidth = extents.width;
        s.DrawingHeight = extents.height;
    } else if (first == WIRE_ERR_EMPTY) {
        // Nothing to draw does not stop the dialog: it opens with no file name, a frame of 0 by 0
        // and a nominal drawing size of 1000 by 1000. Other errors return before the dialog is
        // opened.
        s.FileName.clear();
        s.DrawingSize[0] = s.DrawingSize[1] = 0;
        s.DrawingWidth = s.DrawingHeight = 1000.0f;
    } else {
        Log(QStringLiteral("印刷エラー：イメージファイル生成失敗"));
        Status(QStringLiteral("印刷に失敗しました"));
        return kPrintNothing;
    }
    int32_t result = QW_PRINT::ShowPlanPrintDialog(MainWindowForm::InstanceIfLoaded(), cx, cy, s,
                                                   &QW_PRINT::WireImageCallback, dialogType);
    auto terminate = Bind<TerminateFn>("dodizOd.dll", "Kxi_TerminatePrintDialog");
    switch (result) {
    case kPrintDone: {
        // Replaces the dialog's answer with the outcome of the print. The settings are stored
        // after it whether or not the print succeeded, since the user did accept them.
        result = PrintFinalPlanDrawing(file, dispMode, s);
        QW_PRINT::WriteDetailSettings(detail);
        QW_PRINT::KeepPrintSettings(s);
        break;
    }
    case kPrintCancelled: Status(QStringLiteral("印刷をキャンセルしました")); break;
    // This and the next case only announce the mode; Kxb_ExecOutputRange starts it when it
    // receives the result.
    case kPrintSetNewRange: Status(QStringLiteral("立面図出力範囲設定モードに入ります")); break;
    case kPrintEditRanges: Status(QStringLiteral("立面図出力範囲編集・削除モードに入ります")); break;
    default:
        Log(QStringLiteral("キャンセルで印刷処理を中断"));
        Status(QStringLiteral("印刷をキャンセルしました"));
        break;
    }
    // Comes after the final print, whose function is bound from the same library as the dialog.
    if (terminate)
        terminate();
    // The plan dialog chooses no output size: the perspective dialog's fields stay at zero.
    Log(QStringLiteral("印刷ダイアログを閉じる ret=%1 ow=0 oh=0 ppi=0 lib=%2")
            .arg(result)
            .arg(largeFlag));
    return result;
}

} // namespace

// Makes the picture in two steps: the current level is ray traced to a scene file at width by
// height, then that scene is saved as an image of imageWidth by imageHeight. Returns the image's
// path, or an empty string when the ray trace fails.
QString RenderPrintImage(int32_t width, int32_t height, int32_t imageWidth, int32_t imageHeight) {
    int32_t kind = 0, mode = 0, colour = 0;
    char background[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetBackInfo(&kind, &mode, background);
    // A colour-only background may still name the image it had: the picture shows the colour.
    if (kind != 1)
        background[0] = '\0';
    Kxi_GetBackColor(3, &colour);
    // Red is in the low byte: 0x804020 splits into red 32, green 64 and blue 128. The parts are
    // joined again in the same order for the save call, which drops anything above the low 24
    // bits.
    const int32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    Status(QStringLiteral("レンダリングを実行中．．．しばらくお待ちください"));
    const QDir temp(Shell().TempWorkDir);
    const QByteArray scene = QFile::encodeName(temp.filePath(QStringLiteral("~raytmp.qwb")));
    QString result;
    if (Kxi_RaytraceFileOut(CurrentSelection().LevelPart, scene.constData(), width, height) == 0) {
        Status(QStringLiteral("印刷イメージを作成中．．．しばらくお待ちください"));
        const QString image = temp.filePath(QStringLiteral("~cbrimg.tmp"));
        Kxi_SaveImageByZBuffer(scene.constData(), QFile::encodeName(image).constData(),
                               imageWidth, imageHeight, 0, red | (green << 8) | (blue << 16),
                               background, 1);
        result = image;
    }
    Status(QStringLiteral("印刷を実行中．．．しばらくお待ちください"));
    return result;
}

// Common entry for the prints. It ends the interactive modes, writes a preview of the pane and
// then runs the dialog for that pane. result starts as kPrintNothing, so a run that breaks off
// before a dialog has answered reports that.
int32_t Mai_ExecPrint(int16_t& pane, int32_t dialogType) {
    int32_t result = kPrintNothing;
    rt::TrapFatal("MainWindow.Mai_ExecPrint", [&] {
        Log(QStringLiteral("印刷処理開始 index=%1").arg(pane));
        // Picking, measuring and the selection are ended before any pane is drawn for the print.
        CancelPickModes();
        EndMeasureMode();
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Select);
        {
            // Lives until the end of this block, so the bars and panes are back before the closing
            // log entry and before the caller acts on the result.
            PrintDisplayState display(pane);
            Log(QStringLiteral("印刷シーケンス開始"));
            Status(QStringLiteral("画面イメージを取得中．．．しばらくお待ちください"));
            PictureBox* box = view::Pane(pane);
            int32_t w = box ? box->width() : 0, h = box ? box->height() : 0;
            // A missing or collapsed pane still gets a usable preview size.
            if (w < 1 || h < 1) {
                w = 320;
                h = 240;
            }
            const QSize screen = QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->size()
                                     : QSize(1024, 768);
            int32_t maxW = screen.width(), maxH = screen.height();
            // The range check keeps a pane number outside 0 to 3 from indexing DrawWindows.
            const int32_t library =
                pane >= 0 && pane <= 3 ? Shell().DrawWindows[pane].LibraryType : 0;
            // Library 3 counts as large in every pane, library 2 only in the perspective pane.
            const int32_t large = library == 3 || (pane == 3 && library == 2) ? 1 : 0;
            if (large) {
                // Each side is raised separately: a 1280 by 720 screen gives a maximum of 1280 by
                // 768.
                maxW = std::max(maxW, 1024);
                maxH = std::max(maxH, 768);
            }
            // The file name must stay the same as the preview name in PrintPerspective, which
            // hands it to the dialog. If the target cannot be begun, the print goes on without a
            // new preview.
            if (QW_MAIN::BeginViewDrawMode(pane, 1)) {
                Kxi_SetScreenSize(pane, w, h);
                QW_MAIN::RedrawView(pane, false);
                QW_MAIN::SaveViewImageToFile(
                    pane, QDir(Shell().TempWorkDir).filePath(QStringLiteral("~printtmp.bmp")), w, h,
                    0);
                QW_MAIN::EndViewDrawTarget(pane);
            }
            Log(QStringLiteral("プレビュー用イメージ準備終了"));
            Status(QStringLiteral("印刷ダイアログを開いています"));
            Log(QStringLiteral("印刷ダイアログを開く w=%1 h=%2 lib=%3 max=%4,%5")
                    .arg(w).arg(h).arg(large).arg(maxW).arg(maxH));
            // dialogType matters only for the plan; the perspective takes the size limits instead.
            result = pane == 3 ? PrintPerspective(pane, w, h, maxW, maxH, large)
                               : PrintPlan(dialogType, large);
            Log(QStringLiteral("印刷シーケンス終了"));
        }
        Log(QStringLiteral("印刷処理終了"));
    });
    return result;
}

} // namespace tessaline::MainWindow

// Placed here because deleting needs the complete type, and PrintCommandValues is defined in this
// file.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::PrintCommandValues>::operator()(
    tessaline::MainWindow::PrintCommandValues* p) const {
    delete p;
}

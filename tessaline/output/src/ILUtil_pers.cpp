// The perspective rendered at an output size into the arrangement's images: the normal image,
// a mask image (white model, no lights, white background) and, for a line drawing without a
// white background, a background image with the parts hidden. Every setting changed is put back.
#include "output/ILUtil.h"
#include "output/OutputState.h"
#include "output/QW_Thumb.h"

#include "parts/PRT_ALOC.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/RenderForm.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <vector>

namespace tessaline::ILUtil {

namespace {
// Pane number shared by the Kxi calls, the pane lookup and the DrawWindows index, so the three
// always address the same pane.
constexpr int16_t kPerspective = 3;
const QString kPlace = QStringLiteral("ILUTL_SaveArrengePersImage ");
void Step(const QString& text) {
    QW_MAIN::AppLog(kPlace + text);
}

} // namespace

// Engine settings held between BeginMaskImage and EndMaskImage. There is one set of them, so the
// two calls must pair up: a second begin before the end would store the mask's own white model and
// background as the values to restore.
struct MaskedPerspectiveValues {
    int32_t whiteModel = 0, backKind = 0, backValue = 0, backColor = 0;
    std::string backPath;
};

namespace {
MaskedPerspectiveValues& Mask() {
    return Made(Output().MaskedPerspective);
}
// Slot i holds the colour met at step i of the colour walk, not the colour with index i, so a
// restore has to walk the list in the same order.
struct SavedColors {
    std::vector<KxColorInfo> colors;
};

// Makes every partly transparent colour opaque for the mask and keeps the originals. An opacity of
// 0.3 becomes 1, while a colour at 0 stays invisible and so leaves no shape in the mask.
void BeginMaskColors(SavedColors& saved) {
    saved.colors.assign(1, KxColorInfo{});
    const int32_t n = int16_t(Kxi_GetMaxColorNum());
    if (n <= 0)
        return;
    saved.colors.assign(size_t(n), KxColorInfo{});
    char name[KX_TEXT_CAPACITY + 4] = {};
    int32_t c = Kxi_GetTopColorIndex(name);
    // The walk ends at index -1 or after n colours, whichever comes first; the n bound keeps i
    // inside the vector sized above.
    for (int32_t i = 0; i < n && c != -1; ++i) {
        KxColorInfo r{};
        Kxi_GetColor(c, &r, name);
        // Stored before the opacity is raised, so the copy still has the original value.
        saved.colors[size_t(i)] = r;
        if (r.opacity > 0) {
            r.opacity = 1.0f;
            Kxi_SetColor(c, &r, name);
        }
        c = Kxi_GetNextColorIndex(name);
    }
}

// Repeats the walk of BeginMaskColors and writes slot i back to the i-th colour. This matches only
// if no colour was added, removed or reordered in between.
void EndMaskColors(SavedColors& saved) {
    if (saved.colors.empty())
        return;
    const int32_t n = int16_t(Kxi_GetMaxColorNum());
    char name[KX_TEXT_CAPACITY + 4] = {};
    int32_t c = Kxi_GetTopColorIndex(name);
    for (int32_t i = 0; i < n && c != -1 && size_t(i) < saved.colors.size(); ++i) {
        KxColorInfo r{};
        Kxi_GetColor(c, &r, name);
        Kxi_SetColor(c, &saved.colors[size_t(i)], name);
        c = Kxi_GetNextColorIndex(name);
    }
}

// The undo recording opens before the first change, and EndMaskImage cancels it instead of
// committing it. Each setting is read into the kept values before it is overwritten.
void BeginMaskImage(int16_t pane) {
    Undo().BeginRecording(32767, QStringLiteral("マスク画像作成"), QString());
    MaskedPerspectiveValues& m = Mask();
    m.whiteModel = Kxi_GetWhiteModelFlag();
    Kxi_SetWhiteModelFlag(1);
    char path[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetBackInfo(&m.backKind, &m.backValue, path);
    m.backPath = path;
    Kxi_GetBackColor(pane, &m.backColor);
    // Only the kind changes here; the value and the path go back in as they were read.
    Kxi_SetBackInfo(0, m.backValue, m.backPath.c_str());
    Kxi_SetBackColor(pane, 0xFFFFFF);
    QW_Thumb::SwitchLightsOffForMask();
}

// The recording is cancelled first and the kept values are written afterwards, so the explicit
// restore has the last word on the white model and the background.
void EndMaskImage(int16_t pane) {
    Undo().CancelRecording();
    const MaskedPerspectiveValues& m = Mask();
    Kxi_SetWhiteModelFlag(m.whiteModel);
    Kxi_SetBackInfo(m.backKind, m.backValue, m.backPath.c_str());
    Kxi_SetBackColor(pane, m.backColor);
}

// Returns false without touching the engine or the two outputs when no item needs a background.
// After true the parts are hidden, and the caller must pass both kept values to EndBackImage.
bool BeginBackImage(const std::vector<ArrangeItem>& list, const LineSettings& custom,
                    int32_t& keptMode, int32_t& keptDisp) {
    bool needed = false;
    for (const ArrangeItem& e : list) {
        // The white ground is read as the line drawing reads it, a whole number rounded half
        // to even: "0.4" is no white ground there, so the background is needed.
        if (e.Command == u"LINEDRAW" && e.Params.size() >= 5 &&
            std::nearbyint(e.Params[4].trimmed().toDouble()) == 0) {
            needed = true;
            break;
        }
        if (e.Command == u"CUSTOM" && !e.Params.isEmpty() && custom.Kind == 5 &&
            custom.WhiteBackground == 0) {
            needed = true;
            break;
        }
    }
    if (!needed)
        return false;
    // Both values are read before either is set, so hiding the parts cannot colour what is kept.
    keptMode = Kxi_GetPartsDispMode();
    Kxi_GetPartsDisp(0, &keptDisp);
    Kxi_SetPartsDisp(0, 0);
    Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Hidden));
    return true;
}

void EndBackImage(int32_t keptMode, int32_t keptDisp) {
    Kxi_SetPartsDispMode(keptMode);
    Kxi_SetPartsDisp(0, keptDisp);
}
} // namespace

// The position in images decides the picture: 0 normal, 1 mask, 2 background. An empty name skips
// its picture. A width or height of 0 stands for the pane's own, each on its own: 0 by 600 takes
// the pane's width and 600.
void ILUTL_SaveArrengePersImage(const QStringList& images, const std::vector<ArrangeItem>& list,
                                int32_t, const LineSettings& customLine, QWidget* owner,
                                bool redraw, int32_t width, int32_t height) {
    Step(QStringLiteral("Start"));
    QW_UICTL::EnableTextureTiling(false);
    Step(QStringLiteral("パース図表示確認"));
    // Checked ahead of the grid, axis and selection changes, so this return leaves those three as
    // they were.
    if (!QW_MAIN::IsViewPaneDrawable(kPerspective)) {
        Step(QStringLiteral("パース図非表示 Return"));
        return;
    }
    Step(QStringLiteral("nViewTarget = KXE_PERSPECTIVE"));
    const int16_t axis = View().AxisDisplay;
    SetOutputInProgress(1);
    const int32_t grid = Kxi_GetGridMode();
    Kxi_SetGridMode(0);
    PRT_ALOC::ClearSelection();
    SetAxisDisplay(-1);
    // Each picture is written under this one name and then renamed to its target.
    const QString temporary =
        QDir(Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir)
            .filePath(QStringLiteral("~tvnimg.tmp.0"));
    Step(QStringLiteral("グラフィックライブラリ確認"));
    int32_t library = Shell().DrawWindows[kPerspective].LibraryType;
    Step(QStringLiteral("スクリーンサイズ計算"));
    // Without a primary screen both sizes are 0, so any positive output size counts as larger than
    // the screen below.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenW = screen ? screen->geometry().width() : 0;
    const int screenH = screen ? screen->geometry().height() : 0;
    Step(QStringLiteral("Start Retryラベル"));
    if (width == 0)
        width = view::PaneWidth(kPerspective);
    if (height == 0)
        height = view::PaneHeight(kPerspective);
    Step(QStringLiteral("レンダリングウィンドウ構築"));
    // A picture larger than the screen in either direction switches to library 1, which also keeps
    // the rendering window below from being shown. On a 1920 by 1080 screen, 3000 by 1000 does so.
    if (screenW < width || screenH < height)
        library = 1;
    Step(QStringLiteral("レンダリングウィンドウチェック"));
    // The QPointer turns null if the form is destroyed in the meantime, which is why it is tested
    // again before Unload.
    QPointer<RenderForm> surface = new RenderForm();
    if ((library == 2 || library == 3) &&
        (Shell().DrawWindows[kPerspective].DrawFlags & 0x0F00) != 0) {
        Step(QStringLiteral("レンダリングウィンドウ起動"));
        surface->ShowForRendering(0, 0, width, height, RenderForm::kTopmost, owner, nullptr);
    }
    Step(QStringLiteral("イメージ描画開始"));
    if (QW_MAIN::BeginViewDrawTarget(kPerspective, library, surface->ClientHWND(), false, false)) {
        Step(QStringLiteral("スクリーンサイズ設定"));
        // The panes' sizes forgotten by an earlier output would be passed again by the first
        // redraw below, taking the perspective back to its pane's size: pass them first.
        QW_MAIN::PassPaneClipSizes();
        Kxi_SetScreenSize(kPerspective, width, height);
        for (int i = 0; i < images.size(); ++i) {
            const QString& target = images[i];
            if (target.isEmpty())
                continue;
            // View and draw options are kept per picture, so changes made for one do not carry
            // into the next.
            QW_MAIN::ViewState kept;
            QW_MAIN::CaptureViewState(0, 0, kept);
            const int32_t o4 = Kxi_GetDrawOption(4), o7 = Kxi_GetDrawOption(7),
                          o8 = Kxi_GetDrawOption(8);
            bool made = false;
            SavedColors colors;
            int32_t keptMode = 0, keptDisp = 0;
            if (i == 0) {
                Kxi_SetDrawOption(4, 0);
                made = true;
            } else if (i == 1) {
                // These three step texts carry no procedure prefix in the log.
                QW_MAIN::AppLog(QStringLiteral("マスクイメージ用前処理開始"));
                BeginMaskColors(colors);
                Step(QStringLiteral("マスクイメージ処理"));
                BeginMaskImage(kPerspective);
                made = true;
            } else if (i == 2) {
                QW_MAIN::AppLog(QStringLiteral("背景イメージ処理確認"));
                made = BeginBackImage(list, customLine, keptMode, keptDisp);
            }
            if (made) {
                Step(QStringLiteral("再描画"));
                QW_MAIN::RedrawView(kPerspective, false);
                Step(QStringLiteral("イメージ保存"));
                // A leftover from an earlier picture would pass the existence check below and be
                // renamed as if it were this one.
                QFile::remove(temporary);
                QW_MAIN::SaveViewImageToFile(kPerspective, temporary, width, height, 0);
                if (i == 1) {
                    Step(QStringLiteral("マスクイメージ後処理"));
                    // Undone in reverse order. The colours are changed before the recording opens
                    // and restored after it is cancelled, so neither colour change falls inside
                    // it.
                    EndMaskImage(kPerspective);
                    EndMaskColors(colors);
                } else if (i == 2) {
                    QW_MAIN::AppLog(QStringLiteral("背景イメージ変更復帰"));
                    EndBackImage(keptMode, keptDisp);
                }
                Step(QStringLiteral("ファイル存在チェック"));
                // The old file goes first: an image that could not be written leaves none, so
                // the caller does not take an earlier output for this one.
                if (QFileInfo(target).isFile()) {
                    Step(QStringLiteral("ファイル削除"));
                    QFile::remove(target);
                }
                Step(QStringLiteral("ファイル名称変更"));
                if (QFileInfo(temporary).isFile())
                    std::rename(QFile::encodeName(temporary).constData(),
                                QFile::encodeName(target).constData());
                Step(QStringLiteral("テンポラリ削除"));
                // After a successful rename there is nothing left to remove; after a failed one
                // this clears the picture.
                QFile::remove(temporary);
            }
            Kxi_SetDrawOption(8, o8);
            Kxi_SetDrawOption(7, o7);
            Kxi_SetDrawOption(4, o4);
            QW_MAIN::ApplyViewState(0, 0, kept);
        }
        Step(QStringLiteral("イメージ描画終了"));
        QW_MAIN::EndViewDrawTarget(kPerspective);
    }
    Step(QStringLiteral("レンダリングウィンドウ開放"));
    if (surface) {
        surface->Unload();
    }
    if (redraw) {
        Step(QStringLiteral("再描画"));
        QW_MAIN::RedrawView(kPerspective, false);
    }
    Step(QStringLiteral("モード復帰"));
    SetOutputDecorations(axis, 0);
    Kxi_SetGridMode(grid);
    Step(QStringLiteral("リセットクリッピング"));
    // Makes the panes' sizes count as forgotten, which is why the next output passes them again
    // before it sets its own screen size.
    QW_MAIN::InvalidateViewClipSizes();
}

// The single NONE item matches neither test in BeginBackImage, so a third name in images yields no
// picture here.
void ILUTL_SavePersImage(const QStringList& images, QWidget* owner, bool redraw, int32_t width,
                         int32_t height) {
    ArrangeItem none;
    none.Kind = 3;
    none.Command = QStringLiteral("NONE");
    ILUTL_SaveArrengePersImage(images, {none}, 0, LineSettings{}, owner, redraw, width, height);
}

// Gives the pane's top left corner on the screen, moved by one pixel each way: a pane at (100, 50)
// gives (101, 51). Without a pane both stay 0.
void ILUTL_GetPersScreenPos(int32_t& x, int32_t& y) {
    x = y = 0;
    if (QWidget* pane = view::Pane(kPerspective)) {
        const QPoint p = pane->mapToGlobal(QPoint(0, 0));
        x = p.x() + 1;
        y = p.y() + 1;
    }
}

} // namespace tessaline::ILUtil

// Defined in this file because delete needs the complete struct, which is declared above.
template <>
void tessaline::StateDeleter<tessaline::ILUtil::MaskedPerspectiveValues>::operator()(
    tessaline::ILUtil::MaskedPerspectiveValues* p) const {
    delete p;
}

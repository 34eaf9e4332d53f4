// The picture of one view pane outside the program: "イメージ保存(&I)" writes it as a bitmap,
#include "output/OutputCommands.h"
// JPEG, PNG or TIFF, as the chosen name says, at the size the user chooses;
// "図面をクリップボードへコピー(&F)" copies it at the pane's size. The engine draws the pane at
// the requested size; decorations are off meanwhile.
#include "output/ViewImages.h"
#include "view/MenuItemStates.h"
#include "ui/QW_UICTL_modes.h"

#include "parts/PRT_ALOC.h"
#include "shell/Etc_File.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/UnitClass.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <kximcnvj/kximcnvj.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/dynlib.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <optional>

namespace tessaline::MainWindow {

namespace {

const char* const kFixedNames[4] = {"正面図", "背面図", "右側面図", "左側面図"};
const char* const kCompassNames[4] = {"東立面図", "西立面図", "南立面図", "北立面図"};
// The compass direction types of the indexes 2 to 5: east, west, south, north.
constexpr int16_t kCompassTypes[4] = {0, 1, 3, 2};

QString WorkFile(const char* name) {
    return QDir(Shell().TempWorkDir).filePath(QString::fromLatin1(name));
}

// The decorations a picture leaves out, kept as they are and put back however the command ends.
struct OutputDecorations {
    int16_t axis = View().AxisDisplay, output = View().OutputInProgress;
    void MarkOutput() { SetOutputDecorations(View().AxisDisplay, 1); }
    void HideAxes() { SetOutputDecorations(0, View().OutputInProgress); }
    ~OutputDecorations() {
        SetOutputDecorations(axis, output);
    }
};

// The pane's facing as the command found it, put back at its end.
struct PaneFacing {
    int16_t pane, kept = 0;
    PaneFacing(int16_t p, int16_t other) : pane(p) {
        GetViewModeflg(pane, kept);
        ChangeViewModeFlg(pane, other);
    }
    ~PaneFacing() { ChangeViewModeFlg(pane, kept); }
};

int32_t AtLeast128(int32_t v) {
    return v < 1 ? 128 : v;
}

// An extension that names a picture format of its own: the ones the toolkit reads and the other
// common ones, whatever plug-ins this machine has.
bool IsOtherPictureFormat(const QString& ext) {
    static const QStringList kKnown = {
        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("ppm"), QStringLiteral("pgm"),
        QStringLiteral("pbm"), QStringLiteral("pnm"), QStringLiteral("xpm"), QStringLiteral("xbm"),
        QStringLiteral("ico"), QStringLiteral("cur"), QStringLiteral("svg"), QStringLiteral("svgz"),
        QStringLiteral("tga"), QStringLiteral("pcx"), QStringLiteral("psd"), QStringLiteral("jp2"),
        QStringLiteral("j2k"), QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("avif"),
        QStringLiteral("jxl"), QStringLiteral("wbmp"), QStringLiteral("icns")};
    return kKnown.contains(ext) || QImageReader::supportedImageFormats().contains(ext.toLatin1());
}

// The message for a name of a format the save does not write.
QString UnwritableNameText(const QString& chosen) {
    return QStringLiteral("「") + QFileInfo(chosen).fileName() +
           QStringLiteral("」の形式では保存できません。\n") +
           QStringLiteral("ファイル名の拡張子を .bmp、.jpg、.png、.tif のいずれかにしてください。");
}

} // namespace

SavedImageFormat SavedImageFormatOf(const QString& name) {
    const QString ext = QFileInfo(name).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return SavedImageFormat::Jpeg;
    if (ext == QLatin1String("png"))
        return SavedImageFormat::Png;
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return SavedImageFormat::Tiff;
    return ext != QLatin1String("bmp") && IsOtherPictureFormat(ext) ? SavedImageFormat::None
                                                                    : SavedImageFormat::Bitmap;
}

bool DrawViewImage(int16_t pane, int32_t method, int32_t window, const QString& path, int32_t w,
                int32_t h, bool resize) {
    if (!QW_MAIN::BeginViewDrawTarget(pane, method, window, false, false))
        return false;
    if (resize)
        Kxi_SetScreenSize(pane, w, h);
    QW_MAIN::RedrawView(pane, false);
    QW_MAIN::SaveViewImageToFile(pane, path, w, h, 0);
    if (resize)
        Kxi_SetScreenSize(pane, view::PaneWidth(pane), view::PaneHeight(pane));
    QW_MAIN::EndViewDrawTarget(pane);
    return true;
}

bool ConvertViewImageToJpeg(const QString& bitmap, const QString& jpeg) {
    static platform::HMODULE library = platform::LoadLibrary("KXIMCNVJ.dll");
    static auto convert =
        library ? platform::GetProc<KxiConvertToJpegExFn>(library, "Kxi_ConvertToJpegEx") : nullptr;
    return convert && convert(QFile::encodeName(bitmap).constData(),
                              QFile::encodeName(jpeg).constData(), 100) == kKxiConvertOk;
}

void ChooseImagePane(int16_t index, int16_t& pane, int16_t& other, QString& name) {
    pane = 3;
    other = 0;
    if (index == 0) {
        name = QStringLiteral("パース図");
        return;
    }
    if (index == 1) {
        pane = 2;
        name = QStringLiteral("平面図");
        return;
    }
    const int i = index - 2;
    if (i < 0 || i > 3)
        return;
    if (View().DirectionMode == PaneNaming::Compass) {
        int16_t side = 0;
        GetDispViewFromDirectType(kCompassTypes[i], pane, side);
        other = side;
        name = QString::fromUtf8(kCompassNames[i]);
    } else {
        pane = i < 2 ? 0 : 1;
        other = (i % 2) == 1 ? -1 : 0;
        name = QString::fromUtf8(kFixedNames[i]);
    }
}

bool PlaceImageFile(const QString& source, const QString& target) {
    // Renamed over the old file in one step: the old picture stays until the new one is whole.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) ==
        0)
        return true;
    // Another file system: a copy beside the target first, then the same rename.
    const QString beside = target + QStringLiteral(".~tmp");
    QFile::remove(beside);
    const bool ok = QFile::copy(source, beside) &&
                    std::rename(QFile::encodeName(beside).constData(),
                                QFile::encodeName(target).constData()) == 0;
    QFile::remove(beside);
    if (ok)
        QFile::remove(source);
    return ok;
}

void ImageWriteMenu_Click(int16_t Index) {
    QW_MAIN::ShowGuidance(QStringLiteral("ImageWrite"));
    QW_UICTL::EnableTextureTiling(false);
    CancelPickModes();
    EndMeasureMode();
    int16_t pane = 3, other = 0;
    QString name;
    ChooseImagePane(Index, pane, other, name);
    if (!QW_MAIN::IsViewPaneDrawable(pane)) {
        rt::MsgBox(name + QStringLiteral("が表示されていないので保存できません。"), 22,
                   QStringLiteral("確認"));
        return;
    }
    // Put back before the views are drawn again at the end.
    std::optional<PaneFacing> facing(std::in_place, pane, other);
    std::optional<OutputDecorations> decorations(std::in_place);
    decorations->MarkOutput();
    PRT_ALOC::ClearSelection();
    decorations->HideAxes();
    QSize screen(1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        screen = s->size();
    const int32_t paneW = AtLeast128(view::PaneWidth(pane)),
                  paneH = AtLeast128(view::PaneHeight(pane));
    // The engine writes the format its file's name says: the work names say theirs.
    const QString preview = WorkFile("~tvrimg.tmp.thumb"), bitmap = WorkFile("~tvrimg.tmp"),
                  jpeg = WorkFile("~tvrimg.jpg"), png = WorkFile("~tvrimg.png"),
                  tiff = WorkFile("~tvrimg.tif");
    DrawViewImage(pane, 0, 0, preview, paneW, paneH, true);
    bool jpegMade = false;
    for (;;) {
        int32_t method = pane == 3 ? Shell().DrawWindows[3].LibraryType : 1;
        int32_t w = paneW, h = paneH;
        QString chosen;
        if (Etc_File::SaveImageAs(static_cast<intptr_t>(form().internalWinId()), chosen, preview,
                                  method, w, h, screen.width(), screen.height()) == 0)
            break;
        // A picture is written in the format its name says, or not at all.
        const SavedImageFormat format = SavedImageFormatOf(chosen);
        if (format == SavedImageFormat::None) {
            rt::MsgBox(UnwritableNameText(chosen), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                       Shell().AppProductName);
            continue;
        }
        const QString drawn = format == SavedImageFormat::Png    ? png
                              : format == SavedImageFormat::Tiff ? tiff
                                                                 : bitmap;
        QFile::remove(drawn);
        // The quality effects of the DirectX libraries draw into an off-screen window of the
        // output's size, not into the pane.
        int32_t surface = 0;
        if ((method == 2 || method == 3) && (Shell().DrawWindows[pane].DrawFlags & 0xF00) != 0)
            surface = view::Host().ShowRenderSurface(w, h, 16);
        DrawViewImage(pane, method, surface, drawn, w, h, true);
        if (surface != 0)
            view::Host().UnloadRenderSurface();
        const qint64 length = QFileInfo(drawn).size();
        FileUtilClass disk;
        disk.SetDrive(chosen);
        if (!QFileInfo::exists(drawn) || disk.FreeSpace() < double(length)) {
            rt::MsgBox(QStringLiteral("保存できませんでした。ディスクがいっぱいか、書き込み禁止にな"
                                      "っています。\n約") +
                           QString::number(double(length) / 1024.0 / 1024.0, 'f', 1) +
                           QStringLiteral("MBの空き領域が必要です。"),
                       platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
            break;
        }
        if (format == SavedImageFormat::Jpeg) {
            QFile::remove(jpeg);
            jpegMade = ConvertViewImageToJpeg(bitmap, jpeg);
            if (!jpegMade) {
                rt::MsgBox(QStringLiteral("JPEG形式に変換できなかったため保存できませんでした。"),
                           platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
                break;
            }
        } else if (jpegMade) {
            QFile::remove(jpeg);
            jpegMade = false;
        }
        const QString made = jpegMade ? jpeg : drawn;
        const QFileInfo target(chosen);
        if (!target.exists()) {
            PlaceImageFile(made, chosen);
            break;
        }
        if (platform::IsReadOnlyFile(QFile::encodeName(target.filePath()).toStdString())) {
            rt::MsgBox(QStringLiteral("「") + chosen + QStringLiteral("」は、\n") +
                           QStringLiteral("読み取り専用ファイルのため保存ができません。"),
                       54, Shell().AppProductName);
            continue;
        }
        if (rt::MsgBox(QStringLiteral("同名ファイルが存在します。上書きしますか？"),
                       platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2,
                       QStringLiteral("確認")) == platform::IDYES) {
            PlaceImageFile(made, chosen);
            break;
        }
    }
    for (const QString& work : {preview, bitmap, jpeg, png, tiff})
        QFile::remove(work);
    decorations.reset();
    facing.reset();
    QW_MAIN::InvalidateViewClipSizes();
    QW_MAIN::RedrawAllViews();
}

void CopyClipboard_Click(int16_t Index) {
    QW_UICTL::SetStatusMessage(QStringLiteral("クリップボードにコピー処理中です"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int16_t pane = 3, other = 0;
    QString name;
    ChooseImagePane(Index, pane, other, name);
    {
        PaneFacing facing(pane, other);
        OutputDecorations decorations;
        // The seven bars of the panes are left out of the copy.
        std::vector<std::pair<QWidget*, bool>> bars;
        if (MainWindowForm::IsLoaded()) {
            auto& bar = Controls().ViewBar;
            for (int16_t i = 0; i <= 6; ++i)
                if (bar.Exists(i)) {
                    bars.emplace_back(&bar(i), bar(i).isVisible());
                    bar(i).hide();
                }
        }
        decorations.HideAxes();
        decorations.MarkOutput();
        // The engine writes the picture; the clipboard gets it from there.
        const QString picture = WorkFile("~tvrclip.bmp");
        QFile::remove(picture);
        if (DrawViewImage(pane, 0, 0, picture, view::PaneWidth(pane), view::PaneHeight(pane), false)) {
            const QImage image(picture);
            if (!image.isNull())
                QGuiApplication::clipboard()->setImage(image);
            QFile::remove(picture);
        }
        for (auto& [bar, shown] : bars)
            bar->setVisible(shown);
    }
    QW_MAIN::RedrawAllViews();
    QApplication::restoreOverrideCursor();
    QW_MAIN::ShowGuidance(QStringLiteral("CopyClipboard"));
}

} // namespace tessaline::MainWindow

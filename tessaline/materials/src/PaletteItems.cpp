#include "materials/PaletteItems.h"

#include "documents/MainWindow_docs.h"
#include "materials/COL_MAIN.h"
#include "materials/MainWindow_navi.h"
#include "materials/ObjForm.h"
#include "materials/Pal_Custom.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "materials/MainWindow_palette_extras.h"
#include "ThumbnailCells.h"
#include "shell/ShellState.h"
#include <shell/MainWindow_state.h>
#include "materials/MaterialsState.h"
#include "documents/DocumentsState.h"

#include <controls/CommonControls.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_screen.h>
#include <qtforms/rt_trap.h>
#include <shell/HostkitImports.h>
#include <materials/PalettePanels.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/QW_FileInfo.h>
#include <shell/globals.h>
#include <view/qw_main/drag_state.h>
#include <materials/qw_main/navi.h>
#include <shell/qw_main/pictures.h>
#include <shell/qw_main/settings.h>
#include <tlos/acp.h>
#include <ui/PaletteClass.h>
#include <ui/QW_UICTL.h>
#include <documents/QW_UTIL_materials.h>
#include <materials/PaletteDropHooks.h>
#include <qtforms/rt_convert.h>
#include <ui/QW_UICTL_tiling.h>
#include <ui/SRCH_MAIN.h>
#include <view/QW_GDI.h>
#include <view/QW_GDIPLUS.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QPainter>
#include <QPixmap>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <optional>

namespace tessaline::MainWindow {

namespace {

QByteArray Local(const QString& s) { return QFile::encodeName(s); }

int32_t RoundEven(double v) { return int32_t(std::nearbyint(v)); }

// How loading a picture file went, as the forms runtime's picture loader reports it.
enum class Loaded { Picture, Unreadable /* error 75 */, NotAPicture /* error 481 */ };

Loaded LoadPictureFile(const QString& path, QImage& img) {
    img = QImage();
    QFile f(path);
    // Colour, texture and model files may carry a picture at their head with data behind it;
    // the reader is handed only the bytes of that picture.
    if (!f.open(QIODevice::ReadOnly))
        return Loaded::Unreadable;
    if (f.size() > (int64_t(64) << 20))
        return Loaded::NotAPicture;
    QByteArray data = f.readAll();
    if (data.size() >= 6 && data.startsWith("BM")) {
        uint32_t size = 0;
        std::memcpy(&size, data.constData() + 2, 4);
        if (size > 0 && size <= uint32_t(data.size()))
            data.truncate(int(size));
    }
    return img.loadFromData(data) ? Loaded::Picture : Loaded::NotAPicture;
}

// A directory look-up of a full path: a name that cannot be formed (a NUL in it, the path or one
// of its names too long) is error 52; a name that merely does not exist is no error.
void LookUpName(const QString& path) {
    const QByteArray local = Local(path);
    struct stat st {};
    if (local.contains('\0') || (::stat(local.constData(), &st) != 0 && errno == ENAMETOOLONG))
        throw rt::Error(rt::ErrBadFileName);
}

QString FolderOf(const QString& path) {
    return path.endsWith(u'/') || path.endsWith(u'\\') ? path : path + u'/';
}

QString WorkFolder() {
    return FolderOf(Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir);
}

int32_t BgrOf(const QColor& c) { return c.red() | c.green() << 8 | c.blue() << 16; }

// ColPicture as the off-screen canvas of one composed thumbnail: its size, its background and
// an empty picture of that colour.
PictureBox* Canvas(int w, int h, const QColor& back) {
    auto* form = MainWindowForm::InstanceIfLoaded();
    PictureBox* box = form ? form->ColPicture : nullptr;
    if (!box || w <= 0 || h <= 0)
        return nullptr;
    box->resize(w, h);
    box->SetBackColor(BgrOf(back));
    box->Image() = QImage(w, h, QImage::Format_RGB32);
    box->Image().fill(back);
    return box;
}

// Large models are drawn from a small bitmap the engine makes once per run, kept in the work
// folder under the model's own folder, so that same-named models of two folders do not share it.
constexpr qint64 kDirectModelBytes = 102400;

QString ModelThumbnailCache(const QString& folder, const QString& name) {
    QString below = QDir::fromNativeSeparators(folder);
    while (below.startsWith(u'/'))
        below.remove(0, 1);
    return WorkFolder() + FolderOf(below) + name.left(std::max<int>(0, int(name.size()) - 4)) +
           QStringLiteral(".BMP");
}

// A texture drawn into the cell: fitted and centred, or repeated at its paste size when the file
// carries a real size; the texture is remembered for tiling as it is drawn.
Loaded TextureThumbnail(const QString& path, int w, int h, const QColor& back, QImage& out) {
    int32_t mode = QW_GDI::kFit | QW_GDI::kCentreH | QW_GDI::kCentreV;
    bool fill = true;
    float naturalWidth = 0, naturalHeight = 0;
    if (QW_UICTL::SetTileTextureFile(path) && QW_UICTL::TileRecordRead() &&
        QW_UICTL::TilePasteRecord().sizeMode == 1) {
        mode = QW_GDI::kFitTile;
        fill = false;
        naturalWidth = float(QW_UICTL::TilePasteRecord().horizontal);
        naturalHeight = float(QW_UICTL::TilePasteRecord().vertical);
    }
    QImage picture;
    const Loaded loaded = LoadPictureFile(path, picture);
    if (loaded != Loaded::Picture)
        return loaded;
    PictureBox* box = Canvas(w, h, back);
    if (!box) {
        out = picture.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return Loaded::Picture;
    }
    QW_GDI::DrawPictureScaled(box, QW_GDI::GetClientRect(*box), &picture, mode, naturalWidth,
                              naturalHeight, fill);
    out = box->Image().copy(0, 0, w, h);
    box->Image() = QImage();
    return Loaded::Picture;
}

// A model's PNG thumbnail, extracted by the host services library into the work folder, shown
// unstretched at 100 x 63 over the part of the backdrop under the cell; the backdrop itself is
// drawn on the item area above the cell. False when the model holds none.
bool DispPngThumbnail(const QString& model, int32_t backdrop, int16_t slot, const QColor& back) {
    auto extract = HOSTKIT_FN(HKIT_GetPNGThumbImage);
    if (!extract)
        return false;
    const QString png = WorkFolder() + QStringLiteral("imgthumbtemp.png");
    QFile::remove(png);
    int32_t tag = 0;
    if (extract(Local(model).constData(), Local(png).constData(), &tag) != 1 ||
        !QFileInfo(png).isFile())
        return false;
    MainWindowControls& c = Controls();
    ImageControl& img = c.Img(slot);
    img.SetStretch(false);
    img.resize(100, 63);
    if (c.Picture1 && backdrop != 0) {
        QPainter p(&c.Picture1->Image());
        QW_GDIPLUS::DrawImageFit(&p, backdrop, img.x(), 2, 100, 80, 0, 0, 0, false);
        p.end();
        c.Picture1->Refresh();
    }
    QImage shown;
    if (PictureBox* box = Canvas(img.width(), img.height(), back)) {
        shown = QW_GDIPLUS::DrawImageFileInto(box, 0, 0, img.width(), img.height(), png, backdrop,
                                              0, img.y() - 2)
                    .copy(0, 0, img.width(), img.height());
        box->Image() = QImage();
    }
    img.setPixmap(QPixmap::fromImage(shown));
    return true;
}

// The colours-in-use tab renders each colour's sample into ColPicture, laid over the first cell
// while the page is drawn (ColPicture_Paint draws the sample when it repaints); the current
// colour record is put back afterwards.
class ColourSampleWindow {
public:
    ColourSampleWindow(int w, int h, const QColor& back) : w_(w), h_(h) {
        auto* form = MainWindowForm::InstanceIfLoaded();
        box_ = form ? form->ColPicture : nullptr;
        kept_ = Materials().CurrentColor;
        if (!box_)
            return;
        box_->setGeometry(Left(0), Top(form), w, h);
        box_->show();
        box_->Refresh();
        Kxi_SetCheckerMode(1);
        ready_ = Kxi_InitColorSample(reinterpret_cast<intptr_t>(box_), w, h) == 0;
        Kxi_SetColorSampleBack(back.red() | back.green() << 8 | back.blue() << 16);
        Materials().ColorSampleFlag = 1;
    }
    ~ColourSampleWindow() {
        Materials().ColorSampleFlag = 0;
        Materials().CurrentColor = kept_;
        if (!box_)
            return;
        Kxi_TermColorSample(reinterpret_cast<intptr_t>(box_));
        box_->hide();
    }
    // The sample of an engine colour over cell slot; a plain square of its diffuse colour when
    // the engine cannot draw it, nothing when there is no such colour.
    QImage Draw(int32_t colour, int16_t slot) {
        char name[1024] = {};
        if (Kxi_GetColor(colour, &Materials().CurrentColor, name) != 0)
            return QImage();
        QImage img;
        auto* form = MainWindowForm::InstanceIfLoaded();
        if (ready_ && box_ && form) {
            box_->raise();
            box_->move(Left(slot), Top(form));
            COL_MAIN::UpdateColorSample();
            if (form->SavePict)
                QW_MAIN::CapturePictureBoxImage(*box_, *form->SavePict);
            img = box_->Image().copy();
            box_->Image() = QImage();
        }
        if (img.isNull()) {
            const KxColorInfo& info = Materials().CurrentColor;
            img = QImage(w_, h_, QImage::Format_RGB32);
            img.fill(QColor::fromRgbF(std::clamp(info.diffuse[0], 0.f, 1.f),
                                      std::clamp(info.diffuse[1], 0.f, 1.f),
                                      std::clamp(info.diffuse[2], 0.f, 1.f)));
        }
        return img;
    }

private:
    static int Left(int16_t slot) {
        const MainWindowControls& c = Controls();
        return (c.Picture1 ? c.Picture1->x() : 0) + (c.Img.Exists(slot) ? c.Img(slot).x() : 0);
    }
    static int Top(MainWindowForm* form) {
        const MainWindowControls& c = Controls();
        return (c.Img.Exists(0) ? c.Img(0).y() : 0) + (form->PalettePanel ? form->PalettePanel->y() : 0) +
               (c.Picture1 ? c.Picture1->y() : 0);
    }
    PictureBox* box_ = nullptr;
    KxColorInfo kept_{};
    bool ready_ = false;
    int w_, h_;
};

QString Caption(const QString& text, PaletteKind type) {
    QString caption = text;
    if (IsPackPalette(type))
        for (int n = 0; n < 2 && !caption.isEmpty() && caption[0].isDigit(); ++n)
            caption.remove(0, 1);
    // The limit of the other palettes is one byte less at the usual 96 dots per inch.
    const size_t limit = type == PaletteKind::Parts || IsBulkChangePack(type) ? 17
                         : rt::ScreenTwipsPerPixelX() == 15                   ? 10
                                                                              : 11;
    const std::string bytes = acp::Encode(caption.toStdString());
    if (bytes.size() <= limit)
        return caption;
    // The cut is made in the code page's bytes, but the caption keeps the name's own letters:
    // one the code page lacks (written "?" there) is shown as it is, not as the "?".
    const std::size_t keep = acp::TruncateLength(bytes, 2 * limit);
    std::size_t used = 0;
    qsizetype letters = 0;
    for (const char32_t point : caption.toUcs4()) {
        const QString letter = QString::fromUcs4(&point, 1);
        const std::size_t size = acp::Encode(letter.toStdString()).size();
        if (used + size > keep)
            break;
        used += size;
        letters += letter.size();
    }
    return caption.left(letters);
}
} // namespace

QString PalettePattern(int16_t filetype) {
    if (filetype == 1)
        return QStringLiteral("*.k3d;*.qwm;*.dxf");
    if (filetype == 3)
        return QStringLiteral("*.qwc;*.ktm");
    return QStringLiteral("*.bmp;*.ktb;*.ktm");
}

void ClearPaletteItems() {
    MainWindowControls& c = Controls();
    Materials().selectedItemText.clear();
    for (int16_t i = 0; i < kPaletteCells; ++i) {
        if (c.Img.Exists(i)) {
            c.Img(i).setPixmap(QPixmap());
            c.Img(i).hide();
        }
        if (c.FName.Exists(i)) {
            c.FName(i).clear();
            c.FName(i).hide();
            QFont f = c.FName(i).font();
            f.setBold(false);
            c.FName(i).setFont(f);
        }
    }
    if (c.Picture1)
        c.Picture1->update();
}

void AddPalFolderFiles(int16_t margeNo, int16_t pathNo, const QString& folder,
                       const QString& pattern) {
    ObjForm& lister = ObjForm::Instance();
    if (!lister.SetPaletteFile(folder, pattern))
        return;
    PaletteClass& m = PaletteModel();
    const int32_t base = m.CurFileNum();
    const QStringList& files = lister.PalFile();
    m.SetCurFileNum(base + int32_t(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const int32_t e = base + i;
        m.SetCurFilePathNo(e, pathNo);
        m.SetCurMargePathNo(e, margeNo);
        m.SetCurFileName(e, files[i]);
        m.SetCurFileFormat(e, QW_FileInfo::GetFileKind(FolderOf(folder) + files[i]));
        m.SetCurFileWidth(e, 0);
        m.SetCurFileHeight(e, 0);
        m.SetCurFileBits(e, 0);
        m.SetCurFileLength(e, 0);
    }
}

void ListPalFiles(int16_t item, int16_t listMode) {
    PaletteClass& m = PaletteModel();
    const bool ok = rt::TrapAndReport(
        [&] {
            // The result tabs, and the tabs of the data folder's own library, list from the
            // catalogue while its search is on: there the popularity order and the family
            // filter apply. Other tabs list their folders, the favourites too: what is added to
            // them shows at once.
            const bool catalogue =
                SRCH_MAIN::IsSearchEnabled() &&
                (listMode > 0 || (m.CurUseDB() && IsDataLibraryFolder(m.CurPopupItemPath(0))));
            if (catalogue && IsLibraryPalette(Shell().PaletteType)) {
                MainWindowControls& c = Controls();
                const int16_t k = Shell().PaletteType == PaletteKind::Textures ? 1 : 0;
                const controls::Tab3DCR3& strip =
                    c.TabStrip2(GetPaletteKindIndex(Shell().PaletteType));
                QLineEdit* sub =
                    Shell().PaletteType == PaletteKind::Textures ? c.TexSubText : c.PartsSubText;
                // A parts tab renamed by the palette customisation file is asked for by the
                // folder's own tab name.
                const QString caption = strip.TabCaption(m.TabPos());
                ListPalResults(k == 1 ? caption
                                      : Pal_Custom::GetDefaultTabName(Pal_Custom::MainRecord(), caption),
                               sub ? sub->text() : QString(), k,
                               GetSortType(Shell().PaletteType), GetFamilyNameText(Shell().PaletteType), listMode);
                return;
            }
            m.SetCurFileNum(0);
            const QString pattern = PalettePattern(Materials().PaletteFileType);
            int16_t own = item;
            const int16_t folders = m.CurItemPathNum(own);
            for (int16_t j = 0; j < folders; ++j) {
                const QString folder = m.CurPopupItemPath(j);
                if (folder.isEmpty())
                    throw rt::Error(-1);
                // A folder whose name cannot be formed is an error of the listing, which puts
                // the item back at its top with nothing selected; a missing one lists nothing.
                LookUpName(folder);
                if (!QFileInfo(folder).isDir())
                    continue;
                AddPalFolderFiles(j, m.CurPopupItemPos(), FolderOf(folder), pattern);
            }
            if (m.CurPopupItemPos() == 0)
                for (int32_t k = 1; k < m.PopupItemNum(); ++k) {
                    int16_t kk = int16_t(k);
                    for (int16_t i = 0; i < m.CurItemPathNum(kk); ++i)
                        AddPalFolderFiles(i, kk, FolderOf(m.PopupItemPath(kk, i)), pattern);
                }
        },
        [](const rt::Error&) {});
    if (!ok && rt::Err.Number == -1) {
        rt::Err.Clear();
        return;
    }
    if (!ok) {
        m.SetCurPopupItemFilePt(0);
        m.SetCurPopupItemSelFile(-1);
    }
    Materials().PalFilePt = m.CurPopupItemFilePt();
    Materials().PalSelFile = m.CurPopupItemSelFile();
}

void PalImgRecalc(int16_t& MaxImage, int16_t& XGap, int16_t& YGap) {
    MainWindowControls& c = Controls();
    const int W = c.Picture1 ? c.Picture1->width() : 0;
    const int H = c.Picture1 ? c.Picture1->height() : 0;
    if (Shell().PaletteType == PaletteKind::LightAndBackPack)
        Materials().PalImgWidth = PaletteModel().TabNum() > 1 ? kWideItemWidth : kSingleTabItemWidth;
    else if (IsBulkChangePack(Shell().PaletteType))
        Materials().PalImgWidth = kWideItemWidth;
    // A strip narrower than a cell still holds one, and no row holds more than the page's cells.
    const int cols = (W - 2) / (Materials().PalImgWidth + 3);
    Materials().PalCols = int16_t(std::clamp(cols, 1, kPaletteCells));
    MaxImage = Materials().PalCols;
    XGap = int16_t(RoundEven(double(W - Materials().PalCols * Materials().PalImgWidth - 2) / (Materials().PalCols + 1)));
    if (Materials().PalettePlace == 1) {
        Materials().PalRows = 1;
        YGap = 2;
        return;
    }
    Materials().PalRows = int16_t(MaxImage / Materials().PalCols);
    if (IsPackPalette(Shell().PaletteType)) {
        YGap = int16_t(RoundEven(double(H - Materials().PalRows * Materials().PalImgWidth) / (Materials().PalRows + 1)));
    } else {
        const int label = c.FName.Exists(0) ? c.FName(0).height() : kPalLabelHeight;
        YGap = int16_t(RoundEven(double(H - (Materials().PalImgWidth + label) * Materials().PalRows) / (Materials().PalRows + 1)));
    }
}

void PalImgRecalc() {
    int16_t maxImage = 0, xGap = 0, yGap = 0;
    PalImgRecalc(maxImage, xGap, yGap);
}

ScrollState ScrollFor(int32_t count, int32_t filePt, int16_t cols, int16_t rows, bool bottom,
                      int32_t presentMaximum) {
    ScrollState s;
    s.maximum = presentMaximum;
    if (count <= 0)
        return s;
    int32_t last = cols > 0 ? int32_t(std::floor(double(count + cols - 1) / cols)) - 1 : 0;
    if (last < 0)
        last = 0;
    const int32_t top = cols > 0 ? int32_t(std::floor(double(filePt) / cols)) : 0;
    if (last < top)
        last = top;
    // A bar turned off for a single row still takes the page step it will scroll by.
    s.setsPageStep = true;
    s.pageStep = !bottom && rows != 0 ? rows : 1;
    if (last == 0 && top == 0)
        return s;
    s.enabled = true;
    s.maximum = last;
    s.value = top;
    return s;
}

void ScrollSet() {
    rt::TrapFatal(QStringLiteral("MainWindow.ScrollSet"), [&] {
        controls::SCL3DCR* bar = Controls().VScroll1;
        if (!bar)
            return;
        const ScrollState s = ScrollFor(PaletteModel().CurFileNum(), Materials().PalFilePt, Materials().PalCols, Materials().PalRows,
                                        GetPalettePlace() == 1, bar->Max());
        if (!s.enabled) {
            bar->setEnabled(false);
            if (s.setsPageStep)
                bar->SetLargeChange(s.pageStep);
            return;
        }
        // The value never lies above the maximum while they change.
        const QSignalBlocker quiet(bar);
        if (bar->Max() < s.value) {
            bar->SetMax(s.maximum);
            bar->SetValue(s.value);
        } else {
            bar->SetValue(s.value);
            bar->SetMax(s.maximum);
        }
        bar->setEnabled(true);
        bar->SetLargeChange(s.pageStep);
    });
}

void FitImageSize(int16_t w, int16_t h, int32_t pw, int32_t ph, int16_t& x, int16_t& y,
                  int16_t& width, int16_t& height) {
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return;
    if (double(ph) / h >= double(pw) / w) {
        width = int16_t(RoundEven(double(h) * pw / ph));
        height = h;
        y = 0;
        x = int16_t(RoundEven((w - width) / 2.0));
    } else {
        width = w;
        height = int16_t(RoundEven(double(w) * ph / pw));
        x = 0;
        y = 0;
    }
}

void DispSelect(int16_t slot) {
    const bool done = rt::TrapAndReport([&] {
        MainWindowControls& c = Controls();
        PaletteClass& m = PaletteModel();
        const int32_t old = Materials().PalSelFile - Materials().PalFilePt;
        if (old >= 0 && old < kPaletteCells && c.FName.Exists(int16_t(old))) {
            QFont f = c.FName(int16_t(old)).font();
            f.setBold(false);
            c.FName(int16_t(old)).setFont(f);
            c.Img(int16_t(old)).SetFrame(QColor(), 0);
        }
        int32_t selected = -1;
        if (slot < 0 || slot >= kPaletteCells) {
            QW_UICTL::SetStatusMessage(QString());
        } else {
            if (c.FName.Exists(slot)) {
                QFont f = c.FName(slot).font();
                f.setBold(true);
                c.FName(slot).setFont(f);
            }
            // The red frame of the selected cell, over the edge of its picture.
            if (c.Img.Exists(slot) && !c.Img(slot).isHidden())
                c.Img(slot).SetFrame(QColor(255, 0, 0), 2);
            selected = Materials().PalFilePt + slot;
            if (m.TabPos() != 1 && Shell().PaletteType != PaletteKind::Colours)
                LookUpName(m.CurFullPathFileName(selected));
        }
        for (int16_t i = 0; i < kPaletteCells; ++i)
            if (c.Img.Exists(i) && (i != slot))
                c.Img(i).SetFrame(QColor(), 0);
        Materials().PalSelFile = selected;
        m.SetCurPopupItemSelFile(selected);
        QW_UICTL::EnableTextureTiling(false);
    }, [](const rt::Error&) {});
    if (done)
        return;
    if (rt::Err.Number == rt::ErrBadFileName) {
        // The selection stays as it was. Tab 1 is chosen through the tab change, so that its
        // own entries are listed and drawn in place of the page of the tab left.
        rt::Err.Clear();
        const auto kind = int16_t(Shell().PaletteType);
        if (kind >= 1 && kind <= 4)
            Pal_SelectTab(1);
    } else if (rt::Err.Number == rt::ErrSubscript) {
        rt::Err.Clear();
        Materials().PalSelFile = 0;
        Materials().PalFilePt = 0;
    } else {
        rt::HandleFatal(QStringLiteral("MainWindow.DispSelect"));
    }
}

QString SelectedItemStatusText() {
    PaletteClass& m = PaletteModel();
    if (Materials().PalSelFile < 0 || Materials().PalSelFile >= m.CurFileNum())
        return QString();
    const QString name = m.CurFileName(Materials().PalSelFile);
    if (Shell().PaletteType == PaletteKind::Parts) {
        QString comment;
        const QString full = m.CurFullPathFileName(Materials().PalSelFile);
        if (!full.toLower().endsWith(QLatin1String("dxf"))) {
            char title[64] = {}, text[256] = {};
            if (Kxi_GetFileComment(Local(full).constData(), m.CurFileLength(Materials().PalSelFile), title,
                                   text) >= 0)
                comment = QString::fromUtf8(text, int(strnlen(text, sizeof text)));
        }
        return comment + QStringLiteral(" [") + name + u']';
    }
    return QStringLiteral(" [") + name + u']';
}

namespace {
// The status text and the state that follow the selected item once the page is drawn.
void ShowSelectionAfterDrawing(int16_t pageSize) {
    PaletteClass& m = PaletteModel();
    if (Materials().PalSelFile > m.CurFileNum() - 1)
        DispSelect(-1);
    else
        DispSelect(int16_t(Materials().PalSelFile - Materials().PalFilePt));
    if (Materials().PalSelFile < 0)
        return;
    if (Materials().PalSelFile >= Materials().PalFilePt + pageSize || Materials().PalSelFile < Materials().PalFilePt) {
        QW_UICTL::SetStatusMessage(QString());
        QW_MAIN::ResetDragState(true);
        return;
    }
    switch (Materials().PaletteFileType) {
    case 1:
        if (IsInternetSearchTab()) {
            SRCH_MAIN::GetItemAttributes(Materials().PalSelFile, Materials().PalSearchItemInfo);
            QW_UICTL::SetStatusMessage(Materials().PalSearchItemInfo.Comment);
        } else {
            QW_UICTL::SetStatusMessage(SelectedItemStatusText());
        }
        break;
    case 2:
        if (IsInternetSearchTab()) {
            SRCH_MAIN::GetItemAttributes(Materials().PalSelFile, Materials().PalSearchItemInfo);
            QW_UICTL::SetStatusMessage(Materials().PalSearchItemInfo.Comment);
        } else {
            // The paste combos follow the selection, which also makes it the texture tiling
            // works with.
            Mai_SetTextureComboStatus(0);
            Mai_UpdateTexComboList();
            DispTextureComment();
        }
        break;
    case 3:
        QW_UICTL::SetStatusMessage(SelectedItemStatusText());
        break;
    default:
        break;
    }
}

// The picture data of an entry, measured once per listing by the engine; what it cannot measure
// (and a DXF file, which holds no picture) counts as 64 x 64.
void MeasureEntry(PaletteClass& m, int32_t e, int32_t kind, const QString& full) {
    if (m.CurFileWidth(e) != 0 && m.CurFileHeight(e) != 0)
        return;
    int32_t w = 64, h = 64, bits = 0, length = 0;
    if (kind != Dxf) {
        const int32_t before = Kxi_SetMessageSwitch(0);
        const int32_t r = Kxi_GetBmpSize(Local(full).constData(), &w, &h, &bits, &length);
        Kxi_SetMessageSwitch(before);
        if (r != 0) {
            w = 64;
            h = 64;
            bits = 0;
            length = 0;
        }
    }
    m.SetCurFileWidth(e, w);
    m.SetCurFileHeight(e, h);
    m.SetCurFileBits(e, bits);
    m.SetCurFileLength(e, length);
}
// What every cell of one drawing shares.
struct PaletteDrawing {
    PaletteClass& m;
    int16_t P, gx, gy; // cells shown and the gaps between them
    int16_t W, H;      // a cell's picture size
    bool parts, usedColours;
    QColor back;
    int32_t backdrop;
    std::optional<ColourSampleWindow> samples;
};

// The caption colour of a label, as the palette's background last set it; white, as the window
// is built, until then.
constexpr const char* kCaptionColour = "captionColour";

QColor CaptionColour(const QLabel& label) {
    const QVariant v = label.property(kCaptionColour);
    return v.isValid() ? v.value<QColor>() : QColor(Qt::white);
}

void SetItemAreaBack(PictureBox& area, const QColor& back) {
    area.setAutoFillBackground(true);
    QPalette pal = area.palette();
    pal.setColor(QPalette::Window, back);
    area.setPalette(pal);
    area.SetBackColor(BgrOf(back));
}

QColor ItemAreaBack(const PictureBox& area) {
    const int32_t bgr = area.BackColor();
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// What a parts tab keeps for itself over the kind's background: its own colour and backdrop
// from the customisation file. The background the cells are drawn on.
QColor PaintPaletteBackground(MainWindowControls& c, PaletteClass& m, bool parts, int32_t& backdrop) {
    if (parts) {
        int32_t image = 0, w = 0, h = 0, red = -1, green = -1, blue = -1;
        const int32_t first = std::clamp<int32_t>(Materials().PalFilePt, 0, m.CurFileNum() - 1);
        Pal_Custom::GetTabBackground(Pal_Custom::MainRecord(),
                                     QFileInfo(m.CurFullPathFileName(first)).path(), image, w, h,
                                     red, green, blue);
        if (red >= 0 && c.Picture1)
            SetItemAreaBack(*c.Picture1, QColor(red & 0xFF, green & 0xFF, blue & 0xFF));
        if (image != 0)
            backdrop = image;
    }
    return c.Picture1 ? ItemAreaBack(*c.Picture1) : QColor(parts ? 205 : 111, parts ? 205 : 111,
                                                           parts ? 205 : 111);
}

// The caption of a cell, its entry measured first.
void PlaceCellCaption(PaletteDrawing& d, QLabel& label, int16_t i, int32_t e, const QString& full,
                      const QString& name, int32_t kind) {
    PaletteClass& m = d.m;
    const int16_t gx = d.gx;
    const int16_t gy = d.gy;
    const int16_t W = d.W;
    const bool usedColours = d.usedColours;
    QString caption = usedColours ? name : name.left(std::max<int>(0, int(name.size()) - 4));
    if (Shell().PaletteType == PaletteKind::Colours && !usedColours) {
        // Colour files are measured on every drawing, and keep what the engine answered.
        int32_t w = 0, h = 0, bits = 0, length = 0;
        Kxi_GetBmpSize(Local(full).constData(), &w, &h, &bits, &length);
        m.SetCurFileWidth(e, w);
        m.SetCurFileHeight(e, h);
        m.SetCurFileBits(e, bits);
        m.SetCurFileLength(e, length);
        KxColorInfo info{};
        QString colourName;
        intptr_t block = -1;
        QW_UTIL::LoadColorFromImageFile(full, info, colourName, block);
        if (!colourName.isEmpty())
            caption = colourName;
    } else if (!usedColours) {
        MeasureEntry(m, e, kind, full);
    }
    QFont font = label.font();
    // Large fonts would make 9 points overrun the cell's fixed pixels.
    font.setPointSize(rt::ScreenTwipsPerPixelX() == 15 ? 9 : 8);
    label.setFont(font);
    label.setText(Caption(caption, Shell().PaletteType));
    // The caption is twice its cell wide on the palette's own back, and each is raised over the
    // one before: a long caption runs on until its neighbour's covers it, and the last of a row
    // shows its whole width.
    label.setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                            .arg(CaptionColour(label).name(), d.back.name()));
    label.setGeometry((i % Materials().PalCols) * (W + gx) + gx + 1,
                      (i / Materials().PalCols) * (W + gy + kPalLabelHeight) + gy, 2 * W,
                      kPalLabelHeight);
    label.show();
    label.raise();
    label.update();
}

// The picture of a cell; false when one that does not load ends the drawing.
bool DrawCellPicture(PaletteDrawing& d, ImageControl& img, int16_t i, int32_t e, const QString& full,
                     const QString& name, int32_t kind) {
    PaletteClass& m = d.m;
    const int16_t gx = d.gx;
    const int16_t gy = d.gy;
    const int16_t W = d.W;
    const int16_t H = d.H;
    const bool parts = d.parts;
    const bool usedColours = d.usedColours;
    const QColor& back = d.back;
    const int32_t backdrop = d.backdrop;
    auto& samples = d.samples;
    bool stopped = false;
    int16_t x = 0, y = 0, width = W, height = H;
    if (Shell().PaletteType != PaletteKind::Textures)
        FitImageSize(W, H, m.CurFileWidth(e), m.CurFileHeight(e), x, y, width, height);
    ConnectPaletteCell(i);
    img.setGeometry((i % Materials().PalCols) * (W + gx) + gx + x,
                    (i / Materials().PalCols) * (W + gy + kPalLabelHeight) + gy + y + kPalLabelHeight, width,
                    height);
    img.SetStretch(true);
    img.setPixmap(QPixmap());
    QImage picture;
    // Unreadable or broken texture, part and style pictures show the error picture.
    auto showLoaded = [&](Loaded loaded) {
        if (loaded == Loaded::Picture)
            img.setPixmap(QPixmap::fromImage(picture));
        else
            img.setPixmap(ObjForm::Instance().ErrImg());
    };
    // Colour files and models carry their picture at their head; one that does not load
    // ends the drawing.
    auto showOrStop = [&](const QString& path) {
        if (LoadPictureFile(path, picture) == Loaded::Picture)
            img.setPixmap(QPixmap::fromImage(picture));
        else
            stopped = true;
    };
    if (usedColours) {
        if (!samples)
            samples.emplace(W, H, back);
        picture = samples->Draw(-m.CurFileLength(e), i);
        img.setPixmap(QPixmap::fromImage(picture));
    } else if (Shell().PaletteType == PaletteKind::Colours) {
        if (kind == ColorFile || kind == ColorMaterial)
            showOrStop(full);
    } else if (kind == QwmModel && QFileInfo(full).size() <= kDirectModelBytes) {
        showOrStop(full);
    } else if (kind == QwmModel) {
        const QString cache = ModelThumbnailCache(m.CurFilePath(e), name);
        QDir().mkpath(QFileInfo(cache).path());
        int32_t made = 0;
        if (!QFileInfo::exists(cache))
            made = Kxi_SaveThumbnail(Local(full).constData(), Local(cache).constData());
        if (QFileInfo::exists(cache) && made >= 0)
            showOrStop(cache);
        else
            img.setPixmap(ObjForm::Instance().ErrImg());
    } else if (kind == Dxf && (Shell().PaletteType == PaletteKind::Textures || parts ||
                               IsPackPalette(Shell().PaletteType))) {
        img.setPixmap(QPixmap::fromImage(
            ObjForm::Instance().BarIcon(1).ListImage(QStringLiteral("DXF256"))));
    } else if (Shell().PaletteType == PaletteKind::Textures) {
        showLoaded(TextureThumbnail(full, width, height, back, picture));
    } else if (parts) {
        if (!DispPngThumbnail(full, backdrop, i, back))
            showLoaded(LoadPictureFile(full, picture));
    } else {
        showLoaded(LoadPictureFile(full, picture));
    }
    if (stopped)
        return false;
    img.show();
    img.update();
    return true;
}

// One cell; false ends the drawing.
bool DrawPaletteCell(PaletteDrawing& d, MainWindowControls& c, int16_t i) {
    PaletteClass& m = d.m;
    const int16_t P = d.P;
    const int32_t e = Materials().PalFilePt + i;
    if (!c.Img.Exists(i) || !c.FName.Exists(i))
        return true;
    ImageControl& img = c.Img(i);
    QLabel& label = c.FName(i);
    if (e >= m.CurFileNum() || i >= P) {
        img.setPixmap(QPixmap());
        label.clear();
        return true;
    }
    const QString full = m.CurFullPathFileName(e);
    const QString name = m.CurFileName(e);
    const int32_t kind = m.CurFileFormat(e);
    PlaceCellCaption(d, label, i, e, full, name, kind);
    return DrawCellPicture(d, img, i, e, full, name, kind);
}

} // namespace

void SetPalBackColor() {
    MainWindowControls& c = Controls();
    if (!c.Picture1)
        return;
    const bool parts = Shell().PaletteType == PaletteKind::Parts;
    const QColor back = parts ? QColor(205, 205, 205) : QColor(111, 111, 111);
    if (c.Picture1->BackColor() == BgrOf(back))
        return;
    SetItemAreaBack(*c.Picture1, back);
    if (!c.FName.Exists(0))
        return;
    c.FName(0).setProperty(kCaptionColour, parts ? QColor(Qt::black) : QColor(Qt::white));
    for (int16_t i = 1; i < kPaletteCells; ++i)
        if (c.FName.Exists(i))
            c.FName(i).setProperty(kCaptionColour, c.FName(0).property(kCaptionColour));
}

namespace {
void DrawPalettePage() {
    QW_MAIN::ThumbnailNoOp();
    MainWindowControls& c = Controls();
    PaletteClass& m = PaletteModel();
    const int16_t savedWidth = Materials().PalImgWidth;
    if (m.CurFileNum() == 0) {
        if (c.Picture1)
            c.Picture1->Cls();
        ClearPaletteItems();
        return;
    }
    int16_t P = 0, gx = 0, gy = 0;
    PalImgRecalc(P, gx, gy);
    ClearPaletteItems();
    SetPalBackColor();
    thumbs::FreshCopyFolder();
    const bool parts = Shell().PaletteType == PaletteKind::Parts;
    // The colours-in-use tab lists engine colours, each with its index negated as its length.
    const bool usedColours = Shell().PaletteType == PaletteKind::Colours && m.TabPos() == 1;
    if (m.CurPopupItemFilePt() > m.CurFileNum() - 1) {
        m.SetCurPopupItemFilePt(0);
        if (c.VScroll1)
            c.VScroll1->SetValue(0);
    }
    int32_t backdrop = Materials().ThumbnailBackImage;
    const QColor back = PaintPaletteBackground(c, m, parts, backdrop);
    Materials().PalFilePt = (m.CurPopupItemFilePt() / Materials().PalCols) * Materials().PalCols;
    PaletteDrawing d{m, P, gx, gy, Materials().PalImgWidth, Materials().PalImgHeight, parts, usedColours, back, backdrop, {}};
    // A picture that fails for another reason than an unreadable file ends the drawing at its
    // slot: what is drawn stays, the rest stays hidden and the selection is not shown again.
    bool stopped = false;
    for (int16_t i = 0; i < kPaletteCells && !stopped; ++i)
        stopped = !DrawPaletteCell(d, c, i);
    d.samples.reset();
    Materials().PalImgWidth = savedWidth;
    if (!stopped)
        ShowSelectionAfterDrawing(P);
}
} // namespace

// An error while the page is drawn ends in the fatal handler, which offers to save the model.
void DispPalImage() {
    rt::TrapFatal(QStringLiteral("MainWindow.DispImage"), [] { DrawPalettePage(); });
}

void DrawPaletteItems() {
    // The message may arrive after the palette changed to a kind without items (the walk
    // palette): there is no page to draw then.
    if (IsTabbedPalette(Shell().PaletteType))
        DispPalImage();
}

namespace {
// A press on a caption acts as a press on its cell.
class CaptionPress : public QObject {
public:
    CaptionPress(QLabel* label, int16_t index) : QObject(label), index_(index) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        const rt::MouseArgs a = rt::MouseArgsOf(*static_cast<QMouseEvent*>(e));
        rt::TrapFatal(QStringLiteral("MainWindow.FName_MouseDown"),
                      [&] { FName_MouseDown(index_, a.Button, a.Shift, a.X, a.Y); });
        return true;
    }

private:
    int16_t index_;
};
} // namespace

void ConnectPaletteCell(int16_t i) {
    MainWindowControls& c = Controls();
    if (!c.Img.Exists(i))
        return;
    ImageControl* img = &c.Img(i);
    // The cells beyond the first are made at load, after the window's events were connected.
    if (img->property("paletteCell").toBool())
        return;
    img->setProperty("paletteCell", true);
    rt::Connect(img, &ImageControl::MouseDown, img, QStringLiteral("MainWindow.Img_MouseDown"),
                [i](int16_t b, int16_t s, float x, float y) { Img_MouseDown(i, b, s, x, y); });
    rt::Connect(img, &ImageControl::MouseMove, img, QStringLiteral("MainWindow.Img_MouseMove"),
                [i](int16_t b, int16_t s, float x, float y) { Img_MouseMove(i, b, s, x, y); });
    rt::SetDragTarget(
        img, [i](QWidget* src, float x, float y, int16_t state) { Img_DragOver(i, src, x, y, state); },
        [i](QWidget* src, float x, float y) { Img_DragDrop(i, src, x, y); });
    if (c.FName.Exists(i)) {
        QLabel* label = &c.FName(i);
        label->installEventFilter(new CaptionPress(label, i));
    }
}

void Img_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float, float) {
    MainWindowControls& c = Controls();
    if (Index < 0 || Index >= kPaletteCells || !c.Img.Exists(Index))
        return;
    PressPaletteItem(Index, Button, Shift, float(c.Img(Index).x()), float(c.Img(Index).y()));
}

namespace {
// Steps shared by both scroll events: a pending palette drag ends, the strip's first item follows
// the bar's row (also before the strip is shown: only its drawing waits for that).
bool FollowScrollBar() {
    controls::SCL3DCR* bar = Controls().VScroll1;
    if (Materials().PalScrollBusy || !bar)
        return false;
    QW_MAIN::ResetDragState(true);
    if (bar->Value() >= 32767) {
        const QSignalBlocker quiet(bar);
        bar->SetValue(1);
    }
    Materials().PalFilePt = bar->Value() * Materials().PalCols;
    PaletteModel().SetCurPopupItemFilePt(Materials().PalFilePt);
    return true;
}
} // namespace

void VScroll1_Change() {
    rt::TrapFatal(QStringLiteral("MainWindow.VScroll1_Change"), [] {
        // The change that ends a thumb drag was drawn by the drag already.
        if (Materials().SkipScrollChange) {
            Materials().SkipScrollChange = false;
            return;
        }
        if (!FollowScrollBar() || Materials().PaletteTabsReady != 1)
            return;
        if (Shell().PaletteType == PaletteKind::Parts && Controls().Picture1)
            Controls().Picture1->Cls();
        DispPalImage();
    });
}

void ShowPaletteFromRow(int32_t row) {
    controls::SCL3DCR* bar = Controls().VScroll1;
    if (!bar)
        return;
    Materials().SkipScrollChange = false;
    // A new value raises the change that shows the strip; the same value shows it as it is.
    if (bar->Value() != row)
        bar->SetValue(row);
    else
        VScroll1_Change();
}

void VScroll1_Scroll() {
    rt::TrapFatal(QStringLiteral("MainWindow.VScroll1_Scroll"), [] {
        if (!FollowScrollBar())
            return;
        // A selection scrolled far out of the strip is given up.
        if (Materials().PalSelFile >= 0 && (Materials().PalSelFile < Materials().PalFilePt ||
                                Materials().PalSelFile >= Materials().PalFilePt + double(Materials().PalCols) * Materials().PalCols / 2.0)) {
            Materials().PalSelFile = -1;
            PaletteModel().SetCurPopupItemSelFile(-1);
        }
        if (Materials().PaletteTabsReady == 1)
            DispPalImage();
        Materials().SkipScrollChange = true;
    });
}

} // namespace tessaline::MainWindow

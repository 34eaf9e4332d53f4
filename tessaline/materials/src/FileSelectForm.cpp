/*
 * Shows the files of a chosen folder as pages of thumbnails, so that a model, an image or a
 * background can be picked, depending on filetype. SearchFile turns folder and filter into Files,
 * a size option sets the grid and builds its cells, DispImage paints the page that begins at
 * TopIndex, and DispSelect frames the chosen cell and updates path, comment and OK button.
 * SelectedIndex and TopIndex count files, while cell numbers start from TopIndex. DispImage does
 * nothing while SetupDepth is above zero, so that steps which each redraw can be grouped and
 * painted once.
 */
#include "materials/FileSelectForm.h"

#include "ThumbnailCells.h"
#include "view/clsMouseWheel.h"
#include "materials/EnvMap.h"
#include "materials/MaterialForms.h"
#include "materials/MaterialsState.h"
#include "shell/FormEvents.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"

#include <controls/FolderList.h>
#include <kx3d/kx3d.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/name_order.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaline::FileSelectForm {

namespace {
// One file type of a mode. ListFolder tests some of these numbers directly, so they cannot be
// renumbered in the tables alone.
struct Kind {
    int16_t code;
    const char* ext;
};
// The order follows the entries FilterEntries gives after its first, because KindsOf takes entry i
// as element i - 1; the images are the exception handled there. It is also the order of the groups
// in a listing of every kind.
constexpr Kind kModel[] = {{0, "k3d"}, {1, "qwm"}};
constexpr Kind kImage[] = {{2, "ktb"}, {3, "bmp"}};
constexpr Kind kBack[] = {{9, "mbp"}, {10, "jpg"}, {11, "bmp"}};

struct Size {
    int16_t columns, rows, side, names;
};
// Indexed like SizeOption: 12 by 8 squares of 32 pixels, 6 by 4 of 64, 3 by 2 of 128. The squares
// take 384 by 256 pixels in each case, and Gaps spreads what is left of the 421 by 307 area.
constexpr Size kSizes[] = {{12, 8, 32, 0}, {6, 4, 64, 1}, {3, 2, 128, 1}};
constexpr int kAreaW = 421, kAreaH = 307;
// The bands and their tall controls; the background layout shortens the browser band to the
// thumbnail frame's bottom and stretches the folder list down to it.
constexpr int kFormW = 670, kBackBandH = 149, kCommonBandH = 425, kBottomBandH = 37;
constexpr int kThumbAreaH = 353, kDirH = 366;

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// The kinds one filter entry lists: entry 0 (or below) every kind of the mode, else one.
std::vector<Kind> KindsOf(int16_t filetype, int32_t comboIndex) {
    std::vector<Kind> all;
    if (filetype == 1)
        all.assign(std::begin(kModel), std::end(kModel));
    else if (filetype == 2)
        all.assign(std::begin(kImage), std::end(kImage));
    else
        all.assign(std::begin(kBack), std::end(kBack));
    if (comboIndex <= 0)
        return all;
    if (filetype == 2) // the image filter offers BMP before KTB
        return {comboIndex == 1 ? kImage[1] : kImage[0]};
    // An entry past the table lists nothing, not everything. Images have returned by now, where a
    // positive entry other than 1 means KTB.
    if (comboIndex > static_cast<int32_t>(all.size()))
        return {};
    return {all[size_t(comboIndex - 1)]};
}

// The black square with a white question mark that stands for a file without a picture.
const QPixmap& ErrorPicture() {
    // Drawn once, on the first call, and shared by the cells after that. A QPixmap needs a
    // QGuiApplication, so the first call has to come after one exists.
    static const QPixmap p = [] {
        QPixmap m(129, 129);
        m.fill(Qt::black);
        QPainter g(&m);
        g.setPen(Qt::white);
        QFont f = g.font();
        f.setPixelSize(24);
        g.setFont(f);
        g.drawText(m.rect(), Qt::AlignCenter, QStringLiteral("?"));
        return m;
    }();
    return p;
}

} // namespace

const QStringList& FilterEntries(int16_t filetype) {
    static const QStringList models{QStringLiteral("すべてのデータ(*.k3d;*.qwm)"),
                                    QStringLiteral("K3Dデータ(*.k3d)"),
                                    QStringLiteral("QWMデータ(*.qwm)")};
    static const QStringList images{QStringLiteral("すべてのテクスチャデータ(*.bmp;*.ktb)"),
                                    QStringLiteral("BMP(*.bmp)"), QStringLiteral("KTB(*.ktb)")};
    static const QStringList backs{QStringLiteral("すべての背景データ(*.mbp;*.jpg;*.bmp)"),
                                   QStringLiteral("MBP(*.mbp)"), QStringLiteral("JPEG(*.jpg)"),
                                   QStringLiteral("BMP(*.bmp)")};
    return filetype == 1 ? models : filetype == 2 ? images : backs;
}

// Files come grouped by kind, each group sorted by itself, so in a listing of all models the k3d
// files stand before the qwm files whatever their names. An empty or missing folder gives an empty
// list with the capacity at 10.
std::vector<Entry> ListFolder(const QString& folder, int16_t filetype, int32_t comboIndex,
                              int16_t* capacity) {
    std::vector<Entry> out;
    // The table holds entries 0 to its capacity: 10 at first, 10 more each time it fills.
    int16_t bound = 10;
    out.reserve(size_t(bound) + 1);
    if (capacity)
        *capacity = bound;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return out;
    const QDir dir(folder);
    for (const Kind& kind : KindsOf(filetype, comboIndex)) {
        QStringList names = dir.entryList({QStringLiteral("*.") + QLatin1String(kind.ext)},
                                          QDir::Files, QDir::Unsorted);
        platform::SortFolderNames(names);
        for (const QString& name : names) {
            // A pattern match on a case-blind file system only: "x.bmpx" is not a bitmap.
            if (!name.endsWith(QLatin1Char('.') + QLatin1String(kind.ext), Qt::CaseInsensitive))
                continue;
            // File positions are narrowed to int16_t, as for SelectedIndex, so the list stops at
            // 32767 files, the last at index 32766.
            if (out.size() >= 32767)
                return out;
            Entry e;
            e.name = name;
            e.kind = kind.code;
            // These two kinds are not measured; they get a placeholder size with equal sides, so
            // their cells do not follow the real proportions.
            if (kind.code == 9 || kind.code == 10) {
                e.width = e.height = 10;
                e.bits = 24;
                e.length = 1;
            } else {
                // Reset first, so a file the engine cannot read is one that cannot be chosen.
                const int32_t previous = Kxi_SetMessageSwitch(0);
                const int32_t r = Kxi_GetBmpSize(QFile::encodeName(dir.filePath(name)).constData(),
                                                 &e.width, &e.height, &e.bits, &e.length);
                // Put back after each file, so that neither the next step nor a return from the
                // loop leaves the switch at 0.
                Kxi_SetMessageSwitch(previous);
                // A model that could not be measured is headless if its first two bytes can be
                // read and are not BM. One that cannot be opened, or is shorter than two bytes, is
                // not.
                if (r != 0 && (kind.code == 0 || kind.code == 1)) {
                    QFile f(dir.filePath(name));
                    char head[2] = {};
                    e.headless = f.open(QIODevice::ReadOnly) && f.read(head, 2) == 2 &&
                                 !(head[0] == 'B' && head[1] == 'M');
                }
            }
            out.push_back(std::move(e));
            // The eleventh file, at index 10, still fits a capacity of 10 but raises it to 20, so
            // there is room before the next one is added. Near the end 32760 + 10 is cut to 32767
            // to stay within int16_t.
            if (static_cast<int>(out.size()) > bound) {
                bound = static_cast<int16_t>(std::min(bound + 10, 32767));
                out.reserve(size_t(bound) + 1);
                if (capacity)
                    *capacity = bound;
            }
        }
    }
    return out;
}

Window::Window() : Form(QStringLiteral("FileSelectForm")) {}

Window::~Window() = default;

// The bands stacked for the mode: with the background band on top, the browser band ends at the
// thumbnail frame's bottom and its folder list reaches down to there.
void Window::PlaceBands(bool background) {
    // For a background the browser band starts at 149 and is 353 high, the buttons follow at 502
    // and the window is 539 high; otherwise the numbers are 0, 425, 425 and 462. In the short band
    // the size options at 376 and the comment box at 354 lie below the lower edge and are clipped
    // away, as Qt draws child widgets only inside their parent.
    const int commonTop = background ? kBackBandH : 0;
    const int commonH = background ? kThumbAreaH : kCommonBandH;
    CommonFrame->setGeometry(0, commonTop, kFormW, commonH);
    Dir1->setGeometry(8, 8, 209, background ? commonH - 8 : kDirH);
    BottomFrame->setGeometry(0, commonTop + commonH, kFormW, kBottomBandH);
    const int clientH = commonTop + commonH + kBottomBandH;
    ClientHeightProxy->setGeometry(kFormW - 1, 0, 1, clientH);
    setFixedSize(kFormW, clientH);
}

namespace {
// The captions are 12 pixels high below their squares; the program's font is drawn taller, so
// they take the largest size of it whose lines fit.
QFont CaptionFont(QFont font) {
    // pixelSize is -1 for a font set in points, so the search then starts from the ascent. It goes
    // down a pixel at a time and ends at 6 even if the lines are still higher than 12.
    int px = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).ascent();
    while (QFontMetrics(font).height() > 12 && px > 6)
        font.setPixelSize(--px);
    return font;
}
} // namespace

void Window::CreateControls() {
    setWindowTitle(QStringLiteral("開く"));
    // The window's designed places, in pixels: three bands stacked by LayoutForBackImage, each
    // control at its place in its band.
    CreateBackImageFrame();
    BackImageFrame->setGeometry(0, 0, kFormW, kBackBandH);
    CommonFrame = new QWidget(this);
    CommonFrame->setObjectName(QStringLiteral("CommonFrame"));
    CommonFrame->setGeometry(0, 0, kFormW, kCommonBandH);
    Dir1 = new controls::FolderList(CommonFrame);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(8, 8, 209, kDirH);
    SizeFrame = new QGroupBox(QStringLiteral("表示"), CommonFrame);
    SizeFrame->setObjectName(QStringLiteral("SizeFrame"));
    SizeFrame->setGeometry(8, 376, 209, 42);
    auto* sizes = new QHBoxLayout(SizeFrame);
    sizes->setContentsMargins(8, 0, 8, 0);
    const char16_t* captions[] = {u"小(&S)", u"中(&M)", u"大(&L)"};
    for (int16_t i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(captions[i]), SizeFrame);
        SizeOption.Add(i, option);
        sizes->addWidget(option);
        // toggled also fires for the button being switched off, so only the one switched on sets a
        // size. Checking an option from code, as Form_Load does, comes this way too.
        rt::Connect(option, &QRadioButton::toggled, this,
                    QStringLiteral("FileSelectForm.SizeOption_Click"), [this, i](bool on) {
                        if (on)
                            SizeOption_Click(i);
                    });
    }

    ThumbAreaFrame = new QWidget(CommonFrame);
    ThumbAreaFrame->setObjectName(QStringLiteral("ThumbAreaFrame"));
    ThumbAreaFrame->setGeometry(224, 0, 445, kThumbAreaH);
    FileNameLabel = new QLabel(ThumbAreaFrame);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    FileNameLabel->setGeometry(0, 8, 437, 28);
    Picture1 = new EnvMapForm::FramedArea(ThumbAreaFrame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 42, kAreaW, kAreaH);
    VScroll1 = new QScrollBar(Qt::Vertical, ThumbAreaFrame);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(420, 42, 19, kAreaH);
    FileComment = new QPlainTextEdit(CommonFrame);
    FileComment->setObjectName(QStringLiteral("FileComment"));
    FileComment->setReadOnly(true);
    FileComment->setGeometry(224, 354, 439, 65);

    BottomFrame = new QWidget(this);
    BottomFrame->setObjectName(QStringLiteral("BottomFrame"));
    BottomFrame->setGeometry(0, kCommonBandH, kFormW, kBottomBandH);
    Combo1 = new QComboBox(BottomFrame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(8, 4, 211, std::min(Combo1->sizeHint().height(), kBottomBandH - 8));
    OKCommand = new QPushButton(QStringLiteral("開く(&O)"), BottomFrame);
    OKCommand->setObjectName(QStringLiteral("OKCommand"));
    OKCommand->setGeometry(240, 4, 88, 20);
    CancelCommand = new QPushButton(QStringLiteral("キャンセル"), BottomFrame);
    CancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    CancelCommand->setGeometry(340, 4, 88, 20);
    KeepBGSettings =
        new QCheckBox(QStringLiteral("次回起動時もこの設定を使用する(&D)"), BottomFrame);
    KeepBGSettings->setObjectName(QStringLiteral("KeepBGSettings"));
    // Beside the buttons, as wide as its text wants within the band.
    KeepBGSettings->setGeometry(436, 4, std::min(KeepBGSettings->sizeHint().width(), kFormW - 438),
                                20);
    KeepBGSettings->hide();
    // The one-pixel strip down the right edge that spans the client area's height.
    ClientHeightProxy = new QWidget(this);
    ClientHeightProxy->setObjectName(QStringLiteral("ClientHeightProxy"));
    ClientHeightProxy->setGeometry(kFormW - 1, 0, 1, kCommonBandH + kBottomBandH);
    setFixedSize(kFormW, kCommonBandH + kBottomBandH);
    DragImage = new QLabel(Picture1);
    DragImage->setObjectName(QStringLiteral("DragImage"));
    DragImage->hide();
    SetDefaultButton(OKCommand);
    SetCancelButton(CancelCommand);

    auto* wheel = new thumbs::WheelSwallow(this);
    Picture1->installEventFilter(wheel);
    VScroll1->installEventFilter(wheel);
    const auto on = EventConnector(this);
    on(OKCommand, &QPushButton::clicked, "FileSelectForm.OKCommand_Click",
       [this] { OKCommand_Click(); });
    on(CancelCommand, &QPushButton::clicked, "FileSelectForm.CancelCommand_Click",
       [this] { CancelCommand_Click(); });
    // A value that changes while the thumb is dragged is the bar's scroll event; both do the
    // same, and each names itself when it fails.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) {
        rt::TrapFatal(VScroll1->isSliderDown() ? QStringLiteral("FileSelectForm.VScroll1_Scroll")
                                               : QStringLiteral("FileSelectForm.VScroll1_Change"),
                      [this] { VScroll1_Change(); });
    });
    on(Combo1, &QComboBox::currentIndexChanged, "FileSelectForm.Combo1_Click",
       [this](int) { Combo1_Click(); });
    Dir1->Change = [this] {
        rt::TrapFatal(QStringLiteral("FileSelectForm.Dir1_SelChange"), [this] { Dir1_SelChange(); });
    };
    ConnectBackImageControls();
    RegisterDragTargets();
}

// Replaces the whole set of cells, since the number depends on the size: 96, 24 or 6. Pointers to
// the old cells must not be kept across this call.
void Window::MakeCells(int16_t count) {
    for (int16_t i : Img.Indexes())
        Img.Unload(i);
    for (int16_t i : FName.Indexes())
        FName.Unload(i);
    for (int16_t i = 0; i < count; ++i) {
        auto* picture = new QLabel(Picture1);
        // The label stretches its pixmap to the fitted size, which also brings the 129 pixel error
        // picture down to the cell.
        picture->setScaledContents(true);
        picture->hide();
        Img.Add(i, picture);
        // The captured i is a cell on the page, not a file; adding TopIndex turns one into the
        // other.
        picture->installEventFilter(new thumbs::ClickFilter(
            picture, QStringLiteral("FileSelectForm"), [this, i] { Img_MouseDown(i); },
            [this, i] { Img_DblClick(i); }));
        auto* caption = new QLabel(Picture1);
        caption->setFixedHeight(12);
        caption->setFont(CaptionFont(caption->font()));
        caption->hide();
        FName.Add(i, caption);
        // The cells take drags as the grid around them does, under their own names.
        for (auto [cell, place] : {std::pair<QWidget*, const char*>{picture, "Img_DragOver"},
                                   {caption, "FName_DragOver"}})
            rt::SetDragTarget(
                cell,
                [this, where = QStringLiteral("FileSelectForm.") + QLatin1String(place)](
                    QWidget*, float, float, int16_t State) {
                    rt::TrapFatal(where, [&] { Control_DragOver(Picture1, State); });
                },
                [](QWidget*, float, float) {});
    }
    CellCount = count;
}

void Window::Form_Load() {
    rt::TrapFatal(QStringLiteral("FileSelectForm.Form_Load"), [&] {
        m_FilCWheel = thumbs::StartWheelCatcher(
            *this, QStringLiteral("FileSelectForm"),
            [this](int16_t delta, float x, float y) { m_FilCWheel_MouseWheel(delta, x, y); });
        Materials().BrowserLoaded = true;
        NeedInitialize = true;
        LoadTitleImage();
        // Checking the option runs SizeOption_Click(2), which builds the cells, and the raised
        // depth keeps it from painting. The folder is not listed yet; that waits for
        // Form_Activate.
        ++SetupDepth;
        SizeOption(2).setChecked(true);
        --SetupDepth;
        DispImage();
    });
}

// Only the first activation after a load does the listing. The flag is cleared before the work
// starts, so an activation that arrives during it does not start it again.
void Window::Form_Activate() {
    if (!NeedInitialize)
        return;
    NeedInitialize = false;
    Initialize_form();
    // The window title doubles as the mode here and in DispSelect, so changing the caption changes
    // the behaviour.
    if (windowTitle() == kBackCaption)
        ActivateBackground();
}

void Window::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    rt::TrapFatal(QStringLiteral("FileSelectForm.Form_QueryUnload"), [&] {
        (void)Cancel;
        if (DragEnabled != 0 && Topmost()) {
            SetTopmost(false);
            MaterialForms::RaiseTreeWindow();
        }
        // Closing from the title bar counts as pressing Cancel. The Cancel argument is left alone,
        // so the unload is not stopped here.
        if (UnloadMode == vbFormControlMenu)
            CancelCommand_Click();
    });
}

void Window::Form_Unload(int16_t&) {
    rt::TrapFatal(QStringLiteral("FileSelectForm.Form_Unload"), [&] {
        if (m_FilCWheel)
            m_FilCWheel->Terminate();
        m_FilCWheel.reset();
        Materials().BrowserLoaded = false;
        Materials().DragFileKind = 0;
    });
}

// Spreads what the squares leave over the gaps, which are one more than the columns or rows. At
// 128 pixels (421 - 384) / 4 = 9.25 gives 9 across, and (307 - 256) / 3 gives 17 down.
void Window::Gaps(int& gx, int& gy) const {
    gx = Round(double(Picture1->width() - ThumbColumns * ThumbSize) / (ThumbColumns + 1));
    gy = Round(double(Picture1->height() - ThumbRows * ThumbSize) / (ThumbRows + 1));
}

// Cell 4 of the 3-column grid is column 1, row 1: x is 137 + 9 = 146 and y is 145 + 9 = 154.
QRect Window::CellSquare(int16_t cell) const {
    int gx = 0, gy = 0;
    Gaps(gx, gy);
    const int c = cell % ThumbColumns, r = cell / ThumbColumns;
    // Rows start one horizontal gap down and are spaced by the vertical gap.
    return {c * (ThumbSize + gx) + gx, r * (ThumbSize + gy) + gx, ThumbSize, ThumbSize};
}

void Window::CalcImgSize(int16_t cellW, int16_t cellH, int32_t picW, int32_t picH,
                         int16_t& left, int16_t& top, int16_t& width, int16_t& height) {
    rt::TrapFatal(QStringLiteral("FileSelectForm.CalcImgSize"), [&] {
        int32_t x = 0, y = 0, w = 0, h = 0;
        EnvMapForm::FitImageInCell(cellW, cellH, picW, picH, x, y, w, h);
        left = static_cast<int16_t>(x);
        top = static_cast<int16_t>(y);
        width = static_cast<int16_t>(w);
        height = static_cast<int16_t>(h);
    });
}

void Window::SearchFile() {
    rt::TrapFatal(QStringLiteral("FileSelectForm.SearchFile"), [&] {
        const QString path = Dir1->Path();
        // The slash is needed because file names are appended directly to this folder. An empty
        // path stays empty, so ListFolder returns nothing instead of listing the root.
        CurrentFolder = path.isEmpty() || path.endsWith(QLatin1Char('/')) ? path : path + u'/';
        Files = ListFolder(CurrentFolder, filetype, Combo1->currentIndex(), &ListCapacity);
        TopIndex = 0;
    });
}

void Window::DispImage() {
    rt::TrapFatal(QStringLiteral("FileSelectForm.DispImage"), [&] {
        if (SetupDepth != 0)
            return;
        Picture1->SetFrame({});
        for (int16_t i = 0; i < CellCount; ++i) {
            Img(i).clear();
            Img(i).hide();
            FName(i).clear();
            FName(i).hide();
        }
        if (FileCount() == 0) {
            SetLabelPath({});
            FileComment->clear();
            EnableOKButton(false);
            return;
        }
        const QDir work = thumbs::FreshCopyFolder();
        int n = 0;
        const int page = ThumbColumns * ThumbRows;
        int gx = 0, gy = 0;
        Gaps(gx, gy);
        for (int16_t i = 0; i < CellCount && i < page; ++i) {
            const int e = TopIndex + i;
            if (e >= FileCount())
                break;
            Entry& f = Files[size_t(e)];
            const QRect sq = CellSquare(i);
            int16_t ox = 0, oy = 0, w = 0, h = 0;
            CalcImgSize(ThumbSize, ThumbSize, f.width, f.height, ox, oy, w, h);
            Img(i).setGeometry(sq.left() + ox, sq.top() + oy, w, h);
            QPixmap picture = thumbs::CellPicture(CurrentFolder, f.name, f.length, QSize(w, h), work, n);
            Img(i).setPixmap(picture.isNull() ? ErrorPicture() : picture);
            // Each cell is painted as soon as it is set, so the page fills in cell by cell.
            Img(i).show();
            Img(i).raise();
            Img(i).repaint();
            if (ShowNames == 1) {
                // Cuts the dot and the extension, so "a.k3d" becomes "a". This rests on the
                // extensions in the kind tables having three letters each.
                FName(i).setText(f.name.left(f.name.size() - 4));
                FName(i).setGeometry(sq.left(), (i / ThumbColumns) * (ThumbSize + gy) + ThumbSize + gx,
                                     ThumbSize, 12);
                FName(i).show();
                FName(i).repaint();
            }
        }
        // Negative when nothing is selected or the selection lies above the page, which DispSelect
        // takes as no selection.
        DispSelect(static_cast<int16_t>(SelectedIndex - TopIndex));
    });
}

void Window::DispSelect(int16_t sel) {
    rt::TrapFatal(QStringLiteral("FileSelectForm.DispSelect"), [&] {
        Picture1->SetFrame({});
        // In the background window an empty selection removes only the frame and leaves path and
        // OK button as they are. The other modes clear path and comment as well.
        if (sel < 0 || TopIndex + sel >= FileCount()) {
            if (windowTitle() == kBackCaption)
                return;
            SetLabelPath({});
            FileComment->clear();
            EnableOKButton(false);
            return;
        }
        const int e = TopIndex + sel;
        const Entry& f = Files[size_t(e)];
        const QRect sq = CellSquare(sel);
        int16_t ox = 0, oy = 0, w = 0, h = 0;
        CalcImgSize(ThumbSize, ThumbSize, f.width, f.height, ox, oy, w, h);
        Picture1->SetFrame(QRect(sq.left() + ox, sq.top() + oy, w + 1, h + 1));
        SelectedIndex = static_cast<int16_t>(e);
        if (!f.name.isEmpty())
            SetLabelPath(CurrentFolder + f.name);
        if (SelectMode == 1)
            ShowTextureComment(CurrentFolder + f.name);
        if (f.length > 0 && filetype == 1) {
            char title[260] = {}, comment[260] = {};
            Kxi_GetFileComment(QFile::encodeName(CurrentFolder + f.name).constData(), f.length, title,
                               comment);
            // The last byte is set to zero so that fromLocal8Bit stops inside the array even if
            // all 260 were filled.
            comment[sizeof comment - 1] = '\0';
            FileComment->setPlainText(QString::fromLocal8Bit(comment));
        }
        EnableOKButton(true);
    });
}

void Window::ScrollSet() {
    rt::TrapFatal(QStringLiteral("FileSelectForm.ScrollSet"), [&] {
        if (FileCount() == 0 || ThumbColumns == 0 || ThumbRows == 0) {
            VScroll1->setEnabled(false);
            return;
        }
        VScroll1->setEnabled(true);
        thumbs::SetScrollPosition(*VScroll1, TopIndex, FileCount(), ThumbColumns * ThumbRows);
    });
}

void Window::SetCombo(int16_t kind) {
    rt::TrapFatal(QStringLiteral("FileSelectForm.SetCombo"), [&] {
        ++SetupDepth;
        {
            // Filling an empty combo selects its first entry. Unblocked, that would reach
            // Combo1_Click, which would overwrite ComboIndex before it is read below.
            const QSignalBlocker quiet(Combo1);
            Combo1->clear();
            Combo1->addItems(FilterEntries(kind));
        }
        --SetupDepth;
        // The stored entry when the list has it; -1 is no entry at all (the listing then takes
        // every kind of the mode), and a number past the list or below -1 the first entry.
        const int index = ComboIndex >= -1 && ComboIndex < Combo1->count() ? int(ComboIndex) : 0;
        // Selecting an index that is already current emits no signal. Going through -1, which
        // Combo1_Click ignores, makes the second call a change, so the index is stored and the
        // folder listed anew. With index -1 the second call changes nothing and no listing starts
        // here.
        Combo1->setCurrentIndex(-1);
        Combo1->setCurrentIndex(index);
    });
}

void Window::Initialize_form() {
    rt::TrapFatal(QStringLiteral("FileSelectForm.Initialize_form"), [&] {
        // The hourglass is painted before the listing starts, the default pointer after it.
        setCursor(Qt::WaitCursor);
        repaint();
        // With the depth raised, the size option and the scroll bar do not paint, and the
        // DispImage below does it once. SearchFile has to come first, because the other two steps
        // use the file count.
        ++SetupDepth;
        EnableOKButton(false);
        SearchFile();
        for (int16_t i = 0; i < 3; ++i)
            if (SizeOption(i).isChecked())
                SizeOption_Click(i);
        ScrollSet();
        --SetupDepth;
        DispImage();
        unsetCursor();
        repaint();
    });
}

// The caller's path is changed too: it becomes the long form, and it keeps the failed folder when
// the user cancels. Cancel is the default button of the message.
void Window::SetFolder(QString& path) {
    path = QW_UTIL::GetLongPathName(path);
    if (Dir1->SetPath(path)) {
        LastGoodFolder = path;
        return;
    }
    const int32_t answer =
        rt::MsgBox(QStringLiteral("ドライブの準備が出来ていません。"),
                   platform::MB_RETRYCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONSTOP,
                   QStringLiteral("ドライブアクセスエラー"));
    // Each retry is a nested call. If it succeeds, LastGoodFolder is already the new folder and
    // the lines below set the same one again; after Cancel they go back to the last folder that
    // worked, if there is one.
    if (answer == platform::IDRETRY)
        SetFolder(path);
    if (!LastGoodFolder.isEmpty())
        Dir1->SetPath(LastGoodFolder);
}

void Window::EnableOKButton(bool enabled) {
    // One colour needs no picture: OK stays open to it.
    OKCommand->setEnabled(enabled || (SelectMode == 2 && BackImageOption(0).isChecked()));
}

void Window::SaveLastFolder(const QString& path) {
    const int32_t key = Kxi_RegOpenKey("Directories");
    if (key <= 0)
        return;
    Kxi_RegSetValueString(key, "LastQwmPath", QDir::toNativeSeparators(path).toUtf8().constData());
    Kxi_RegCloseKey(key);
}

void Window::SetEnvironmentLong(const char* name, int32_t value) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key <= 0)
        return;
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}

// Reading has a side effect: a missing value is created as 0. The caller cannot tell a stored 0
// from a missing value or a key that did not open.
int32_t Window::GetEnvironmentLong(const char* name) {
    int32_t value = 0;
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key <= 0)
        return 0;
    if (Kxi_RegCheckValue(key, name) != 0)
        Kxi_RegSetValueLong(key, name, 0);
    Kxi_RegGetValueLong(key, name, &value);
    Kxi_RegCloseKey(key);
    return value;
}

void Window::Combo1_Click() {
    if (Combo1->currentIndex() < 0)
        return;
    ComboIndex = Combo1->currentIndex();
    thumbs::ListAnew(*this);
}

void Window::Dir1_SelChange() {
    EnableBackImageOptions(true);
    thumbs::ListAnew(*this);
}

// Takes the grid from kSizes, rebuilds the cells and adjusts TopIndex before the scroll bar and
// the page use it. If the view has to move to the selection, it goes to the start of its row: file
// 20 with 6 columns gives 20 / 6 * 6 = 18.
void Window::SizeOption_Click(int16_t index) {
    ++SetupDepth;
    const Size& s = kSizes[index];
    ThumbColumns = s.columns;
    ThumbRows = s.rows;
    ThumbSize = s.side;
    ShowNames = s.names;
    MakeCells(static_cast<int16_t>(ThumbColumns * ThumbRows));
    // Keep the selection in view.
    if (SelectedIndex >= 0 && (SelectedIndex >= TopIndex + ThumbColumns * ThumbColumns / 2.0 ||
                               SelectedIndex < TopIndex))
        TopIndex = static_cast<int16_t>(SelectedIndex / ThumbColumns * ThumbColumns);
    // A folder of fewer rows than half the columns would give a row before the first: never
    // above the first row.
    const int limit =
        std::max(Round((FileCount() + ThumbColumns - 1) / ThumbColumns - ThumbColumns / 2.0), 0);
    // With 50 files and 6 columns there are 9 rows, so limit is 9 - 3 = 6 and TopIndex can be at
    // most 36.
    if (double(TopIndex) / ThumbColumns > limit)
        TopIndex = static_cast<int16_t>(limit * ThumbColumns);
    ScrollSet();
    --SetupDepth;
    DispImage();
}

// The bar counts pages, not rows: value 2 with 6 cells to a page starts at file 12. A value set
// from code arrives here too when it differs from the old one.
void Window::VScroll1_Change() {
    const int page = ThumbColumns * ThumbRows;
    TopIndex = static_cast<int16_t>(VScroll1->value() * page);
    if (SelectedIndex >= 0 && (SelectedIndex >= TopIndex + page / 2.0 || SelectedIndex < TopIndex))
        SelectedIndex = -1;
    DispImage();
}

void Window::m_FilCWheel_MouseWheel(int16_t iniVector, float insX, float insY) {
    if (thumbs::OverThumbnails(*Picture1, *VScroll1, insX, insY))
        Wheel(iniVector);
}

// A delta of 120 moves one page, and a positive one goes back. A target outside the bar is
// dropped, not clamped: at value 1 a delta of 240 gives -1 and nothing moves.
void Window::Wheel(int delta) {
    const int target = Round(VScroll1->value() - delta / 120.0);
    if (target >= 0 && target <= VScroll1->maximum())
        VScroll1->setValue(target);
}

} // namespace tessaline::FileSelectForm

/*
 * Shows the modal dialog that picks a part's environment map, either one of three samples or a
 * picture from a folder. Execute hands over the present map, runs the window and reads the choice
 * back before unloading it; ShowDialog then applies it under an undo recording. SelectedSample and
 * SelectedIndex hold the choice, -1 meaning none, and choosing one clears the other. TopIndex is
 * the file in the first thumbnail cell, and the file lists run parallel under one index. While
 * SetupDepth is above 0, folder changes and drawing are held back.
 */
#include "materials/EnvMap.h"

#include "ThumbnailCells.h"
#include "view/clsMouseWheel.h"

#include "materials/MaterialForms.h"
#include "parts/CurrentSelection.h"
#include "shell/DialogButtons.h"
#include "shell/FormEvents.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/UserStore.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <controls/FolderList.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/name_order.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace tessaline::EnvMapForm {

namespace {
constexpr int kColumns = 3, kRows = 2, kCell = 128, kCells = 6;
// One scroll step moves by a single row, 3 files, so that one of the two rows stays in view.
constexpr int kStep = kColumns * (kRows - 1);

QString WithSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A picture file shown by itself or by its preview (the same name ending in "mbs").
QPixmap SamplePicture(const QString& path) {
    QString preview = path;
    preview.replace(QStringLiteral("bmp"), QStringLiteral("mbs"));
    const QString shown = QFileInfo::exists(preview) ? preview : path;
    if (!QFileInfo::exists(shown))
        return {};
    // The data is first read as BMP, whatever the preview's name ends in; if that gives no image,
    // a fresh reader works out the format by itself.
    QImageReader reader(shown);
    reader.setFormat("bmp");
    QImage image = reader.read();
    if (image.isNull())
        image = QImageReader(shown).read();
    return QPixmap::fromImage(image);
}

} // namespace

// The position in the list is the sample number; sample 0 is the choice of no reflection, for
// which Execute sets on to 0.
const QStringList& SampleNames() {
    static const QStringList n{QStringLiteral("光沢_縦00.bmp"), QStringLiteral("光沢_縦01.bmp"),
                               QStringLiteral("光沢_縦02.bmp")};
    return n;
}

// Entry i is a second name for sample i + 1; SelectCurrentMap adds the 1.
const QStringList& SampleAliasNames() {
    static const QStringList n{QStringLiteral("光沢_縦01_3f9a1c0e5b7d42a8916e0c4d2b8f7a51.bmp"),
                               QStringLiteral("光沢_縦02_b62e0d9f4a1c47e3a5d8906c1f2e7b34.bmp")};
    return n;
}

// Scales a w by h picture to the cell without distortion and centres it. In a 128 by 128 cell a
// 640 by 480 picture is limited by its width (5 against 3.75) and becomes 128 by 96 at y 16; one
// of 300 by 600 becomes 64 by 128 at x 32. When a size is 0 the whole cell is returned, which also
// avoids dividing by zero.
void FitImageInCell(int32_t cw, int32_t ch, int32_t w, int32_t h, int32_t& x, int32_t& y,
                    int32_t& width, int32_t& height) {
    x = y = 0;
    width = cw;
    height = ch;
    if (cw == 0 || ch == 0 || w == 0 || h == 0)
        return;
    if (double(h) / ch >= double(w) / cw) {
        height = ch;
        width = static_cast<int32_t>(std::nearbyint(double(ch) * w / h));
        x = static_cast<int32_t>(std::nearbyint((cw - width) / 2.0));
    } else {
        width = cw;
        height = static_cast<int32_t>(std::nearbyint(double(cw) * h / w));
        y = static_cast<int32_t>(std::nearbyint((ch - height) / 2.0));
    }
}

Window::Window() : Form(QStringLiteral("EnvMapForm")) {}

Window::~Window() = default;

void Window::CreateControls() {
    setWindowTitle(QStringLiteral("映り込み設定"));
    auto* top = new QVBoxLayout(this);
    BaseFrame = new FramedArea(this);
    BaseFrame->setObjectName(QStringLiteral("BaseFrame"));
    auto* base = new QVBoxLayout(BaseFrame);
    MsgLabel.Add(0, new QLabel(BaseFrame));
    MsgLabel(0).setWordWrap(true);
    base->addWidget(&MsgLabel(0));
    auto* samples = new QHBoxLayout;
    const char16_t* labels[] = {u"光沢（映り込み）なし", u"光沢感 ： 弱め", u"光沢感 ： 強め"};
    for (int16_t i = 0; i < 3; ++i) {
        auto* column = new QVBoxLayout;
        auto* picture = new QLabel(BaseFrame);
        picture->setFixedSize(96, 96);
        picture->setScaledContents(true);
        SampleImage.Add(i, picture);
        // A press selects the sample; only OK (or a double click on a thumbnail) accepts.
        picture->installEventFilter(new thumbs::ClickFilter(
            picture, QStringLiteral("EnvMapForm"), [this, i] { SelectSample(i); }, nullptr));
        SampleLabel.Add(i, new QLabel(QString::fromUtf16(labels[i]), BaseFrame));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        column->addWidget(&SampleLabel(i), 0, Qt::AlignHCenter);
        samples->addLayout(column);
    }
    base->addLayout(samples);
    for (int16_t i = 1; i <= 2; ++i) {
        MsgLabel.Add(i, new QLabel(BaseFrame));
        MsgLabel(i).setWordWrap(true);
        base->addWidget(&MsgLabel(i));
    }
    top->addWidget(BaseFrame);

    FileSelectFrame = new QWidget(this);
    FileSelectFrame->setObjectName(QStringLiteral("FileSelectFrame"));
    auto* files = new QHBoxLayout(FileSelectFrame);
    Dir1 = new controls::FolderList(FileSelectFrame);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setFixedWidth(180);
    files->addWidget(Dir1);
    auto* thumbs = new QVBoxLayout;
    auto* area = new QHBoxLayout;
    Picture1 = new FramedArea(FileSelectFrame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Room for 3 cells and 4 gaps of 8 across, and for 2 rows with captions of 16 and 3 gaps of 20
    // down: 416 by 348. CellRect works out its gaps from this size.
    Picture1->setFixedSize(4 * 8 + kColumns * kCell, 3 * 20 + kRows * (kCell + 16));
    for (int16_t i = 0; i < kCells; ++i) {
        auto* picture = new QLabel(Picture1);
        picture->setScaledContents(true);
        picture->hide();
        Img.Add(i, picture);
        picture->installEventFilter(new thumbs::ClickFilter(
            picture, QStringLiteral("EnvMapForm"), [this, i] { Img_MouseDown(i); }, [this, i] { Img_DblClick(i); }));
        auto* caption = new QLabel(Picture1);
        caption->hide();
        FName.Add(i, caption);
    }
    VScroll1 = new QScrollBar(Qt::Vertical, FileSelectFrame);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    area->addWidget(Picture1);
    area->addWidget(VScroll1);
    thumbs->addLayout(area);
    FileNameLabel = new QLabel(FileSelectFrame);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    thumbs->addWidget(FileNameLabel);
    files->addLayout(thumbs);
    top->addWidget(FileSelectFrame);
    auto* wheel = new thumbs::WheelSwallow(this);
    Picture1->installEventFilter(wheel);
    VScroll1->installEventFilter(wheel);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    RefCmd = button("RefCmd", QStringLiteral("　参照(&C) >>"));
    OKCmd = button("OKCmd", QStringLiteral("OK"));
    CancelCmd = button("CancelCmd", QStringLiteral("キャンセル"));
    buttons->addWidget(RefCmd);
    EndButtonRow(*this, buttons, top, OKCmd, CancelCmd, 1);

    const auto on = EventConnector(this);
    on(RefCmd, &QPushButton::clicked, "EnvMapForm.RefCmd_Click",
       [this] { ShowFolderPart(!FolderPartShown); });
    on(OKCmd, &QPushButton::clicked, "EnvMapForm.OKCmd_Click", [this] { OKCmd_Click(); });
    on(CancelCmd, &QPushButton::clicked, "EnvMapForm.CancelCmd_Click",
       [this] { CancelCmd_Click(); });
    on(VScroll1, &QScrollBar::valueChanged, "EnvMapForm.VScroll1_Change",
       [this](int) { VScroll1_Change(); });
    // Form_Load changes the folder with SetupDepth raised and lists the files itself, so the
    // handler stays out of that phase.
    Dir1->Change = [this] {
        rt::TrapFatal(QStringLiteral("EnvMapForm.Dir1_Change"), [this] {
            if (SetupDepth != 0)
                return;
            thumbs::ListAnew(*this);
            ApplyOkRule();
        });
    };
}

void Window::Form_Load() {
    m_FilCWheel = thumbs::StartWheelCatcher(
        *this, QStringLiteral("EnvMapForm"),
        [this](int16_t delta, float x, float y) { m_FilCWheel_MouseWheel(delta, x, y); });
    // The hourglass while the samples and the first folder are read.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, an exception included.
    const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    MaterialForms::LowerTreeWindow();
    MsgLabel(0).setText(
        QStringLiteral("３Ｄ画面の表示で、このパーツに光が映り込んだように見せることができます。"
                       "（高画質出力には反映されません）\r"
                       "パーツの色・テクスチャ設定で、鏡面体の反射率を設定している箇所に映り込み"
                       "ます。イメージを選択してください。"));
    MsgLabel(1).setText(QStringLiteral("※景色などを映り込ませたい場合は、「参照(C)」ボタンを"
                                       "クリックし、映り込み用の画像を選択してください。"));
    // value stays 0 when the key or the entry cannot be found, which counts as Phong shading not
    // being available and leads to status 1. Otherwise draw window 3 decides: library type 3 with
    // flag 0x200000 set gives 0 and no notice, anything else gives 2.
    int32_t value = 0;
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key > 0 && Kxi_RegCheckValue(key, "PhongShadingAcceptable") == 0)
        Kxi_RegGetValueLong(key, "PhongShadingAcceptable", &value);
    if (key > 0)
        Kxi_RegCloseKey(key);
    const QW_MAIN::DrawWindowInfo& persp = Shell().DrawWindows[3];
    const int status = value == 0                                                          ? 1
                       : persp.LibraryType == 3 && (persp.DrawFlags & 0x200000) != 0 ? 0
                                                                                       : 2;
    if (status == 1)
        MsgLabel(2).setText(
            QStringLiteral("※これらの映り込み機能は、フォンシェーディングが有効な環境でのみ動作"
                           "します。\r　フォンシェーディングに対応したビデオカードをご用意くだ"
                           "さい｡"));
    else if (status == 2)
        MsgLabel(2).setText(
            QStringLiteral("※これらの映り込み機能は、現在のモードでは動作しません。\r"
                           "　フォンシェーディングが有効な表示でのみ動作します。"));
    for (int16_t i = 0; i < 3; ++i)
        SampleImage(i).setPixmap(SamplePicture(SampleFolder + SampleNames()[i]));
    ShowFolderPart(false);
    // Every run starts in the user's own folder of maps. One that cannot be opened is asked
    // about; when no folder opened at all, the samples' folder is shown instead.
    ++SetupDepth;
    SetFolder(OwnMapFolder());
    if (LastGoodFolder.isEmpty() && !SampleFolder.isEmpty() && QFileInfo(SampleFolder).isDir() &&
        Dir1->SetPath(SampleFolder))
        LastGoodFolder = SampleFolder;
    OKCmd->setEnabled(false);
    SearchFile();
    ScrollSet();
    // Lowered once the folder, the list and the scroll bar agree, because DispImage does nothing
    // before that. SelectCurrentMap comes last, as it searches the file list just read.
    --SetupDepth;
    DispImage();
    SelectCurrentMap(InitialFolder, InitialFile);
}

// Sample 0 and file 0 are valid choices, so the test is for 0 or above.
void Window::ApplyOkRule() {
    OKCmd->setEnabled(SelectedSample >= 0 || SelectedIndex >= 0);
}

// The size is adjusted before centring, since width() and height() must be those of the new
// layout. Folding the part away centres the window over the main one; opening it leaves the
// position alone unless KeepInWorkArea has to move it.
void Window::ShowFolderPart(bool shown) {
    FolderPartShown = shown;
    FileSelectFrame->setVisible(shown);
    RefCmd->setText(shown ? QStringLiteral("　参照(&C) <<") : QStringLiteral("　参照(&C) >>"));
    adjustSize();
    if (!shown)
        if (QWidget* main = MainWindowForm::InstanceIfLoaded())
            move(main->x() + (main->width() - width()) / 2,
                 main->y() + (main->height() - height()) / 2);
    KeepInWorkArea();
}

// Works with the outer frame, title bar included, and tests just the lower edge: with 1040 pixels
// of work height, a frame 600 high at y 500 would reach 1100, so it is moved to y 220 and centred
// across as well.
void Window::KeepInWorkArea() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    const QRect outer = frameGeometry();
    // The work area's own origin is not added, as the placement always did.
    if (outer.top() + outer.height() > work.height())
        move((work.width() - outer.width()) / 2, (work.height() - outer.height()) / 2);
}

// LastGoodFolder changes only if the folder opened. On cancel the list goes back to the last
// folder that did; if there is none yet, LastGoodFolder stays empty, which Form_Load takes as the
// sign to fall back on the samples.
void Window::SetFolder(const QString& folder) {
    const QString path = QW_UTIL::GetLongPathName(folder);
    // Asked again for as long as the folder stays unreadable and the user retries.
    while (!Dir1->SetPath(path)) {
        const int32_t answer =
            rt::MsgBox(QStringLiteral("ドライブの準備が出来ていません。"),
                       platform::MB_RETRYCANCEL | platform::MB_DEFBUTTON2 | platform::MB_ICONSTOP,
                       QStringLiteral("ドライブアクセスエラー"));
        if (answer != platform::IDRETRY) {
            if (!LastGoodFolder.isEmpty())
                Dir1->SetPath(LastGoodFolder);
            return;
        }
    }
    LastGoodFolder = path;
}

// Lists the .jpg files first and the .bmp files after them, each group sorted by itself; the name
// filters ignore case. Every file adds one entry to each of the four lists, so an index is good
// for all of them.
void Window::SearchFile() {
    FileNames.clear();
    ImageWidths.clear();
    ImageHeights.clear();
    FileLengths.clear();
    CurrentFolder = Dir1->Path().isEmpty() ? QString() : WithSlash(Dir1->Path());
    if (!CurrentFolder.isEmpty()) {
        const QDir dir(CurrentFolder);
        for (const char* pattern : {"*.jpg", "*.bmp"}) {
            QStringList names = dir.entryList({QString::fromLatin1(pattern)},
                                              QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
            platform::SortFolderNames(names);
            const bool jpeg = pattern[2] == 'j';
            for (const QString& name : names) {
                // JPEG files are not measured: the equal sides make FitImageInCell use the whole
                // cell, and a length of 1 lets Img_MouseDown accept the file.
                int32_t w = 10, h = 10, length = 1;
                if (!jpeg) {
                    // What the engine cannot measure stays 0: no picture to show or choose.
                    int32_t bits = 0;
                    w = h = length = 0;
                    // The engine's message switch is 0 just for the measurement and then gets its
                    // former value back.
                    const int32_t previous = Kxi_SetMessageSwitch(0);
                    Kxi_GetBmpSize(QFile::encodeName(dir.filePath(name)).constData(), &w, &h, &bits,
                                   &length);
                    Kxi_SetMessageSwitch(previous);
                }
                FileNames.push_back(name);
                ImageWidths.push_back(w);
                ImageHeights.push_back(h);
                FileLengths.push_back(length);
            }
        }
    }
    TopIndex = 0;
}

// With Picture1 at 416 by 348 the gaps come to 8 across and 31 down, so cell 4 (column 1, row 1)
// lies at 144, 167. The vertical gap also holds the 16 pixel caption under each row. A negative
// one is replaced by twice the horizontal gap.
QRect Window::CellRect(int16_t cell) const {
    const int sw = Picture1->width(), sh = Picture1->height();
    const int g = static_cast<int>(std::nearbyint((sw - kColumns * kCell) / 4.0));
    int v = static_cast<int>(std::nearbyint((sh - kRows * kCell) / 3.0));
    if (v < 0)
        v = 2 * g;
    const int column = cell % kColumns, row = cell / kColumns;
    return {g + (g + kCell) * column, g + (kCell + v) * row, kCell, kCell};
}

// Needs a valid file index, which the callers check against FileCount; the result is in Picture1's
// coordinates.
QRect Window::FittedRect(int16_t cell, int16_t file) const {
    const QRect c = CellRect(cell);
    int32_t x = 0, y = 0, w = 0, h = 0;
    FitImageInCell(kCell, kCell, ImageWidths[size_t(file)], ImageHeights[size_t(file)], x, y, w, h);
    return {c.left() + x, c.top() + y, w, h};
}

// Fills the six cells from TopIndex on and then lets DispSelect put the frame back. The cells are
// all hidden first, so that a last page with fewer files shows no leftovers: with 7 files and
// TopIndex 3, cells 4 and 5 stay empty.
void Window::DispImage() {
    if (SetupDepth != 0)
        return;
    Picture1->SetFrame({});
    for (int16_t i = 0; i < kCells; ++i) {
        Img(i).hide();
        Img(i).clear();
        FName(i).hide();
        FName(i).clear();
    }
    if (FileCount() == 0) {
        FileNameLabel->clear();
        return;
    }
    const QDir temp = thumbs::FreshCopyFolder();
    int n = 0;
    static const QPixmap kError = [] {
        QPixmap p(kCell, kCell);
        p.fill(Qt::lightGray);
        QPainter g(&p);
        g.setPen(Qt::red);
        g.drawLine(0, 0, kCell, kCell);
        g.drawLine(0, kCell, kCell, 0);
        return p;
    }();
    for (int16_t i = 0; i < kCells; ++i) {
        const int f = TopIndex + i;
        if (f >= FileCount())
            continue;
        const QRect r = FittedRect(i, static_cast<int16_t>(f));
        const QString name = FileNames[size_t(f)];
        QPixmap picture = thumbs::CellPicture(CurrentFolder, name, FileLengths[size_t(f)], r.size(), temp, n);
        if (picture.isNull())
            picture = kError;
        Img(i).setGeometry(r);
        Img(i).setPixmap(picture);
        Img(i).show();
        Img(i).raise();
        // Both search patterns end in a dot and three letters, so cutting four characters leaves
        // the bare name.
        FName(i).setText(name.left(name.size() - 4));
        FName(i).setGeometry(CellRect(i).left(), CellRect(i).top() + kCell, kCell, 16);
        FName(i).show();
    }
    DispSelect(static_cast<int16_t>(SelectedIndex - TopIndex));
}

// Takes a cell, while SelectedIndex holds a file: cell 2 with TopIndex 3 selects file 5. A
// negative cell or one past the last file removes the frame without touching the selection.
void Window::DispSelect(int16_t cell) {
    Picture1->SetFrame({});
    if (cell < 0)
        return;
    const int f = TopIndex + cell;
    if (f >= FileCount())
        return;
    Picture1->SetFrame(FittedRect(cell, static_cast<int16_t>(f)).adjusted(0, 0, 1, 1));
    SelectedIndex = static_cast<int16_t>(f);
    if (!FileNames[size_t(f)].isEmpty())
        FileNameLabel->setText(QW_UTIL::ShortenPathForDisplay(CurrentFolder + FileNames[size_t(f)], 100));
    // Gives up any chosen sample and updates the OK button; with a negative argument SelectSample
    // does not redraw, so this cannot run back into DispSelect.
    SelectSample(-1);
}

// A sample of 0 or more drops the file choice; -1 drops just the sample, which keeps the file that
// DispSelect has set.
void Window::SelectSample(int16_t sample) {
    BaseFrame->SetFrame({});
    if (sample < 0) {
        SelectedSample = -1;
    } else {
        SelectedSample = sample;
        // Framed where the layout puts the picture, also when chosen before the window shows.
        BaseFrame->SetFrameAround(&SampleImage(sample));
        // Cleared before the redraw, or DispImage could select the file again through DispSelect
        // and so undo the sample.
        SelectedIndex = -1;
        DispImage();
    }
    ApplyOkRule();
}

// Tries the sample names, then their second names, then the files of the listed folder, each
// without regard to case; an empty file name means sample 0. The folder is not compared, so a
// match rests on the name alone. Without a match the path is just shown.
void Window::SelectCurrentMap(const QString& folder, const QString& file) {
    if (file.isEmpty()) {
        SelectSample(0);
        return;
    }
    const QString name = file.toLower();
    for (int16_t i = 0; i < 3; ++i)
        if (name.compare(SampleNames()[i], Qt::CaseInsensitive) == 0) {
            SelectSample(i);
            return;
        }
    for (int16_t i = 0; i < 2; ++i)
        if (name.compare(SampleAliasNames()[i], Qt::CaseInsensitive) == 0) {
            SelectSample(static_cast<int16_t>(i + 1));
            return;
        }
    for (int16_t f = 0; f < FileCount(); ++f)
        if (FileNames[size_t(f)].compare(name, Qt::CaseInsensitive) == 0) {
            DispSelect(f);
            SelectedSample = -1;
            ApplyOkRule();
            return;
        }
    FileNameLabel->setText(folder + name);
}

// A file whose length is below 1, such as a BMP the engine could not measure, cannot be chosen.
// The file is looked up again on disk because it may have gone since the list was read.
void Window::Img_MouseDown(int16_t cell) {
    const int f = TopIndex + cell;
    if (f >= FileCount() || FileLengths[size_t(f)] < 1)
        return;
    const QString path = CurrentFolder + FileNames[size_t(f)];
    if (QFileInfo::exists(path))
        DispSelect(cell);
    else
        rt::MsgBox(path + QStringLiteral("のファイルが見つかりません。"), platform::MB_OK,
                   QStringLiteral("ファイルアクセスエラー"));
}

// Accepts the present selection and not the cell it is given.
void Window::Img_DblClick(int16_t) {
    if (SelectedSample >= 0 || SelectedIndex >= 0)
        OKCmd_Click();
}

void Window::ScrollSet() {
    if (FileCount() == 0) {
        VScroll1->setEnabled(false);
        return;
    }
    VScroll1->setEnabled(true);
    thumbs::SetScrollPosition(*VScroll1, TopIndex, FileCount(), kStep);
}

// The scroll bar counts rows: value 2 makes file 6 the first one shown. The OK rule runs again
// because scrolling can drop the selected file.
void Window::VScroll1_Change() {
    TopIndex = static_cast<int16_t>(VScroll1->value() * kStep);
    if (SelectedIndex >= 0 && (SelectedIndex < TopIndex || SelectedIndex >= TopIndex + kStep / 2.0))
        SelectedIndex = -1;
    DispImage();
    ApplyOkRule();
}

// The catcher's callback uses this window, so the catcher is ended and freed while the window
// still exists.
void Window::Form_Unload(int16_t&) {
    if (m_FilCWheel)
        m_FilCWheel->Terminate();
    m_FilCWheel.reset();
}

void Window::m_FilCWheel_MouseWheel(int16_t delta, float x, float y) {
    if (thumbs::OverThumbnails(*Picture1, *VScroll1, x, y))
        Wheel(delta);
}

// One wheel notch is 120: at position 2 a delta of 120 leads to 1 and one of -240 to 4. A target
// outside the bar's range is ignored, not cut to its end. Setting the value runs VScroll1_Change,
// which redraws.
void Window::Wheel(int delta) {
    const int target = static_cast<int>(std::nearbyint(VScroll1->value() - delta / 120.0f));
    if (target >= 0 && target <= VScroll1->maximum())
        VScroll1->setValue(target);
}

// Hides without unloading, as Execute still has to read the selection from the window.
void Window::OKCmd_Click() {
    DialogResult = true;
    hide();
}

void Window::CancelCmd_Click() {
    DialogResult = false;
    hide();
}

QString OwnMapFolder() {
    const QString data = KxRegist().DataDir();
    return data.isEmpty() ? QString()
                          : UserFolderOf(QDir(data).filePath(QStringLiteral("Environment")));
}

// The references are written only when the dialog was accepted. A window still loaded is unloaded
// first so that no old selection carries over, and DialogResult starts as false, so closing the
// window by other means counts as cancelling.
bool Execute(QString& folder, QString& file, int32_t& on) {
    if (Window* old = Window::InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Window& w = Window::Instance();
    w.DialogResult = false;
    w.SetupDepth = 0;
    if (on == 1) {
        w.InitialFolder = folder;
        w.InitialFile = file;
    }
    const QString program = KxRegist().ProgramDir();
    w.SampleFolder = program.isEmpty() ? QString()
                                       : WithSlash(QDir(program).filePath(QStringLiteral("Environment")));
    w.ShowModal(MainWindowForm::InstanceIfLoaded());
    // The window may have been unloaded during the modal run, so its identity is checked before
    // its members are read.
    const bool accepted = Window::InstanceIfLoaded() == &w && w.DialogResult;
    if (accepted) {
        if (w.SelectedSample >= 0) {
            folder = w.SampleFolder;
            file = SampleNames()[w.SelectedSample];
            on = w.SelectedSample == 0 ? 0 : 1;
        } else if (w.SelectedIndex >= 0) {
            folder = w.CurrentFolder;
            file = w.FileNames[size_t(w.SelectedIndex)];
            on = 1;
        }
    }
    if (Window* loaded = Window::InstanceIfLoaded())
        loaded->UnloadWithMode(vbFormCode, false);
    // Counterpart of LowerTreeWindow in Form_Load, run after cancelling too.
    MaterialForms::RaiseTreeWindow();
    return accepted;
}

} // namespace tessaline::EnvMapForm

namespace tessaline::EnvMap {

// The recording begins after the dialog, so cancelling records nothing. It has to be open before
// the map is changed, and it is cancelled when SetEnvironmentMap returns false, which keeps a step
// without effect out of the undo list. The undo menus are updated in both cases.
void ShowDialog(int32_t part) {
    if (part < 0)
        return;
    QString folder, file;
    int32_t on = GetEnvironmentMap(part, folder, file) >= 0 ? 1 : 0;
    if (!EnvMapForm::Execute(folder, file, on))
        return;
    Undo().BeginRecording(38, QStringLiteral("映り込み設定"),
                          QStringLiteral("映り込み設定:EnvMap_ShowDialog"));
    if (SetEnvironmentMap(CurrentSelection().SelectedPart, on, folder, file)) {
        Undo().EndRecording();
        QW_MAIN::RedrawAllViews();
    } else {
        Undo().CancelRecording();
    }
    QW_UICTL::UpdateUndoMenus();
}

} // namespace tessaline::EnvMap

namespace tessaline::MainWindow {

void EnvMap_ShowDialog(int32_t part) {
    EnvMap::ShowDialog(part);
}

} // namespace tessaline::MainWindow

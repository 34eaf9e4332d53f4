// The browser's three uses (background, image and model choice), what OK and Cancel hand back,
// the drag of a thumbnail out to the main window, and the description of a texture file.
#include "materials/FileSelectForm.h"

#include "ThumbnailCells.h"
#include "channel/AppState.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "materials/Bak_Image.h"
#include "materials/DroppedFiles.h"
#include "materials/KtbFile.h"
#include "materials/MaterialForms.h"
#include "materials/MaterialsState.h"
#include "parts/MainWindow_editcmds.h"
#include "shell/FollowsMainWindow.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_ICON.h"
#include "shell/QW_UTIL.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/clsCommonDialog.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"

#include <controls/FolderList.h>
#include <kx3d/kx3d.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWindow>

#include <cmath>
#include <cstring>

namespace tessaline::FileSelectForm {

// Held through Materials() rather than in the Window, because the entry points unload and replace
// the window: opened has to span a whole call, and the colour chooser is reused by the next
// background choice.
struct BrowserRunValues {
    // True while an entry point runs; a second call meanwhile returns at once.
    bool opened = false;
    // The colour chooser the background choice shares.
    clsCommonDialog colour;
    // The drag pointer shown over the browser's own controls: the drag icon when one is set,
    // else the source's pointer.
    bool iconSet = false;
    Qt::CursorShape pointer = Qt::ArrowCursor;
};

namespace {

BrowserRunValues& S() {
    return Made(Materials().BrowserRun);
}

// Values of SelectMode, each one less than the filetype set beside it by the entry points: model 0
// with filetype 1, image 1 with filetype 2, background 2 with filetype 3. The two numbers must not
// be mixed up in comparisons.
constexpr int16_t kSelectModel = 0, kSelectImage = 1, kSelectBack = 2;
// The kind handed back once an image of more than 24 bits has been converted, in place of the kind
// its listing entry carries.
constexpr int16_t kKindTexture = 2;

// Subtracting 1 flips the lowest set bit and those below it, so the AND is 0 only for a single set
// bit: 256 & 255 is 0, while 96 & 95 is 64. Without the v > 0 test, 0 would pass too.
bool PowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

QWidget* Owner() { return MainWindowForm::InstanceIfLoaded(); }

// The window of a new use: any earlier one goes, a fresh one is loaded.
Window& FreshWindow() {
    if (Window* old = Window::InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Window& w = Window::Instance();
    w.Load();
    return w;
}

QString DocumentsFolder() {
    // Qt may name a folder that does not exist, or return an empty string when it cannot determine
    // one; isDir() is false for both.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A user without a documents folder starts at home rather than at a drive message.
    return QFileInfo(docs).isDir() ? docs : QDir::homePath();
}

// Filetype 1 has its own pointer file and the other filetypes share one. A file that cannot be
// loaded costs only the special look, as the standard copy cursor steps in. Control_DragOver calls
// this again on each enter and leave.
QCursor KindCursor(int16_t filetype) {
    const QString file = KxRegist().ProgramDir() + QStringLiteral("bitmap/") +
                         (filetype == 1 ? QStringLiteral("DragQWM.cur") : QStringLiteral("DragBMP.cur"));
    if (auto c = QW_ICON::LoadCursorFile(file))
        return *c;
    return QCursor(Qt::DragCopyCursor);
}

// iconSet decides between the two pointers, so a handler has to update S() before it calls this.
void ShowDragPointer(const QCursor& kindIcon) {
    rt::SetDragIcon(S().iconSet ? kindIcon : QCursor(S().pointer));
}

// A message box that a topmost browser does not cover.
int32_t Message(Window& w, const QString& text, int32_t style, const QString& title) {
    // The state is noted first, so a browser that was not topmost is not made so afterwards. The
    // browser can be unloaded while the box is open, so w is compared by address with the loaded
    // window before it is touched again.
    const bool top = w.Topmost();
    if (top)
        w.KeepOnTop(false);
    const int32_t answer = rt::MsgBox(text, style, title);
    if (top && Window::InstanceIfLoaded() == &w)
        w.KeepOnTop(true);
    return answer;
}

// Shows the browser as a topmost tool window that stays open while its thumbnails are dragged.
void ShowAsDragSource(Window& w) {
    QW_UICTL::SetCommandMode(CommandMode::ImageChoice);
    // Shown without waiting, unlike ShowModal(): the entry point returns while the browser stays
    // open, so the choice is later collected by DragFileInfo or acted on in OKCommand_Click, not
    // through the entry point's out parameters.
    w.Show(Owner());
    w.SetTopmost(true);
    // While loaded, the browser goes and comes back with the minimised main window.
    FollowMainWindowMinimise(w, [] { return Materials().BrowserLoaded; });
}

// The mode of a file choice (image or model), set while the listing waits (SetupDepth raised);
// the filter comes back from its registry value.
void BeginFileChoice(Window& w, int16_t filetype, int16_t mode, const char* comboValue,
                     int16_t dragF, int16_t hideF) {
    // The caption serves one use. It is cleared below so that the next choice does not open under
    // this one's title.
    if (!Materials().Caption.isEmpty())
        w.setWindowTitle(Materials().Caption);
    Materials().Caption.clear();
    // Lowered again in ListAndShowAsDragSource, so the two calls form a pair. Whatever the entry
    // point sets between them, such as the folder and the size option, falls within the waiting
    // period and costs no listing of its own.
    ++w.SetupDepth;
    w.LayoutForBackImage(false);
    w.filetype = filetype;
    Materials().DragFileKind = filetype;
    w.SelectMode = mode;
    // Read under the same name that the filter is later stored under. Images and models pass
    // different names, so each keeps its own remembered filter.
    w.ComboIndex = Window::GetEnvironmentLong(comboValue);
    w.SetCombo(filetype);
    w.DragEnabled = dragF;
    w.HideOnDrag = hideF;
}

// Lists the folder once the mode is set; with the drag flag the browser then stays open as a
// drag source, its filter stored at once. True when it did.
bool ListAndShowAsDragSource(Window& w, const char* comboValue) {
    --w.SetupDepth;
    // Listed before it shows, so a window that never gets activated still has its page.
    w.NeedInitialize = false;
    w.Initialize_form();
    // False leaves the window listed but not shown, and the caller goes on to show it modally.
    if (w.DragEnabled == 0)
        return false;
    ShowAsDragSource(w);
    // The modal paths store the filter after ShowModal() returns; a drag source has no such
    // moment.
    Window::SetEnvironmentLong(comboValue, w.ComboIndex);
    return true;
}

} // namespace

// ---- the background band ----

namespace {
// The title picture's row in the band's grid. The picture is centred on the window rather than
// on the row (a picture wider than the window overhangs both sides alike), so the row only
// keeps its height free and puts the picture in place whenever the layout moves it.
class TitleRow : public QWidget {
public:
    TitleRow(QWidget* band, QLabel* title) : QWidget(band), title_(title) {}
    // Runs when the layout moves or resizes the row, and from LoadTitleImage() after the picture
    // has its size. The picture must already have its final width, since the centring is worked
    // out from it.
    void Place() {
        QWidget* top = window();
        QWidget* band = parentWidget();
        if (!title_ || !top || !band)
            return;
        // Half of what the window leaves beside the picture, a tie to the even pixel.
        const int left = static_cast<int>(std::nearbyint((top->width() - title_->width()) / 2.0));
        // The left edge is worked out in window coordinates but the label moves in those of the
        // band, hence mapFrom(). A window 640 wide with a picture of 700 gives -30; with the band
        // 10 pixels inside the window, the label lands at x = -40. The height position is simply
        // that of this row.
        title_->move(band->mapFrom(top, QPoint(left, 0)).x(), y());
    }

protected:
    void moveEvent(QMoveEvent*) override { Place(); }
    void resizeEvent(QResizeEvent*) override { Place(); }

private:
    // The label belongs to the band, not to this row, and may be deleted first. QPointer then
    // reads null and Place() does nothing.
    QPointer<QLabel> title_;
};
} // namespace

// Builds the band hidden and without signal connections, which ConnectBackImageControls() adds.
// LayoutForBackImage() shows it for a background choice.
void Window::CreateBackImageFrame() {
    BackImageFrame = new QGroupBox(QStringLiteral("背景"), this);
    BackImageFrame->setObjectName(QStringLiteral("BackImageFrame"));
    auto* grid = new QGridLayout(BackImageFrame);
    const char16_t* options[] = {u"単色(&S)", u"画像(&I)"};
    for (int16_t i = 0; i < 2; ++i)
        BackImageOption.Add(i, new QRadioButton(QString::fromUtf16(options[i]), BackImageFrame));
    // Nothing is connected to these new buttons yet, so no handler runs. Radio buttons under one
    // parent exclude each other, which is why code elsewhere only ever switches one on.
    BackImageOption(1).setChecked(true);
    ColorSample = new QLabel(BackImageFrame);
    ColorSample->setObjectName(QStringLiteral("ColorSample"));
    ColorSample->setFixedSize(48, 20);
    ColorSample->setFrameShape(QFrame::Box);
    // Without this the label would not paint its palette's Window colour, and that is all the
    // colour code changes to show the sample.
    ColorSample->setAutoFillBackground(true);
    ColRefCmd = new QPushButton(QStringLiteral("色の変更(&C)..."), BackImageFrame);
    ColRefCmd->setObjectName(QStringLiteral("ColRefCmd"));
    BackImageStrechCheck =
        new QCheckBox(QStringLiteral("画像サイズを自動的に調節する"), BackImageFrame);
    BackImageStrechCheck->setObjectName(QStringLiteral("BackImageStrechCheck"));
    BackImageFitCheck =
        new QCheckBox(QStringLiteral("パース図のサイズを背景画像に合わせる(&A)"), BackImageFrame);
    BackImageFitCheck->setObjectName(QStringLiteral("BackImageFitCheck"));
    TitleImage = new QLabel(BackImageFrame);
    TitleImage->setObjectName(QStringLiteral("TitleImage"));
    TitleImage->hide();
    // Only the row goes into the grid. The label stays outside the layout, which would otherwise
    // force it into a cell and undo the centring on the window.
    auto* titleRow = new TitleRow(BackImageFrame, TitleImage);
    titleRow->setObjectName(QStringLiteral("TitleRow"));
    titleRow->hide();
    grid->addWidget(titleRow, 0, 0, 1, 4);
    grid->addWidget(&BackImageOption(0), 1, 0);
    grid->addWidget(ColorSample, 1, 1);
    grid->addWidget(ColRefCmd, 1, 2);
    grid->addWidget(&BackImageOption(1), 2, 0);
    grid->addWidget(BackImageStrechCheck, 2, 1, 1, 2);
    grid->addWidget(BackImageFitCheck, 3, 1, 1, 2);
    // Column 3 holds nothing but the end of the title row's span; it takes the spare width, so the
    // controls stay together at the left.
    grid->setColumnStretch(3, 1);
    BackImageFrame->hide();
}

// The band's title picture is optional: a program folder without it shows the band without one.
void Window::LoadTitleImage() {
    const QPixmap title(KxRegist().ProgramDir() + QStringLiteral("bitmap/BackImageTitle.bmp"));
    // TitleRow has no Q_OBJECT macro, so findChild() cannot search for the type itself. It is
    // found by object name as a QWidget and then cast.
    auto* row = dynamic_cast<TitleRow*>(BackImageFrame->findChild<QWidget*>(
        QStringLiteral("TitleRow"), Qt::FindDirectChildrenOnly));
    TitleImage->setVisible(!title.isNull());
    if (row)
        row->setVisible(!title.isNull());
    if (title.isNull())
        return;
    TitleImage->setPixmap(title);
    // Place() centres by the label's width, so the label must match the picture before Place() is
    // called below.
    TitleImage->setFixedSize(title.size());
    TitleImage->raise();
    if (row) {
        row->setFixedHeight(title.height());
        // Called directly, because a new picture need not move or resize the row, and then no
        // event would place the label.
        row->Place();
    }
}

void Window::ConnectBackImageControls() {
    // toggled is used rather than clicked so that setChecked() in EnableBackImageOptions() also
    // reaches the handler.
    for (int16_t i = 0; i < 2; ++i)
        rt::Connect(&BackImageOption(i), &QRadioButton::toggled, this,
                    QStringLiteral("FileSelectForm.BackImageOption_Click"), [this, i](bool on) {
                        // A change of choice sends toggled twice, off for one button and on for
                        // the other. Only the button that came on counts, or the handler would run
                        // for both indexes.
                        if (on)
                            BackImageOption_Click(i);
                    });
    // A change from code runs the handler as a click does.
    rt::Connect(BackImageStrechCheck, &QCheckBox::toggled, this,
                QStringLiteral("FileSelectForm.BackImageStrechCheck_Click"),
                [this](bool) { BackImageStrechCheck_Click(); });
    rt::Connect(ColRefCmd, &QPushButton::clicked, this, QStringLiteral("FileSelectForm.ColRefCmd_Click"),
                [this] { ColRefCmd_Click(); });
}

// Switches the one form between its two faces: the background band with the keep-settings box, or
// the comment and size frames of a file choice. PlaceBands() comes last, once it is settled which
// parts are visible.
void Window::LayoutForBackImage(bool background) {
    BackImageFrame->setVisible(background);
    FileComment->setVisible(!background);
    SizeFrame->setVisible(!background);
    KeepBGSettings->setVisible(background);
    OKCommand->setText(background ? QStringLiteral("OK") : QStringLiteral("開く(&O)"));
    PlaceBands(background);
}

// LabelPath keeps the whole path while the label may show a shortened one. Code that needs the
// file must read LabelPath; the label's text is good only for asking whether a name is shown.
void Window::SetLabelPath(const QString& path) {
    LabelPath = path;
    FileNameLabel->setText(path.isEmpty() ? QString() : QW_UTIL::ShortenPathForDisplay(path, 100));
}

// Does nothing outside a background choice, so the thumbnail handlers can call it without checking
// the mode first.
void Window::EnableBackImageOptions(bool enable) {
    if (SelectMode != kSelectBack)
        return;
    if (enable) {
        // setChecked() sends toggled, and BackImageOption_Click(1) then turns OK off and calls
        // this method again. By that time the button is checked, so the inner call only does the
        // enabling and goes no deeper.
        if (!BackImageOption(1).isChecked())
            BackImageOption(1).setChecked(true);
        BackImageStrechCheck->setEnabled(true);
        // Fitting the view to the image is offered only in the four-pane layout and while
        // stretching is off. This branch only switches the box on; switching it off is left to
        // BackImageStrechCheck_Click() and to the branch below.
        if (Shell().SplitMode == SplitLayout::FourPanes && !BackImageStrechCheck->isChecked())
            BackImageFitCheck->setEnabled(true);
    } else {
        if (!BackImageOption(0).isChecked())
            BackImageOption(0).setChecked(true);
        BackImageStrechCheck->setEnabled(false);
        BackImageFitCheck->setEnabled(false);
    }
}

// A plain colour is complete as it stands, so OK comes on at once. The image option turns OK off,
// since it may not have a file yet.
void Window::BackImageOption_Click(int16_t index) {
    EnableOKButton(index == 0);
    EnableBackImageOptions(index == 1);
}

void Window::BackImageStrechCheck_Click() {
    BackImageFitCheck->setEnabled(Shell().SplitMode == SplitLayout::FourPanes &&
                                  !BackImageStrechCheck->isChecked() &&
                                  BackImageOption(1).isChecked());
    // With a file already named, a change of stretching alone is something OK can hand back.
    if (!FileNameLabel->text().isEmpty())
        EnableOKButton(true);
}

void Window::ColRefCmd_Click() {
    clsCommonDialog& chooser = S().colour;
    chooser.flags = 1;
    // The switch to the single colour happens before the chooser opens, so it stays even when the
    // chooser is cancelled; only BgColor and the sample then remain as they were.
    DispSelect(-1);
    EnableBackImageOptions(false);
    chooser.color = BgColor;
    chooser.Owner = this;
    if (!chooser.ShowColor())
        return;
    BgColor = chooser.color;
    QPalette p = ColorSample->palette();
    // BgColor holds red in the lowest byte, then green, then blue, the reverse of Qt's own QRgb.
    // 0x00FF8040 therefore gives red 0x40, green 0x80 and blue 0xFF.
    p.setColor(QPalette::Window, QColor(BgColor & 0xFF, (BgColor >> 8) & 0xFF, (BgColor >> 16) & 0xFF));
    ColorSample->setPalette(p);
}

// Loads the background now in use into the controls. A kind of 0 is a plain colour; other values
// are an image, whose source path goes to the label.
void Window::ShowCurrentBackground() {
    int32_t kind = 0, colour = 0, fit = 0;
    QString image;
    AppState::GetBGInfo(kind, colour, fit, image);
    BgColor = colour;
    if (kind != 0) {
        EnableBackImageOptions(true);
        const QString name = Bak_Image::SourceOfShownImage(image);
        // NONAME.BMP, in whatever case, counts as an image without a name. The label stays empty,
        // and ActivateBackground() then looks for no file in the listing.
        SetLabelPath(QFileInfo(name).fileName().compare(QLatin1String("NONAME.BMP"),
                                                        Qt::CaseInsensitive) == 0
                         ? QString()
                         : name);
    } else {
        EnableBackImageOptions(false);
        S().colour.color = BgColor;
        EnableOKButton(true);
    }
    BackImageFitCheck->setEnabled(Shell().SplitMode == SplitLayout::FourPanes &&
                                  !BackImageStrechCheck->isChecked());
    // 2 is the value BackImageSelect hands back in iFit for this box, so the setting makes the
    // round trip.
    BackImageFitCheck->setChecked(fit == 2);
    // If this changes the box, BackImageStrechCheck_Click() runs and works out again whether the
    // fit box is enabled, so the state set above is only a first value. It may also turn OK on,
    // which ActivateBackground() undoes at its end.
    BackImageStrechCheck->setChecked(Materials().m_isImageFitChecked != 0);
    QPalette p = ColorSample->palette();
    p.setColor(QPalette::Window, QColor(BgColor & 0xFF, (BgColor >> 8) & 0xFF, (BgColor >> 16) & 0xFF));
    ColorSample->setPalette(p);
}

void Window::ActivateBackground() {
    ShowCurrentBackground();
    if (!FileNameLabel->text().isEmpty()) {
        const QString name = QFileInfo(LabelPath).fileName();
        // Counts from the start of the listing, whereas DispSelect() takes a cell counted from
        // TopIndex. The first match ends the loop, and -1 stands for no match.
        int found = -1;
        for (size_t i = 0; i < Files.size() && found < 0; ++i)
            if (Files[i].name == name)
                found = int(i);
        // The listing stays at its first page: a file further on is selected all the same, its
        // name and comment shown, its frame outside the page.
        DispSelect(found >= 0 ? static_cast<int16_t>(found - TopIndex) : int16_t(-1));
    }
    // Leaves OK off whatever the handlers above did to it; a later change of option or stretching
    // can turn it on.
    EnableOKButton(false);
}

// ---- results ----

void Window::Img_MouseDown(int16_t cell) {
    // Cells count from the top of the visible page: with TopIndex 20, cell 3 is entry 23. A cell
    // past the last file, or one whose entry is not usable, is ignored.
    const int e = TopIndex + cell;
    if (cell < 0 || e >= FileCount() || !Files[size_t(e)].Usable())
        return;
    // A background choice moves to the image option here, even if the file is refused by the
    // checks below.
    EnableBackImageOptions(true);
    const Entry f = Files[size_t(e)];
    const QString path = CurrentFolder + f.name;
    if (!QFileInfo::exists(path)) {
        Message(*this, path + QStringLiteral("のファイルが見つかりません。"), platform::MB_OK,
                QStringLiteral("ファイルアクセスエラー"));
        return;
    }
    // A background must have 24 or 8 bits per pixel, so a 32-bit image is refused here, although
    // the image choice accepts and converts one. Returning before DispSelect() keeps the earlier
    // selection.
    if (SelectMode == kSelectBack && f.bits != 24 && f.bits != 8) {
        Message(*this, QString::number(f.bits) + QStringLiteral("ビットカラーの画像は背景として使用できません。"),
                platform::MB_OK, QStringLiteral("確認"));
        return;
    }
    DispSelect(cell);
    if (!Topmost())
        KeepOnTop(true);
    // Without the drag flag a press only selects.
    if (DragEnabled == 0)
        return;
    int16_t ox = 0, oy = 0, w = 0, h = 0;
    CalcImgSize(ThumbSize, ThumbSize, f.width, f.height, ox, oy, w, h);
    const QRect at = Img(cell).geometry();
    DragImage->setGeometry(at.left(), at.top(), w, h);
    // Both values are left over from the previous drag, so they are reset before BeginDrag(),
    // after which Control_DragOver() starts to use them.
    S().iconSet = true;
    S().pointer = Qt::ArrowCursor;
    rt::BeginDrag(DragImage, KindCursor(filetype));
}

// In Qt, setWindowFlags() hides a visible window, and hiding this one is what ends its modal run.
// A visible modal browser therefore has its flag changed on the native window; otherwise, or while
// no native window exists, SetTopmost() does the work.
void Window::KeepOnTop(bool on) {
    QWindow* window = windowHandle();
    if (!isModal() || !isVisible() || !window) {
        SetTopmost(on);
        return;
    }
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // Updates only the widget's own record of its flags. The next line changes the real window,
    // and both are needed for windowFlags() to agree with what is on screen.
    overrideWindowFlags(flags);
    window->setFlags(flags);
}

void Window::Img_DblClick(int16_t cell) {
    EnableBackImageOptions(true);
    // A file that Img_MouseDown() refused was not selected, so double-clicking it does not confirm
    // another file chosen earlier.
    if (SelectedIndex == TopIndex + cell)
        OKCommand_Click();
}

void Window::OKCommand_Click() {
    // The title serves as the sign of an ordinary background choice: under a caption supplied by
    // the caller the settings are not saved, even with the box ticked.
    if (windowTitle() == kBackCaption && KeepBGSettings->isChecked())
        Bak_Image::SaveBackgroundSettings(BackImageOption(1).isChecked() ? 1 : 0, LabelPath, BgColor);
    SaveLastFolder(Dir1->Path());
    // No file needs to be selected here, since a plain colour is a valid result. hide() ends the
    // modal run, and BackImageSelect then reads the controls.
    if (SelectMode == kSelectBack) {
        DialogResult = 1;
        hide();
        return;
    }
    // Returning without hide() keeps the browser open, so OK with nothing selected does not end
    // the choice.
    if (SelectedIndex < 0 || SelectedIndex >= FileCount()) {
        DialogResult = 0;
        QW_UICTL::SetCommandMode(CommandMode::Select);
        return;
    }
    DialogResult = 1;
    const Entry f = Files[size_t(SelectedIndex)];
    if (filetype == 1) {
        // A browser open as a drag source has no entry point waiting for its result, so the model
        // is imported from here. In the modal case below, hiding is enough and QwmFileSelect reads
        // the selection.
        if (DragEnabled == 1) {
            const QString folder = CurrentFolder, listed = Dir1->Path();
            // Hidden before the import: the import's own messages would open under a browser
            // that stays on top of every window.
            hide();
            MainWindow::Mai_ReadQwFile(folder, f.name, f.DataOffset());
            MainWindow::RegSetLatestFilePath(QStringLiteral("PartsDir"), listed);
            UnloadWithMode(vbFormCode, false);
            return;
        }
        hide();
        return;
    }
    // The limits on textures apply only when the caller of ImgFileSelect passed 1 as sizeF. Each
    // refusal returns without hiding, so another image can be chosen.
    if (filetype == 2 && CheckTextureSize == 1) {
        if (f.bits == 1) {
            Message(*this,
                    QStringLiteral("このイメージは、白黒です。\rテクスチャはカラーでないと利用できません。"),
                    platform::MB_ICONEXCLAMATION, QString());
            return;
        }
        // Each side is tested by itself, and they need not be equal: 512×128 passes, 300×256 does
        // not.
        if (!PowerOfTwo(f.width) || !PowerOfTwo(f.height)) {
            Message(*this,
                    QStringLiteral("このイメージのサイズは、%1×%2です。\rテクスチャは縦及び横のサイズ"
                                   "がそれぞれ\r２のべき乗のイメージでないと利用できません。")
                        .arg(f.width)
                        .arg(f.height),
                    platform::MB_ICONEXCLAMATION, QString());
            return;
        }
    }
    hide();
}

void Window::CancelCommand_Click() {
    SaveLastFolder(Dir1->Path());
    // Overwrites the 1 that OKCommand_Click() may have set before a texture check kept the window
    // open; otherwise the entry point would take the refused image as chosen.
    DialogResult = 0;
    hide();
    // Needed for a drag source: its entry point has long returned and left the flag set.
    Materials().BrowserLoaded = false;
    MainWindow::EditModeMenu_Click();
}

void Window::CloseWindow() {
    CancelCommand_Click();
}

// ---- the drag of a thumbnail ----

void Window::RegisterDragTargets() {
    // Over the browser a drag changes only the pointer, as the second handler is empty. The place
    // name goes with each control so that a trapped error tells where it arose.
    const auto target = [this](QWidget* control, const char* place) {
        const QString where = QStringLiteral("FileSelectForm.") + QLatin1String(place);
        rt::SetDragTarget(
            control,
            [this, control, where](QWidget*, float, float, int16_t State) {
                rt::TrapFatal(where, [&] { Control_DragOver(control, State); });
            },
            [](QWidget*, float, float) {});
    };
    target(this, "Form_DragOver");
    target(CommonFrame, "CommonFrame_DragOver");
    target(SizeFrame, "SizeFrame_DragOver");
    for (int16_t i : SizeOption.Indexes())
        target(&SizeOption(i), "SizeOption_DragOver");
    target(FileComment, "FileComment_DragOver");
    target(FileNameLabel, "FileNameLabel_DragOver");
    target(OKCommand, "OKCommand_DragOver");
    target(CancelCommand, "CancelCommand_DragOver");
    target(Combo1, "Combo1_DragOver");
    target(Dir1, "dir1_DragOver");
    // The cells live inside Picture1 and take its drags.
    target(Picture1, "Picture1_DragOver");
    target(VScroll1, "VScroll1_DragOver");
}

// State 0 is entering and 1 is leaving; moves within a control are ignored, as the pointer changes
// only at its edges.
void Window::Control_DragOver(QWidget* control, int16_t State) {
    if (State != 0 && State != 1)
        return;
    const bool entering = State == 0;
    if (control == Picture1 || control == VScroll1) {
        // The thumbnails and their scroll bar show the icon of the dragged kind. Leaving them
        // falls back to the arrow until another control is entered.
        S().pointer = Qt::ArrowCursor;
        S().iconSet = entering;
    } else if (control == Dir1) {
        S().pointer = entering ? Qt::ForbiddenCursor : Qt::ArrowCursor;
        S().iconSet = false;
    } else {
        // iconSet is not touched here. Once the leave call of the thumbnails has cleared it, the
        // forbidden pointer shows; while it is still set, the icon stays.
        S().pointer = entering ? Qt::ForbiddenCursor : Qt::ArrowCursor;
    }
    ShowDragPointer(KindCursor(filetype));
}

// Acts only when the entry point was given 1 for hideF. The window is hidden but stays loaded,
// because DragFileInfo still has to read the selection from it.
void Dragstart() {
    rt::TrapFatal(QStringLiteral("FileSelectForm.Dragstart"), [] {
        Window* w = Window::InstanceIfLoaded();
        if (!w || w->HideOnDrag != 1)
            return;
        if (w->filetype == 2)
            Materials().LastImageFolder = w->Dir1->Path();
        w->hide();
        QW_UICTL::SetCommandMode(CommandMode::Select);
        SetDragSource(1);
    });
}

// Collects the dragged entry and then unloads the browser, so it answers once per drag: with no
// browser loaded it returns false and leaves the arguments alone.
bool DragFileInfo(QString& folder, QString& name, int32_t& width, int32_t& height,
                  int32_t& length, int32_t& kind) {
    bool result = false;
    rt::TrapFatal(QStringLiteral("FileSelectForm.DragFileInfo"), [&] {
        Window* w = Window::InstanceIfLoaded();
        if (!w)
            return;
        if (w->SelectedIndex >= 0 && w->SelectedIndex < w->FileCount()) {
            const Entry f = w->Files[size_t(w->SelectedIndex)];
            folder = w->CurrentFolder;
            name = f.name;
            width = f.width;
            height = f.height;
            length = f.DataOffset();
            kind = f.kind;
            result = true;
            // Images of more than 24 bits are converted first. If that fails the result is false
            // although the arguments have been filled, so the caller must go by the result.
            if (f.bits > 24) {
                int32_t converted = f.kind;
                result = MainWindow::ConvertAndCopyTextureFile(folder, name, converted) == 1;
                if (result)
                    kind = kKindTexture;
            }
        }
        // The browser goes even when nothing was selected or the conversion failed.
        w->UnloadWithMode(vbFormCode, false);
    });
    Materials().BrowserLoaded = false;
    return result;
}

// ---- the texture description ----

void Window::AppendTextureAttribute(intptr_t handle, const char* key) {
    // Zeroed in advance, and read below with strnlen(), so a value that fills the buffer without a
    // terminator is not read past its end.
    char value[1024] = {};
    if (Kxi_KTBGetAttributeData(handle, key, value) < 0)
        return;
    const QString text = QString::fromUtf8(value, int(strnlen(value, sizeof value)));
    // The suite's texture files always carry a price: 0 is one without a price.
    if (text.isEmpty() || (std::strcmp(key, "金額") == 0 && text == QLatin1String("0")))
        return;
    // Attributes are joined with an ideographic space, placed only before the second and later
    // ones; one that is skipped leaves no gap.
    QString box = FileComment->toPlainText();
    if (!box.isEmpty())
        box += QChar(0x3000);
    FileComment->setPlainText(box + text);
}

void Window::ShowTextureComment(const QString& path) {
    // Cleared first, so a file that cannot be opened leaves an empty box instead of the previous
    // file's text.
    FileComment->clear();
    const KtbFile file(path);
    if (!file.IsOpen())
        return;
    // The order of the keys is the order of the text in the box.
    for (const char* key : {"メーカー名", "名称", "型番", "金額", "備考"})
        AppendTextureAttribute(file.Handle(), key);
    // The mapping record: a Long at 20 (sizes in millimetres when set) and two Doubles at 24 and
    // 32; without the record every number reads 0.
    KtbFile::MappingRecord record{};
    file.ReadMappingRecord(record);
    int32_t sized = 0;
    double h = 0, v = 0;
    // Copied byte by byte because the record is raw data with no promise of alignment for these
    // types. The last value ends at byte 40, so the record must be at least that long.
    std::memcpy(&sized, record.data() + 20, sizeof sized);
    std::memcpy(&h, record.data() + 24, sizeof h);
    std::memcpy(&v, record.data() + 32, sizeof v);
    const auto number = [](double d) { return QString::number(d, 'g', 15); };
    // With sizes set, 300 and 450 read as サイズ（300×450mm）; without them the same two fields are
    // repeat counts, so 2 and 3 read as 反復回数（2×3）.
    const QString line =
        sized != 0
            ? QStringLiteral("サイズ（") + number(h) + u'×' + number(v) + QStringLiteral("mm）")
            : QStringLiteral("反復回数（") + number(h) + u'×' + number(v) + QStringLiteral("）");
    const QString box = FileComment->toPlainText();
    // The box shows the line break of CR LF as one line end.
    FileComment->setPlainText(box.isEmpty() ? line : box + u'\n' + line);
}

// ---- the entry points ----

std::optional<int16_t> BackImageSelect(int16_t& iBackType, int32_t& lBackColor,
                                       QString& sBackImageName, int16_t& iFit) {
    // No value means the browser is already in use, which keeps it apart from the 0 of a cancelled
    // choice. The other two entry points return 0 in both cases.
    if (S().opened)
        return std::nullopt;
    S().opened = true;
    int16_t result = 0;
    rt::TrapFatal(QStringLiteral("FileSelectForm.BackImageSelect"), [&] {
        Window& w = FreshWindow();
        w.setWindowTitle(Materials().Caption.isEmpty() ? kBackCaption : Materials().Caption);
        Materials().Caption.clear();
        ++w.SetupDepth;
        w.LayoutForBackImage(true);
        w.filetype = 3;
        Materials().DragFileKind = 3;
        w.SelectMode = kSelectBack;
        w.ComboIndex = 0;
        w.SetCombo(3);
        QString folder = KxRegist().DataDir() + QStringLiteral("back");
        w.SetFolder(folder);
        --w.SetupDepth;
        // Listed before it shows, so a window that never gets activated still has its page.
        w.NeedInitialize = false;
        w.Initialize_form();
        // Only under the standard caption are the controls filled from the current background; a
        // choice with its own caption starts without it.
        if (w.windowTitle() == kBackCaption)
            w.ActivateBackground();
        w.ShowModal(Owner());
        // The window may have been unloaded during the modal run. Only its address is compared,
        // and the result stays 0 with the arguments unchanged.
        if (Window::InstanceIfLoaded() != &w)
            return;
        result = w.DialogResult;
        if (w.DialogResult == 1) {
            lBackColor = w.BgColor;
            // A plain colour leaves sBackImageName and iFit as the caller passed them.
            if (w.BackImageOption(0).isChecked()) {
                iBackType = 0;
            } else {
                iBackType = 1;
                // A path that no longer leads to a file gives an empty name, with iBackType still
                // 1.
                sBackImageName = QFileInfo(w.LabelPath).isFile() ? w.LabelPath : QString();
                iFit = w.BackImageFitCheck->isChecked()      ? 2
                       : w.BackImageStrechCheck->isChecked() ? 1
                                                             : 0;
                // Tests the last three letters of the name in any case and overrides both boxes:
                // back.MBP gives 3 even with stretching ticked.
                if (sBackImageName.right(3).compare(QLatin1String("mbp"), Qt::CaseInsensitive) == 0)
                    iFit = 3;
            }
            // Remembered as -1 or 0 for the next ShowCurrentBackground(), which ticks the box for
            // anything but 0.
            Materials().m_isImageFitChecked = w.BackImageStrechCheck->isChecked() ? -1 : 0;
        }
        w.UnloadWithMode(vbFormCode, false);
    });
    // The returns inside the lambda leave only the lambda, so this line still runs after them. If
    // opened stayed true, each later call would return at once.
    S().opened = false;
    Materials().BrowserLoaded = false;
    return result;
}

// Returns 1 for a chosen image, 0 for none and 2 when the browser stays open as a drag source;
// with 2 the out parameters are not filled.
int16_t ImgFileSelect(QString& FName, int32_t& width, int32_t& height, int32_t& offset,
                      int32_t& ftype, int16_t dragF, int16_t hideF, int32_t sizeF) {
    if (S().opened)
        return 0;
    S().opened = true;
    int16_t result = 0;
    rt::TrapFatal(QStringLiteral("FileSelectForm.ImgFileSelect"), [&] {
        Window& w = FreshWindow();
        BeginFileChoice(w, 2, kSelectImage, "ImageComboIndex", dragF, hideF);
        w.CheckTextureSize = sizeF;
        // The starting folder is the first found of: the last image folder, the folder of the name
        // passed in, the texture library from the registry, the documents folder.
        QString start = Materials().LastImageFolder;
        if (start.isEmpty() && !FName.isEmpty())
            start = QW_UTIL::GetFolderPart(FName);
        if (start.isEmpty()) {
            QString dir;
            const int32_t key = Kxi_RegOpenKey("Directories");
            if (key > 0) {
                if (Kxi_RegCheckValue(key, "TextureLibDir0") == 0 &&
                    EngineRegistry::GetValueText(key, "TextureLibDir0", dir) == 0)
                    start = QDir::fromNativeSeparators(dir);
                Kxi_RegCloseKey(key);
            }
        }
        if (start.isEmpty())
            start = DocumentsFolder();
        // Stored before anything is chosen, so the next call finds its start here and skips the
        // search.
        Materials().LastImageFolder = start;
        w.SetFolder(start);
        w.SizeOption(1).setChecked(true);
        if (ListAndShowAsDragSource(w, "ImageComboIndex")) {
            result = 2;
            return;
        }
        MaterialForms::LowerTreeWindow();
        w.ShowModal(Owner());
        if (Window::InstanceIfLoaded() == &w) {
            if (w.DialogResult == 1 && w.SelectedIndex >= 0) {
                const Entry f = w.Files[size_t(w.SelectedIndex)];
                QString folder = w.CurrentFolder, name = f.name;
                width = f.width;
                height = f.height;
                offset = f.length;
                ftype = f.kind;
                result = 1;
                // A failed conversion turns the result back to 0 although the numbers are already
                // filled in, so the caller has to check the result first.
                if (f.bits > 24) {
                    int32_t converted = f.kind;
                    if (MainWindow::ConvertAndCopyTextureFile(folder, name, converted) == 1)
                        ftype = kKindTexture;
                    else
                        result = 0;
                }
                if (!folder.isEmpty() && !folder.endsWith(u'/'))
                    folder += u'/';
                FName = folder + name;
                Materials().LastImageFolder = w.Dir1->Path();
            }
            // Stored after Cancel as well as after OK.
            Window::SetEnvironmentLong("ImageComboIndex", w.ComboIndex);
            w.UnloadWithMode(vbFormCode, false);
        }
        // Outside the test above, so the tree window comes back even if the browser was unloaded
        // during the modal run. The drag source path returns before the tree is lowered.
        MaterialForms::RaiseTreeWindow();
    });
    S().opened = false;
    // With 2 the browser is still open, and the flag must stay set for it to follow the main
    // window.
    if (result != 2)
        Materials().BrowserLoaded = false;
    return result;
}

int16_t QwmFileSelect(QString& fpath, QString& FName, int32_t& Size, int16_t dragF, int16_t hideF) {
    if (S().opened)
        return 0;
    S().opened = true;
    int16_t result = 0;
    rt::TrapFatal(QStringLiteral("FileSelectForm.QwmFileSelect"), [&] {
        // Unlike the other entry points, this one does not unload a browser that is already
        // loaded.
        Window& w = Window::Instance();
        w.Load();
        BeginFileChoice(w, 1, kSelectModel, "ModelComboIndex", dragF, hideF);
        w.SizeOption(2).setChecked(true);
        // Written into the caller's variable, which therefore holds the default folder even when
        // the browser stays open as a drag source.
        if (fpath.isEmpty())
            fpath = DocumentsFolder();
        w.SetFolder(fpath);
        if (ListAndShowAsDragSource(w, "ModelComboIndex")) {
            result = 2;
            return;
        }
        w.ShowModal(Owner());
        if (Window::InstanceIfLoaded() != &w)
            return;
        // The folder goes back after Cancel too, whereas FName and Size are set only after OK.
        fpath = w.CurrentFolder;
        if (w.DialogResult == 1 && w.SelectedIndex >= 0) {
            FName = w.Files[size_t(w.SelectedIndex)].name;
            // Size receives the entry's data offset, the same value OKCommand_Click() passes to
            // the import.
            Size = w.Files[size_t(w.SelectedIndex)].DataOffset();
        }
        result = w.DialogResult;
        Window::SetEnvironmentLong("ModelComboIndex", w.ComboIndex);
        w.UnloadWithMode(vbFormCode, false);
    });
    S().opened = false;
    if (result != 2)
        Materials().BrowserLoaded = false;
    return result;
}

} // namespace tessaline::FileSelectForm

// Defined here because delete needs the complete type, and BrowserRunValues is defined only in
// this source file.
template <>
void tessaline::StateDeleter<tessaline::FileSelectForm::BrowserRunValues>::operator()(
    tessaline::FileSelectForm::BrowserRunValues* p) const {
    delete p;
}

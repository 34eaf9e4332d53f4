/*
 * Lets the user pick a window and its sizes on one wizard page, and name, describe and save the
 * finished curtain on another. Both pages work on the one record held by the sheet, which SheetOf
 * finds through the parent chain. The window page reads its library from the event loop, keeps
 * working sizes of its own and copies them to the record as they change; on "next" it checks them
 * and gives up its preview. The finish page fills its fields from the record's first set and
 * writes them back before saving or going back.
 */
#include "drapewiz/Pages.h"

#include "drapewiz/AppState.h"
#include "drapewiz/DoorThumbnailList.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/PartsInfo.h"
#include "drapewiz/PreviewArea.h"
#include "drapewiz/EditControls.h"
#include "drapewiz/Histories.h"

#include "qtforms/CommonDialogs.h"
#include "qtforms/rt_msgbox.h"
#include "tlos/acp.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <tlos/name_order.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace drapewiz {

namespace {

// Makes the half-width, byte-limited edit unless the caller names another type.
template <class Edit = CEditDCItem> Edit* NamedEdit(const char* id, QWidget* parent) {
    auto* e = new Edit(parent);
    e->setObjectName(id);
    return e;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string S(const QString& s) {
    return s.toStdString();
}

// The edit's number, or `previous` when it holds none.
double NumberOr(const QLineEdit* edit, double previous) {
    double v = 0;
    return ParseNumberText(edit->text().left(128).toStdString(), v) ? v : previous;
}

// The wait pointer while the page reads its folders and parts.
struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each one set must be restored exactly once; a copy would
    // restore twice.
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// The pitch and the row height run from edge to edge of the buttons, so the layouts subtract the
// button size: 28 - 27 leaves a spacing of 1, 30 - 26 one of 4.
constexpr QSize kToolButtonSize(27, 26);
constexpr int kToolSlotPitch = 28;
constexpr int kToolRowAbovePreview = 30;

// The text a size edit was last given, to tell a typed value from a shown one.
constexpr const char* kShownText = "shownText";

} // namespace

// --- window page --------------------------------------------------------------------------

CCrtSelWinNewPage::CCrtSelWinNewPage(QWidget* parent) : QWizardPage(parent) {
    setObjectName("CCrtSelWinNewPage");
    setTitle("窓イメージの設定");
    setSubTitle("カーテンを取り付ける窓イメージを選択し、サイズや高さを設定します。\n"
                "ここで設定した窓イメージは、カーテン作成中、プレビュー上に表示させることが"
                "できます。");
    tabs_ = new QTabBar(this);
    tabs_->setObjectName("1220");
    list_ = new mdDoorThumbnailList(106, 80, this);
    list_->setObjectName("1804");
    list_->controlId = 1804;
    list_->captionLines = 1;
    list_->setMinimumHeight(180);
    // The tab's index is used as the list's category number, so tabs and categories must be added
    // in the same order.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int t) { OnCategoryTab(t); });
    list_->notify = [this](int code, int) {
        if (code == kNotifyLeftPress) {
            SelectWindowFile(true);
            OnSetActive();
        }
    };
    info_ = new QPlainTextEdit(this);
    info_->setObjectName("1618");
    info_->setMaximumHeight(72);
    info_->setReadOnly(true);
    auto* group = new QGroupBox("窓のサイズと位置", this);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* form = new QFormLayout(group);
    for (auto [edit, id] : {std::pair{&width_, "1040"}, {&height_, "1042"}, {&sill_, "1043"}}) {
        auto* size = new CEditKFCall(group);
        size->setObjectName(id);
        size->rangeCheck = [this](CEditKFCall* e) { OnRangeCheckRequest(e); };
        // The filter notes whether Tab was the last key, which OnRangeCheckRequest needs to tell
        // tabbing from clicking.
        size->installEventFilter(this);
        *edit = size;
    }
    // Each size edit has its unit beside it.
    const auto withUnit = [group](QLineEdit* edit) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(new QLabel("mm", group));
        return row;
    };
    form->addRow("幅(&W):", withUnit(width_));
    form->addRow("高さ(&H):", withUnit(height_));
    form->addRow("床からの高さ(&L):", withUnit(sill_));
    auto* restore = restore_button_ = new QPushButton("元のサイズに戻す(&R)", group);
    restore->setObjectName("1621");
    form->addRow(restore);
    connect(restore, &QPushButton::clicked, this, [this] { RestoreSizes(); });
    const std::pair<QLineEdit*, SizeField> fields[] = {
        {width_, kWidth}, {height_, kHeight}, {sill_, kSill}};
    // textEdited fires for the user's typing only, so ShowSizes can fill the edits without coming
    // back here.
    for (const auto& [edit, field] : fields)
        connect(edit, &QLineEdit::textEdited, this, [this, f = field] { OnSizeEdited(f); });
    auto* outer = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    layout->addWidget(tabs_);
    layout->addWidget(list_, 1);
    layout->addWidget(info_);
    layout->addWidget(group);
    layout->addWidget(new QLabel("※イメージ合わせの参考としてプレビューされますが、カーテンと"
                                 "一緒に保存はされません。",
                                 this));
    outer->addLayout(layout, 1);
    preview_ = new CPreviewArea(this);
    // The part is looked up on each call, as the record may hold another one by then; 0 stands for
    // no sheet.
    preview_->rotationPart = [this] {
        CDrapewizardBase* sheet = SheetOf(this);
        return sheet ? sheet->record().sets[0].previewParts[0] : int32_t(0);
    };
    auto* front = new QPushButton("正面から見る(&G)", this);
    front->setObjectName("1780");
    // Activating the page again sets the camera back to its place in front of the wall.
    connect(front, &QPushButton::clicked, this, [this] {
        if (previewOpen_)
            OnSetActive();
    });
    // The tool buttons keep the row they share with the settings page's undo and redo: slots
    // 28 pixels apart, the last one ending 2 pixels before the preview's right edge, the row's
    // top 30 pixels above the preview.
    auto* buttons = preview_->MakeToolButtons(this);
    buttons->setSpacing(kToolSlotPitch - kToolButtonSize.width());
    buttons->setContentsMargins(0, 0, 2, 0);
    auto* tools = new QHBoxLayout;
    tools->addWidget(front);
    tools->addStretch();
    tools->addLayout(buttons);
    tools->setAlignment(buttons, Qt::AlignBottom);
    auto* right = new QVBoxLayout;
    right->setSpacing(kToolRowAbovePreview - kToolButtonSize.height());
    right->addLayout(tools);
    right->addWidget(preview_, 1);
    outer->addLayout(right, 1);
}

// When the sheet itself is destroyed, its child pages go after its own destructor has run. SheetOf
// then finds no sheet, and nothing is left to do here because that destructor has already closed
// the active preview.
CCrtSelWinNewPage::~CCrtSelWinNewPage() {
    if (CDrapewizardBase* sheet = SheetOf(this); sheet && previewOpen_ && previewRecord_)
        sheet->EndPagePreview(*previewRecord_, *preview_);
}

// Brings the preview up to date: opens it if need be, loads the window part, sets the camera and
// shows the sizes. It does nothing until InitialiseOnScreen has read the library.
void CCrtSelWinNewPage::OnSetActive() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || !initialised_)
        return;
    // Held false while the page is being set up, so that no room is built halfway; the queued call
    // below builds it.
    active_ = false;
    if (!previewOpen_) {
        if (!previewRecord_)
            previewRecord_ = std::make_unique<PreviewRecord>();
        // A failed opening leaves the flag false, so the next activation tries again.
        previewOpen_ = sheet->OpenPagePreview(*previewRecord_, *preview_);
    }
    sheet->builder().LoadWindowPart();
    SetPreviewCamera();
    // The mouse mode is the user's choice: only the start and "next" put it back to rotating.
    preview_->UpdateModeButtons();
    ShowSizes();
    active_ = true;
    // The room around the window is built from the event loop, after the page is on show.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The page may have been left by now. validatePage has then cleared active_, and
            // ApplyWindowToWizard stores the record without building a room.
            SetPreviewCamera();
            ApplyWindowToWizard(false);
        },
        Qt::QueuedConnection);
    preview_->setFocus();
}

// Copies the selected window and the working sizes into the record, then rebuilds the room. With
// nothing selected the record keeps its own window.
void CCrtSelWinNewPage::ApplyWindowToWizard(bool renewWindow) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtDataList& r = sheet->record();
    const int selected = list_->GetCurSel();
    r.StoreWindow(selected >= 0 ? list_->GetItemPath(selected) : r.windowPath, sizes_.height,
                  sizes_.width, sizes_.depth, sizes_.sill, r.ceilingHeight);
    if (!active_)
        return;
    sheet->builder().BuildPreviewRoom(renewWindow ? 1 : 0);
    preview_->update();
}

void CCrtSelWinNewPage::initializePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    if (!initialised_) {
        // The library is read from the event loop, so that the wizard is on screen while it
        // reads; activations before that have nothing to show.
        if (!initialisePosted_) {
            // Set at once, so that a second call before the event loop runs does not queue the
            // reading twice.
            initialisePosted_ = true;
            QMetaObject::invokeMethod(this, [this] { InitialiseOnScreen(); }, Qt::QueuedConnection);
        }
        return;
    }
    const CCrtDataList& r = sheet->record();
    // Returning to the page takes the record's sizes but leaves restore_ alone, so the restore
    // button still leads back to the sizes of the loaded window.
    sizes_ = {r.height, r.width, r.depth, r.sillHeight};
    OnSetActive();
}

// Runs either from the event loop or from validatePage, whichever comes first; the other call
// finds initialised_ set and returns.
void CCrtSelWinNewPage::InitialiseOnScreen() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || initialised_)
        return;
    const CCrtDataList& r = sheet->record();
    const WaitPointer wait;
    // The list is consumed on reading, so it is read once per run.
    usedWindows_ = ReadUsedWindows();
    restore_ = {r.height, r.width, r.depth, r.sillHeight};
    sizes_ = restore_;
    FillWindowCategories();
    // Must be set before OnSetActive, which returns early without it.
    initialised_ = true;
    // A plain start offers the library's own sizes; a handed window keeps the caller's.
    SelectWindowFile(App().startMode == 0);
    OnSetActive();
}

// Fills the list and the tab bar side by side: windows in use, the user's own parts, then the
// library folders. The first two appear only when they hold something, so the numbers of the
// folder categories vary.
void CCrtSelWinNewPage::FillWindowCategories() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet || App().dataFolder.empty())
        return;
    const std::string root =
        platform::ResolveCase(platform::JoinPath(App().dataFolder, "PARTS/Window"));
    // Adding the first tab to an empty bar changes the current index, which would start
    // OnCategoryTab while the list is still being filled.
    const QSignalBlocker block(tabs_);
    if (!usedWindows_.empty() && list_->AddListCategory("使用中", usedWindows_) > 0)
        tabs_->insertTab(0, "使用中");
    std::vector<std::string> own;
    const std::string mine = platform::JoinPath(root, "99Myprts");
    QStringList mineListed = QDir(Q(mine)).entryList({"*.k3d", "*.K3D"}, QDir::Files, QDir::NoSort);
    platform::SortFolderNames(mineListed);
    for (const QString& n : mineListed)
        own.push_back(platform::JoinPath(mine, S(n)));
    if (!own.empty()) {
        // The count before adding serves twice: it shows whether the list took the category, and
        // it is the index the matching tab must get.
        const int before = int(list_->categories().size());
        if (list_->AddListCategory("お気に入り", own) > before)
            tabs_->insertTab(before, "お気に入り");
    }
    // Only categories from here on still lack a tab.
    const int first = int(list_->categories().size());
    list_->AddFolderCategories(root);
    for (size_t i = size_t(first); i < list_->categories().size(); ++i)
        tabs_->addTab(Q(list_->categories()[i]->displayName));
    // A handed window is looked up by its path, so the page opens on its category; a path that is
    // not found falls back to the first.
    const std::string path = App().startMode == 0 ? root : sheet->record().windowPath;
    int category = list_->FindCategoryOfPath(path);
    if (category < 0)
        category = 0;
    tabs_->setCurrentIndex(category);
    // The last category hides one of its folders. The exclusions are set ahead of SelectCategory,
    // here as in OnCategoryTab.
    if (category == tabs_->count() - 1)
        list_->exclusions = {"07天窓"};
    else
        list_->exclusions.clear();
    list_->SelectCategory(category);
    // FindItem's negative answer becomes 0, the first window.
    const int item = std::max(list_->FindItem(path), 0);
    if (list_->count() > 0) {
        const QSignalBlocker quiet(list_);
        list_->SetCurSel(item);
        list_->EnsureVisible(item);
    }
}

void CCrtSelWinNewPage::OnCategoryTab(int tab) {
    // QTabBar reports -1 when no tab is current.
    if (tab < 0)
        return;
    const WaitPointer wait;
    list_->exclusions.clear();
    if (tab == tabs_->count() - 1)
        list_->exclusions = {"07天窓"};
    list_->SelectCategory(tab);
    // The order matters: the sizes of the newly selected window are read first, stored in the
    // record next, and only then shown in the preview.
    LoadWindowSizes();
    StoreSizes();
    OnSetActive();
}

// Shows the selected part's text and takes its sizes. With keepFileSizes the sizes read from the
// file stand; without it the record's sizes replace them, as a handed window needs.
void CCrtSelWinNewPage::SelectWindowFile(bool keepFileSizes) {
    CDrapewizardBase* sheet = SheetOf(this);
    const int selected = list_->GetCurSel();
    const std::string path = selected >= 0 ? list_->GetItemPath(selected)
                             : sheet        ? sheet->record().windowPath
                                            : std::string();
    std::string text = "\r\n";
    PartsInfoRecord info;
    if (!path.empty() && platform::FileExists(path) && LoadPartsInfo(path, info)) {
        QString t = Q(info.texts[0] + "\r\n");
        // The unit is joined to its number first, because the next line turns each blank into a
        // line break: "A 1200 円" becomes "A" and "1200円", not three lines.
        t.replace(" 円", "円");
        t.replace(" ", "\r\n");
        text = S(t);
    }
    info_->setPlainText(Q(text));
    width_->setFocus();
    if (selected >= 0)
        LoadWindowSizes();
    if (!sheet)
        return;
    CCrtDataList& r = sheet->record();
    // LoadWindowSizes has just put the file's sizes into sizes_ and restore_; both are overwritten
    // here.
    if (!keepFileSizes) {
        sizes_ = restore_ = {r.height, r.width, r.depth, r.sillHeight};
        ShowSizes();
    }
    // A newly picked window starts with the default ceiling again, whereas StoreSizes passes on
    // the record's ceiling.
    r.StoreWindow(selected >= 0 ? path : r.windowPath, sizes_.height, sizes_.width, sizes_.depth,
                  sizes_.sill, App().defaultCeiling);
}

// Reads the selected part's sizes into sizes_ and makes them the ones to restore. With no
// selection or an unreadable part the last restorable sizes come back.
void CCrtSelWinNewPage::LoadWindowSizes() {
    const int selected = list_->GetCurSel();
    PartsInfoRecord info;
    if (selected < 0 || !LoadPartsInfo(list_->GetItemPath(selected), info)) {
        sizes_ = restore_;
    } else {
        // Sizes runs height, width, depth, sill, while the extents are taken as 2, 0 and 1.
        // Fractions are cut off: 1200.7 becomes 1200.
        sizes_ = {std::floor(info.extent[2]), std::floor(info.extent[0]),
                  std::floor(info.extent[1]), info.mountingHeight};
        if (CDrapewizardBase* sheet = SheetOf(this)) {
            CCrtDataList& r = sheet->record();
            // The shape analysis has the last word on height and width; depth and sill go the
            // other way, from the file into the analysis.
            AnalyseWindowShape(sizes_.height, sizes_.width, list_->GetItemPath(selected), r);
            sizes_.height = r.analysis.height;
            sizes_.width = r.analysis.width;
            r.analysis.depth = sizes_.depth;
            r.analysis.sillHeight = sizes_.sill;
        }
        restore_ = sizes_;
    }
    ShowSizes();
}

// Goes from field to record in steps that each may keep the page: every edited field must hold a
// number, a failure already reported must be mended, and all ranges must hold. Only then is the
// record written and the preview given up.
bool CCrtSelWinNewPage::validatePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return false;
    // "Next" reached before the event loop ran (a scripted press): the page is read first.
    if (!initialised_ && initialisePosted_)
        InitialiseOnScreen();
    // A size field the user emptied holds no number: "next" asks for one instead of going on
    // with a value the field no longer shows.
    for (QLineEdit* edit : {width_, height_, sill_}) {
        // A text equal to the one last shown was not touched, so it needs no check.
        const QVariant shown = edit->property(kShownText);
        double typed = 0;
        if (!(shown.isValid() && shown.toString() == edit->text()) &&
            !ExchangeNumberField(edit, true, typed))
            return false;
    }
    ReadSizes();
    // A reported failure stands until its own field is mended.
    if (failing_) {
        // Checks just the field that failed before and stays on the page without a second message.
        const int still = failing_ == width_    ? CheckWidthRange()
                          : failing_ == height_ ? CheckHeightRange()
                                                : CheckSillHeightRange();
        if (still)
            return false;
        failing_ = nullptr;
    }
    if (QLineEdit* failing = CheckWindowRanges()) {
        failing_ = failing;
        ReportRangeFailure();
        return false;
    }
    CCrtDataList& r = sheet->record();
    r.StoreWindowAll(r.windowPath, sizes_.height, sizes_.width, sizes_.depth, sizes_.sill);
    // A narrow window suggests a blind, once per run and only in a plain start.
    if (!firstNextDone_ && App().startMode == 0 && r.analysis.width > 0 && r.analysis.width < 800 &&
        std::fabs(r.analysis.width - 800) > 0.1) {
        // A width of 600 gets here, while 799.95 counts as 800 and does not. The kind is entered
        // in the record, in the selection and in the first set, so that they agree.
        r.kindCode = 10;
        SelectCurtainKindAt(r, 10);
        r.sets[0].kindCode = 10;
    }
    // Set for a wide window too, so a narrower one chosen after going back no longer changes the
    // kind.
    firstNextDone_ = true;
    if (previewOpen_ && previewRecord_) {
        sheet->builder().DeleteWindowPart();
        // Each preview uses the same work folder, so this one must end before the next page opens
        // its own. Views and folder go but the scene stays open, which lets the window part be
        // loaded again below.
        sheet->EndPagePreview(*previewRecord_, *preview_);
        previewOpen_ = false;
    }
    active_ = false;
    preview_->mouseMode = 1;
    // The settings page shows the window in its room.
    sheet->builder().LoadWindowPart();
    return true;
}

// Takes a path and sizes as given, without reading the part; the sizes also become the ones to
// restore. Without a sheet only the edits change.
void CCrtSelWinNewPage::SelectWindow(const std::string& path, const Sizes& sizes) {
    sizes_ = restore_ = sizes;
    ShowSizes();
    if (CDrapewizardBase* sheet = SheetOf(this)) {
        sheet->record().StoreWindow(path, sizes_.height, sizes_.width, sizes_.depth, sizes_.sill,
                                    App().defaultCeiling);
        info_->setPlainText(Q(platform::FileNamePart(path)));
    }
}

// Runs on each keystroke. Typing 1500 into an empty field passes through 1, which is below the
// lower bound of 10 and is not stored, then 15, 150 and 1500, which are.
void CCrtSelWinNewPage::OnSizeEdited(SizeField field) {
    const Sizes old = sizes_;
    ReadSizes();
    double before = 0, after = 0;
    int failed = 0;
    switch (field) {
    case kWidth:
        before = old.width, after = sizes_.width, failed = CheckWidthRange();
        break;
    case kHeight:
        before = old.height, after = sizes_.height, failed = CheckHeightRange();
        break;
    case kSill:
        before = old.sill, after = sizes_.sill, failed = CheckSillHeightRange();
        break;
    }
    // An out-of-range value is reported when "next" is pressed; until then the record keeps
    // the last good sizes.
    if (std::fabs(after - before) >= 0.1 && !failed)
        StoreSizes();
}

// Shows before it stores, so the edits and the record both end up with the restored sizes.
void CCrtSelWinNewPage::RestoreSizes() {
    sizes_ = restore_;
    ShowSizes();
    StoreSizes();
}

// Returns nonzero for a value out of range: with a lower bound of 10, 9.95 passes and 9.8 fails.
// The bounds are kept for ReportRangeFailure, which prints those of the latest check.
int CCrtSelWinNewPage::CheckRange(double value, double lower, double upper) {
    lower_ = lower;
    upper_ = upper;
    // A tenth of a millimetre beyond a bound is still the bound: the edits show whole numbers.
    return (value < lower && lower - value > 0.1) || (value > upper && value - upper > 0.1);
}

int CCrtSelWinNewPage::CheckWidthRange() {
    return CheckRange(sizes_.width, 10, 1000000);
}

int CCrtSelWinNewPage::CheckHeightRange() {
    return CheckRange(sizes_.height, 10, 1000000);
}

// The sill may be 0, a window that reaches the floor; width and height need at least 10.
int CCrtSelWinNewPage::CheckSillHeightRange() {
    return CheckRange(sizes_.sill, 0, 1000000);
}

// Stops at the first failure, so that lower_ and upper_ still belong to the field it returns.
QLineEdit* CCrtSelWinNewPage::CheckWindowRanges() {
    if (CheckWidthRange())
        return width_;
    if (CheckHeightRange())
        return height_;
    if (CheckSillHeightRange())
        return sill_;
    return nullptr;
}

// Called when a size edit loses the focus, and again by the sheet when the user chose not to
// cancel after all.
void CCrtSelWinNewPage::OnRangeCheckRequest(QLineEdit* edit) {
    // The report's own box takes the focus; one failure is reported at a time.
    if (reporting_ || (failing_ && failing_ != edit))
        return;
    QWidget* next = QApplication::focusWidget();
    CDrapewizardBase* sheet = SheetOf(this);
    if (sheet) {
        // On the way to the cancel button the check is put off and the edit remembered, so no
        // range message comes before the question about quitting. If the user stays, the sheet
        // sets recheck and calls again; that flag keeps this second call from being put off too,
        // as the focus may still be on the button.
        if (next && next == sheet->button(QWizard::CancelButton) && !sheet->recheck) {
            sheet->skippedCheck = edit;
            return;
        }
        sheet->skippedCheck = nullptr;
    }
    failing_ = nullptr;
    ReadSizes();
    int failed = edit == width_    ? CheckWidthRange()
                 : edit == height_ ? CheckHeightRange()
                                   : CheckSillHeightRange();
    // A click on the restore button mends the value; tabbing onto it does not.
    if (failed && next == restore_button_ && !lastKeyTab_)
        failed = 0;
    lastKeyTab_ = false;
    if (failed) {
        failing_ = edit;
        // Reported from the event loop, so the focus change that led here is over before the box
        // opens and the focus is moved back.
        QTimer::singleShot(0, this, [this] { ReportRangeFailure(); });
    } else if (sheet) {
        sheet->recheck = false;
    }
}

void CCrtSelWinNewPage::ReportRangeFailure() {
    // The failure may have been cleared between queueing the report and running it.
    if (!failing_ || reporting_)
        return;
    if (CDrapewizardBase* sheet = SheetOf(this))
        sheet->recheck = false;
    reporting_ = true;
    // The bounds are passed as whole numbers, since arg() would write the double 1000000 as
    // "1e+06".
    rt::MsgBox(QString("入力値が作成可能な形状の許容範囲を超えました。\n"
                       "入力値は %1 ～ %2 の範囲で指定してください。")
                   .arg(static_cast<long long>(lower_))
                   .arg(static_cast<long long>(upper_)),
               platform::MB_ICONEXCLAMATION, "入力値範囲オーバー");
    reporting_ = false;
    // failing_ stays set, so the other fields are not checked until this one is mended. Selecting
    // the text lets the next key replace the wrong value.
    failing_->setFocus();
    failing_->selectAll();
}

// Only notes the key and passes the event on; a key other than Tab clears the note.
bool CCrtSelWinNewPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        lastKeyTab_ = IsTabKeyPress(event);
    return QWizardPage::eventFilter(watched, event);
}

bool IsTabKeyPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only after the type test above. Qt reports Shift+Tab as Key_Backtab.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void CCrtSelWinNewPage::ReadSizes() {
    // Only changed fields are read back: a shown whole number must not round a kept fraction.
    const std::pair<QLineEdit*, double*> fields[] = {
        {width_, &sizes_.width}, {height_, &sizes_.height}, {sill_, &sizes_.sill}};
    for (const auto& [edit, value] : fields) {
        const QVariant shown = edit->property(kShownText);
        // A width of 1200.4 is shown as "1200"; as long as that text stands, 1200.4 is kept
        // instead of being read back as 1200.
        if (shown.isValid() && shown.toString() == edit->text())
            continue;
        *value = NumberOr(edit, *value);
        // Once changed, the field is the user's until the page shows sizes again.
        edit->setProperty(kShownText, QVariant());
    }
}

void CCrtSelWinNewPage::ShowSizes() {
    // Whole millimetres are shown; the record keeps what was typed.
    const std::pair<QLineEdit*, double> fields[] = {
        {width_, sizes_.width}, {height_, sizes_.height}, {sill_, sizes_.sill}};
    for (const auto& [edit, value] : fields) {
        SetWindowTextIfChanged(edit, FormatWholeNumber(value));
        // Taken from the edit itself, so that the comparison in ReadSizes is with the text the
        // edit really holds. The depth has no field and stays as it is in sizes_.
        edit->setProperty(kShownText, edit->text());
    }
}

void CCrtSelWinNewPage::StoreSizes() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtDataList& r = sheet->record();
    // The window is the list's: a new category shows its first window. With nothing to pick
    // the window the record had stays.
    const int selected = list_->GetCurSel();
    const std::string path = selected >= 0 ? list_->GetItemPath(selected) : r.windowPath;
    // Edits keep the room: the ceiling only rises when the window would pierce it.
    r.StoreWindow(path, sizes_.height, sizes_.width, sizes_.depth, sizes_.sill, r.ceilingHeight);
    // Before the page is active only the record is written; OnSetActive brings the room later.
    if (active_) {
        sheet->builder().BuildPreviewRoom(1);
        preview_->update();
    }
}

// --- curtain settings page ----------------------------------------------------------------

// --- finish page --------------------------------------------------------------------------

CCrtFinishPage::CCrtFinishPage(QWidget* parent) : QWizardPage(parent) {
    setObjectName("CCrtFinishPage");
    setTitle("商品情報の入力、カーテンの保存");
    setSubTitle("カーテンを保存します。");
    auto* fileName = NamedEdit("1117", this);
    // The parts library keeps file names short and free of path and wildcard signs.
    fileName->byteLimit = 12;
    // Turns on the dropping of the signs listed for file names when the edit converts its text.
    fileName->fileName = true;
    fileName_ = fileName;
    category_ = new QComboBox(this);
    category_->setObjectName("1061");
    subcategory_ = new QComboBox(this);
    subcategory_->setObjectName("1062");
    // The maker's name is taken as typed.
    maker_ = NamedEdit<QLineEdit>("1006", this);
    series_ = NamedEdit("1010", this);
    product_ = NamedEdit("1096", this);
    model_ = NamedEdit("1099", this);
    colour_ = NamedEdit("1112", this);
    price_ = NamedEdit<CEditNumeric>("1013", this);
    price_->setAlignment(Qt::AlignRight);
    // Twenty bytes with the unit.
    price_->setMaxLength(20 - 2);
    material_ = NamedEdit("1019", this);
    features_ = new QPlainTextEdit(this);
    features_->setObjectName("1114");
    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName("1116");

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow("ファイル名(&F):", fileName_);
    top->addRow(new QLabel("※必須( 全角6文字/半角12文字以内 )", this));
    layout->addLayout(top);
    auto* place = new QGroupBox("保存先の分類を指定  ※必須", this);
    auto* placeForm = new QFormLayout(place);
    placeForm->addRow("大分類(&1):", category_);
    placeForm->addRow("小分類(&2):", subcategory_);
    layout->addWidget(place);
    auto* details = new QGroupBox("詳細情報", this);
    auto* detailForm = new QFormLayout(details);
    detailForm->addRow(new QLabel("※情報を入力する場合のみ下記項目に記入してください。", details));
    detailForm->addRow(new QLabel(
        "※「,」「。」「；」(全角半角両方)および「－」(全角のみ)は入力できません。", details));
    detailForm->addRow(new QLabel("※カタカナは［メーカー名］の項目では全角半角両方、それ以外の項目は\n"
                                  "\u3000半角のみが入力できます。",
                                  details));
    detailForm->addRow("メーカー名(&M):", maker_);
    detailForm->addRow("シリーズ(&S):", series_);
    detailForm->addRow("品名(&T):", product_);
    detailForm->addRow("型番(&P):", model_);
    detailForm->addRow("色(&O):", colour_);
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(price_);
    priceRow->addWidget(new QLabel("円", details));
    detailForm->addRow("金額(&R):", priceRow);
    detailForm->addRow("特徴(&E):", features_);
    detailForm->addRow("材質(&L):", material_);
    detailForm->addRow("備考(&N):", remarks_);
    detailForm->addRow(new QLabel("※[備考]欄には、ここで記入された内容以外にも、サイズやデザインに\n"
                                  "\u3000関する情報の一部が、自動的に書き込まれます。",
                                  details));
    layout->addWidget(details);
    connect(category_, &QComboBox::currentIndexChanged, this,
            [this](int index) { OnCategoryChanged(index); });

    // The texts are converted as they are typed, so a field shows what will be stored; pairs
    // of fields share one byte limit.
    connect(fileName_, &QLineEdit::textChanged, this, [this] {
        // Converted before cutting, as the half-width text may fit where the typed one did not.
        LiveConvert(fileName_, true);
        CutField(fileName_, 12);
    });
    connect(maker_, &QLineEdit::textChanged, this, [this] { CutField(maker_, 100); });
    connect(model_, &QLineEdit::textChanged, this, [this] {
        LiveConvert(model_, false);
        CutField(model_, 54);
    });
    // Each pair is listed in both directions, because typing in either field shrinks what the
    // other may hold: with 51 bytes shared, 20 in the series leave 31 for the product name.
    const std::tuple<QLineEdit*, QLineEdit*, int> pairs[] = {
        {series_, product_, 51}, {product_, series_, 51}, {colour_, material_, 52},
        {material_, colour_, 52}};
    for (const auto& [field, partner, limit] : pairs)
        connect(field, &QLineEdit::textChanged, this, [this, f = field, o = partner, l = limit] {
            // The field is converted and cut to what its partner leaves, and only its final length
            // then sets the partner's limit.
            LiveConvert(f, false);
            LimitPairLength(f, S(o->text()), l);
            SetPartnerLimit(o, S(f->text()), l);
        });
    for (auto [field, partner] : {std::pair{features_, remarks_}, std::pair{remarks_, features_}})
        connect(field, &QPlainTextEdit::textChanged, this,
                [this, f = field, o = partner] { LiveConvertText(f, o, 100); });
}

void CCrtFinishPage::LiveConvert(QLineEdit* edit, bool fileName) {
    const std::string text = S(edit->text());
    int caret = edit->cursorPosition();
    const std::string converted = ConvertToHalfWidth(text, fileName, &caret);
    if (converted == text)
        return;
    // Without the block setText would emit textChanged and start the same handler again. setText
    // also moves the caret to the end, so it is put back afterwards.
    const QSignalBlocker block(edit);
    edit->setText(Q(converted));
    edit->setCursorPosition(caret);
}

void CCrtFinishPage::CutField(QLineEdit* edit, int limit) {
    const std::string text = S(edit->text());
    const std::string cut = CutToByteLimit(text, limit);
    if (cut == text)
        return;
    // The caret may have stood in the part that was cut off.
    const int caret = std::min(edit->cursorPosition(), int(Q(cut).size()));
    const QSignalBlocker block(edit);
    edit->setText(Q(cut));
    edit->setCursorPosition(caret);
}

int CCrtFinishPage::ByteLength(const std::string& text) {
    return int(acp::EncodedLength(text));
}

void CCrtFinishPage::LimitPairLength(QLineEdit* edit, const std::string& partner, int limit) {
    // Not below 0, as CutToByteLimit takes a negative limit for none; a partner that uses up all
    // the bytes leaves this field empty.
    CutField(edit, std::max(limit - ByteLength(partner), 0));
}

// Lowers the limit the partner's own key and paste checks use. Here too 0 blocks typing, while a
// negative value would lift the limit.
void CCrtFinishPage::SetPartnerLimit(QLineEdit* partner, const std::string& text, int limit) {
    if (auto* dc = dynamic_cast<CEditDCItem*>(partner))
        dc->byteLimit = std::max(limit - ByteLength(text), 0);
}

// Does in one step for the multi-line boxes what LiveConvert and LimitPairLength do for the line
// edits. Line breaks are among the dropped signs, so the text ends up as one line.
void CCrtFinishPage::LiveConvertText(QPlainTextEdit* edit, QPlainTextEdit* partner, int limit) {
    const std::string text = S(edit->toPlainText());
    int caret = edit->textCursor().position();
    std::string converted = ConvertToHalfWidth(text, false, &caret);
    converted = CutToByteLimit(converted,
                               std::max(limit - ByteLength(S(partner->toPlainText())), 0));
    if (converted == text)
        return;
    const QSignalBlocker block(edit);
    edit->setPlainText(Q(converted));
    QTextCursor cursor = edit->textCursor();
    // The caret was worked out before the cut and may lie beyond the shortened text.
    cursor.setPosition(std::clamp(caret, 0, int(Q(converted).size())));
    edit->setTextCursor(cursor);
}

void CCrtFinishPage::initializePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    const CCrtBaseData& set = sheet->record().sets[0];
    // The folders are read again on each entry to the page.
    FilterStorageCategories(set.kindCode, *sheet);
    std::vector<std::string> names;
    ListStorageCategories(names, *sheet);
    // Clearing and refilling the box would otherwise run OnCategoryChanged, which overwrites the
    // stored category and subcategory before they are shown.
    const QSignalBlocker block(category_);
    category_->clear();
    for (const std::string& n : names)
        category_->addItem(Q(n));
    // A stored index past the end of the list selects nothing, and validatePage then asks for a
    // category.
    category_->setCurrentIndex(set.storageCategory < int(names.size()) ? set.storageCategory : -1);
    std::vector<std::string> subs;
    ListStorageSubcategories(category_->currentIndex(), *sheet, subs);
    subcategory_->clear();
    for (const std::string& n : subs)
        subcategory_->addItem(Q(n));
    subcategory_->setCurrentIndex(set.storageSubcategory < int(subs.size()) ? set.storageSubcategory
                                                                            : -1);
    subcategory_->setEnabled(!subs.empty());
    // The text signals are not blocked, so stored values that change a field are converted, cut
    // and counted against the pair limits like typed ones.
    fileName_->setText(Q(set.fileName));
    maker_->setText(Q(set.makerName));
    series_->setText(Q(set.series));
    product_->setText(Q(set.productName));
    model_->setText(Q(set.modelNumber));
    colour_->setText(Q(set.colour));
    price_->setText(Q(set.price));
    features_->setPlainText(Q(set.features));
    material_->setText(Q(set.material));
    remarks_->setPlainText(Q(set.remarks));
}

// Keeps the record and the second box in step with the first. An index of -1 yields no
// subcategories, which leaves the second box empty and disabled.
void CCrtFinishPage::OnCategoryChanged(int index) {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    if (index == set.storageCategory)
        return;
    set.storageCategory = index;
    std::vector<std::string> subs;
    ListStorageSubcategories(index, *sheet, subs);
    subcategory_->clear();
    for (const std::string& n : subs)
        subcategory_->addItem(Q(n));
    // Stands even when there is no subcategory: GetStorageFolder falls back to the category's own
    // folder for an index outside the list.
    set.storageSubcategory = 0;
    subcategory_->setCurrentIndex(subs.empty() ? -1 : 0);
    subcategory_->setEnabled(!subs.empty());
}

// Copies the fields as they stand, with no check; validatePage judges the record afterwards.
void CCrtFinishPage::StoreFinishInputs() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return;
    CCrtBaseData& set = sheet->record().sets[0];
    set.fileName = S(fileName_->text());
    set.storageCategory = category_->currentIndex();
    set.storageSubcategory = subcategory_->currentIndex();
    set.makerName = S(maker_->text());
    set.series = S(series_->text());
    set.productName = S(product_->text());
    set.modelNumber = S(model_->text());
    set.colour = S(colour_->text());
    set.price = S(price_->text());
    set.priceUnit = "円";
    set.features = S(features_->toPlainText());
    set.material = S(material_->text());
    set.remarks = S(remarks_->toPlainText());
}

// QWizard calls this on going back. What was typed goes into the record, from which initializePage
// fills the page again.
void CCrtFinishPage::cleanupPage() {
    StoreFinishInputs();
}

// Ignores case: "con", "COM1" and "lpt12" are reserved, "COMA" and "CON1" are not.
bool CCrtFinishPage::IsReservedDeviceName(const std::string& name) {
    std::string upper = name;
    // The cast matters for names outside ASCII, whose bytes may be negative as char; toupper is
    // undefined for those.
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "CON" || upper == "AUX" || upper == "PRN" || upper == "NUL")
        return true;
    // Without the length test a bare "COM" would pass for reserved, as all_of is true for an empty
    // range.
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0))
        return false;
    return std::all_of(upper.begin() + 3, upper.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Converts and stores the fields, checks the file name, then saves by one of two ways. The page
// stays whenever a name or category is missing or the user declines in a dialog.
bool CCrtFinishPage::validatePage() {
    CDrapewizardBase* sheet = SheetOf(this);
    if (!sheet)
        return false;
    // Text that never lost the focus is converted too.
    for (auto [edit, fileName] : {std::pair{fileName_, true}, {series_, false}, {product_, false},
                                  {model_, false}, {colour_, false}, {material_, false}}) {
        // The maker's name and the price are left out: the one is kept as typed, the other holds
        // digits only.
        const std::string text = S(edit->text());
        if (const std::string c = ConvertToHalfWidth(text, fileName); c != text)
            edit->setText(Q(c));
    }
    for (QPlainTextEdit* edit : {features_, remarks_}) {
        const std::string text = S(edit->toPlainText());
        if (const std::string c = ConvertToHalfWidth(text, false); c != text)
            edit->setPlainText(Q(c));
    }
    // Stored before the checks, which read the record and not the fields; input survives even when
    // a check fails.
    StoreFinishInputs();
    const CCrtBaseData& set = sheet->record().sets[0];
    if (set.fileName.empty()) {
        rt::MsgBox("ファイル名を指定してください。", platform::MB_ICONEXCLAMATION);
        return false;
    }
    if (IsReservedDeviceName(set.fileName)) {
        rt::MsgBox(Q(set.fileName) + "\nこのファイル名は Windows による使用のために予約されて"
                                     "います。\n別のファイル名を選んでください。",
                   platform::MB_ICONEXCLAMATION);
        return false;
    }
    // Shift and Ctrl with the button: another folder, the name as typed on the page.
    if ((QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ==
        (Qt::ShiftModifier | Qt::ControlModifier)) {
        ui::CommonDialogRequest request;
        request.kind = ui::CommonDialogKind::Save;
        request.owner = sheet;
        request.defaultExt = "k3d";
        request.fileName = Q(set.fileName + ".k3d");
        request.filter = "K3Dﾌｧｲﾙ(*.k3d)|*.k3d||";
        request.overwritePrompt = true;
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(request);
        if (!reply.accepted || reply.paths.isEmpty())
            return false;
        // Only the folder is taken from the dialog's answer. Saving with true leaves out the
        // hand-off file and the message to the calling window.
        sheet->SaveCurtainModel(platform::DirPart(S(reply.paths.front())), set.fileName, true);
        return true;
    }
    std::string folder;
    // Without a category there is no folder of the library to save into.
    if (!GetStorageFolder(*sheet, folder, set.storageCategory, set.storageSubcategory)) {
        rt::MsgBox("保存先の分類を指定してください。", platform::MB_ICONEXCLAMATION);
        return false;
    }
    // The user's own parts: in a folder installed for every user, the user's copy of it.
    folder = UserCopyPath(folder);
    platform::MakeDirs(folder);
    // Looked for in the user's copy of the folder, as that is where the file will be written.
    const std::string path = platform::JoinPath(folder, set.fileName + ".k3d");
    if (platform::FileExists(path) &&
        rt::MsgBox("指定されたファイル名は既に存在します。上書きしてよろしいですか？",
                   platform::MB_OKCANCEL | platform::MB_ICONQUESTION) != platform::IDOK)
        return false;
    // With false the save also writes the hand-off file, if a folder for it was given, and posts
    // the finished message to the caller's window.
    sheet->SaveCurtainModel(folder, set.fileName, false);
    return true;
}

} // namespace drapewiz

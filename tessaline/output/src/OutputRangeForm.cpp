/*
 * Shows one modal window with two pages: page 0 lists the registered ranges, page 1 names and
 * registers the range just entered. The ranges themselves belong to the editor, and a list row is
 * used directly as the editor's range index, so both must change together. Choosing new, edit,
 * output or back closes the window through Finish, and Execute returns the command. The chosen
 * range is passed on as the editor's target range. Deleting and registering keep the window open.
 */
#include "output/OutputRangeForm.h"

#include "output/OutPutRange.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/QW_GDIPLUS.h"

#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_screen.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace tessaline {

namespace {

OutPutRange& Editor() {
    return MainWindow::m_clsOutputRange();
}

int32_t Ask(const QString& text) {
    return rt::MsgBox(text, platform::MB_YESNO | platform::MB_ICONQUESTION, Shell().AppProductName);
}

// Shows the hourglass while a registration renders its preview.
struct WaitPointer {
    // Override cursors form a stack in Qt, so each one set must be restored exactly once. The
    // destructor does this on every way out of the scope.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

OutputRangeForm::OutputRangeForm() : Form(QStringLiteral("OutputRangeForm")) {}

void OutputRangeForm::CreateControls() {
    // Large fonts take a smaller size, so the labels keep to their fixed places.
    const int labelFont = rt::ScreenFontPoints(9);
    // Boxes 0 and 1 hold the two pages and box 4 the register page's button row; ShowPage switches
    // them by these indexes.
    auto box = [this](int16_t index, QWidget* parent) {
        auto* w = new QWidget(parent);
        BasePicture.Add(index, w);
        return w;
    };
    auto label = [labelFont](ControlArray<QLabel>& array, int16_t index, QWidget* parent,
                             const QString& text) {
        auto* l = new QLabel(text, parent);
        QFont f = l->font();
        f.setPointSize(labelFont);
        l->setFont(f);
        array.Add(index, l);
    };
    auto button = [this](QWidget* parent, const QString& caption, const QString& handler,
                         std::function<void()> fn) {
        auto* b = new QPushButton(caption, parent);
        rt::Connect(b, &QPushButton::clicked, this, QStringLiteral("OutputRangeForm.") + handler,
                    std::move(fn));
        return b;
    };

    QWidget* list = box(0, this);
    label(RangeLabel, 1, list, QStringLiteral("範囲を選択し、[印刷・出力]をクリックしてください。"));
    label(RangeLabel, 0, list, QStringLiteral("＜出力範囲一覧＞"));
    RangeNameList = new QListWidget(list);
    RangeNameList->setObjectName(QStringLiteral("RangeNameList"));
    RangeNameList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rt::Connect(RangeNameList, &QListWidget::itemSelectionChanged, this,
                QStringLiteral("OutputRangeForm.RangeNameList_Click"),
                [this] { RangeNameList_Click(); });
    NewCmd = button(list, QStringLiteral("登録(&R)"), QStringLiteral("NewCmd_Click"),
                    [this] { NewCmd_Click(); });
    NewCmd->setObjectName(QStringLiteral("NewCmd"));
    EditCmd = button(list, QStringLiteral("編集(&E)"), QStringLiteral("EditCmd_Click"),
                     [this] { EditCmd_Click(); });
    EditCmd->setObjectName(QStringLiteral("EditCmd"));
    DeleteCmd = button(list, QStringLiteral("削除(&D)"), QStringLiteral("DeleteCmd_Click"),
                       [this] { DeleteCmd_Click(); });
    DeleteCmd->setObjectName(QStringLiteral("DeleteCmd"));

    QWidget* entry = box(1, this);
    label(RegistMessage, 0, entry, QStringLiteral("この出力範囲を登録します。"));
    label(RegistMessage, 1, entry, QStringLiteral("名前を入力してください。"));
    RangeNameText = new QLineEdit(entry);
    RangeNameText->setObjectName(QStringLiteral("RangeNameText"));

    PreviewPicture = new QLabel(this);
    PreviewPicture->setObjectName(QStringLiteral("PreviewPicture"));
    PreviewPicture->setAlignment(Qt::AlignCenter);
    PreviewPicture->setFrameShape(QFrame::Box);
    OutputCmd = button(this, QStringLiteral("印刷・出力(&P)"), QStringLiteral("OutputCmd_Click"),
                       [this] { OutputCmd_Click(); });
    OutputCmd->setObjectName(QStringLiteral("OutputCmd"));
    // The index tells CancelCmd_Click which page was cancelled: 2 for the list, 1 for
    // registration.
    CancelCmd.Add(2, button(this, QStringLiteral("キャンセル"), QStringLiteral("CancelCmd_Click"),
                            [this] { CancelCmd_Click(2); }));

    QWidget* row = box(4, this);
    BackCmd.Add(1, button(row, QStringLiteral("<戻る(&B)"), QStringLiteral("BackCmd_Click"),
                          [this] { BackCmd_Click(1); }));
    RegistCmd = button(row, QStringLiteral("登録(&E)"), QStringLiteral("RegistCmd_Click"),
                       [this] { RegistCmd_Click(); });
    RegistCmd->setObjectName(QStringLiteral("RegistCmd"));
    CancelCmd.Add(1, button(row, QStringLiteral("キャンセル"), QStringLiteral("CancelCmd_Click"),
                            [this] { CancelCmd_Click(1); }));
}

// The window's size and every control's place, in pixels of the client area (inside the
// pages' boxes, of the box).
void OutputRangeForm::ArrangeControls() {
    setFixedSize(504, 272);
    // Boxes 0 and 1 take the same place, so only one may be visible at a time. Positions inside
    // them are relative: NewCmd at (0, 182) in the box at (12, 16) stands at (12, 198) in the
    // window.
    const std::pair<QWidget*, QRect> places[] = {
        {&BasePicture(0), {12, 16, 257, 214}},  {&RangeLabel(1), {2, 6, 253, 17}},
        {&RangeLabel(0), {2, 34, 109, 13}},     {RangeNameList, {0, 50, 256, 124}},
        {NewCmd, {0, 182, 78, 25}},             {EditCmd, {90, 182, 78, 25}},
        {DeleteCmd, {178, 182, 78, 25}},        {&BasePicture(1), {12, 16, 257, 214}},
        {&RegistMessage(0), {0, 32, 237, 17}},  {&RegistMessage(1), {0, 56, 237, 17}},
        {RangeNameText, {0, 76, 256, 22}},      {PreviewPicture, {290, 20, 200, 200}},
        {OutputCmd, {290, 235, 108, 25}},       {&CancelCmd(2), {406, 235, 86, 25}},
        {&BasePicture(4), {0, 230, 506, 41}},   {&BackCmd(1), {236, 6, 78, 25}},
        {RegistCmd, {327, 6, 78, 25}},          {&CancelCmd(1), {416, 6, 78, 25}},
    };
    for (const auto& [control, place] : places)
        control->setGeometry(place);
}

// The page must be arranged and filled before ShowModal, which does not return until the window
// closes. command_ is read before the unload.
int32_t OutputRangeForm::Execute(QWidget* owner, int32_t page, int32_t subMode) {
    OutputRangeForm& f = Instance();
    f.Load();
    f.command_ = OutPutRange::kListNone;
    f.ArrangeControls();
    f.ShowPage(page, subMode);
    f.ShowModal(owner);
    const int32_t command = f.command_;
    f.UnloadWithMode(vbFormCode, false);
    return command;
}

// Page 0 is the list, any other value the registration. subMode matters only for the list, where 1
// selects the editor's target range and draws its preview.
void OutputRangeForm::ShowPage(int32_t page, int32_t subMode) {
    page_ = page;
    OutPutRange& e = Editor();
    // The list page's buttons stand on the form itself: on the register page they would show
    // through its button row and take clicks there.
    OutputCmd->setVisible(page == 0);
    CancelCmd(2).setVisible(page == 0);
    if (page == 0) {
        BasePicture(0).show();
        BasePicture(1).hide();
        BasePicture(4).hide();
        setWindowTitle(QStringLiteral("立面図の出力範囲"));
        FillRangeList();
        // The target can be -1 for a new range, so it is checked against the rows just filled in.
        if (subMode == 1 && e.TargetRange() >= 0 && e.TargetRange() < RangeNameList->count()) {
            RangeNameList->setCurrentRow(e.TargetRange(), QItemSelectionModel::ClearAndSelect);
            // Drawn from the target itself, not left to RangeNameList_Click, which goes by the
            // list's current row.
            DrawPreviewFile(e.GetPreviewFileName(e.TargetRange()));
        }
    } else {
        BasePicture(0).hide();
        BasePicture(1).show();
        BasePicture(4).show();
        // An existing range offers its own name for editing. For a new one, with target -1, the
        // name box is left as it is.
        if (e.TargetRange() >= 0)
            RangeNameText->setText(e.GetRangeName(e.TargetRange()));
        setWindowTitle(QStringLiteral("出力範囲登録"));
        DrawPreviewFile(e.GetRangePreiewTempFileName());
    }
    UpdateButtons();
}

void OutputRangeForm::FillRangeList() {
    RangeNameList->clear();
    const OutPutRange& e = Editor();
    for (int32_t i = 0; i < e.GetRangeNum(); ++i)
        RangeNameList->addItem(e.GetRangeName(i));
}

// Editing and output need exactly one range while deletion takes several: with three rows
// selected, only the delete button is enabled.
void OutputRangeForm::UpdateButtons() {
    const int selected = int(RangeNameList->selectedItems().size());
    EditCmd->setEnabled(selected == 1);
    OutputCmd->setEnabled(selected == 1);
    DeleteCmd->setEnabled(selected >= 1);
}

int32_t OutputRangeForm::FocusRow() const {
    return RangeNameList->currentRow();
}

// The current row need not be the selected one. If rows 2 and 4 are selected and a Ctrl+click
// deselects row 4, the current row is 4 but this returns 2. With none or several selected it falls
// back to the current row, which may be -1.
int32_t OutputRangeForm::ChosenRow() const {
    const QList<QListWidgetItem*> selected = RangeNameList->selectedItems();
    return selected.size() == 1 ? RangeNameList->row(selected.first()) : FocusRow();
}

void OutputRangeForm::ClearPreview() {
    PreviewPicture->clear();
}

// The old picture goes first, so a path that fails leaves an empty box and not the preview of
// another range.
void OutputRangeForm::DrawPreviewFile(const QString& path) {
    ClearPreview();
    // Nothing is drawn for a file that is missing or cannot be read.
    const int32_t image = path.isEmpty() ? 0 : QW_GDIPLUS::LoadImage(path);
    if (image == 0)
        return;
    // Smaller pictures keep their size; larger ones are scaled down with their proportions,
    // centred in the box.
    const QSize box = PreviewPicture->contentsRect().size();
    QImage canvas(box, QImage::Format_ARGB32_Premultiplied);
    // Whatever the picture does not cover stays transparent and shows the label's own background.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const int32_t drawn =
        QW_GDIPLUS::DrawImageFit(&painter, image, 0, 0, box.width(), box.height(), 0, 0, 0, true);
    // Painting must be finished before the canvas is turned into a pixmap. The loaded image is
    // released whether or not drawing succeeded; 0 from DrawImageFit counts as success.
    painter.end();
    QW_GDIPLUS::DisposeImage(image);
    if (drawn == 0)
        PreviewPicture->setPixmap(QPixmap::fromImage(canvas));
}

void OutputRangeForm::Form_Activate() {
    if (page_ == 1)
        RangeNameText->setFocus();
}

// done ends the modal loop in Execute, which then returns the command stored here.
void OutputRangeForm::Finish(int32_t command) {
    command_ = command;
    done(0);
}

void OutputRangeForm::RangeNameList_Click() {
    UpdateButtons();
    // With several rows selected, the preview follows the current one.
    const int32_t row = FocusRow();
    if (row >= 0)
        DrawPreviewFile(Editor().GetPreviewFileName(row));
    else
        ClearPreview();
}

void OutputRangeForm::NewCmd_Click() {
    // -1 marks a range that does not exist yet, and ShowPage tests for it before filling in a
    // name.
    Editor().SetTargetRange(-1);
    Finish(OutPutRange::kListNew);
}

void OutputRangeForm::EditCmd_Click() {
    // The target is set before closing because Execute returns only the command, not the row. With
    // no row at all, the editor keeps its earlier target.
    if (ChosenRow() >= 0)
        Editor().SetTargetRange(ChosenRow());
    Finish(OutPutRange::kListEdit);
}

void OutputRangeForm::OutputCmd_Click() {
    if (ChosenRow() >= 0)
        Editor().SetTargetRange(ChosenRow());
    Finish(OutPutRange::kListOutput);
}

void OutputRangeForm::DeleteCmd_Click() {
    command_ = OutPutRange::kListDelete;
    if (Ask(QStringLiteral("選択中の出力範囲を削除しますか？")) != platform::IDYES)
        return;
    // Goes from the last row up so that the rows still to be visited keep their numbers. With rows
    // 1 and 3 selected, 3 goes first and 1 is still 1; the other way round, row 3 would have moved
    // to 2.
    for (int row = RangeNameList->count() - 1; row >= 0; --row) {
        if (!RangeNameList->item(row)->isSelected())
            continue;
        // takeItem hands the item over to the caller, so it has to be deleted here. The editor
        // drops the same index straight after, keeping list and ranges in step.
        delete RangeNameList->takeItem(row);
        Editor().DelRange(row);
    }
    // Taking selected rows out can set off RangeNameList_Click and draw another preview during the
    // loop.
    ClearPreview();
    UpdateButtons();
}

// Success returns to the list with the target range selected. A refused name or overwrite stays on
// the registration page.
void OutputRangeForm::RegistCmd_Click() {
    command_ = OutPutRange::kListRegister;
    if (RegisterRange())
        ShowPage(0, 1);
}

void OutputRangeForm::BackCmd_Click(int16_t) {
    Finish(OutPutRange::kListBack);
}

// The list's button closes the window at once. The registration's asks first, then drops the
// setting and returns to the list in the same window.
void OutputRangeForm::CancelCmd_Click(int16_t index) {
    if (index == 2) {
        Finish(OutPutRange::kListClose);
        return;
    }
    if (Ask(QStringLiteral("キャンセルしますか？")) != platform::IDYES)
        return;
    command_ = OutPutRange::kListRegisterCancelled;
    Editor().CancelSetting(0);
    // ShowPage draws a preview only for subMode 1, so the abandoned range's picture has to be
    // removed here.
    ClearPreview();
    ShowPage(0, 0);
}

// Returns false with the editor's setting still running, so the user can correct the name and try
// again. Only a completed registration reaches EndSetting.
bool OutputRangeForm::RegisterRange() {
    const QString name = RangeNameText->text();
    if (name.isEmpty()) {
        rt::MsgBox(QStringLiteral("名前を入力してください"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
        return false;
    }
    // The stored record keeps at most 258 bytes of the name; a longer one would come back cut.
    if (name.size() > OutPutRange::kMaxRangeNameLength) {
        rt::MsgBox(QStringLiteral("名前が長すぎます。%1文字以内で入力してください")
                       .arg(OutPutRange::kMaxRangeNameLength),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
        return false;
    }
    OutPutRange& e = Editor();
    // The name alone decides between adding and overwriting. Editing a range and keeping its name
    // leads to the overwrite question; giving it an unused name adds a range, and nothing here
    // removes the old one.
    const int32_t index = e.GetRangeIndex(name);
    if (index < 0) {
        WaitPointer wait;
        e.AddRange(name);
        // The preview is saved anew only when CopyRangePreview reports failure.
        if (!e.CopyRangePreview())
            e.SaveRangePreview();
    } else {
        if (Ask(QStringLiteral("上書きしますか？")) != platform::IDYES)
            return false;
        // Begins after the question, so the hourglass does not cover the message box.
        WaitPointer wait;
        // UpdateRange works by index, so the range found by name is made the target first. It may
        // differ from the one opened for editing.
        e.SetTargetRangeByName(name);
        e.UpdateRange(e.TargetRange());
        e.SaveRangePreview();
    }
    e.EndSetting(0);
    return true;
}

void OutputRangeForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode != vbFormControlMenu)
        return;
    // The close box acts as the window's cancel on both pages, without a question.
    Cancel = 1;
    // The unload is refused and the modal loop ended, leaving Execute to read command_ and unload
    // the form.
    Finish(OutPutRange::kListClose);
}

} // namespace tessaline

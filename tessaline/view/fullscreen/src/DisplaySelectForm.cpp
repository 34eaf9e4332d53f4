/*
 * Lets the user choose the target monitor, the 3D switch and one of two ways to operate the
 * full-screen view, and returns that choice to the caller. Execute drives it: loading fills the
 * controls from the host's display list and the stored settings, and the click handlers then
 * change them. Next or Cancel records the outcome in result_ and only hides the form. Execute can
 * therefore still read the controls after the modal call, and it unloads the form last.
 */
#include "fullscreen/DisplaySelectForm.h"

#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/OtherDpiLayout.h"

#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "ui/PictureButton.h"

#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

namespace {
// The parts are joined without adding a separator, so ProgramDir() has to end in one.
QString Bitmap(const char* file) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + QString::fromLatin1(file);
}

// The host library's display list: the count, or -1 when it cannot be built.
int32_t BeginDisplays() {
    // The static is set on the first call only, so a function that was not found then stays null;
    // the -1 makes ListDisplays loop zero times.
    static auto fn = HOSTKIT_FN(BeginEnumDisplayHost);
    return fn ? fn() : -1;
}
// True only when the host answers exactly 1. The rectangle is in the order left, top, right,
// bottom; the flags are required by the call but dropped here. If the function is absent, name and
// rect keep what the caller put in them.
bool DisplayInfo(int32_t index, std::string& name, int32_t rect[4]) {
    static auto fn = HOSTKIT_FN(GetDisplayInfoHost);
    int32_t flags = 0;
    return fn && fn(index, &name, rect, &flags) == 1;
}
void EndDisplays() {
    static auto fn = HOSTKIT_FN(EndEnumDisplayHost);
    if (fn)
        fn();
}
} // namespace

DisplaySelectForm::DisplaySelectForm() : Form(QStringLiteral("DisplaySelectForm")) {}

// The display list is released here and not when the dialog hides, because Execute asks for the
// chosen display's rectangle after that.
DisplaySelectForm::~DisplaySelectForm() { EndDisplays(); }

// Builds and connects only; pictures, list entries and stored values come from Form_Load. The
// indexes passed to Add are the ones LayoutDialog, LoadSettings and the handlers use, so both
// sides must change together.
void DisplaySelectForm::CreateControls() {
    setWindowTitle(QStringLiteral("フルスクリーン表示／３Ｄテレビ出力"));
    auto* layout = new QVBoxLayout(this);
    TitleImage = new QLabel(this);
    TitleImage->setObjectName(QStringLiteral("TitleImage"));
    layout->addWidget(TitleImage);
    const char16_t* const msgs[] = {
        u"３Ｄパースを画面いっぱいにフルスクリーンで表示できます。",
        u"接続されているモニタ／ＴＶが、左右分割方式(サイドバイサイド方式)の３Ｄ表示に対応している場合、３Ｄモードにて",
        u"迫力あるパースをお楽しみいただけます。　※３Ｄモード時のモニタ接続には、HDMIケーブルをご利用ください。"};
    for (int16_t i = 0; i < 3; ++i)
        layout->addWidget(MsgLabel.Add(i, new QLabel(QString::fromUtf16(msgs[i]), this)));

    auto* output = OptionFrame.Add(0, new QGroupBox(QStringLiteral("フルスクリーン出力先"), this));
    auto* grid = new QGridLayout(output);
    grid->addWidget(Lab_SelectDisplay.Add(0, new QLabel(QStringLiteral("出力先モニタ"), output)), 0, 0);
    DisplayCombo = new QComboBox(output);
    DisplayCombo->setObjectName(QStringLiteral("DisplayCombo"));
    grid->addWidget(DisplayCombo, 0, 1);
    Chk_Enable3DView = new QCheckBox(QStringLiteral("３Ｄモードで表示"), output);
    Chk_Enable3DView->setObjectName(QStringLiteral("Chk_Enable3DView"));
    grid->addWidget(Chk_Enable3DView, 1, 1);
    grid->addWidget(
        Lab_SelectDisplay.Add(1, new QLabel(QStringLiteral("※選択したモニタに、フルスクリーンサイズでパース図が表示されます。"), output)),
        2, 0, 1, 2);
    grid->addWidget(
        Lab_SelectDisplay.Add(2, new QLabel(QStringLiteral("パース図以外の３Ｄ画面のウインドウは最小化されます。"), output)),
        3, 0, 1, 2);
    ModeImage = new QLabel(output);
    ModeImage->setObjectName(QStringLiteral("ModeImage"));
    // Column 2, spanning all four rows, so the preview stands beside the combo, the check box and
    // the two notes.
    grid->addWidget(ModeImage, 0, 2, 4, 1);
    layout->addWidget(output);

    auto* operation = OptionFrame.Add(1, new QGroupBox(QStringLiteral("フルスクリーン表示時の操作"), this));
    auto* row = new QHBoxLayout(operation);
    for (int16_t i = 0; i < 2; ++i) {
        auto* b = OperationButton.Add(i, new PictureButton(operation));
        // The pictures tell the two ways apart; without them the buttons still take a click.
        b->setMinimumSize(160, 90);
        row->addWidget(b);
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        rt::Connect(b, &PictureButton::Click, this, QStringLiteral("DisplaySelectForm.OperationButton_Click"),
                    [this, i] { OperationButton_Click(i); });
    }
    layout->addWidget(operation);

    // Created without a parent; addLayout below hands it to the form's layout, which then owns it.
    auto* buttons = new QHBoxLayout;
    Btn_Next = new QPushButton(QStringLiteral("次へ >>"), this);
    Btn_Next->setObjectName(QStringLiteral("Btn_Next"));
    Btn_Cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    buttons->addStretch();
    buttons->addWidget(Btn_Next);
    buttons->addWidget(Btn_Cancel);
    layout->addLayout(buttons);
    SetDefaultButton(Btn_Next);
    SetCancelButton(Btn_Cancel);
    rt::Connect(Btn_Next, &QPushButton::clicked, this, QStringLiteral("DisplaySelectForm.Btn_Next_Click"),
                [this] { Btn_Next_Click(); });
    rt::Connect(Btn_Cancel, &QPushButton::clicked, this, QStringLiteral("DisplaySelectForm.Btn_Cancel_Click"),
                [this] { Btn_Cancel_Click(); });
    // Qt emits clicked for a user's click but not for setChecked, so ApplyStoredChoice has to call
    // the handler itself after loading.
    rt::Connect(Chk_Enable3DView, &QCheckBox::clicked, this,
                QStringLiteral("DisplaySelectForm.Chk_Enable3DView_Click"), [this] { Chk_Enable3DView_Click(); });
}

// The order matters: LayoutDialog empties the combo and sets defaults, ListDisplays fills it, and
// only then can a stored index be checked against the number of entries.
void DisplaySelectForm::Form_Load() {
    LayoutDialog();
    ListDisplays();
    ApplyStoredChoice();
}

void DisplaySelectForm::LayoutDialog() {
    // Clears the outcome of an earlier showing, so an old Next cannot count as this one's.
    result_ = false;
    DisplayCombo->clear();
    FullScreenPages::LayOutForOtherDpi(
        *this, {&MsgLabel(0), &MsgLabel(1), &MsgLabel(2), &OptionFrame(0), &OptionFrame(1)});
    TitleImage->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap("3dtv01.bmp")));
    const char* const normal[] = {"3dtv01_02.bmp", "3dtv01_03.bmp"};
    const char* const down[] = {"3dtv01_02s.bmp", "3dtv01_03s.bmp"};
    for (int16_t i = 0; i < 2; ++i) {
        PictureButton& b = OperationButton(i);
        b.SetNormalBitmap(Bitmap(normal[i]));
        b.SetDownBitmap(Bitmap(down[i]));
        b.SetTwoState(true);
        b.InitControl();
        // The first way of operating is the default; it remains when LoadSettings cannot open the
        // key.
        b.SetPressed(i == 0);
    }
}

// Adds one entry per display that can be described, with its size taken from the rectangle: left
// 1920, top 0, right 3840, bottom 1080 reads "name ( 1920 × 1080 )". The selection is cleared at
// the end because a QComboBox selects the first item added to it when empty.
void DisplaySelectForm::ListDisplays() {
    const int32_t n = BeginDisplays();
    for (int32_t i = 0; i < n; ++i) {
        std::string name;
        int32_t r[4] = {};
        if (!DisplayInfo(i, name, r))
            continue;
        DisplayCombo->addItem(QString::fromStdString(name) + QStringLiteral(" ( ") +
                              QString::number(r[2] - r[0]) + QStringLiteral(" × ") +
                              QString::number(r[3] - r[1]) + QStringLiteral(" )"));
    }
    // Listing chooses nothing: the stored choice does, when the settings can be read.
    DisplayCombo->setCurrentIndex(-1);
}

void DisplaySelectForm::ApplyStoredChoice() {
    LoadSettings();
    // Run even when no settings could be read, so that the preview picture matches the check box
    // in either case.
    Chk_Enable3DView_Click();
}

void DisplaySelectForm::LoadSettings() {
    const int32_t key = FullScreenSettings::Open();
    if (key == 0)
        return;
    const int32_t index = FullScreenSettings::ReadLong(key, "DisplayIndex", 0);
    // With two displays listed, a stored 1 selects the second, 2 falls back to the first, and -1
    // leaves nothing selected, so Next will ask for a choice. An empty list is left alone.
    if (DisplayCombo->count() > 0)
        // -1 stands for no display chosen; an index past the list (a monitor removed since) or
        // below -1 takes the first display.
        DisplayCombo->setCurrentIndex(index >= -1 && index < DisplayCombo->count() ? index : 0);
    Chk_Enable3DView->setChecked(FullScreenSettings::ReadLong(key, "SideBySide", 0) != 0);
    const int32_t mode = FullScreenSettings::ReadLong(key, "ControlMode", 0);
    // A stored mode other than 0 or 1 releases both buttons; SaveSettings writes that state as -1.
    OperationButton(0).SetPressed(mode == 0);
    OperationButton(1).SetPressed(mode == 1);
    FullScreenSettings::Close(key);
}

// Called from Next after the selection check, so the index written is not negative. If the key
// cannot be opened nothing is stored, yet the dialog still succeeds with the current choice.
void DisplaySelectForm::SaveSettings() {
    const int32_t key = FullScreenSettings::Open();
    if (key == 0)
        return;
    FullScreenSettings::WriteLong(key, "DisplayIndex", DisplayCombo->currentIndex());
    FullScreenSettings::WriteLong(key, "SideBySide", Chk_Enable3DView->isChecked() ? 1 : 0);
    const int32_t mode =
        OperationButton(0).Pressed() ? 0 : OperationButton(1).Pressed() ? 1 : -1;
    FullScreenSettings::WriteLong(key, "ControlMode", mode);
    FullScreenSettings::Close(key);
}

void DisplaySelectForm::Chk_Enable3DView_Click() {
    ModeImage->setPixmap(QW_MAIN::LoadPictureIfExists(
        Bitmap(Chk_Enable3DView->isChecked() ? "3dtv01_01.bmp" : "3dtv01_01f.bmp")));
}

// Sets both buttons, whatever state the click left them in, so that they act as a pair with
// exactly one pressed.
void DisplaySelectForm::OperationButton_Click(int16_t index) {
    OperationButton(0).SetPressed(index == 0);
    OperationButton(1).SetPressed(index == 1);
}

void DisplaySelectForm::Btn_Next_Click() {
    if (DisplayCombo->currentIndex() < 0) {
        rt::MsgBox(QStringLiteral("フルスクリーン表示するディスプレイを一覧から選択してください。"),
                   48, Shell().AppProductName);
        // Leaves the form open with result_ still false, so the user can choose a display and
        // press Next again.
        return;
    }
    SaveSettings();
    result_ = true;
    hide();
}

void DisplaySelectForm::Btn_Cancel_Click() {
    result_ = false;
    hide();
}

// Closing from the window's control menu counts as Cancel. The unload itself is refused, because
// Execute still needs the form once the modal call returns and unloads it on its own; other unload
// modes pass through.
void DisplaySelectForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode == vbFormControlMenu) {
        Btn_Cancel_Click();
        Cancel = 1;
    }
}

// Returns true only after Next; on Cancel the output arguments stay untouched. They are ordered
// top, left, bottom, right, unlike the rectangle from DisplayInfo, so the values are assigned by
// name.
bool DisplaySelectForm::Execute(QWidget* owner, QString& DisplayName, int32_t& DispTop,
                                int32_t& DispLeft, int32_t& DispBottom, int32_t& DispRight,
                                bool& ChkSbSHalf, int16_t& SelectMode) {
    DisplaySelectForm& f = Instance();
    f.ShowModal(owner);
    const bool ok = f.result_;
    if (ok) {
        std::string name;
        int32_t r[4] = {};
        DisplayInfo(f.DisplayCombo->currentIndex(), name, r);
        DisplayName = QString::fromStdString(name);
        DispLeft = r[0];
        DispTop = r[1];
        DispRight = r[2];
        DispBottom = r[3];
        ChkSbSHalf = f.Chk_Enable3DView->isChecked();
        // With neither button pressed the caller gets 0, although the stored ControlMode is then
        // -1.
        SelectMode = f.OperationButton(0).Pressed() ? 0 : f.OperationButton(1).Pressed() ? 1 : 0;
    }
    f.Unload();
    return ok;
}

} // namespace tessaline

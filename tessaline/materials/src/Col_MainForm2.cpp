/*
 * Runs the modal colour dialog for a colour of the model, a colour file on disk or the colour of
 * the selection. An opener makes a fresh dialog, loads it, sets CurrentIndex and CurrentColor, and
 * calls RunOpened, which returns -1 for OK and 0 for Cancel. Value fields, sliders and options
 * change Materials().CurrentColor, and ApplyColorLive carries that record into the engine and the
 * views while the dialog is open. SavedColor is the state Col_Reset returns to once ColorApplied
 * is set. A CurrentIndex of -1 marks a colour file, which has no engine colour to update.
 */
#include "materials/Col_MainForm2.h"

#include "documents/QW_UTIL_materials.h"
#include "lighting/LIT_MAIN.h"
#include "materials/MaterialForms.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartsState.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "shell/FormEvents.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/clsCommonDialog.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/DirSelectForm.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <algorithm>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/TypedCombo.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace tessaline::Col_MainForm2 {

namespace {
const QString kNewName = QStringLiteral("新規色");
constexpr int kSampleSide = 68;

// Upper end of a field and its slider: 255 for red, green and blue (0 to 2), 360 for the hue (13),
// 100 for the percentages. Field 9 has no slider and takes its own limits in ValueText_LostFocus.
int16_t Maximum(int16_t index) {
    if (index <= 2)
        return 255;
    return index == 13 ? 360 : 100;
}

int Round(double v) {
    // Under the default rounding mode nearbyint sends halves to the even number: 127.5 becomes
    // 128, but 62.5 becomes 62. SetField rounds both the text and the slider through here, so the
    // two agree.
    return static_cast<int>(std::nearbyint(v));
}

QString Whole(double v) {
    return QString::number(Round(v));
}

// Runs `f` when the box loses the focus and, unless `onEnter` is false, on Enter, which it
// then swallows; `key` hears every other key typed into it.
class FieldFilter : public QObject {
public:
    FieldFilter(QObject* parent, QString place, std::function<void()> leave,
                std::function<void()> key, bool onEnter)
        : QObject(parent), place_(std::move(place)), leave_(std::move(leave)),
          key_(std::move(key)), onEnter_(onEnter) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && leave_) {
            rt::TrapFatal(place_, leave_);
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && leave_ && onEnter_) {
                rt::TrapFatal(place_, leave_);
                return true;
            }
            // With an empty leave function, or with onEnter false, Enter arrives here too and
            // counts as a typed key. Escape and Tab do not change the text and are not counted.
            if (key_ && k != Qt::Key_Escape && k != Qt::Key_Tab)
                key_();
        }
        return false;
    }

private:
    QString place_;
    std::function<void()> leave_, key_;
    bool onEnter_;
};

void Watch(QWidget* w, const char* place, std::function<void()> leave,
           std::function<void()> key = {}, bool onEnter = true) {
    w->installEventFilter(new FieldFilter(w, QString::fromLatin1(place), std::move(leave),
                                          std::move(key), onEnter));
}

// Only the focus leaving: Enter goes on to the dialog's default button.
void WatchFocusOut(QWidget* w, const char* place, std::function<void()> leave) {
    w->installEventFilter(new FieldFilter(w, QString::fromLatin1(place), std::move(leave), {}, false));
}

QString EntryName(int32_t entry) {
    return COL_MAIN::UsedColorName(entry);
}

QPointer<Dialog>& Running() {
    return Materials().RunningColorDialog;
}

// A fresh dialog for each opening, with both flags clear.
Dialog& NewDialog() {
    if (Dialog* old = Dialog::InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Materials().ColorEdited = 0;
    Materials().ColorApplied = 0;
    Dialog& d = Dialog::Instance();
    d.result = 0;
    // Set before the opener calls Load: Form_Load shows its values through
    // COL_MAIN::ShowColorValues, which comes back to the dialog by this pointer and would
    // otherwise fill nothing.
    Running() = &d;
    Kxi_SetCheckerMode(1);
    return d;
}

// Fills the fields, keeps the backup and the opening texts, and runs the dialog modally.
int16_t RunOpened(Dialog& d) {
    // The order matters. The fields are filled first, as the option methods compare their texts
    // with the record. The backup and the opening texts are taken before the user can act, so that
    // Col_Reset goes back to the state the opener prepared.
    COL_MAIN::ShowColorValues();
    Materials().SavedColor = Materials().CurrentColor;
    d.RememberOpening();
    d.SetBrightOptionFromColor();
    d.SetReflectOptionFromColor();
    QPointer<Dialog> alive = &d;
    d.ShowModal(MainWindowForm::InstanceIfLoaded());
    // The close box unloads the dialog, through Cancel: it may be gone once the run ends.
    if (!alive)
        return 0;
    // A modal run that ended without either button is a Cancel.
    if (Dialog::InstanceIfLoaded() == &d && !d.Closed())
        d.CancelCmd_Click();
    return d.result;
}

void Finish(Dialog& d) {
    // The comparison needs the address alone, so it also works when the close box has already
    // destroyed the dialog: nothing is unloaded then and just the pointer is cleared.
    if (Dialog::InstanceIfLoaded() == &d)
        d.UnloadWithMode(vbFormCode, false);
    Running() = nullptr;
}
} // namespace

// The flag follows from the reflection and is not edited by itself: 0 gives 0, a reflection above
// 0 gives 1. ApplyColorLive, WriteShownColor and the file saving call this before they hand the
// record on, or the flag would lag behind a changed reflection.
void SetMirrorFlag(KxColorInfo& color) {
    color.mirrorFlag = color.reflection > 0 ? 1 : 0;
}

Dialog* Current() {
    return Running().data();
}

Dialog::Dialog() : Form(QStringLiteral("Col_MainForm2")) {}

// Builds the dialog from the outside in: the page containers have to exist before the page methods
// put rows into them, and the margin loop needs the finished layouts. The events are connected
// last, because ConnectControlEvents uses controls from all four pages as well as the buttons.
void Dialog::CreateControls() {
    setWindowTitle(QStringLiteral("色設定"));
    // Close rows and margins keep the pages and the commands inside the designed client area.
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(2, 4, 2, 4);
    top->setSpacing(3);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    top->addLayout(left, 1);
    CreateNameAndPages(left);
    CreateBasePage();
    CreateReflectionPage();
    CreateTransparencyPage();
    CreateColourFilePage();
    for (int16_t i = 0; i < 4; ++i) {
        PagePicture1(i).layout()->setContentsMargins(4, 2, 4, 2);
        PagePicture1(i).layout()->setSpacing(2);
        for (QGroupBox* frame : PagePicture1(i).findChildren<QGroupBox*>()) {
            frame->layout()->setContentsMargins(4, 2, 4, 2);
            frame->layout()->setSpacing(2);
        }
        for (QGridLayout* rows : PagePicture1(i).findChildren<QGridLayout*>())
            rows->setSpacing(2);
    }

    CreateButtonsAndPreview(top);

    ConnectControlEvents();
}

// The colour name, the page tabs and the four pages under them.
void Dialog::CreateNameAndPages(QBoxLayout* left) {
    auto* nameRow = new QHBoxLayout;
    NameLabel = new QLabel(QStringLiteral("色名(&N):"), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    ColorNameText = new QLineEdit(this);
    ColorNameText->setObjectName(QStringLiteral("ColorNameText"));
    ColorName = new QComboBox(this);
    ColorName->setObjectName(QStringLiteral("ColorName"));
    // A name typed here renames the colour shown; only a row chosen from the list shows another.
    rt::MakeTypedCombo(*ColorName, this, QStringLiteral("Col_MainForm2.ColorName_Click"),
                       [this] { ColorName_Click(ColorName->currentIndex()); });
    NameLabel->setBuddy(ColorNameText);
    nameRow->addWidget(NameLabel);
    nameRow->addWidget(ColorNameText, 1);
    nameRow->addWidget(ColorName, 1);
    left->addLayout(nameRow);

    Col_Tab = new QTabBar(this);
    Col_Tab->setObjectName(QStringLiteral("Col_Tab"));
    const char16_t* captions[] = {u"基本色", u"反射/発光", u"透明/鏡面", u"他"};
    const char* keys[] = {"Basis", "Refrection", "Transparency", "Misc"};
    for (int i = 0; i < 4; ++i) {
        const int t = Col_Tab->addTab(QString::fromUtf16(captions[i]));
        // Key and page number travel with the tab itself. RemoveTab shifts the positions of later
        // tabs, so a tab's position cannot stand for its page.
        Col_Tab->setTabData(t, QStringList{QString::fromLatin1(keys[i]), QString::number(i)});
    }
    left->addWidget(Col_Tab);
    auto* pages = new QWidget(this);
    auto* pageStack = new QGridLayout(pages);
    pageStack->setContentsMargins(0, 0, 0, 0);
    for (int16_t i = 0; i < 4; ++i) {
        auto* p = new QWidget(pages);
        PagePicture1.Add(i, p);
        pageStack->addWidget(p, 0, 0);
    }
    left->addWidget(pages, 1);
}

// A value row: label, field and (but for the refraction index) slider.
void Dialog::AddValueRow(QWidget* parent, QGridLayout* g, int row, int16_t index,
                         const QString& caption) {
    auto* l = new QLabel(caption, parent);
    ValueLabel.Add(index, l);
    auto* e = new QLineEdit(parent);
    e->setFixedWidth(48);
    ValueText.Add(index, e);
    l->setBuddy(e);
    g->addWidget(l, row, 0);
    g->addWidget(e, row, 1);
    if (index != 9) {
        auto* s = new QSlider(Qt::Horizontal, parent);
        s->setRange(0, Maximum(index));
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(index <= 2 ? 32 : index == 13 ? 36 : 10);
        ValueSlider.Add(index, s);
        g->addWidget(s, row, 2);
    }
}

// Page 0: the base colour and the dark parts.
void Dialog::CreateBasePage() {
    QWidget* p = &PagePicture1(0);
    auto* v = new QVBoxLayout(p);
    auto* modelRow = new QHBoxLayout;
    ColModelCombo = new QComboBox(p);
    ColModelCombo->setObjectName(QStringLiteral("ColModelCombo"));
    ColModelCombo->addItems({QStringLiteral("RGB値を用いる"), QStringLiteral("HSV値を用いる")});
    RefCmd = new QPushButton(QStringLiteral("パレット(&P)..."), p);
    RefCmd->setObjectName(QStringLiteral("RefCmd"));
    modelRow->addWidget(ColModelCombo, 1);
    modelRow->addWidget(RefCmd);
    v->addLayout(modelRow);
    auto* panels = new QGridLayout;
    // Both panels lie in one cell and ColModelCombo_Click shows one of them. Their numbers run
    // against the rows of the combo box: panel 0 is HSV while combo row 0 is RGB, and panel 1 is
    // RGB while row 1 is HSV.
    for (int16_t i = 0; i < 2; ++i) {
        auto* panel = new QWidget(p);
        ComboPicture1.Add(i, panel);
        panels->addWidget(panel, 0, 0);
    }
    auto* hsv = new QGridLayout(&ComboPicture1(0));
    hsv->setContentsMargins(0, 0, 0, 0);
    AddValueRow(&ComboPicture1(0), hsv, 0, 13, QStringLiteral("色あい(&H):"));
    AddValueRow(&ComboPicture1(0), hsv, 1, 12, QStringLiteral("色み(&S):"));
    AddValueRow(&ComboPicture1(0), hsv, 2, 11, QStringLiteral("明るさ(&V):"));
    auto* rgb = new QGridLayout(&ComboPicture1(1));
    rgb->setContentsMargins(0, 0, 0, 0);
    AddValueRow(&ComboPicture1(1), rgb, 0, 0, QStringLiteral("赤(&R):"));
    AddValueRow(&ComboPicture1(1), rgb, 1, 1, QStringLiteral("緑(&G):"));
    AddValueRow(&ComboPicture1(1), rgb, 2, 2, QStringLiteral("青(&B):"));
    v->addLayout(panels);
    BrightFrame = new QGroupBox(QStringLiteral("暗部の明るさ"), p);
    BrightFrame->setObjectName(QStringLiteral("BrightFrame"));
    auto* g = new QGridLayout(BrightFrame);
    BrightOption.Add(0, new QRadioButton(QStringLiteral("標準(&D)"), BrightFrame));
    BrightOption.Add(1, new QRadioButton(QStringLiteral("カスタム(&C)"), BrightFrame));
    g->addWidget(&BrightOption(0), 0, 0);
    g->addWidget(&BrightOption(1), 0, 1);
    auto* row = new QGridLayout;
    AddValueRow(BrightFrame, row, 0, 3, QStringLiteral("明るさ(&E):"));
    g->addLayout(row, 1, 0, 1, 3);
    v->addWidget(BrightFrame);
}

// Page 1: reflection and emission.
void Dialog::CreateReflectionPage() {
    QWidget* p = &PagePicture1(1);
    auto* v = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("反射"), p);
    auto* g = new QGridLayout(frame);
    ReflectOption.Add(0, new QRadioButton(QStringLiteral("標準(&D)"), frame));
    ReflectOption.Add(1, new QRadioButton(QStringLiteral("カスタム(&C)"), frame));
    g->addWidget(&ReflectOption(0), 0, 0);
    g->addWidget(&ReflectOption(1), 0, 1);
    auto* rows = new QGridLayout;
    AddValueRow(frame, rows, 0, 4, QStringLiteral("明るさ(&E):"));
    AddValueRow(frame, rows, 1, 5, QStringLiteral("ﾊｲﾗｲﾄ(&H)："));
    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel(QStringLiteral("鈍"), frame));
    ends->addStretch(1);
    ends->addWidget(new QLabel(QStringLiteral("鋭"), frame));
    rows->addLayout(ends, 2, 2);
    g->addLayout(rows, 1, 0, 1, 3);
    v->addWidget(frame);
    auto* e = new QGridLayout;
    AddValueRow(p, e, 0, 6, QStringLiteral("発光(&M):"));
    v->addLayout(e);
    v->addStretch(1);
}

// Page 2: transparency and the mirror body.
void Dialog::CreateTransparencyPage() {
    QWidget* p = &PagePicture1(2);
    auto* v = new QVBoxLayout(p);
    auto* clear = new QGroupBox(QStringLiteral("透明"), p);
    auto* g = new QGridLayout(clear);
    AddValueRow(clear, g, 0, 7, QStringLiteral("透明度(&A):"));
    AddValueRow(clear, g, 1, 9, QStringLiteral("屈折率(&S):"));
    RefractCombo = new QComboBox(clear);
    RefractCombo->setObjectName(QStringLiteral("RefractCombo"));
    // The rows stand in the order of the preset texts in RefractCombo_Click and in
    // COL_MAIN::ComputeColorValues: 1.00, 1.33, 1.52, 2.42, then the free entry at 4. A row added
    // or moved here has to be matched in both.
    RefractCombo->addItems({QStringLiteral("真空"), QStringLiteral("水"), QStringLiteral("ガラス"),
                            QStringLiteral("ダイヤモンド"), QStringLiteral("その他")});
    g->addWidget(RefractCombo, 1, 2);
    v->addWidget(clear);
    auto* mirror = new QGroupBox(QStringLiteral("鏡面体"), p);
    auto* m = new QGridLayout(mirror);
    AddValueRow(mirror, m, 0, 8, QStringLiteral("反射率(&M):"));
    v->addWidget(mirror);
    auto* note = new QLabel(QStringLiteral("※鏡面の設定は、フォンシェーディングを有効にしている時と、"
                                           "レンダリング時のみ有効です。"),
                            p);
    note->setWordWrap(true);
    v->addWidget(note);
}

// Page 3: the colour file.
void Dialog::CreateColourFilePage() {
    QWidget* p = &PagePicture1(3);
    auto* g = new QGridLayout(p);
    SaveFileLabel = new QLabel(QStringLiteral("色ﾌｧｲﾙ名(&F):"), p);
    SaveFileName = new QLineEdit(p);
    SaveFileName->setObjectName(QStringLiteral("SaveFileName"));
    SaveFileLabel->setBuddy(SaveFileName);
    auto* folderLabel = new QLabel(QStringLiteral("保存ﾌｫﾙﾀﾞ(&O):"), p);
    SaveFilePath = new QLineEdit(p);
    SaveFilePath->setObjectName(QStringLiteral("SaveFilePath"));
    folderLabel->setBuddy(SaveFilePath);
    PathRefCmd = new QPushButton(QStringLiteral("ﾌｫﾙﾀﾞ変更(&C)..."), p);
    PathRefCmd->setObjectName(QStringLiteral("PathRefCmd"));
    g->addWidget(SaveFileLabel, 0, 0);
    g->addWidget(SaveFileName, 1, 0, 1, 2);
    g->addWidget(folderLabel, 2, 0);
    g->addWidget(SaveFilePath, 3, 0, 1, 2);
    g->addWidget(PathRefCmd, 4, 1);
    g->setRowStretch(5, 1);
}

void Dialog::CreateButtonsAndPreview(QBoxLayout* top) {
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    top->addLayout(right);
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        right->addWidget(b);
        return b;
    };
    OKCmd = button("OKCmd", QStringLiteral("OK"));
    CancelCmd = button("CancelCmd", QStringLiteral("キャンセル"));
    ResetCmd = button("ResetCmd", QStringLiteral("元に戻す(&U)"));
    ResetCmd->setEnabled(false);
    right->addStretch(1);
    PreviewPicture = new PictureBox(this);
    PreviewPicture->setObjectName(QStringLiteral("PreviewPicture"));
    // The sample inside is 64 by 64, which is kSampleSide less 4, as Form_Load sets it up.
    // OKCmd_Click cuts the same 64 by 64 out for the colour file.
    PreviewPicture->setFixedSize(kSampleSide, kSampleSide);
    right->addWidget(PreviewPicture);
    CheckerModeCheck = new QCheckBox(QStringLiteral("チェッカー"), this);
    CheckerModeCheck->setObjectName(QStringLiteral("CheckerModeCheck"));
    right->addWidget(CheckerModeCheck);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void Dialog::ConnectControlEvents() {
    const auto on = EventConnector(this);
    // Field 10 is left out because no row is built for it; ComputeColorValues merely repeats the
    // transparency there.
    for (int16_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}) {
        Watch(&ValueText(i), "Col_MainForm2.ValueText_LostFocus",
              [this, i] { ValueText_LostFocus(i); });
        // valueChanged also fires when code moves a slider. That is why SetField and ShowValues
        // block the signals: otherwise filling the fields would count as a user's move and write
        // the rounded number back into the record.
        if (ValueSlider.Exists(i))
            on(&ValueSlider(i), &QSlider::valueChanged, "Col_MainForm2.ValueSlider_Scroll",
               [this, i](int) { ValueSlider_Scroll(i); });
    }
    for (int16_t i = 0; i < 2; ++i) {
        // clicked comes from the user and not from setChecked, so BrightOption_Click and
        // ReflectOption_Click can check their button without being called again.
        on(&BrightOption(i), &QRadioButton::clicked, "Col_MainForm2.BrightOption_Click",
           [this, i](bool) { BrightOption_Chosen(i); });
        on(&ReflectOption(i), &QRadioButton::clicked, "Col_MainForm2.ReflectOption_Click",
           [this, i](bool) { ReflectOption_Click(i); });
    }
    on(ColModelCombo, qOverload<int>(&QComboBox::activated), "Col_MainForm2.ColModelCombo_Click",
       [this](int) { ColModelCombo_Click(); });
    on(RefCmd, &QPushButton::clicked, "Col_MainForm2.RefCmd_Click", [this] { RefCmd_Click(); });
    on(RefractCombo, qOverload<int>(&QComboBox::activated), "Col_MainForm2.RefractCombo_Click",
       [this](int) { RefractCombo_Click(); });
    WatchFocusOut(RefractCombo, "Col_MainForm2.RefractCombo_LostFocus", [this] { MarkEdited(); });
    on(Col_Tab, &QTabBar::currentChanged, "Col_MainForm2.Col_Tab_Click",
       [this](int) { Col_Tab_Click(); });
    // The combo box and its line edit are both watched, so RenameEntry may be called twice for one
    // name; nameTyped_ lets just the first call through.
    Watch(ColorName, "Col_MainForm2.ColorName_LostFocus", [this] { RenameEntry(); },
          [this] { nameTyped_ = true; });
    if (ColorName->lineEdit())
        Watch(ColorName->lineEdit(), "Col_MainForm2.ColorName_KeyPress",
              [this] { RenameEntry(); }, [this] { nameTyped_ = true; });
    const auto enableReset = [this] { ResetCmd->setEnabled(true); };
    Watch(ColorNameText, "Col_MainForm2.ColorNameText_KeyDown", {}, enableReset);
    // Enter in the file name goes on to OK, the default button, with the name as typed.
    Watch(
        SaveFileName, "Col_MainForm2.SaveFileName_LostFocus", [this] { SaveFileName_LostFocus(); },
        [this] {
            ResetCmd->setEnabled(true);
            fileNameTyped_ = true;
        },
        false);
    Watch(SaveFilePath, "Col_MainForm2.SaveFilePath_KeyDown", {}, enableReset);
    on(PathRefCmd, &QPushButton::clicked, "Col_MainForm2.PathRefCmd_Click",
       [this] { PathRefCmd_Click(); });
    on(CheckerModeCheck, &QCheckBox::clicked, "Col_MainForm2.CheckerModeCheck_Click",
       [this](bool ticked) {
           Kxi_SetCheckerMode(ticked ? 1 : 0);
           DrawSample();
       });
    on(OKCmd, &QPushButton::clicked, "Col_MainForm2.OKCmd_Click", [this] { OKCmd_Click(); });
    on(CancelCmd, &QPushButton::clicked, "Col_MainForm2.CancelCmd_Click",
       [this] { CancelCmd_Click(); });
    on(ResetCmd, &QPushButton::clicked, "Col_MainForm2.ResetCmd_Click",
       [this] { ResetCmd_Click(); });
}

// Runs with loading_ set, so the calls below that fill fields and options neither mark an edit nor
// reach the engine through ApplyColorLive. The undo record opened here is closed by EndRecording
// in OKCmd_Click or dropped by CancelRecording in CancelCmd_Click; a new way out of the dialog has
// to do one of the two.
void Dialog::Form_Load() {
    loading_ = true;
    MaterialForms::LowerTreeWindow();
    const CurrentSelectionState& s = CurrentSelection();
    const bool shape = s.ShapeModel != -1 && s.ShapeNumber != -1;
    const int32_t type = shape ? 13 : s.SelectedPart != -1 ? 12 : 33;
    Undo().BeginRecording(type, QStringLiteral("色設定"), QStringLiteral("Col_MainForm2.Form_Load"));
    BrightFrame->show();
    Materials().ColorEdited = 0;
    if (Materials().ColorCount == 0)
        COL_MAIN::LoadUsedColorList();

    const int inner = kSampleSide - 4;
    // DrawSample returns at once until sampleReady_ is set below, since the engine has no sample
    // to draw into before this call. Form_Unload ends the sample and clears the flag.
    Kxi_InitColorSample(reinterpret_cast<intptr_t>(PreviewPicture), inner, inner);
    int32_t back = 0;
    Kxi_GetBackColor(3, &back);
    Kxi_SetColorSampleBack(back);
    CheckerModeCheck->setChecked(Kxi_GetCheckerMode() == 1);

    Materials().ColorApplied = 0;
    nameTyped_ = false;
    FillColorNameList();
    sampleReady_ = true;

    COL_MAIN::ShowColorValues();
    ColModelChangetoHSV();
    SetBrightOptionFromColor();
    SetReflectOptionFromColor();
    ColModelCombo->setCurrentIndex(1);
    // Choosing a row by code does not emit activated, so the handler is called by hand to bring up
    // the HSV panel. Col_Tab_Click below is called by hand too, since setCurrentIndex(0) emits
    // nothing when tab 0 is already current.
    ColModelCombo_Click();
    FitToClientArea();
    Col_Tab->setCurrentIndex(0);
    Col_Tab_Click();
    loading_ = false;
}

// rows_ runs parallel to the list and holds the engine index behind each row. Unused colours are
// skipped apart from the first, so a row is not a table position. With engine colours 3, 7 and 9
// in the table and 7 unused, rows_ is {3, 9}, and row 1 belongs to table entry 2.
void Dialog::FillColorNameList() {
    rows_.clear();
    ColorName->clear();
    for (int32_t i = 0; i < Materials().ColorCount; ++i) {
        const COL_MAIN::ColorEntry& e = Materials().ColorTable[static_cast<size_t>(i)];
        if (i == 0 || Kxi_GetColorUsed(0, e.Index) > 0) {
            rows_.push_back(e.Index);
            ColorName->addItem(e.Name);
        }
    }
}

void Dialog::FitToClientArea() {
    setFixedSize(5175 / rt::TwipsPerPixel, 3915 / rt::TwipsPerPixel);
}

// ---- fields, sliders and the record ----

void Dialog::ShowValues(const COL_MAIN::ColorValues& v) {
    for (int16_t i = 0; i < 14; ++i) {
        if (ValueText.Exists(i))
            ValueText(i).setText(v.text[static_cast<size_t>(i)]);
        if (ValueSlider.Exists(i) && v.slider[static_cast<size_t>(i)] >= 0) {
            const QSignalBlocker quiet(&ValueSlider(i));
            ValueSlider(i).setValue(v.slider[static_cast<size_t>(i)]);
        }
    }
    const QSignalBlocker quiet(RefractCombo);
    RefractCombo->setCurrentIndex(v.refraction);
    ValueText(9).setReadOnly(v.refraction != 4);
}

void Dialog::SetField(int16_t index, float value) {
    ValueText(index).setText(Whole(value));
    if (ValueSlider.Exists(index)) {
        const QSignalBlocker quiet(&ValueSlider(index));
        ValueSlider(index).setValue(Round(value));
    }
}

// Text that is not a number counts as 0, and a number is cut to the field's range: 300 in field 0
// becomes 255, -5 becomes 0. The return value is not rounded, so 12.6 shows as 13 but goes on to
// Apply as 12.6.
float Dialog::ClampField(int16_t index) {
    const QString text = ValueText(index).text();
    float v = 0;
    if (rt::IsNumeric(text))
        v = std::clamp(MDL_MAIN::StringToFloat(text), 0.0f, static_cast<float>(Maximum(index)));
    SetField(index, v);
    return v;
}

// The field shows its slider's value (a negative one as 0) as a whole number, which it returns.
int Dialog::SliderToField(int16_t index) {
    const int v = std::max(ValueSlider(index).value(), 0);
    ValueText(index).setText(QString::number(v));
    return v;
}

void Dialog::MarkEdited() {
    ResetCmd->setEnabled(true);
    Materials().ColorEdited = 1;
}

// Ambient, specular and emission follow the hue of the base colour, and their brightness comes
// from the texts of fields 3, 4 and 6 in percent. It has to run when the base colour changes, with
// those texts up to date. With a base of (1, 0.5, 0) and 40 in field 3 the ambient becomes (0.4,
// 0.2, 0). A black base makes the three parts black, while the fields keep their numbers.
void Dialog::RescaleDerived() {
    KxColorInfo& c = Materials().CurrentColor;
    COL_MAIN::ScaleToBrightness(c.diffuse, MDL_MAIN::StringToFloat(ValueText(3).text()) / 100,
                                c.ambient);
    COL_MAIN::ScaleToBrightness(c.diffuse, MDL_MAIN::StringToFloat(ValueText(4).text()) / 100,
                                c.specular);
    COL_MAIN::ScaleToBrightness(c.diffuse, MDL_MAIN::StringToFloat(ValueText(6).text()) / 100,
                                c.emission);
}

// Callers run RescaleDerived first, which scales ambient from field 3. Under the standard option
// this replaces the result with the base colour itself, so the reverse order would lose it.
void Dialog::ApplyStandardBrightIfChosen() {
    if (BrightOption(0).isChecked())
        BrightOption_Click(0);
}

// Turns a field's number into the unit of the record. Transparency is stored as its reverse, so 25
// in field 7 gives an opacity of 0.75, and the refraction index is stored as it is. Hue,
// saturation and value ignore the number passed in: the three are read together from the fields
// or, after a slider move, from the sliders, since one alone does not give a colour.
void Dialog::Apply(int16_t index, float value, bool fromSlider) {
    KxColorInfo& c = Materials().CurrentColor;
    switch (index) {
    case 0:
    case 1:
    case 2:
        c.diffuse[index] = value / 255;
        RescaleDerived();
        ApplyStandardBrightIfChosen();
        break;
    case 3: COL_MAIN::ScaleToBrightness(c.diffuse, value / 100, c.ambient); break;
    case 4: COL_MAIN::ScaleToBrightness(c.diffuse, value / 100, c.specular); break;
    case 6: COL_MAIN::ScaleToBrightness(c.diffuse, value / 100, c.emission); break;
    case 5: c.highlight = value / 100; break;
    case 7: c.opacity = (100 - value) / 100; break;
    case 8: c.reflection = value / 100; break;
    case 9: c.refraction = value; break;
    case 11:
    case 12:
    case 13:
        ColModelChangetoRGB(fromSlider ? 1 : 0);
        ApplyStandardBrightIfChosen();
        break;
    default: break;
    }
}

void Dialog::AfterChange() {
    COL_MAIN::UpdateColorSample();
    DrawSample();
    ApplyColorLive();
}

void Dialog::ValueText_LostFocus(int16_t index) {
    // While the dialog opens a value goes into the record but is neither an edit nor applied.
    if (!loading_)
        MarkEdited();
    float v = 0;
    if (index == 9) {
        // The refraction index has its own range, 0 to 9999, and keeps two decimals in the box.
        // ClampField would cut it at 100 and show 1.33 as 1.
        float previous = 0, minimum = 0, maximum = 9999;
        QString format = QStringLiteral("#####0.00");
        uint32_t owner = 0;
        v = QW_MAIN::CheckSingleInput(ValueText(9), previous, minimum, maximum, format, owner);
        ValueText(9).setText(rt::Format(v, QStringLiteral("0.00")));
    } else {
        v = ClampField(index);
    }
    Apply(index, v, false);
    AfterChange();
}

void Dialog::ValueSlider_Scroll(int16_t index) {
    if (loading_)
        return;
    const int v = SliderToField(index);
    MarkEdited();
    Apply(index, static_cast<float>(v), true);
    AfterChange();
}

// Fills the three HSV fields from the record and does not change the record itself. A failed
// conversion shows 0 in the three fields.
bool Dialog::ColModelChangetoHSV() {
    const KxColorInfo& c = Materials().CurrentColor;
    float h = 0, s = 0, v = 0;
    if (!LIT_MAIN::RgbToHsv(c.diffuse[0], c.diffuse[1], c.diffuse[2], h, s, v))
        h = s = v = 0;
    SetField(13, h);
    SetField(12, s);
    SetField(11, v);
    return true;
}

// Source 0 reads the texts, 1 the sliders; a higher source is refused. If the conversion fails,
// the base colour stays as it was, and the RGB fields and the dependent colours are still brought
// into line with it.
bool Dialog::ColModelChangetoRGB(int16_t source) {
    if (source > 1)
        return false;
    float h = 0, s = 0, v = 0;
    if (source == 0) {
        h = MDL_MAIN::StringToFloat(ValueText(13).text());
        s = MDL_MAIN::StringToFloat(ValueText(12).text());
        v = MDL_MAIN::StringToFloat(ValueText(11).text());
    } else {
        h = static_cast<float>(ValueSlider(13).value());
        s = static_cast<float>(ValueSlider(12).value());
        v = static_cast<float>(ValueSlider(11).value());
    }
    KxColorInfo& c = Materials().CurrentColor;
    float r = c.diffuse[0], g = c.diffuse[1], b = c.diffuse[2];
    if (LIT_MAIN::HsvToRgb(h, s, v, r, g, b)) {
        c.diffuse[0] = r;
        c.diffuse[1] = g;
        c.diffuse[2] = b;
    }
    for (int16_t i = 0; i < 3; ++i)
        SetField(i, c.diffuse[i] * 255);
    RescaleDerived();
    return true;
}

// Custom just opens field 3 for input. Standard makes ambient equal to the base colour and shows
// the resulting brightness: a base of (0.5, 0.2, 0) puts 50 in field 3. An edit is marked here if
// that text changes, and BrightOption_Chosen covers the case of equal text. During loading nothing
// is marked or applied, though the record does take the new ambient.
void Dialog::BrightOption_Click(int16_t index) {
    BrightOption(index).setChecked(true);
    const bool custom = index == 1;
    ValueText(3).setEnabled(custom);
    ValueSlider(3).setEnabled(custom);
    ValueLabel(3).setEnabled(custom);
    if (custom)
        return;
    KxColorInfo& c = Materials().CurrentColor;
    std::copy(std::begin(c.diffuse), std::end(c.diffuse), std::begin(c.ambient));
    float m = 0;
    COL_MAIN::MaxComponent(c.ambient, m);
    const QString shown = Whole(m * 100);
    if (shown != ValueText(3).text()) {
        SetField(3, m * 100);
        if (!loading_) {
            MarkEdited();
            ApplyColorLive();
        }
    }
}

void Dialog::BrightOption_Chosen(int16_t index) {
    // For example, a red base (1, 0, 0) with a green ambient (0, 1, 0) shows 100 in field 3 before
    // and after this call, which then sees no difference and applies nothing.
    BrightOption_Click(index);
    // A standard dark part of the brightness field 3 already shows may still have another hue
    // than the colour's own: the colour takes it at once too, as the menu's OK stores nothing.
    if (index == 0 && !loading_ && !ColourHasAmbient(Materials().CurrentColor.ambient)) {
        MarkEdited();
        ApplyColorLive();
    }
}

// Compares with what the engine holds now, by exact float values. A file colour (CurrentIndex -1)
// has no engine colour to lag behind, so the answer is true and the caller does nothing.
bool Dialog::ColourHasAmbient(const float (&ambient)[3]) const {
    if (Materials().CurrentIndex == -1)
        return true;
    KxColorInfo applied{};
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(Materials().CurrentIndex, &applied, name);
    return std::equal(std::begin(ambient), std::end(ambient), std::begin(applied.ambient));
}

// Compares brightness to two decimals, not hue: 0.501 and 0.498 both read 0.50 and count as
// standard. The standard option then copies the base colour over ambient.
void Dialog::SetBrightOptionFromColor() {
    const KxColorInfo& c = Materials().CurrentColor;
    float a = 0, d = 0;
    COL_MAIN::MaxComponent(c.ambient, a);
    COL_MAIN::MaxComponent(c.diffuse, d);
    const bool standard =
        rt::Format(a, QStringLiteral("0.00")) == rt::Format(d, QStringLiteral("0.00"));
    BrightOption_Click(standard ? 0 : 1);
}

// Standard stands for brightness 20 and highlight 30. The new texts go through ValueText_LostFocus
// like typed ones, so they are stored in the record and, outside loading, marked as an edit and
// applied. When both texts already match, the record is not touched.
void Dialog::ReflectOption_Click(int16_t index) {
    ReflectOption(index).setChecked(true);
    const bool custom = index == 1;
    for (int16_t i : {4, 5}) {
        ValueLabel(i).setEnabled(custom);
        ValueText(i).setEnabled(custom);
        ValueSlider(i).setEnabled(custom);
    }
    if (custom)
        return;
    if (ValueText(4).text() != QLatin1String("20") || ValueText(5).text() != QLatin1String("30")) {
        ValueText(4).setText(QStringLiteral("20"));
        ValueText(5).setText(QStringLiteral("30"));
        ValueText_LostFocus(4);
        ValueText_LostFocus(5);
    }
}

void Dialog::SetReflectOptionFromColor() {
    const KxColorInfo& c = Materials().CurrentColor;
    float m = 0;
    COL_MAIN::MaxComponent(c.specular, m);
    // The exact comparison works because 20 in field 4 yields 20 / 100 = 0.2f, and
    // ScaleToBrightness multiplies it by a largest component of exactly 1. A specular scaled from
    // a black base is 0 and therefore comes up as custom.
    ReflectOption_Click(m == 0.2f && c.highlight == 0.3f ? 0 : 1);
}

void Dialog::ColModelCombo_Click() {
    const bool rgb = ColModelCombo->currentIndex() == 0;
    ComboPicture1(1).setVisible(rgb);
    ComboPicture1(1).setEnabled(rgb);
    ComboPicture1(0).setVisible(!rgb);
    ComboPicture1(0).setEnabled(!rgb);
    if (rgb)
        ColModelChangetoRGB(0);
    else
        ColModelChangetoHSV();
}

void Dialog::RefCmd_Click() {
    try {
        // On the RGB panel the base colour already is what its fields say: the hidden hue,
        // saturation and value fields still hold the colour from before those edits.
        if (ColModelCombo->currentIndex() != 0)
            ColModelChangetoRGB(0);
        clsCommonDialog chooser;
        chooser.Owner = this;
        chooser.flags = 3;
        const int r = ValueText(0).text().toInt(), g = ValueText(1).text().toInt(),
                  b = ValueText(2).text().toInt();
        // Packs red into the low byte, then green, then blue: 255, 128, 0 becomes 255 + 128 * 256
        // = 33023. The loop below takes the bytes apart in the same order.
        chooser.color = r | g << 8 | b << 16;
        if (chooser.ShowColor()) {
            KxColorInfo& c = Materials().CurrentColor;
            const int32_t chosen = chooser.color;
            for (int16_t i = 0; i < 3; ++i) {
                ValueText(i).setText(QString::number((chosen >> (8 * i)) & 0xFF));
                c.diffuse[i] = static_cast<float>((chosen >> (8 * i)) & 0xFF) / 255;
                ClampField(i);
            }
            RescaleDerived();
            ColModelChangetoHSV();
            ApplyStandardBrightIfChosen();
            COL_MAIN::UpdateColorSample();
            DrawSample();
            ResetCmd->setEnabled(true);
        }
        // Runs after a cancelled chooser too, so a base colour rewritten by the conversion at the
        // top still reaches the engine.
        ApplyColorLive();
    } catch (const rt::Error&) {
        // A chooser that fails leaves the colour as it was.
    }
}

void Dialog::RefractCombo_Click() {
    static const char* const kPresets[] = {"1.00", "1.33", "1.52", "2.42"};
    const int row = RefractCombo->currentIndex();
    if (row >= 0 && row < 4) {
        ValueText(9).setText(QString::fromLatin1(kPresets[row]));
        ValueText(9).setReadOnly(true);
    } else {
        ValueText(9).setReadOnly(false);
    }
    Materials().CurrentColor.refraction = MDL_MAIN::StringToFloat(ValueText(9).text(), 1.0f);
    // The colour takes the index at once, as it takes a value typed: opened from the menu the
    // dialog stores nothing more at OK, and Cancel gives the colour back as for any change.
    ApplyColorLive();
}

// ---- live application and the sample ----

void Dialog::ApplyColorLive() {
    if (loading_)
        return;
    // Set even for a file colour, whose edits stay in the record: Col_Reset tests this flag before
    // it puts SavedColor back.
    Materials().ColorApplied = 1;
    if (Materials().CurrentIndex != -1) {
        SetMirrorFlag(Materials().CurrentColor);
        // The name comes from the table, so a name still being typed in ColorNameText does not
        // reach the engine with a live change.
        Kxi_SetColor(Materials().CurrentIndex, &Materials().CurrentColor,
                     EntryName(entry).toUtf8().constData());
    }
    QW_MAIN::RedrawAllViews();
}

void Dialog::DrawSample() {
    if (!sampleReady_ || Kxi_DrawColorSample() != 0)
        return;
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    if (Kxi_GetColorSampleImage(&w, &h, &stride, &pixels) != 0 || !pixels || w <= 0 || h <= 0)
        return;
    // QImage wraps the engine's pixels without owning them; copy makes a picture of its own that
    // stays valid when the engine draws again or ends the sample.
    PreviewPicture->Image() = QImage(pixels, w, h, stride, QImage::Format_RGB32).copy();
    PreviewPicture->Refresh();
}

// ---- names, pages and the colour file ----

int Dialog::TabOfKey(const QString& key) const {
    for (int t = 0; t < Col_Tab->count(); ++t)
        if (Col_Tab->tabData(t).toStringList().value(0).compare(key, Qt::CaseInsensitive) == 0)
            return t;
    return -1;
}

void Dialog::RemoveTab(const QString& key) {
    const int t = TabOfKey(key);
    if (t < 0)
        return;
    const auto page = static_cast<int16_t>(Col_Tab->tabData(t).toStringList().value(1).toInt());
    Col_Tab->removeTab(t);
    PagePicture1(page).hide();
}

// Takes the page from the tab's data, not from its position. Pages share access letters, such as D
// for both standard options, so hidden pages are disabled as well and just the shown one answers.
// Entering the file page first offers a file name made from the colour name.
void Dialog::Col_Tab_Click() {
    const int t = Col_Tab->currentIndex();
    if (t < 0)
        return;
    const QStringList data = Col_Tab->tabData(t).toStringList();
    if (data.value(0) == QLatin1String("Misc"))
        SuggestFileName();
    const auto shown = static_cast<int16_t>(data.value(1).toInt());
    for (int16_t i = 0; i < 4; ++i) {
        PagePicture1(i).setEnabled(i == shown);
        PagePicture1(i).setVisible(i == shown);
    }
    PagePicture1(shown).raise();
}

// Offers a name as long as a new colour file is being added and the user has not typed in the file
// box: a colour named red suggests red.qwc.
void Dialog::SuggestFileName() {
    if (addFlag && !fileNameTyped_ && Materials().CurrentIndex == -1)
        SaveFileName->setText(ColorNameText->text() + QStringLiteral(".qwc"));
}

// fileNameTyped_ is set first: switching to the file page runs Col_Tab_Click, and SuggestFileName
// would otherwise replace the name the user is about to correct.
void Dialog::FocusFileName() {
    fileNameTyped_ = true;
    const int t = TabOfKey(QStringLiteral("Misc"));
    if (t >= 0)
        Col_Tab->setCurrentIndex(t);
    SaveFileName->setFocus();
    SaveFileName->selectAll();
}

// Looks at the last dot. An empty name or one like .qwc, with nothing before that dot, falls back
// to the name at opening; red and red.bmp both become red.qwc. A .ktm name stays when an existing
// file is edited but becomes .qwc when a file is added. OKCmd_Click gets its path from here twice,
// for the question and for the save, so equal input has to give an equal result.
QString Dialog::NormaliseFileName(const QString& name, const QString& atOpening, bool adding) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (name.isEmpty() || dot == 0)
        return atOpening;
    if (dot < 0)
        return name + QStringLiteral(".qwc");
    if (name.right(4).toLower() == QLatin1String(".ktm") && !adding)
        return name;
    // A colour file's name in another case is still that file here: put in lower case it would
    // name a second file beside it.
    if (name.right(4).toLower() == QLatin1String(".qwc"))
        return name;
    return name.left(dot + 1) + QStringLiteral("qwc");
}

void Dialog::SaveFileName_LostFocus() {
    SaveFileName->setText(NormaliseFileName(SaveFileName->text(), fileAtOpening_, addFlag));
}

void Dialog::PathRefCmd_Click() {
    QString folder = SaveFilePath->text();
    if (DirSelectForm::GetSaveDir(folder, 0) == 1) {
        // OKCmd_Click and OpenFilePalette join folder and file name without adding a separator, so
        // the folder has to end in one.
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        SaveFilePath->setText(folder);
    }
}

void Dialog::RememberOpening() {
    nameAtOpening_ = ColorNameText->text();
    fileAtOpening_ = SaveFileName->text();
    folderAtOpening_ = SaveFilePath->text();
}

void Dialog::AddColorName(const QString& name) {
    ColorName->addItem(name);
    rows_.push_back(Materials().ColorTable[static_cast<size_t>(Materials().CurrentPos)].Index);
}

// Puts the colour back to SavedColor and the texts back to those at opening. The record and the
// engine are restored just when ColorApplied is set; after a stored edit the flag is 0 and the new
// colour stands. The fields are refilled before the option methods run, since those compare field
// texts with the record.
void Dialog::Col_Reset() {
    if (Materials().ColorApplied) {
        Materials().CurrentColor = Materials().SavedColor;
        if (Materials().CurrentIndex != -1)
            Kxi_SetColor(Materials().CurrentIndex, &Materials().CurrentColor,
                         EntryName(entry).toUtf8().constData());
    }
    Materials().ColorApplied = 0;
    COL_MAIN::ShowColorValues();
    ColorNameText->setText(nameAtOpening_);
    SaveFileName->setText(fileAtOpening_);
    SaveFilePath->setText(folderAtOpening_);
    DrawSample();
    ResetCmd->setEnabled(false);
    SetBrightOptionFromColor();
    SetReflectOptionFromColor();
}

void Dialog::ResetCmd_Click() {
    Col_Reset();
    QW_MAIN::RedrawAllViews();
}

// Moves the dialog to another colour. The shown one is settled first, by storing or resetting it,
// and this must happen before CurrentIndex changes, because Col_Reset writes to the engine colour
// under the current index. After a stored edit ColorApplied is 0, so the second Col_Reset does not
// undo it.
void Dialog::ColorName_Click(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    if (Materials().ColorEdited && !okPressed_ && !renamed_) {
        const int32_t answer = rt::MsgBox(
            QStringLiteral("表示中の色は編集されています。更新しますか？"),
            platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2,
            QStringLiteral("色の設定"));
        if (answer == platform::IDYES) {
            UpdateShownColor();
        } else {
            Col_Reset();
            QW_MAIN::RedrawAllViews();
        }
    }
    // Whatever was pending is settled now (updated, reset, or dropped after a rename): the
    // colour chosen next starts unedited, so choosing on from it asks nothing.
    Materials().ColorEdited = 0;
    Col_Reset();
    Materials().CurrentIndex = rows_[static_cast<size_t>(row)];
    // The list skips unused colours, so the table entry is looked up by engine index. entry and
    // CurrentIndex have to name the same colour: later writes to the engine take the colour by
    // index and the name by entry.
    for (int32_t i = 0; i < Materials().ColorCount; ++i)
        if (Materials().ColorTable[static_cast<size_t>(i)].Index == Materials().CurrentIndex)
            entry = i;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(Materials().CurrentIndex, &Materials().CurrentColor, name);
    Materials().SavedColor = Materials().CurrentColor;
    COL_MAIN::ShowColorValues();
    DrawSample();
    renamed_ = false;
    SetBrightOptionFromColor();
    SetReflectOptionFromColor();
}

// Clears both flags at the end, which makes the written state final: a later Col_Reset keeps it.
// RescaleDerived runs before the write, so ambient, specular and emission match the base colour
// and the percentages on show.
void Dialog::WriteShownColor() {
    SetMirrorFlag(Materials().CurrentColor);
    RescaleDerived();
    Kxi_SetColor(Materials().CurrentIndex, &Materials().CurrentColor,
                 EntryName(entry).toUtf8().constData());
    QW_MAIN::RedrawAllViews();
    Materials().ColorEdited = 0;
    Materials().ColorApplied = 0;
}

void Dialog::UpdateShownColor() {
    WriteShownColor();
    Kxi_SetCurrentColor(Materials().CurrentIndex);
    MarkModified();
}

// Stores a typed name in the table and in the engine, and notes the colour in renamedColours_ so
// that CancelCmd_Click can put its table name right. An empty name is refused and the old one
// shown again.
void Dialog::RenameEntry() {
    if (!nameTyped_)
        return;
    // Cleared before the message box opens: the box takes the focus, and the focus-out event would
    // otherwise call this method again and repeat the message.
    nameTyped_ = false;
    const int row = ColorName->currentIndex();
    const QString text = ColorName->currentText();
    if (text.isEmpty()) {
        rt::MsgBox(QStringLiteral("色の名称は省略できません。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("色名の変更"));
        ColorName->setEditText(EntryName(entry));
        return;
    }
    if (entry < 0 || entry >= Materials().ColorCount)
        return;
    Materials().ColorTable[static_cast<size_t>(entry)].Name = text;
    Kxi_SetColor(Materials().CurrentIndex, &Materials().CurrentColor, text.toUtf8().constData());
    renamedColours_.push_back(Materials().CurrentIndex);
    if (row >= 0) {
        ColorName->setItemText(row, text);
        ColorName_Click(row);
    }
    // Set after ColorName_Click, which clears it. While it is set, the next choice from the list
    // does not ask about a pending edit.
    renamed_ = true;
}

// Writes the preview picture to a scratch file, has the engine put the colour record into it,
// reads the result back and replaces the target with it. savedSample_ has to be filled beforehand;
// a null one gives false. The scratch file is removed whether or not the engine call succeeds, and
// an empty result counts as failure and leaves the target untouched.
bool Dialog::WriteColorFile(const QString& path, const QString& name) {
    // The picture and the colour record go into the file in one replacement, so a failed save
    // leaves the earlier file whole.
    const QString scratch =
        QDir(Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir)
            .filePath(QStringLiteral("~qwcsave.bmp"));
    if (savedSample_.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!savedSample_.save(&buffer, "BMP"))
        return false;
    const QByteArray native = QFile::encodeName(scratch);
    if (!platform::WriteFileAtomic(native.toStdString(), std::string_view(bytes.constData(),
                                                                          size_t(bytes.size()))))
        return false;
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(native.constData(), &w, &h, &bits, &length);
    const bool saved = Kxi_SaveColorFile(native.constData(), length, &Materials().CurrentColor,
                                         name.toUtf8().constData()) == 0;
    QFile file(scratch);
    QByteArray whole;
    if (saved && file.open(QIODevice::ReadOnly))
        whole = file.readAll();
    file.close();
    QFile::remove(scratch);
    return !whole.isEmpty() &&
           platform::WriteFileAtomic(QFile::encodeName(path).toStdString(),
                                     std::string_view(whole.constData(), size_t(whole.size())));
}

bool Dialog::ConfirmOverwrite(const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return rt::MsgBox(QStringLiteral("同名の色ファイル[") + QFileInfo(path).fileName() +
                          QStringLiteral("]が存在します。上書きしますか？"),
                      platform::MB_YESNO | platform::MB_DEFBUTTON2,
                      QStringLiteral("確認")) == platform::IDYES;
}

// Saves the colour file, if a file name is set, and ends the modal run. OpenUsingPalette and
// OpenUsingPaletteFromMenu clear that name, so their colours skip the file part. The dialog is
// hidden and not unloaded, because the opener may still read its texts; Finish unloads it.
void Dialog::OKCmd_Click() {
    result = -1;
    okPressed_ = true;
    if (ColorNameText->text().isEmpty())
        ColorNameText->setText(nameAtOpening_.isEmpty() ? kNewName : nameAtOpening_);
    if (!SaveFileName->text().isEmpty()) {
        SuggestFileName();
        // The question is about the file the save writes: a name typed and confirmed with Enter
        // (the focus stays in the field, so its extension is not put right yet) still names it.
        const QString path = SaveFilePath->text() +
                             NormaliseFileName(SaveFileName->text(), fileAtOpening_, addFlag);
        if (addFlag && !ConfirmOverwrite(path)) {
            FocusFileName();
            result = 0;
            okPressed_ = false;
            return;
        }
        DrawSample();
        savedSample_ = PreviewPicture->Image().copy(0, 0, 64, 64);
        SaveFileName_LostFocus();
        const QString target = SaveFilePath->text() + SaveFileName->text();
        const bool ktm = target.right(4).toLower() == QLatin1String(".ktm");
        SetMirrorFlag(Materials().CurrentColor);
        // A material file keeps its own picture and data; its closing steps rewrite it.
        if (!ktm && !WriteColorFile(target, ColorNameText->text())) {
            rt::MsgBox(QStringLiteral("ファイルを保存できません。保存パスを変更してください。"),
                       platform::MB_OK, Shell().AppProductName);
            FocusFileName();
            okPressed_ = false;
            return;
        }
    }
    hide();
    closing_ = true;
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RefreshAllViews();
}

// Col_Reset comes first: it writes the colour with the name from the table, which may be a
// cancelled one. CancelRecording can then take the engine back, and the table names are read from
// the engine after that.
void Dialog::CancelCmd_Click() {
    Col_Reset();
    Undo().CancelRecording();
    // A dropped record takes a rename in the list back with it (when undo is on): the colour
    // table names the colours as the engine does again, or the tree and the next edit of the
    // colour would bring the cancelled name back.
    for (const int16_t renamed : renamedColours_)
        for (int32_t i = 0; i < Materials().ColorCount; ++i) {
            auto& row = Materials().ColorTable[static_cast<size_t>(i)];
            if (row.Index != renamed)
                continue;
            KxColorInfo held{};
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetColor(renamed, &held, name);
            row.Name = QString::fromUtf8(name);
        }
    renamedColours_.clear();
    closing_ = true;
    hide();
    QW_MAIN::RefreshAllViews();
    result = 0;
}

// The close box counts as Cancel. After OK or Cancel closing_ is set, and an unload by code has
// another mode, so neither cancels a second time.
void Dialog::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    MaterialForms::RaiseTreeWindow();
    if (UnloadMode == vbFormControlMenu && !closing_)
        CancelCmd_Click();
}

// Sets the command mode by what is selected, a shape before a part, and leaves the two walk modes
// as they are. Once the sample is ended sampleReady_ has to be false, or DrawSample would ask the
// engine for a sample that is gone.
void Dialog::Form_Unload(int16_t&) {
    if (Shell().CommandMode != CommandMode::WalkThrough &&
        Shell().CommandMode != CommandMode::WalkPlayback) {
        const CurrentSelectionState& s = CurrentSelection();
        const bool shape = s.ShapeModel != -1 && s.ShapeNumber != -1;
        QW_UICTL::SetCommandMode(shape                  ? CommandMode::ShapeSelected
                                 : s.SelectedPart != -1 ? CommandMode::PartSelected
                                                        : CommandMode::Select);
    }
    Kxi_TermColorSample(reinterpret_cast<intptr_t>(PreviewPicture));
    sampleReady_ = false;
}

// ---- the openings ----

int16_t OpenUsingPalette(int16_t openType, int32_t position) {
    // Open type 0 creates an engine colour at once, so that live changes have a colour to go to,
    // and takes it away again on Cancel. Otherwise the colour edited is the one whose index is the
    // negated GetPalInfoFileLength(); position just names its table entry.
    Dialog& d = NewDialog();
    QString name;
    if (openType == 0) {
        d.addFlag = true;
        const int32_t color = Kxi_CreateColor();
        Materials().CurrentIndex = static_cast<int16_t>(color);
        Kxi_SetColor(color, &Materials().CurrentColor, kNewName.toUtf8().constData());
        d.Load();
        // The reset also writes the remembered texts into the boxes, and none are remembered yet,
        // so the colour name is set after it, further down.
        d.Col_Reset();
        // The new colour goes in as the last entry; the Cancel branch below relies on that when it
        // drops the last one.
        COL_MAIN::AddPaletteEntry(color, kNewName);
        d.entry = Materials().ColorCount - 1;
        d.setWindowTitle(QStringLiteral("色編集 - 新しい色を追加"));
        name = kNewName;
    } else {
        Materials().CurrentIndex = static_cast<int16_t>(-MainWindow::GetPalInfoFileLength());
        d.entry = position;
        char text[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(Materials().CurrentIndex, &Materials().CurrentColor, text);
        d.Load();
        d.setWindowTitle(QStringLiteral("色編集 - 使用中の色を編集"));
        name = QString::fromUtf8(text);
    }
    d.ColorNameText->setText(name);
    d.RemoveTab(QStringLiteral("Misc"));
    d.SaveFileName->hide();
    d.SaveFileLabel->hide();
    d.PathRefCmd->hide();
    d.ColorName->setEnabled(false);
    d.ColorName->hide();
    d.SaveFileName->clear();
    const int16_t result = RunOpened(d);
    if (result == -1) {
        QW_UTIL::SetColor(Materials().CurrentIndex, Materials().CurrentColor,
                          d.ColorNameText->text());
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
    } else if (openType == 0) {
        // This branch does not use the dialog, which the close box may already have destroyed. The
        // engine colour, its table entry and the index pointing at it go together, and the first
        // colour left becomes current, or -1 if there is none.
        Kxi_DelColor(Materials().CurrentIndex);
        if (Materials().ColorCount > 0)
            Materials().ColorTable[static_cast<size_t>(--Materials().ColorCount)] = {};
        Materials().CurrentPos = 0;
        Materials().CurrentIndex =
            Materials().ColorCount > 0 ? Materials().ColorTable[0].Index : -1;
    }
    Finish(d);
    QW_MAIN::RedrawView(3, false);
    return result;
}

// Edits a colour kept in a file. CurrentIndex is set to -1 after Load, and from then on
// ApplyColorLive skips the engine colour. A new file starts from the values of the first colour in
// the table; an existing one is read together with ktmBlock, which the .ktm save needs again.
int16_t OpenFilePalette(int16_t openType, const QString& folder, const QString& file) {
    Dialog& d = NewDialog();
    d.Load();
    Materials().CurrentIndex = -1;
    d.ColorName->setEnabled(false);
    d.ColorName->hide();
    if (openType == 0) {
        d.addFlag = true;
        d.ResetCmd->setEnabled(false);
        d.setWindowTitle(QStringLiteral("色編集 - パレットに色を追加する"));
        char name[KX_TEXT_CAPACITY] = {};
        if (Materials().ColorCount > 0)
            Kxi_GetColor(Materials().ColorTable[0].Index, &Materials().CurrentColor, name);
        d.ColorNameText->setText(kNewName);
        d.SaveFileName->setText(kNewName + QStringLiteral(".qwc"));
    } else {
        d.setWindowTitle(QStringLiteral("色編集 - 色ファイルを編集"));
        QString name;
        QW_UTIL::LoadColorFromImageFile(folder + file, Materials().CurrentColor, name, d.ktmBlock);
        d.SaveFileName->setText(file);
        d.ColorNameText->setText(name);
    }
    d.SaveFilePath->setText(folder);
    const int16_t result = RunOpened(d);
    if (result == -1) {
        const QString path = d.SaveFilePath->text() + d.SaveFileName->text();
        const QString name = d.ColorNameText->text();
        SetMirrorFlag(Materials().CurrentColor);
        // A .qwc file has already been written by OKCmd_Click. A .ktm file is rewritten here, with
        // its block updated first, since the saving call takes that block.
        if (path.right(4).toLower() == QLatin1String(".ktm")) {
            QW_UTIL::UpdateColorMaterialFile(d.ktmBlock, Materials().CurrentColor, name);
            QW_UTIL::SaveColorMaterialFile(path, name, d.ktmBlock, Materials().CurrentColor);
        }
    }
    Finish(d);
    return result;
}

// With a negative colour the user moves between colours through the list; otherwise the dialog
// stays on the one given and hides the list. Nothing is stored after OK, because changed values
// have reached the engine through ApplyColorLive.
int16_t OpenUsingPaletteFromMenu(int32_t color) {
    Dialog& d = NewDialog();
    d.Load();
    d.RemoveTab(QStringLiteral("Misc"));
    d.SaveFileName->clear();
    if (color < 0) {
        d.ColorNameText->hide();
        d.ColorNameText->setEnabled(false);
        d.ColorName->setEnabled(true);
        d.ColorName->setCurrentIndex(0);
        d.ColorName_Click(0);
    } else {
        Materials().CurrentIndex = static_cast<int16_t>(color);
        for (int32_t i = 0; i < Materials().ColorCount; ++i)
            if (Materials().ColorTable[static_cast<size_t>(i)].Index == color)
                d.entry = i;
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(color, &Materials().CurrentColor, name);
        d.ColorNameText->show();
        d.ColorNameText->setEnabled(true);
        d.ColorNameText->setText(QString::fromUtf8(name));
        d.ColorName->setEnabled(false);
        d.ColorName->hide();
    }
    d.setWindowTitle(QStringLiteral("色設定"));
    d.addFlag = false;
    const int16_t result = RunOpened(d);
    Finish(d);
    QW_MAIN::RedrawView(3, false);
    return result;
}

// This and the two functions after it pass a call on to the running dialog and do nothing without
// one, so COL_MAIN can call them whether or not the dialog is open.
void Col_Reset() {
    if (Dialog* d = Current())
        d->Col_Reset();
}

void AddColorName(const QString& name) {
    if (Dialog* d = Current())
        d->AddColorName(name);
}

void ShowValues(const COL_MAIN::ColorValues& values) {
    if (Dialog* d = Current())
        d->ShowValues(values);
}

} // namespace tessaline::Col_MainForm2

namespace tessaline::MainWindow {

// Opens the dialog for the selected shape or, failing that, the selected part. Without a selection
// no dialog opens, but the palette may still be relisted.
void EditSelectionColor() {
    // A shape creation chosen from the menu and not yet placed ends here.
    SetModelCreateIndex(-1);
    QW_MAIN::ShowGuidance(QStringLiteral("SetColor"));
    const CurrentSelectionState& s = CurrentSelection();
    int32_t color = -1;
    bool chosen = false;
    if (s.ShapeModel != -1 && s.ShapeNumber != -1) {
        color = Kxi_GetShapeColor(s.ShapeModel, s.ShapeNumber);
        chosen = true;
    } else if (s.SelectedPart != -1) {
        color = Kxi_GetPartsColor(s.SelectedPart);
        chosen = true;
    }
    if (chosen) {
        SetCurrentColorNumber(color);
        QW_UICTL::SetCommandMode(CommandMode::MaterialDialog);
        Col_MainForm2::OpenUsingPaletteFromMenu(color);
    }
    // The colour palette's "in use" tab lists the model's colours: relist it.
    const PaletteKind kind = Shell().PaletteType;
    if (PaletteModel().TabPos() == 1 && kind != PaletteKind::ExteriorMaterials &&
        kind != PaletteKind::InteriorMaterials)
        Pal_SelectTab(1);
}

} // namespace tessaline::MainWindow

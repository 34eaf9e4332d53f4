/*
 * Shows and edits how a palette texture is pasted, and decides which of the size, target, method
 * and direction lists a chosen texture file leaves open. The settings live in the shared
 * Materials() state: ShowWindow runs the window modally, LoadSettings and ShowComboState copy the
 * state into the controls, and OKCmd_Click writes it back and saves it with PaletteRegSet. The
 * four lists are the exception, as ListClick stores their choice at once; after a Cancel the
 * caller has to put those indices back, and OKFlag tells it so. SetComboStatus and SetKtbParam
 * work on the state alone and need no window.
 */
#include "materials/Pal_TexForm.h"

#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialForms.h"
#include "materials/PaletteDropHooks.h"
#include "shell/DialogButtons.h"
#include "shell/FormEvents.h"
#include "shell/MainWindowForm.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "view/qw_main/redraw.h"

#include "../../lighting/src/LightFormKit.h"
#include "materials/MaterialsState.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessaline::Pal_TexForm {

// The order is fixed by SizeFactor, which takes the entry's position: entry 3 reads 1.25 and entry
// 2, the automatic one, reads 1.0. The last entry, 9, is the manual one that IsAutoSize tests for.
const QStringList& SizeCaptions() {
    static const QStringList l{QStringLiteral("0.5倍"), QStringLiteral("0.75倍"),
                               QStringLiteral("自動"),  QStringLiteral("1.25倍"),
                               QStringLiteral("1.5倍"), QStringLiteral("2倍"),
                               QStringLiteral("3倍"),   QStringLiteral("4倍"),
                               QStringLiteral("5倍"),   QStringLiteral("手動")};
    return l;
}
// The position is Pal_ObjectIndex. PasteDroppedTexture sends 0 and 1 to the selected part, or to
// the shape when no part is selected, 2 to the shape and 3 to the face.
const QStringList& ObjectCaptions() {
    static const QStringList l{QStringLiteral("全体"), QStringLiteral("要素"),
                               QStringLiteral("形状"), QStringLiteral("面")};
    return l;
}
// The position is Pal_MethodIndex. Entries 0 to 2 take a direction, 3 and 4 do not, and 4 turns on
// the replace mode, so a new entry cannot simply be put in between.
const QStringList& MethodCaptions() {
    static const QStringList l{QStringLiteral("平行投影"), QStringLiteral("円筒"),
                               QStringLiteral("球"), QStringLiteral("直方体"),
                               QStringLiteral("入替え")};
    return l;
}
const QStringList& DirectionCaptions() {
    static const QStringList l{QStringLiteral("Ｚ軸"), QStringLiteral("Ｙ軸"),
                               QStringLiteral("Ｘ軸")};
    return l;
}

namespace {
// Has to stay the position of the last entry of SizeCaptions and equal to the 9 that IsAutoSize
// and ComputeListStates compare with.
constexpr int16_t kManual = 9;

// Opens the target and method lists without changing any index. The direction stays closed for
// methods 3 and 4, which have no axis to choose.
void FreeListsForManualEntry() {
    Materials().Pal_ObjectEnabled = Materials().Pal_MethodEnabled = true;
    Materials().Pal_DirectionEnabled = Materials().Pal_MethodIndex < 3;
}

// Lower case, so that "A.KTB" and "a.ktb" take the same branch below. A name without a dot gives
// an empty text, which matches neither kind.
QString PaletteFileExtension() {
    return QFileInfo(QW_UICTL::TileTextureFile()).suffix().toLower();
}

// Lengths follow the user's unit format, while the repeat counts are shown with the plain number
// format.
QString LengthText(float value) {
    return rt::Format(value, Shell().UnitFormat);
}
} // namespace

// Sets the enable flags, and where the file demands it the indices, for the texture file now
// chosen in the palette. With nothing selected the lists are closed in automatic size and opened
// in manual size. A file that fits none of the branches, such as a ktb with unknown settings in
// automatic size, leaves the flags as they were.
void SetComboStatus(bool selected, bool first) {
    const QString ext = PaletteFileExtension();
    const KtbPasteSettings& file = QW_UICTL::TilePasteSettings();
    if (!selected) {
        if (IsAutoSize())
            Materials().Pal_ObjectEnabled = Materials().Pal_MethodEnabled =
                Materials().Pal_DirectionEnabled = false;
        else
            FreeListsForManualEntry();
    } else if (ext == QLatin1String("bmp") || (ext == QLatin1String("ktb") && !IsAutoSize())) {
        // A bmp is handled as having no paste settings to follow, and in manual size those of a
        // ktb are not followed either, so the user chooses freely in both cases.
        FreeListsForManualEntry();
    } else if (ext == QLatin1String("ktb") && file.known) {
        // The CantChange flag goes before the file: ComputeListStates has already fixed the index,
        // so the file may neither change it nor reopen the list. After that come the lock bits, 1
        // for the target, 2 for the method and 4 for the direction. With lockBits 5 the target and
        // direction are forced and only the method stays open.
        if (Materials().Pal_ObjectCantChange) {
            Materials().Pal_ObjectEnabled = false;
        } else if (file.lockBits & 1) {
            Materials().Pal_ObjectIndex = static_cast<int16_t>(file.objectIndex);
            Materials().Pal_ObjectEnabled = false;
        } else {
            // An unlocked value is just a proposal. It is taken on the first call for the file;
            // later calls keep what the user has chosen since.
            Materials().Pal_ObjectEnabled = true;
            if (first)
                Materials().Pal_ObjectIndex = static_cast<int16_t>(file.objectIndex);
        }
        if (Materials().Pal_MethodCantChange) {
            Materials().Pal_MethodEnabled = false;
        } else if (file.lockBits & 2) {
            Materials().Pal_MethodIndex = static_cast<int16_t>(file.methodIndex);
            Materials().Pal_MethodEnabled = false;
        } else {
            Materials().Pal_MethodEnabled = true;
            if (first)
                Materials().Pal_MethodIndex = static_cast<int16_t>(file.methodIndex);
        }
        if (file.lockBits & 4) {
            Materials().Pal_DirectionIndex = static_cast<int16_t>(file.directionIndex);
            Materials().Pal_DirectionEnabled = false;
        } else {
            if (first)
                Materials().Pal_DirectionIndex = static_cast<int16_t>(file.directionIndex);
            // Depends on the method index settled just above, so the direction has to be handled
            // after the method.
            Materials().Pal_DirectionEnabled = Materials().Pal_MethodIndex < 3;
        }
    }
    // Runs for all branches, so that the replace mode follows the method list: index 4 gives 1,
    // any other 0. PasteDroppedTexture reads this value, not the list.
    Materials().Pal_UseDefalut = Materials().Pal_MethodIndex == 4 ? 1 : 0;
}

// Takes over the indices a ktb file proposes or locks, by the same lock bits as SetComboStatus,
// but leaves the enable flags and Pal_UseDefalut alone. It does nothing in manual size, where the
// user's own choices count.
void SetKtbParam(bool selected, bool first) {
    const KtbPasteSettings& file = QW_UICTL::TilePasteSettings();
    if (!selected || !IsAutoSize() || PaletteFileExtension() != QLatin1String("ktb") ||
        !file.known)
        return;
    if ((file.lockBits & 1) || first)
        Materials().Pal_ObjectIndex = static_cast<int16_t>(file.objectIndex);
    if ((file.lockBits & 2) || first)
        Materials().Pal_MethodIndex = static_cast<int16_t>(file.methodIndex);
    if ((file.lockBits & 4) || first)
        Materials().Pal_DirectionIndex = static_cast<int16_t>(file.directionIndex);
}

Window::Window() : Form(QStringLiteral("Pal_TexForm")) {}

// Builds the controls first and connects them last, so no handler can run while a control it uses
// is still missing. The values come later, from LoadSettings and ShowComboState.
void Window::CreateControls() {
    setWindowTitle(QStringLiteral("パレット設定－テクスチャ"));
    auto* top = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    // The column counts pairs of label and list: column 1 fills grid columns 2 and 3. The buddy
    // link makes the letter after the & in the caption move the focus to the list.
    const auto list = [&](const char* name, const QString& caption, const QStringList& items,
                          int row, int column) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        auto* l = new QLabel(caption, this);
        l->setBuddy(c);
        lists->addWidget(l, row, column * 2);
        lists->addWidget(c, row, column * 2 + 1);
        return c;
    };
    CmbObjectLv = list("CmbObjectLv", QStringLiteral("対象(&O)："), ObjectCaptions(), 0, 0);
    CmbMethod = list("CmbMethod", QStringLiteral("方法(&M)："), MethodCaptions(), 1, 0);
    CmbDirection = list("CmbDirection", QStringLiteral("方向(&D)："), DirectionCaptions(), 2, 0);
    CmbSize = list("CmbSize", QStringLiteral("倍率(&A)："), SizeCaptions(), 0, 1);
    // The entries go up in steps of 90 degrees, because the stored angle is the position times 90:
    // entry 3 is 270.
    RotateCombo = list("RotateCombo", QStringLiteral("回転(&T)："),
                       {QStringLiteral("なし"), QStringLiteral("90°"), QStringLiteral("180°"),
                        QStringLiteral("270°")},
                       1, 1);
    // The position itself is stored as Pal_reverse, 0 to 3.
    ReverseCombo = list("ReverseCombo", QStringLiteral("反転(&R)："),
                        {QStringLiteral("なし"), QStringLiteral("水平"), QStringLiteral("垂直"),
                         QStringLiteral("水平・垂直")},
                        2, 1);
    top->addLayout(lists);

    auto* entry = new QGroupBox(this);
    auto* g = new QGridLayout(entry);
    // The label comes back through the reference, because SizeModeOption_Click greys the labels
    // later and needs them as members.
    const auto field = [&](const char* name, QLabel*& label, const QString& caption, int row,
                           int column) {
        auto* e = new QLineEdit(entry);
        e->setObjectName(QString::fromLatin1(name));
        label = new QLabel(caption, entry);
        label->setBuddy(e);
        g->addWidget(label, row, column);
        g->addWidget(e, row, column + 1);
        return e;
    };
    // The index of each button is the value of sizeModeIndex_. Having the same parent makes the
    // two buttons exclude each other.
    SizeModeOption.Add(0, new QRadioButton(QStringLiteral("反復回数指定(&P)"), entry));
    SizeModeOption.Add(1, new QRadioButton(QStringLiteral("サイズ指定(&S)"), entry));
    g->addWidget(&SizeModeOption(0), 0, 0, 1, 3);
    HDivText = field("HDivText", HDivLabel, QStringLiteral("横(&X)："), 1, 0);
    VDivText = field("VDivText", VDivLabel, QStringLiteral("縦(&Y)："), 2, 0);
    g->addWidget(&SizeModeOption(1), 0, 3, 1, 3);
    WidthText = field("WidthText", WidthLabel, QStringLiteral("幅(&W)："), 1, 3);
    HeightText = field("HeightText", HeightLabel, QStringLiteral("高さ(&L)："), 2, 3);
    // The index is also the grid row, which is why it starts at 1. "mm" stands until LoadSettings
    // has asked the engine for the unit.
    for (int16_t i = 1; i <= 2; ++i) {
        UnitLabel.Add(i, new QLabel(QStringLiteral("mm"), entry));
        g->addWidget(&UnitLabel(i), i, 5);
    }
    top->addWidget(entry);

    const auto check = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        top->addWidget(c);
        return c;
    };
    ModulationCheck = check("ModulationCheck", QStringLiteral("テクスチャに陰影を付ける(&H)"));
    TransparencyCheck = check("TransparencyCheck", QStringLiteral("黒色を透明にする(&B)"));
    SealCheck = check("SealCheck", QStringLiteral("ｼｰﾙ貼付け(&E)"));
    DefaultChk = check("DefaultChk", QStringLiteral("貼りつけてある設定を使用"));
    // For display only: OKCmd_Click takes the replace mode from the method list, not from this
    // box.
    DefaultChk->setEnabled(false);

    const OkCancelButtons b = AddOkCancelRow(*this, top, "OKCmd", "CancelCmd", 1);
    OKCmd = b.ok;
    CancelCmd = b.cancel;

    const auto on = EventConnector(this);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // ShowComboState does not set off ListClick.
    for (QComboBox* c : {CmbSize, CmbObjectLv, CmbMethod, CmbDirection})
        on(c, qOverload<int>(&QComboBox::activated), "Pal_TexForm.Cmb_Click",
           [this, c](int) { ListClick(c); });
    // The clicked signal is not sent by setChecked, so LoadSettings has to call
    // SizeModeOption_Click itself.
    for (int16_t i = 0; i < 2; ++i)
        on(&SizeModeOption(i), &QRadioButton::clicked, "Pal_TexForm.SizeModeOption_Click",
           [this, i](bool) { SizeModeOption_Click(i); });
    // The seal option depends on transparency: unticking the one clears and closes the other.
    // Unlike clicked, toggled also comes when code changes the box.
    on(TransparencyCheck, &QCheckBox::toggled, "Pal_TexForm.TransparencyCheck_Click",
       [this](bool ticked) {
           if (!ticked)
               SealCheck->setChecked(false);
           SealCheck->setEnabled(ticked);
       });
    for (QLineEdit* e : {HDivText, VDivText, WidthText, HeightText})
        lightkit::OnLeave(e, QStringLiteral("Pal_TexForm.Text_LostFocus"),
                          [this, e] { CheckField(e); });
    on(OKCmd, &QPushButton::clicked, "Pal_TexForm.OKCmd_Click", [this] { OKCmd_Click(); });
    on(CancelCmd, &QPushButton::clicked, "Pal_TexForm.CancelCmd_Click",
       [this] { CancelCmd_Click(); });
}

// ComputeListStates may change the target and method indices, so the lists are filled after it.
// The tree window lowered here is raised again in Form_QueryUnload.
void Window::Form_Load() {
    MaterialForms::LowerTreeWindow();
    LoadSettings();
    ComputeListStates();
    ShowComboState();
}

// Fills the controls from Materials(), not from the registry. InitForm calls it too when the
// window is already loaded, so it sets both number pairs afresh instead of relying on a new
// window.
void Window::LoadSettings() {
    SealCheck->setEnabled(false);
    sizeModeIndex_ = 0;
    HDivText->setText(QStringLiteral("1"));
    VDivText->setText(QStringLiteral("1"));
    WidthText->setText(LengthText(1));
    HeightText->setText(LengthText(1));
    // Below 4, Pal_HDiv and Pal_VDiv are repeat counts; from 4 on the same two values are a width
    // and a height. The pair not in use keeps the 1 set above.
    if (Materials().Pal_method < 4) {
        HDivText->setText(rt::Format(Materials().Pal_HDiv));
        VDivText->setText(rt::Format(Materials().Pal_VDiv));
    } else {
        sizeModeIndex_ = 1;
        WidthText->setText(LengthText(Materials().Pal_HDiv));
        HeightText->setText(LengthText(Materials().Pal_VDiv));
    }
    SizeModeOption(sizeModeIndex_).setChecked(true);
    SizeModeOption_Click(sizeModeIndex_);
    // An answer outside 0 to 3, or none, leaves the labels as they are; 1 puts "cm" on both.
    int32_t unit = -1;
    Kxi_GetUnit(&unit);
    static const char* const kUnits[] = {"mm", "cm", "m", "inch"};
    if (unit >= 0 && unit <= 3)
        for (int16_t i = 1; i <= 2; ++i)
            UnitLabel(i).setText(QString::fromLatin1(kUnits[unit]));
    // A stored mirror code the list cannot show counts as none.
    ReverseCombo->setCurrentIndex(
        Materials().Pal_reverse >= 0 && Materials().Pal_reverse <= 3 ? Materials().Pal_reverse : 0);
    // Only 0, 90, 180 and 270 have an entry, 180 being entry 2. Any other stored angle leaves the
    // list where it stands.
    if (Materials().Pal_rotate % 90 == 0 && Materials().Pal_rotate >= 0 &&
        Materials().Pal_rotate <= 270)
        RotateCombo->setCurrentIndex(Materials().Pal_rotate / 90);
    // The bits are 1 for shading, 2 for transparent black and 4 for the seal, so 3 ticks the first
    // two boxes. The seal comes after transparency, whose handler may clear it, and is enabled by
    // hand because toggled is not sent when the tick does not change.
    ModulationCheck->setChecked(Materials().Pal_modulation & 1);
    TransparencyCheck->setChecked(Materials().Pal_modulation & 2);
    SealCheck->setEnabled(TransparencyCheck->isChecked());
    SealCheck->setChecked(Materials().Pal_modulation & 4);
    DefaultChk->setChecked(Materials().Pal_UseDefalut != 0);
}

// Copies the four indices and enable flags from the state into the lists. While comboUpdating_ is
// set, ListClick returns at once and writes nothing back.
void Window::ShowComboState() {
    comboUpdating_ = true;
    const std::pair<QComboBox*, std::pair<int16_t, bool>> rows[] = {
        {CmbSize, {Materials().Pal_SizeIndex, Materials().Pal_SizeEnabled}},
        {CmbObjectLv, {Materials().Pal_ObjectIndex, Materials().Pal_ObjectEnabled}},
        {CmbMethod, {Materials().Pal_MethodIndex, Materials().Pal_MethodEnabled}},
        {CmbDirection, {Materials().Pal_DirectionIndex, Materials().Pal_DirectionEnabled}}};
    for (const auto& [list, state] : rows) {
        list->setCurrentIndex(state.first);
        list->setEnabled(state.second);
    }
    comboUpdating_ = false;
    // Has to follow the loop, as it reads the entry now shown in the size list.
    EnableFields();
}

// A field can be typed in only when the size is manual and its own mode is chosen; in automatic
// size all four are closed.
void Window::EnableFields() {
    const bool manual = CmbSize->currentIndex() == kManual;
    SizeModeOption(0).setEnabled(manual);
    SizeModeOption(1).setEnabled(manual);
    HDivText->setEnabled(manual && sizeModeIndex_ == 0);
    VDivText->setEnabled(manual && sizeModeIndex_ == 0);
    WidthText->setEnabled(manual && sizeModeIndex_ == 1);
    HeightText->setEnabled(manual && sizeModeIndex_ == 1);
}

// The labels follow the mode alone, while the fields also depend on the size list, which
// EnableFields looks at.
void Window::SizeModeOption_Click(int16_t index) {
    sizeModeIndex_ = index;
    const bool size = index == 1;
    for (QWidget* w : {static_cast<QWidget*>(HDivLabel), static_cast<QWidget*>(VDivLabel)})
        w->setEnabled(!size);
    for (QWidget* w : {static_cast<QWidget*>(WidthLabel), static_cast<QWidget*>(HeightLabel),
                       static_cast<QWidget*>(&UnitLabel(1)), static_cast<QWidget*>(&UnitLabel(2))})
        w->setEnabled(size);
    EnableFields();
}

// Stores the choice at once, without waiting for OK, so the state already differs from the old one
// if the window is then cancelled.
void Window::ListClick(QComboBox* list) {
    if (comboUpdating_)
        return;
    const auto index = static_cast<int16_t>(list->currentIndex());
    if (list == CmbSize)
        Materials().Pal_SizeIndex = index;
    else if (list == CmbObjectLv)
        Materials().Pal_ObjectIndex = index;
    else if (list == CmbMethod)
        Materials().Pal_MethodIndex = index;
    else
        Materials().Pal_DirectionIndex = index;
    // The direction decides nothing about the other lists, so it needs no new status. The other
    // three can open, close or fix a list, and ShowComboState then shows the outcome.
    if (list != CmbDirection)
        MainWindow::Mai_SetTextureComboStatus(0);
    ShowComboState();
}

// Checks one field by its kind: repeat counts as whole numbers from 1 to 30, lengths from the unit
// step up to 1e10. The outcome is not returned here; OKCmd_Click asks GetInputCheckResult for it.
void Window::CheckField(QLineEdit* box) {
    // The window going away with the text in a field is no leaving of the field: what it holds
    // is not taken, so it is not checked either.
    if (closing_)
        return;
    uint32_t owner = 0;
    if (box == HDivText || box == VDivText) {
        int32_t previous = 1, minimum = 1, maximum = 30;
        QW_MAIN::CheckLongInput(*box, previous, minimum, maximum, owner);
        return;
    }
    // A unit step of 0 or less cannot serve as the smallest length, so 0.1 takes its place.
    float previous = 1, minimum = Shell().UnitStep > 0 ? Shell().UnitStep : 0.1f, maximum = 1e10f;
    QString format = Shell().UnitFormat;
    QW_MAIN::CheckSingleInput(*box, previous, minimum, maximum, format, owner);
}

// Checks the fields before anything is stored, so a refused entry leaves the settings untouched. A
// bad value in a closed field does not stop OK, as the user could not correct it there.
void Window::OKCmd_Click() {
    for (QLineEdit* box : {HDivText, VDivText, HeightText, WidthText}) {
        CheckField(box);
        if (QW_MAIN::GetInputCheckResult() < 0 && box->isEnabled()) {
            box->setFocus();
            return;
        }
    }
    Materials().OKFlag = true;
    // Only 0 or 4 is stored, to tell repeat counts from sizes. The projection comes from the
    // method list, and SettingsMethod adds the two: box, 3, with a size gives 7.
    if (sizeModeIndex_ == 1) {
        Materials().Pal_method = 4;
        Materials().Pal_HDiv = static_cast<float>(rt::Val(WidthText->text()));
        Materials().Pal_VDiv = static_cast<float>(rt::Val(HeightText->text()));
    } else {
        Materials().Pal_method = 0;
        Materials().Pal_HDiv = static_cast<float>(rt::Val(HDivText->text()));
        Materials().Pal_VDiv = static_cast<float>(rt::Val(VDivText->text()));
    }
    Materials().Pal_modulation = (TransparencyCheck->isChecked() ? 2 : 0) +
                                 (SealCheck->isChecked() ? 4 : 0) +
                                 (ModulationCheck->isChecked() ? 1 : 0);
    Materials().Pal_reverse = ReverseCombo->currentIndex();
    Materials().Pal_rotate = RotateCombo->currentIndex() * 90;
    Materials().Pal_UseDefalut = CmbMethod->currentText() == MethodCaptions().at(4) ? 1 : 0;
    // Comes after the last setting is stored, since it writes what Materials() holds. The four
    // list indices are not among the values it saves.
    PaletteRegSet();
    MainWindow::Mai_SetTextureComboStatus(0);
    MainWindow::Mai_UpdateTexComboList();
    // Set before hide(), which can take the focus from a field and so start CheckField on a window
    // that is closing.
    closing_ = true;
    hide();
    UnloadWithMode(vbFormCode, true);
}

void Window::CancelCmd_Click() {
    CancelSteps();
    UnloadWithMode(vbFormCode, true);
    QW_MAIN::RefreshAllViews();
}

// The part of Cancel shared by the button and the frame's close box. It does not unload, because
// the close box arrives here with the unload already under way.
void Window::CancelSteps() {
    closing_ = true;
    Materials().OKFlag = false;
    MainWindow::Mai_SetTextureComboStatus(0);
    MainWindow::Mai_UpdateTexComboList();
    hide();
}

// The closing_ test keeps the Cancel steps from running a second time. The tree window is raised
// however the window was closed.
void Window::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    // The frame's close box is Cancel.
    if (UnloadMode == vbFormControlMenu && !closing_) {
        CancelSteps();
        QW_MAIN::RefreshAllViews();
    }
    MaterialForms::RaiseTreeWindow();
}

// Runs the window and returns once it is gone; the outcome is left in OKFlag. An instance still
// loaded is dropped first, so that the new one reads the present settings.
void ShowWindow() {
    if (Window* old = Window::InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    // Cleared before the run, so that any end other than OKCmd_Click reads as Cancel.
    Materials().OKFlag = false;
    Window& w = Window::Instance();
    w.Load();
    w.ShowModal(MainWindowForm::InstanceIfLoaded());
    // A modal run ended without either button (the runner closed it) counts as Cancel.
    if (Window* after = Window::InstanceIfLoaded())
        after->UnloadWithMode(vbFormCode, false);
}

} // namespace tessaline::Pal_TexForm

// The parts property sheet: filling, applying the fields, Preview, Restore, OK, Cancel, the
// switches, the reflection map and part light dialogs, and the focus rules of its boxes.
#include "parts/Prt_AllocateForm.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/PartServices.h"
#include "parts/PartLights.h"
#include "parts/PartMaterials.h"
#include "shell/DBG_UTIL.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_WIZ.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace tessaline {

namespace {
using rt::Twips;

// HasMenu is asked first, so Menu is not called for an item that does not exist.
bool WallHoleMode() {
    return MainWindow::HasMenu(QStringLiteral("OpenWindowMode")) &&
           MainWindow::Menu(QStringLiteral("OpenWindowMode")).Checked();
}

// 3 becomes 2 and 22 becomes 21 when the sheet closes; any other mode stays.
void LeaveSheetMode() {
    if (Shell().CommandMode == CommandMode::PartSheet)
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    else if (Shell().CommandMode == CommandMode::GroupSheet)
        QW_UICTL::SetCommandMode(CommandMode::MultipleSelection);
}

// Returns a reference, so callers can write a component through it as well as read it. 0 is x, 1
// is y and any other index is z.
float& Component(QW_UTIL::Vector3D& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
} // namespace

Prt_AllocateForm::Prt_AllocateForm()
    : Form(QStringLiteral("Prt_AllocateForm")), CaptionLabel(QStringLiteral("CaptionLabel")),
      LocateText(QStringLiteral("LocateText")), RotateText(QStringLiteral("RotateText")),
      sizeText(QStringLiteral("sizeText")), URLLabel(QStringLiteral("URLLabel")),
      URLText(QStringLiteral("URLText")), PowerText(QStringLiteral("PowerText")),
      PowerLabel(QStringLiteral("PowerLabel")) {}

void Prt_AllocateForm::CreateControls() {
    setWindowTitle(QStringLiteral("パーツのプロパティ"));
    setFixedWidth(7000 / rt::TwipsPerPixel);
    // The control pointer is taken by reference, so the member itself is set. The name serves both
    // as object name and as the start of the event name, and the handler is copied into the
    // connection because this parameter is gone by the time of a click.
    auto button = [this](QPushButton*& b, const char* name, const char* caption, QRect at,
                         void (Prt_AllocateForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Prt_AllocateForm.%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    auto check = [this](QCheckBox*& c, const char* name, const char* caption, QRect at) {
        c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(at);
    };
    NameLabel = new QLabel(QStringLiteral("パーツ名(&N):"), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setGeometry(Twips(120, 150, 1200, 270));
    NameText = new QLineEdit(this);
    NameText->setObjectName(QStringLiteral("NameText"));
    NameText->setGeometry(Twips(1380, 120, 5400, 300));
    NameLabel->setBuddy(NameText);
    NameText->installEventFilter(this);
    // RestoreCmd is made near the end of CreateControls, and the handler uses it at once. No text
    // may be put in a box wired like this before that button exists.
    connect(NameText, &QLineEdit::textChanged, this, [this] { RestoreCmd->setEnabled(true); });

    const char* captions[9] = {"&X:", "&Y:", "&Z:", "RX(&A):", "RY(&B):", "RZ(&C):",
                               "幅(&W):", "奥行(&D):", "高さ(&H):"};
    ControlArray<QLineEdit>* rows[3] = {&LocateText, &RotateText, &sizeText};
    // Nine boxes in three rows: position, rotation, size. Index 5 is row 1, column 2, so it
    // becomes RotateText(2) with its label at 120 + 2 * 2220 = 4560 and 600 + 420 = 1020 twips.
    // CaptionLabel runs on from 0 to 8, while the boxes count from 0 to 2 in their own array.
    for (int16_t i = 0; i < 9; ++i) {
        const int row = i / 3, col = i % 3;
        auto* label = CaptionLabel.Add(i, new QLabel(QString::fromUtf8(captions[i]), this));
        label->setGeometry(Twips(120 + col * 2220, 600 + row * 420, 900, 270));
        auto* box = rows[row]->Add(static_cast<int16_t>(col), new QLineEdit(this));
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(Twips(1020 + col * 2220, 570 + row * 420, 1200, 300));
        label->setBuddy(box);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { RestoreCmd->setEnabled(true); });
    }
    check(LockCheck, "LockCheck", "ロック(&L)", Twips(120, 1900, 1500, 270));
    check(DispCheck, "DispCheck", "表示(&S)", Twips(1700, 1900, 1300, 270));
    check(LayerDispCheck, "LayerDispCheck", "階層リストに表示(&T)", Twips(3100, 1900, 2600, 270));
    check(SizeChangeCheck, "SizeChangeCheck", "マウスドラッグでサイズと傾きの変更を可能にする",
          Twips(120, 2230, 6600, 270));
    // Hidden until InitSheet has read the part's state into them. LayerDispCheck gets no click
    // handler: its state is compared with layerAtOpening_ when the sheet closes.
    for (QCheckBox* c : {LockCheck, DispCheck, LayerDispCheck})
        c->hide();
    rt::Connect(LockCheck, &QCheckBox::clicked, this,
                QStringLiteral("Prt_AllocateForm.LockCheck_Click"), [this] { LockCheck_Click(); });
    rt::Connect(DispCheck, &QCheckBox::clicked, this,
                QStringLiteral("Prt_AllocateForm.DispCheck_Click"), [this] { DispCheck_Click(); });
    rt::Connect(SizeChangeCheck, &QCheckBox::clicked, this,
                QStringLiteral("Prt_AllocateForm.SizeChangeCheck_Click"),
                [this] { SizeChangeCheck_Click(); });
    button(EnvMapCmd, "EnvMapCmd", "映り込み(&5)...", Twips(120, 2580, 1800, 360),
           &Prt_AllocateForm::EnvMapCmd_Click);
    button(LightCmd, "LightCmd", "光源設定(&J)...", Twips(2040, 2580, 1800, 360),
           &Prt_AllocateForm::LightCmd_Click);
    button(WizardCmd, "WizardCmd", "ウィザード(&I)...", Twips(3960, 2580, 1800, 360),
           &Prt_AllocateForm::WizardCmd_Click);

    // The maker data page.
    Frame1 = new QGroupBox(QStringLiteral("詳細情報"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips(120, 3060, 6760, 4200));
    const char* urlCaptions[11] = {"メーカー名(&M):", "シリーズ(&Q):", "品名(&E):", "型番(&R):",
                                   "色(&1):",         "金額(&G):",     "価格単位(&2):", "特徴(&3):",
                                   "材質(&4):",       "スタイル(&5):", "備考(&F):"};
    for (int16_t i = 0; i < 11; ++i) {
        // The first ten fields fill two columns, so index 7 is row 3, column 1. Index 10, the
        // remarks, has row 5 to itself.
        const int row = i < 10 ? i / 2 : 5, col = i < 10 ? i % 2 : 0;
        auto* label = URLLabel.Add(i, new QLabel(QString::fromUtf8(urlCaptions[i]), Frame1));
        label->setGeometry(Twips(120 + col * 3300, 300 + row * 380, 1300, 270));
        if (i == 10) {
            // The remarks take several lines; Enter is still the sheet's OK (eventFilter).
            auto* box = new QPlainTextEdit(Frame1);
            URLText.Add(i, box);
            box->setGeometry(Twips(1420, 270 + row * 380, 5200, 420));
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Tab moves on to the next control, as in the one-line boxes, and puts no tab
            // character in the text.
            box->setTabChangesFocus(true);
            label->setBuddy(box);
            box->installEventFilter(this);
            // Mouse presses arrive at the viewport, not at the box, so both need the filter.
            box->viewport()->installEventFilter(this);
            connect(box, &QPlainTextEdit::textChanged, this,
                    [this] { RestoreCmd->setEnabled(true); });
            continue;
        }
        auto* box = new QLineEdit(Frame1);
        URLText.Add(i, box);
        box->setGeometry(Twips(1420 + col * 3300, 270 + row * 380, 1900, 300));
        label->setBuddy(box);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { RestoreCmd->setEnabled(true); });
    }
    // The style's label keeps its own name.
    Kataban = &URLLabel(9);
    Kataban->setObjectName(QStringLiteral("Kataban"));
    // The cast holds because index 10 alone is a QPlainTextEdit. The button follows the maker's
    // name: with an empty name there is no page to go to. GoCGICmd is made further down, so the
    // name may not change before then.
    connect(static_cast<QLineEdit*>(&URLText(0)), &QLineEdit::textChanged, this,
            [this](const QString& t) { GoCGICmd->setEnabled(!t.isEmpty()); });
    AtrSw = new QCheckBox(QStringLiteral("集計対象にする(&K)"), Frame1);
    AtrSw->setObjectName(QStringLiteral("AtrSw"));
    AtrSw->setGeometry(Twips(120, 2620, 2600, 270));
    PowerCheck = new QCheckBox(QStringLiteral("電力量集計を行う(&V)"), Frame1);
    PowerCheck->setObjectName(QStringLiteral("PowerCheck"));
    PowerCheck->setGeometry(Twips(3420, 2620, 3000, 270));
    connect(PowerCheck, &QCheckBox::clicked, this, [this] { RestoreCmd->setEnabled(true); });
    const char* powerCaptions[7] = {"消費電力(通年):", "(夏):", "(冬):", "", "発電力:", "",
                                    "待機電力:"};
    for (int16_t i = 0; i < 7; ++i) {
        // Turns the box index into a place on the page: 0, 1, 2 stay, 4 becomes 3 and 6 becomes 4.
        // Boxes 3 and 5 get -1: they exist in the array, so they can be reached by index, but stay
        // hidden without caption or unit.
        const int slot = i < 3 ? i : i == 4 ? 3 : i == 6 ? 4 : -1;
        auto* box = PowerText.Add(i, new QLineEdit(Frame1));
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { RestoreCmd->setEnabled(true); });
        if (slot < 0) {
            box->hide();
            continue;
        }
        // The first column's captions ("消費電力(通年):", "発電力:") need the room of the
        // short ones beside them ("(夏):", "(冬):").
        const int columnLeft[3] = {120, 2720, 4420}, captionWidth[3] = {1500, 600, 600};
        // Three places to a row: box 4 has slot 3, so it starts the second row at x 120, y 3000 +
        // 380 = 3380, and box 6 with slot 4 comes next at x 2720.
        const int x = columnLeft[slot % 3], y = 3000 + (slot / 3) * 380;
        const int w = captionWidth[slot % 3];
        // The standby power's caption is the eighth label; the others follow their boxes.
        auto* label = PowerLabel.Add(static_cast<int16_t>(i == 6 ? 8 : i + 1),
                                     new QLabel(QString::fromUtf8(powerCaptions[i]), Frame1));
        label->setGeometry(Twips(x, y + 30, w, 270));
        box->setGeometry(Twips(x + w, y, 800, 300));
        auto* unit = new QLabel(QStringLiteral("W"), Frame1);
        unit->setGeometry(Twips(x + w + 820, y + 30, 200, 270));
        // The standby power is laid out like the others and then hidden with its caption and unit;
        // its box keeps its index in PowerText.
        if (i == 6) {
            box->hide();
            label->hide();
            unit->hide();
        }
    }
    button(GoCGICmd, "GoCGICmd", "メーカー情報ページへ(&O)...", Twips(120, 7380, 3000, 360),
           &Prt_AllocateForm::GoCGICmd_Click);
    VDAdPartsView1 = new QLabel(this);
    VDAdPartsView1->setObjectName(QStringLiteral("VDAdPartsView1"));
    VDAdPartsView1->hide();

    button(OKCmd, "OKCmd", "OK", Twips(1900, 7900, 1200, 360), &Prt_AllocateForm::OKCmd_Click);
    button(PreviewCmd, "PreviewCmd", "プレビュー(&P)", Twips(3140, 7900, 1300, 360),
           &Prt_AllocateForm::PreviewCmd_Click);
    button(RestoreCmd, "RestoreCmd", "元に戻す(&U)", Twips(4460, 7900, 1200, 360),
           &Prt_AllocateForm::RestoreCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", Twips(5740, 7900, 1140, 360),
           &Prt_AllocateForm::CancelCmd_Click);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    // The bottom buttons end at 7900 + 360 = 8260 twips, which leaves 85 below them.
    setFixedHeight(8345 / rt::TwipsPerPixel);
}

void Prt_AllocateForm::Form_Load() {
    // False while the sheet is being filled and true once it is ready; SelectOnFocus reads it.
    loading_ = false;
    // Opened before InitSheet, so that what the sheet changes from here on falls into one undo
    // record. OKCmd_Click ends the record and CancelSteps drops it.
    Undo().BeginRecording(27, QStringLiteral("パーツプロパティ"),
                          QStringLiteral("パーツプロパティ:Form_Load"));
    InitSheet();
    HideStyleField();
    loading_ = true;
}

// Measures the part's box from its lower and upper corner; a group part goes before the selected
// one. The size factors multiply these lengths, so FillFields and ApplyFieldValues must both use
// them. The corners start at zero, so one that isn't written counts as 0.
std::array<float, 3> Prt_AllocateForm::Extents() const {
    const auto& s = CurrentSelection();
    const int32_t part = s.GroupPart != -1 ? s.GroupPart : s.SelectedPart;
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(part, 2, &lo);
    Kxi_GetPartsBoundary(part, 3, &hi);
    return {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
}

// Brings the sheet to the state of the current selection. The order matters: the offset is loaded
// before FillFields shows it, the opening states are noted after the controls hold them, and
// initialised_ stays false until the switches are set, which makes DispCheck_Click and
// LockCheck_Click return early.
void Prt_AllocateForm::InitSheet() {
    initialised_ = false;
    GoCGICmd->setEnabled(false);
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    PRT_ALOC::LoadCurrentOffset();
    placementEdited_ = false;
    LoadEnvMapState();
    FillFields();
    const auto& s = CurrentSelection();
    SizeChangeCheck->setChecked(s.SizeTiltByMouse != 0);
    PRT_ALOC::FindWallAtPartsPosition();
    SetOpenDialog(1);
    wizardId_ = s.SelectedPart != -1 ? Kxi_GetWizardID(s.SelectedPart) : -1;
    QString name, program;
    // The plug-ins are asked first; the wizards are looked up when no plug-in has this id.
    const bool known = QW_WIZ::GetPlugInInfoById(wizardId_, name, program) ||
                       QW_WIZ::GetWizardInfoById(wizardId_, name, program);
    // The wizard is offered for a known id from 1 up, apart from 2, and while the tree window is
    // closed.
    WizardCmd->setEnabled(wizardId_ >= 1 && wizardId_ != 2 && known && Parts().TreeWindowOpen == 0);
    LoadMakerData(s.SelectedPart);
    ShowAdPanel();
    // Comes after FillFields and LoadMakerData, because each text they change sends textChanged,
    // which enables the button.
    RestoreCmd->setEnabled(false);
    LockCheck->setChecked(PRT_ALOC::IsPartsLocked() == 1);
    DispCheck->setChecked(PRT_ALOC::GetPartsVisible() == 1);
    LayerDispCheck->setChecked(PRT_ALOC::GetPartsLayerVisible() == 1);
    // The state that OK, Cancel and Form_Unload compare with. It is taken from the box, so it
    // matches what the user saw.
    layerAtOpening_ = LayerDispCheck->isChecked();
    SizeChangeCheck->setEnabled(!LockCheck->isChecked());
    for (QCheckBox* c : {LockCheck, DispCheck, LayerDispCheck})
        c->show();
    LayerDispCheck->setEnabled(true);
    initialised_ = true;
    // A group can be moved but not turned or resized here: the position boxes and captions 0 to 2
    // stay, while captions 3 to 8 go with their boxes. The switches for a single part go too.
    if (Shell().CommandMode == CommandMode::GroupSheet) {
        for (int16_t i = 0; i < 3; ++i) {
            sizeText(i).hide();
            RotateText(i).hide();
        }
        for (int16_t i = 3; i < 9; ++i)
            CaptionLabel(i).hide();
        for (QCheckBox* c : {LockCheck, DispCheck, LayerDispCheck, SizeChangeCheck})
            c->hide();
        NameText->setText(QStringLiteral("複数選択"));
    }
    // Read back from the text, not from the offset, so rounding in the display is no change. A
    // size of 99.96 shown as 100.0 is kept as 100, and OK compares it with 100 again.
    for (int16_t i = 0; i < 3; ++i)
        sizesAtOpening_[static_cast<size_t>(i)] = rt::Val(sizeText(i).text());
    ArrangeRemarksField();
}

// Lets other code refresh an open sheet. With no sheet loaded it does nothing, and it does not
// create one.
void Prt_AllocateForm::Prt_SetData() {
    if (Prt_AllocateForm* f = InstanceIfLoaded())
        f->FillFields();
}

void Prt_AllocateForm::FillFields() {
    const auto& s = CurrentSelection();
    NameText->setText(s.GroupPart != -1 ? QStringLiteral("複数選択") : s.Name);
    const std::array<float, 3> extent = Extents();
    // A copy, because Component needs an object it could write to; the selection itself stays as
    // it is.
    auto offset = s.Offset;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<int16_t>(i);
        LocateText(k).setText(rt::Format(Component(offset.Position, i), Shell().UnitFormat));
        RotateText(k).setText(rt::Format(Component(offset.Rotation, i), QStringLiteral("####0.00")));
        // The offset keeps a factor, the box shows a length: a factor of 1.5 on a part 200 long
        // shows 300.
        sizeText(k).setText(rt::Format(Component(offset.Size, i) * extent[static_cast<size_t>(i)],
                                       Shell().UnitFormat));
    }
}

// Takes the name and the nine boxes into the current selection, with a check of each number. It
// does not move the part itself: Preview and OK call PRT_ALOC::ApplyCurrentOffset afterwards. The
// focus and Enter rules in eventFilter use it for its checks.
void Prt_AllocateForm::ApplyFieldValues() {
    const auto& s = CurrentSelection();
    SetSelectionName(NameText->text());
    // Out of the topmost band, so the range messages come over the sheet.
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    uint32_t owner = 0;
    float lo = -1e10f, hi = 1e10f;
    QString format = Shell().UnitFormat, angle = QStringLiteral("####0.00");
    // Each field's checked value is in the offset buffer before the next field is checked.
    for (int i = 0; i < 3; ++i) {
        // Copied afresh in each pass, so that it carries the components stored by the passes
        // before. The present value goes to the check along with the text.
        OffsetTriple o = s.Offset;
        float& v = Component(o.Position, i);
        v = QW_MAIN::CheckSingleInput(LocateText(static_cast<int16_t>(i)), v, lo, hi, format, owner);
        SetSelectionOffset(o);
    }
    // Angles get the same wide range as positions and are not brought into one turn here: 720 is
    // within the limits.
    for (int i = 0; i < 3; ++i) {
        OffsetTriple o = s.Offset;
        float& v = Component(o.Rotation, i);
        v = QW_MAIN::CheckSingleInput(RotateText(static_cast<int16_t>(i)), v, lo, hi, angle, owner);
        SetSelectionOffset(o);
    }
    std::array<float, 3> extent = Extents();
    float minimum = Shell().UnitStep;
    for (int i = 0; i < 3; ++i) {
        float e = extent[static_cast<size_t>(i)];
        // A flat part has no length in one direction. Dividing by 1 instead of 0 keeps the factor
        // finite, and the checked value then is the factor.
        if (e == 0)
            e = 1;
        OffsetTriple o = s.Offset;
        float& factor = Component(o.Size, i);
        float current = factor * e;
        // Back from length to factor: 300 typed for a part 200 long gives 1.5. The lower limit is
        // the unit step, not the -1e10 used for positions.
        factor = QW_MAIN::CheckSingleInput(sizeText(static_cast<int16_t>(i)), current, minimum, hi,
                                           format, owner) /
                 e;
        SetSelectionOffset(o);
    }
    // Back to the topmost band that InitSheet chose, now that no more range messages can come from
    // the checks.
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
}

// Passes a placement edited by hand on to the floor plan link, if that link is filled in. The mark
// is set when a placement box loses the focus and is cleared here in any case, so one edit is sent
// once. Callers apply the offset first, so the part already stands at its new place.
void Prt_AllocateForm::SendEditedPlacement() {
    if (placementEdited_ && CurrentSelection().SelectedPart != -1 &&
        parts::FloorPlanLinkTable().QueryLightPartsTable)
        parts::FloorPlanLinkTable().QueryLightPartsTable(CurrentSelection().SelectedPart);
    placementEdited_ = false;
}

// Shows the typed values on the part while the sheet stays open. The undo record stays open and
// the saved offset is not replaced here, so a later Cancel can still go back to the state at
// opening. The offset is applied before the wall opening is fitted to it.
void Prt_AllocateForm::PreviewCmd_Click() {
    ApplyFieldValues();
    PRT_ALOC::ApplyCurrentOffset();
    ApplyEnvMapState();
    SendEditedPlacement();
    if (WallHoleMode())
        PRT_ALOC::FitWallOpeningToCurrentOffset();
    QW_MAIN::RedrawAllViews();
}

void Prt_AllocateForm::OKCmd_Click() {
    const auto& s = CurrentSelection();
    // Asked before anything is stored: any answer but 1 leaves the sheet open and the part
    // untouched.
    if (Shell().DeveloperMode) {
        bool resized = false;
        for (int16_t i = 0; i < 3; ++i)
            resized |= rt::Val(sizeText(i).text()) != sizesAtOpening_[static_cast<size_t>(i)];
        if (resized) {
            QWidget* owner = nullptr;
            if (DBG_UTIL::ConfirmSaveResizedParts(&sizeText(0), owner) != 1)
                return;
        }
    }
    SaveMakerData();
    ApplyFieldValues();
    PRT_ALOC::ApplyCurrentOffset();
    PRT_ALOC::UpdatePasteStep(s.SelectedPart, s.ShapeModel, s.ShapeNumber, 1);
    ApplyEnvMapState();
    SendEditedPlacement();
    // The part had a layer list entry at opening, and its name may have changed. A part switched
    // into the list just now gets its entry from Form_Unload instead.
    if (layerAtOpening_) {
        QW_UICTL::RenameLayerComboItem(s.SelectedPart);
        MainWindow::Mai_PartsLayerListToMenu();
    }
    hide();
    // This mode keeps Form_QueryUnload from running the Cancel steps. The controls are not read
    // after this point.
    UnloadWithMode(vbFormCode);
    SetOpenDialog(0);
    if (Parts().TreeWindowOpen == -1)
        LEV_PRT::RefreshSelectedPartsNodeName();
    if (WallHoleMode())
        PRT_ALOC::FitWallOpeningToCurrentOffset();
    QW_MAIN::RefreshAllViews();
    // Ended after the unload, so that a layer-list change made by Form_Unload is still in the
    // record.
    Undo().EndRecording();
    MarkModified();
    LeaveSheetMode();
}

void Prt_AllocateForm::CancelCmd_Click() {
    CancelSteps(true);
}

// Takes the part back to its state at opening. The Cancel button passes true; Form_QueryUnload
// passes false, because the unload is already under way and must not be started again.
void Prt_AllocateForm::CancelSteps(bool unload) {
    // The layer-list switch goes with the unload on Cancel as on OK, but the record dropped
    // below would take it back: it is kept outside the record, as a change of the model.
    const bool layerChanged = LayerDispCheck->isChecked() != layerAtOpening_;
    // Read now, since the check box may be gone after the unload.
    const int16_t layerOn = LayerDispCheck->isChecked() ? 1 : 0;
    // Preview may have moved the part, so the saved offset is not just put back in the buffer but
    // applied to the part as well.
    PRT_ALOC::RestoreSavedOffset();
    PRT_ALOC::ApplyCurrentOffset();
    SendEditedPlacement();
    LeaveSheetMode();
    hide();
    if (unload)
        UnloadWithMode(vbFormCode);
    SetOpenDialog(0);
    if (WallHoleMode())
        PRT_ALOC::RestoreSavedShapeOffset();
    Undo().CancelRecording();
    // The dropped record gave the part its handle switches back; the handles offered follow.
    if (CurrentSelection().SelectedPart != -1)
        QW_MAIN::SetPartHandles(CurrentSelection().SelectedPart);
    if (layerChanged) {
        // Set once more, because dropping the record has just taken it back. MarkModified is
        // needed too, as nothing else on the Cancel path marks the model as changed.
        PRT_ALOC::SetPartsLayerVisible(layerOn);
        MarkModified();
    }
    QW_MAIN::RefreshAllViews();
}

// Closes an open sheet as if the user had pressed Cancel, undo record included; without a sheet it
// does nothing.
void Prt_AllocateForm::CloseWindow() {
    if (Prt_AllocateForm* f = InstanceIfLoaded())
        f->CancelCmd_Click();
}

void Prt_AllocateForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    // Closed from its frame, the sheet goes as Cancel takes it; the unload under way is
    // Cancel's own.
    (void)Cancel;
    // OK and the Cancel button unload with vbFormCode and have done their steps themselves.
    // Without this test a Cancel would run its steps twice, and an OK would be undone.
    if (UnloadMode == vbFormControlMenu)
        CancelSteps(false);
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

void Prt_AllocateForm::Form_Unload(int16_t&) {
    QW_UICTL::UnlockLayerControls();
    // The layer-list switch acts here and not on the click, so switching it on and off again
    // leaves the list alone. The part's own flag is set first, then the combo entry is added or
    // removed, and the menu is brought up to date last.
    if (LayerDispCheck->isChecked() != layerAtOpening_) {
        const int32_t part = CurrentSelection().SelectedPart;
        PRT_ALOC::SetPartsLayerVisible(LayerDispCheck->isChecked() ? 1 : 0);
        if (LayerDispCheck->isChecked())
            QW_UICTL::AddLayerComboItem(part);
        else
            QW_UICTL::RemoveLayerComboItem(part, 0);
        MainWindow::Mai_PartsLayerListToMenu();
    }
}

// Puts the saved offset and the maker data back in the boxes. The part as drawn does not change
// until Preview or OK applies the offset.
void Prt_AllocateForm::RestoreCmd_Click() {
    PRT_ALOC::RestoreSavedOffset();
    FillFields();
    RestoreMakerFields();
    // Has to come last: filling the boxes sends textChanged, which enables the button again.
    RestoreCmd->setEnabled(false);
}

void Prt_AllocateForm::DispCheck_Click() {
    if (!initialised_)
        return;
    // Acts on the part at once, without waiting for Preview or OK.
    PRT_ALOC::SetPartsVisible(DispCheck->isChecked() ? 1 : 0);
    QW_MAIN::RedrawAllViews();
}

void Prt_AllocateForm::LockCheck_Click() {
    if (!initialised_)
        return;
    PRT_ALOC::SetHandleLock(LockCheck->isChecked() ? 1 : 0);
    // The rule InitSheet applies at opening: a locked part does not offer the switch for resizing
    // and tilting by mouse.
    SizeChangeCheck->setEnabled(!LockCheck->isChecked());
    QW_MAIN::RedrawAllViews();
}

void Prt_AllocateForm::SizeChangeCheck_Click() {
    // Stored before SetPartHandles, which is given the part alone and not the new setting.
    SetSizeTiltByMouse(SizeChangeCheck->isChecked() ? 1 : 0);
    QW_MAIN::SetPartHandles(CurrentSelection().SelectedPart);
    QW_MAIN::RedrawAllViews();
}

void Prt_AllocateForm::LoadEnvMapState() {
    // Clears the changed mark too, so a sheet opened and confirmed without a visit to the dialog
    // writes no map.
    envMap_ = {};
    const int32_t part = CurrentSelection().SelectedPart;
    const auto read = parts::PartMaterialsTable().GetEnvironmentMap;
    if (part != -1 && read) {
        envMap_.texture = read(part, envMap_.folder, envMap_.file);
        // A texture number of 0 or more means the part has a map; a negative one means none.
        envMap_.on = envMap_.texture >= 0 ? 1 : 0;
    }
}

void Prt_AllocateForm::ApplyEnvMapState() {
    const int32_t part = CurrentSelection().SelectedPart;
    const auto apply = parts::PartMaterialsTable().SetEnvironmentMap;
    // Written when the dialog was confirmed since the last call. The mark is then cleared, so OK
    // after a Preview does not write the same map again.
    if (envMap_.changed && part != -1 && apply)
        apply(part, envMap_.on, envMap_.folder, envMap_.file);
    envMap_.changed = false;
}

void Prt_AllocateForm::EnvMapCmd_Click() {
    hide();
    // The dialog works on copies, so leaving it without a choice keeps the sheet's own values.
    QString folder = envMap_.folder, file = envMap_.file;
    int32_t on = envMap_.on;
    const auto choose = parts::PartMaterialsTable().ExecuteEnvMapForm;
    const bool chosen = choose && choose(folder, file, on);
    if (chosen) {
        envMap_.folder = folder;
        envMap_.file = file;
        envMap_.on = on;
    }
    // An earlier choice that has not been applied yet stays marked, even if the dialog is
    // cancelled this time.
    envMap_.changed = envMap_.changed || chosen;
    Show(MainWindowForm::InstanceIfLoaded());
}

// The sheet hides itself and hands itself to the light dialog; unlike EnvMapCmd_Click, it does not
// show itself again here.
void Prt_AllocateForm::LightCmd_Click() {
    hide();
    if (parts::PartLightsTable().ExecutePartsLightForm)
        parts::PartLightsTable().ExecutePartsLightForm(false, this);
}

// Selects the whole text of a box reached by keyboard, so that typing replaces it. After a mouse
// press the caret stays where the user clicked, and the first focus before the sheet is ready
// selects nothing. It runs from a zero timer, when a press that gave the focus has already set
// mousePress_.
void Prt_AllocateForm::SelectOnFocus(QWidget* box) {
    if (!loading_)
        loading_ = true;
    else if (!mousePress_) {
        if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
            lines->selectAll();
        else
            static_cast<QLineEdit*>(box)->selectAll();
    }
    mousePress_ = false;
}

// True for Tab, a shortcut or a click on another control while the sheet is visible. False when
// the window loses activation, when a popup opens, or when the sheet is already hidden.
bool Prt_AllocateForm::MovedToAnotherControl(Qt::FocusReason reason) const {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible();
}

// Keeps the keyboard and focus rules of the boxes. It tries the remarks box's viewport, then the
// remarks box, then the one-line boxes, and passes the rest to Form. It returns true just where it
// has used up an Enter key; other events go on to the box.
bool Prt_AllocateForm::eventFilter(QObject* watched, QEvent* event) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(watched ? watched->parent() : nullptr);
        lines && watched == lines->viewport()) {
        // The remarks box takes its presses in its viewport.
        if (event->type() == QEvent::MouseButtonPress)
            mousePress_ = true;
        return Form::eventFilter(watched, event);
    }
    if (auto* lines = qobject_cast<QPlainTextEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, lines, [this, lines] { SelectOnFocus(lines); });
        if (event->type() == QEvent::KeyPress) {
            // As in a multi-line box of a sheet with a default button: Enter is OK's, and
            // Ctrl+Enter starts a new line.
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (k->modifiers() & Qt::ControlModifier) {
                    lines->textCursor().insertBlock();
                } else {
                    // The sheet gets a copy of the key, as if the box had not wanted it, and can
                    // treat it as Enter for its default button. Returning true below keeps a line
                    // break out of the text.
                    QKeyEvent forOk(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
                    QCoreApplication::sendEvent(this, &forOk);
                }
                return true;
            }
        }
        return Form::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return Form::eventFilter(watched, event);
    // Finds the box's index in one control array, passing over gaps, or gives -1. A name or maker
    // box is in none of the arrays asked below, so it gets the focus selection but no number
    // check.
    auto index = [box](ControlArray<QLineEdit>& a) -> int16_t {
        for (int16_t i = a.LBound(); a.Count() > 0 && i <= a.UBound(); ++i)
            if (a.Exists(i) && &a(i) == box)
                return i;
        return -1;
    };
    const bool placement = index(LocateText) >= 0 || index(RotateText) >= 0 || index(sizeText) >= 0;
    const int16_t power = index(PowerText);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePress_ = true;
        break;
    case QEvent::FocusIn:
        // The box's own focus handling comes first, so the selection made here stays.
        QTimer::singleShot(0, box, [this, box] { SelectOnFocus(box); });
        break;
    case QEvent::FocusOut:
        // Only a move to another control leaves a box. A window coming over the sheet (its own
        // range message, the main window clicked) or a menu gives the focus back, and a sheet
        // going away by Esc or its close box throws the typed value away unchecked.
        if (!MovedToAnotherControl(static_cast<QFocusEvent*>(event)->reason()))
            break;
        if (placement)
            rt::TrapFatal(QStringLiteral("Prt_AllocateForm.LostFocus"), [this] {
                // Checks all nine placement boxes, not just the one that was left. The mark
                // follows the check, so it is set once the values are in the offset buffer.
                ApplyFieldValues();
                placementEdited_ = true;
            });
        else if (power >= 0)
            rt::TrapFatal(QStringLiteral("Prt_AllocateForm.PowerText_LostFocus"),
                          [this, power] { ValidatePowerField(power); });
        break;
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Enter in a number box checks the value and is used up there, so it does not reach OK and
        // close the sheet. In the name box and the one-line maker boxes the key goes on as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (placement || power >= 0)) {
            rt::TrapFatal(QStringLiteral("Prt_AllocateForm.KeyPress"), [&] {
                if (placement) {
                    ApplyFieldValues();
                    if (index(RotateText) >= 0)
                        RestoreCmd->setEnabled(true);
                } else {
                    ValidatePowerField(power);
                }
            });
            return true;
        }
        break;
    }
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}

} // namespace tessaline

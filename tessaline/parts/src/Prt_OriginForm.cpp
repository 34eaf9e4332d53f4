/*
 * Lets the user pick centre, upper end or lower end per axis as a part's base point, and shifts
 * the part's contents so that this point falls on its origin. Execute drives the whole run: it
 * loads the last choices from the registry, opens an undo record, shows the dialog, applies the
 * choice on OK and closes the record. Unlike Prt_OriginExForm, the part's own position is not
 * adjusted to compensate, so the geometry visibly moves. The work on the part takes a part number,
 * so it can still be done when the form has gone.
 */
#include "parts/Prt_OriginForm.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "parts/Prt_OriginExForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/FocusKeys.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace tessaline {

namespace {
using rt::Twips;
// One registry value per axis, in X, Y, Z order; the index matches choice_ and AdjustCombo.
constexpr const char* kValueNames[3] = {"OriginAdjustTypeX", "OriginAdjustTypeY", "OriginAdjustTypeZ"};

bool WallHoleMode() {
    return MainWindow::HasMenu(QStringLiteral("OpenWindowMode")) &&
           MainWindow::Menu(QStringLiteral("OpenWindowMode")).Checked();
}

KxVec3 Bound(int32_t part, int32_t kind) {
    KxVec3 v{};
    Kxi_GetPartsBoundary(part, kind, &v);
    return v;
}
} // namespace

Prt_OriginForm::Prt_OriginForm() : Form(QStringLiteral("Prt_OriginForm")), AdjustCombo(QStringLiteral("AdjustCombo")) {}

void Prt_OriginForm::CreateControls() {
    setWindowTitle(QStringLiteral("パーツ配置基準点設定"));
    setFixedSize(5400 / rt::TwipsPerPixel, 2900 / rt::TwipsPerPixel);
    auto* title = new QLabel(QStringLiteral("パーツの原点の位置を調整します"), this);
    title->setGeometry(Twips(120, 120, 5000, 270));
    const char* labels[3] = {"左右方向(Ｘ軸)：", "前後方向(Ｙ軸)：", "上下方向(Ｚ軸)："};
    // The order of the items is the meaning of the choice: 0 centre, 1 upper end, 2 lower end.
    // ApplyBasePoint and the stored registry values depend on it.
    const char* items[3][3] = {{"中心", "右端（Ｘ軸＋）", "左端（Ｘ軸－）"},
                               {"中心", "奥（Ｙ軸＋）", "手前（Ｙ軸－）"},
                               {"中心", "上端（Ｚ軸＋）", "下端（Ｚ軸－）"}};
    for (int16_t axis = 0; axis < 3; ++axis) {
        auto* l = new QLabel(QString::fromUtf8(labels[axis]), this);
        l->setGeometry(Twips(240, 540 + axis * 450, 1800, 300));
        QComboBox* c = AdjustCombo.Add(axis, new QComboBox(this));
        c->setGeometry(Twips(2100, 500 + axis * 450, 2400, 330));
        for (const char* item : items[axis])
            c->addItem(QString::fromUtf8(item));
        // Connected after the items are added, because the first item makes the box select index 0
        // and would otherwise already call the handler.
        rt::Connect(c, &QComboBox::currentIndexChanged, this,
                    QStringLiteral("Prt_OriginForm.AdjustCombo_Click"),
                    [this, axis](int index) { choice_[static_cast<size_t>(axis)] = index; });
    }
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(left, 2000, 1260, 360));
    };
    button(OKCmd, "OKCmd", "OK", 180);
    button(PreviewCmd, "PreviewCmd", "プレビュー(&P)", 1470);
    button(RestoreCmd, "RestoreCmd", "元に戻す(&U)", 2760);
    button(CancelCmd, "CancelCmd", "キャンセル", 4050);
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("Prt_OriginForm.OKCmd_Click"),
                [this] {
                    // OK just sets the flag; Execute applies the shift after the dialog returns,
                    // while the undo record is still open.
                    ok_ = true;
                    hide();
                });
    rt::Connect(PreviewCmd, &QPushButton::clicked, this,
                QStringLiteral("Prt_OriginForm.PreviewCmd_Click"), [this] { PreviewCmd_Click(); });
    rt::Connect(RestoreCmd, &QPushButton::clicked, this,
                QStringLiteral("Prt_OriginForm.RestoreCmd_Click"), [this] { RestoreCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("Prt_OriginForm.CancelCmd_Click"), [this] {
                    if (WallHoleMode())
                        PRT_ALOC::RestoreSavedShapeOffset();
                    ok_ = false;
                    hide();
                });
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    SetKeyPreview(true);
}

void Prt_OriginForm::Form_Load() {
    if (WallHoleMode())
        PRT_ALOC::FindWallAtPartsPosition();
}

// The dialog sees every key first, so P and U move the focus from the lists as well as from
// the buttons.
void Prt_OriginForm::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    QW_UICTL::MoveFocusByKey(*this, KeyCode, Shift, {{80, PreviewCmd}, {85, RestoreCmd}});
}

void Prt_OriginForm::LoadAdjustTypes() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (size_t i = 0; i < 3; ++i) {
        // A nonzero answer is taken as a missing value, which is then created with 0, so the read
        // below finds something.
        if (Kxi_RegCheckValue(key, kValueNames[i]) != 0)
            Kxi_RegSetValueLong(key, kValueNames[i], 0);
        int32_t v = 0;
        Kxi_RegGetValueLong(key, kValueNames[i], &v);
        // A stored choice the lists cannot show starts on the centre.
        choice_[i] = v >= 0 && v <= 2 ? v : 0;
    }
    Kxi_RegCloseKey(key);
}

void Prt_OriginForm::SaveAdjustTypes() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (size_t i = 0; i < 3; ++i)
        Kxi_RegSetValueLong(key, kValueNames[i], choice_[i]);
    Kxi_RegCloseKey(key);
}

// The shift depends on the present bounds alone, so repeated calls do not add up. Bounds 0 to 100
// with the upper end chosen become -100 to 0; a second call finds the upper end at 0 and shifts by
// nothing. Going through the centre first, -50 to 50, ends at the same place.
void Prt_OriginForm::ApplyBasePoint(int32_t part, int choiceX, int choiceY, int choiceZ) {
    PRT_ALOC::LoadCurrentOffset();
    const KxVec3 b2 = Bound(part, 2), b3 = Bound(part, 3);
    auto shift = [](int choice, float lo, float hi) -> double {
        return choice == 0 ? (lo + hi) / 2.0 : choice == 1 ? hi : choice == 2 ? lo : 0.0;
    };
    const std::array<double, 3> s{shift(choiceX, b2.x, b3.x), shift(choiceY, b2.y, b3.y),
                                  shift(choiceZ, b2.z, b3.z)};
    Prt_OriginExForm::ShiftPartContents(part, s);
    RoundPartSize(part);
    QW_MAIN::RedrawAllViews();
    MarkModified();
}

// Rounds the scale so that the resulting size matches its displayed form, writing straight to the
// part instead of going through the selection's offset. A part whose offset cannot be read is left
// alone.
void Prt_OriginForm::RoundPartSize(int32_t part) {
    KxVec3 p{}, r{}, z{};
    if (Kxi_GetPartsOffset(part, &p, &r, &z) < 0)
        return;
    const KxVec3 b2 = Bound(part, 2), b3 = Bound(part, 3);
    float* size[3] = {&z.x, &z.y, &z.z};
    const float lo[3] = {b2.x, b2.y, b2.z}, hi[3] = {b3.x, b3.y, b3.z};
    for (int i = 0; i < 3; ++i) {
        float e = hi[i] - lo[i];
        if (e == 0)
            e = 1;
        *size[i] = static_cast<float>(rt::Val(rt::Format(*size[i] * e, Shell().UnitFormat)) / e);
    }
    Kxi_SetPartsOffset(part, &p, &r, &z);
}

void Prt_OriginForm::BeginUndoRecord() {
    Undo().BeginRecording(16, QStringLiteral("パーツ原点調整"),
                          QStringLiteral("パーツ原点調整:Prt_OriginForm.Execute"));
}

// Cancelling rounds the part's size again after the record is dropped; part_ must therefore still
// name the part Execute was called for.
void Prt_OriginForm::CloseUndoRecord(bool ok) {
    if (ok) {
        Undo().EndRecording();
        return;
    }
    Undo().CancelRecording();
    RoundPartSize(part_);
}

void Prt_OriginForm::PreviewCmd_Click() {
    RestoreCmd->setEnabled(true);
    ApplyBasePoint(part_, AdjustCombo(0).currentIndex(), AdjustCombo(1).currentIndex(),
                   AdjustCombo(2).currentIndex());
}

// The current record is cancelled and a new one opened at once, because Execute expects an open
// record to close when the dialog ends.
void Prt_OriginForm::RestoreCmd_Click() {
    RestoreCmd->setEnabled(false);
    CloseUndoRecord(false);
    QW_MAIN::RedrawAllViews();
    BeginUndoRecord();
}

// Returns 1 for OK, 0 for Cancel or the close box, and -1 for a negative part number, in which
// case no dialog appears.
int16_t Prt_OriginForm::Execute(int32_t idParts) {
    if (idParts < 0)
        return -1;
    if (Prt_OriginForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Prt_OriginForm& f = Instance();
    f.Load();
    f.part_ = idParts;
    f.ok_ = false;
    f.RestoreCmd->setEnabled(false);
    f.LoadAdjustTypes();
    // A copy is used because setCurrentIndex runs the combo handler, which writes to choice_ while
    // the loop is going.
    const auto loaded = f.choice_;
    for (int16_t axis = 0; axis < 3; ++axis)
        f.AdjustCombo(axis).setCurrentIndex(loaded[static_cast<size_t>(axis)]);
    f.BeginUndoRecord();
    f.Form::ShowModal(MainWindowForm::InstanceIfLoaded());
    // The form is looked up again because closing it from its frame unloads it, and f would then
    // refer to an object that is gone.
    Prt_OriginForm* after = InstanceIfLoaded();
    const bool ok = after && after->ok_;
    if (ok)
        ApplyBasePoint(idParts, after->AdjustCombo(0).currentIndex(),
                       after->AdjustCombo(1).currentIndex(), after->AdjustCombo(2).currentIndex());
    // Closed from its frame the dialog is gone: the record goes as after Cancel.
    if (after)
        after->CloseUndoRecord(ok);
    else {
        Undo().CancelRecording();
        RoundPartSize(idParts);
    }
    if (after) {
        // The choices are stored on OK alone, and before the unload, since they live in the form.
        if (ok)
            after->SaveAdjustTypes();
        after->UnloadWithMode(vbFormCode, false);
    }
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RefreshAllViews();
    return ok ? 1 : 0;
}

} // namespace tessaline

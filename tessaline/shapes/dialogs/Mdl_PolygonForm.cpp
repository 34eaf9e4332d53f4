/*
 * Edits a polyhedron's position, size and rotation fields, its two display switches and the
 * direction of its faces. Typing marks a field in edited_, and ReadFields reads the marked ones
 * alone and then clears the marks. The switches travel from the engine to working_, to the check
 * boxes and back. Face flips act on the engine at once, so flipped_ remembers whether an odd
 * number was made and RestoreCmd_Click can turn them back.
 */
#include "shapes/Mdl_PolygonForm.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/FocusKeys.h"

#include <kx3d/kx3d.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/rt.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
const QString kLoadLog = QStringLiteral("Mdl_PolygonForm.Form_Load");

// A key that reaches a text box as a character (its KeyPress): printable ones, Backspace, Enter
// and the Ctrl letters, whether or not the text changes. Tab moves the focus and Escape cancels
// the dialog before a text box sees them; Delete and the moving keys carry no character.
bool TypesCharacter(const QKeyEvent& k) {
    // Shift+Tab arrives in Qt as a key of its own, Key_Backtab, and is excluded separately from
    // Tab.
    const int32_t ascii = rt::KeyAsciiOf(k);
    return ascii != 0 && ascii != 9 && ascii != 27 && k.key() != Qt::Key_Backtab;
}
} // namespace

Mdl_PolygonForm::Mdl_PolygonForm()
    : Mdl_ShapeForm(QStringLiteral("Mdl_PolygonForm"), QStringLiteral("多面体プロパティ"), 0,
                    {"幅", "奥行", "高さ"}, true) {}

void Mdl_PolygonForm::CreateKindControls() {
    setFixedSize(5500 / rt::TwipsPerPixel, 2400 / rt::TwipsPerPixel);
    PlaceFrame({.Name = {705, 75},
                .Lock = {3000, 90},
                .Buttons = {{{4050, 75}, {4050, 435}, {4050, 795}, {4050, 1155}}},
                .SizeLeft = 480,
                .PositionLeft = 1680,
                .RotationLeft = 3000,
                .SizeTops = {480, 840, 1200},
                .OtherTops = {480, 840, 1200}});
    // textEdited is emitted for the user's changes and not for setText, so refilling the fields
    // from code leaves the marks alone.
    for (int group = 0; group < 3; ++group)
        for (int16_t i = 0; i < 3; ++i)
            // Pasted text counts as typed: the field is read as any changed one.
            rt::Connect(&FieldGroup(group)(i), &QLineEdit::textEdited, this,
                        QStringLiteral("Mdl_PolygonForm.FieldChange"),
                        [this, group, i] { edited_[group][i] = 1; });
    SmoothSwitch = new QCheckBox(QStringLiteral("スムーズ化"), this);
    SmoothSwitch->setObjectName(QStringLiteral("SmoothSwitch"));
    SmoothSwitch->setGeometry(Twips(225, 1575, 1515, 300));
    BackcullingSwitch = new QCheckBox(QStringLiteral("裏向き面を表示しない"), this);
    BackcullingSwitch->setObjectName(QStringLiteral("BackcullingSwitch"));
    BackcullingSwitch->setGeometry(Twips(1860, 1575, 3465, 300));
    ReversCmd = new QPushButton(QStringLiteral("面を反転"), this);
    ReversCmd->setObjectName(QStringLiteral("ReversCmd"));
    ReversCmd->setGeometry(Twips(4050, 1515, 1320, 300));
    rt::Connect(ReversCmd, &QPushButton::clicked, this,
                QStringLiteral("Mdl_PolygonForm.ReversCmd_Click"), [this] { ReversCmd_Click(); });
    // Form_KeyDown depends on this: with key preview the dialog gets a key before the focused
    // control does.
    SetKeyPreview(true);
}

void Mdl_PolygonForm::Form_Load() {
    Mdl_ShapeForm::Form_Load();
    // The flip button is shown in developer mode only. The mode is looked up at each load.
    ReversCmd->setVisible(Shell().DeveloperMode);
    flipped_ = false;
}

void Mdl_PolygonForm::LoadPolygonParameter() {
    const auto& s = CurrentSelection();
    Kxi_GetPolygonParameter(s.ShapeModel, s.ShapeNumber, &working_.Smoothing,
                            &working_.Backculling);
    KeepPolygonBackup();
}

void Mdl_PolygonForm::WritePolygonParameter() {
    const auto& s = CurrentSelection();
    // Sends the two switches alone; the nine numeric fields go through ReadOffsetField instead.
    Kxi_SetPolygonParameter(s.ShapeModel, s.ShapeNumber, working_.Smoothing,
                            working_.Backculling);
}

void Mdl_PolygonForm::FillKindFields() {
    // A value other than 0 and 1 shows as on, as the engine treats any non-zero switch.
    SmoothSwitch->setChecked(working_.Smoothing != 0);
    BackcullingSwitch->setChecked(working_.Backculling != 0);
}

bool Mdl_PolygonForm::eventFilter(QObject* watched, QEvent* event) {
    // The base filter decides whether the event is taken. The mark is set in either case, and its
    // answer is returned unchanged.
    const bool taken = Mdl_ShapeForm::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && TypesCharacter(*static_cast<QKeyEvent*>(event)))
        for (int group = 0; group < 3; ++group)
            for (int16_t i = 0; i < 3; ++i)
                if (watched == &FieldGroup(group)(i))
                    edited_[size_t(group)][size_t(i)] = 1;
    return taken;
}

void Mdl_PolygonForm::ClearEditedFlags() {
    edited_ = {};
}

void Mdl_PolygonForm::ReadFields() {
    SetSelectionName(NameText->text());
    // A field that was not touched is skipped, so its stored value is not replaced by the text on
    // show.
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < 3; ++i)
            if (edited_[group][i] == 1)
                ReadOffsetField(group, i);
    // The switches are always read. A stored value such as 2 shows as on and becomes 1 here.
    working_.Smoothing = SmoothSwitch->isChecked() ? 1 : 0;
    working_.Backculling = BackcullingSwitch->isChecked() ? 1 : 0;
    // Cleared last, so the next reading takes just the fields typed in after this one.
    ClearEditedFlags();
}

void Mdl_PolygonForm::FlipFaces() {
    const auto& s = CurrentSelection();
    Kxi_ReversPolygonFace(s.ShapeModel, s.ShapeNumber);
    // The texture is calculated after the faces are reversed, so that it follows their new
    // direction.
    Kxi_CalcShapeTexture(s.ShapeModel, s.ShapeNumber);
    // Two flips cancel out: after one the flag is true, after two it is false and Undo has nothing
    // to turn back.
    flipped_ = !flipped_;
}

void Mdl_PolygonForm::ReversCmd_Click() {
    FlipFaces();
}

void Mdl_PolygonForm::RestoreCmd_Click() {
    // One more flip is enough after any odd number, and it also sets the flag back to false.
    if (flipped_)
        FlipFaces();
    // The running recording is dropped before the state is put back, and a new one begins at the
    // end. Later changes are thus recorded from the restored state.
    Undo().CancelRecording();
    PRT_ALOC::RestoreSavedOffset();
    RestoreKindRecord();
    Mdl_SetData();
    Undo().BeginRecording(28, QStringLiteral("形状プロパティ設定"), kLoadLog);
}

void Mdl_PolygonForm::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    QW_UICTL::MoveFocusByKey(*this, KeyCode, Shift, {{80, PreviewCmd}, {85, RestoreCmd}});
}

void Mdl_PolygonForm::Form_Unload(int16_t& Cancel) {
    // The flag is cleared before the base unloads the dialog, so a flip that was kept is not
    // turned back in a later session.
    flipped_ = false;
    Mdl_ShapeForm::Form_Unload(Cancel);
}

} // namespace tessaline

// What the two texture settings dialogs share: the target they lay a texture on (a face group of
// the selected shape, the whole shape or the selected part), their mapping fields read into and
// shown from a mapping, the laying and taking off of the texture, and the pieces they are built
// of (the mapping lists and the button column).
#pragma once

#include "materials/TextureMapping.h"
#include "shell/CommandMode.h"

#include <qtforms/Form.h>

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tessaline::TextureDialogKit {

// faceGroup -1 is the whole shape; a part target has none.
struct TextureTarget {
    int32_t model = -1, shape = -1, faceGroup = -1, part = -1;
    bool IsShape() const { return model != -1 && shape != -1; }
    bool IsPart() const { return !IsShape() && part != -1; }
};
// The selected shape (with faceGroup) when there is one, else the selected part, else none.
TextureTarget SelectedTarget(int32_t faceGroup = -1);

// The fields of a mapping as both dialogs lay them out.
struct MappingFields {
    QComboBox* method = nullptr;
    QComboBox* direction = nullptr;
    QComboBox* rotate = nullptr;
    QComboBox* reverse = nullptr;
    QCheckBox* shading = nullptr;
    QCheckBox* blackTransparent = nullptr;
    QCheckBox* sticker = nullptr;
    QLineEdit* hDiv = nullptr;
    QLineEdit* vDiv = nullptr;
    QLineEdit* width = nullptr;
    QLineEdit* height = nullptr;
};
// sizeMode 0 lays by repeat counts, 1 by sizes.
TextureMapping ReadMapping(const MappingFields& f, int16_t sizeMode);
// Shows a texture's mapping and gives its size mode; sizeModeShown runs once the counts or
// sizes are in their fields, before the lists and boxes are set.
int16_t ShowMapping(const MappingFields& f, const TextureMapping& m,
                    const std::function<void(int16_t)>& sizeModeShown);

// A texture of the file with the mapping; negative when the file gives none.
int32_t MakeTexture(const QString& file, const TextureMapping& m);
// Lays the texture on the target and has the engine compute its coordinates; a texture the
// target refuses is deleted again, and the result is false.
bool LayTexture(const TextureTarget& t, int32_t texture);
// Takes the texture off the target; off a whole shape or a part, also off the face groups below.
void RemoveTexture(const TextureTarget& t);
// Takes off the target's own texture alone: the face groups below keep theirs.
void RemoveOwnTexture(const TextureTarget& t);

// The rule of the mapping method (0 parallel, 1 cylinder, 2 sphere, 3 box): a cylinder or a
// sphere is laid by counts only (countsChosen runs when that takes the counts), a box has no
// direction.
void ApplyMethodRule(int method, QRadioButton& counts, QRadioButton& sizes, QComboBox* direction,
                     const std::function<void()>& countsChosen);
// The checks of a repeat count (1 to 30, as a whole number) or of a length field; false when
// the field was refused.
bool CheckMappingField(QLineEdit& box, bool count, float previous, float minimum, float maximum);
// "テクスチャファイルが見つかりません。..." with the path, then back to the file name field.
void ShowMissingTextureFile(QLineEdit* fileName, const QString& path);
// The engine's length unit as the unit labels show it; empty when it is none of the four.
QString UnitName();
// The picture's place in the preview box: its longer side fills the box and the other is centred
// in it; a picture of no size fills the box.
QRect FittedPicture(const QRect& box, int32_t width, int32_t height);
// The picture's size in pixels, from its bitmap header or, for another kind, from the image.
QSize PictureSize(const QString& path);

// The lists of the mapping fields.
QStringList MethodNames();
QStringList DirectionNames();
QStringList RotationNames();
QStringList ReversalNames();
QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items);
QPushButton* AddButton(QWidget* parent, QBoxLayout* column, const char* name,
                       const QString& caption);
// OK and Cancel at the foot of the column, as the form's Enter and Esc buttons.
void AddOkAndCancel(Form& form, QBoxLayout* column, QPushButton*& ok, QPushButton*& cancel);
// Each button's click runs its handler, trapped under the place "Form.Button_Click".
void ConnectClicks(Form& form,
                   std::initializer_list<std::pair<QPushButton*, std::function<void()>>> clicks);

// The six buttons both dialogs have, each to its handler of the same name.
template <class Dialog> void ConnectCommandButtons(Dialog& d) {
    ConnectClicks(d, {{d.OKCmd, [&d] { d.OKCmd_Click(); }},
                      {d.CancelCmd, [&d] { d.CancelCmd_Click(); }},
                      {d.PreviewCmd, [&d] { d.PreviewCmd_Click(); }},
                      {d.RemoveCmd, [&d] { d.RemoveCmd_Click(); }},
                      {d.RestoreCmd, [&d] { d.RestoreCmd_Click(); }},
                      {d.ReferenceCmd, [&d] { d.ReferenceCmd_Click(); }}});
}

// The command mode the selection asks for once a dialog closes: 2 a part, 4 a shape, else 1.
CommandMode CommandModeAfterClosing();
// A fresh dialog of the kind, run modally over the owner; a run that ended without either
// button is a Cancel.
template <class Dialog> void ShowFreshModal(QWidget* owner) {
    if (Dialog* old = Dialog::InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Dialog& d = Dialog::Instance();
    d.Load();
    d.ShowModal(owner);
    if (Dialog* left = Dialog::InstanceIfLoaded())
        left->CancelCmd_Click();
}

} // namespace tessaline::TextureDialogKit

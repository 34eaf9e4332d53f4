/*
 * Gives texture dialogs their common work: carrying a mapping between the input fields and a
 * TextureMapping, making a texture from a file, laying it on or removing it from the selection,
 * and building the usual controls. A dialog's data runs from ReadMapping through MakeTexture to
 * LayTexture, with SelectedTarget naming the face group, shape or part to work on; ShowMapping
 * goes the other way. The combo positions double as the stored mapping values, so the order of the
 * name lists and the numbers tested in the code belong together.
 */
#include "materials/TextureDialogKit.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/DroppedFiles.h"
#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace tessaline::TextureDialogKit {

namespace {
float Number(const QLineEdit* e) {
    return static_cast<float>(rt::Val(e->text()));
}
// A combo with nothing selected reports -1, which is read here as its first entry.
int Index(const QComboBox* c) {
    return std::max(c->currentIndex(), 0);
}
} // namespace

// A face group means something only within a shape, so it is forced to -1 for other targets; -1
// stands for the whole shape.
TextureTarget SelectedTarget(int32_t faceGroup) {
    const CurrentSelectionState& s = CurrentSelection();
    TextureTarget t;
    t.model = s.ShapeModel;
    t.shape = s.ShapeNumber;
    t.part = s.SelectedPart;
    t.faceGroup = t.IsShape() ? faceGroup : -1;
    return t;
}

// Size mode 1 takes width and height instead of the division counts and marks this by adding 4 to
// the method: entry 3 with sizes becomes 7. The check boxes add up as 1, 2 and 4, so shading with
// sticker gives 5.
TextureMapping ReadMapping(const MappingFields& f, int16_t sizeMode) {
    TextureMapping m;
    const int method = Index(f.method);
    const bool sizes = sizeMode == 1;
    m.method = sizes ? method + 4 : method;
    m.HDiv = Number(sizes ? f.width : f.hDiv);
    m.VDiv = Number(sizes ? f.height : f.vDiv);
    m.direction = Index(f.direction);
    m.modulation = (f.shading->isChecked() ? 1 : 0) + (f.blackTransparent->isChecked() ? 2 : 0) +
                   (f.sticker->isChecked() ? 4 : 0);
    m.reverse = Index(f.reverse);
    m.rotate = static_cast<float>(Index(f.rotate) * 90);
    return m;
}

// Undoes ReadMapping: method 6 shows as entry 2 in size mode. Only the pair of fields for the
// active mode is written; the other keeps its text. Values outside a list, and angles other than
// 90, 180 or 270, show the first entry. The callback runs on each call, so it must not be empty.
int16_t ShowMapping(const MappingFields& f, const TextureMapping& m,
                    const std::function<void(int16_t)>& sizeModeShown) {
    const int16_t sizeMode = m.method >= 4 ? 1 : 0;
    if (sizeMode == 1) {
        f.width->setText(rt::Format(m.HDiv, Shell().UnitFormat));
        f.height->setText(rt::Format(m.VDiv, Shell().UnitFormat));
    } else {
        f.hDiv->setText(rt::Format(m.HDiv));
        f.vDiv->setText(rt::Format(m.VDiv));
    }
    sizeModeShown(sizeMode);
    f.reverse->setCurrentIndex(m.reverse >= 0 && m.reverse <= 3 ? m.reverse : 0);
    f.rotate->setCurrentIndex(m.rotate == 90.0f    ? 1
                              : m.rotate == 180.0f ? 2
                              : m.rotate == 270.0f ? 3
                                                   : 0);
    const int method = m.method >= 4 ? m.method - 4 : m.method;
    f.method->setCurrentIndex(method >= 0 && method <= 3 ? method : 0);
    f.direction->setCurrentIndex(m.direction >= 0 && m.direction <= 2 ? m.direction : 0);
    f.shading->setChecked(m.modulation & 1);
    f.blackTransparent->setChecked(m.modulation & 2);
    f.sticker->setChecked(m.modulation & 4);
    return sizeMode;
}

// A negative result means the file gave no texture; no mapping is written then.
int32_t MakeTexture(const QString& file, const TextureMapping& m) {
    const int32_t texture = QW_UTIL::CreateTextureFromFile(file);
    if (texture >= 0)
        QW_MAIN::SetTextureInfoRotated(texture, m);
    return texture;
}

// Takes charge of the texture: when it cannot be laid, or the target is neither shape nor part, it
// is deleted, and the caller must not use it after a false result. A face group is tried before
// the whole shape, and a shape before a part.
bool LayTexture(const TextureTarget& t, int32_t texture) {
    int32_t laid = -1;
    if (t.IsShape() && t.faceGroup >= 0) {
        laid = Kxi_SetPrimitiveTexture(t.model, t.shape, t.faceGroup, texture);
    } else if (t.IsShape()) {
        // Face textures are removed before the whole shape gets its own; the part branch does the
        // same for its faces.
        MainWindow::RemovePrimitiveTexture();
        laid = Kxi_SetShapeTexture(t.model, t.shape, texture);
    } else if (t.IsPart()) {
        MainWindow::RemovePrimitiveTextureFromParts(t.part);
        laid = Kxi_SetPartsTexture(t.part, texture);
    }
    if (laid < 0) {
        Kxi_DeleteTexture(texture);
        Kxi_ClearUnloadedTexture(0);
        return false;
    }
    if (t.IsShape() && t.faceGroup >= 0) {
        Kxi_CalcPrimitiveTexture(t.model, t.shape, t.faceGroup);
    } else if (t.IsShape()) {
        Kxi_CalcShapeTexture(t.model, t.shape);
        // A shape of kind 9 takes its new coordinates only once fixed again.
        if (Kxi_GetShapeType(t.model, t.shape) == 9) {
            Kxi_FixShape(t.model, t.shape);
            Kxi_SelectShape(t.model, t.shape);
        }
    } else {
        Kxi_CalcPartsTexture(t.part);
    }
    return true;
}

// For a whole shape or a part, the textures of its faces go as well; a face group loses just its
// own.
void RemoveTexture(const TextureTarget& t) {
    if (t.IsShape() && t.faceGroup < 0)
        MainWindow::RemovePrimitiveTexture();
    else if (t.IsPart())
        MainWindow::RemovePrimitiveTextureFromParts(t.part);
    RemoveOwnTexture(t);
}

void RemoveOwnTexture(const TextureTarget& t) {
    if (t.IsShape() && t.faceGroup >= 0)
        Kxi_RemovePrimitiveTexture(t.model, t.shape, t.faceGroup);
    else if (t.IsShape())
        Kxi_RemoveShapeTexture(t.model, t.shape);
    else if (t.IsPart())
        Kxi_RemovePartsTexture(t.part);
}

// Methods 1 and 2, cylinder and sphere, work with counts only, so a chosen size mode is switched
// back and the callback runs even if counts were already chosen. Method 3, the box, takes no
// direction.
void ApplyMethodRule(int method, QRadioButton& counts, QRadioButton& sizes, QComboBox* direction,
                     const std::function<void()>& countsChosen) {
    if (method == 1 || method == 2) {
        sizes.setEnabled(false);
        if (sizes.isChecked())
            counts.setChecked(true);
        countsChosen();
    } else {
        sizes.setEnabled(true);
    }
    direction->setEnabled(method != 3);
}

// Counts are checked against a fixed 1 to 30, and the previous, minimum and maximum arguments then
// go unused; they serve sizes only. The result is fetched from the input checker, so it must be
// read straight after the check.
bool CheckMappingField(QLineEdit& box, bool count, float previous, float minimum, float maximum) {
    uint32_t owner = 0;
    if (count) {
        int32_t kept = 1, low = 1, high = 30;
        QW_MAIN::CheckLongInput(box, kept, low, high, owner);
    } else {
        QString format = Shell().UnitFormat;
        QW_MAIN::CheckSingleInput(box, previous, minimum, maximum, format, owner);
    }
    return QW_MAIN::GetInputCheckResult() >= 0;
}

void ShowMissingTextureFile(QLineEdit* fileName, const QString& path) {
    rt::MsgBox(QStringLiteral("テクスチャファイルが見つかりません。[参照]を押して選択し直して"
                              "ください。\n") +
                   path,
               platform::MB_OK, QStringLiteral("確認"));
    fileName->setFocus();
}

QString UnitName() {
    // Starts out of range, so the name is empty if the engine sets no unit.
    int32_t unit = -1;
    Kxi_GetUnit(&unit);
    static const char* const kUnits[] = {"mm", "cm", "m", "inch"};
    return unit >= 0 && unit <= 3 ? QString::fromLatin1(kUnits[unit]) : QString();
}

// Scales by the picture's longer side and centres the other. In a 100 by 100 box, a 200 by 50
// picture becomes 100 by 25, set 37 down. The product is taken in 64 bits so large pictures do not
// overflow, and an empty or invalid size gives the whole box.
QRect FittedPicture(const QRect& box, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0)
        return box;
    if (width > height) {
        const int h = int(int64_t(box.width()) * height / width);
        return {box.left(), box.top() + (box.height() - h) / 2, box.width(), h};
    }
    const int w = int(int64_t(box.height()) * width / height);
    return {box.left() + (box.width() - w) / 2, box.top(), w, box.height()};
}

// The engine is asked first and Qt's reader covers what it does not accept. If that fails too, the
// size is -1 by -1, for which FittedPicture returns the whole box.
QSize PictureSize(const QString& path) {
    int32_t w = 0, h = 0, bits = 0, length = 0;
    if (Kxi_GetBmpSize(QFile::encodeName(path).constData(), &w, &h, &bits, &length) == 0)
        return {w, h};
    return QImageReader(path).size();
}

QStringList MethodNames() {
    return {QStringLiteral("平行投影"), QStringLiteral("円筒"), QStringLiteral("球"),
            QStringLiteral("直方体")};
}
// Entry 0 is the Z axis and entry 2 the X axis; the position is what ReadMapping stores.
QStringList DirectionNames() {
    return {QStringLiteral("Ｚ軸方向"), QStringLiteral("Ｙ軸方向"), QStringLiteral("Ｘ軸方向")};
}
QStringList RotationNames() {
    return {QStringLiteral("なし"), QStringLiteral("90°"), QStringLiteral("180°"),
            QStringLiteral("270°")};
}
QStringList ReversalNames() {
    return {QStringLiteral("なし"), QStringLiteral("水平"), QStringLiteral("垂直"),
            QStringLiteral("水平垂直")};
}

QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}

QPushButton* AddButton(QWidget* parent, QBoxLayout* column, const char* name,
                       const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    column->addWidget(b);
    return b;
}

void AddOkAndCancel(Form& form, QBoxLayout* column, QPushButton*& ok, QPushButton*& cancel) {
    column->addStretch(1);
    ok = AddButton(&form, column, "OKCmd", QStringLiteral("OK"));
    cancel = AddButton(&form, column, "CancelCmd", QStringLiteral("キャンセル"));
    form.SetDefaultButton(ok);
    form.SetCancelButton(cancel);
}

// Each handler is copied into its connection, because the list passed in is gone once the call
// ends. Object names must be set beforehand, as they form the trap names, such as OKCmd_Click.
void ConnectClicks(Form& form,
                   std::initializer_list<std::pair<QPushButton*, std::function<void()>>> clicks) {
    for (const auto& [button, handler] : clicks)
        rt::Connect(button, &QPushButton::clicked, &form,
                    form.Name() + u'.' + button->objectName() + QStringLiteral("_Click"),
                    [fn = handler] { fn(); });
}

// A selected part is tested before a shape here, the reverse of the order in LayTexture.
CommandMode CommandModeAfterClosing() {
    const TextureTarget t = SelectedTarget();
    return t.part != -1  ? CommandMode::PartSelected
           : t.IsShape() ? CommandMode::ShapeSelected
                         : CommandMode::Select;
}

} // namespace tessaline::TextureDialogKit

#include "materials/Pal_TexForm.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDropHooks.h"
#include "materials/TextureMapping.h"
#include "documents/QW_UTIL_materials.h"
#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "shell/QW_UTIL_reg.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>

#include <QFile>
#include <QString>

namespace tessaline::Pal_TexForm {

namespace {
// Where a texture dropped on the tree goes.
enum class Level { None, Part, Shape, Face };

// The number a stored text starts with ("2.5" and "2.5cm" read 2.5, "1E+10" reads 1E+10, ""
// reads 0).
float ReadExtent(int32_t key, const char* name) {
    if (Kxi_RegCheckValue(key, name) != 0)
        Kxi_RegSetValueString(key, name, "1");
    char text[1024] = {};
    Kxi_RegGetValueString(key, name, text);
    text[sizeof text - 1] = '\0';
    return static_cast<float>(rt::Val(QString::fromUtf8(text)));
}

// The mapping method of the settings: the method list's entry, 4 on for the size entry.
// "入替え" has no mapping of its own: a target without a texture gets the box method.
int32_t SettingsMethod() {
    const int32_t index = Materials().Pal_MethodIndex == 4 ? 3 : Materials().Pal_MethodIndex;
    return index + (Materials().Pal_method >= 4 ? 4 : 0);
}
} // namespace

void PaletteRegGet() {
    const int32_t key = Kxi_RegOpenKey("Palette");
    QW_UTIL::GetRegLong(key, QStringLiteral("method"), Materials().Pal_method, 0);
    QW_UTIL::GetRegLong(key, QStringLiteral("rotate"), Materials().Pal_rotate, 0);
    QW_UTIL::GetRegLong(key, QStringLiteral("reverse"), Materials().Pal_reverse, 0);
    Materials().Pal_HDiv = ReadExtent(key, "HDiv");
    Materials().Pal_VDiv = ReadExtent(key, "VDiv");
    QW_UTIL::GetRegLong(key, QStringLiteral("modulation"), Materials().Pal_modulation, 1);
    QW_UTIL::GetRegLong(key, QStringLiteral("UseDefalut"), Materials().Pal_UseDefalut, 0);
    Kxi_RegCloseKey(key);
}

void PaletteRegSet() {
    const int32_t key = Kxi_RegOpenKey("Palette");
    QW_UTIL::SetRegLong(key, QStringLiteral("method"), Materials().Pal_method);
    QW_UTIL::SetRegLong(key, QStringLiteral("rotate"), Materials().Pal_rotate);
    QW_UTIL::SetRegLong(key, QStringLiteral("reverse"), Materials().Pal_reverse);
    // The general decimal text of the number, which the reading takes back whole.
    Kxi_RegSetValueString(key, "HDiv", rt::Format(Materials().Pal_HDiv).toUtf8().constData());
    Kxi_RegSetValueString(key, "VDiv", rt::Format(Materials().Pal_VDiv).toUtf8().constData());
    QW_UTIL::SetRegLong(key, QStringLiteral("modulation"), Materials().Pal_modulation);
    QW_UTIL::SetRegLong(key, QStringLiteral("UseDefalut"), Materials().Pal_UseDefalut);
    Kxi_RegCloseKey(key);
}

void InitForm() {
    Window* w = Window::InstanceIfLoaded();
    if (w)
        w->LoadSettings();
    ComputeListStates();
    if (w)
        w->ShowComboState();
}

void ComputeListStates() {
    Materials().Pal_SizeEnabled = true;
    if (Materials().Pal_SizeIndex == 9) {
        Materials().Pal_ObjectEnabled = Materials().Pal_MethodEnabled = true;
        Materials().Pal_DirectionEnabled = Materials().Pal_MethodIndex < 3;
        return;
    }
    Materials().Pal_ObjectEnabled = Materials().Pal_MethodEnabled =
        Materials().Pal_DirectionEnabled = false;
    switch (MainWindow::CheckPalTexCheckBox()) {
    case 0:
        Materials().Pal_ObjectCantChange = Materials().Pal_MethodCantChange = false;
        break;
    case 1:
        Materials().Pal_ObjectIndex = 1;
        Materials().Pal_ObjectCantChange = Materials().Pal_MethodCantChange = false;
        break;
    case 3:
        Materials().Pal_ObjectIndex = 0;
        Materials().Pal_MethodIndex = 4;
        Materials().Pal_ObjectCantChange = Materials().Pal_MethodCantChange = true;
        break;
    case 2:
    case 4:
        Materials().Pal_ObjectIndex = 0;
        Materials().Pal_MethodIndex = 3;
        Materials().Pal_ObjectCantChange = true;
        Materials().Pal_MethodCantChange = false;
        break;
    default:
        break;
    }
}

bool IsAutoSize() {
    return Materials().Pal_SizeIndex != 9;
}

bool IsReplaceMode() {
    return Materials().Pal_UseDefalut == 1;
}

float SizeFactor(int32_t index) {
    static const float kFactors[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
    return index >= 0 && index <= 8 ? kFactors[index] : 1.0f;
}

PasteMapping BuildPasteMapping(const KtbPasteSettings& file) {
    PasteMapping m;
    if (IsAutoSize() && file.known) {
        m.method = file.methodIndex == 4 ? 7 : file.methodIndex + (file.sizeEntry == 1 ? 4 : 0);
        m.hDiv = file.hValue;
        m.vDiv = file.vValue;
        m.modulation = (Materials().Pal_modulation & 5) | (file.displayBits & 2);
    } else {
        m.method = SettingsMethod();
        m.hDiv = Materials().Pal_HDiv;
        m.vDiv = Materials().Pal_VDiv;
        m.modulation = Materials().Pal_modulation;
    }
    const float factor = SizeFactor(Materials().Pal_SizeIndex);
    if (m.method < 4) {
        m.hDiv /= factor;
        m.vDiv /= factor;
    } else {
        m.hDiv *= factor;
        m.vDiv *= factor;
    }
    m.direction = Materials().Pal_DirectionIndex;
    m.reverse = Materials().Pal_reverse;
    m.rotate = static_cast<float>(Materials().Pal_rotate);
    return m;
}

void PasteDroppedTexture(const QString& path, int32_t shape, int32_t face) {
    const auto& sel = CurrentSelection();
    const int32_t model = sel.ShapeModel;
    const bool shapeOk = model != -1 && shape != -1;
    Level b = Level::None;
    switch (Materials().Pal_ObjectIndex) {
    case 0:
    case 1: b = sel.SelectedPart != -1 ? Level::Part : shapeOk ? Level::Shape : Level::None; break;
    case 2: b = shapeOk ? Level::Shape : Level::None; break;
    case 3: b = shapeOk && face != -1 ? Level::Face : Level::None; break;
    default: break;
    }
    const QByteArray native = QFile::encodeName(path);
    int32_t H = -1, status = 0;
    bool replaced = false;
    // The shape's present texture is asked for only in the replace mode.
    const int32_t present = Materials().Pal_UseDefalut == 1 && b == Level::Shape
                                ? Kxi_GetShapeTexture(model, shape)
                                : -1;
    if (present != -1) {
        status = Kxi_ChangeTextureImage(present, native.constData());
        H = present;
        replaced = true;
    } else {
        H = QW_UTIL::CreateTextureFromFile(path);
        TextureMapping mapping;
        mapping.method = SettingsMethod();
        mapping.direction = Materials().Pal_DirectionIndex;
        mapping.HDiv = Materials().Pal_HDiv;
        mapping.VDiv = Materials().Pal_VDiv;
        mapping.modulation = Materials().Pal_modulation;
        mapping.reverse = Materials().Pal_reverse;
        mapping.rotate = static_cast<float>(Materials().Pal_rotate);
        status = QW_MAIN::SetTextureInfoRotated(H, mapping);
    }
    if (H < 0)
        return;
    // The paste's answer decides: a mapping the engine refused leaves the texture as it was made,
    // and it is pasted as that.
    switch (b) {
    case Level::Part: status = Kxi_SetPartsTexture(sel.SelectedPart, H); break;
    case Level::Shape: status = Kxi_SetShapeTexture(model, shape, H); break;
    case Level::Face: status = Kxi_SetPrimitiveTexture(model, shape, face, H); break;
    case Level::None: break;
    }
    if (static_cast<int16_t>(status) < 0) {
        // A texture that stays the shape's own is kept: only one made for this drop goes.
        if (!replaced)
            Kxi_DeleteTexture(H);
        Kxi_ClearUnloadedTexture(0);
        return;
    }
    switch (b) {
    case Level::Part:
        Kxi_CalcPartsTexture(sel.SelectedPart);
        Kxi_RestorePartsTexture(sel.SelectedPart, 0);
        break;
    case Level::Shape:
        Kxi_CalcShapeTexture(model, shape);
        Kxi_RestoreShapeTexture(model, shape, 0);
        break;
    case Level::Face: Kxi_CalcPrimitiveTexture(model, shape, face); break;
    case Level::None:
        // Nothing takes the texture made for the drop: it is not left loaded without a user.
        if (!replaced)
            Kxi_DeleteTexture(H);
        Kxi_ClearUnloadedTexture(0);
        return;
    }
    // The model has changed: it is to be saved, and the panes show the texture now.
    MarkModified();
    QW_MAIN::RedrawAllViews();
}


} // namespace tessaline::Pal_TexForm

// A texture carried from the main window's palette and dropped on the tree: pasted on the
// node's part, shape or face group with the paste settings window's mapping, or, in its
// replace mode, put into the image of the shape's present texture.
#include "parts/DragFile.h"
#include "parts/Lev_WindowForm.h"

#include "LevTree.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/TextureMapping.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PartsState.h"
#include "parts/PartServices.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>

#include <QFile>
#include <QTreeWidget>

namespace tessaline {

namespace {
using namespace LEV_PRT;
using LEV_PRT::detail::KeyNumber;

enum class Level { None, Part, Shape, Face };

// The number that follows `tag` in the key, -1 without one.
int32_t NumberAfter(const QString& key, const QString& tag, int from = 0) {
    const qsizetype at = key.indexOf(tag, from);
    if (at < 0)
        return -1;
    qsizetype end = at + tag.size();
    while (end < key.size() && key.at(end).isDigit())
        ++end;
    bool ok = false;
    const int32_t n = key.mid(at + tag.size(), end - at - tag.size()).toInt(&ok);
    return ok ? n : -1;
}
} // namespace

void Lev_WindowForm::DropPaletteTexture() {
    Parts().TreeNodeDragActive = 0;
    if (Materials().PaletteFileType != 2)
        return;
    MainWindow::DragFile file;
    file.width = TV->width();
    file.height = TV->height();
    if (!parts::DroppedItemsTable().DragFileInfo ||
        parts::DroppedItemsTable().DragFileInfo(file) != 1 || file.name.isEmpty())
        return;
    const QString path = file.folder + file.name;
    QTreeWidgetItem* node = dropHighlight_ && LEV_PRT::detail::Contains(dropHighlight_)
                                ? dropHighlight_
                                : nullptr;
    if (!node)
        return;
    SelectNode(node);
    const QString key = NodeKey(node);
    const auto& sel = CurrentSelection();
    int32_t E = -1, F = -1;
    if (key.startsWith(u'P')) {
        SelectPart(GetSelectedNodeIndex());
        E = sel.ShapeNumber;
    } else if (key.startsWith(QStringLiteral("SH"))) {
        SelectShape(GetSelectedNodeIndex(), sel.ShapeNumber);
        E = GetSelectedShapeNumber();
        SelectShape(sel.ShapeModel, E);
    } else if (key.startsWith(QStringLiteral("ST"))) {
        // "ST" + texture number + the shape node's key: the shape number follows its "SH",
        // whatever the texture number's length.
        SelectShape(GetSelectedNodeIndex(), sel.ShapeNumber);
        const qsizetype sh = key.indexOf(QStringLiteral("SH"), 2);
        E = sh < 0 ? -1 : NumberAfter(key, QStringLiteral("SH"), static_cast<int>(sh));
        SelectShape(sel.ShapeModel, E);
        const int32_t k = sh < 0 ? -1 : key.mid(2, sh - 2).toInt();
        F = k - 1;
    } else if (key.startsWith(u'M')) {
        E = sel.ShapeNumber;
    } else {
        return;
    }
    const int32_t model = sel.ShapeModel;
    const bool shapeOk = model != -1 && E != -1;
    Level b = Level::None;
    switch (Materials().Pal_ObjectIndex) {
    case 0:
    case 1: b = sel.SelectedPart != -1 ? Level::Part : shapeOk ? Level::Shape : Level::None; break;
    case 2: b = shapeOk ? Level::Shape : Level::None; break;
    case 3: b = shapeOk && F != -1 ? Level::Face : Level::None; break;
    default: break;
    }
    const QByteArray native = QFile::encodeName(path);
    int32_t H = -1, status = 0;
    bool replaced = false;
    const int32_t present = b == Level::Shape ? Kxi_GetShapeTexture(model, E) : -1;
    if (Materials().Pal_UseDefalut == 1 && b == Level::Shape && present != -1) {
        status = Kxi_ChangeTextureImage(present, native.constData());
        H = present;
        replaced = true;
    } else {
        H = parts::DroppedItemsTable().CreateTextureFromFile
                ? parts::DroppedItemsTable().CreateTextureFromFile(path)
                : -1;
        const int32_t method = Materials().Pal_MethodIndex + (Materials().Pal_method >= 4 ? 4 : 0);
        TextureMapping mapping;
        mapping.method = method;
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
    if (static_cast<int16_t>(status) >= 0) {
        switch (b) {
        case Level::Part: status = Kxi_SetPartsTexture(sel.SelectedPart, H); break;
        case Level::Shape: status = Kxi_SetShapeTexture(model, E, H); break;
        case Level::Face: status = Kxi_SetPrimitiveTexture(model, E, F, H); break;
        case Level::None: break;
        }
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
        Kxi_CalcShapeTexture(model, E);
        Kxi_RestoreShapeTexture(model, E, 0);
        break;
    case Level::Face: Kxi_CalcPrimitiveTexture(model, E, F); break;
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

} // namespace tessaline

// A texture carried from the main window's palette and dropped on the tree: the node's part,
// shape or face group selected for the paste, which the paste settings lay on it.
#include "parts/DragFile.h"
#include "parts/Lev_WindowForm.h"

#include "LevTree.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PartMaterials.h"
#include "parts/PartsState.h"
#include "parts/PartServices.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <QTreeWidget>

namespace tessaline {

namespace {
using namespace LEV_PRT;
using LEV_PRT::detail::KeyNumber;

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
    const auto fileType = parts::PartMaterialsTable().PaletteFileType;
    if (!fileType || fileType() != 2)
        return;
    MainWindow::DragFile file;
    file.width = width();
    file.height = height();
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
    // Face group 0 unless a texture node names another: a face-group paste on a part, model or
    // shape node lands on the first face group of the selected shape.
    int32_t E = -1, F = 0;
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
    if (auto paste = parts::PartMaterialsTable().PasteDroppedTexture)
        paste(path, E, F);
}

} // namespace tessaline

#include "parts/PartsCommands.h"

#include "parts/PartsState.h"
#include "ui/CurrentSelection.h"

#include <kx3d/kx3d.h>

namespace tessaline::parts {

namespace {
const MenuDecisions& Record() {
    return Parts().ModeMenus;
}

// What is in the cut-and-copy buffer can go into the model.
void PasteRule(MenuDecisions& m) {
    const int16_t kind = CurrentSelection().BufferKind;
    m.Enable("PasteMenu", (Kxi_CheckPartsBuffer() == 1 && kind == 2) ||
                              (Kxi_CheckShapeBuffer() == 1 && kind == 1));
}
void LevelUpRule(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    if (c.BelowTopLevel)
        m.EnableRange("MoveUpMenu", 0, 1, true);
}
void SelectionEditSet(MenuDecisions& m) {
    for (const char* n : {"DeselectMenu", "CutMenu", "LockMenu", "DeleteMenu"})
        m.Enable(n, true);
    m.Enable("EditAttributeSubMenu", 0, true);
    m.Enable("CopyMenu", 0, true);
}
// A part whose model has motions to view.
bool HasViewAction(int32_t part) {
    if (part == -1)
        return false;
    const int32_t model = Kxi_GetPartsModelIndex(part);
    return model != -1 && Kxi_CheckAction(model) == 0 && Kxi_GetActionNum(model) >= 2;
}

void CommonState(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    m.Enable("PartsLevelViewMenu", !c.TreeOpen);
    m.Enable("EditModeMenu", true);
    m.Check("EditModeMenu", false);
    for (const char* n : {"DeselectMenu", "LockMenu", "CutMenu", "PasteMenu", "DeleteMenu",
                          "SetAttributeMenu", "SetObjectMenu", "RouteMenu", "SensorMenu",
                          "MoveDownMenu", "SetTransparentToPartsMenu", "ViewActionMenu",
                          "OpenWindowMode"})
        m.Enable(n, false);
    m.EnableRange("EditAttributeSubMenu", 0, 4, false);
    m.Enable("EditAttributeSubMenu", 6, false);
    m.EnableRange("CopyMenu", 0, 1, false);
    m.EnableRange("MoveUpMenu", 0, 1, false);
    m.Check("AlignToGridMenu", c.GridAlign);
    for (const char* n : {"ViewEasySetMenu", "CreateChildPartsMenu"})
        m.Enable(n, true);
}

void ModeChanges(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    switch (c.Mode) {
    case 0:
        m.Enable("DeselectMenu", c.SelectedPart != -1 || c.ShapeModel != -1);
        PasteRule(m);
        LevelUpRule(m, c);
        m.Enable("OpenWindowMode", true);
        break;
    case 1:
        m.Check("EditModeMenu", true);
        PasteRule(m);
        LevelUpRule(m, c);
        m.Enable("SensorMenu", true);
        m.Enable("OpenWindowMode", true);
        break;
    case 2:
        m.Check("EditModeMenu", true);
        SelectionEditSet(m);
        m.EnableRange("EditAttributeSubMenu", 3, 4, true);
        m.Enable("CopyMenu", 1, true);
        PasteRule(m);
        for (const char* n : {"SetAttributeMenu", "SetObjectMenu", "RouteMenu"})
            m.Enable(n, true);
        LevelUpRule(m, c);
        for (const char* n : {"MoveDownMenu", "SetTransparentToPartsMenu", "SensorMenu"})
            m.Enable(n, true);
        m.Enable("EditAttributeSubMenu", 6, true);
        m.Enable("OpenWindowMode", true);
        m.Enable("ViewActionMenu", HasViewAction(c.SelectedPart));
        break;
    case 3:
    case 5:
        m.Check("EditModeMenu", true);
        break;
    case 4:
        m.Check("EditModeMenu", true);
        SelectionEditSet(m);
        PasteRule(m);
        m.EnableRange("EditAttributeSubMenu", 1, 2, true);
        LevelUpRule(m, c);
        m.Enable("SensorMenu", true);
        m.Enable("OpenWindowMode", true);
        break;
    case 12:
        m.Enable("OpenWindowMode", true);
        m.Check("EditModeMenu", false);
        if (c.SelectedPart != -1 || c.ShapeSelected) {
            SelectionEditSet(m);
            m.EnableRange("EditAttributeSubMenu", 1, 2, true);
        }
        PasteRule(m);
        LevelUpRule(m, c);
        break;
    case 15:
        m.Enable("ViewEasySetMenu", false);
        break;
    case 21:
        m.Check("EditModeMenu", true);
        m.Enable("DeselectMenu", true);
        m.Enable("EditAttributeSubMenu", 0, true);
        m.Enable("DeleteMenu", true);
        break;
    case 27:
    case 28:
        for (const char* n : {"ViewEasySetMenu", "CreateChildPartsMenu", "PartsLevelViewMenu",
                              "OpenWindowMode", "MoveDownMenu"})
            m.Enable(n, false);
        m.EnableRange("MoveUpMenu", 0, 1, false);
        PasteRule(m);
        break;
    default:
        break;
    }
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Parts().ModeMenus;
    // Outside selecting and the dialogs of a selection, the opening mode ends.
    if (!(c.Mode >= 1 && c.Mode <= 5) && c.Mode != 11)
        m.Check("OpenWindowMode", false);
    CommonState(m, c);
    ModeChanges(m, c);
    // The output-range editor's steps leave no editing.
    if (c.OutputRangeMode >= 3 && c.OutputRangeMode <= 5)
        m.Enable("EditModeMenu", false);
}

MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

} // namespace tessaline::parts

// What the parts' editing, tree and property sheet ask of the folders above them besides the
// lights (parts/PartLights.h). Each table is filled before any window exists by the folder that
// owns what it asks; an entry left empty skips its step. Each entry keeps the name of the
// procedure it reaches.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {
struct DragFile;
}

namespace tessaline::parts {

// The shapes' property dialogs the property command opens.
struct ShapeDialogs {
    // Mdl_Forms::ShowShapeDialog and Mdl_Forms::Mdl_SetData: a shape kind's property dialog
    // opened, or made to read the offset buffer again; Mdl_PluginForm::PluginShowPanel: a
    // plug-in shape edited by its plug-in.
    bool (*ShowShapeDialog)(int16_t kind) = nullptr;
    void (*Mdl_SetData)(int16_t dialogWord) = nullptr;
    void (*PluginShowPanel)() = nullptr;
};
ShapeDialogs& ShapeDialogsTable();

// The floor-plan program's view of the parts, kept by the channel.
struct FloorPlanLink {
    // CommandForm::SetNewNWID: a new or pasted part given its floor-plan id (kept when it has one
    // and Overwrite is 0), or its id taken away when it may not carry one.
    void (*SetNewNWID)(int32_t part, int16_t Overwrite) = nullptr;
    // CommandForm::SetupNWID: every id below a part read from a file stripped, then SetNewNWID.
    bool (*SetupNWID)(int32_t part, int16_t Overwrite) = nullptr;
    // CommandForm::QueryLightPartsTable: the floor-plan program asked for the light-parts table
    // of a part (-1 every part).
    void (*QueryLightPartsTable)(int32_t part) = nullptr;
};
FloorPlanLink& FloorPlanLinkTable();

// The palette item dragged onto the tree or swapped for a part, and what its loading leaves.
struct DroppedItems {
    // MainWindow::DragFileInfo and MainWindow::LoadReplacementParts: the dragged palette item's
    // file, and its part loaded for a replacement.
    int32_t (*DragFileInfo)(MainWindow::DragFile& info) = nullptr;
    int32_t (*LoadReplacementParts)(int32_t kind, const QString& folder, const QString& name,
                                    QString& nameBuffer, int32_t& newPart, int32_t length,
                                    int32_t& value) = nullptr;
    // MainWindow::QueryMissingTextures: the question about the textures that did not load.
    void (*QueryMissingTextures)() = nullptr;
    // COL_MAIN::ReloadUsedColorList: the used-colour table rebuilt from empty.
    void (*ReloadUsedColorList)() = nullptr;
    // MainWindow::Mai_UpdatePalette: the palette follows the new selection.
    void (*Mai_UpdatePalette)() = nullptr;
};
DroppedItems& DroppedItemsTable();

// The texture, colour and reflection map settings of the selection, which the materials folder
// owns.
struct SelectionMaterials {
    // MainWindow::EditSelectionTexture and MainWindow::EditSelectionColor.
    void (*EditSelectionTexture)() = nullptr;
    void (*EditSelectionColor)() = nullptr;
    // MainWindow::EnvMap_ShowDialog: the reflection map chooser on the part.
    void (*EnvMap_ShowDialog)(int32_t part) = nullptr;
};
SelectionMaterials& SelectionMaterialsTable();

// The plug-in and wizard runs of the property sheet's maker page.
struct PartWizards {
    // MainWindow::Kxb_PlugInExeute and MainWindow::Mai_PreBackWizard: the plug-in run and the
    // hand-off readied for a wizard's re-edit; MainWindow::Mai_ExeWizard2: the wizard started.
    void (*Kxb_PlugInExeute)(int32_t id, const QString& name, const QString& program,
                             const QString& parameterFile, int16_t renewal) = nullptr;
    void (*Mai_PreBackWizard)() = nullptr;
    void (*Mai_ExeWizard2)(int32_t wizardId, int16_t startedInside) = nullptr;
    // The main window's current wizard (id, name and program), taken from the part a plug-in
    // renews, as a wizard's re-edit takes it.
    void (*SetCurrentWizard)(int32_t id, const QString& name, const QString& program) = nullptr;
};
PartWizards& PartWizardsTable();

} // namespace tessaline::parts

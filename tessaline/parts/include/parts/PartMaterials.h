// What the parts tree, its listing, the property sheet and the editing steps ask of the
// materials folder: the texture and colour dialogs a node opens, the names of the colours in
// use, the navigation in force, the palette item dragged onto the tree and its paste, and the
// reflection map of the property sheet. The materials folder fills it before any window
// exists; an entry left empty skips its step. Each entry keeps the name of the procedure it
// reaches.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tessaline::parts {

struct PartMaterials {
    // Tex_MainProForm::ShowModal: the texture settings of the node's shape.
    void (*ShowTexMainProForm)() = nullptr;
    // Col_MainForm2::OpenUsingPaletteFromMenu: the colour editor on the node's colour.
    int16_t (*OpenUsingPaletteFromMenu)(int32_t color) = nullptr;
    // COL_MAIN::UsedColorName: the name a colour node shows.
    QString (*UsedColorName)(int32_t position) = nullptr;
    // MainWindow::Mai_IsCurrentNavi: the ceiling navigations keep the fixtures' draw type.
    int16_t (*Mai_IsCurrentNavi)(const QStringList& commands) = nullptr;
    // Materials().PaletteFileType: the kind of the palette item carried over the tree.
    int16_t (*PaletteFileType)() = nullptr;
    // Pal_TexForm::PasteDroppedTexture: the texture dropped on a node laid on the selected
    // part, the selected model's shape or its face group by the paste settings.
    void (*PasteDroppedTexture)(const QString& path, int32_t shape, int32_t face) = nullptr;
    // EnvMap::GetEnvironmentMap, EnvMap::SetEnvironmentMap and EnvMapForm::Execute: the
    // property sheet's reflection map, read, applied and chosen.
    int32_t (*GetEnvironmentMap)(int32_t part, QString& folder, QString& file) = nullptr;
    bool (*SetEnvironmentMap)(int32_t part, int32_t on, const QString& folder,
                              const QString& file) = nullptr;
    bool (*ExecuteEnvMapForm)(QString& folder, QString& file, int32_t& on) = nullptr;
};
PartMaterials& PartMaterialsTable();

} // namespace tessaline::parts

// What the documents folder has the materials folder above it do while it opens, imports and
// renders: the thumbnail browser, the used colours, the background, the navigation panel and the
// question about missing textures. Filled by the materials folder from its connect function in
// the start-up's list, before any window exists; an entry left empty is skipped.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::documents {

struct MaterialRequests {
    // COL_MAIN::ReloadUsedColorList: the used-colour table rebuilt from empty.
    void (*ReloadUsedColorList)() = nullptr;
    // MainWindow::Mai_UpdatePalette: the colour palette's "in use" tab listed again.
    void (*Mai_UpdatePalette)() = nullptr;
    // MainWindow::Kxc_ColorInit: the dark parts of an opened script's colours made again.
    void (*Kxc_ColorInit)() = nullptr;
    // The thumbnail browser: a loaded one unloaded from code (FileSelectForm::Window), its
    // caption (FileSelectForm's Caption), FileSelectForm::QwmFileSelect.
    void (*UnloadFileSelectForm)() = nullptr;
    // FileSelectForm's CloseWindow: a shown browser closed as its own close command does.
    void (*CloseFileSelectForm)() = nullptr;
    void (*SetFileSelectCaption)(const QString& caption) = nullptr;
    int16_t (*QwmFileSelect)(QString& fpath, QString& FName, int32_t& Size, int16_t dragF,
                             int16_t hideF) = nullptr;
    // Bak_Image::ClearExtendBackImage: an imported part's kept background taken out of it;
    // Bak_Image::ReadBackgroundSettings: the user's default background under a root.
    QString (*ClearExtendBackImage)(int32_t part) = nullptr;
    bool (*ReadBackgroundSettings)(int32_t root, int32_t& type, QString& image,
                                   int32_t& colour) = nullptr;
    // QW_MAIN's NaviShown: whether the navigation panel is shown; QW_MAIN::LayoutNaviPanel: the
    // open navigation panel laid out again.
    bool (*NaviShown)() = nullptr;
    void (*LayoutNaviPanel)() = nullptr;
    // Tex_QueryForm::ShowTexQueryForm: the question about a texture that did not load; true
    // when the answer is to drop every one left (kDropAll).
    bool (*ShowTexQueryForm)(int32_t texture, const QString& fileName) = nullptr;
};
inline MaterialRequests& MaterialRequestsTable() {
    static MaterialRequests table;
    return table;
}

} // namespace tessaline::documents

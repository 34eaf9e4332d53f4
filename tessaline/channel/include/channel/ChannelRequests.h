// What the command channel has the folders above it do when the menu program or the floor-plan
// program asks: open and save the model, bring the palette and the navigation along, write the
// board pictures, set the window up again for a model and end the run. Each table is filled by
// the folder that owns what it does, from its connect function in the start-up's list, before
// any window exists; an entry left empty is skipped.
#pragma once

#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>

namespace tessaline::channel {

// What the channel's open, save and new requests have the documents folder do.
struct DocumentRequests {
    // MainWindow::FileNew: a new, untitled document (true: on the way to an open).
    void (*FileNew)(bool onOpen) = nullptr;
    // MainWindow::Mai_OpenScript: a scene script loaded into the model; 0 when it loaded.
    int32_t (*Mai_OpenScript)(const QString& path, int32_t part) = nullptr;
    // MainWindow::Mai_Initialize (1): the engine and display state of the window started again;
    // MainWindow::Mai_CleanupTempDir: the temporary work folder emptied.
    void (*Mai_Initialize)(int16_t flag) = nullptr;
    void (*Mai_CleanupTempDir)() = nullptr;
    // MainWindow::DeleteFarPartsAndFarShape: what stands too far out removed before a save.
    void (*DeleteFarPartsAndFarShape)() = nullptr;
    // QW_MAIN::AddRecentFile, stamped with the time of the call; QW_MAIN::BuildRecentFilesMenu.
    void (*AddRecentFile)(bool automatic, const QString& path) = nullptr;
    void (*BuildRecentFilesMenu)() = nullptr;
    // QW_MAIN::DividePlanParts: the floor plan's face division undone (0) or made again (-1).
    void (*DividePlanParts)(int16_t mode) = nullptr;
    // Hostkit::HKIT_SetPNGThumbImage: a PNG picture stored as the model file's thumbnail.
    int32_t (*HKIT_SetPNGThumbImage)(const QString& modelFile, const QString& pngFile) = nullptr;
    // MainWindow::Mai_ExeWizard2: a wizard the menu program asked the channel to start.
    void (*Mai_ExeWizard2)(int32_t wizardId, int16_t startedInside) = nullptr;
};
inline DocumentRequests& DocumentRequestsTable() {
    static DocumentRequests table;
    return table;
}

// What the channel has the palette, the navigation panel and the perspective's background
// (the materials folder) do.
struct PaletteRequests {
    // QW_MAIN::LayoutNaviButtons, QW_MAIN::RefreshNaviImages and QW_MAIN::ResetNaviItemFlags:
    // the navigation panel laid out, its pictures drawn again, its groups back to their first
    // entries.
    void (*LayoutNaviButtons)() = nullptr;
    void (*RefreshNaviImages)() = nullptr;
    void (*ResetNaviItemFlags)() = nullptr;
    // MainWindow::SelectNaviByCommand and MainWindow::SelectInteriorNaviOnOpen.
    void (*SelectNaviByCommand)(const QString& strCommand, const QString& strCaption,
                                int32_t bForce, int32_t bExecCommand) = nullptr;
    void (*SelectInteriorNaviOnOpen)() = nullptr;
    // MainWindow::Pal_ChangePalette: the palette of that kind shown.
    void (*Pal_ChangePalette)(PaletteRequest kind) = nullptr;
    // COL_MAIN::ReloadUsedColorList: the used-colour table rebuilt from empty.
    void (*ReloadUsedColorList)() = nullptr;
    // MainWindow::Mai_UpdatePalette: the colour palette's "in use" tab listed again.
    void (*Mai_UpdatePalette)() = nullptr;
    // The perspective's background (Bak_Image::GetExtendBackImageFile, SetBackground and
    // RestoreExtendBackImage).
    QString (*GetExtendBackImageFile)() = nullptr;
    bool (*SetBackground)(int32_t type, int32_t colour, const QString& path, int32_t mode,
                          bool keep, bool report) = nullptr;
    bool (*RestoreExtendBackImage)() = nullptr;
};
inline PaletteRequests& PaletteRequestsTable() {
    static PaletteRequests table;
    return table;
}

// What the channel has the output folder do.
struct OutputRequests {
    // MainWindow::XQVOutput: the board pictures and line drawings written into the folder.
    bool (*XQVOutput)(const QString& dataPath, int32_t TargetParts, int32_t TargetLayer,
                      int32_t PartsDrawMode, int32_t DeleteFlg, int32_t nOutputFlags) = nullptr;
    // QW_PRINT::ResetOrthoPrintSettings: the remembered print settings back to their defaults.
    void (*ResetOrthoPrintSettings)() = nullptr;
};
inline OutputRequests& OutputRequestsTable() {
    static OutputRequests table;
    return table;
}

// What the channel has the start-up do: the window set up again for the model it brought, and
// the quit and the session's end the menu program asks for. The documents folder asks the same
// of the start-up through this table.
struct StartupRequests {
    // MainWindow::InitMainWindow: the window's menus and panes set up for the model (false:
    // the palette and the navigation panel brought back too).
    void (*InitMainWindow)(bool bOnOpen) = nullptr;
    // MainWindow::Mai_ShowNavi: the navigation panel shown for a floor plan, the display modes
    // chosen again (true: the view's too); true when the model holds floor-plan parts.
    bool (*Mai_ShowNavi)(bool bChangeView) = nullptr;
    // MainWindow::Mai_ExecuteQuit, MainWindow::EndSession and MainWindow::Mai_GetShutdownMode:
    // the program's quit, the session's end (the question about unsaved changes, the settings
    // written) and whether the window is on its way down.
    void (*Mai_ExecuteQuit)(const QString& sCommandLine) = nullptr;
    void (*EndSession)() = nullptr;
    bool (*Mai_GetShutdownMode)() = nullptr;
};
inline StartupRequests& StartupRequestsTable() {
    static StartupRequests table;
    return table;
}

} // namespace tessaline::channel

namespace tessaline::MainWindow {
// What the folders below ask of the channel (the view's rooms of the floor plan, the lighting's
// background and light-parts table), filled once by the start-up's list before any window
// exists.
void ConnectChannelServices();
} // namespace tessaline::MainWindow

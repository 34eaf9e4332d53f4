// What the folders below ask of the materials folder, in the tables they own: the palette, the
// navigation panel, the eyedropper, the setback-line check, the used colours, the background and
// the thumbnail browser.
#include "animation/AnimationRequests.h"
#include "channel/ChannelRequests.h"
#include "documents/MaterialRequests.h"
#include "materials/Bak_Image.h"
#include "materials/COL_MAIN.h"
#include "materials/Col_MainForm2.h"
#include "materials/ColorFiles.h"
#include "materials/EnvMap.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "materials/Tex_MainProForm.h"
#include "materials/Tex_QueryForm.h"
#include "materials/qw_main/navi.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartMaterials.h"
#include "parts/PartServices.h"
#include "ui/FeatureSteps.h"
#include "view/ViewRequests.h"

namespace tessaline::MainWindow {

namespace {

// The table comes back by reference, so these assignments fill the one the channel code calls
// through. Setting the slots only stores function addresses and runs none of them, and a repeated
// call writes the same addresses again. A slot not named here keeps whatever it held before.
void ConnectChannelRequests() {
    auto& requests = channel::PaletteRequestsTable();
    requests.LayoutNaviButtons = &QW_MAIN::LayoutNaviButtons;
    requests.RefreshNaviImages = &QW_MAIN::RefreshNaviImages;
    requests.ResetNaviItemFlags = &QW_MAIN::ResetNaviItemFlags;
    requests.SelectNaviByCommand = &SelectNaviByCommand;
    requests.SelectInteriorNaviOnOpen = &SelectInteriorNaviOnOpen;
    requests.Pal_ChangePalette = &Pal_ChangePalette;
    requests.ReloadUsedColorList = &COL_MAIN::ReloadUsedColorList;
    requests.Mai_UpdatePalette = &Mai_UpdatePalette;
    requests.GetExtendBackImageFile = &Bak_Image::GetExtendBackImageFile;
    requests.SetBackground = &Bak_Image::SetBackground;
    requests.RestoreExtendBackImage = &Bak_Image::RestoreExtendBackImage;
}

void ConnectDocumentRequests() {
    auto& requests = documents::MaterialRequestsTable();
    requests.ReloadUsedColorList = &COL_MAIN::ReloadUsedColorList;
    requests.Mai_UpdatePalette = &Mai_UpdatePalette;
    requests.Kxc_ColorInit = &Kxc_ColorInit;
    // The window is looked up when the request is made, not when the table is filled, so a window
    // loaded later is still found. With no instance loaded the lookup gives null and the request
    // does nothing.
    requests.UnloadFileSelectForm = [] {
        if (auto* old = FileSelectForm::Window::InstanceIfLoaded())
            old->UnloadWithMode(vbFormCode, false);
    };
    // This request ends the window through CloseWindow, whereas the one above unloads it with an
    // explicit mode. Both do nothing when no instance is loaded.
    requests.CloseFileSelectForm = [] {
        if (auto* shown = FileSelectForm::Window::InstanceIfLoaded())
            shown->CloseWindow();
    };
    requests.SetFileSelectCaption = &SetFileSelectCaption;
    requests.QwmFileSelect = &FileSelectForm::QwmFileSelect;
    requests.ClearExtendBackImage = &Bak_Image::ClearExtendBackImage;
    requests.ReadBackgroundSettings = &Bak_Image::ReadBackgroundSettings;
    // NaviShown is a data member, not a function, so a lambda reads it afresh at each call.
    // Storing its value here would freeze the panel's state as it was when the tables were
    // connected.
    requests.NaviShown = [] { return Materials().NaviShown; };
    requests.LayoutNaviPanel = &QW_MAIN::LayoutNaviPanel;
    // The form's answer is narrowed to a bool: kDropAll gives true and every other result gives
    // false, so the caller cannot tell the other answers apart.
    requests.ShowTexQueryForm = [](int32_t texture, const QString& fileName) {
        return Tex_QueryForm::ShowTexQueryForm(texture, fileName) == Tex_QueryForm::kDropAll;
    };
}

void ConnectViewRequests() {
    auto& requests = view::PaletteRequestsTable();
    requests.Mai_SpuitExecute = &Mai_SpuitExecute;
    // Reads the same field as the documents table's slot of this name, so both folders see one
    // state with nothing to keep in step.
    requests.NaviShown = [] { return Materials().NaviShown; };
    requests.NaviPaletteMenu_Click = &NaviPaletteMenu_Click;
    requests.EditSelectionTexture = &EditSelectionTexture;
    requests.EditSelectionColor = &EditSelectionColor;
    requests.ShowPaletteFromRow = &ShowPaletteFromRow;
}

// Pal_ChangePalette also fills a slot in the channel table, so a change to its signature has to
// suit both tables.
void ConnectAnimationRequests() {
    auto& requests = animation::PaletteRequestsTable();
    requests.SwitchShasenCheck = &SwitchShasenCheck;
    requests.Pal_ChangePalette = &Pal_ChangePalette;
}

// The lower folders' own tables: the palette model, the parts' replacement and tree, the
// selection's texture, colour and reflection map settings, and what the tree, its listing and
// the property sheet ask of the materials.
void ConnectLowerFolderSteps() {
    MainWindow::PaletteModeStepsTable().ForgetBuiltPaletteTabs = &ForgetBuiltPaletteTabs;
    // These two functions stand in the channel and documents tables as well. A replacement for
    // either has to be set in all three, or the callers would run different code.
    auto& items = parts::DroppedItemsTable();
    items.ReloadUsedColorList = &COL_MAIN::ReloadUsedColorList;
    items.Mai_UpdatePalette = &Mai_UpdatePalette;
    // The texture and colour editors are the ones given to the view table, so both routes end in
    // the same functions.
    auto& selection = parts::SelectionMaterialsTable();
    selection.EditSelectionTexture = &EditSelectionTexture;
    selection.EditSelectionColor = &EditSelectionColor;
    selection.EnvMap_ShowDialog = &EnvMap_ShowDialog;
    auto& tree = parts::PartMaterialsTable();
    tree.ShowTexMainProForm = &Tex_MainProForm::ShowModal;
    tree.OpenUsingPaletteFromMenu = &Col_MainForm2::OpenUsingPaletteFromMenu;
    tree.UsedColorName = &COL_MAIN::UsedColorName;
    tree.Mai_IsCurrentNavi = &Mai_IsCurrentNavi;
    // Read at the time of the call, as NaviShown is, so the tree gets the palette file type in
    // force at that moment.
    tree.PaletteFileType = [] { return Materials().PaletteFileType; };
    tree.PasteDroppedTexture = &Pal_TexForm::PasteDroppedTexture;
    tree.GetEnvironmentMap = &EnvMap::GetEnvironmentMap;
    tree.SetEnvironmentMap = &EnvMap::SetEnvironmentMap;
    tree.ExecuteEnvMapForm = &EnvMapForm::Execute;
}

} // namespace

// The one function here visible outside the file; the five helpers are local to it. It has to run
// before other code calls through these tables, since until then the slots do not hold these
// functions. The helpers only write, each to its own tables, and none reads what another has set,
// so their order among themselves carries no meaning.
void ConnectMaterialsServices() {
    ConnectLowerFolderSteps();
    ConnectViewRequests();
    ConnectChannelRequests();
    ConnectAnimationRequests();
    ConnectDocumentRequests();
}

} // namespace tessaline::MainWindow

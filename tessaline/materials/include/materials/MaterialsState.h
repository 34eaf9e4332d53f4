// The materials folder's program-wide values in one object, kept for the whole run:
// Materials().ColorTable. Each group of values is declared beside what it belongs to;
// ResetMaterialsState() puts them all back to the values the program starts with.
#pragma once

#include "materials/COL_MAIN.h"
#include "materials/ColorFiles.h"
#include "materials/DownloadClass.h"
#include "materials/FamilyCombos.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/NaviModes.h"
#include "materials/Pal_Custom.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteEyedropper.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteItems.h"
#include "materials/PalettePanels.h"
#include "materials/PaletteTabs.h"
#include "materials/Tex_MainForm.h"
#include "materials/Tex_MainProForm.h"
#include "materials/Tex_QueryForm.h"
#include "materials/Tex_Tile.h"
#include "materials/qw_main/navi.h"
#include "shell/MenuDecisions.h"
#include "shell/SubsystemState.h"

#include <QPointer>

namespace tessaline {

namespace Col_MainForm2 {
class Dialog;
} // namespace Col_MainForm2

// The values that single source files keep to themselves (each file defines its type).
namespace MainWindow {
struct DropRangeValues;
struct LightCopyValues;
struct ShasenValues;
struct ContextMenuValues;
struct PasteComboValues;
} // namespace MainWindow
namespace QW_MAIN {
struct NaviHoverValues;
} // namespace QW_MAIN
template <>
void StateDeleter<MainWindow::DropRangeValues>::operator()(MainWindow::DropRangeValues* p) const;
template <>
void StateDeleter<MainWindow::LightCopyValues>::operator()(MainWindow::LightCopyValues* p) const;
template <>
void StateDeleter<MainWindow::ShasenValues>::operator()(MainWindow::ShasenValues* p) const;
template <>
void StateDeleter<MainWindow::ContextMenuValues>::operator()(
    MainWindow::ContextMenuValues* p) const;
template <>
void StateDeleter<MainWindow::PasteComboValues>::operator()(MainWindow::PasteComboValues* p) const;
template <>
void StateDeleter<QW_MAIN::NaviHoverValues>::operator()(QW_MAIN::NaviHoverValues* p) const;

struct BackImageValues;
class DragDropMat;
class ObjForm;
class ScenePreset;
namespace FileSelectForm {
struct BrowserRunValues;
} // namespace FileSelectForm
namespace MainWindow {
struct LastResultQueryValues;
} // namespace MainWindow
template <> void StateDeleter<BackImageValues>::operator()(BackImageValues* p) const;
template <>
void StateDeleter<FileSelectForm::BrowserRunValues>::operator()(
    FileSelectForm::BrowserRunValues* p) const;
template <>
void StateDeleter<MainWindow::LastResultQueryValues>::operator()(
    MainWindow::LastResultQueryValues* p) const;
template <> void StateDeleter<DragDropMat>::operator()(DragDropMat* p) const;
template <> void StateDeleter<ObjForm>::operator()(ObjForm* p) const;
template <> void StateDeleter<ScenePreset>::operator()(ScenePreset* p) const;

struct MaterialsState : COL_MAIN::ColMainValues,
                        MainWindow::ColorFilesValues,
                        DownloadClassValues,
                        MainWindow::FamilyCombosValues,
                        MainWindow::FileSelectFormValues,
                        MainWindow::MainWindowNaviValues,
                        MainWindow::NaviModesValues,
                        Pal_TexForm::PalTexFormValues,
                        MainWindow::PaletteDragValues,
                        MainWindow::PaletteEyedropperValues,
                        MainWindow::PaletteFavouritesValues,
                        MainWindow::PaletteItemsValues,
                        MainWindow::PalettePanelsValues,
                        MainWindow::PaletteTabsValues,
                        QW_MAIN::NaviValues {
    // What the command mode last made of this folder's menu items, which they answer from.
    MenuDecisions ModeMenus;
    // The two texture dialogs' answers share a name: each dialog's values apart.
    Tex_MainForm::TexMainFormValues TexMainForm;
    Tex_MainProForm::TexMainProFormValues TexMainProForm;
    SubsystemState<MainWindow::DropRangeValues> DropRange;
    SubsystemState<MainWindow::LightCopyValues> LightCopy;
    SubsystemState<MainWindow::ShasenValues> Shasen;
    SubsystemState<MainWindow::ContextMenuValues> PaletteMenu;
    SubsystemState<MainWindow::PasteComboValues> PasteCombos;
    SubsystemState<QW_MAIN::NaviHoverValues> NaviHover;
    Tex_QueryFormValues TexQuery;
    SubsystemState<BackImageValues> BackImage;
    SubsystemState<FileSelectForm::BrowserRunValues> BrowserRun;
    // The listing the result palette shows.
    SubsystemState<MainWindow::LastResultQueryValues> LastResultQuery;
    // The colour editor while it runs.
    QPointer<Col_MainForm2::Dialog> RunningColorDialog;
    Pal_Custom::TabCustomInfo TabCustom; // the palette tab customisation in force
    Tex_Tile::State TileSlider;
    // The tile texture's own paste settings, as last read.
    Pal_TexForm::KtbPasteSettings TilePasteSettings;
    SubsystemState<DragDropMat> MaterialDrag; // the material drag in progress
    SubsystemState<ObjForm> FolderLister; // the palette folders and files last listed
    SubsystemState<ScenePreset> PressedItemPreset; // the preset of the pressed palette item
};

template <> void StateDeleter<MaterialsState>::operator()(MaterialsState* p) const;

inline MaterialsState& Materials() {
    return FolderState<MaterialsState>::Get();
}
inline void ResetMaterialsState() {
    FolderState<MaterialsState>::Reset();
}

// What the other folders change in the materials folder's values goes through these, so that
// each change says what it means and the folder sees every writer.

namespace Pal_TexForm {
// The texture palette's target, direction, method and scale entries, as the palette settings
// give them.
inline void SetPasteEntries(int16_t object, int16_t direction, int16_t method, int16_t size) {
    Materials().Pal_ObjectIndex = object;
    Materials().Pal_DirectionIndex = direction;
    Materials().Pal_MethodIndex = method;
    Materials().Pal_SizeIndex = size;
}
// The scale entry alone (2 is the start's, 1:1).
inline void SetSizeIndex(int16_t size) {
    Materials().Pal_SizeIndex = size;
}
// 1: a texture already there keeps its mapping and only changes its image.
inline void SetUseDefault(int32_t useDefault) {
    Materials().Pal_UseDefalut = useDefault;
}
// The image exchange forced for the textures laid while it lives: on Force, the user's setting
// is kept and 1 set, and the kept setting is back when it goes, however the laying ends.
class ForcedReplaceMode {
public:
    ForcedReplaceMode() = default;
    ForcedReplaceMode(const ForcedReplaceMode&) = delete;
    ForcedReplaceMode& operator=(const ForcedReplaceMode&) = delete;
    ~ForcedReplaceMode() {
        if (forced_)
            SetUseDefault(kept_);
    }
    void Force() {
        if (!forced_)
            kept_ = Materials().Pal_UseDefalut;
        forced_ = true;
        SetUseDefault(1);
    }
    bool Forced() const { return forced_; }

private:
    int32_t kept_ = 0;
    bool forced_ = false;
};
} // namespace Pal_TexForm

namespace QW_MAIN {
// Records the bottom palette as shown (1) or folded away (0), without the menu, the stored
// value and the layout that MainWindow::SetPalettePlace brings along.
inline void RecordPalettePlace(int16_t place) {
    Materials().PalettePlace = place;
}
} // namespace QW_MAIN

namespace COL_MAIN {
// The colour the colour editor shows and adds from.
inline void SetCurrentColor(const KxColorInfo& color) {
    Materials().CurrentColor = color;
}
} // namespace COL_MAIN

namespace MainWindow {
// No navigation entry counts as the last one run.
inline void ForgetCurrentNaviKey() {
    Materials().CurrentNaviKey.clear();
}
// The caption of the browser's next showing.
inline void SetFileSelectCaption(const QString& caption) {
    Materials().Caption = caption;
}
// A drop picks the face under the pointer (true) or the whole part (false).
inline void SetPickAtPointer(bool atPointer) {
    Materials().PickAtPointer = atPointer;
}
// The part a drag has loaded into a pane for the carried item, -1 none.
inline void SetDragDropParts(int32_t part) {
    Materials().m_DragDropParts = part;
}
} // namespace MainWindow

} // namespace tessaline

/*
 * Keeps the main window's texture paste combos in step with the paste settings held in
 * Materials(). InitTexComboBoxes places and fills them, Mai_SetTextureComboStatus follows the
 * selected or dragged texture, and Mai_UpdateTexComboList carries indexes and enabled states into
 * the controls. GetPalTexAllParam and SetPalTexAllParam form a pair that puts the user's settings
 * aside and later restores them.
 */
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteItems.h"
#include "materials/PalettePanels.h"
#include "shell/AppInfo.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL_tiling.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>

#include <QCheckBox>

namespace tessaline::MainWindow {

// The user's paste settings kept aside while the exterior wall and roof modes force theirs.
struct SavedPasteSettings {
    int32_t method = 0;
    int32_t useDefault = 0;
    int16_t objectIndex = 0;
    int16_t methodIndex = 0;
    bool saved = false;
};

struct PasteComboValues {
    // The palette item that the last combo status saw.
    int32_t ComboItem = -1;
    SavedPasteSettings Saved;
};

namespace {
PasteComboValues& Combos() {
    return Made(Materials().PasteCombos);
}

SavedPasteSettings& Saved() {
    return Combos().Saved;
}
} // namespace

void InitTexComboBoxes() {
    Mai_SetTextureComboStatus(-1);
    Pal_TexForm::InitForm();
    int left = 224, width = 70;
    if (App().IsTessalux()) {
        left = 220;
    } else if (App().IsTessaformSolo()) {
        left = 219;
        width = 71;
    }
    auto& combos = Controls().CmbTexObject;
    for (int16_t i = 0; i <= 3; ++i) {
        // Single combos may be absent, so each index is tested before use, here and in
        // Mai_UpdateTexComboList.
        if (!combos.Exists(i))
            continue;
        // Rows are 25 pixels apart, which puts the tops at 8, 33, 58 and 83.
        combos(i).setGeometry(left, 8 + 25 * i, width, 20);
        combos(i).Clear();
        // The order size, object, method, direction must match the two arrays in
        // Mai_UpdateTexComboList.
        const QStringList& entries = i == 0   ? Pal_TexForm::SizeCaptions()
                                     : i == 1 ? Pal_TexForm::ObjectCaptions()
                                     : i == 2 ? Pal_TexForm::MethodCaptions()
                                              : Pal_TexForm::DirectionCaptions();
        for (const QString& entry : entries)
            combos(i).AddItem(entry);
    }
    // The entries have to be in place before this, because the update below selects them by index.
    Pal_TexForm::SetComboStatus(false, false);
    Mai_UpdateTexComboList();
}

void Mai_UpdateTexComboList() {
    // Marks the changes below as made by code and not by the user, so it must be lowered again
    // once they are done.
    Materials().TexComboUpdating = true;
    const int16_t indexes[] = {Materials().Pal_SizeIndex, Materials().Pal_ObjectIndex,
                               Materials().Pal_MethodIndex, Materials().Pal_DirectionIndex};
    const bool enabled[] = {Materials().Pal_SizeEnabled, Materials().Pal_ObjectEnabled,
                            Materials().Pal_MethodEnabled, Materials().Pal_DirectionEnabled};
    auto& combos = Controls().CmbTexObject;
    for (int16_t i = 0; i <= 3; ++i)
        if (combos.Exists(i)) {
            combos(i).SetListIndex(indexes[i]);
            combos(i).SetEnabledState(enabled[i]);
        }
    Materials().TexComboUpdating = false;
}

void Mai_SetTextureComboStatus(int16_t) {
    // Compared before the next line overwrites the remembered item; the other way round it would
    // never count as new.
    bool first = Materials().PalSelFile != Combos().ComboItem;
    Combos().ComboItem = Materials().PalSelFile;
    QString path;
    if (View().DragSource == 2) {
        path = Materials().m_DroppedFilePath;
        // A dragged file need not be the selected palette item, so its path is compared with the
        // current tile file instead. This has to happen before SetTileTextureFile replaces that
        // file.
        first = !(QW_UICTL::TileFileSet() && path == QW_UICTL::TileTextureFile());
    } else {
        PaletteClass& palette = PaletteModel();
        // Here path stays empty, and the empty path is still handed on below.
        if (palette.PalPos() >= 4 || Materials().PalSelFile == -1) {
            Pal_TexForm::SetComboStatus(false, false);
        } else if (Materials().PalSelFile < palette.CurFileNum()) {
            path = palette.CurFullPathFileName(Materials().PalSelFile);
        }
    }
    QW_UICTL::SetTileTextureFile(path);
    if (!QW_UICTL::TileFileSet())
        return;
    Pal_TexForm::SetComboStatus(true, first);
    // In the modes whose name starts with EXMT_ the combos are set, but the texture's own
    // parameters are not applied.
    if (Mai_GetCurrentNavi().startsWith(QLatin1String("EXMT_")))
        return;
    Pal_TexForm::SetKtbParam(true, first);
}

void GetPalTexAllParam() {
    SavedPasteSettings& s = Saved();
    // A second call before the restore must not save again, or the forced values would replace the
    // user's.
    if (s.saved)
        return;
    s.method = Materials().Pal_method;
    s.useDefault = Materials().Pal_UseDefalut;
    s.objectIndex = Materials().Pal_ObjectIndex;
    s.methodIndex = Materials().Pal_MethodIndex;
    Pal_TexForm::PaletteRegSet();
    s.saved = true;
}

void SetPalTexAllParam() {
    SavedPasteSettings& s = Saved();
    if (!s.saved)
        return;
    // The saved values are written after InitForm, so that they stand over whatever it sets, and
    // before PaletteRegSet.
    Pal_TexForm::InitForm();
    Materials().Pal_method = s.method;
    Materials().Pal_UseDefalut = s.useDefault;
    Materials().Pal_ObjectIndex = s.objectIndex;
    Materials().Pal_MethodIndex = s.methodIndex;
    Pal_TexForm::PaletteRegSet();
    s.saved = false;
}

bool PasteSettingsKept() {
    return Saved().saved;
}

// Switches the check box and the image control together; either may be absent. The image is blank
// while the box is usable and shows a bitmap while it is not.
void EnablePalTexCheck(int16_t enabled) {
    MainWindowControls& c = Controls();
    if (c.PalTexCheck.Exists(0))
        c.PalTexCheck(0).setEnabled(enabled != 0);
    if (!c.PalTexCheckImage)
        return;
    if (enabled != 0)
        c.PalTexCheckImage->setPixmap(QPixmap());
    else
        c.PalTexCheckImage->setPixmap(QW_MAIN::LoadPictureIfExists(
            KxRegist().ProgramDir() + QStringLiteral("bitmap/txpalprim.bmp")));
    c.PalTexCheckImage->setEnabled(enabled != 0);
}

} // namespace tessaline::MainWindow

// Deleting needs the complete type, so this specialisation stands after the definition of
// PasteComboValues.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::PasteComboValues>::operator()(
    tessaline::MainWindow::PasteComboValues* p) const {
    delete p;
}

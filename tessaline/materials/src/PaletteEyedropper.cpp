/*
 * Runs the palette's eyedropper and moves the palette strip to a wanted item. The tool button
 * starts or ends the mode through Mai_SpuitExecute, whose step 1 picks the surface under the
 * pointer. The picked texture or colour is then looked up in the tab of items in use, selected
 * there by index, and the mode ends. Selection and scrolling share the row length and the strip's
 * first item held in Materials(), with a copy in the palette model.
 */
#include "materials/PaletteEyedropper.h"

#include "lighting/CheckListControl.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "parts/PRT_ALOC.h"
#include "parts/CurrentSelection.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/QW_UTIL.h"
#include "shell/globals.h"
#include "view/qw_main/drag_state.h"
#include "shell/qw_main/pictures.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_viewcmds.h"
#include "shell/ShellState.h"
#include "materials/MaterialsState.h"
#include "ui/UiState.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_trap.h>


#include <array>

namespace tessaline::MainWindow {

namespace {

// The strip's row length as it is drawn; never 0, so a strip narrower than a cell holds one.
int32_t RowLength() {
    // Recalculated first so that PalCols fits the present layout. Callers divide by the result, so
    // 0 would be fatal.
    PalImgRecalc();
    return std::max<int32_t>(Materials().PalCols, 1);
}

void ScrollToRow(int32_t row) {
    controls::SCL3DCR* bar = Controls().VScroll1;
    // Nothing happens when there is no bar or it already stands at the row, so callers set
    // PalFilePt themselves afterwards.
    if (bar && bar->Value() != row) {
        Materials().SkipScrollChange = false;
        bar->SetValue(row);
        VScroll1_Change();
    }
}

// The button's hover flag is set only while it shows the mouse-over picture, which the panel
// behind takes off again; the pressed picture marks the tool and stays until the eyedropper
// ends.
void ShowButtonPicture(int16_t index, const char* name, bool hover = false) {
    // A null name takes the picture off, and leaving out hover clears the flag, so a pressed
    // picture is not removed as a mouse-over one.
    MainWindowControls& c = Controls();
    if (!c.WebExecCmd.Exists(index))
        return;
    c.WebExecCmd(index).setPixmap(name ? QW_MAIN::LoadUiPicture(KxRegist().ProgramDir() +
                                                                QString::fromLatin1(name))
                                       : QPixmap());
    if (index < int16_t(Materials().PaletteButtonHover.size()))
        Materials().PaletteButtonHover[size_t(index)] = hover;
}

bool EyedropperOn() {
    return Shell().CommandMode == CommandMode::Eyedropper;
}

void PickAt(float x, float y) {
    int16_t pane = 3;
    float fx = x, fy = y;
    QW_UTIL::Vector3D world, direction, origin;
    QW_MAIN::GetViewRay(pane, fx, fy, world, direction, origin);
    PickHit hit;
    // -1 means nothing found. The face's own texture comes first, then the shape's, and the colour
    // is asked for only when neither exists.
    int32_t texture = -1, colour = -1;
    if (PickObjectInLevel(CurrentSelection().LevelPart, origin, direction, 0x10000, hit, true) == 0 &&
        hit.model != -1 && hit.shape != -1) {
        if (hit.face != -1)
            texture = Kxi_GetPrimitiveTexture(hit.model, hit.shape, hit.face);
        if (texture == -1)
            texture = Kxi_GetShapeTexture(hit.model, hit.shape);
        if (texture == -1)
            colour = Kxi_GetShapeColor(hit.model, hit.shape);
    }
    if (texture != -1) {
        // The palette kind has to be shown before the tab is chosen, because the caption is looked
        // up among that palette's tabs.
        ShowPaletteKind(PaletteKind::Textures);
        Pal_SelectTabFromCaption(QStringLiteral("使用中"));
        std::array<char, 1024> path{};
        Kxi_GetTextureFilename(texture, path.data());
        path.back() = '\0';
        Mai_SelectPaletteFromFileName(QString::fromUtf8(path.data()));
    } else if (colour != -1) {
        ShowPaletteKind(PaletteKind::Colours);
        Pal_SelectTabFromCaption(QStringLiteral("使用中"));
        PaletteClass& palette = PaletteModel();
        // Entries in use hold the engine colour negated, so picked colour 12 is found at the entry
        // with -12.
        for (int32_t i = 0; i < palette.CurFileNum(); ++i)
            if (palette.CurFileLength(i) == -colour) {
                Mai_SelectPaletteFromIndex(i);
                break;
            }
    }
    // A click that hits nothing leaves the eyedropper on for another try. A hit ends it even if no
    // palette item matched.
    if (texture != -1 || colour != -1)
        Mai_SpuitExecute(-1, 0, 0);
}

} // namespace

// Scrolls to the item's row and selects it there. With index 17 and 5 items in a row, the row is
// 3, the strip starts at item 15 and DispSelect gets place 2, since it counts from the first item
// shown. The index must not be negative.
void Mai_SelectPaletteFromIndex(int32_t index) {
    PaletteClass& palette = PaletteModel();
    const int32_t r = RowLength();
    palette.SetCurPopupItemSelFile(index);
    const int32_t row = index / r;
    ScrollToRow(row);
    Materials().PalFilePt = r * row;
    palette.SetCurPopupItemFilePt(Materials().PalFilePt);
    Materials().PrevSelectedItem = Materials().PalSelFile;
    DispSelect(int16_t(index - r * row));
    if (Shell().PaletteType == PaletteKind::Textures) {
        Mai_SetTextureComboStatus(0);
        Mai_UpdateTexComboList();
        QW_UICTL::SetTextureResized(false);
    }
    // The same value that a press without Shift bit 2 gives in StartDrag.
    Materials().PickAtPointer = true;
}

void Mai_SelectPaletteFromFileName(const QString& path) {
    // Only the file name is compared, without regard to case. Of two files with the same name in
    // different folders, the first listed is selected; without a match the selection stays.
    const QString name = QW_UTIL::GetFileNamePart(path).toLower();
    PaletteClass& palette = PaletteModel();
    // A palette that shows no tab (its library holds no folder yet) lists nothing to select.
    if (palette.TabPos() < 0 || palette.TabPos() >= palette.TabNum())
        return;
    for (int32_t i = 0; i < palette.CurFileNum(); ++i)
        if (palette.CurFileName(i).toLower() == name) {
            Mai_SelectPaletteFromIndex(i);
            return;
        }
}

// Brings the first item whose folder matches both patterns into view without selecting it. Folder
// and patterns are put in lower case, so case does not matter, and without a match the strip stays
// where it is.
void Mai_ScrollPaletteWithKeyWord(const QString& keyWord1, const QString& keyWord2) {
    const int32_t r = RowLength();
    const QString first = keyWord1.toLower(), second = keyWord2.toLower();
    PaletteClass& palette = PaletteModel();
    // A palette that shows no tab (no library was found) lists nothing to scroll to.
    if (palette.TabPos() < 0 || palette.TabPos() >= palette.TabNum())
        return;
    for (int32_t i = 0; i < palette.CurFileNum(); ++i) {
        const QString folder = palette.CurFilePath(i).toLower();
        if (!LikePattern(folder, first) || !LikePattern(folder, second))
            continue;
        const int32_t row = i / r;
        // The strip's redraw forgets a selection it does not show; this scroll keeps it.
        const int32_t selected = Materials().PalSelFile;
        ScrollToRow(row);
        Materials().PalFilePt = r * row;
        palette.SetCurPopupItemFilePt(Materials().PalFilePt);
        Materials().PalSelFile = selected;
        palette.SetCurPopupItemSelFile(selected);
        return;
    }
}

void WebExecCmd_MouseDown(int16_t Index, int16_t Button) {
    if (Button == 1 && (Index == 0 || Index == 1))
        ShowButtonPicture(Index, "bitmap/txr_palspuc.bmp");
}

// While the eyedropper is on, the pressed picture is shown again with its hover flag off, so
// moving across the button does not lose the mark.
void WebExecCmd_MouseMove(int16_t Index) {
    if (Index != 0 && Index != 1)
        return;
    if (EyedropperOn())
        ShowButtonPicture(Index, "bitmap/txr_palspuc.bmp");
    else
        ShowButtonPicture(Index, "bitmap/txr_palspur.bmp", true);
}

// Button 1 on either tool button toggles the eyedropper. The property window is closed for any
// button index, not just these two.
void WebExecCmd_MouseUp(int16_t Index, int16_t Button) {
    if (Button != 1)
        return;
    if (Index == 0 || Index == 1) {
        if (EyedropperOn()) {
            ShowButtonPicture(Index, nullptr);
            Mai_SpuitExecute(-1, 0, 0);
        } else {
            ShowButtonPicture(Index, "bitmap/txr_palspuc.bmp");
            Mai_SpuitExecute(0, 0, 0);
        }
    }
    ClosePropWindow();
}

// Step 0 enters the mode, 1 picks at x and y, -1 returns to selecting, and -2 only clears the
// button pictures. Both negative steps do nothing unless the eyedropper is the current mode, so
// they cannot disturb another one.
void Mai_SpuitExecute(int16_t step, float x, float y) {
    switch (step) {
    case 0:
        CancelPickModes();
        if (Shell().CommandMode == CommandMode::PartSelected ||
            Shell().CommandMode == CommandMode::ShapeSelected) {
            // A selected part or shape is given up before the mode changes, and the views are
            // redrawn without it.
            PRT_ALOC::ClearSelection();
            QW_MAIN::RedrawAllViews();
        }
        // The toolbars follow the menus into the eyedropper whatever a mode before left.
        QW_UICTL::SetToolbarSyncEnabled(true);
        QW_UICTL::SetCommandMode(CommandMode::Eyedropper);
        QW_MAIN::MarkCursorStale();
        break;
    case 1: {
        SetBusyFlag(1);
        // The destructor clears the busy flag on every way out of the block, also when PickAt
        // throws.
        struct Idle {
            ~Idle() { SetBusyFlag(0); }
        } idle;
        PickAt(x, y);
        break;
    }
    case -1:
        if (EyedropperOn())
            QW_UICTL::SetCommandMode(CommandMode::Select);
        break;
    case -2:
        if (EyedropperOn()) {
            ShowButtonPicture(0, nullptr);
            ShowButtonPicture(1, nullptr);
        }
        break;
    default:
        break;
    }
}

// Builds the tabs of all five palette kinds again and gives each a starting tab. With 3 search
// results, kind 1 starts at tab 5 and kind 2 at 5, or 6 if there is a style folder; the others
// start just after their own tab.
void Mai_UpdateTab() {
    PaletteClass& m = PaletteModel();
    // The count belongs to the palette shown, not to the kind being built.
    const int16_t n = CountSearchResultFiles();
    for (int16_t k = 0; k <= 4; ++k) {
        Materials().TabsBuilt[size_t(k)] = false;
        MakePaletteTabs(k);
        m.SetPalPos(k);
        if (k == 1)
            m.SetTabPos(int16_t(n + 2));
        else if (k == 2)
            m.SetTabPos(int16_t(n + 2 + (HasStyleFolder() ? 1 : 0)));
        else
            m.SetTabPos(int16_t(GetMyTabPos(k) + 1));
    }
    const bool tabbed = HasPaletteIndex(Shell().PaletteType);
    if (!tabbed)
        return;
    // The loop leaves the model at kind 4, so the shown palette is put back first. TabPos read
    // after that belongs to it.
    m.SetPalPos(GetPaletteKindIndex(Shell().PaletteType));
    SelectPaletteTab(m.TabPos());
}

void ConnectEyedropperEvents() {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    // The handlers run long after this loop, so each one captures its index by value.
    for (int16_t i : c.WebExecCmd.Indexes()) {
        ImageControl* b = &c.WebExecCmd(i);
        rt::Connect(b, &ImageControl::MouseDown, &w, QStringLiteral("MainWindow.WebExecCmd_MouseDown"),
                    [i](int16_t button, int16_t, float, float) { WebExecCmd_MouseDown(i, button); });
        rt::Connect(b, &ImageControl::MouseMove, &w, QStringLiteral("MainWindow.WebExecCmd_MouseMove"),
                    [i](int16_t, int16_t, float, float) { WebExecCmd_MouseMove(i); });
        rt::Connect(b, &ImageControl::MouseUp, &w, QStringLiteral("MainWindow.WebExecCmd_MouseUp"),
                    [i](int16_t button, int16_t, float, float) { WebExecCmd_MouseUp(i, button); });
    }
}

} // namespace tessaline::MainWindow

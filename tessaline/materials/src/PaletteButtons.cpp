/*
 * Carries out the mouse events of the palette's buttons in the main window: colour files, texture
 * settings, tile size, preset undo, interior check and the switch that shows or hides the palette.
 * ConnectPaletteButtonEvents ties the controls to the handlers once they exist. Pressing mostly
 * just swaps a picture, and the action follows on release or click. The handlers keep no state of
 * their own: they read and write Materials(), the palette model and the undo list, then have the
 * palette, lists or views shown again.
 */
#include "materials/PaletteButtons.h"

#include "materials/MaterialsCommands.h"
#include "view/ViewRequests.h"
#include "materials/Tex_MainForm.h"

#include "channel/AppState.h"
#include "channel/CommandForm_requests.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "materials/ColorFiles.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/LightPaletteHooks.h"
#include "materials/COL_MAIN.h"
#include "materials/DropRange.h"
#include "materials/FamilyCombos.h"
#include "materials/FileSelectForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDrag.h"
#include "materials/DropRequests.h"
#include "materials/PaletteEyedropper.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteOutsideDrops.h"
#include "materials/PalettePanels.h"
#include "materials/PaletteTabs.h"
#include "materials/Tex_Tile.h"
#include "materials/qw_main/navi.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/PRT_ALOC.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/pictures.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <QImage>
#include <QRadioButton>

namespace tessaline::MainWindow {

namespace {

// The two texts are joined as they stand; no separator is put between them.
QString BitmapPath(const char* relative) {
    return KxRegist().ProgramDir() + QString::fromLatin1(relative);
}
void ShowPicture(ImageControl& img, const char* relative) {
    img.setPixmap(QW_MAIN::LoadPictureIfExists(BitmapPath(relative)));
}
void ShowUiPicture(ImageControl& img, const char* relative) {
    img.setPixmap(QW_MAIN::LoadUiPicture(BitmapPath(relative)));
}
// The normal state of a picture button shows none: the panel's background draws it.
void ClearPicture(ImageControl& img) {
    img.setPixmap(QPixmap());
}

// Shared by the three undo button functions, so that the picture shown and what a press does rest
// on the same test.
bool LastUndoIsPresetDrop() {
    return Undo().UndoType(1) == kUndoPresetDrop;
}

// The texture panel's width, background and width-button place for the state asked.
void LayoutTexturePanel(bool expanded) {
    // Pic_SEL(1) and CmdPathSet(1) have to exist when this runs. The panel picture, the lists, the
    // tabs and the thumbnail area are tested and may be absent.
    MainWindowControls& c = Controls();
    const int16_t width = expanded ? Materials().TexPalOpenWidth : Materials().TexPalClosedWidth;
    const PanelPos at =
        expanded ? Materials().TexSettingsOpenPos : Materials().TexSettingsClosedPos;
    if (c.TexPalImage) {
        c.TexPalImage->resize(width, c.TexPalImage->height());
        ShowUiPicture(*c.TexPalImage, expanded ? "bitmap/txpalopn.bmp" : "bitmap/txpal.bmp");
    }
    c.Pic_SEL(1).resize(width, c.Pic_SEL(1).height());
    c.CmdPathSet(1).move(at.Left, at.Top);
    // The four setting lists have room only in the wide panel, so they are hidden with the narrow
    // one.
    for (int16_t i = 0; i <= 3; ++i)
        if (c.CmbTexObject.Exists(i))
            c.CmbTexObject(i).setVisible(expanded);
    MainWindowForm& w = form();
    if (!w.PalettePanel || !c.TabStrip1.Exists(1))
        return;
    // Read after the resize above, so that the tabs and thumbnails start at the panel's new right
    // edge. With a palette 600 wide, a panel of 150 and a tab strip of 50, 400 are left; a scroll
    // bar of 17 then gives the thumbnails 400 - 2 - 17 = 381. In a narrow window the result may
    // fall below 0, and is held at 0.
    const int left = c.Pic_SEL(1).x() + c.Pic_SEL(1).width();
    const int rest = w.PalettePanel->width() - c.Pic_SEL(1).width() - c.TabStrip1(1).width();
    if (c.TabStrip2.Exists(1))
        c.TabStrip2(1).setGeometry(left, 0, std::max(rest, 0), c.TabStrip2(1).height());
    if (c.Picture1) {
        const int scroll = c.VScroll1 ? c.VScroll1->width() : 0;
        c.Picture1->setGeometry(left, c.Picture1->y(), std::max(rest - 2 - scroll, 0),
                                c.Picture1->height());
        // The scroll bar goes by the thumbnail area, so it is laid out after that has its new
        // size.
        LayoutPaletteScrollBar();
    }
}

// Lets a click on a picture label act like one on its option button. A missing or already chosen
// button is left alone, so no needless change is signalled.
void SelectTargetOption(QRadioButton* option) {
    if (option && !option->isChecked())
        option->setChecked(true);
}

} // namespace

// The change is made between BeginRecording and EndRecording so that it can be undone as one step.
// Redrawing is locked meanwhile and has to be unlocked before RedrawAllViews. The undo menus are
// updated last, when the record is complete.
void ApplyBackgroundChoice(int16_t kind, int32_t colour, const QString& image, int16_t fit) {
    QW_MAIN::SetRedrawLocked(true);
    Undo().BeginRecording(kUndoBackground, QStringLiteral("背景設定"),
                          QStringLiteral("BackImageMenu_Click"));
    AppState::SetBGInfo(kind, colour, fit, image);
    Undo().EndRecording();
    QW_MAIN::SetRedrawLocked(false);
    QW_MAIN::RedrawAllViews();
    MarkModified();
    QW_UICTL::UpdateUndoMenus();
}

// A result of 0 means that nothing was chosen, and then neither the background nor the undo list
// changes.
void BackImageMenu_Click() {
    ClosePropWindow();
    AbortSunnyPalette();
    Materials().Caption = QStringLiteral("背景設定");
    int16_t kind = 0, fit = 0;
    int32_t colour = 0;
    QString image;
    // No answer (a choice already open) is no choice either.
    if (FileSelectForm::BackImageSelect(kind, colour, image, fit).value_or(0) != 0)
        ApplyBackgroundChoice(kind, colour, image, fit);
    // Done after a cancelled choice as well, so that the main window comes back to the front
    // either way.
    CommandForm::ForceForegroundWindow(static_cast<intptr_t>(form().internalWinId()));
}

// Saves to the favourites, then refreshes the palette if it is showing the folder the part went
// to.
void CopyToUserPartsMenu_Click() {
    int16_t mode = kSaveFavourite;
    Mai_WriteQwFile(mode, false);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    PaletteClass& palette = PaletteModel();
    // The number of tabs is tested before the path is asked for, so an empty palette is not
    // queried. With another folder open there is nothing to refresh.
    if (Shell().PaletteType != PaletteKind::Parts || palette.TabNum() < 1 ||
        !palette.CurPopupItemPath(0).contains(QStringLiteral("99MYPRTS"), Qt::CaseInsensitive))
        return;
    // PaletteTabsReady stays 0 while the present tab is selected again and goes back to 1 at the
    // end. The last query is forgotten first, so that the list is not taken from its old result.
    Materials().PaletteTabsReady = 0;
    Materials().PaletteFileType = 1;
    ForgetLastResultQuery();
    Pal_SelectTab(palette.TabPos());
    Materials().PaletteTabsReady = 1;
}

// The index is checked against the three pictures before it is used. Button 0 skips the enabled
// test, as its action needs no selected colour.
void CmdColMak_MouseDown(int16_t Index) {
    static const char* const pressed[] = {"bitmap/palcolac.bmp", "bitmap/palcolec.bmp",
                                          "bitmap/palcoldc.bmp"};
    auto& buttons = Controls().CmdColMak;
    if (Index < 0 || Index > 2 || !buttons.Exists(Index))
        return;
    if (Index != 0 && !buttons(Index).isEnabled())
        return;
    ShowPicture(buttons(Index), pressed[Index]);
}

// Uses the same tests as the press, so a button that did not react to the press does not react to
// the release.
void CmdColMak_MouseUp(int16_t Index) {
    auto& buttons = Controls().CmdColMak;
    if (Index < 0 || Index > 2 || !buttons.Exists(Index))
        return;
    if (Index != 0 && !buttons(Index).isEnabled())
        return;
    ClearPicture(buttons(Index));
}

// Buttons 1 and 2 work on the selected file. Button 0, or any button with no file selected, gets
// the folder of the first popup entry and an empty name.
void CmdColMak_Click(int16_t Index) {
    if (Index < 0 || Index > 2)
        return;
    PaletteClass& palette = PaletteModel();
    QString folder, name;
    if (Index != 0 && Materials().PalSelFile >= 0) {
        folder = palette.CurFilePath(Materials().PalSelFile);
        name = palette.CurFileName(Materials().PalSelFile);
    } else {
        folder = palette.CurPopupItemPath(0);
    }
    // Either kind of slash is accepted as an ending; otherwise one is added, so "C:/colors"
    // becomes "C:/colors/".
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    // Counted from 1, while TabPos counts from 0: the second tab, position 1, is source 2.
    const int16_t source = int16_t(palette.TabPos() + 1);
    // On that second tab the row's length field holds the negative of the colour index. A length
    // of -7 therefore asks EntryOfColor for colour 7, and its answer replaces the row number.
    int32_t listIndex = Materials().PalSelFile;
    // The "in use" tab leaves out the colours no shape uses: its row names its colour by index,
    // and the colour list is asked for that colour's own entry.
    if (source == 2 && Index != 0 && listIndex >= 0 && listIndex < palette.CurFileNum())
        listIndex = COL_MAIN::EntryOfColor(-palette.CurFileLength(listIndex));
    COL_MAIN::OpenColorFile(Index, source, int16_t(listIndex), folder, name);
    // Has to come before the tab is selected again, so that the popup entry no longer points to a
    // row of the old list.
    if (Index == 2)
        palette.SetCurPopupItemSelFile(-1);
    // Selecting the present tab again shows the list as it is after the action. The command mode
    // is likewise set to the value it already has, to apply it anew.
    Pal_SelectTab(palette.TabPos());
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    PRT_ALOC::ClearSelection();
    QW_MAIN::RedrawAllViews();
}

// Button 1 has a pressed picture for each state of the panel, picked by the state before the click
// changes it.
void CmdPathSet_MouseDown(int16_t Index) {
    auto& buttons = Controls().CmdPathSet;
    if (!buttons.Exists(Index))
        return;
    if (Index == 0)
        ShowUiPicture(buttons(0), "bitmap/paltxrsc.bmp");
    else if (Index == 1)
        ShowUiPicture(buttons(1), Materials().TexPalDetailOpen ? "bitmap/txr_palcls.bmp"
                                                               : "bitmap/txr_palop.bmp");
}

// Button 0 goes back to the panel's background, but button 1 has a normal picture of its own for
// each state, so it is given that instead of being cleared.
void CmdPathSet_MouseUp(int16_t Index) {
    auto& buttons = Controls().CmdPathSet;
    if (!buttons.Exists(Index))
        return;
    if (Index == 0)
        ClearPicture(buttons(0));
    else if (Index == 1)
        ShowUiPicture(buttons(1),
                      Materials().TexPalDetailOpen ? "bitmap/txr_palc.bmp" : "bitmap/txr_palo.bmp");
}

// Button 0 opens the settings window and button 1 widens or narrows the texture panel. Both then
// drop the selection and redraw, even after a Cancel; any other index returns before that.
void CmdPathSet_Click(int16_t Index) {
    ClosePropWindow();
    if (Index == 0) {
        Mai_SetTextureComboStatus(-1);
        Pal_TexForm::InitForm();
        // The window changes these four while it is open, so they are kept here for Cancel. They
        // are read after InitForm, because ComputeListStates may have changed the target and
        // method. The numbers and tick boxes need no copy, as the window stores them only on OK.
        const int16_t size = Materials().Pal_SizeIndex, method = Materials().Pal_MethodIndex,
                      direction = Materials().Pal_DirectionIndex,
                      object = Materials().Pal_ObjectIndex;
        Pal_TexForm::ShowWindow();
        // If the size was 2 and the user picked 9 before cancelling, the 9 is already in the
        // state, and this puts the 2 back.
        if (!Materials().OKFlag) {
            Materials().Pal_SizeIndex = size;
            Materials().Pal_MethodIndex = method;
            Materials().Pal_DirectionIndex = direction;
            Materials().Pal_ObjectIndex = object;
            // The window's Cancel showed its own choices in the palette's lists: they show the
            // settings the paste uses again.
            Mai_SetTextureComboStatus(0);
            Mai_UpdateTexComboList();
        }
    } else if (Index == 1) {
        // Switched first, because the layout and the button's pictures go by the new state.
        Materials().TexPalDetailOpen = !Materials().TexPalDetailOpen;
        LayoutTexturePanel(Materials().TexPalDetailOpen);
        SelectPaletteMode(PaletteRequest::Current);
    } else {
        return;
    }
    PRT_ALOC::ClearSelection();
    QW_MAIN::RedrawAllViews();
}

// Handles a choice in one of the palette's own lists. TexComboUpdating marks changes made by code
// while the lists are being filled; these, and a choice equal to the present one, are dropped, so
// filling the lists cannot start a new round of updates.
void CmbTexObject_Change(int16_t Index, int16_t Entry) {
    if (Materials().TexComboUpdating || Index < 0 || Index > 3)
        return;
    // The order has to match the control indices and the list numbers of ComboEntries: size,
    // target, method, direction.
    int16_t* const values[] = {&Materials().Pal_SizeIndex, &Materials().Pal_ObjectIndex,
                               &Materials().Pal_MethodIndex, &Materials().Pal_DirectionIndex};
    if (*values[Index] == Entry)
        return;
    *values[Index] = Entry;
    // The tile slider shows the size as well, so it has to be told; the other three lists do not
    // concern it.
    if (Index == 0) {
        Tex_Tile::SetSizeIndex(Entry);
        QW_UICTL::EnableTextureTiling(false);
    }
    // Comes after the value is stored, since the status is worked out from the indices in
    // Materials().
    Mai_SetTextureComboStatus(-1);
    Mai_UpdateTexComboList();
}

// The picture is shown only while the latest undo record is a preset drop. A hidden button is
// skipped.
void UpdateLightAndBackUndo() {
    ImageControl* button = Controls().LightAndBackUndoButton;
    if (!button || button->isHidden())
        return;
    if (LastUndoIsPresetDrop())
        ShowPicture(*button, "bitmap/labundo_0.bmp");
    else
        ClearPicture(*button);
}

// Without a preset drop to take back, the button does not look pressed.
void LightAndBackUndoButton_MouseDown() {
    if (ImageControl* button = Controls().LightAndBackUndoButton; button && LastUndoIsPresetDrop())
        ShowPicture(*button, "bitmap/labundo_1.bmp");
}

// The undo runs here on release, as no click is connected for this button. The test has to come
// first: the undo takes away the very record it looks at. The palette is reset afterwards, when
// the drop is already undone.
void LightAndBackUndoButton_MouseUp() {
    if (!LastUndoIsPresetDrop())
        return;
    UndoMenu_Click(0);
    ResetSunnyPalette(0);
}

// Passes the step on through the table of view requests, so the palette does not call the check
// directly.
void RunInteriorDiagnosis(int16_t step, int16_t keepCamera, int16_t keepLayout) {
    view::StartupRequestsTable().InteriorCheckStep(step, keepCamera, keepLayout);
}

// One button serves both ways: during the interior check it sends step -1, otherwise step 0 with
// both keep flags set. While the light or viewpoint dialog has the command mode, the click is
// ignored.
void PalDiagIntrBtn_Click() {
    switch (Shell().CommandMode) {
    case CommandMode::LightDialog:
    case CommandMode::ViewpointDialog:
        return;
    case CommandMode::InteriorCheck:
        RunInteriorDiagnosis(-1, 0, 0);
        return;
    default:
        RunInteriorDiagnosis(0, 1, 1);
        return;
    }
}

void PalDiagIntrRegBtn_MouseDown() {
    if (ImageControl* button = Controls().PalDiagIntrRegBtn)
        ShowPicture(*button, "bitmap/PalFavReg_1.bmp");
}

// The picture is cleared before the dialog runs, so that the button does not stay pressed behind
// it.
void PalDiagIntrRegBtn_MouseUp() {
    if (ImageControl* button = Controls().PalDiagIntrRegBtn)
        ClearPicture(*button);
    RunKinwizDialog(0);
}

// The switch has three pictures for each state: ending in C while pressed, R under the mouse and D
// at rest. With PalettePlace other than 0 the press shows palClosC.bmp.
void PaletteDispSwImage_MouseDown() {
    if (ImageControl* sw = Controls().PaletteDispSwImage)
        ShowPicture(*sw,
                    Materials().PalettePlace != 0 ? "bitmap/palClosC.bmp" : "bitmap/palOpenC.bmp");
}

// Takes off a cursor left on the window by another tool and marks the cursor as stale, so that the
// next place needing one sets it again. The hover picture stays until ResetPaletteSwitchImage is
// called.
void PaletteDispSwImage_MouseMove() {
    form().unsetCursor();
    QW_MAIN::MarkCursorStale();
    if (ImageControl* sw = Controls().PaletteDispSwImage)
        ShowPicture(*sw,
                    Materials().PalettePlace != 0 ? "bitmap/palClosR.bmp" : "bitmap/palOpenR.bmp");
}

// Turns the place over: 0 passes true and anything else false. The picture is chosen afterwards,
// because it depends on the new PalettePlace.
void PaletteDispSwImage_MouseUp() {
    SetPalettePlace(Materials().PalettePlace == 0);
    ResetPaletteSwitchImage();
}

void ResetPaletteSwitchImage() {
    if (ImageControl* sw = Controls().PaletteDispSwImage)
        ShowPicture(*sw,
                    Materials().PalettePlace != 0 ? "bitmap/palClosD.bmp" : "bitmap/palOpenD.bmp");
}

// Ends a palette drag that was let go outside the panes. A drag from another source, or one with
// no part loaded, leaves the material drag mode; a loaded part is dealt with by ResetDragState.
// The table entry may be empty, so it is tested before the call.
void Picture1_DragDrop() {
    if (View().DragSource != 0 || Materials().m_DragDropParts < 0) {
        if (materials::DropRequestsTable().DragMat_ExitDragMode)
            materials::DropRequestsTable().DragMat_ExitDragMode(-1);
    } else {
        QW_MAIN::ResetDragState(true);
    }
}

// Runs for plain mouse moves as well as during a drag, so it may be called many times with no
// preview to take back.
void Picture1_DragOver() {
    if (materials::DropRequestsTable().CancelMaterialDropPreview)
        materials::DropRequestsTable().CancelMaterialDropPreview();
}

void InterChgTargetOptionLabelAll_Click() {
    SelectTargetOption(Controls().InterChgTargetOptionAll);
}

void InterChgTargetOptionLabelRoom_Click() {
    SelectTargetOption(Controls().InterChgTargetOptionRoom);
}

// The order of the tests matters: the engine is asked to draw the sample only when the flag is 1
// and there is a picture to receive it. An answer other than 0 from either engine call leaves the
// old image in place.
void ColPicture_Paint() {
    auto* w = MainWindowForm::InstanceIfLoaded();
    if (Materials().ColorSampleFlag != 1 || !w || !w->ColPicture || Kxi_DrawColorSample() != 0)
        return;
    int32_t width = 0, height = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    if (Kxi_GetColorSampleImage(&width, &height, &stride, &pixels) != 0 || !pixels || width <= 0 ||
        height <= 0)
        return;
    // A QImage made over a pointer only refers to those pixels, which belong to the engine. The
    // copy gives the picture its own, so a later change of the engine's buffer cannot reach it.
    w->ColPicture->Image() = QImage(pixels, width, height, stride, QImage::Format_RGB32).copy();
}

// The size steps on the press, and the tip stays up until the release. It is raised so that no
// neighbouring control covers it.
void TexTileStep_MouseDown(bool up) {
    if (up)
        Tex_Tile::StepSizeUp();
    else
        Tex_Tile::StepSizeDown();
    if (PictureBox* tip = Controls().TexTileTipBase) {
        tip->show();
        tip->raise();
    }
}

void TexTileStep_MouseUp() {
    if (PictureBox* tip = Controls().TexTileTipBase)
        tip->hide();
}

namespace {
// The tile controls' events; the thumb's positions go on in twips.
void ConnectTileControls(MainWindowForm& w, MainWindowControls& c) {
    // A pixel counts as 15 twips, so a thumb position of 10 goes on as 150.
    constexpr float kTwips = 15.0f;
    if (ImageControl* thumb = c.TexSliderImage) {
        rt::Connect(thumb, &ImageControl::MouseDown, &w,
                    QStringLiteral("MainWindow.TexSliderImage_MouseDown"),
                    [](int16_t, int16_t, float x, float) { Tex_Tile::SliderMouseDown(x * kTwips); });
        rt::Connect(thumb, &ImageControl::MouseMove, &w,
                    QStringLiteral("MainWindow.TexSliderImage_MouseMove"),
                    [](int16_t, int16_t, float x, float) { Tex_Tile::SliderMouseMove(x * kTwips); });
        rt::Connect(thumb, &ImageControl::MouseUp, &w,
                    QStringLiteral("MainWindow.TexSliderImage_MouseUp"),
                    [](int16_t, int16_t, float, float) { Tex_Tile::SliderMouseUp(); });
    }
    // The left button steps the size up and the right one down.
    const std::pair<ImageControl*, bool> steps[] = {{c.TexTileLeftImage, true},
                                                    {c.TexTileRightImage, false}};
    for (const auto& [img, up] : steps) {
        if (!img)
            continue;
        // A plain copy for the handlers, because before C++20 a lambda cannot capture a name from
        // a structured binding.
        const bool stepUp = up;
        const QString name = img->objectName();
        rt::Connect(img, &ImageControl::MouseDown, &w,
                    QStringLiteral("MainWindow.%1_MouseDown").arg(name),
                    [stepUp](int16_t, int16_t, float, float) { TexTileStep_MouseDown(stepUp); });
        rt::Connect(img, &ImageControl::MouseUp, &w, QStringLiteral("MainWindow.%1_MouseUp").arg(name),
                    [](int16_t, int16_t, float, float) { TexTileStep_MouseUp(); });
        // The second press of a quick pair arrives as a double click, so the step is taken here
        // too, without showing the tip.
        rt::Connect(img, &ImageControl::DblClick, &w,
                    QStringLiteral("MainWindow.%1_DblClick").arg(name), [stepUp] {
                        if (stepUp)
                            Tex_Tile::StepSizeUp();
                        else
                            Tex_Tile::StepSizeDown();
                    });
    }
}
} // namespace

// Has to run after the controls are built: one that is missing is passed over without a message,
// and nothing connects it later.
void ConnectPaletteButtonEvents() {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    // Connects the press and the release of one picture button. The place name goes into the text
    // that names the event, and the handlers are copied into the connection, so they outlive this
    // function.
    auto connectImage = [&w](ImageControl* img, const char* place, auto down, auto up) {
        if (!img)
            return;
        rt::Connect(img, &ImageControl::MouseDown, &w,
                    QStringLiteral("MainWindow.%1_MouseDown").arg(QLatin1String(place)),
                    [down](int16_t, int16_t, float, float) { down(); });
        rt::Connect(img, &ImageControl::MouseUp, &w,
                    QStringLiteral("MainWindow.%1_MouseUp").arg(QLatin1String(place)),
                    [up](int16_t, int16_t, float, float) { up(); });
    };
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended. The click is connected separately, since connectImage covers only press and release.
    for (int16_t i = 0; i <= 2; ++i)
        if (c.CmdColMak.Exists(i)) {
            connectImage(&c.CmdColMak(i), "CmdColMak", [i] { CmdColMak_MouseDown(i); },
                         [i] { CmdColMak_MouseUp(i); });
            rt::Connect(&c.CmdColMak(i), &ImageControl::Click, &w,
                        QStringLiteral("MainWindow.CmdColMak_Click"), [i] { CmdColMak_Click(i); });
        }
    for (int16_t i = 0; i <= 1; ++i)
        if (c.CmdPathSet.Exists(i)) {
            connectImage(&c.CmdPathSet(i), "CmdPathSet", [i] { CmdPathSet_MouseDown(i); },
                         [i] { CmdPathSet_MouseUp(i); });
            rt::Connect(&c.CmdPathSet(i), &ImageControl::Click, &w,
                        QStringLiteral("MainWindow.CmdPathSet_Click"), [i] { CmdPathSet_Click(i); });
        }
    // The signal carries just the chosen entry, so the list's number is added here.
    for (int16_t i = 0; i <= 3; ++i)
        if (c.CmbTexObject.Exists(i))
            rt::Connect(&c.CmbTexObject(i), &controls::CMB3DCR3::Change, &w,
                        QStringLiteral("MainWindow.CmbTexObject_Change"),
                        [i](int16_t entry) { CmbTexObject_Change(i, entry); });
    connectImage(c.LightAndBackUndoButton, "LightAndBackUndoButton",
                 [] { LightAndBackUndoButton_MouseDown(); }, [] { LightAndBackUndoButton_MouseUp(); });
    if (c.PalDiagIntrBtn)
        rt::Connect(c.PalDiagIntrBtn, &ImageControl::Click, &w,
                    QStringLiteral("MainWindow.PalDiagIntrBtn_Click"), [] { PalDiagIntrBtn_Click(); });
    connectImage(c.PalDiagIntrRegBtn, "PalDiagIntrRegBtn", [] { PalDiagIntrRegBtn_MouseDown(); },
                 [] { PalDiagIntrRegBtn_MouseUp(); });
    connectImage(c.PaletteDispSwImage, "PaletteDispSwImage", [] { PaletteDispSwImage_MouseDown(); },
                 [] { PaletteDispSwImage_MouseUp(); });
    // The switch also needs the move event for its hover picture, which connectImage does not
    // connect.
    if (c.PaletteDispSwImage)
        rt::Connect(c.PaletteDispSwImage, &ImageControl::MouseMove, &w,
                    QStringLiteral("MainWindow.PaletteDispSwImage_MouseMove"),
                    [](int16_t, int16_t, float, float) { PaletteDispSwImage_MouseMove(); });
    if (w.ColPicture)
        rt::Connect(w.ColPicture, &PictureBox::Paint, &w, QStringLiteral("MainWindow.ColPicture_Paint"),
                    [] { ColPicture_Paint(); });
    // Moving over these panels takes the hover look off the navi pictures once the mouse has left
    // them.
    for (ImageControl* panel : {c.ChangerPalImage, c.ColPalImage})
        if (panel)
            rt::Connect(panel, &ImageControl::MouseMove, &w,
                        QStringLiteral("MainWindow.%1_MouseMove").arg(panel->objectName()),
                        [](int16_t, int16_t, float, float) { ResetNaviHoverImages(-1); });
    // Goes by the indices that are present, so gaps in the control array do no harm.
    for (int16_t i : c.ExterPaletteImage.Indexes())
        rt::Connect(&c.ExterPaletteImage(i), &ImageControl::MouseMove, &w,
                    QStringLiteral("MainWindow.ExterPaletteImage_MouseMove"),
                    [](int16_t, int16_t, float, float) { ResetNaviHoverImages(-1); });
    if (c.InterChgTargetOptionLabelAll)
        rt::Connect(c.InterChgTargetOptionLabelAll, &ImageControl::Click, &w,
                    QStringLiteral("MainWindow.InterChgTargetOptionLabelAll_Click"),
                    [] { InterChgTargetOptionLabelAll_Click(); });
    if (c.InterChgTargetOptionLabelRoom)
        rt::Connect(c.InterChgTargetOptionLabelRoom, &ImageControl::Click, &w,
                    QStringLiteral("MainWindow.InterChgTargetOptionLabelRoom_Click"),
                    [] { InterChgTargetOptionLabelRoom_Click(); });
    if (c.Picture1) {
        // Without tracking, Qt reports moves only while a button is held, and a preview would stay
        // on the pane when the mouse comes back with no button down.
        c.Picture1->setMouseTracking(true);
        // Back over the thumbnails, a material's preview on a pane is taken back.
        rt::Connect(c.Picture1, &PictureBox::MouseMove, &w, QStringLiteral("MainWindow.Picture1_MouseMove"),
                    [](int16_t, int16_t, float, float) { Picture1_DragOver(); });
        // The thumbnails need a target of their own beside the window's below, because they also
        // take back the preview while a drag passes over them.
        rt::SetDragTarget(
            c.Picture1, [](QWidget*, float, float, int16_t) { Picture1_DragOver(); },
            [](QWidget*, float, float) { Picture1_DragDrop(); });
    }
    // Let go over any other control of the window (the palette's tabs, its scroll bar, the
    // toolbars), a palette drag ends as over the palette: the part it loaded for the panes goes
    // again with its record, instead of staying in the model with the record left open.
    rt::SetDragTarget(&w, nullptr, [](QWidget*, float, float) { Picture1_DragDrop(); });
    // The remaining groups of palette controls connect their own events, so this one call covers
    // them too.
    ConnectTileControls(w, c);
    ConnectFavouriteAndSearchEvents();
    ConnectPaletteDropEvents();
    ConnectFamilyCombos();
    ConnectDropRangeEvents();
    ConnectEyedropperEvents();
}

} // namespace tessaline::MainWindow

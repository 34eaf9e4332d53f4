#include "materials/MainWindow_navi.h"

#include "materials/MaterialsCommands.h"
#include "materials/Col_MainForm2.h"
#include "materials/Tex_MainProForm.h"
#include "materials/Tex_Tile.h"
#include "parts/PartServices.h"
#include "ui/FeatureSteps.h"
#include "view/MenuItemStates.h"
#include "ui/QW_UICTL_modes.h"

#include "documents/MainWindow_wizards.h"
#include "materials/COL_MAIN.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/DragDropMat.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteOutsideDrops.h"
#include "view/MainWindow_mouse.h"
#include "materials/FamilyCombos.h"
#include "materials/PaletteButtons.h"
#include "materials/PaletteContextMenu.h"
#include "ui/MainWindow_palette_mode.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>

#include <algorithm>
#include <QCheckBox>
#include <QRadioButton>
#include <kx3d/kx3d.h>
#include <lighting/LightPaletteHooks.h>
#include <lighting/LightViewControl.h>
#include <output/ArrangePaletteControl.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/KxRegistClass.h>
#include <shell/MainWindow_menus.h>
#include <shell/MainWindow_state.h>
#include <shell/globals.h>
#include <materials/qw_main/navi.h>
#include <shell/qw_main/pictures.h>
#include <ui/PaletteClass.h>
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "materials/NaviModes.h"
#include <animation/WalkState.h>
#include <QComboBox>
#include "materials/PaletteFolders.h"
#include "shell/ShellState.h"
#include "animation/AnimationState.h"
#include "materials/MaterialsState.h"
#include <qtforms/MenuItem.h>
#include <ui/QW_UICTL.h>
#include <ui/UiState.h>
#include <view/MainWindow_viewcmds.h>

namespace tessaline::MainWindow {

// The three modelling palette bars carry their buttons on the even places: bar 0 holds toolbar
// buttons 1 to 5, bar 1 buttons 6 to 10, bar 2 buttons 11 to 14. A pair outside that leaves the
// index as it was.
void NaviIndexToToolbarIndex(int16_t bar, int16_t button, int16_t& toolIndex) {
    if (bar < 0 || bar > 2 || button < 0 || button % 2 != 0)
        return;
    const int16_t place = static_cast<int16_t>(button / 2);
    if (place > (bar == 2 ? 3 : 4))
        return;
    toolIndex = static_cast<int16_t>(bar * 5 + place + 1);
}

// The modelling bars keep no state of their own: the panel layout shows and hides them, so
// opening and closing them asks nothing more.
void OpenModelingNavi() {}
void CloseModelingNavi() {}

void LayoutPaletteScrollBar() {
    MainWindowControls& c = Controls();
    const QRect area = c.Picture1->geometry();
    // The bar reaches a little above the thumbnails, to the foot of the tab strip.
    c.VScroll1->setGeometry(area.right() + 1, c.TabStrip2(0).height() - 4, c.VScroll1->width(),
                            area.height() + 3);
    c.VScroll1->raise();
}

void Mai_SetPaletteVisible(bool visible) {
    MainWindowControls& c = Controls();
    c.VScroll1->setVisible(visible);
    c.Picture1->setVisible(visible);
}

void RaisePaletteOptionPanel() {
    const PaletteKind kind = Shell().PaletteType;
    if (kind == PaletteKind::None || GetPalettePlace() == 0)
        return;
    MainWindowControls& c = Controls();
    if (IsMaterialPalette(kind))
        c.Pic_SEL(Traits(kind).index).raise();
    else if (IsBulkChangePack(kind))
        c.Pic_SEL(3).raise();
}

void SelectPaletteTab(int16_t tab) { Pal_SelectTab(tab); }
void Pal_ListUsingColors() {
    PaletteClass& m = PaletteModel();
    // The colour sample box renders one cell at a time, so it takes the cell's size.
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded(); w && w->ColPicture)
        w->ColPicture->resize(Materials().PalImgWidth, Materials().PalImgHeight);
    if (Materials().UsedColorList.empty()) {
        Materials().UsedColorFill = 0;
        COL_MAIN::LoadUsedColorList();
    }
    m.SetCurFileNum(0);
    int32_t n = 0;
    for (size_t j = 0; j < Materials().UsedColorList.size(); ++j) {
        const COL_MAIN::UsedColor& colour = Materials().UsedColorList[j];
        // The table's unfilled tail names no colour.
        if (colour.Index < 0 || (j > 0 && Kxi_GetColorUsed(0, colour.Index) <= 0))
            continue;
        m.SetCurFileNum(n + 1);
        m.SetCurFilePathNo(n, 0);
        m.SetCurMargePathNo(n, 0);
        m.SetCurFileName(n, colour.Name);
        m.SetCurFileFormat(n, 0);
        m.SetCurFileWidth(n, Materials().PalImgWidth);
        m.SetCurFileHeight(n, Materials().PalImgHeight);
        m.SetCurFileBits(n, 0);
        m.SetCurFileLength(n, -colour.Index);
        ++n;
    }
    KeepPageWithin(n);
}

void Mai_UpdatePalette() {
    const PaletteClass& palette = PaletteModel();
    // Tab 1 of the colour palette lists the colours in use; the other tabs list folders, which
    // a change of the model leaves as they were.
    if (palette.TabNum() > 0 && palette.TabPos() == 1 &&
        Shell().PaletteType == PaletteKind::Colours)
        SelectPaletteMode(PaletteRequest::Current);
}

void SetPalettePlace(bool shown) {
    Materials().PalettePlace = shown ? 1 : 0;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "PalettePosition", Materials().PalettePlace);
    Kxi_RegCloseKey(key);
    MainWindowControls& c = Controls();
    if (Shell().PaletteType == PaletteKind::Colours) {
        Materials().PaletteFileType = 3;
        if (PaletteModel().TabPos() == 1)
            Pal_ListUsingColors();
        else
            ListPalFiles(PaletteModel().CurPopupItemPos(), 0);
        const char* pictures[] = {"bitmap/palcolef.bmp", "bitmap/palcoldf.bmp"};
        for (int16_t i = 1; i <= 2; ++i) {
            c.CmdColMak(i).setEnabled(false);
            c.CmdColMak(i).setPixmap(QW_MAIN::LoadPictureIfExists(
                KxRegist().ProgramDir() + QString::fromLatin1(pictures[i - 1])));
        }
    } else if (Shell().PaletteType == PaletteKind::Textures) {
        Materials().PaletteFileType = 2;
        ListPalFiles(PaletteModel().CurPopupItemPos(), 0);
    }
    Materials().PaletteTabsReady = 1;
    form().Form_Resize();
}

void PaletteShowMenu_Click() {
    SetPalettePlace(!Menu(QStringLiteral("PaletteShowMenu")).Checked());
}

bool NaviAllowsFloorTabs() {
    if (!Materials().NaviShown)
        return true;
    return Mai_IsCurrentNavi({QStringLiteral("CHCK_EXTR"), QStringLiteral("EXMT_ALLC"),
                              QStringLiteral("EXMT_EXTR"), QStringLiteral("EXMT_ROOF")}) == 0;
}

namespace {
// The property-view box of the texture (1) or parts (2) palette shows the flag the user chose
// last; a box given another value runs its click as the user's would, one that already shows
// the flag runs none.
void SetPropertyViewBox(int16_t index) {
    MainWindowControls& c = Controls();
    if (!c.PalTexCheck.Exists(index))
        return;
    QCheckBox& box = c.PalTexCheck(index);
    const Qt::CheckState wanted = Shell().DetailPropShowMode ? Qt::Checked : Qt::Unchecked;
    if (box.checkState() == wanted)
        return;
    box.setCheckState(wanted);
    PalTexCheck_Click(index);
}

// The kind picture sits behind the four kind cells, which take the clicks.
void ShowKindPicture(const char* file) {
    MainWindowControls& c = Controls();
    if (!c.PalTabImage || !c.TabStrip1.Exists(1))
        return;
    const QPixmap picture =
        QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() + QString::fromLatin1(file));
    c.PalTabImage->setPixmap(picture);
    c.PalTabImage->setGeometry(c.TabStrip1(1).x(), 0, picture.width(), picture.height());
    c.PalTabImage->lower();
    c.PalTabImage->show();
}

// The banner files' middle name; the light palette loads its own banner.
const char* BannerName(PaletteKind type) {
    switch (type) {
    case PaletteKind::ExteriorMaterials:
        return "Extr";
    case PaletteKind::InteriorMaterials:
        return "Intr";
    case PaletteKind::Diagnosis:
        return "Diag";
    case PaletteKind::Daylight:
        return "Suny";
    case PaletteKind::SetbackCheck:
        return "Slsh";
    case PaletteKind::Arrangement:
        return "Arng";
    case PaletteKind::Lights:
    case PaletteKind::None:
    case PaletteKind::Colours:
    case PaletteKind::Textures:
    case PaletteKind::Parts:
    case PaletteKind::Walk:
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
    case PaletteKind::LightAndBackPack:
        break;
    }
    return nullptr;
}

// The two end pictures of a navigation palette's banner ("PalExmt" + stem + 0 or 1), each as
// large as its picture: the right one is placed by its width before it is first shown.
void LoadBanner(MainWindowControls& c, const char* stem) {
    for (int16_t i = 0; i <= 1; ++i)
        if (c.ExterPaletteImage.Exists(i)) {
            controls::ImageControl& end = c.ExterPaletteImage(i);
            end.setPixmap(QW_MAIN::LoadPictureIfExists(
                KxRegist().ProgramDir() + QStringLiteral("bitmap/PalExmt") +
                QString::fromLatin1(stem) + QString::number(i) + QStringLiteral(".bmp")));
            if (!end.pixmap().isNull())
                end.resize(end.pixmap().size());
        }
}

// The banner of a navigation palette with the palette's own panel in front of it.
void ShowNavigationPalette(PaletteKind type, PaletteRequest kind) {
    MainWindowControls& c = Controls();
    MainWindowForm& w = form();
    if (c.TexTilePanel)
        c.TexTilePanel->hide();
    if (c.ExterCtrl) {
        if ((type == PaletteKind::ExteriorMaterials || type == PaletteKind::SetbackCheck) &&
            w.PalettePanel) {
            c.ExterCtrl->move(w.PalettePanel->width() - c.ExterCtrl->width(), 0);
            c.ExterCtrl->show();
        } else {
            c.ExterCtrl->hide();
        }
    }
    switch (type) {
    case PaletteKind::Lights:
        LayoutLightPalette();
        if (kind != PaletteRequest::Current)
            LoadBanner(c, "Ligt");
        if (kind != PaletteRequest::Current && c.LightPaletteBase) {
            if (c.LightPalette)
                c.LightPalette->UpDateData(true);
            c.LightPaletteBase->show();
        }
        break;
    case PaletteKind::Diagnosis:
        if (c.PalDiagIntrBtn)
            c.PalDiagIntrBtn->show();
        if (c.PalDiagIntrRegBtn)
            c.PalDiagIntrRegBtn->show();
        break;
    case PaletteKind::Daylight:
        if (c.SunnyPaletteBase)
            c.SunnyPaletteBase->show();
        break;
    case PaletteKind::Arrangement:
        if (c.ArrangePaletteBase)
            c.ArrangePaletteBase->show();
        UpdateArrangePersSize();
        break;
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
    case PaletteKind::SetbackCheck:
    case PaletteKind::None:
    case PaletteKind::Colours:
    case PaletteKind::Textures:
    case PaletteKind::Parts:
    case PaletteKind::Walk:
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
    case PaletteKind::LightAndBackPack:
        break;
    }
    if (const char* name = BannerName(type))
        LoadBanner(c, name);
    if (!c.ExterPalette)
        return;
    const int width = w.PalettePanel ? w.PalettePanel->width() : c.ExterPalette->width();
    if (c.ExterPaletteImage.Exists(0))
        c.ExterPaletteImage(0).move(0, 0);
    c.ExterPalette->setGeometry(0, 0, width, c.ExterPalette->height());
    if (c.ExterPaletteImage.Exists(1))
        c.ExterPaletteImage(1).move(width - c.ExterPaletteImage(1).width(), 0);
    c.ExterPalette->show();
    c.ExterPalette->raise();
    if (c.ExterCtrl)
        c.ExterCtrl->raise();
    // Filled once shown: a panel laid out while hidden takes its new size only when it shows.
    QW_MAIN::LayoutPalettePanel();
}
} // namespace

namespace {
// The palette left ends what it was running.
void EndPreviousPalette(MainWindowControls& c, PaletteKind kind, PaletteKind entry) {
    if (kind != PaletteKind::None && kind != entry) {
        if (entry == PaletteKind::Lights && c.LightPalette)
            c.LightPalette->Deactive(0);
        else if (entry == PaletteKind::Daylight && c.SunnyPalette)
            c.SunnyPalette->Deactive(0);
        else if (entry == PaletteKind::Arrangement && c.ArrangePalette)
            c.ArrangePalette->Deactive();
    }
    // A material drop kept for its range ends with the palette it came from.
    if (DragDropMat& mat = MaterialDrag();
        mat.ModeEnabled() && ((entry == PaletteKind::Textures && kind != PaletteKind::Textures) ||
                              (entry == PaletteKind::Colours && kind != PaletteKind::None &&
                               kind != PaletteKind::Colours)))
        mat.Reset();
}

// The tabs of a tabbed kind, made on its first showing, and the tab position.
void PreparePaletteTabs(PaletteKind kind, PaletteKind type) {
    PaletteClass& palette = PaletteModel();
    // The walk palette has the palette index 3: its first showing builds that palette's tabs
    // and makes it the current one, as the exterior style palette's would.
    const bool indexed = IsTabbedPalette(kind) || kind == PaletteKind::Walk;
    if (indexed) {
        const int16_t p = GetPaletteKindIndex(type);
        if (!Materials().TabsBuilt[size_t(p)]) {
            MakePaletteTabs(p == 3 ? 6 : p == 4 ? 7 : p == 5 ? 12 : p);
            palette.SetPalPos(p);
            const int16_t s = CountSearchResultFiles();
            const int16_t start = p == 1   ? int16_t(s + 3)
                                  : p == 2 ? int16_t(HasStyleFolder() ? s + 3 : s + 2)
                                  : p == 5 ? int16_t(0)
                                           : int16_t(GetMyTabPos(p) + 1);
            palette.SetTabPos(start);
        }
    }
    if (indexed)
        palette.SetPalPos(GetPaletteKindIndex(type));
    if (kind == PaletteKind::Textures)
        Pal_TexForm::SetComboStatus(false, false);
}

// The option panel of the kind, then its tab strip and the item area beside it, and the kind
// picture.
void LayoutMaterialKindPalette(MainWindowControls& c, PaletteKind type) {
    const int16_t t = GetPaletteKindIndex(type);
    PictureBox& panel = c.Pic_SEL(t);
    for (int16_t i = 0; i <= 3; ++i)
        if (c.Pic_SEL.Exists(i))
            c.Pic_SEL(i).setVisible(i == t);
    panel.raise();
    controls::Tab3DCR3& strip = c.TabStrip2(t);
    QWidget* host = c.Picture1->parentWidget();
    const int W = host->width() - c.TabStrip1(1).width() - panel.width();
    const int X = panel.x() + panel.width();
    const int H = c.TabStrip2(0).height(), Y = c.TabStrip2(0).y();
    strip.setGeometry(X, 0, W, strip.height());
    c.Picture1->setGeometry(X, Y + H - 1, std::max(1, W - c.VScroll1->width()), 110 - H + 1);
    LayoutPaletteScrollBar();
    if (type != PaletteKind::Parts && c.WebExecCmd.Exists(t))
        c.WebExecCmd(t).setPixmap(QW_MAIN::LoadUiPicture(
            KxRegist().ProgramDir() + (Shell().CommandMode == CommandMode::Eyedropper
                                           ? QStringLiteral("bitmap/txr_palspuc.bmp")
                                           : QStringLiteral("bitmap/txr_palspur.bmp"))));
    static const char* pictures[] = {"bitmap/colsel.bmp", "bitmap/txrsel.bmp",
                                     "bitmap/partsel.bmp"};
    ShowKindPicture(pictures[t]);
}

// The panels of a material kind once it is laid out.
void ShowMaterialKindPalette(MainWindowControls& c, PaletteKind type) {
    controls::Tab3DCR3& strip = c.TabStrip2(GetPaletteKindIndex(type));
    if (c.ExterPalette)
        c.ExterPalette->hide();
    if (c.ExterCtrl)
        c.ExterCtrl->hide();
    c.Picture1->raise();
    strip.raise();
    if (NaviAllowsFloorTabs())
        QW_UICTL::EnableFloorTabs(true);
    c.Picture1->show();
    if (c.WalkPalettePanel)
        c.WalkPalettePanel->hide();
    c.VScroll1->show();
    if (type == PaletteKind::Textures)
        Tex_Tile::LayoutTileControls();
    if (c.TexTilePanel)
        c.TexTilePanel->setVisible(type == PaletteKind::Textures);
    if (type == PaletteKind::Textures || type == PaletteKind::Parts) {
        const int16_t box = type == PaletteKind::Textures ? 1 : 2;
        SetPropertyViewBox(box);
        SetPopularitySortCheck(type == PaletteKind::Textures ? 2 : 1);
        // The recommendation list follows the profiles as they are now.
        FillFamilyCombo(type == PaletteKind::Textures ? 2 : 1);
    }
}

// The style and lights-and-backgrounds palettes: their own panel and the tabs beside it, and the
// kind picture. The palette shown laid out again (the window's resize asks for it, having placed
// the tabs and the item area itself) keeps its places.
void LayoutPackPalette(MainWindowControls& c, PaletteKind type, bool again) {
    PaletteClass& palette = PaletteModel();
    PictureBox& panel = c.Pic_SEL(3);
    if (!again) {
        for (int16_t i = 0; i <= 2; ++i)
            if (c.Pic_SEL.Exists(i))
                c.Pic_SEL(i).hide();
        panel.show();
        panel.raise();
        QWidget* host = c.Picture1->parentWidget();
        const int W = host->width() - panel.width();
        const int X = panel.x() + panel.width();
        for (int16_t k = 3; k <= 5; ++k)
            if (c.TabStrip2.Exists(k))
                c.TabStrip2(k).setGeometry(X, 0, W, c.TabStrip2(k).height());
        const int H = c.TabStrip2(0).height(), Y = c.TabStrip2(0).y();
        const int width = std::max(1, W - c.VScroll1->width());
        if (type == PaletteKind::LightAndBackPack && palette.TabNum() == 1)
            c.Picture1->setGeometry(X, 0, width, 110);
        else
            c.Picture1->setGeometry(X, Y + H, width, 110 - H);
    }
    if (c.ChangerPalImage)
        c.ChangerPalImage->setPixmap(QW_MAIN::LoadPictureIfExists(
            KxRegist().ProgramDir() +
            (type == PaletteKind::ExteriorPack   ? QStringLiteral("bitmap/palpackexmt.bmp")
             : type == PaletteKind::InteriorPack ? QStringLiteral("bitmap/palpackinmt.bmp")
                                                 : QStringLiteral("bitmap/palpackligt.bmp"))));
}

// The panels of a style or lights-and-backgrounds palette once it is laid out.
void ShowPackPalette(MainWindowControls& c, PaletteKind type) {
    const PaletteClass& palette = PaletteModel();
    if (c.ExterPalette)
        c.ExterPalette->hide();
    if (c.ExterCtrl)
        c.ExterCtrl->hide();
    c.Picture1->raise();
    if (type == PaletteKind::LightAndBackPack && palette.TabNum() < 2)
        c.VScroll1->raise();
    else
        c.TabStrip2(GetPaletteKindIndex(type)).raise();
    if (NaviAllowsFloorTabs())
        QW_UICTL::EnableFloorTabs(true);
    c.Picture1->show();
    if (c.WalkPalettePanel)
        c.WalkPalettePanel->hide();
    c.VScroll1->show();
    if (IsBulkChangePack(type)) {
        if (c.FamilyComboChg)
            c.FamilyComboChg->show();
        FillFamilyCombo(StoredNumber(type));
        MarkRecommendedTabs(Materials().familyEntry);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{c.FamilyComboChg, c.InterChgTargetOptionAll,
                                                          c.InterChgTargetOptionRoom})
            if (w)
                w->hide();
        if (c.LightAndBackUndoButton)
            c.LightAndBackUndoButton->show();
    }
}

// The two walk-path lists anew from the model's walk paths, the first one chosen: its choice
// takes the path for playing without moving the view.
void RefillWalkPathLists() {
    char name[KX_TEXT_CAPACITY + 4] = {};
    const int32_t first = Kxi_GetViewNameTop(2, name);
    QW_UICTL::SetControlEventsEnabled(false);
    ReplaceCombBox(first);
    QW_UICTL::SetControlEventsEnabled(true);
}

void LayoutWalkPalette(MainWindowControls& c, PaletteRequest kind) {
    if (kind != PaletteRequest::Current)
        for (int16_t i = 0; i <= 3; ++i)
            if (c.Pic_SEL.Exists(i))
                c.Pic_SEL(i).hide();
    ShowKindPicture("bitmap/walksel.bmp");
}

void ShowWalkPalette(MainWindowControls& c, PaletteRequest kind) {
    // The walk palette takes the whole strip: what the material palettes leave standing
    // there would be drawn through it (their tabs and favourites button over its sliders).
    if (c.ExterPalette)
        c.ExterPalette->hide();
    if (c.ExterCtrl)
        c.ExterCtrl->hide();
    // The navigation panel names the walk when the walk palette came from elsewhere.
    if (Mai_IsCurrentNavi({QStringLiteral("WALK_WALK")}) == 0) {
        QW_MAIN::RefreshNaviImages();
        SelectWalkNavi();
    }
    if (c.Picture1)
        c.Picture1->hide();
    if (c.WalkPalettePanel) {
        c.WalkPalettePanel->show();
        c.WalkPalettePanel->raise();
    }
    if (c.VScroll1)
        c.VScroll1->hide();
    if (c.TexTilePanel)
        c.TexTilePanel->hide();
    // The walk controls follow whether the model has a walk path at all: without one there
    // is nothing to play, and a path chosen in an earlier model must not be played either.
    char name[KX_TEXT_CAPACITY + 4] = {};
    const bool anyPath = Kxi_GetViewNameTop(2, name) != -1;
    if (!anyPath) {
        Animation().PathPointCount = 0;
        SetPlayPathIndex(-1);
    }
    if (QComboBox* list = form().WalkNameCombo)
        list->setEnabled(anyPath);
    if (anyPath) {
        EnableAutoPlayItem(true);
        if (kind != PaletteRequest::Current)
            RefillWalkPathLists();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{c.PlayCmd, c.RewCmd, c.CueCmd})
        if (w)
            w->setEnabled(anyPath);
}

void HideKindControls(MainWindowControls& c, PaletteRequest kind) {
    for (QWidget* w : std::initializer_list<QWidget*>{c.LightAndBackUndoButton, c.PalDiagIntrRegBtn,
                                                      c.PalDiagIntrBtn, c.SunnyPaletteBase,
                                                      c.ArrangePaletteBase})
        if (w)
            w->hide();
    if (kind != PaletteRequest::Current && c.LightPaletteBase)
        c.LightPaletteBase->hide();
}

} // namespace

void Pal_ChangePalette(PaletteRequest kind) {
    MainWindowControls& c = Controls();
    const PaletteKind asked = KindOfRequest(kind);
    const PaletteKind entry = Shell().PaletteType;
    EndPreviousPalette(c, asked, entry);
    if (!SwitchPaletteType(kind))
        return;
    const PaletteKind type = Shell().PaletteType;
    // Another kind's list is not the one the last catalogue listing made.
    if (type != entry)
        ForgetLastResultQuery();
    PreparePaletteTabs(asked, type);
    // The layout and the kind picture, then the controls of the other kinds hidden, then the
    // kind's own panels.
    if (IsMaterialPalette(type))
        LayoutMaterialKindPalette(c, type);
    else if (type == PaletteKind::Walk)
        LayoutWalkPalette(c, kind);
    else if (IsPackPalette(type))
        LayoutPackPalette(c, type, kind == PaletteRequest::Current);
    HideKindControls(c, kind);

    switch (type) {
    case PaletteKind::Colours:
    case PaletteKind::Textures:
    case PaletteKind::Parts:
        ShowMaterialKindPalette(c, type);
        break;
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
    case PaletteKind::LightAndBackPack:
        ShowPackPalette(c, type);
        break;
    case PaletteKind::Walk:
        ShowWalkPalette(c, kind);
        break;
    case PaletteKind::None:
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
    case PaletteKind::Lights:
    case PaletteKind::Diagnosis:
    case PaletteKind::Daylight:
    case PaletteKind::SetbackCheck:
    case PaletteKind::Arrangement:
        break;
    }
    if (IsBannerPalette(type))
        ShowNavigationPalette(type, kind);
    else
        ShowLightingPalettes();
    ShowArrangePalette();
    ClosePropWindow();
}

void SelectWalkNavi() {
    QW_MAIN::RefreshNaviImages();
    int16_t group = -1, slot = -1;
    if (!QW_MAIN::FindNaviItem(QStringLiteral("WALK_WALK"), group, slot))
        return;
    QString name, caption;
    int16_t followUp = 0;
    QW_MAIN::Kxb_SelectNavi(group, name, caption, followUp, false);
    QW_MAIN::Kxb_SelectNavi(slot, name, caption, followUp, false);
    Materials().CurrentNaviKey = QStringLiteral("WALK_WALK");
}

QString Mai_GetCurrentNavi() {
    return Materials().CurrentNaviKey;
}

void ConnectNaviEvents() {
    MainWindowForm& w = form();
    auto& images = Controls().NaviImage;
    for (int16_t i : images.Indexes()) {
        ImageControl* img = &images(i);
        rt::Connect(
            img, &ImageControl::MouseDown, &w, QStringLiteral("MainWindow.NaviImage_MouseDown"),
            [i](int16_t b, int16_t s, float x, float y) { NaviImage_MouseDown(i, b, s, x, y); });
        rt::Connect(
            img, &ImageControl::MouseMove, &w, QStringLiteral("MainWindow.NaviImage_MouseMove"),
            [i](int16_t b, int16_t s, float x, float y) { NaviImage_MouseMove(i, b, s, x, y); });
        rt::Connect(
            img, &ImageControl::MouseUp, &w, QStringLiteral("MainWindow.NaviImage_MouseUp"),
            [i](int16_t b, int16_t s, float x, float y) { NaviImage_MouseUp(i, b, s, x, y); });
    }
    if (PictureBox* base = Controls().NaviBase) {
        // The panel's background hears the pointer pass over it without a button held.
        base->setMouseTracking(true);
        rt::Connect(base, &PictureBox::MouseMove, &w, QStringLiteral("MainWindow.NaviBase_MouseMove"),
                    [](int16_t, int16_t, float, float) { ResetNaviHoverImages(-1); });
        // The background below the buttons is laid again whenever the panel is painted.
        rt::Connect(base, &PictureBox::Paint, &w, QStringLiteral("MainWindow.NaviBase_Paint"),
                    [] { QW_MAIN::PaintNaviPanel(); });
    }
}

} // namespace tessaline::MainWindow

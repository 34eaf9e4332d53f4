#include "materials/MainWindow_navi.h"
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
#include <shell/MainWindow_palette_update.h>
#include <shell/globals.h>
#include <materials/qw_main/navi.h>
#include <shell/qw_main/pictures.h>
#include <ui/PaletteClass.h>
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "materials/NaviModes.h"
#include <animation/WalkState.h>
#include <QComboBox>
#include "materials/PaletteSpecial.h"
#include "shell/ShellState.h"
#include "animation/AnimationState.h"
#include "materials/MaterialsState.h"
#include <qtforms/MenuItem.h>
#include <ui/QW_UICTL.h>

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

void RaisePaletteHeader() {
    if (Shell().PaletteType == 0 || GetPalettePlace() == 0)
        return;
    MainWindowControls& c = Controls();
    if (Shell().PaletteType >= 1 && Shell().PaletteType <= 3)
        c.Pic_SEL(int16_t(Shell().PaletteType - 1)).raise();
    else if (Shell().PaletteType == 7 || Shell().PaletteType == 8)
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
    if (palette.TabNum() > 0 && palette.TabPos() == 1 && Shell().PaletteType == 1)
        SelectPaletteMode(0);
}

void SetPalettePlace(bool shown) {
    Materials().PalettePlace = shown ? 1 : 0;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "PalettePosition", Materials().PalettePlace);
    Kxi_RegCloseKey(key);
    MainWindowControls& c = Controls();
    if (Shell().PaletteType == 1) {
        Materials().PaletteFileType = 3;
        if (PaletteModel().TabPos() == 1)
            Pal_ListUsingColors();
        else
            ListPalFiles(0, 0);
        const char* pictures[] = {"bitmap/palcolef.bmp", "bitmap/palcoldf.bmp"};
        for (int16_t i = 1; i <= 2; ++i) {
            c.CmdColMak(i).setEnabled(false);
            c.CmdColMak(i).setPixmap(QW_MAIN::LoadPictureIfExists(
                KxRegist().ProgramDir() + QString::fromLatin1(pictures[i - 1])));
        }
    } else if (Shell().PaletteType == 2) {
        Materials().PaletteFileType = 2;
        ListPalFiles(0, 0);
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
// last; setting it runs its click as the user's would.
void SetPropertyViewBox(int16_t index) {
    MainWindowControls& c = Controls();
    if (!c.PalTexCheck.Exists(index))
        return;
    c.PalTexCheck(index).setChecked(Shell().DetailPropShowMode);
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

// The banner of a navigation palette with the palette's own panel in front of it.
void ShowNavigationPalette(int16_t type, int16_t kind) {
    MainWindowControls& c = Controls();
    MainWindowForm& w = form();
    if (c.TexTilePanel)
        c.TexTilePanel->hide();
    if (c.ExterCtrl) {
        if ((type == 5 || type == 13) && w.PalettePanel) {
            c.ExterCtrl->move(w.PalettePanel->width() - c.ExterCtrl->width(), 0);
            c.ExterCtrl->show();
        } else {
            c.ExterCtrl->hide();
        }
    }
    if (type == 9) {
        LayoutLightPalette();
        if (kind != 0)
            for (int16_t i = 0; i <= 1; ++i)
                if (c.ExterPaletteImage.Exists(i))
                    c.ExterPaletteImage(i).setPixmap(QW_MAIN::LoadPictureIfExists(
                        KxRegist().ProgramDir() + QStringLiteral("bitmap/PalExmtLigt") +
                        QString::number(i) + QStringLiteral(".bmp")));
        if (kind != 0 && c.LightPaletteBase) {
            if (c.LightPalette)
                c.LightPalette->UpDateData(true);
            c.LightPaletteBase->show();
        }
    } else if (type == 10) {
        if (c.PalDiagIntrBtn)
            c.PalDiagIntrBtn->show();
        if (c.PalDiagIntrRegBtn)
            c.PalDiagIntrRegBtn->show();
    } else if (type == 11) {
        if (c.SunnyPaletteBase)
            c.SunnyPaletteBase->show();
    } else if (type == 14) {
        if (c.ArrangePaletteBase)
            c.ArrangePaletteBase->show();
    }
    if (type != 9) {
        // Types 5 to 14; the style and light palettes have no banner.
        static const char* const banners[] = {"Extr", "Intr", "",     "", "",
                                              "Diag", "Suny", "", "Slsh", "Arng"};
        const QString name = QString::fromLatin1(banners[type - 5]);
        for (int16_t i = 0; i <= 1; ++i)
            if (c.ExterPaletteImage.Exists(i))
                c.ExterPaletteImage(i).setPixmap(QW_MAIN::LoadPictureIfExists(
                    KxRegist().ProgramDir() + QStringLiteral("bitmap/PalExmt") + name +
                    QString::number(i) + QStringLiteral(".bmp")));
    }
    if (!c.ExterPalette)
        return;
    const int width = w.PalettePanel ? w.PalettePanel->width() : c.ExterPalette->width();
    if (c.ExterPaletteImage.Exists(0))
        c.ExterPaletteImage(0).move(0, 0);
    c.ExterPalette->setGeometry(0, 0, width, c.ExterPalette->height());
    if (c.ExterPaletteImage.Exists(1))
        c.ExterPaletteImage(1).move(width - c.ExterPaletteImage(1).width(), 0);
    QW_MAIN::LayoutPalettePanel();
    c.ExterPalette->show();
    c.ExterPalette->raise();
    if (c.ExterCtrl)
        c.ExterCtrl->raise();
}
} // namespace

namespace {
// The palette left ends what it was running.
void EndPreviousPalette(MainWindowControls& c, int16_t kind, int16_t entry) {
    if (kind != 0 && kind != entry) {
        if (entry == 9 && c.LightPalette)
            c.LightPalette->Deactive(0);
        else if (entry == 11 && c.SunnyPalette)
            c.SunnyPalette->Deactive(0);
        else if (entry == 14 && c.ArrangePalette)
            c.ArrangePalette->Deactive();
    }
    // A material drop kept for its range ends with the palette it came from.
    if (DragDropMat& mat = MaterialDrag();
        mat.ModeEnabled() && ((entry == 2 && kind != 2) || (entry == 1 && kind != 0 && kind != 3)))
        mat.Reset();
}

// The tabs of a tabbed kind, made on its first showing, and the tab position.
void PreparePaletteTabs(int16_t kind, int16_t type) {
    PaletteClass& palette = PaletteModel();
    const bool tabbed = kind == 1 || kind == 2 || kind == 3 || kind == 7 || kind == 8 || kind == 12;
    if (tabbed) {
        const int16_t p = GetPaletteKindIndex(type);
        if (!Materials().TabsBuilt[size_t(p)]) {
            MakePaletteTabs(p == 3 ? 6 : p == 4 ? 7 : p == 5 ? 12 : p);
            palette.SetPalPos(p);
            const int16_t s = CountSearchResultFiles();
            const int16_t start = p == 1   ? int16_t(s + 3)
                                  : p == 2 ? int16_t(HasStyleFolder() ? s + 3 : s + 2)
                                  : p == 5 ? int16_t(0)
                                           : int16_t(1);
            palette.SetTabPos(start);
        }
    }
    if (kind >= 1 && kind <= 3)
        palette.SetPalPos(int16_t(type - 1));
    else if (kind == 7 || kind == 8)
        palette.SetPalPos(int16_t(type - 4));
    else if (kind == 12)
        palette.SetPalPos(5);
    if (kind == 2)
        Pal_TexForm::SetComboStatus(false, false);
}

// The option panel of the kind, then its tab strip and the item area beside it.
void ShowMaterialKindPalette(MainWindowControls& c, int16_t type) {
    PictureBox& panel = c.Pic_SEL(int16_t(type - 1));
    for (int16_t i = 0; i <= 3; ++i)
        if (c.Pic_SEL.Exists(i))
            c.Pic_SEL(i).setVisible(i == type - 1);
    panel.raise();
    controls::Tab3DCR3& strip = c.TabStrip2(int16_t(type - 1));
    QWidget* host = c.Picture1->parentWidget();
    const int W = host->width() - c.TabStrip1(1).width() - panel.width();
    const int X = panel.x() + panel.width();
    const int H = c.TabStrip2(0).height(), Y = c.TabStrip2(0).y();
    strip.setGeometry(X, 0, W, strip.height());
    c.Picture1->setGeometry(X, Y + H - 1, std::max(1, W - c.VScroll1->width()), 110 - H + 1);
    LayoutPaletteScrollBar();
    if (c.ExterPalette)
        c.ExterPalette->hide();
    if (c.ExterCtrl)
        c.ExterCtrl->hide();
    c.Picture1->raise();
    strip.raise();
    c.Picture1->show();
    if (c.WalkPalettePanel)
        c.WalkPalettePanel->hide();
    c.VScroll1->show();
    c.VScroll1->raise();
    if (c.TexTilePanel)
        c.TexTilePanel->setVisible(type == 2);
    static const char* pictures[] = {"bitmap/colsel.bmp", "bitmap/txrsel.bmp",
                                     "bitmap/partsel.bmp"};
    ShowKindPicture(pictures[type - 1]);
    if (type <= 2 && c.WebExecCmd.Exists(int16_t(type - 1)))
        c.WebExecCmd(int16_t(type - 1))
            .setPixmap(QW_MAIN::LoadUiPicture(KxRegist().ProgramDir() +
                                              (Shell().CommandMode == CommandMode::Eyedropper
                                                   ? QStringLiteral("bitmap/txr_palspuc.bmp")
                                                   : QStringLiteral("bitmap/txr_palspur.bmp"))));
    if (NaviAllowsFloorTabs())
        QW_UICTL::EnableFloorTabs(true);
    if (type == 2 || type == 3) {
        ShowPopularitySort();
        SetPropertyViewBox(type == 2 ? 1 : 2);
    }
}

// The style and lights-and-backgrounds palettes: their own panel and the tabs beside it.
void ShowPackPalette(MainWindowControls& c, int16_t type) {
    PaletteClass& palette = PaletteModel();
    PictureBox& panel = c.Pic_SEL(3);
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
    if (type == 12 && palette.TabNum() == 1)
        c.Picture1->setGeometry(X, 0, width, 110);
    else
        c.Picture1->setGeometry(X, Y + H, width, 110 - H);
    if (c.ChangerPalImage)
        c.ChangerPalImage->setPixmap(QW_MAIN::LoadPictureIfExists(
            KxRegist().ProgramDir() + (type == 7   ? QStringLiteral("bitmap/palpackexmt.bmp")
                                       : type == 8 ? QStringLiteral("bitmap/palpackinmt.bmp")
                                                   : QStringLiteral("bitmap/palpackligt.bmp"))));
    if (c.ExterPalette)
        c.ExterPalette->hide();
    if (c.ExterCtrl)
        c.ExterCtrl->hide();
    c.Picture1->raise();
    if (type == 12 && palette.TabNum() < 2)
        c.VScroll1->raise();
    else
        c.TabStrip2(type == 7 ? 3 : type == 8 ? 4 : 5).raise();
    if (NaviAllowsFloorTabs())
        QW_UICTL::EnableFloorTabs(true);
    c.Picture1->show();
    if (c.WalkPalettePanel)
        c.WalkPalettePanel->hide();
    c.VScroll1->show();
    if (c.TexTilePanel)
        c.TexTilePanel->hide();
}

void ShowWalkPalette(MainWindowControls& c) {
    for (int16_t i = 0; i <= 3; ++i)
        if (c.Pic_SEL.Exists(i))
            c.Pic_SEL(i).hide();
    // The walk palette takes the whole strip: what the material palettes leave standing
    // there would be drawn through it (their tabs and favourites button over its sliders).
    if (c.ExterPalette)
        c.ExterPalette->hide();
    if (c.ExterCtrl)
        c.ExterCtrl->hide();
    if (c.Picture1)
        c.Picture1->hide();
    if (c.VScroll1)
        c.VScroll1->hide();
    if (c.TexTilePanel)
        c.TexTilePanel->hide();
    if (c.WalkPalettePanel) {
        c.WalkPalettePanel->show();
        c.WalkPalettePanel->raise();
    }
    ShowKindPicture("bitmap/walksel.bmp");
    // The navigation panel names the walk when the walk palette came from elsewhere.
    if (Mai_IsCurrentNavi({QStringLiteral("WALK_WALK")}) == 0) {
        QW_MAIN::RefreshNaviImages();
        SelectWalkNavi();
    }
    // The walk controls follow whether the model has a walk path at all: without one there
    // is nothing to play, and a path chosen in an earlier model must not be played either.
    // The two path lists themselves are kept in step wherever a path is added or removed.
    char name[KX_TEXT_CAPACITY + 4] = {};
    const bool anyPath = Kxi_GetViewNameTop(2, name) != -1;
    if (!anyPath) {
        ForgetWalkPathChoice();
    }
    if (QComboBox* list = form().WalkNameCombo)
        list->setEnabled(anyPath);
    if (anyPath)
        EnableAutoPlayItem(true);
    for (QWidget* w : std::initializer_list<QWidget*>{c.PlayCmd, c.RewCmd, c.CueCmd})
        if (w)
            w->setEnabled(anyPath);
}

void ShowPaletteExtras(MainWindowControls& c, int16_t kind, int16_t type) {
    for (QWidget* w : std::initializer_list<QWidget*>{c.LightAndBackUndoButton, c.PalDiagIntrRegBtn,
                                                      c.PalDiagIntrBtn, c.SunnyPaletteBase,
                                                      c.ArrangePaletteBase})
        if (w)
            w->hide();
    if (kind != 0 && c.LightPaletteBase)
        c.LightPaletteBase->hide();
    if (type == 7 || type == 8) {
        if (c.FamilyComboChg)
            c.FamilyComboChg->show();
        MarkRecommendedTabs(Materials().familyEntry);
    } else if (type == 12) {
        for (QWidget* w : std::initializer_list<QWidget*>{c.FamilyComboChg, c.InterChgTargetOptionAll,
                                                          c.InterChgTargetOptionRoom})
            if (w)
                w->hide();
        if (c.LightAndBackUndoButton)
            c.LightAndBackUndoButton->show();
    }
}

} // namespace

void Pal_ChangePalette(int16_t& kind) {
    MainWindowControls& c = Controls();
    const int16_t entry = Shell().PaletteType;
    EndPreviousPalette(c, kind, entry);
    if (!SwitchPaletteType(kind))
        return;
    const int16_t type = Shell().PaletteType;
    PreparePaletteTabs(kind, type);

    // The family combo of the kind shown follows the profiles as they are now.
    if (type == 2 || type == 3)
        FillFamilyCombo(type == 3 ? 1 : 2);
    else if (type == 7 || type == 8)
        FillFamilyCombo(type);

    if (type >= 1 && type <= 3)
        ShowMaterialKindPalette(c, type);
    else if (type == 7 || type == 8 || type == 12)
        ShowPackPalette(c, type);
    else if (type == 4)
        ShowWalkPalette(c);
    ShowPaletteExtras(c, kind, type);
    if (type == 5 || type == 6 || type == 9 || type == 10 || type == 11 || type == 13 || type == 14)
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
    }
    // The ticks follow the panels themselves (the navigation panel stays on screen as a strip
    // while folded).
    SetMenuHandler(QStringLiteral("NaviPaletteMenu"), [](int16_t) { NaviPaletteMenu_Click(); },
                   MenuState{{}, [](int16_t) { return Materials().NaviShown; }});
    SetMenuHandler(QStringLiteral("PaletteShowMenu"), [](int16_t) { PaletteShowMenu_Click(); },
                   MenuState{{}, [](int16_t) { return Materials().PalettePlace == 1; }});
    SetMenuHandler(QStringLiteral("DiagMenu"), [](int16_t i) { DiagMenu_Click(i); });
    // Offered while the navigation panel shows and the parts tree is closed: the mode decides.
    SetMenuHandler(QStringLiteral("LookChangeMenu"), [](int16_t i) { LookChangeMenu_Click(i); },
                   QW_UICTL::AsModeDecides(QStringLiteral("LookChangeMenu")));
}

void InstallMaterialsCommands() {
    auto& pane = view::PaneHooksTable();
    pane.ResetNaviHoverImages = [] { ResetNaviHoverImages(-1); };
    pane.EndMaterialDropUndo = [] { MaterialDrag().SetUndoEnabled(false); };
    ConnectNaviEvents();
    ConnectPaletteEvents();
    ConnectPaletteContextMenu();
    InstallPaletteButtonCommands();
}

} // namespace tessaline::MainWindow

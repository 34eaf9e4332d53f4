// The designed control tree of the main window, each control under its given parent.
#include "app/AppCommands.h"
#include "animation/MainWindow_walk.h"
#include "animation/MainWindow_timeline.h"
#include "output/OutPutRange.h"
#include "parts/MainWindow_editcmds.h"
#include "shapes/Mdl_Forms.h"
#include "view/MainWindow_cameramodes.h"
#include "view/MainWindow_section.h"
#include "viewpoints/Viw_RemoveForm.h"
#include "app/MainWindow_controls.h"
#include "shell/MainWindow_controls.h"

#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "app/MainWindow_toolbar_events.h"

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/CommonControls.h>
#include <controls/ImageControl.h>
#include <controls/KxThread.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <lighting/LightPaletteHooks.h>
#include <lighting/LightViewControl.h>
#include <materials/MainWindow_navi.h>
#include <materials/PaletteContextMenu.h>
#include <materials/PaletteTabs.h>
#include <output/ArrangePaletteControl.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>
#include "app/qw_main/layout.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tessaline {

namespace {

PictureBox* Pic(QWidget* parent, const char* name) {
    auto* p = new PictureBox(parent, QString::fromLatin1(name));
    return p;
}
ImageControl* Image(QWidget* parent, const char* name = "") {
    return new ImageControl(parent, QString::fromLatin1(name));
}
// The bars stand in the client area, where the window's own layout places them by pixels.
void CreateToolbars(MainWindowForm& w, MainWindowControls& c) {
    QWidget* area = w.ClientArea;
    c.ModelingToolBar = new controls::Bar3DCR3(area, QStringLiteral("ModelingToolBar"));
    c.FloorTabLeftLine = new QFrame(area);
    c.FloorTabLeftLine->setObjectName(QStringLiteral("FloorTabLeftLine"));
    c.FloorTabLeftLine->setFrameShape(QFrame::VLine);
    c.FloorTab = new controls::Tab3DCR3(area, QStringLiteral("FloorTab"));
    // Last, so that it lies above the top of the modelling toolbar it overlaps.
    c.MainToolBar = new controls::Bar3DCR3(area, QStringLiteral("MainToolBar"));
    c.MainToolBar->resize(c.MainToolBar->width(), 32); // its designed height
}

void CreatePaneControls(MainWindowForm& w, MainWindowControls& c) {
    // Pane of each bar: 0 and 5 on pane 0, 1 and 6 on pane 1, 2 and 7 on pane 2, 3, 4, 8 on 3.
    constexpr int16_t kBarPane[9] = {0, 1, 2, 3, 3, 0, 1, 2, 3};
    for (int16_t i = 0; i < 9; ++i)
        c.ViewBar.Add(i, new controls::Bar3DCR3(&w.DrawAreaPicture(kBarPane[i])));
    for (int16_t i = 0; i < 4; ++i) {
        auto* img = c.DrawAreaImage.Add(i, Image(&w.DrawAreaPicture(i)));
        img->hide();
    }
}

void CreateNavigation(MainWindowForm& w, MainWindowControls& c) {
    c.NaviBase = Pic(w.ClientArea, "NaviBase");
    c.NaviBaseButton = Pic(c.NaviBase, "NaviBaseButton");
    for (int16_t i = 0; i <= 15; ++i)
        c.NaviImage.Add(i, Image(c.NaviBaseButton))->resize(138, 33);
    // The fold switch shows a drawn face until its picture is loaded.
    c.NaviImage(13).SetFallbackText(QStringLiteral("≡"));
    // Slot 15 has no role: made last, it would lie over the fold switch and the floor-plan button.
    c.NaviImage(15).hide();
    c.NaviBasePal = Pic(c.NaviBase, "NaviBasePal");
    for (int16_t i = 0; i <= 3; ++i)
        c.ModelingNavi.Add(i, new controls::Bar3DCR3(c.NaviBasePal));
    c.NaviImage.Add(16, Image(c.NaviBasePal));
    // The navigation panel is placed and shown by the window's layout once it has its pictures.
    c.NaviBase->hide();
}

void CreatePalette(MainWindowForm& w, MainWindowControls& c) {
    PictureBox* panel = w.PalettePanel;
    // Bulk interior/exterior change palette.
    PictureBox* sel3 = c.Pic_SEL.Add(3, new PictureBox(panel));
    c.ChangerPalImage = Image(sel3, "ChangerPalImage");
    c.WebExecCmd.Add(2, Image(sel3));
    c.FavoriteCmd.Add(2, Image(sel3));
    c.SearchCmd.Add(2, Image(sel3));
    // Host of the light, daylight, arrangement and diagnosis palettes.
    c.ExterPalette = Pic(panel, "ExterPalette");
    // As high as the palettes it hosts, which fill 1004 x 110 at its corner, so that they and
    // the banners show whole; its width follows the panel's whenever it is shown.
    c.ExterPalette->resize(1004, 110);
    for (int16_t i = 0; i <= 1; ++i)
        c.ExterPaletteImage.Add(i, Image(c.ExterPalette));
    // Texture palette.
    PictureBox* sel1 = c.Pic_SEL.Add(1, new PictureBox(panel));
    c.TexTileTipBase = Pic(sel1, "TexTileTipBase");
    c.TexTileTipLabel = new QLabel(QStringLiteral("チップ"), c.TexTileTipBase);
    c.TexTileTipLabel->setObjectName(QStringLiteral("TexTileTipLabel"));
    for (int16_t i = 0; i <= 1; ++i)
        c.PalTexCheck.Add(i, new QCheckBox(sel1));
    c.TexTilePanel = Pic(sel1, "TexTilePanel");
    c.TexSliderImage = Image(c.TexTilePanel, "TexSliderImage");
    c.TexTileImage = Image(c.TexTilePanel, "TexTileImage");
    // Scale, target, method and direction of the paste, each named by its tip.
    static const char16_t* const pasteTips[] = {
        u"テクスチャ貼り付け倍率", u"テクスチャ貼り付け対象", u"テクスチャ貼り付け方法",
        u"テクスチャ貼り付け方向"};
    for (int16_t i = 0; i <= 3; ++i)
        c.CmbTexObject.Add(i, new controls::CMB3DCR3(sel1))
            ->setToolTip(QString::fromUtf16(pasteTips[i]));
    for (int16_t i = 0; i <= 1; ++i)
        c.CmdPathSet.Add(i, Image(sel1));
    for (int16_t i = 0; i <= 1; ++i)
        c.TexSubLabel.Add(i, new QLabel(sel1));
    c.PalTexCheckImage = Image(sel1, "PalTexCheckImage");
    c.FavoriteCmd.Add(1, Image(sel1));
    c.SearchCmd.Add(1, Image(sel1));
    c.WebExecCmd.Add(1, Image(sel1));
    c.TexPalImage = Image(sel1, "TexPalImage");
    // Parts palette.
    PictureBox* sel2 = c.Pic_SEL.Add(2, new PictureBox(panel));
    c.PalTexCheck.Add(2, new QCheckBox(sel2));
    c.TexSubLabel.Add(2, new QLabel(sel2));
    c.FavoriteCmd.Add(0, Image(sel2));
    c.SearchCmd.Add(0, Image(sel2));
    c.PartsPalImage = Image(sel2, "PartsPalImage");
    // Colour palette.
    PictureBox* sel0 = c.Pic_SEL.Add(0, new PictureBox(panel));
    c.CmbColObject = new controls::CMB3DCR3(sel0, QStringLiteral("CmbColObject"));
    c.WebExecCmd.Add(0, Image(sel0));
    for (int16_t i = 0; i <= 2; ++i)
        c.CmdColMak.Add(i, Image(sel0));
    c.ColPalImage = Image(sel0, "ColPalImage");
    // The panels' backgrounds draw these buttons' faces; their tool tips name them, to a user
    // who points at them and to assistive tools alike.
    for (int16_t i = 0; i <= 2; ++i) {
        c.WebExecCmd(i).setToolTip(QStringLiteral("スポイト"));
        c.FavoriteCmd(i).setToolTip(QStringLiteral("お気に入り"));
        c.SearchCmd(i).setToolTip(QStringLiteral("検索"));
    }
    // The item area, its scroll bar and the exterior turn control.
    c.Picture1 = Pic(panel, "Picture1");
    c.Img.Add(0, Image(c.Picture1));
    c.FName.Add(0, new QLabel(c.Picture1));
    c.VScroll1 = new controls::SCL3DCR(panel, QStringLiteral("VScroll1"));
    c.ExterCtrl = Pic(panel, "ExterCtrl");
    c.EnterTurnPoint = Image(c.ExterCtrl, "EnterTurnPoint");
    // Walk palette.
    c.WalkPalettePanel = Pic(panel, "WalkPalettePanel");
    const char* sliderTexts[] = {"150", "0", "60", "50"};
    for (int16_t i = 0; i <= 3; ++i) {
        auto* t = c.WalkSliderText.Add(i, new QLineEdit(c.WalkPalettePanel));
        t->setText(QString::fromLatin1(sliderTexts[i]));
    }
    c.WalkPalette = Pic(c.WalkPalettePanel, "WalkPalette");
    c.WalkNameComboNew = new controls::CMB3DCR3(c.WalkPalette, QStringLiteral("WalkNameComboNew"));
    for (int16_t i = 0; i <= 1; ++i)
        c.WalkNameComboSw.Add(i, Image(c.WalkPalette));
    for (int16_t i = 0; i <= 2; ++i)
        c.WalkJoyBtn.Add(i, Image(c.WalkPalette));
    c.WalkPlaySlider = Image(c.WalkPalette, "WalkPlaySlider");
    for (int16_t i = 1; i <= 2; ++i)
        c.WalkSubPalette.Add(i, Image(c.WalkPalette));
    c.WalkSubSlyderPalette = Image(c.WalkPalettePanel, "WalkSubSlyderPalette");
    for (int16_t i = 0; i <= 3; ++i)
        c.WalkSlider.Add(i, Image(c.WalkPalettePanel));
    for (int16_t i = 0; i <= 1; ++i)
        c.WalkSliderPoint.Add(i, Image(c.WalkPalettePanel));
    for (int16_t i = 0; i <= 7; ++i)
        c.WalkPaletteBtn.Add(i, Image(c.WalkPalettePanel));
    for (int16_t i = 0; i <= 5; ++i)
        c.MethodCombo.Add(i, Image(c.WalkPalettePanel));
    c.WalkSubPalette.Add(0, Image(c.WalkPalettePanel));
    // Folder tabs of the palette headers, the palette kind tabs and their picture.
    for (int16_t i = 0; i <= 5; ++i)
        c.TabStrip2.Add(i, new controls::Tab3DCR3(panel));
    // The kind picture under the tabs draws their captions, so each tab is named as it reads.
    const char16_t* kinds[] = {u"パーツ", u"テクスチャ", u"カラー", u"ウォーク"};
    for (int16_t i = 1; i <= 4; ++i)
        c.TabStrip1.Add(i, Image(panel))->setAccessibleName(QString::fromUtf16(kinds[i - 1]));
    c.PalTabImage = Image(panel, "PalTabImage");
}

} // namespace

namespace MainWindow {

void CreateDesignedControls(MainWindowForm& w) {
    if (w.ShellControls)
        return;
    w.ShellControls.reset(new MainWindowControls);
    MainWindowControls& c = *w.ShellControls;
    CreateToolbars(w, c);
    CreateNavigation(w, c);
    CreatePaneControls(w, c);
    c.ImageList1 = std::make_unique<controls::ImageList>();
    c.ImageList1->LoadFiles(KxRegist().ProgramDir() + QStringLiteral("bitmap/statusbar/"),
                            {"sphere", "cube", "cylindr", "pole", "ring", "revolve", "pull",
                             "sweep", "wall", "roof", "floor"});
    for (int16_t i = 0; i <= 1; ++i)
        c.KxThread1.Add(i, new controls::KxThread(&w));
    CreatePalette(w, c);
    // The two palette panels draw their tiled backgrounds on their Paint events.
    rt::Connect(w.PalettePanel, &PictureBox::Paint, &w,
                QStringLiteral("MainWindow.PalettePanel_Paint"),
                [] { QW_MAIN::PaintPalettePanel(); });
    rt::Connect(c.WalkPalettePanel, &PictureBox::Paint, &w,
                QStringLiteral("MainWindow.WalkPalettePanel_Paint"),
                [] { QW_MAIN::PaintWalkPalettePanel(); });
    c.DragImage = Image(w.ClientArea, "DragImage");
    c.DragImage->hide();
    ConnectToolbarEvents();
    InstallAppCommands();
    InstallFeatureCommands();
}

} // namespace MainWindow
} // namespace tessaline

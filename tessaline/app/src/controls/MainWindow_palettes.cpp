#include "app/MainWindow_palettes.h"
#include "materials/PalettePanels.h"

#include "app/StartupState.h"
#include "materials/DropRange.h"
#include "materials/MaterialsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <kx3d/kx3d.h>
#include <materials/MainWindow_navi.h>
#include <qtforms/PictureBox.h>
#include <ui/NaviInfoClass.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace tessaline::MainWindow {

namespace {

QString Path(const char* relative) {
    return KxRegist().ProgramDir() + QString::fromLatin1(relative);
}
QPixmap Picture(const char* relative) {
    return QW_MAIN::LoadPictureIfExists(Path(relative));
}
QImage Image(const char* relative) {
    return Picture(relative).toImage();
}
void SetPicture(ImageControl& img, const char* relative) {
    img.LoadPicture(Path(relative));
}

void Move(QWidget& w, int left, int top, int width, int height) {
    w.setGeometry(left, top, width, height);
}
void MoveTo(QWidget& w, int left, int top) {
    w.move(left, top);
}

void ComboPictures(controls::CMB3DCR3& combo) {
    combo.SetPictures(Path("bitmap/cmb_def.bmp"), Path("bitmap/cmb_dwn.bmp"),
                      Path("bitmap/cmb_dis.bmp"));
}

// A header panel's width; the scale width follows it (pixels both).
// The option panels and their pictures fill the palette's height; the panel's picture is its
// background, under the buttons that stand on it.
constexpr int kPaletteHeight = 110;

void SetPanelWidth(PictureBox& panel, int width) {
    panel.resize(width, kPaletteHeight);
}

void SetHeaderPicture(ImageControl& header, int width) {
    header.resize(width, kPaletteHeight);
    header.lower();
}

void BuildThumbnailCells(MainWindowControls& c) {
    QLabel& name0 = c.FName(0);
    name0.resize(name0.width(), 13);
    name0.setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    const ImageControl& img0 = c.Img(0);
    c.Img.SetFactory([&c, &img0](int16_t) {
        auto* img = new ImageControl(c.Picture1);
        img->setGeometry(img0.geometry());
        img->SetStretch(img0.Stretch());
        img->setVisible(!img0.isHidden());
        return img;
    });
    c.FName.SetFactory([&c, &name0](int16_t) {
        auto* l = new QLabel(c.Picture1);
        l->setGeometry(name0.geometry());
        l->setStyleSheet(name0.styleSheet());
        l->setVisible(!name0.isHidden());
        return l;
    });
    for (int16_t i = 1; i <= 31; ++i) {
        if (!c.Img.Exists(i))
            c.Img.Load(i)->raise();
        if (!c.FName.Exists(i))
            c.FName.Load(i)->resize(name0.width(), 13);
    }
}

void BuildHeaderPanels(MainWindowControls& c) {
    c.ColPalImage->setPixmap(QW_MAIN::LoadUiPicture(Path("bitmap/colpal.bmp")));
    SetHeaderPicture(*c.ColPalImage, 130);
    SetPanelWidth(c.Pic_SEL(0), 130);
    c.TexPalImage->setPixmap(QW_MAIN::LoadUiPicture(Path("bitmap/txpal.bmp")));
    SetHeaderPicture(*c.TexPalImage, Materials().TexPalClosedWidth);
    SetPanelWidth(c.Pic_SEL(1), Materials().TexPalClosedWidth);
    SetPicture(*c.PartsPalImage, "bitmap/partpal.bmp");
    SetHeaderPicture(*c.PartsPalImage, 195);
    SetPanelWidth(c.Pic_SEL(2), 195);
    SetHeaderPicture(*c.ChangerPalImage, 234);
    SetPanelWidth(c.Pic_SEL(3), 234);
    for (int16_t i = 0; i <= 3; ++i)
        c.CmbTexObject(i).hide();
    c.CmdPathSet(0).show();
    c.CmdPathSet(1).show();
    SetTexPalDetailOpen(false);
}

void BuildTextureTiles(MainWindowControls& c) {
    Move(*c.TexTilePanel, 9, 4, 76, 18);
    Move(*c.TexTileImage, 0, 0, 76, 18);
    SetPicture(*c.TexSliderImage, "bitmap/tilethumb.bmp");
    Move(*c.TexSliderImage, 45, 3, 5, 12);
    // The thumb is dragged along the slider's picture: it lies on top of it.
    c.TexSliderImage->raise();
    Move(*c.TexTileLeftImage, 3, 3, 14, 13);
    Move(*c.TexTileRightImage, 60, 3, 14, 13);
}

void BuildPaletteKindTabs(MainWindowControls& c) {
    for (int16_t i = 1; i <= 4; ++i)
        Move(c.TabStrip1(i), c.TabStrip1(i).x(), 4 + 26 * (i - 1), 45, 26);
}

void BuildHeaders(MainWindowControls& c) {
    Move(*c.CmbColObject, 46, 25, 65, 20);
    for (int16_t i = 0; i <= 2; ++i)
        Move(c.CmdColMak(i), 8, 50 + 18 * i, 67, 18);
    Move(c.PalTexCheck(0), 8, 50, 12, 12);
    Move(*c.PalTexCheckImage, 20, 49, 47, 15);
    Move(c.CmdPathSet(0), 108, 47, 79, 19);
    Move(c.CmdPathSet(1), 190, 1, 13, 109);
    MoveTo(*c.PopularitySortCheckTex, 8, 71);
    MoveTo(*c.PopularitySortSubLabelTex, 23, 69);
    Move(c.PalTexCheck(1), 8, 92, 12, 12);
    c.TexSubLabel(0).hide();
    Move(c.TexSubLabel(1), 22, 90, 73, 13);
    Move(c.PalTexCheck(2), 8, 92, 12, 12);
    Move(c.TexSubLabel(2), 21, 92, 73, 13);
    // The panels' pictures carry no captions for their option boxes: the labels beside the
    // boxes show them, and each box is read by its caption.
    const auto caption = [](QWidget& box, QLabel& label, const QString& text) {
        QFont f = label.font();
        f.setPixelSize(10);
        label.setFont(f);
        label.setText(text);
        label.setBuddy(&box);
        box.setAccessibleName(text);
    };
    for (int16_t i = 1; i <= 2; ++i)
        caption(c.PalTexCheck(i), c.TexSubLabel(i), QStringLiteral("プロパティ表示"));
    caption(*c.PopularitySortCheckTex, *c.PopularitySortSubLabelTex, QStringLiteral("人気順に表示"));
    caption(*c.PopularitySortCheckPrt, *c.PopularitySortSubLabelPrt, QStringLiteral("人気順に表示"));
    // The command pictures and the single-face option carry their captions on their faces, which
    // a screen reader cannot read: each is named by the caption it shows.
    const char16_t* commands[] = {u"新規作成", u"編集", u"削除"};
    for (int16_t i = 0; i <= 2; ++i)
        c.CmdColMak(i).setAccessibleName(QString::fromUtf16(commands[i]));
    c.CmdPathSet(0).setAccessibleName(QStringLiteral("貼り付け設定"));
    c.PalTexCheck(0).setAccessibleName(QStringLiteral("単一面"));
}

void BuildWalkPalette(MainWindowControls& c) {
    const std::pair<int16_t, QPoint> methods[] = {{0, {8, 9}},  {4, {8, 33}},  {1, {8, 57}},
                                                  {3, {78, 9}}, {2, {78, 33}}, {5, {78, 57}}};
    for (const auto& [i, at] : methods)
        Move(c.MethodCombo(i), at.x(), at.y(), 65, 18);
    Move(*c.PollingChk, 8, 90, 13, 13);
    Move(*c.Image2, 21, 90, 81, 17);
    // The palette's base picture draws the methods' captions, the pass-through box's caption and
    // the sliders' headings: the controls are named by them, as they read.
    const char16_t* methodNames[] = {u"ウォーク", u"バリアフリー", u"フライ",
                                     u"バードビュー", u"子供", u"カスタム"};
    for (int16_t i = 0; i <= 5; ++i)
        c.MethodCombo(i).setAccessibleName(QString::fromUtf16(methodNames[i]));
    c.PollingChk->setAccessibleName(QStringLiteral("壁を通り抜ける"));
    const char16_t* sliderNames[] = {u"目の高さ", u"傾き", u"画角", u"段差"};
    for (int16_t i = 0; i <= 3; ++i)
        c.WalkSliderText(i).setAccessibleName(QString::fromUtf16(sliderNames[i]));
    // The play part's buttons show symbols only: their tool tips name them, by the walk menu's
    // entries where it has one; the path combo reads as its heading 軌跡.
    const std::pair<QWidget*, const char16_t*> tips[] = {
        {c.PlayCmd, u"再生開始"},  {c.StopCmd, u"再生停止"},     {c.RecCmd, u"記録開始"},
        {c.RewCmd, u"巻き戻し"},   {c.CueCmd, u"早送り"},        {c.RepeatImage, u"繰り返し再生"},
        {c.AVCmd, u"動画ファイル出力"}};
    for (const auto& [button, tip] : tips)
        if (button)
            button->setToolTip(QString::fromUtf16(tip));
    c.WalkNameComboNew->setAccessibleName(QStringLiteral("軌跡"));
    // Sliders and their value boxes stand 63 apart in the order 0, 3, 1, 2.
    const int16_t sliderOrder[] = {0, 3, 1, 2};
    for (int k = 0; k < 4; ++k) {
        Move(c.WalkSlider(sliderOrder[k]), 156 + 63 * k, 56, 13, 8);
        Move(c.WalkSliderText(sliderOrder[k]), 173 + 63 * k, 57, 25, 14);
    }
    // Step buttons, two rows: 0, 6, 2, 4 on the first, 1, 7, 3, 5 on the second.
    const int16_t row1[] = {0, 6, 2, 4}, row2[] = {1, 7, 3, 5};
    for (int k = 0; k < 4; ++k) {
        Move(c.WalkPaletteBtn(row1[k]), 176 + 63 * k, 39, 23, 14);
        Move(c.WalkPaletteBtn(row2[k]), 176 + 63 * k, 79, 23, 14);
    }
    Move(c.WalkSliderPoint(0), 343, 57, 4, 4);
    Move(c.WalkSliderPoint(1), 343, 79, 4, 4);
    SetPicture(c.WalkSliderPoint(0), "bitmap/WALKKURO.bmp");
    SetPicture(c.WalkSliderPoint(1), "bitmap/WALKKURO.bmp");
    // The play part holds the play, record and cue controls down to the play slider: like the
    // other panels it fills the palette's height, or they would lie outside it, never drawn.
    SetPanelWidth(*c.WalkPalette, 331);
    c.WalkSubPalette(2).move(196, c.WalkSubPalette(2).y());
    c.WalkSubSlyderPalette->move(215, c.WalkSubSlyderPalette->y());
    Move(c.WalkJoyBtn(0), 47, 6, 104, 98);
    Move(c.WalkJoyBtn(1), 19, 78, 23, 22);
    Move(c.WalkJoyBtn(2), 158, 78, 23, 22);
    Move(*c.WalkSubPalSelect, 172, 6, 23, 22);
    // The play controls keep their gaps whatever size the play button has.
    Move(*c.PlayCmd, 206, 41, 55, 18);
    const QRect play = c.PlayCmd->geometry();
    Move(*c.StopCmd, play.left() + play.width() + 3, play.top(), play.width(), play.height());
    Move(*c.RecCmd, play.left(), play.top() + play.height() + 2, 27, 18);
    const QRect rec = c.RecCmd->geometry();
    Move(*c.RewCmd, rec.left() + rec.width() + 2, rec.top(), rec.width(), rec.height());
    Move(*c.CueCmd, c.RewCmd->x() + rec.width() + 1, rec.top(), rec.width(), rec.height());
    Move(*c.RepeatImage, c.CueCmd->x() + rec.width() + 2, rec.top(), rec.width(), rec.height());
    Move(*c.WalkPlaySlider, 206, 89, 8, 13);
    Move(*c.WalkNameComboNew, 206, 19, 96, 20);
    Move(c.WalkNameComboSw(0), 303, 19, 19, 10);
    Move(c.WalkNameComboSw(1), 303, 29, 19, 10);
    Move(*c.AVCmd, c.RepeatImage->x(), 85, 27, 18);
    SetPicture(*c.WalkPlaySlider, "bitmap/PALWRKT2C.BMP");
    for (int16_t i = 0; i <= 3; ++i)
        SetPicture(c.WalkSlider(i), "bitmap/PALWRKT1C.BMP");
}

void BuildThumbnailArea(MainWindowControls& c) {
    c.Picture1->SetBackColor(0x6F6F6F);
    Move(c.SearchCmd(0), 150, 68, 38, 38);
    Move(c.SearchCmd(1), 108, 68, 38, 38);
    Move(c.WebExecCmd(0), 84, 67, 38, 38);
    Move(c.WebExecCmd(1), 149, 68, 38, 38);
    // The favourites button beside the search button, where the panel has room for it.
    Move(c.FavoriteCmd(0), 108, 68, 38, 38);
    Move(c.FavoriteCmd(1), 70, 46, 36, 20);
    // Without a picture of their own the buttons show a plain face with their name.
    for (int16_t i = 0; i <= 1; ++i) {
        c.SearchCmd(i).SetFallbackText(QStringLiteral("検索"));
        c.WebExecCmd(i).SetFallbackText(QStringLiteral("スポイト"));
    }
    c.FavoriteCmd(0).SetFallbackText(QStringLiteral("お気に\n入り"));
    c.FavoriteCmd(1).SetFallbackText(QStringLiteral("★"));
}

void BuildFamilyCombos(MainWindowControls& c) {
    // A combo's height is its own, that of its entry field: a height of 0 would leave nothing
    // to see or to click.
    for (controls::CMB3DCR3* combo : {c.FamilyComboTex, c.FamilyComboPrt, c.FamilyComboChg})
        ComboPictures(*combo);
    Move(*c.FamilyComboTex, 8, 24, 178, c.FamilyComboTex->height());
}

void BuildExteriorPanel(MainWindowControls& c) {
    QImage base = Image("bitmap/PalExtrBase.bmp");
    // The turn's two buttons show the panel behind them until pressed: their resting faces are
    // drawn into it where they stand.
    const QRect play(9, 33, 65, 33), stop(79, 33, 41, 33);
    if (!base.isNull()) {
        base = base.convertToFormat(QImage::Format_RGB32);
        QPainter p(&base);
        p.drawImage(play.topLeft(), Image("bitmap/palextrp0.bmp"));
        p.drawImage(stop.topLeft(), Image("bitmap/palextrs0.bmp"));
        p.end();
        c.ExterCtrl->Image() = base;
        c.ExterCtrl->Refresh();
    }
    // As high as the palette, so that the turn's buttons and its progress mark below them show.
    c.ExterCtrl->resize(130, base.isNull() ? 110 : base.height());
    Move(*c.ExterPlayBtn, play.x(), play.y(), play.width(), play.height());
    Move(*c.ExterStopBtn, stop.x(), stop.y(), stop.width(), stop.height());
    c.ExterPlayBtn->setAccessibleName(QStringLiteral("再生"));
    c.ExterStopBtn->setAccessibleName(QStringLiteral("停止"));
    SetPicture(*c.EnterTurnPoint, "bitmap/PalExtrSl1.BMP");
    Move(*c.EnterTurnPoint, 10, 88, 7, 12);
}

void BuildDropRanges(MainWindowControls& c) {
    struct Entry {
        int16_t group, entry;
        const char* stem;
    };
    const Entry entries[] = {{0, 1, "palexpdl"},
                             {1, 4, "palexpdl"},
                             {0, 2, "palexpft"},
                             {1, 5, "palexpft"},
                             {0, 3, "palexprm"}};
    for (controls::CMB3DCR3* combo : {c.DropRangeComboTex, c.DropRangeComboCol}) {
        combo->setVisible(false);
        combo->AddGroup(0);
        combo->AddGroup(1);
        for (const Entry& e : entries) {
            const QString stem = QStringLiteral("bitmap/") + QString::fromLatin1(e.stem);
            auto pic = [&](int n) {
                return KxRegist().ProgramDir() + stem + QStringLiteral("_%1.bmp").arg(n);
            };
            combo->AddGroupEntry(e.group, e.entry, pic(0), pic(1), pic(2),
                                 DropRangeEntryName(e.entry));
        }
        combo->SetEnabledState(true);
    }
}

} // namespace

void BuildPaletteValuesAndPictures() {
    LoadPalettePanelValues();
    Startup().PaletteFillPicture = Image("bitmap/ptab/palbase.bmp");
    Startup().WalkPaletteFillPicture[0] = Image("bitmap/palbase_walk.bmp");
    Startup().WalkPaletteFillPicture[1] = Image("bitmap/palbase_walk.bmp");
    LoadThumbnailBackAndTileSteps();
}

void BuildPaletteCombos() {
    MainWindowControls& c = Controls();
    ComboPictures(*c.CmbColObject);
    for (const char16_t* entry : {u"全体", u"要素", u"形状"})
        c.CmbColObject->AddItem(QString::fromUtf16(entry));
    SetTexComboUpdating(false);
    for (int16_t i = 0; i <= 3; ++i)
        ComboPictures(c.CmbTexObject(i));
    InitTexComboBoxes();
    c.WalkNameComboNew->SetPictureObjects(Picture("bitmap/cmb_def.bmp"),
                                          Picture("bitmap/cmb_dwn.bmp"),
                                          Picture("bitmap/cmb_dis.bmp"));
    c.WalkNameComboNew->resize(c.WalkNameComboNew->width(), 0);
    c.VScroll1->resize(45, c.VScroll1->height());
    const char* parts[] = {"sclu0", "sclu1", "scld0", "scld1", "sclm0", "sclm1",
                           "sclb",  "sclu2", "scld2", "sclm2", "sclb2"};
    for (int16_t i = 0; i <= 10; ++i)
        c.VScroll1->SetPartPicture(
            i,
            KxRegist().ProgramDir() + QStringLiteral("bitmap/%1.bmp").arg(QLatin1String(parts[i])));
    c.VScroll1->ApplyPartPictures();
}

void BuildNavigationParts() {
    MainWindowControls& c = Controls();
    c.NaviBasePal->SetBackColor(0xFFFFFF);
    c.NaviBasePal->resize(c.NaviBasePal->width(), 102);
    ImageControl& fold = c.NaviImage(13);
    fold.LoadPicture(NaviInfo().GetFixedBmpFileName(QStringLiteral("nvClosD")));
    // Without its picture the switch keeps its designed size, and the folded strip its width.
    if (!fold.pixmap().isNull())
        fold.resize(fold.pixmap().size());
    c.NaviImage(16).setVisible(false);
    c.NaviImage(16).setEnabled(false);
    c.NaviImage(16).move(c.NaviImage(16).x(), 0);
    NaviInfo().SetNaviMinWidth(static_cast<int16_t>(fold.width()));
    c.NaviBasePal->setVisible(false);
    for (int16_t i = 0; i <= 3; ++i)
        c.ModelingNavi(i).setVisible(false);
    const bool compact = NaviInfo().NaviTypeNo() == 1;
    c.PaletteDispSwPanel->setVisible(compact);
    c.PaletteDispSwImage->setVisible(compact);
    if (compact)
        SetPicture(*c.PaletteDispSwImage, "bitmap/palclosD.bmp");
}

void BuildPalettePanels() {
    MainWindowControls& c = Controls();
    BuildThumbnailCells(c);
    BuildHeaderPanels(c);
    BuildTextureTiles(c);
    BuildPaletteKindTabs(c);
    BuildHeaders(c);
    BuildWalkPalette(c);
    BuildThumbnailArea(c);
    BuildFamilyCombos(c);
    BuildExteriorPanel(c);
    BuildDropRanges(c);
}

} // namespace tessaline::MainWindow

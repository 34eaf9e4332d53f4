// The light and daylight palettes of the real window wear the pictures rendered into the build's
// data folder: every picture they name is there and loads, every picture button shows its own
// picture at the button's size, and the light palette's commands are picture buttons whose
// captions moved to their tooltips.
#include "RealWindow.h"

#include "lighting/CheckListControl.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/LightViewControl.h"
#include "lighting/SunnyPaletteControl.h"
#include "shell/MainWindow_controls.h"
#include "ui/PictureButton.h"
#include "ui/SliderControl.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace tessaline;

namespace {

QString DataBitmap(const QString& relative) {
    return QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/") + relative;
}

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The keys of the light palette's greyed labels, in label order.
const char* const kLabelKeys[19] = {"T2",   "L2",   "La2",  "Lb2",  "Lc2", "c2",  "ca2",
                                    "cb2",  "ele2", "ang2", "sha2", "shb2", "dir2", "pos2",
                                    "px2",  "py2",  "pz2",  "sh2",  "ldir2"};

bool InDataFolder(const QString& path) {
    const QString data = QFileInfo(QStringLiteral(TL_DATA_DIR)).absoluteFilePath();
    return QFileInfo(path).absoluteFilePath().startsWith(data) && QFileInfo(path).isFile();
}

// Every picture file the two palettes and the sunlight-check guide load by name.
TEST(PalettePictures, EveryPictureTheLightPalettesNameIsRendered) {
    QStringList names = {QStringLiteral("PalExmtSuny0.bmp"),
                         QStringLiteral("PalExmtSuny2.bmp"),
                         QStringLiteral("kougen.bmp"),
                         QStringLiteral("kougen_check.bmp"),
                         QStringLiteral("kougen_disable.bmp"),
                         QStringLiteral("DiagSLGuide.bmp"),
                         QStringLiteral("palette/palsun_slback0.bmp"),
                         QStringLiteral("palette/palsun_slback2.bmp"),
                         QStringLiteral("palette/palsun_slback3.bmp"),
                         QStringLiteral("palette/palsun_thumb0.bmp"),
                         QStringLiteral("palette/palsun_thumb2.bmp"),
                         QStringLiteral("palette/palsun_grback.bmp")};
    for (const char* stem : {"Palsunny01_", "Palsunny02_", "Palsunny03_", "Palsunny04_",
                             "Palsunny05_", "Palsunny06_", "PalsunnyCheck_"})
        for (int n = 0; n <= 2; ++n)
            names << QLatin1String(stem) + QString::number(n) + QStringLiteral(".bmp");
    for (const char* key : {"Add", "Del", "Nam", "Lod", "Sav", "Pal"})
        for (int n = 0; n <= 2; ++n)
            names << QStringLiteral("palette/PalLit_") + QLatin1String(key) + QString::number(n) +
                         QStringLiteral(".bmp");
    names << QStringLiteral("PalLitTab0.bmp") << QStringLiteral("PalLitTab1.bmp")
          << QStringLiteral("palbase_walk.bmp") << QStringLiteral("palette/pallit_thumb0.bmp");
    for (const char* stem : {"PalLitBase01", "PalLitBase02", "PalLitBase03", "PalLitBase11",
                             "PalLitBase12", "palette/pallit_slback0", "palette/pallit_slback2",
                             "palette/pallit_slback10", "palette/pallit_slback12",
                             "palette/pallit_slback20", "palette/pallit_slback22",
                             "palette/pallit_slback30", "palette/pallit_slback32"})
        names << QLatin1String(stem) + QStringLiteral(".bmp");
    for (const char* key : kLabelKeys)
        names << QStringLiteral("palette/PalLit_") + QLatin1String(key) + QStringLiteral(".bmp");
    for (const QString& name : names) {
        const QImage picture(DataBitmap(name));
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_GT(picture.width() * picture.height(), 0) << name.toStdString();
    }
}

// Every picture the walk palette loads by name, at the size its control has.
TEST(PalettePictures, EveryPictureTheWalkPaletteNamesIsRendered) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {
        {"WALKBASE1.bmp", 400, 110},   {"WALKBASE1_0.bmp", 400, 110}, {"WALKBASE2_0.bmp", 196, 110},
        {"WALKBASE2_1.bmp", 196, 110}, {"WALKBASE2_2.bmp", 196, 110}, {"WALKBASE2_4.bmp", 196, 110},
        {"WALKBASE2_3.bmp", 50, 110},  {"WALKBASE3.bmp", 135, 110},   {"WALKBASE3_0.bmp", 135, 110},
        {"walkleft1.bmp", 23, 22},     {"walkleft2.bmp", 23, 22},     {"walkright1.bmp", 23, 22},
        {"walkright2.bmp", 23, 22},    {"palwalkc06.bmp", 23, 14},    {"palwalkc07.bmp", 23, 14},
        {"palwalkc0b.bmp", 19, 10},    {"palwalkc0C.bmp", 19, 10},    {"palwalkc0d.bmp", 55, 18},
        {"palwalkc0e.bmp", 55, 18},    {"palwalkD0D.bmp", 55, 18},    {"palwalkD0E.bmp", 55, 18},
        {"palwalkd0e.bmp", 55, 18},    {"palwalkc0f.bmp", 55, 18},    {"palwalkD0F.bmp", 55, 18},
        {"palwalkC10.bmp", 27, 18},    {"palwalkC11.bmp", 27, 18},    {"palwalkC12.bmp", 27, 18},
        {"palwalkC13.bmp", 27, 18},    {"palwalkD11.bmp", 27, 18},    {"palwalkD12.bmp", 27, 18},
        {"palwalkD13.bmp", 27, 18},    {"palwalkc14.bmp", 27, 18},    {"palwalkD14.bmp", 27, 18},
        {"palwalkc15.bmp", 23, 22},    {"palwalkc16.bmp", 23, 22},
    };
    for (const auto& p : pictures) {
        const QImage picture(DataBitmap(QString::fromLatin1(p.name)));
        EXPECT_EQ(picture.size(), QSize(p.width, p.height)) << p.name;
    }
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(QImage(DataBitmap(QStringLiteral("walkjoy%1.bmp").arg(i))).size(), QSize(104, 98));
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(QImage(DataBitmap(QStringLiteral("palwalkc0%1.bmp").arg(i))).size(), QSize(65, 18));
    // Each zone of the pad lights its own part.
    EXPECT_NE(QImage(DataBitmap(QStringLiteral("walkjoy1.bmp"))),
              QImage(DataBitmap(QStringLiteral("walkjoy5.bmp"))));
}

TEST(PalettePictures, ThePalettesOfTheRealWindowShowTheirPictures) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_NE(c.SunnyPalette, nullptr);
    ASSERT_NE(c.LightPalette, nullptr);

    // Each picture button of the daylight palette shows a picture of the data folder, drawn for
    // the button's own size.
    const QList<PictureButton*> buttons = c.SunnyPalette->findChildren<PictureButton*>();
    EXPECT_GE(buttons.size(), 7);
    for (PictureButton* b : buttons) {
        const std::string name = b->objectName().toStdString();
        EXPECT_TRUE(InDataFolder(b->ShownBitmap())) << name << ": " << b->ShownBitmap().toStdString();
        EXPECT_EQ(QImage(b->ShownBitmap()).size(), b->size()) << name;
    }
    // The time slider has its track and thumb; the panel behind shows the off-state picture.
    EXPECT_FALSE(c.SunnyPalette->SunTimeSld->TrackPicture().isNull());
    EXPECT_FALSE(c.SunnyPalette->SunTimeSld->ThumbPicture().isNull());
    const QImage back(DataBitmap(QStringLiteral("PalExmtSuny2.bmp")));
    ASSERT_FALSE(back.isNull());
    const QImage shown = c.SunnyPalette->PaletteBase->Image();
    ASSERT_GE(shown.width(), back.width());
    EXPECT_EQ(shown.copy(back.rect()).convertToFormat(QImage::Format_RGB32),
              back.convertToFormat(QImage::Format_RGB32));
    // The day graph draws over its area's own picture, which shows above the hour numbers.
    const QImage graphBack(DataBitmap(QStringLiteral("palette/palsun_grback.bmp")));
    ASSERT_FALSE(graphBack.isNull());
    c.SunnyPalette->DrawGraph();
    const QImage graph = c.SunnyPalette->GraphDrawArea->Image();
    ASSERT_GE(graph.width(), graphBack.width());
    const QRect above(0, 0, graphBack.width(), 3);
    EXPECT_EQ(Rgb(graph.copy(above)), Rgb(graphBack.copy(above)));

    // The light palette's six commands are picture buttons: they draw their normal (or, when
    // disabled, their disabled) picture, show the pressed one while held, and keep their captions
    // as tooltips.
    const std::pair<PictureButton*, const char*> commands[] = {
        {c.LightPalette->AddCmd, "Add"},   {c.LightPalette->DeleteCmd, "Del"},
        {c.LightPalette->RenameCmd, "Nam"}, {c.LightPalette->LoadCmd, "Lod"},
        {c.LightPalette->SaveCmd, "Sav"},  {c.LightPalette->RefCmd, "Pal"}};
    for (const auto& [button, key] : commands) {
        ASSERT_NE(button, nullptr) << key;
        EXPECT_FALSE(button->toolTip().isEmpty()) << key;
        const auto file = [&](QChar n) {
            return DataBitmap(QStringLiteral("palette/PalLit_") + QLatin1String(key) + n +
                              QStringLiteral(".bmp"));
        };
        const QImage picture(file(button->Enabled() ? u'0' : u'2'));
        ASSERT_FALSE(picture.isNull()) << key;
        EXPECT_EQ(QFileInfo(button->ShownBitmap()), QFileInfo(file(button->Enabled() ? u'0' : u'2')))
            << key;
        EXPECT_EQ(picture.size(), button->size()) << key;
        EXPECT_EQ(button->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32))
            << key;
        if (button->Enabled()) {
            button->MouseDownOnImage();
            EXPECT_EQ(QFileInfo(button->ShownBitmap()), QFileInfo(file(u'1'))) << key;
            button->MouseUpOnImage();
            EXPECT_EQ(QFileInfo(button->ShownBitmap()), QFileInfo(file(u'0'))) << key;
        }
    }
    e2e::QuitRealWindow();
}

// The labels beside the render-shadow and view-from-light boxes answer a click as their box does:
// a press and a release on the label toggle it once, a double click (press, release, double click,
// release, as a widget is given it) once too, and a press carried off the label before its release
// not at all.
TEST(PalettePictures, ALabelBesideACheckBoxTogglesItOncePerClick) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    LightViewControl* p_ = MainWindow::Controls().LightPalette;
    ASSERT_NE(p_, nullptr);
    p_->UpDateData(true);
    p_->SwitchPalettePage(1);
    p_->SelectLightByIndex(0);
    ASSERT_EQ(p_->CurrentEntry().light, 0);
    const struct {
        const char* what;
        int16_t label;
        bool releasedOn;
        bool doubleClick;
        bool toggles;
    } cases[] = {
        {"shadow label clicked", 11, true, false, true},
        {"shadow label double-clicked", 11, true, true, true},
        {"shadow label pressed, released off it", 11, false, false, false},
        {"view label clicked", 18, true, false, true},
        {"view label double-clicked", 18, true, true, true},
        {"view label pressed, released off it", 18, false, false, false},
    };
    for (const auto& c : cases) {
        QLabel* label = &p_->LabelImage(c.label);
        QCheckBox* box = c.label == 11 ? p_->ShadowCheck : p_->LightViewCheck;
        ASSERT_TRUE(box->isEnabled()) << c.what;
        ASSERT_TRUE(label->isEnabled()) << c.what;
        ASSERT_FALSE(label->size().isEmpty()) << c.what;
        const bool was = box->isChecked();
        const bool shadowWas = p_->CurrentEntry().renderShadow != 0;
        const QPoint inside(label->width() / 2, label->height() / 2);
        const QPoint off(label->width() + 40, label->height() + 40);
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, inside);
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, c.releasedOn ? inside : off);
        if (c.doubleClick) {
            QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, inside);
            QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, inside);
        }
        EXPECT_EQ(box->isChecked(), c.toggles ? !was : was) << c.what;
        if (c.label == 11) {
            EXPECT_EQ(p_->CurrentEntry().renderShadow != 0, c.toggles ? !shadowWas : shadowWas)
                << c.what;
        }
        if (box->isChecked() != was)
            box->click();
    }
    e2e::QuitRealWindow();
}

// The light palette's tab, page areas, tiled background, sliders and greyed labels.
TEST(PalettePictures, TheLightPaletteWearsItsPagesTabsSlidersAndLabels) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    LightViewControl* p = MainWindow::Controls().LightPalette;
    ASSERT_NE(p, nullptr);
    const auto shows = [](PictureBox& box, const QString& name) {
        const QImage picture(DataBitmap(name));
        if (picture.isNull() || box.Image().width() < picture.width())
            return false;
        return Rgb(box.Image().copy(picture.rect())) == Rgb(picture);
    };

    // The tab shows the picture of the visible page, and each page area its own picture.
    p->SwitchPalettePage(0);
    EXPECT_TRUE(shows(*p->LightSelectTab, QStringLiteral("PalLitTab0.bmp")));
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_TRUE(shows(p->ListSubBase(i), QStringLiteral("PalLitBase0%1.bmp").arg(i + 1))) << i;
    for (int16_t i = 0; i < 2; ++i)
        EXPECT_TRUE(shows(p->DetailSubBase(i), QStringLiteral("PalLitBase1%1.bmp").arg(i + 1))) << i;
    p->UpDateData(true);
    p->SwitchPalettePage(1);
    EXPECT_TRUE(shows(*p->LightSelectTab, QStringLiteral("PalLitTab1.bmp")));
    EXPECT_EQ(p->TabBitmap(1), DataBitmap(QStringLiteral("PalLitTab1.bmp")));

    // Each slider has its own track and the common thumb, all of the data folder.
    const char* const tracks[4] = {"0", "20", "10", "30"};
    for (int16_t i = 0; i < 4; ++i) {
        const SliderControl& s = p->HSVSlider(i);
        EXPECT_EQ(QFileInfo(s.BackBitmap(0)).fileName(),
                  QStringLiteral("pallit_slback%1.bmp").arg(QLatin1String(tracks[i])));
        EXPECT_TRUE(InDataFolder(s.BackBitmap(0))) << i;
        EXPECT_TRUE(InDataFolder(s.BackBitmap(1))) << i;
        EXPECT_TRUE(InDataFolder(s.ThumbBitmap(0))) << i;
        EXPECT_FALSE(s.TrackPicture().isNull()) << i;
        EXPECT_FALSE(s.ThumbPicture().isNull()) << i;
    }

    // A greyed label shows while its control is disabled, nothing while it is enabled; with the
    // sun current both kinds are on the panel.
    int greyed = 0, clear = 0;
    for (int16_t i = 0; i < 19; ++i) {
        const QLabel& label = p->LabelImage(i);
        const QImage grey(DataBitmap(QStringLiteral("palette/PalLit_") +
                                     QLatin1String(kLabelKeys[i]) + QStringLiteral(".bmp")));
        ASSERT_FALSE(grey.isNull()) << i;
        EXPECT_EQ(label.size(), grey.size()) << i;
        if (label.isEnabled()) {
            ++clear;
            EXPECT_TRUE(label.pixmap().isNull()) << i;
        } else {
            ++greyed;
            EXPECT_EQ(Rgb(label.pixmap().toImage()), Rgb(grey)) << i;
        }
    }
    EXPECT_GT(greyed, 0);
    EXPECT_GT(clear, 0);
    // The greyed location labels follow the location fields, which a parallel light lacks.
    EXPECT_EQ(p->LabelImage(13).isEnabled(), p->ParamText(7).isEnabled());
    EXPECT_EQ(p->LabelImage(0).isEnabled(), p->LightType->isEnabled());
    // The label beside the shadow check answers a click as the box does.
    if (p->ShadowCheck->isEnabled()) {
        const bool was = p->ShadowCheck->isChecked();
        QTest::mouseClick(&p->LabelImage(11), Qt::LeftButton);
        EXPECT_NE(p->ShadowCheck->isChecked(), was);
        QTest::mouseClick(&p->LabelImage(11), Qt::LeftButton);
        EXPECT_EQ(p->ShadowCheck->isChecked(), was);
    }

    // A wider palette widens the middle areas to their limit and tiles what their pictures and
    // the last area leave.
    const QImage tile(DataBitmap(QStringLiteral("palbase_walk.bmp")));
    ASSERT_FALSE(tile.isNull());
    QImage strip(22, 110, QImage::Format_RGB32);
    QPainter(&strip).drawImage(strip.rect(), tile);
    const int width = p->width();
    // A hidden palette gets its resize event only when shown; the layout follows at once.
    p->resize(45 + 1200, p->height());
    p->ResizePages();
    EXPECT_EQ(p->ListSubBase(1).width(), 300);
    EXPECT_EQ(p->ListSubBase(2).x(), 392);
    EXPECT_EQ(p->DetailSubBase(0).width(), 300);
    EXPECT_EQ(p->DetailSubBase(1).x(), 300);
    const int pictureEnd = QImage(DataBitmap(QStringLiteral("PalLitBase11.bmp"))).width();
    EXPECT_EQ(Rgb(p->DetailSubBase(0).Image().copy(pictureEnd, 0, 22, 110)), strip);
    const int pageEnd = p->DetailSubBase(1).x() + p->DetailSubBase(1).width();
    EXPECT_EQ(Rgb(p->DetailBase->Image().copy(pageEnd, 0, 22, 110)), strip);
    p->SwitchPalettePage(0);
    const int listPicture = QImage(DataBitmap(QStringLiteral("PalLitBase02.bmp"))).width();
    EXPECT_EQ(Rgb(p->ListSubBase(1).Image().copy(listPicture, 0, 22, 110)), strip);
    EXPECT_TRUE(shows(*p->LightSelectTab, QStringLiteral("PalLitTab0.bmp")));
    p->resize(width, p->height());
    p->ResizePages();
    EXPECT_EQ(p->ListSubBase(1).width(), 195);
    EXPECT_EQ(p->DetailSubBase(0).width(), 162);
    e2e::QuitRealWindow();
}

} // namespace

// A light palette just made, before the main window's InitControls, already has its sliders'
// ranges and pictures (no disabled thumb) and its buttons' pictures.
TEST(PalettePictures, TheLightPaletteSetsUpItsSlidersAndButtonsWhenMade) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    {
        LightViewControl made;
        const struct {
            int maximum;
            const char *track, *disabledTrack;
        } sliders[4] = {{100, "pallit_slback0.bmp", "pallit_slback2.bmp"},
                        {100, "pallit_slback20.bmp", "pallit_slback22.bmp"},
                        {360, "pallit_slback10.bmp", "pallit_slback12.bmp"},
                        {100, "pallit_slback30.bmp", "pallit_slback32.bmp"}};
        for (int16_t i = 0; i < 4; ++i) {
            const SliderControl& s = made.HSVSlider(i);
            EXPECT_EQ(s.min(), 0) << i;
            EXPECT_EQ(s.max(), sliders[i].maximum) << i;
            EXPECT_EQ(s.BackBitmap(0), DataBitmap(QStringLiteral("palette/") +
                                                  QLatin1String(sliders[i].track)))
                << i;
            EXPECT_EQ(s.BackBitmap(1), DataBitmap(QStringLiteral("palette/") +
                                                  QLatin1String(sliders[i].disabledTrack)))
                << i;
            EXPECT_EQ(s.ThumbBitmap(0), DataBitmap(QStringLiteral("palette/pallit_thumb0.bmp")))
                << i;
            EXPECT_TRUE(s.ThumbBitmap(1).isEmpty()) << i;
            EXPECT_FALSE(s.TrackPicture().isNull()) << i;
        }
        const std::pair<PictureButton*, const char*> buttons[] = {
            {made.AddCmd, "Add"}, {made.DeleteCmd, "Del"}, {made.RenameCmd, "Nam"},
            {made.LoadCmd, "Lod"}, {made.SaveCmd, "Sav"}, {made.RefCmd, "Pal"}};
        for (const auto& [button, key] : buttons)
            EXPECT_EQ(QFileInfo(button->ShownBitmap()).absoluteFilePath().toStdString(),
                      QFileInfo(DataBitmap(QStringLiteral("palette/PalLit_") + QLatin1String(key) +
                                           QStringLiteral("0.bmp")))
                          .absoluteFilePath()
                          .toStdString());
    }
    e2e::QuitRealWindow();
}

// At the width the main window makes it, every control of the light palette stands where the
// fixed layout puts it (left, top, width, height; -1 the control's own).
TEST(PalettePictures, TheLightPaletteLaysOutItsControls) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    LightViewControl* p = MainWindow::Controls().LightPalette;
    ASSERT_NE(p, nullptr);
    p->ResizePages();
    const struct {
        QWidget* control;
        int left, top, width, height;
    } rows[] = {
        {p->ListBase, 45, -1, -1, -1},           {p->DetailBase, 45, -1, -1, -1},
        {&p->ListSubBase(0), 0, 0, 92, 110},     {&p->ListSubBase(1), 92, 0, 195, 110},
        {&p->ListSubBase(2), 287, 0, 672, 110},  {&p->DetailSubBase(0), 0, 0, 162, 110},
        {&p->DetailSubBase(1), 162, 0, 797, 110}, {&p->LightTreeView(0), 16, 19, 168, 83},
        {p->LightNameList, 13, 19, 645, 86},
        {&p->LightTreeView(1), 7, 7, 153, 98},   {p->LightType, 2, 19, 76, -1},
        {p->AddCmd, 12, 42, 57, 18},             {p->DeleteCmd, 12, 63, 57, 18},
        {p->RenameCmd, 12, 84, 57, 18},          {&p->HSVSlider(0), 135, 26, 61, 13},
        {&p->HSVSlider(1), 135, 56, 61, 13},     {p->Attenuation, 135, 83, 77, -1},
        {&p->ParamText(0), 202, 24, 33, 21},     {&p->ParamText(1), 202, 52, 33, 21},
        {p->colorRect, 255, 24, 48, 19},         {p->RefCmd, 309, 25, 65, 18},
        {&p->HSVSlider(2), 285, 52, 56, 13},     {&p->HSVSlider(3), 285, 83, 56, 13},
        {&p->ParamText(2), 343, 52, 33, 21},     {&p->ParamText(3), 343, 80, 33, 21},
        {&p->ParamText(4), 397, 20, 45, 21},     {&p->ParamText(5), 397, 63, 45, 21},
        {p->ShadowCheck, 415, 92, 13, 13},       {p->ElevationPicture, 449, 20, 47, 47},
        {&p->ParamText(6), 509, 20, 45, 21},     {p->DirectionPicture, 562, 20, 47, 47},
        {&p->ParamText(7), 647, 19, 49, 21},     {&p->ParamText(8), 647, 40, 49, 21},
        {&p->ParamText(9), 647, 62, 49, 21},     {p->SoftShadowCombo, 647, 86, 54, -1},
        {p->LoadCmd, 716, 7, 74, 18},            {p->SaveCmd, 716, 31, 74, 18},
        {p->LightViewCheck, 720, 78, 13, 13},
    };
    for (const auto& r : rows) {
        const QRect at = r.control->geometry();
        const QString name = r.control->objectName();
        EXPECT_EQ(at.x(), r.left) << name.toStdString();
        if (r.top >= 0) {
            EXPECT_EQ(at.y(), r.top) << name.toStdString();
        }
        if (r.width >= 0) {
            EXPECT_EQ(at.width(), r.width) << name.toStdString();
        }
        if (r.height >= 0) {
            EXPECT_EQ(at.height(), r.height) << name.toStdString();
        }
    }
    const QPoint labels[19] = {{2, 4},    {93, 4},   {93, 27},  {93, 56},  {93, 88},
                               {256, 4},  {256, 52}, {256, 83}, {395, 4},  {395, 48},
                               {395, 90}, {431, 92}, {507, 4},  {618, 4},  {625, 24},
                               {625, 47}, {625, 69}, {583, 90}, {735, 78}};
    for (int16_t i = 0; i < 19; ++i)
        EXPECT_EQ(p->LabelImage(i).pos(), labels[i]) << i;
    e2e::QuitRealWindow();
}

// The panels' pictures draw the captions of their command pictures, option boxes and fields; a
// screen reader reads each control by the caption drawn on or over it.
TEST(PalettePictures, ThePanelsControlsAreNamedByTheCaptionsTheirPicturesDraw) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    const std::pair<QWidget*, const char16_t*> named[] = {
        {&c.CmdColMak(0), u"新規作成"},      {&c.CmdColMak(1), u"編集"},
        {&c.CmdColMak(2), u"削除"},          {&c.CmdPathSet(0), u"貼り付け設定"},
        {&c.PalTexCheck(0), u"単一面"},      {&c.MethodCombo(0), u"ウォーク"},
        {&c.MethodCombo(1), u"バリアフリー"}, {&c.MethodCombo(2), u"フライ"},
        {&c.MethodCombo(3), u"バードビュー"}, {&c.MethodCombo(4), u"子供"},
        {&c.MethodCombo(5), u"カスタム"},    {c.PollingChk, u"壁を通り抜ける"},
        {&c.WalkSliderText(0), u"目の高さ"}, {&c.WalkSliderText(1), u"傾き"},
        {&c.WalkSliderText(2), u"画角"},     {&c.WalkSliderText(3), u"段差"},
        {c.DropRangeBtnTex, u"貼る範囲"},    {c.DropRangeBtnCol, u"貼る範囲"}};
    for (const auto& [control, name] : named) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), QString::fromUtf16(name))
            << QString::fromUtf16(name).toStdString();
    }
    EXPECT_EQ(c.WalkNameComboNew->accessibleName(), QStringLiteral("軌跡"));
    // The play part's symbol buttons are named by their tool tips.
    const std::pair<QWidget*, const char16_t*> tipped[] = {
        {c.PlayCmd, u"再生開始"}, {c.StopCmd, u"再生停止"},     {c.RecCmd, u"記録開始"},
        {c.RewCmd, u"巻き戻し"},  {c.CueCmd, u"早送り"},        {c.RepeatImage, u"繰り返し再生"},
        {c.AVCmd, u"動画ファイル出力"}};
    for (const auto& [control, tip] : tipped) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->toolTip(), QString::fromUtf16(tip)) << QString::fromUtf16(tip).toStdString();
    }
    e2e::QuitRealWindow();
}

// The walk palette's play part holds its path combo, play, stop, record, cue and repeat controls
// and the play slider wholly inside it, so each is drawn and takes a click.
TEST(PalettePictures, TheWalkPalettesPlayControlsLieInsideItsPlayPart) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_NE(c.WalkPalette, nullptr);
    const QWidget* controls[] = {c.WalkNameComboNew, c.PlayCmd, c.StopCmd, c.RecCmd, c.RewCmd,
                                 c.CueCmd, c.RepeatImage, c.AVCmd, c.WalkPlaySlider};
    for (const QWidget* w : controls) {
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->parentWidget(), c.WalkPalette);
        EXPECT_TRUE(c.WalkPalette->rect().contains(w->geometry()))
            << w->objectName().toStdString() << " at " << w->y() << ".." << w->y() + w->height()
            << " of a play part " << c.WalkPalette->height() << " high";
    }
    e2e::QuitRealWindow();
}

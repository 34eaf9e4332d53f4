// The light and daylight palettes of the real window wear the pictures rendered into the build's
// data folder: every picture they name is there and loads, every picture button shows its own
// picture at the button's size, and the light palette's commands are picture buttons whose
// captions moved to their tooltips.
#include "RealWindow.h"

#include "lighting/LightViewControl.h"
#include "lighting/SunnyPaletteControl.h"
#include "shell/MainWindow_controls.h"
#include "ui/PictureButton.h"
#include "ui/SliderControl.h"

#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPushButton>

using namespace tessaline;

namespace {

QString DataBitmap(const QString& relative) {
    return QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/") + relative;
}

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
                         QStringLiteral("palette/palsun_thumb2.bmp")};
    for (const char* stem : {"Palsunny01_", "Palsunny02_", "Palsunny03_", "Palsunny04_",
                             "Palsunny05_", "Palsunny06_", "PalsunnyCheck_"})
        for (int n = 0; n <= 2; ++n)
            names << QLatin1String(stem) + QString::number(n) + QStringLiteral(".bmp");
    for (const char* key : {"Add", "Del", "Nam", "Lod", "Sav", "Pal"})
        for (int n = 0; n <= 2; ++n)
            names << QStringLiteral("palette/PalLit_") + QLatin1String(key) + QString::number(n) +
                         QStringLiteral(".bmp");
    for (const QString& name : names) {
        const QImage picture(DataBitmap(name));
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_GT(picture.width() * picture.height(), 0) << name.toStdString();
    }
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

    // The light palette's six commands draw their normal (or, when disabled, their disabled)
    // picture and keep their captions as tooltips.
    const std::pair<QPushButton*, const char*> commands[] = {
        {c.LightPalette->AddCmd, "Add"},   {c.LightPalette->DeleteCmd, "Del"},
        {c.LightPalette->RenameCmd, "Nam"}, {c.LightPalette->LoadCmd, "Lod"},
        {c.LightPalette->SaveCmd, "Sav"},  {c.LightPalette->RefCmd, "Pal"}};
    for (const auto& [button, key] : commands) {
        ASSERT_NE(button, nullptr) << key;
        EXPECT_TRUE(button->text().isEmpty()) << key;
        EXPECT_FALSE(button->toolTip().isEmpty()) << key;
        const QString file = DataBitmap(QStringLiteral("palette/PalLit_") + QLatin1String(key) +
                                        (button->isEnabled() ? u'0' : u'2') +
                                        QStringLiteral(".bmp"));
        const QImage picture(file);
        ASSERT_FALSE(picture.isNull()) << file.toStdString();
        EXPECT_EQ(picture.size(), button->size()) << key;
        EXPECT_EQ(button->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32))
            << key;
    }
    e2e::QuitRealWindow();
}

} // namespace

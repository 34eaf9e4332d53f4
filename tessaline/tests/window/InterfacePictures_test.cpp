// The interface pictures that may be missing, the exterior palette's tiled background, and the
// tool windows closed before a rendering, on the real window.
#include "RealWindow.h"

#include "documents/MainWindow_outside.h"
#include "parts/Lev_WindowForm.h"
#include "parts/Viw_EasyForm.h"
#include "viewpoints/Viw_NumericForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"

#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

TEST(InterfacePictures, MissingPicturesAreEmptyAndTheSiblingFolderIsLowerCase) {
    EXPECT_TRUE(QW_MAIN::LoadPictureIfExists(QString()).isNull());
    EXPECT_TRUE(QW_MAIN::LoadPictureIfExists(QDir::temp().filePath(QStringLiteral("no.bmp"))).isNull());
    EXPECT_TRUE(QW_MAIN::LoadUiPicture(QDir::temp().filePath(QStringLiteral("no.bmp"))).isNull());
    EXPECT_TRUE(QW_MAIN::LoadUiPicture(QDir::tempPath()).isNull()) << "a folder is no picture";
    struct Case {
        const char* path;
        const char* sibling;
    } cases[] = {
        {"/opt/T/Bitmap/Navi/A.BMP", "/opt/t/bitmap.dez/navi/a.bmp"},
        {"C:\\T\\bitmap\\x.bmp", "c:\\t\\bitmap.dez\\x.bmp"},
        {"/opt/t/pictures/x.bmp", "/opt/t/pictures/x.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QW_MAIN::SiblingEditionPicturePath(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.sibling));
}

TEST(InterfacePictures, TheExteriorPaletteIsCoveredBetweenItsEnds) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto& c = MainWindow::Controls();
    ASSERT_TRUE(c.ExterPalette && c.ExterPaletteImage.Exists(0) && c.ExterPaletteImage.Exists(1));
    c.ExterPalette->setGeometry(0, 0, 200, 40);
    c.ExterPalette->show();
    c.ExterPaletteImage(0).setGeometry(0, 0, 10, 20);
    c.ExterPaletteImage(1).setGeometry(40, 0, 10, 20); // 30 past the left end's edge
    QImage& image = c.ExterPalette->Image();
    ASSERT_FALSE(image.isNull());
    image.fill(Qt::magenta);
    QW_MAIN::LayoutPalettePanel();
    const QRgb blank = QColor(Qt::magenta).rgb();
    EXPECT_NE(image.pixel(10, 5), blank);
    EXPECT_NE(image.pixel(53, 5), blank) << "two pieces reach past the right end's edge";
    EXPECT_EQ(image.pixel(54, 5), blank);
    EXPECT_EQ(image.pixel(20, 25), blank) << "as high as the left end";
    e2e::QuitRealWindow();
}

TEST(InterfacePictures, ShownToolWindowsAreClosedBeforeARendering) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto& w = MainWindowForm::Instance();
    Viw_EasyForm::Instance().Show(&w);
    Viw_NumericForm::ShowForm();
    ASSERT_TRUE(Viw_NumericForm::InstanceIfLoaded() && Viw_NumericForm::InstanceIfLoaded()->isVisible());
    Lev_WindowForm::Instance().Load();
    Lev_WindowForm::Instance().hide();
    ASSERT_TRUE(Viw_EasyForm::InstanceIfLoaded() && Viw_EasyForm::InstanceIfLoaded()->isVisible());
    QW_MAIN::CloseToolWindows();
    QApplication::processEvents();
    EXPECT_TRUE(!Viw_EasyForm::InstanceIfLoaded() || !Viw_EasyForm::InstanceIfLoaded()->isVisible());
    EXPECT_TRUE(!Viw_NumericForm::InstanceIfLoaded() ||
                !Viw_NumericForm::InstanceIfLoaded()->isVisible());
    EXPECT_TRUE(Lev_WindowForm::IsLoaded()) << "a hidden tool window is left alone";
    e2e::QuitRealWindow();
}

} // namespace

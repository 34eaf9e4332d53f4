// The interface pictures that may be missing, the exterior palette's tiled background, and the
// tool windows closed before a rendering, on the real window.
#include "RealWindow.h"

#include "documents/MainWindow_outside.h"
#include "materials/FileSelectForm.h"
#include "shell/MainWindow_menus.h"
#include "parts/Lev_WindowForm.h"
#include "parts/Viw_EasyForm.h"
#include "viewpoints/Viw_NumericForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"

#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_error.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

TEST(InterfacePictures, MissingPicturesAreEmptyAndTheSiblingFolderIsLowerCase) {
    EXPECT_TRUE(QW_MAIN::LoadPictureIfExists(QString()).isNull());
    EXPECT_TRUE(QW_MAIN::LoadPictureIfExists(QDir::temp().filePath(QStringLiteral("no.bmp"))).isNull());
    EXPECT_TRUE(QW_MAIN::LoadUiPicture(QDir::temp().filePath(QStringLiteral("no.bmp"))).isNull());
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

// A file that is there but holds no picture, or a folder, fails the load with the run time's
// error, as the picture loader reports it; every picture the program folder ships loads.
TEST(InterfacePictures, WhatIsThereButIsNoPictureFailsTheLoad) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("notes.bmp"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture\n");
    }
    const QString folder = dir.filePath(QStringLiteral("bitmap"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString path;
        int32_t number;
    } cases[] = {{text, 481}, {folder, rt::ErrPathFileAccess}};
    for (const auto& c : cases) {
        for (bool ui : {false, true}) {
            SCOPED_TRACE(c.path.toStdString() + (ui ? " (interface)" : ""));
            try {
                (void)(ui ? QW_MAIN::LoadUiPicture(c.path) : QW_MAIN::LoadPictureIfExists(c.path));
                ADD_FAILURE() << "loaded";
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.Number(), c.number);
            }
        }
    }
    int pictures = 0;
    QDirIterator it(QStringLiteral(TL_DATA_DIR), {"*.bmp", "*.BMP", "*.png", "*.jpg", "*.ico"},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_NO_THROW(EXPECT_FALSE(QW_MAIN::LoadPictureIfExists(path).isNull()))
            << path.toStdString();
        ++pictures;
    }
    EXPECT_GT(pictures, 900);
}

TEST(InterfacePictures, TheExteriorPaletteIsCoveredBetweenItsEnds) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto& c = MainWindow::Controls();
    ASSERT_TRUE(c.ExterPalette && c.ExterPaletteImage.Exists(0) && c.ExterPaletteImage.Exists(1));
    c.ExterPalette->setGeometry(0, 0, 200, 40);
    c.ExterPalette->show();
    // The right end's left edge against the left end's right edge (10): the pieces are painted
    // from 10 every 22 for i = 0 to (edge - 10) / 22, the division cut towards zero, so a right
    // end that overlaps the left one by less than a piece still gets one.
    const struct {
        int rightLeft;
        int lastPainted; // -1: nothing painted
    } cases[] = {{40, 53}, {20, 31}, {0, 31}, {-12, -1}};
    const QRgb blank = QColor(Qt::magenta).rgb();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rightLeft);
        c.ExterPaletteImage(0).setGeometry(0, 0, 10, 20);
        c.ExterPaletteImage(1).setGeometry(k.rightLeft, 0, 10, 20);
        QImage& image = c.ExterPalette->Image();
        ASSERT_FALSE(image.isNull());
        image.fill(Qt::magenta);
        QW_MAIN::LayoutPalettePanel();
        if (k.lastPainted < 0) {
            EXPECT_EQ(image.pixel(10, 5), blank);
            continue;
        }
        EXPECT_NE(image.pixel(10, 5), blank);
        EXPECT_NE(image.pixel(k.lastPainted, 5), blank);
        EXPECT_EQ(image.pixel(k.lastPainted + 1, 5), blank);
        EXPECT_EQ(image.pixel(20, 25), blank) << "as high as the left end";
    }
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
    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 0).Action()->trigger();
    ASSERT_TRUE(FileSelectForm::Window::InstanceIfLoaded() &&
                FileSelectForm::Window::InstanceIfLoaded()->isVisible());
    ASSERT_TRUE(Viw_EasyForm::InstanceIfLoaded() && Viw_EasyForm::InstanceIfLoaded()->isVisible());
    QW_MAIN::CloseToolWindows();
    QApplication::processEvents();
    EXPECT_TRUE(!Viw_EasyForm::InstanceIfLoaded() || !Viw_EasyForm::InstanceIfLoaded()->isVisible());
    EXPECT_TRUE(!Viw_NumericForm::InstanceIfLoaded() ||
                !Viw_NumericForm::InstanceIfLoaded()->isVisible());
    EXPECT_TRUE(Lev_WindowForm::IsLoaded()) << "a hidden tool window is left alone";
    // The browser closes with its own close command, which hides it and keeps it loaded.
    const FileSelectForm::Window* browser = FileSelectForm::Window::InstanceIfLoaded();
    ASSERT_TRUE(browser);
    EXPECT_FALSE(browser->isVisible());
    e2e::QuitRealWindow();
}

} // namespace

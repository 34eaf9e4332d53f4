// The texture settings dialog on the real window with the sample room: the developer menu opens it
// on a shape picked in the perspective, Preview lays the typed picture on the shape and redraws
// the perspective, OK keeps it and marks the model changed.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "materials/MaterialsState.h"
#include "materials/Tex_MainForm.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tltest/gl.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaline;

namespace {

QString ShapeTextureFile(int32_t model, int32_t shape) {
    char path[1024] = {};
    const int32_t t = Kxi_GetShapeTexture(model, shape);
    if (t < 0 || Kxi_GetTextureFilename(t, path) < 0)
        return QString();
    return QString::fromUtf8(path);
}

TEST(TextureSettingsWindow, TheDeveloperMenuOpensItAndPreviewAndOkLayTheTextureOnTheShape) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("stripes.bmp"));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "BMP"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    MainWindowForm::Instance().activateWindow();
    // The developer menu shows after Ctrl+Shift+Alt with the version item.
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("ContentsMenu")).Visible());
    Shell().LastKeyCtrlShiftAlt = true;
    MainWindow::Menu(QStringLiteral("VersionInfoMenu")).Action()->trigger();
    Shell().LastKeyCtrlShiftAlt = false;
    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("ContentsMenu")).Visible());
    MenuItem& item = MainWindow::Menu(QStringLiteral("TexSettingMenu"));
    EXPECT_EQ(item.Caption(), QStringLiteral("テクスチャ設定(&X)..."));
    ASSERT_TRUE(item.Enabled());

    // A shape of the dining room, picked as in the colour editor's case.
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectTheDiningRoom(room));
    ASSERT_NO_FATAL_FAILURE(e2e::ClickAShapeOfTheRoom());
    const int32_t model = CurrentSelection().ShapeModel, shape = CurrentSelection().ShapeNumber;
    const QString before = ShapeTextureFile(model, shape);
    Shell().EditFlag = 0;

    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("Tex_MainForm"));
        auto& d = dynamic_cast<Tex_MainForm::Dialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("テクスチャ設定"));
        d.filenameText->setText(picture);
        engine.Reset();
        QTest::mouseClick(d.PreviewCmd, Qt::LeftButton);
        EXPECT_EQ(ShapeTextureFile(model, shape), picture) << "previewed on the shape";
        EXPECT_GT(engine.draws[3], 0) << "the perspective was redrawn";
        QTest::mouseClick(d.OKCmd, Qt::LeftButton);
        return 1;
    });
    item.Action()->trigger();
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(Materials().TexMainForm.clickOKCmd);
    EXPECT_EQ(Tex_MainForm::Dialog::InstanceIfLoaded(), nullptr);
    EXPECT_NE(before, picture);
    EXPECT_EQ(ShapeTextureFile(model, shape), picture);
    EXPECT_EQ(Shell().EditFlag, 1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected) << "the shape stays selected";
    e2e::QuitRealWindow();
}

} // namespace

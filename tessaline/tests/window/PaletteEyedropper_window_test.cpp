// The eyedropper on the real window over the sample room: its button on the texture panel starts
// it, a click on a textured surface of the perspective pane selects that texture in the texture
// palette's in-use tab and ends it.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "ui/QW_UICTL_modes.h"
#include "SampleRoomPicks.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteEyedropper.h"
#include "materials/PaletteItems.h"
#include "parts/CurrentSelection.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/UiState.h"
#include "view/MainWindow_pick.h"
#include "view/qw_main/units.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QFileInfo>

using namespace tessaline;

namespace {

// A point of the perspective pane over a shape with a texture, and that texture's file. The
// first shape hit gets the library's brick texture when it has none.
bool TexturedPoint(QPointF& at, QString& file) {
    PictureBox* pane = view::Pane(3);
    for (int y = 20; y < pane->height() - 10; y += 15)
        for (int x = 20; x < pane->width() - 10; x += 15) {
            int16_t p = 3;
            float fx = float(x), fy = float(y);
            QW_UTIL::Vector3D world, direction, origin;
            QW_MAIN::GetViewRay(p, fx, fy, world, direction, origin);
            MainWindow::PickHit hit;
            if (MainWindow::PickObjectInLevel(CurrentSelection().LevelPart, origin, direction,
                                              0x10000, hit, true) != 0 ||
                hit.model < 0 || hit.shape < 0)
                continue;

            int32_t t = hit.face >= 0 ? Kxi_GetPrimitiveTexture(hit.model, hit.shape, hit.face) : -1;
            if (t == -1)
                t = Kxi_GetShapeTexture(hit.model, hit.shape);
            if (t == -1) {
                const QByteArray brick =
                    QFile::encodeName(QStringLiteral(TL_DATA_DIR "TEXTURE/02壁紙/レンガ.bmp"));
                t = Kxi_CreateTexture(brick.constData());
                if (t < 0)
                    continue;
                Kxi_SetShapeTexture(hit.model, hit.shape, t);
                Kxi_CalcShapeTexture(hit.model, hit.shape);
            }
            char path[1024] = {};
            Kxi_GetTextureFilename(t, path);
            file = QString::fromUtf8(path);

            if (QFileInfo::exists(file)) {
                at = {double(x), double(y)};
                return true;
            }
        }
    return false;
}

using PaletteEyedropper = e2e::SampleWindowTest;

TEST_F(PaletteEyedropper, AClickOnATexturedSurfaceSelectsItsTextureInUse) {
    MainWindowControls& c = MainWindow::Controls();
    e2e::Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    QPointF at;
    QString file;
    ASSERT_TRUE(TexturedPoint(at, file)) << "the sample room shows a textured surface";

    // A mode before left the toolbars apart from the menus; the eyedropper joins them again.
    Ui().ToolbarSyncEnabled = 0;
    e2e::Press(&c.WebExecCmd(1), QPoint(5, 5));
    ASSERT_EQ(Shell().CommandMode, CommandMode::Eyedropper);
    EXPECT_EQ(Ui().ToolbarSyncEnabled, -1);
    e2e::Click(view::Pane(3), at);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select)
        << "a pick that found a texture ends the eyedropper";
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Textures);
    EXPECT_EQ(c.TabStrip2(1).TabCaption(MainWindow::PaletteModel().TabPos()), QStringLiteral("使用中"));
    ASSERT_GE(Materials().PalSelFile, 0);
    EXPECT_EQ(MainWindow::PaletteModel().CurFileName(Materials().PalSelFile).toLower(),
              QFileInfo(file).fileName().toLower());
    e2e::QuitRealWindow();
}

// The pointer moving over a button and then over its panel: what the button shows is the
// eyedropper's state. The pressed picture marks the tool as on for as long as it is on; the
// mouse-over picture of an idle button goes once the pointer is over the panel again.
TEST_F(PaletteEyedropper, ThePressedButtonMarksTheToolUntilItEnds) {
    MainWindowControls& c = MainWindow::Controls();
    e2e::Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    ImageControl& button = c.WebExecCmd(1);
    ASSERT_NE(c.TexPalImage, nullptr);
    auto move = [](QWidget* w, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        QCoreApplication::processEvents();
    };
    const QPoint onPanel(c.TexPalImage->width() - 3, c.TexPalImage->height() - 3);
    const QImage pressed =
        QW_MAIN::LoadUiPicture(KxRegist().ProgramDir() + QStringLiteral("bitmap/txr_palspuc.bmp"))
            .toImage();
    ASSERT_FALSE(pressed.isNull());
    struct Case {
        bool start;            // the click on the button starts the eyedropper
        bool keepsPicture;     // the button still shows a picture over the panel
    };
    for (const Case k : {Case{false, false}, Case{true, true}}) {
        move(&button, QPoint(5, 5));
        ASSERT_FALSE(button.pixmap().isNull()) << "the pointer over the button shows a picture";
        if (k.start) {
            e2e::Press(&button, QPoint(5, 5));
            ASSERT_EQ(Shell().CommandMode, CommandMode::Eyedropper);
            move(&button, QPoint(6, 6));
        }
        move(c.TexPalImage, onPanel);
        EXPECT_EQ(!button.pixmap().isNull(), k.keepsPicture) << "eyedropper on: " << k.start;
        if (k.keepsPicture) {
            EXPECT_EQ(button.pixmap().toImage().convertToFormat(pressed.format()), pressed);
        }
    }
    e2e::Press(&button, QPoint(5, 5));
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select) << "a second click ends the eyedropper";
    EXPECT_TRUE(button.pixmap().isNull());
    e2e::QuitRealWindow();
}

} // namespace

// The light dialog on the real window: opened by its menu item on the sample room, the fill
// light unticked and OK pressed switches the light off in the engine, leaves one undo step and
// darkens the perspective pane.
#include "RealWindow.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/Lit_MainForm2.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace tessaline;

namespace {

int BrightPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) >= 128 ? 1 : 0;
    return n;
}

QImage Perspective() {
    PictureBox& box = MainWindowForm::Instance().DrawAreaPicture(3);
    return box.Image().copy(0, 0, box.width(), box.height());
}

int32_t LightNamed(const QString& wanted) {
    char name[512] = {};
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name))
        if (QString::fromUtf8(name) == wanted)
            return l;
    return -1;
}

TEST(LightDialog, UntickingTheFillLightAndOkSwitchesItOffInOneUndoStep) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    int32_t w = 0, h = 0;
    if (Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr) != 0) {
        e2e::QuitRealWindow();
        TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");
    }
    e2e::Settle(engine);
    const int32_t fill = LightNamed(QStringLiteral("補助光"));
    ASSERT_GE(fill, 0);
    ASSERT_EQ(Kxi_GetLightSwitch(fill), 1);
    const int brightBefore = BrightPixels(Perspective());
    const int32_t levelsBefore = Undo().UndoLevel();

    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("LightMenu")).Enabled());
    MainWindow::Menu(QStringLiteral("LightMenu")).Action()->trigger();
    Lit_MainForm2* dialog = Lit_MainForm2::InstanceIfLoaded();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(CommandMode, 6);
    EXPECT_EQ(LIT_MAIN::state().LightDialogOpen, -1);
    QList<QListWidgetItem*> items =
        dialog->LightList->findItems(QStringLiteral("補助光"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(dialog->LightList->item(0)->text(), QStringLiteral("太陽光源"));
    ASSERT_EQ(items[0]->checkState(), Qt::Checked);
    items[0]->setCheckState(Qt::Unchecked);
    // The engine follows the tick at once; the parameter controls of an unlit light are off.
    EXPECT_EQ(Kxi_GetLightSwitch(fill), 0);
    EXPECT_FALSE(dialog->HSVValue(0).isEnabled());
    EXPECT_TRUE(dialog->RestoreCmd->isEnabled());

    dialog->OKCmd->click();
    e2e::Settle(engine);
    EXPECT_FALSE(Lit_MainForm2::IsLoaded());
    EXPECT_EQ(LIT_MAIN::state().LightDialogOpen, 0);
    EXPECT_EQ(Kxi_GetLightSwitch(fill), 0);
    EXPECT_EQ(Undo().UndoLevel(), levelsBefore + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("光源設定"));
    EXPECT_EQ(Undo().UndoType(1), 29);
    EXPECT_EQ(CommandMode, 0);
    const int brightAfter = BrightPixels(Perspective());
    EXPECT_LT(brightAfter, brightBefore);
    e2e::QuitRealWindow();
}

} // namespace

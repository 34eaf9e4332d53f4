// The board pictures on the real window with the sample room: "Vexboを起動(&V)..." fills the
// "パース図" folder with the perspective and the five parallel views at 1000 x 750; the names
// and cameras follow the floor-plan house and its north direction.
#include "RealWindow.h"

#include "output/XQVOutput.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

TEST(BoardPictures, CamerasAndNamesFollowTheHouseAndItsNorth) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    std::array<float, 5> angle{}, distance{}, tilt{};
    MainWindow::GetXQVCameras(angle, distance, tilt, 1000, 3000, 500);
    EXPECT_EQ((std::array<float, 4>{angle[0], angle[1], angle[2], angle[3]}),
              (std::array<float, 4>{-90, 90, 0, 180}));
    EXPECT_FLOAT_EQ(distance[0], 200 + 1500) << "angle -90 uses half the y extent";
    EXPECT_FLOAT_EQ(distance[2], 200 + 500) << "angle 0 uses half the x extent";
    EXPECT_FLOAT_EQ(angle[4], -90);
    EXPECT_FLOAT_EQ(tilt[4], 90);
    std::array<QString, 5> names;
    MainWindow::GetXQVViewNames(names, QStringLiteral("bmp"));
    EXPECT_EQ(names[0], QStringLiteral("正面図.bmp"));
    EXPECT_EQ(names[4], QStringLiteral("上面図.bmp"));

    const int32_t house = Kxi_CreateChildParts(0);
    Kxi_SetWizard(house, 2, "間取り", "", "");
    MainWindow::GetXQVViewNames(names, QStringLiteral("dvo"));
    EXPECT_EQ(names[0], QStringLiteral("東立面図.dvo"));
    EXPECT_EQ(names[4], QStringLiteral("平面図.dvo"));
    struct Case {
        double north;
        std::array<float, 4> angles;
    } cases[] = {{45, {0, 180, -90, 90}},   {-45, {0, 180, -90, 90}}, {100, {-90, 90, 180, 0}},
                 {135, {-90, 90, 180, 0}},  {-135, {180, 0, 90, -90}}, {180, {180, 0, 90, -90}},
                 {-100, {90, -90, 0, 180}}, {200, {90, -90, 0, 180}}};
    for (const Case& c : cases) {
        MainWindow::SetDirection(c.north);
        MainWindow::GetXQVCameras(angle, distance, tilt, 1000, 3000, 500);
        EXPECT_EQ((std::array<float, 4>{angle[0], angle[1], angle[2], angle[3]}), c.angles)
            << "north " << c.north;
    }
    MainWindow::SetDirection(0);
    e2e::QuitRealWindow();
}

TEST(BoardPictures, TheMenuFillsTheFolderWithTheSixPictures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    // Flags 0 touch nothing; drawings only write no bitmaps and answer false.
    EXPECT_TRUE(MainWindow::XQVOutput(dir.path(), -1, -1, -1, 0, 0));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("パース図"))).exists());
    EXPECT_FALSE(MainWindow::XQVOutput(dir.path(), -1, -1, -1, 0, 2));
    KxVec3 eye{}, dir0{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &eye, &dir0, &fov, &bank, &dist, name);
    const int32_t projection = Kxi_GetProjectionMode(0, 0);
    ASSERT_TRUE(MainWindow::XQVOutput(dir.path(), -1, -1, -1, 0, 1));
    const QDir folder(dir.filePath(QStringLiteral("パース図")));
    for (const char* file : {"パース図.bmp", "正面図.bmp", "背面図.bmp", "右側面図.bmp", "左側面図.bmp",
                             "上面図.bmp"}) {
        const QImage image(folder.filePath(QString::fromUtf8(file)));
        EXPECT_EQ(image.size(), QSize(1000, 750)) << file;
    }
    // The perspective camera and projection are as they were.
    KxVec3 eye2{}, dir2{};
    Kxi_GetView(0, 0, &eye2, &dir2, &fov, &bank, &dist, name);
    EXPECT_FLOAT_EQ(eye2.x, eye.x);
    EXPECT_FLOAT_EQ(eye2.z, eye.z);
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), projection);

    // The menu item makes the pictures for the board side.
    auto& item = MainWindow::Menu(QStringLiteral("ExecuteXQVMenu"));
    ASSERT_TRUE(item.Visible() && item.Enabled());
    item.Action()->trigger();
    EXPECT_EQ(QImage(QDir(QW_MAIN::TempWorkDir)
                         .filePath(QStringLiteral("XQV/パース図/パース図.bmp")))
                  .size(),
              QSize(1000, 750));
    e2e::QuitRealWindow();
}

TEST(BoardPictures, AnEmptyModelHasNothingToHandOver) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    tltest::MessageBoxScript boxes({1});
    MainWindow::ExecuteXQVMenu_Click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "連携するデータがありません。");
    EXPECT_FALSE(MainWindow::XQVOutput(QDir::tempPath(), -1, -1, -1, 0, 1));
    e2e::QuitRealWindow();
}

} // namespace

// The board pictures on the real window with the sample room: "Vexboを起動(&V)..." fills the
// "パース図" folder with the perspective and the five parallel views at 1000 x 750; the names
// and cameras follow the floor-plan house and its north direction.
#include "RealWindow.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_board.h"
#include "output/XQVOutput.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <standins/path_programs.h>
#include <tlos/registry.h>
#include <tltest/responders.h>

#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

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

    // The pictures clip at 100 from the eye; the user's clipping is put back in either mode,
    // the fixed near clip being the automatic clipping's lower limit too.
    struct Clip {
        int32_t mode;
        float nearClip, farClip;
    } clips[] = {{0, 30, 90000}, {1, 250, 40000}};
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.mode);
        Kxi_SetFixedNearClip(c.nearClip);
        Kxi_SetFixedFarClip(c.farClip);
        Kxi_SetClippingMode(c.mode);
        ASSERT_TRUE(MainWindow::XQVOutput(dir.path(), -1, -1, -1, 0, 1));
        float nearAfter = 0, farAfter = 0;
        Kxi_GetNearClip(1, &nearAfter);
        Kxi_GetFarClip(1, &farAfter);
        EXPECT_EQ(Kxi_GetClippingMode(), c.mode);
        EXPECT_FLOAT_EQ(nearAfter, c.nearClip);
        EXPECT_FLOAT_EQ(farAfter, c.farClip);
    }

    // Flags 2 alone write the five line drawings under the view names and no pictures, and
    // answer false; the next export empties the folder first. A hidden perspective pane still
    // gives its picture of the model. The drawings show the building: the sample's parts
    // become walls of it.
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(0); ++i)
        Kxi_SetWorkPartsID(Kxi_GetChildPartsIndex(0, i), 0x10000001, 0);
    EXPECT_FALSE(MainWindow::XQVOutput(dir.path(), -1, -1, -1, 0, 2));
    for (const char* name : {"正面図", "背面図", "右側面図", "左側面図", "上面図"}) {
        const QFileInfo drawing(folder.filePath(QString::fromUtf8(name) + QStringLiteral(".dvo")));
        EXPECT_TRUE(drawing.exists() && drawing.size() > 0) << name;
    }
    EXPECT_TRUE(folder.entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty());

    view::SetPaneVisible(3, false);
    ASSERT_TRUE(MainWindow::XQVOutput(dir.path(), -1, -1, -1, 0, 1));
    EXPECT_TRUE(folder.entryList({QStringLiteral("*.dvo")}, QDir::Files).isEmpty())
        << "the folder holds the last export only";
    const QImage perspective(folder.filePath(QStringLiteral("パース図.bmp")));
    ASSERT_EQ(perspective.size(), QSize(1000, 750));
    QSet<QRgb> colours;
    for (int y = 0; y < perspective.height(); y += 10)
        for (int x = 0; x < perspective.width(); x += 10)
            colours.insert(perspective.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << "the model, not an empty pane";
    view::SetPaneVisible(3, true);
    e2e::QuitRealWindow();
}

// The board runner offers the installed board programs and names its data folder; the menu
// item puts the pictures there and starts the chosen program. Program 2 takes its data under a
// name and no line drawings.
TEST(BoardPictures, TheMenuHandsThePicturesToTheChosenBoardProgram) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add("boardprog"));
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const std::string apps = "SOFTWARE\\Vardello\\Boardflyer\\Applications\\";
    for (const char* number : {"0", "2"}) {
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE, apps + number, "Name",
                               std::string("ボード") + number);
        platform::RegSetString(platform::HKEY_LOCAL_MACHINE, apps + number, "Path",
                               programs.dir() + "/boardprog");
    }
    const QString folder = data.filePath(QStringLiteral("ボード データ"));
    platform::RegSetString(platform::HKEY_CURRENT_USER, "SOFTWARE\\Vardello\\Boardflyer",
                           "DataFolder", QFile::encodeName(folder).toStdString());
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    auto& item = MainWindow::Menu(QStringLiteral("ExecuteXQVMenu"));
    ASSERT_TRUE(item.Visible() && item.Enabled());
    struct Case {
        int row; // -1 cancels
        const char* typed;
        size_t calls;
    } cases[] = {{-1, "", 0}, {0, "", 1}, {1, "山田邸", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        bool windowEnabled = true;
        ui::ScopedModalRunner choose([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("BoardflyerSelectDialog"));
            windowEnabled = w.isEnabled();
            auto* list = d.findChild<QListWidget*>(QStringLiteral("ApplicationList"));
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("DataNameText"));
            EXPECT_EQ(list->count(), 2);
            if (c.row < 0) {
                d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
                return d.result();
            }
            list->setCurrentRow(c.row);
            EXPECT_EQ(name->isEnabled(), c.row == 1) << "a data name for program 2 only";
            name->setText(QString::fromUtf8(c.typed));
            d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            return d.result();
        });
        item.Action()->trigger();
        EXPECT_FALSE(windowEnabled) << "the window waits for the choice";
        EXPECT_TRUE(w.isEnabled());
        // The program is started and not waited for: its record comes when it has run.
        ASSERT_TRUE(tltest::WaitUntil([&] { return programs.Calls("boardprog").size() == c.calls; }, 10000)) << programs.Calls("boardprog").size();
        const auto calls = programs.Calls("boardprog");
        ASSERT_EQ(calls.size(), c.calls);
        if (c.calls) {
            EXPECT_EQ(calls.back(), std::vector<std::string>{"/T"});
        }
        if (c.row < 0)
            EXPECT_FALSE(QDir(folder).exists()) << "nothing made for a cancelled choice";
        else
            EXPECT_EQ(Channel().m_XQVSelectedApp, c.row == 0 ? 0 : 2);
    }
    EXPECT_EQ(QImage(QDir(folder).filePath(QStringLiteral("パース図/パース図.bmp"))).size(),
              QSize(1000, 750));
    EXPECT_EQ(QImage(QDir(folder).filePath(QStringLiteral("パース図/上面図.bmp"))).size(),
              QSize(1000, 750));

    e2e::QuitRealWindow();
}

TEST(BoardPictures, AnEmptyModelHasNothingToHandOver) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    tltest::MessageBoxScript boxes({1});
    MainWindow::ExecuteXQVMenu_Click();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "連携するデータがありません。");
    // With no board program installed the runner says so and nothing is made.
    tltest::MessageBoxScript none({1});
    EXPECT_FALSE(CommandForm::XQV3D());
    ASSERT_EQ(none.requests().size(), 1u);
    EXPECT_EQ(none.requests()[0].text, "プレゼンボードのプログラムがインストールされていません。");
    EXPECT_FALSE(MainWindow::XQVOutput(QDir::tempPath(), -1, -1, -1, 0, 1));

    // Asked all the same, the board request reports the failed output and tells no program.
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add("boardprog"));
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                           "SOFTWARE\\Vardello\\Boardflyer\\Applications\\1", "Path",
                           programs.dir() + "/boardprog");
    ui::ScopedModalRunner choose([&](QDialog& d) {
        d.findChild<QListWidget*>(QStringLiteral("ApplicationList"))->setCurrentRow(0);
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return d.result();
    });
    tltest::MessageBoxScript failed({1});
    EXPECT_FALSE(CommandForm::XQV3D());
    ASSERT_EQ(failed.requests().size(), 1u);
    EXPECT_EQ(failed.requests()[0].text, "プレゼンボード出力に失敗しました。");
    EXPECT_EQ(failed.requests()[0].title, "エラー");
    EXPECT_TRUE(programs.Calls("boardprog").empty());
    EXPECT_TRUE(MainWindowForm::Instance().isEnabled());
    e2e::QuitRealWindow();
}

} // namespace

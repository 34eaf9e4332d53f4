// The main window started on the sample model, four panes drawn by the engine and captured from
// the screen. Runs under a real X server (the xvfb label); TL_SCREENSHOT names where the picture
// is kept.
#include "../window/RealWindow.h"
#include "app/MainWindow_shell.h"
#include "app/OpenningForm.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/qw_main/command_line.h"
#include "ui/NaviInfoClass.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using namespace tessaline;

namespace {

void SetEnvironment(const char* name, int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}

// Model pixels: those that differ from the background, which the pane's top right corner shows
// (the caption sits at the top left, the axis indicator at the lower left).
int ModelPixels(const QImage& image, const QRect& area) {
    const QColor back = image.pixelColor(area.topRight() + QPoint(-2, 2));
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - back.red()) > 24 || std::abs(c.green() - back.green()) > 24 ||
                std::abs(c.blue() - back.blue()) > 24)
                ++count;
        }
    return count;
}

// Whether `area` of the shot shows one of the pictures, up to a small colour difference.
bool ShowsOneOf(const QImage& shot, const QRect& area, const QStringList& pictures) {
    for (const QString& path : pictures) {
        const QImage pic(path);
        if (pic.isNull() || pic.size() != area.size())
            continue;
        long diff = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                const QColor a = shot.pixelColor(area.topLeft() + QPoint(x, y)), b = pic.pixelColor(x, y);
                diff += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                        std::abs(a.blue() - b.blue());
            }
        if (diff <= long(pic.width()) * pic.height() * 6)
            return true;
    }
    return false;
}

TEST(MainWindowScreenshot, FourPanesShowTheSampleModel) {
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(TL_SAMPLE_MODEL)));
    qputenv("LANG", "ja_JP.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    // The program folder of the build tree, where the bars' pictures were rendered.
    e2e::SetProgramFolder(TL_DATA_DIR);
    SetEnvironment("SplitMode", 4);
    SetEnvironment("MainWindowTop", 0);
    SetEnvironment("MainWindowLeft", 0);
    SetEnvironment("MainWindowWidth", 1200);
    SetEnvironment("MainWindowHeight", 900);
    Shell().CommandLineArgs = {QStringLiteral("/direct"), QStringLiteral(TL_SAMPLE_MODEL)};
    OpenningForm::Instance().Load();
    ASSERT_TRUE(MainWindowForm::IsLoaded());
    ASSERT_TRUE(e2e::HandOver(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& window = MainWindowForm::Instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(Kxi_GetPartsNum(), 8) << "the root and the sample's room, table, four chairs and lamp";
    // Let the layout and the first paint events settle, then draw every pane afresh.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QW_MAIN::RedrawAllViews();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");
    QImage shot = onScreen ? window.screen()->grabWindow(0).toImage() : window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString keep = qEnvironmentVariable("TL_SCREENSHOT");
    if (!keep.isEmpty()) {
        QDir().mkpath(QFileInfo(keep).absolutePath());
        EXPECT_TRUE(shot.save(keep)) << keep.toStdString();
    }
    for (int16_t pane = 0; pane < 4; ++pane) {
        PictureBox& box = window.DrawAreaPicture(pane);
        ASSERT_TRUE(box.isVisible()) << "pane " << pane;
        const QPoint origin = onScreen ? box.mapToGlobal(QPoint(0, 0)) : box.mapTo(&window, QPoint(0, 0));
        const QRect area = QRect(origin, box.size()).intersected(shot.rect());
        ASSERT_GT(area.width() * area.height(), 10000) << "pane " << pane;
        EXPECT_GT(ModelPixels(shot, area), area.width() * area.height() / 10)
            << "pane " << pane << " shows too little of the model";
    }
    // The bars show their rendered pictures, not the faces drawn in their stead.
    controls::Bar3DCR3& bar = *MainWindow::Controls().MainToolBar;
    const QPoint barOrigin = onScreen ? bar.mapToGlobal(QPoint(0, 0)) : bar.mapTo(&window, QPoint(0, 0));
    int buttons = 0;
    for (int16_t item = 0; item < bar.ItemCount(); ++item) {
        if (bar.KindOf(item) != controls::Bar3DCR3::ItemKind::Button)
            continue;
        ++buttons;
        EXPECT_TRUE(ShowsOneOf(shot, bar.ItemRect(item).translated(barOrigin), bar.ItemPictures(item)))
            << "main toolbar item " << item;
    }
    EXPECT_GT(buttons, 20);

    // The navigation panel opened: every group's button shows its rendered picture.
    if (!Materials().NaviShown)
        MainWindow::NaviPaletteMenu_Click();
    ASSERT_TRUE(Materials().NaviShown);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    shot = onScreen ? window.screen()->grabWindow(0).toImage() : window.grab().toImage();
    if (!keep.isEmpty()) {
        QString navi = keep;
        navi.insert(navi.lastIndexOf(u'.'), QStringLiteral("-navi"));
        EXPECT_TRUE(shot.save(navi)) << navi.toStdString();
    }
    ASSERT_GT(Materials().NaviGroupCount, 0);
    for (int16_t g = 0; g < Materials().NaviGroupCount; ++g) {
        ImageControl& slot = MainWindow::Controls().NaviImage(g);
        const QPoint origin =
            onScreen ? slot.mapToGlobal(QPoint(0, 0)) : slot.mapTo(&window, QPoint(0, 0));
        const QString picture = NaviInfo().GetBmpFileName(Materials().NaviItems[size_t(g)].Name, 0,
                                                          QStringLiteral("d"));
        EXPECT_TRUE(ShowsOneOf(shot, QRect(origin, slot.size()), {picture}))
            << "navigation group " << g << " " << picture.toStdString();
    }
    MainWindow::Mai_ExecuteQuit(QString());
    Kxi_ReleaseSynchroObject();
}

} // namespace

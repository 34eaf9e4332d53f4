// Export > "CADデータ出力(&C)" on the real window with the sample room: the CAD file dialog's
// record, its settings under Environment, and the plan written as a DXF drawing that ezdxf reads.
#include "RealWindow.h"

#include "documents/MainWindow_outside.h"
#include "output/QW_PRINT_cad.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/settings.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

bool EnvPresent(const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    const bool present = Kxi_RegCheckValue(key, name) == 0;
    Kxi_RegCloseKey(key);
    return present;
}

TEST(CadExport, SettingsRecordDefaultsScaleAndTheSwitchThatGuardsTheDxfValues) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    QW_PRINT::CAD2DSettings s;
    s.Targets = 3;
    QW_PRINT::InitCAD2DSettings(s);
    EXPECT_EQ(s.Targets, 15) << "no dimension data";
    EXPECT_EQ(s.DimLineOn, 0);
    EXPECT_EQ(s.DXF, 1);
    EXPECT_EQ(s.ScaleUnit, 1);
    EXPECT_EQ(s.FileName[0], std::string(260, '\0'));

    struct Scale {
        int32_t unit;
        bool dxf;
        float factor;
    } scales[] = {{0, true, 1000.0f}, {1, true, 1.0f}, {2, true, 25.4f},
                  {3, true, 304.8f},  {5, true, 1.0f}, {3, false, 1.0f}};
    for (const Scale& c : scales)
        EXPECT_FLOAT_EQ(QW_PRINT::CAD2DScaleFactor(c.unit, c.dxf), c.factor) << c.unit;

    // North 0: the elevations map straight; north 90 turns them a quarter.
    struct Map {
        int32_t kind;
        double north;
        int32_t code, view;
    } maps[] = {{0, 0, 6, 0}, {1, 0, 2, 1}, {4, 0, 4, 4}, {1, 90, 3, 3}, {2, -170, 2, 1}};
    for (const Map& m : maps) {
        int32_t code = 0, view = 0;
        QW_PRINT::MapElevation(m.kind, m.north, code, view);
        EXPECT_EQ(code, m.code) << m.kind << " " << m.north;
        EXPECT_EQ(view, m.view) << m.kind << " " << m.north;
    }

    s.ScaleUnit = 3;
    s.ScaleValue = 2.5f;
    s.LayerName = 1;
    QW_PRINT::SaveCAD2DSettings(s);
    QW_PRINT::CAD2DSettings off;
    QW_PRINT::InitCAD2DSettings(off);
    off.DXF = 0;
    off.ScaleUnit = 0;
    QW_PRINT::SaveCAD2DSettings(off); // DXF off: scale and layer naming stay as stored
    QW_PRINT::CAD2DSettings back;
    QW_PRINT::InitCAD2DSettings(back);
    QW_PRINT::LoadCAD2DSettings(back);
    EXPECT_EQ(back.DXF, 0);
    EXPECT_EQ(back.ScaleUnit, 1) << "not read while DXF is off";
    e2e::SetEnvironmentValue("CAD2DDXF", 1);
    QW_PRINT::LoadCAD2DSettings(back);
    EXPECT_EQ(back.ScaleUnit, 3);
    EXPECT_FLOAT_EQ(back.ScaleValue, 2.5f);
    EXPECT_EQ(back.LayerName, 1);
    e2e::QuitRealWindow();
}

TEST(CadExport, ThePlanIsWrittenAsADxfDrawing) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const QString folder = QDir::temp().filePath(QStringLiteral("cad out"));
    QDir().mkpath(folder);
    Kxi_RegSetDefaultRoot(1);
    Kxi_RegDeleteValue(Kxi_RegOpenKey("Environment"), "CAD2DTargets");

    // Cancelled: nothing written, nothing stored.
    QString proposed;
    ui::ScopedModalRunner cancel([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("CAD2DFileDialog"));
        proposed = d.findChild<QLineEdit*>(QStringLiteral("FileNameText"))->text();
        d.findChild<QPushButton*>(QStringLiteral("2"))->click();
        return 2;
    });
    auto& plan = MainWindow::Menu(QStringLiteral("ExportCADMenu"), 0);
    plan.Action()->trigger();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/sample_room.dxf"))) << proposed.toStdString();
    EXPECT_FALSE(EnvPresent("CAD2DTargets"));

    // The default contents are the floor-plan house's; the sample room's furniture is asked for
    // as a user's earlier choice would be.
    e2e::SetEnvironmentValue("CAD2DTargets", 63);
    const QString target = QDir(folder).filePath(QStringLiteral("平面 図.dxf"));
    ui::ScopedModalRunner save([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("FileNameText"))->setText(target);
        d.findChild<QComboBox*>(QStringLiteral("ScaleUnitCombo"))->setCurrentIndex(0);
        d.findChild<QPushButton*>(QStringLiteral("1"))->click();
        return 1;
    });
    plan.Action()->trigger();
    ASSERT_TRUE(QFileInfo::exists(target));
    QW_PRINT::CAD2DSettings stored;
    QW_PRINT::InitCAD2DSettings(stored);
    QW_PRINT::LoadCAD2DSettings(stored);
    EXPECT_EQ(stored.ScaleUnit, 0) << "the settings are kept for the next export";
    EXPECT_EQ(stored.Targets, 63);

    QProcess audit;
    audit.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(DXF_ENTITIES_SCRIPT), target});
    ASSERT_TRUE(audit.waitForFinished(60000));
    EXPECT_EQ(audit.exitCode(), 0) << audit.readAllStandardError().toStdString();
    EXPECT_TRUE(audit.readAllStandardOutput().contains("\"LINE\"")) << "the room's lines";
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

} // namespace

// Export > "CADデータ出力(&C)" on the real window with the sample room: the CAD file dialog's
// record, its settings under Environment, and the plan written as a DXF drawing that ezdxf reads.
#include "RealWindowTest.h"

#include "documents/MainWindow_outside.h"
#include "output/QW_PRINT_board.h"
#include "output/QW_PRINT_cad.h"
#include "output/QW_PRINT_ortho.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d_suite.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace tessaline;

namespace {

bool EnvPresent(const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    const bool present = Kxi_RegCheckValue(key, name) == 0;
    Kxi_RegCloseKey(key);
    return present;
}

using CadExport = e2e::RealWindowTest;

// The widest span of the drawing's line ends (group codes 10 and 11) in a DXF file.
double DrawingWidth(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    double lo = 1e300, hi = -1e300;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const QByteArray code = lines[i].trimmed();
        if (code == "10" || code == "11") {
            const double x = lines[i + 1].trimmed().toDouble();
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    return hi - lo;
}

// A drawing's frame on paper (hundredths of a millimetre) written while the window shows
// centimetres or metres against the one written in millimetres. The writer's border is a few
// units of the drawing on each side: nothing in millimetres and centimetres, some 38 mm of
// paper each side in metres. A drawing of the wrong size is off by ten or a thousand times.
template <class FrameAt>
void ExpectTheFrameOfMillimetres(FrameAt frameAt) {
    const int32_t millimetres = frameAt(KX_UNIT_MM);
    ASSERT_GT(millimetres, 1000) << "the room is a few centimetres wide at 1/100";
    struct Row {
        int32_t displayUnit;
        const char* name;
        int32_t border;
    } rows[] = {{KX_UNIT_CM, "cm", 150}, {KX_UNIT_M, "m", 8000}};
    for (const Row& row : rows) {
        const int32_t frame = frameAt(row.displayUnit);
        EXPECT_GT(frame, millimetres - 150) << row.name;
        EXPECT_LT(frame, millimetres + row.border) << row.name;
    }
}

TEST_F(CadExport, SettingsRecordDefaultsScaleAndTheSwitchThatGuardsTheDxfValues) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    QW_PRINT::CAD2DSettings s;
    s.Targets = 3;
    QW_PRINT::InitCAD2DSettings(s);
    EXPECT_EQ(s.Targets, 15 | 0x20) << "no dimension data; without a floor-plan house its parts";
    {
        // A floor-plan house draws its own contents by default.
        const int32_t house = Kxi_CreateChildParts(0);
        ASSERT_GT(house, 0);
        ASSERT_EQ(Kxi_SetWizardEx(house, 2, "間取り", "", 4, "plan"), 0);
        QW_PRINT::CAD2DSettings withHouse;
        QW_PRINT::InitCAD2DSettings(withHouse);
        EXPECT_EQ(withHouse.Targets, 15);
        Kxi_DeleteParts(house);
    }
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

    // The writer's record: 24 bytes, JW_CAD and no layer naming while DXF is off, the drawing's
    // millimetres per unit, and 1 last.
    struct Options {
        int32_t dxf, unit, layerName;
        int32_t format;
        uint8_t layerBits;
        float scale;
    } options[] = {{1, 0, 1, 0, 1, 1.0f / 1000.0f}, {1, 3, 0, 0, 0, 1.0f / 304.8f},
                   {1, 5, 1, 0, 1, 1.0f},           {0, 3, 1, 1, 0, 1.0f},
                   {1, 2, 2, 0, 0, 1.0f / 25.4f}};
    for (const Options& c : options) {
        QW_PRINT::CAD2DSettings r;
        r.DXF = c.dxf;
        r.ScaleUnit = c.unit;
        r.LayerName = c.layerName;
        const WireDxfOptions o = QW_PRINT::CAD2DDxfOptions(r);
        EXPECT_EQ(o.size, 24) << c.dxf << " " << c.unit;
        EXPECT_EQ(o.format, c.format) << c.dxf << " " << c.unit;
        EXPECT_EQ(o.layerBits, c.layerBits) << c.dxf << " " << c.layerName;
        EXPECT_EQ(o.mask, 1);
        EXPECT_FLOAT_EQ(o.scale, c.scale) << c.dxf << " " << c.unit;
        EXPECT_EQ(o.option, 1);
    }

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

TEST_F(CadExport, ThePlanIsWrittenAsADxfDrawing) {
    ASSERT_TRUE(StartSample());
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

// The unit chosen is the drawing's: the sample's 4.5 m room is 4.5 units wide in metres, a
// thousand times that in millimetres, and in inches and feet the millimetres divided by theirs.
TEST_F(CadExport, TheDrawingIsWrittenInTheUnitChosen) {
    ASSERT_TRUE(StartSample());
    const QString folder = QDir::temp().filePath(QStringLiteral("cad units"));
    QDir().mkpath(folder);
    const auto& sel = CurrentSelection();
    double width[4] = {};
    for (int32_t unit = 0; unit < 4; ++unit) {
        QW_PRINT::CAD2DSettings s;
        QW_PRINT::InitCAD2DSettings(s);
        s.DXF = 1;
        s.ScaleUnit = unit;
        const QString path = QDir(folder).filePath(QStringLiteral("unit%1.dxf").arg(unit));
        ASSERT_EQ(QW_PRINT::ExportCAD2D(path, sel.LevelPart, sel.LayerPart, 0, s), 0) << unit;
        width[unit] = DrawingWidth(path);
    }
    EXPECT_GT(width[1], 4500.0) << "millimetres";
    EXPECT_LT(width[1], 6000.0) << "millimetres";
    EXPECT_NEAR(width[0], width[1] / 1000.0, 1e-3) << "metres";
    EXPECT_NEAR(width[2], width[1] / 25.4, 1e-2) << "inches";
    EXPECT_NEAR(width[3], width[1] / 304.8, 1e-2) << "feet";
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// The file's unit is the one chosen, not the window's: the room written in millimetres or in
// metres is as wide while the window shows millimetres, centimetres or metres.
TEST_F(CadExport, TheDrawingKeepsItsSizeInEveryDisplayUnit) {
    ASSERT_TRUE(StartSample());
    const QString folder = QDir::temp().filePath(QStringLiteral("cad display units"));
    QDir().mkpath(folder);
    const auto& sel = CurrentSelection();
    auto widthAt = [&](int32_t displayUnit, int32_t scaleUnit) {
        Kxi_SetUnit(displayUnit);
        QW_PRINT::CAD2DSettings s;
        QW_PRINT::InitCAD2DSettings(s);
        s.DXF = 1;
        s.ScaleUnit = scaleUnit;
        const QString path =
            QDir(folder).filePath(QStringLiteral("u%1_%2.dxf").arg(displayUnit).arg(scaleUnit));
        const int32_t code = QW_PRINT::ExportCAD2D(path, sel.LevelPart, sel.LayerPart, 0, s);
        Kxi_SetUnit(KX_UNIT_MM);
        return code == 0 ? DrawingWidth(path) : -1.0;
    };
    const double millimetres = widthAt(KX_UNIT_MM, 1);
    ASSERT_GT(millimetres, 4500.0);
    struct Row {
        int32_t displayUnit;
        const char* name;
    } rows[] = {{KX_UNIT_MM, "mm"}, {KX_UNIT_CM, "cm"}, {KX_UNIT_M, "m"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(widthAt(row.displayUnit, 1), millimetres, 0.5) << "written in millimetres";
        EXPECT_NEAR(widthAt(row.displayUnit, 0), millimetres / 1000.0, 1e-3) << "in metres";
    }
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// The plan printed at 1/100 takes as much paper in every display unit: the drawing's frame, in
// hundredths of a millimetre, is that of the room in millimetres.
TEST_F(CadExport, ThePrintedPlanKeepsItsPaperSizeInEveryDisplayUnit) {
    ASSERT_TRUE(StartSample());
    QTemporaryDir dir;
    const auto& sel = CurrentSelection();
    auto frameAt = [&](int32_t displayUnit) {
        Kxi_SetUnit(displayUnit);
        QW_PRINT::OrthoPrintSettings s;
        QW_PRINT::InitPrintSettings(s);
        s.Scale = 100;
        s.Contents = 63; // the sample room's furniture as well: it has no floor-plan house
        WireOutputResult result{};
        const int32_t code = QW_PRINT::MakeWireImageFile(
            dir.filePath(QStringLiteral("plan%1.emf").arg(displayUnit)), sel.LevelPart,
            sel.LayerPart, 0, s, result, true);
        Kxi_SetUnit(KX_UNIT_MM);
        return code == 0 ? result.frameWidth : -1000 + code;
    };
    ExpectTheFrameOfMillimetres(frameAt);
    e2e::QuitRealWindow();
}

// The board drawings of the exchange folder are at 1/100 in every display unit: the plan's
// frame in the picture's header (hundredths of a millimetre) is as wide in centimetres as in
// millimetres, and no more than the writer's border wider in metres.
TEST_F(CadExport, TheBoardPlanKeepsItsScaleInEveryDisplayUnit) {
    ASSERT_TRUE(StartSample());
    QTemporaryDir dir;
    ASSERT_EQ(Kxi_SetWorkPartsID(1, 0x10000009, 0), 0);
    auto frameAt = [&](int32_t displayUnit) {
        Kxi_SetUnit(displayUnit);
        QW_PRINT::BoardDrawingSettings settings;
        settings.BoardHeader = 0;
        const QString path = dir.filePath(QStringLiteral("board%1.emf").arg(displayUnit));
        const int32_t code =
            QW_PRINT::WriteBoardDrawing(path, 0, 0, 0, 0, true, false, true, settings);
        Kxi_SetUnit(KX_UNIT_MM);
        QFile f(path);
        if (code != 0 || !f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray header = f.read(40);
        if (header.size() < 40)
            return -1;
        int32_t left = 0, right = 0;
        std::memcpy(&left, header.constData() + 24, 4);
        std::memcpy(&right, header.constData() + 32, 4);
        return right - left;
    };
    ExpectTheFrameOfMillimetres(frameAt);
    e2e::QuitRealWindow();
}

// The dialog's layer box says what it does: ticked, the layers are named by their numbers (the
// walls' 300), else by what they hold (躯体).
TEST_F(CadExport, TheLayerBoxNamesTheLayersByNumber) {
    ASSERT_TRUE(StartSample());
    const QString folder = QDir::temp().filePath(QStringLiteral("cad layers"));
    QDir().mkpath(folder);
    auto& plan = MainWindow::Menu(QStringLiteral("ExportCADMenu"), 0);
    for (const bool ticked : {true, false}) {
        const QString target = QDir(folder).filePath(ticked ? QStringLiteral("n.dxf")
                                                            : QStringLiteral("t.dxf"));
        bool found = false;
        ui::ScopedModalRunner save([&](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("FileNameText"))->setText(target);
            for (QCheckBox* box : d.findChildren<QCheckBox*>())
                if (box->text() == QStringLiteral("レイヤー名を番号にする")) {
                    box->setChecked(ticked);
                    found = true;
                }
            d.findChild<QPushButton*>(QStringLiteral("1"))->click();
            return 1;
        });
        plan.Action()->trigger();
        ASSERT_TRUE(found) << "no box reads レイヤー名を番号にする";
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_EQ(text.contains("\n300\r\n") || text.contains("\n300\n"), ticked);
        EXPECT_EQ(text.contains(QStringLiteral("躯体").toUtf8()) ||
                      text.contains(QByteArray("\x8b\xeb\x91\xcc")),
                  !ticked);
    }
    e2e::QuitRealWindow();
    QDir(folder).removeRecursively();
}

// Every view proposes the model's name; a second view saved there asks before it replaces the
// first drawing. No keeps the plan and brings the dialog back on the same name for another one.
TEST_F(CadExport, ASecondViewAtTheProposedNameAsksBeforeReplacingTheFirst) {
    ASSERT_TRUE(StartSample());
    e2e::SetEnvironmentValue("CAD2DTargets", 63);
    // Each showing of the dialog: the name it proposes; saved at that name, or cancelled.
    QStringList shown;
    auto run = [&](int16_t view, std::vector<bool> saves) {
        shown.clear();
        ui::ScopedModalRunner runner([&](QDialog& d) {
            shown << d.findChild<QLineEdit*>(QStringLiteral("FileNameText"))->text();
            const bool save = shown.size() <= int(saves.size()) && saves[size_t(shown.size() - 1)];
            d.findChild<QPushButton*>(save ? QStringLiteral("1") : QStringLiteral("2"))->click();
            return d.result();
        });
        MainWindow::Menu(QStringLiteral("ExportCADMenu"), view).Action()->trigger();
    };
    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    run(0, {true});
    ASSERT_EQ(shown.size(), 1);
    const QString plan = shown[0];
    ASSERT_TRUE(plan.endsWith(QStringLiteral("/sample_room.dxf"))) << plan.toStdString();
    const QByteArray planBytes = bytes(plan);
    ASSERT_FALSE(planBytes.isEmpty());

    {
        tltest::MessageBoxScript no({platform::IDNO});
        run(1, {true, false});
        ASSERT_EQ(no.requests().size(), 1u);
        EXPECT_EQ(QString::fromStdString(no.requests()[0].text),
                  QStringLiteral("同名ファイルが存在します。上書きしますか？"));
        EXPECT_EQ(no.requests()[0].style & 0xF0F, platform::MB_YESNO | platform::MB_DEFBUTTON2);
        EXPECT_EQ(shown, QStringList({plan, plan}))
            << "the east elevation proposes the model's name, and after no the same again";
        EXPECT_EQ(bytes(plan), planBytes) << "the plan was replaced without the user's yes";
    }
    {
        tltest::MessageBoxScript yes({platform::IDYES});
        run(1, {true});
        EXPECT_EQ(yes.requests().size(), 1u);
        EXPECT_EQ(shown.size(), 1);
        const QByteArray east = bytes(plan);
        EXPECT_FALSE(east.isEmpty());
        EXPECT_NE(east, planBytes) << "yes writes the east elevation over the plan";
    }
    e2e::QuitRealWindow();
}

// Saving where the dialog proposes, in a documents folder a new user does not have yet, and at
// a typed name, writes the drawing with its folders made; what cannot be written is reported.
TEST_F(CadExport, TheProposedAndTypedPathsGetTheirFoldersAndFailuresAreReported) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    const QString documents = Shell().PersonalDir;
    ASSERT_FALSE(documents.isEmpty());
    QDir(documents).removeRecursively();
    auto save = [](const QString& typed) {
        QString proposed;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileNameText"));
            proposed = name->text();
            if (!typed.isNull())
                name->setText(typed);
            d.findChild<QPushButton*>(QStringLiteral("1"))->click();
            return 1;
        });
        MainWindow::Menu(QStringLiteral("ExportCADMenu"), 0).Action()->trigger();
        return proposed;
    };
    tltest::MessageBoxScript none;
    const QString proposed = save(QString());
    EXPECT_TRUE(none.requests().empty()) << none.requests()[0].text;
    EXPECT_TRUE(QFileInfo::exists(proposed)) << proposed.toStdString();
    EXPECT_TRUE(proposed.startsWith(documents));

    struct Case {
        QString typed, written;
    } cases[] = {
        {QDir::home().filePath(QStringLiteral("図面/新規/plan.dxf")),
         QDir::home().filePath(QStringLiteral("図面/新規/plan.dxf"))},
        {QStringLiteral("~/図面2/east"), QDir::home().filePath(QStringLiteral("図面2/east.dxf"))},
        {QStringLiteral("north plan"), QDir(documents).filePath(QStringLiteral("north plan.dxf"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        save(c.typed);
        EXPECT_TRUE(QFileInfo::exists(c.written));
    }
    // A folder that cannot be made, and a drawing of nothing, are each told.
    tltest::MessageBoxScript boxes({1, 1});
    save(QStringLiteral("/proc/no such folder/x.dxf"));
    e2e::SetEnvironmentValue("CAD2DTargets", 0);
    save(QDir::home().filePath(QStringLiteral("empty.dxf")));
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
              QStringLiteral("CADデータを出力できませんでした。\n保存先のフォルダを作成できません。\n/proc/no such folder"));
    EXPECT_EQ(QString::fromStdString(boxes.requests()[1].text),
              QStringLiteral("CADデータを出力できませんでした。\n出力する図形がありません。"));
    EXPECT_FALSE(QFileInfo::exists(QDir::home().filePath(QStringLiteral("empty.dxf"))));
    e2e::QuitRealWindow();
}

} // namespace

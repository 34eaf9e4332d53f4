// The model's wizard data list: one entry per named wizard id, and the hand-off position that
// picks a part from it.
#include "RealWindow.h"

#include "documents/CurtainWizard.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/WizListForm.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_REG.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>

#include <qtforms/MenuItem.h>
#include <tlos/profile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

void RegisterWizard(const char* sub, int32_t id, const char* name, const char* exe) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey((std::string("WIZARD\\") + sub).c_str());
    Kxi_RegSetValueLong(key, "WizardID", id);
    Kxi_RegSetValueString(key, "WizardName", name);
    Kxi_RegSetValueString(key, "ExePath", exe);
    Kxi_RegCloseKey(key);
}

TEST(WizardData, OneEntryPerNamedWizardAndTheHandedOverPosition) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    RegisterWizard("curtain", 7, "カーテン", "/opt/wizards/curtain");
    RegisterWizard("stairs", 9, "階段", "/opt/wizards/stairs");
    const int32_t a = Kxi_CreateChildParts(0), b = Kxi_CreateChildParts(0),
                  c = Kxi_CreateChildParts(0), d = Kxi_CreateChildParts(0);
    Kxi_SetWizard(a, 7, "カーテン", "/opt/wizards/curtain", "");
    Kxi_SetWizard(b, 7, "カーテン", "/opt/wizards/curtain", ""); // the same id again
    Kxi_SetWizard(c, 55, "unknown", "/opt/x", "");               // not in the table
    Kxi_SetWizard(d, 9, "階段", "/opt/wizards/stairs", "");
    // Four parts give two entries: a opens the entry for id 7, b repeats that id, c's id 55 is not
    // registered, and d opens the entry for id 9.
    ASSERT_EQ(WizListForm::LoadWizardDataList(), 2);
    EXPECT_EQ(Docs().WizList.Entries[0].Part, a);
    EXPECT_EQ(Docs().WizList.Entries[0].Program, QStringLiteral("/opt/wizards/curtain"));
    EXPECT_EQ(Docs().WizList.Entries[1].Part, d);
    // Positions count from 0, so with two entries only 0 and 1 name a part. The position just past
    // the end and a negative one both give -1.
    EXPECT_EQ(WizListForm::GetWizardPartsIndex(1), d);
    EXPECT_EQ(WizListForm::GetWizardPartsIndex(2), -1);
    EXPECT_EQ(WizListForm::GetWizardPartsIndex(-1), -1);

    // A handed-over position becomes the part to re-edit; an empty program is filled from the
    // engine's table.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("ExchangeInfo");
    // This is a position in the wizard list, not a part number: 1 names the second entry, which is
    // d.
    Kxi_RegSetValueLong(key, "TargetParts", 1);
    Kxi_RegSetValueString(key, "WizardName", "");
    Kxi_RegSetValueString(key, "WizardExeName", "");
    Kxi_RegCloseKey(key);
    // The id is put in place before the read. Id 9 is the stairs wizard registered above, whose
    // name and program are expected in place of the two empty strings.
    Shell().Exchange.WizardID = 9;
    QW_REG::ReadWizardExchangeInfo();
    EXPECT_EQ(Shell().Exchange.ReEditPart, d);
    EXPECT_EQ(Shell().Exchange.WizardName, QStringLiteral("階段"));
    EXPECT_EQ(Shell().Exchange.WizardExeName, QStringLiteral("/opt/wizards/stairs"));
    e2e::QuitRealWindow();
}

TEST(WizardData, TheReEditHandOffTakesTheSelectedPartsRecord) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const int32_t part = Kxi_CreateChildParts(0);
    Kxi_SetWizard(part, 7, "カーテン", "/opt/wizards/curtain", "");
    // The hand-off is called without a part, so the selection has to be set first.
    CurrentSelection().SelectedPart = part;
    const QString script = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~QWWIZ.QWS"));
    {
        // The inner block closes the file before the hand-off is prepared, so the stale script is
        // on disk and no longer held open.
        QFile stale(script);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
    }
    MainWindow::Mai_PreBackWizard();
    const auto& h = MainWindow::HandOff();
    EXPECT_FALSE(QFileInfo::exists(script)) << "a script left from before is gone";
    EXPECT_EQ(h.ScriptPath, script);
    EXPECT_TRUE(h.ParameterPath.endsWith(QStringLiteral("~QWWIZ.QWP")));
    EXPECT_EQ(h.WizardId, 7);
    EXPECT_EQ(h.WizardName, QStringLiteral("カーテン"));
    EXPECT_EQ(h.ProgramPath, QStringLiteral("/opt/wizards/curtain"));
    e2e::QuitRealWindow();
}

// The curtain wizard's entry follows the wizard being installed; the wizard menu switch of the
// settings does not hide it.
TEST(WizardData, TheCurtainEntryIsOfferedWhenTheWizardIsInstalled) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    // The order of the cases matters: a registration is not undone between them, so "not
    // installed" has to come first.
    struct Case {
        const char* what;
        bool installed;
        int32_t menuSwitch;
    } cases[] = {{"not installed", false, 1},
                 {"installed", true, 1},
                 {"installed, wizard menu switched off", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.installed)
            RegisterWizard("curtain", 42, MainWindow::kCurtainWizardName, "/opt/wizards/drapewiz");
        Shell().WizardMenuSwitch = c.menuSwitch;
        MainWindow::BuildCurtainWizardMenu();
        // The separator follows the same rule as the entry. In the last case the switch is 0, yet
        // both stay visible and enabled.
        for (const char* name : {"SeparatorWizard", "CurtainWizardMenu"}) {
            EXPECT_EQ(MainWindow::Menu(QString::fromLatin1(name)).Visible(), c.installed) << name;
            EXPECT_EQ(MainWindow::Menu(QString::fromLatin1(name)).Enabled(), c.installed) << name;
        }
    }
    e2e::QuitRealWindow();
}

// The curtain wizard reads the window's sizes in millimetres, whatever unit the model is shown in.
TEST(WizardData, TheCurtainWindowGoesToTheWizardInMillimetresInEveryUnit) {
    // perMm is the number of model units in one millimetre: a width of 800 mm is entered as 800,
    // 80 or 0.8.
    struct Row {
        int32_t unit;
        float perMm;
    };
    // Filled by the millimetre row, which therefore has to run first; the other rows are compared
    // with it.
    double sillInMm = -1;
    for (const Row r : {Row{KX_UNIT_MM, 1}, Row{KX_UNIT_CM, 0.1f}, Row{KX_UNIT_M, 0.001f}}) {
        SCOPED_TRACE(r.unit);
        ASSERT_TRUE(e2e::StartRealWindow(QString()));
        Kxi_SetUnit(r.unit);
        ASSERT_TRUE(QDir().mkpath(MainWindow::CurtainHandOffFolder()));
        // A window 800 wide, 100 deep and 1200 high, lifted 900 above the floor.
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 none{0, 0, 0}, one{1, 1, 1}, size{800 * r.perMm, 100 * r.perMm, 1200 * r.perMm},
            lift{0, 0, 900 * r.perMm};
        // The size is held by the shape alone; the part below adds only the lift, with a scale of
        // one.
        Kxi_SetShapeOffset(model, shape, &none, &none, &size);
        Kxi_FixShape(model, shape);
        Kxi_SetPartsOffset(part, &lift, &none, &one);
        ASSERT_TRUE(MainWindow::WriteRoomInfo(part));
        const std::string ini =
            QDir(MainWindow::CurtainHandOffFolder())
                .filePath(QStringLiteral("RoomInfo.ini"))
                .toStdString();
        // A missing key reads as -1 and fails the comparison, where an empty text would make
        // std::stod throw.
        auto read = [&](const char* key) {
            return std::stod(platform::IniGetString(ini, "Window", key, "-1"));
        };
        // The tolerance is in millimetres. A width left in metres would read 0.8 and miss by far.
        EXPECT_NEAR(read("Width"), 800, 0.11);
        EXPECT_NEAR(read("Depth"), 100, 0.11);
        EXPECT_NEAR(read("Height"), 1200, 0.11);
        const double sill = read("SillHeight");
        EXPECT_GT(sill, 100);
        if (r.unit == KX_UNIT_MM)
            sillInMm = sill;
        else
            EXPECT_NEAR(sill, sillInMm, 0.11);
        // The unit is engine-wide, so it goes back to millimetres before the window quits.
        Kxi_SetUnit(KX_UNIT_MM);
        e2e::QuitRealWindow();
    }
}

} // namespace

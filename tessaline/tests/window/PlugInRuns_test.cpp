// A plug-in on the real window with the sample room: its entry in "基本形状入力(&S)", the box its
// scene script makes at (0, -10000, 0) as one undo record, and the renewal from the parts
// property sheet's wizard button in place. The plug-in stands in as a small program entered
// under the engine's "PLUGIN" key that writes a scene script made with the script library.
#include "RealWindow.h"

#include "../documents/BoxScript.h"

#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaline;
using tessaline::testing_docs::BoxScript;

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void RegisterPlugIn(const char* name, int32_t id, const QString& exe, int32_t count = 1) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("PLUGIN");
    Kxi_RegSetValueLong(key, "PluginNum", count);
    Kxi_RegCloseKey(key);
    key = Kxi_RegOpenKey((std::string("PLUGIN\\") + name).c_str());
    Kxi_RegSetValueLong(key, "PluginID", id);
    Kxi_RegSetValueString(key, "PluginName", name);
    Kxi_RegSetValueString(key, "ExePath", QFile::encodeName(exe).constData());
    Kxi_RegCloseKey(key);
}

// A plug-in program in a folder with a blank, handed its three files as arguments: it gives
// back the scene script of dir's "scene.qws". Empty when it could not be written.
QString WriteBoxPlugIn(const QTemporaryDir& dir) {
    const QString folder = dir.filePath(QStringLiteral("plug ins"));
    QDir().mkpath(folder);
    const QString exe = QDir(folder).filePath(QStringLiteral("box plug"));
    const QString scene = dir.filePath(QStringLiteral("scene.qws"));
    if (!WriteFile(exe, "#!/bin/sh\ncp '" + QFile::encodeName(scene) + "' \"$1\"\n") ||
        !QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        !WriteFile(scene, BoxScript(1, 1, 2)))
        return {};
    return exe;
}

TEST(PlugInRuns, ThePlugInsBoxArrivesAtItsPlaceAndTheSheetRenewsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = WriteBoxPlugIn(dir), scene = dir.filePath(QStringLiteral("scene.qws"));
    ASSERT_FALSE(exe.isEmpty());

    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    RegisterPlugIn("箱", 9, exe);
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    auto& item = MainWindow::Menu(QStringLiteral("ModelPlugIn"), 0);
    ASSERT_EQ(item.Caption(), QStringLiteral("箱"));
    ASSERT_TRUE(item.Visible());
    auto& sel = CurrentSelection();
    item.Action()->trigger();
    const int32_t made = sel.SelectedPart;
    ASSERT_GT(made, 0);
    KxVec3 pos{}, rot{}, size{};
    Kxi_GetPartsOffset(made, &pos, &rot, &size);
    EXPECT_FLOAT_EQ(pos.x, 0);
    EXPECT_FLOAT_EQ(pos.y, -10000);
    EXPECT_FLOAT_EQ(pos.z, 0);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("形状作成"));
    EXPECT_TRUE(w.isVisible());

    // The sheet's wizard button runs the plug-in again on the part, in place.
    const KxVec3 at{1200, -3000, 0}, turned{0, 0, 45};
    Kxi_SetPartsOffset(made, &at, &turned, &size);
    ASSERT_TRUE(WriteFile(scene, BoxScript(2, 1, 1)));
    MainWindow::Mai_AllocateObject(made, -1, -1, -1);
    auto& sheet = Prt_AllocateForm::Instance();
    ASSERT_TRUE(sheet.isVisible());
    ASSERT_TRUE(sheet.WizardCmd->isEnabled());
    auto& handOff = MainWindow::HandOff();
    handOff.WizardId = 0;
    handOff.WizardName.clear();
    handOff.ProgramPath.clear();
    sheet.WizardCmd->click();
    // The renewed part's plug-in becomes the window's current wizard.
    EXPECT_EQ(handOff.WizardId, 9);
    EXPECT_EQ(handOff.WizardName, QStringLiteral("箱"));
    EXPECT_EQ(handOff.ProgramPath, exe);
    const int32_t renewed = sel.SelectedPart;
    EXPECT_NE(renewed, made);
    EXPECT_LT(Kxi_GetPartsDisp(made, nullptr), 0) << "the old part is replaced";
    KxVec3 p2{}, r2{}, s2{};
    Kxi_GetPartsOffset(renewed, &p2, &r2, &s2);
    EXPECT_FLOAT_EQ(p2.x, 1200);
    EXPECT_FLOAT_EQ(p2.y, -3000);
    EXPECT_FLOAT_EQ(r2.z, 45);
    EXPECT_EQ(Kxi_GetWizardID(renewed), 9);
    EXPECT_TRUE(w.isVisible());
    e2e::QuitRealWindow();
}

// Every plug-in of the menu runs, not only the first: the later entries are made when the
// menu is filled, after the form's own items.
TEST(PlugInRuns, ALaterPlugInOfTheMenuRunsToo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = WriteBoxPlugIn(dir);
    ASSERT_FALSE(exe.isEmpty());
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    RegisterPlugIn("箱", 9, exe, 2);
    RegisterPlugIn("３Ｄ文字プラグイン", 10, exe, 2);
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    ASSERT_TRUE(MainWindow::HasMenu(QStringLiteral("ModelPlugIn"), 1));
    auto& item = MainWindow::Menu(QStringLiteral("ModelPlugIn"), 1);
    ASSERT_EQ(item.Caption(), QStringLiteral("３Ｄ文字プラグイン"));
    ASSERT_TRUE(item.Visible());
    const int32_t before = CurrentSelection().SelectedPart;
    item.Action()->trigger();
    const int32_t made = CurrentSelection().SelectedPart;
    EXPECT_GT(made, 0);
    EXPECT_NE(made, before);
    EXPECT_EQ(Kxi_GetWizardID(made), 10);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("形状作成"));
    e2e::QuitRealWindow();
}

} // namespace

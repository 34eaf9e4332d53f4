// Plug-in shapes: the list under "PLUGIN", the choice and its command line, the creation from
// the script a fake plug-in program writes, and the run again of a shape's plug-in.
#include "../documents/BoxScript.h"
#include "../documents/DocsFixture.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartsState.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/Mdl_PluginForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_PROC.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/UiState.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <scriptobj/scriptobj.h>
#include <tltest/responders.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QListWidget>
#include <QPushButton>

using namespace tessaline;
using namespace tessaline::testing_docs;
using namespace scriptobj;

namespace {

class Plugins : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        Mdl_PluginForm::ForgetPluginInfo();
        Kxi_RegDeleteKey("PLUGIN");
        QDir().mkpath(Shell().TempWorkDir);
        fake = File(QStringLiteral("fakeplugin.sh"));
        args = File(QStringLiteral("args.txt"));
        scene = File(QStringLiteral("scene.qws"));
        WriteFake();
    }
    // A program that records its arguments, copies the prepared script to the first one when
    // there is one, and writes its parameters to the second.
    void WriteFake() {
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n"
                               "[ -f '%2' ] && cp '%2' \"$1\"\necho params > \"$2\"\n")
                    .arg(args, scene)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A script of one part holding a box 1 x 1 x 2 metres.
    void WriteScene() {
        QFile f(scene);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testing_docs::BoxScript(1, 1, 2, "plug"));
    }
    static void Register(int32_t count, std::initializer_list<std::pair<const char*, int32_t>> subkeys,
                         const QString& exe) {
        SetRegLong("PLUGIN", "PluginNum", count);
        for (const auto& [name, id] : subkeys) {
            const QByteArray key = QByteArray("PLUGIN\\") + name;
            SetRegLong(key.constData(), "PluginID", id);
            SetRegText(key.constData(), "PluginName", QStringLiteral("名前") + QString::fromLatin1(name));
            SetRegText(key.constData(), "ExePath", exe);
            SetRegText(key.constData(), "IconPath", QString());
        }
    }
    QStringList Args() const {
        QFile f(args);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The plug-in shape command, confirmed with OK on the list's first plug-in.
    static void CreateWithTheFirstPlugin() {
        ui::ScopedModalRunner runner([](QDialog& d) {
            static_cast<Mdl_PluginForm&>(d).OKCmd->click();
            return 1;
        });
        MainWindow::ModelCreate_Click(11);
    }
    QString fake, args, scene;
};

TEST_F(Plugins, TheListFollowsTheRegistryAndTheChoiceGivesTheCommandLine) {
    Register(5, {{"A", 7}, {"B", 8}}, QStringLiteral("/opt/plug/b"));
    // A count above the subkeys takes the subkeys there are.
    ASSERT_TRUE(Mdl_PluginForm::Mdl_LoadPluginInfo());
    ASSERT_EQ(Mdl_PluginForm::Entries().size(), 2u);
    EXPECT_EQ(Mdl_PluginForm::Entries()[0].name, QStringLiteral("名前A"));
    struct Case {
        int row;
        bool ok;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        QString exe, script, name, line;
        int32_t id = 0;
        QStringList shown;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<Mdl_PluginForm&>(d);
            for (int i = 0; i < f.PluginNameList->count(); ++i)
                shown << f.PluginNameList->item(i)->text();
            EXPECT_EQ(f.PluginNameList->currentRow(), 0);
            f.PluginNameList->setCurrentRow(c.row);
            (c.ok ? f.OKCmd : f.CancelCmd)->click();
            return c.ok ? 1 : 0;
        });
        EXPECT_EQ(Mdl_PluginForm::PluginSelect(exe, script, id, name, line), c.ok ? 1 : 0);
        EXPECT_EQ(shown, QStringList({QStringLiteral("名前A"), QStringLiteral("名前B")}));
        EXPECT_EQ(id, c.row == 1 ? 8 : 7);
        EXPECT_EQ(script, QStringLiteral("~QWPLG.QWS"));
        EXPECT_EQ(line, QW_PROC::PlugInCommandLine(QStringLiteral("/opt/plug/b"),
                                                   QW_PROC::PlugInParameterPath()));
    }
    // The parameter check: an unknown ID is not installed; a known one gives its program.
    QString name = QStringLiteral("old"), exe = QStringLiteral("/old/path");
    EXPECT_FALSE(Mdl_PluginForm::Mdl_CheckPluginExist(99, name, exe));
    EXPECT_TRUE(Mdl_PluginForm::Mdl_CheckPluginExist(7, name, exe));
    EXPECT_EQ(exe, QStringLiteral("/opt/plug/b"));
}

TEST_F(Plugins, ThePluginsScriptBecomesAPluginShapeThatItsPluginEditsAgain) {
    WriteScene();
    Register(1, {{"P", 42}}, fake);
    // A handle picked on the object before belongs to that object, not to the new shape.
    Parts().PickedHandle = 2;
    CreateWithTheFirstPlugin();
    const auto& sel = CurrentSelection();
    ASSERT_TRUE(sel.HasShape()) << "the script was loaded into a new shape";
    EXPECT_EQ(Parts().PickedHandle, -1);
    EXPECT_EQ(Undo().UndoType(1), 26) << "the plug-in's own kind of shape record";
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("形状作成"));
    EXPECT_EQ(Kxi_GetShapeType(sel.ShapeModel, sel.ShapeNumber), 11);
    EXPECT_GT(Kxi_GetPrimitiveListNum(sel.ShapeModel, sel.ShapeNumber), 0);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
    // The menu item stays the creation command under way, as an item made at once does: a
    // drop or Esc ends it as any creation.
    EXPECT_EQ(sel.ModelCreateIndex, 11);
    const QStringList first = Args();
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], QW_PROC::PlugInScriptPath());
    EXPECT_EQ(first[1], QW_PROC::PlugInParameterPath());
    EXPECT_EQ(first[2], QW_PROC::PlugInOptionPath());

    // Run again: the kept parameters go to the work folder, a stale option file is removed
    // first, and the shape stays as it was.
    QFile::remove(args);
    QFile stale(QW_PROC::PlugInOptionPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    const int32_t lists = Kxi_GetPrimitiveListNum(sel.ShapeModel, sel.ShapeNumber);
    QFile::remove(scene);
    // Through the property command, as Ctrl+E reaches it.
    MainWindow::StartAllocateSelection();
    EXPECT_EQ(Args().size(), 3);
    EXPECT_FALSE(Ui().LayerControlsLocked) << "nothing is left open to unlock them";
    EXPECT_EQ(sel.OpenShapeDialog, -1);
    EXPECT_FALSE(QFile::exists(QW_PROC::PlugInOptionPath()));
    EXPECT_EQ(Kxi_GetPrimitiveListNum(sel.ShapeModel, sel.ShapeNumber), lists);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);

    // Uninstalled, the plug-in is not run and the user is told; nothing more happens: the
    // command mode and the open dialog's kind stay as they were.
    Kxi_RegDeleteKey("PLUGIN");
    Mdl_PluginForm::ForgetPluginInfo();
    QFile::remove(args);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    SetShapeDialogKind(11);
    tltest::MessageBoxScript boxes({1});
    Mdl_PluginForm::PluginShowPanel();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "このパーツを作成したプラグインがインストールされていないため、編集は行えません。");
    EXPECT_TRUE(Args().isEmpty());
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(View().ShapeDialogKind, 11);
}

// A shape made by the menu at once, or from a plug-in's script, is a change the quit must ask
// about even when the engine takes no undo record of it (undo switched off).
TEST_F(Plugins, AShapeMadeWithoutAnUndoRecordStillMarksTheModelChanged) {
    WriteScene();
    Register(1, {{"P", 42}}, fake);
    const struct {
        const char* name;
        int16_t index;
    } rows[] = {{"floor at once", 0}, {"box at once", 4}, {"plug-in", 11}};
    Shapes().ModelCreateMethod = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MarkUnmodified();
        Undo().SetEnabled(false);
        {
            ui::ScopedModalRunner runner([](QDialog& d) {
                static_cast<Mdl_PluginForm&>(d).OKCmd->click();
                return 1;
            });
            MainWindow::ModelCreate_Click(r.index);
        }
        Undo().SetEnabled(true);
        ASSERT_TRUE(CurrentSelection().HasShape());
        EXPECT_EQ(Shell().EditFlag, 1);
    }
    Shapes().ModelCreateMethod = 1;
}

TEST_F(Plugins, APluginThatWritesNoScriptMakesNoShape) {
    Register(1, {{"P", 42}}, fake);
    CreateWithTheFirstPlugin();
    EXPECT_FALSE(CurrentSelection().HasShape());
    EXPECT_EQ(Args().size(), 3) << "the plug-in ran";
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
}

TEST_F(Plugins, ACancelledListStillDropsTheSelection) {
    Register(1, {{"P", 42}}, fake);
    Shapes().ModelCreateMethod = 0;
    MainWindow::ModelCreate_Click(4);
    ASSERT_TRUE(CurrentSelection().HasShape());
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            static_cast<Mdl_PluginForm&>(d).CancelCmd->click();
            return 0;
        });
        MainWindow::ModelCreate_Click(11);
    }
    EXPECT_FALSE(CurrentSelection().HasShape());
    EXPECT_TRUE(Args().isEmpty()) << "nothing ran";
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
}

TEST_F(Plugins, AScriptThatDoesNotLoadLeavesNoShapeNorAModelMadeForIt) {
    WriteScene();
    QFile whole(scene);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray good = whole.readAll();
    whole.close();
    Register(1, {{"P", 42}}, fake);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"truncated", good.left(good.size() / 2)},
                 {"hostile", QByteArray(64, '\xff') + QByteArray::number(-1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(scene);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const int32_t level = CurrentSelection().LevelPart;
        const int32_t modelBefore = Kxi_GetPartsModelIndex(level);
        {
            ui::ScopedModalRunner runner([](QDialog& d) {
                static_cast<Mdl_PluginForm&>(d).OKCmd->click();
                return 1;
            });
            MainWindow::ModelCreate_Click(11);
        }
        EXPECT_EQ(Args().size(), 3) << "the plug-in ran";
        EXPECT_FALSE(CurrentSelection().HasShape());
        EXPECT_EQ(Kxi_GetPartsModelIndex(level), modelBefore)
            << "no model is left attached for the shape that was not made";
        EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
    }
}

// The property command on a plug-in shape whose plug-in is not installed here only tells so:
// the window is left as the selected shape has it, with no dialog's lock on its menus.
TEST_F(Plugins, AnUninstalledPluginsShapeLeavesTheWindowAsTheSelectionHasIt) {
    WriteScene();
    Register(1, {{"P", 42}}, fake);
    CreateWithTheFirstPlugin();
    ASSERT_TRUE(CurrentSelection().HasShape());
    Kxi_RegDeleteKey("PLUGIN");
    Mdl_PluginForm::ForgetPluginInfo();
    QFile::remove(args);
    {
        tltest::MessageBoxScript boxes({1});
        MainWindow::StartAllocateSelection();
        ASSERT_EQ(boxes.requests().size(), 1u);
    }
    EXPECT_TRUE(Args().isEmpty()) << "nothing ran";
    EXPECT_TRUE(CurrentSelection().HasShape());
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
    EXPECT_FALSE(Ui().LayerControlsLocked);
    for (const char* menu : {"FileMenu", "EditMenu", "ViewMenu", "ToolMenu"})
        EXPECT_TRUE(MainWindow::Menu(QString::fromLatin1(menu), -1).Enabled()) << menu;
}

// In the plug-in list the arrow keys choose, Enter is OK and Esc is Cancel.
TEST_F(Plugins, TheListsKeys) {
    Register(2, {{"A", 7}, {"B", 8}}, QStringLiteral("/opt/plug/b"));
    struct Row {
        Qt::Key key;
        int16_t result;
    };
    for (const Row& r : {Row{Qt::Key_Return, 1}, Row{Qt::Key_Enter, 1}, Row{Qt::Key_Escape, 0}}) {
        SCOPED_TRACE(std::to_string(r.key));
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& f = static_cast<Mdl_PluginForm&>(d);
            f.PluginNameList->setFocus();
            QTest::keyClick(f.PluginNameList, Qt::Key_Down);
            EXPECT_EQ(f.PluginNameList->currentRow(), 1);
            QTest::keyClick(f.PluginNameList, r.key);
            EXPECT_FALSE(f.isVisible());
            return 0;
        });
        QString exe, script, name, line;
        int32_t id = 0;
        EXPECT_EQ(Mdl_PluginForm::PluginSelect(exe, script, id, name, line), r.result);
        if (r.result == 1) {
            EXPECT_EQ(id, 8);
        }
    }
}

} // namespace

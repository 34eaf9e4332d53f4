// The re-edit of wizard parts on the real window: the re-edit question and the wizard data
// list, a wizard stand-in handed the part's data from "間取り編集に戻る(&Z)", and the floor plan's
// way back to the floor-plan program.
#include "RealWindow.h"

#include "../documents/BoxScript.h"

#include "app/MainWindow_init_window.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_requests.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/WizListForm.h"
#include "documents/Wiz_AskForm.h"
#include "materials/FileSelectForm.h"
#include "materials/qw_main/navi.h"
#include "output/OutPutRange.h"
#include "output/OutputGuideForm.h"
#include "output/OutputRangeAboutForm.h"
#include "output/OutputRangeForm.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_viewcmds.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"

#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <standins/path_programs.h>
#include <tlos/msgbox.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <tltest/wait.h>

#include <gtest/gtest.h>

using namespace tessaline;
using tessaline::testing_docs::BoxScript;

namespace {

void RegisterWizard(const char* sub, int32_t id, const char* name, const std::string& exe) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey((std::string("WIZARD\\") + sub).c_str());
    Kxi_RegSetValueLong(key, "WizardID", id);
    Kxi_RegSetValueString(key, "WizardName", name);
    Kxi_RegSetValueString(key, "ExePath", exe.c_str());
    Kxi_RegCloseKey(key);
}

// Reads the registry directly, not through the form, so a test sees what was really stored. The
// check call gives 0 when the value exists. The result starts at -9, which is neither setting, so
// a read that delivers nothing cannot pass for 0 or 1.
int32_t StoredShowSetting(bool& present) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    present = Kxi_RegCheckValue(key, "ShowWizardDeleteDialog") == 0;
    int32_t v = -9;
    Kxi_RegGetValueLong(key, "ShowWizardDeleteDialog", &v);
    Kxi_RegCloseKey(key);
    return v;
}

TEST(WizardReEdit, TheQuestionFollowsTheSettingExceptForOldData) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const int32_t part = Kxi_CreateChildParts(0);
    Kxi_SetWizard(part, 7, "カーテン", "/opt/wizards/curtain", "");
    const int32_t plain = Kxi_CreateChildParts(0);
    Kxi_SetWizard(plain, 7, "カーテン", "/opt/wizards/curtain", "");
    // This part keeps its wizard id and name but loses its parts ID. The question for it ends with
    // the warning that textures and colours are removed, where the other part gets the short text.
    Kxi_ClearWizardPartsID(plain);

    bool present = true;
    Kxi_RegSetDefaultRoot(1);
    // The value is removed so that the getter meets the missing case: it has to answer 1 and also
    // write that 1 back.
    Kxi_RegDeleteValue(Kxi_RegOpenKey("Environment"), "ShowWizardDeleteDialog");
    EXPECT_EQ(Wiz_AskForm::GetShowWizardDeleteDialog(), 1);
    EXPECT_EQ(StoredShowSetting(present), 1);
    EXPECT_TRUE(present) << "created as 1 when missing";

    // One row for each way the question can end. messageEnd may be null only where answer is
    // empty, because the runner that reads it is then not entered.
    struct Case {
        int32_t setting;
        bool oldData;
        int32_t part;
        const char* answer; // the key typed, "close" for the close box, "" not shown
        bool expected;
        const char* messageEnd;
    } cases[] = {
        {1, false, part, "y", true, "に戻ります"},
        {1, false, plain, "N", false, "(テクスチャや色情報等は削除されます。)"},
        {0, false, part, "", true, nullptr},        // skipped and answered yes
        {0, true, part, "Y", true, "最初の状態に戻ります。"}, // old data is always asked
        {1, false, part, "close", false, "に戻ります"},
    };
    // The third and fourth rows both store 0 and differ in oldData: the third returns true with no
    // dialog, the fourth is asked all the same. Closing the box counts as no.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        e2e::SetEnvironmentValue("ShowWizardDeleteDialog", c.setting);
        int shown = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++shown;
            auto* check = d.findChild<QCheckBox*>(QStringLiteral("HidePanelCheck"));
            EXPECT_EQ(check->isVisible(), !c.oldData);
            // The tick means "do not ask again", so it is the reverse of the stored value: 0 shows
            // as ticked, 1 as unticked.
            EXPECT_EQ(check->isChecked(), c.setting == 0);
            // The division is between integers: 5745 / 15 is 383, and 4100 / 15 is 273 with the
            // remainder dropped.
            EXPECT_EQ(d.width(), (c.oldData ? 5745 : 4100) / 15);
            const QString text = d.findChild<QLabel*>(QStringLiteral("MsgLabel"))->text();
            EXPECT_TRUE(text.startsWith(QStringLiteral("カーテン"))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QString::fromUtf8(c.messageEnd))) << text.toStdString();
            // No other key answers, wherever the focus is.
            for (const char* focus : {"OKButton", "CancelButton", "HidePanelCheck"}) {
                auto* w = d.findChild<QWidget*>(QString::fromLatin1(focus));
                w->setFocus();
                // In a plain QDialog, Return and Enter press the default button and Escape
                // rejects, so the form has to hold these keys back itself. They are sent to each
                // control in turn because a focused button or tick box sees a key before the
                // dialog does.
                for (Qt::Key key : {Qt::Key_X, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                    QTest::keyClick(w, key);
                EXPECT_TRUE(d.isVisible()) << focus;
            }
            // Checked a second time, now that the tick box has had the focus and received the
            // keys: none of them may have changed it.
            EXPECT_EQ(check->isChecked(), c.setting == 0);
            if (QByteArray(c.answer) == "close")
                d.close();
            else
                QTest::keyClicks(&d, QString::fromLatin1(c.answer));
            return 0;
        });
        EXPECT_EQ(Wiz_AskForm::Execute(c.part, QStringLiteral("カーテン"), c.oldData), c.expected);
        // An empty answer begins with the terminating zero, so no dialog is expected; any other
        // answer expects exactly one.
        EXPECT_EQ(shown, c.answer[0] ? 1 : 0);
    }

    // Unticking the box writes 1 at once, though the answer is no.
    e2e::SetEnvironmentValue("ShowWizardDeleteDialog", 0);
    ui::ScopedModalRunner untick([&](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("HidePanelCheck"))->click();
        // Read while the dialog is still open, which shows that the click itself stores the value
        // and not the button that ends the question.
        EXPECT_EQ(StoredShowSetting(present), 1);
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        return 0;
    });
    // Old data is passed on purpose. With the setting at 0 the question would otherwise be skipped
    // and the tick box never reached.
    EXPECT_FALSE(Wiz_AskForm::Execute(part, QStringLiteral("カーテン"), true));
    EXPECT_EQ(StoredShowSetting(present), 1);
    e2e::QuitRealWindow();
}

TEST(WizardReEdit, SeveralWizardsAreChosenFromTheList) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    RegisterWizard("curtain", 7, "カーテン", "/opt/wizards/curtain");
    RegisterWizard("plan", 2, "間取り", "/opt/wizards/plan");
    int32_t part = -1, id = 0;
    QString name, program;
    EXPECT_FALSE(WizListForm::GetEditWizardInfo(part, id, name, program)) << "no wizard data";

    // Both parts carry id 7 and so share one entry. With a single entry there is nothing to
    // choose, and the first part, a, is returned.
    const int32_t a = Kxi_CreateChildParts(0), b = Kxi_CreateChildParts(0);
    Kxi_SetWizard(a, 7, "カーテン", "/opt/wizards/curtain", "");
    Kxi_SetWizard(b, 7, "カーテン", "/opt/wizards/curtain", "");
    int shown = 0;
    // The comma expression counts the dialog and returns 0; the count has to stay at 0 here.
    ui::ScopedModalRunner none([&](QDialog&) { return ++shown, 0; });
    ASSERT_TRUE(WizListForm::GetEditWizardInfo(part, id, name, program));
    EXPECT_EQ(shown, 0) << "one wizard is taken without asking";
    EXPECT_EQ(part, a);

    // A second wizard id makes the list two entries long, and from here on the form is shown.
    const int32_t plan = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(plan, "一階");
    Kxi_SetWizard(plan, 2, "間取り", "/opt/wizards/plan", "");
    for (bool ok : {false, true}) {
        ui::ScopedModalRunner choose([&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("WizardDataList"));
            auto* okButton = d.findChild<QPushButton*>(QStringLiteral("OKCmd"));
            EXPECT_EQ(list->count(), 2);
            EXPECT_EQ(list->item(1)->text(),
                      QStringLiteral("間取りデータ　(%1:一階)").arg(plan));
            EXPECT_FALSE(okButton->isEnabled());
            const QRect row = list->visualItemRect(list->item(1));
            // visualItemRect gives viewport coordinates, so the click is sent to the viewport and
            // not to the list widget.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            EXPECT_TRUE(okButton->isEnabled());
            d.findChild<QPushButton*>(ok ? QStringLiteral("OKCmd") : QStringLiteral("CancelCmd"))
                ->click();
            return 0;
        });
        // Cleared in each round, so a part left from an earlier call cannot satisfy the check
        // after OK.
        part = -1;
        EXPECT_EQ(WizListForm::GetEditWizardInfo(part, id, name, program), ok);
        if (ok) {
            EXPECT_EQ(part, plan);
            EXPECT_EQ(id, 2);
            EXPECT_EQ(program, QStringLiteral("/opt/wizards/plan"));
        }
    }

    // Chosen with the keyboard: the arrow keys choose a line as a click does, and Enter is OK.
    {
        ui::ScopedModalRunner keys([&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("WizardDataList"));
            auto* okButton = d.findChild<QPushButton*>(QStringLiteral("OKCmd"));
            list->setFocus();
            EXPECT_FALSE(okButton->isEnabled()) << "taking the focus chooses nothing";
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            // Row 1 is the last of the two lines and holds the floor plan, the part expected after
            // Enter.
            EXPECT_EQ(list->currentRow(), 1);
            EXPECT_TRUE(okButton->isEnabled());
            QTest::keyClick(list, Qt::Key_Return);
            // Enter has already ended the form through the list, so the form's own result is
            // passed on.
            return d.result();
        });
        part = -1;
        EXPECT_TRUE(WizListForm::GetEditWizardInfo(part, id, name, program));
        EXPECT_EQ(part, plan);
    }
    e2e::QuitRealWindow();
}

TEST(WizardReEdit, TheWizardIsHandedThePartAndTheWindowComesBack) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    standins::StandinProgram wizard;
    wizard.outputs.push_back({1, "", BoxScript().toStdString()});
    ASSERT_TRUE(programs.Add("curtainwiz", wizard));
    // Installed in a folder with a blank, as wizards often are.
    const QString folder = QDir::temp().filePath(QStringLiteral("wizard folder"));
    QDir().mkpath(folder);
    const QString exe = QDir(folder).filePath(QStringLiteral("curtain wiz"));
    // QFile::link does not replace an existing file, so a link left from an earlier run would make
    // the next step fail.
    QFile::remove(exe);
    ASSERT_TRUE(QFile::link(QString::fromStdString(programs.dir() + "/curtainwiz"), exe));

    // The engine is declared before the scope that uses it, so it is destroyed after that scope
    // has ended. Both are in place before the window starts.
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    RegisterWizard("curtain", 7, "カーテン", exe.toStdString());
    RegisterWizard("plan", 2, "間取り", "/opt/wizards/plan");
    auto& w = MainWindowForm::Instance();
    // The item is there while the model holds a floor plan.
    const int32_t plan = Kxi_CreateChildParts(0);
    // This part has two uses: it is the floor plan the menu item depends on, and it gives the list
    // a second entry, so that the curtain has to be picked.
    Kxi_SetWizard(plan, 2, "間取り", "/opt/wizards/plan", "");
    MainWindow::Mai_SetVidiviMenuEnabled(true);
    const int32_t level = Kxi_CreateChildParts(0);
    // The curtain part lies one level down, not at the top, so the later checks can tell its
    // parent from the top level.
    const int32_t part = Kxi_CreateChildParts(level);
    Kxi_SetWizard(part, 7, "カーテン", exe.toUtf8().constData(), "");
    auto& sel = CurrentSelection();
    // Remembered before the command, which works on the curtain part for a while and has to leave
    // the selection as it was.
    const int32_t selected = sel.SelectedPart;
    e2e::SetEnvironmentValue("ShowWizardDeleteDialog", 1);

    // The curtain part is picked from the list of two.
    auto pickCurtain = [&](QDialog& d) {
        // The list and the question reach the same runner one after the other. False means this
        // dialog is not the list, and the caller then answers it as the question.
        if (d.objectName() != QStringLiteral("WizListForm"))
            return false;
        auto* list = d.findChild<QListWidget*>(QStringLiteral("WizardDataList"));
        // The line is found by its text, so the test does not depend on the order of the entries.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(QStringLiteral("カーテン"))) {
                list->setCurrentRow(i);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
            }
        d.findChild<QPushButton*>(QStringLiteral("OKCmd"))->click();
        return true;
    };
    // Declined: nothing starts.
    ui::ScopedModalRunner no([&](QDialog& d) {
        if (pickCurtain(d))
            return 0;
        EXPECT_EQ(d.objectName(), QStringLiteral("Wiz_AskForm"));
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        return 0;
    });
    auto& item = MainWindow::Menu(QStringLiteral("VidiviMenu"));
    ASSERT_TRUE(item.Enabled());
    item.Action()->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(programs.Calls("curtainwiz").empty());

    int asked = 0;
    // The runner that declines is still in scope; this later one takes over from it, as the count
    // of one question shows.
    ui::ScopedModalRunner yes([&](QDialog& d) {
        if (pickCurtain(d))
            return 0;
        ++asked;
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("MsgLabel"))->text(),
                  QStringLiteral("カーテンで作成されたパーツに戻ります"));
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return 0;
    });
    // The trigger returns while the wizard is still running. The checks up to the wait therefore
    // see the state in between: window hidden, hand-off filled in, result not yet read.
    item.Action()->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(w.isVisible()) << "hidden while the wizard runs";
    EXPECT_EQ(Docs().g_ReEditPartsID, part);
    EXPECT_EQ(sel.SelectedPart, selected) << "the selection is put back";
    EXPECT_EQ(sel.LevelPart, level) << "the part's parent is the current level";
    const auto& h = MainWindow::HandOff();
    EXPECT_EQ(h.WizardId, 7);
    EXPECT_TRUE(h.ReEdit);
    EXPECT_TRUE(h.CameraSaved);

    // The return depends on another process ending, so it is waited for, up to ten seconds. The
    // calls and the resulting parts are looked at only after it.
    ASSERT_TRUE(tltest::WaitUntil([&] { return w.isVisible(); }, 10000));
    const auto calls = programs.Calls("curtainwiz");
    ASSERT_EQ(calls.size(), 1u);
    const QDir work(Shell().TempWorkDir);
    const std::vector<std::string> expected = {
        work.filePath(QStringLiteral("~QWWIZ.QWS")).toStdString(),
        work.filePath(QStringLiteral("~QWWIZ.QWP")).toStdString()};
    // The program gets exactly two arguments, script path first and parameter path second. The
    // blank in its own folder name must not split the command.
    EXPECT_EQ(calls[0], expected);
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("~QWWIZ.QWS"))))
        << "the wizard wrote its scene where it was told";
    // Its result takes the part's place below the same level.
    EXPECT_LT(Kxi_GetPartsDisp(part, nullptr), 0) << "the re-edited part is replaced";
    // One child means that the result was added and the old part no longer counts. The result
    // carries id 7 again, so it still belongs to the curtain wizard.
    ASSERT_EQ(Kxi_GetChildPartsNum(level), 1);
    const int32_t result = Kxi_GetChildPartsIndex(level, 0);
    EXPECT_EQ(Kxi_GetWizardID(result), 7);
    EXPECT_EQ(MainWindow::HandOff().Running, false);
    e2e::QuitRealWindow();
    // The link goes first, because rmdir removes only an empty folder.
    QFile::remove(exe);
    QDir().rmdir(folder);
}

// The way back to the floor plan while an output range is being set: the range's question comes
// only while its step guide is shown; with the guide closed nothing is asked there and the
// re-edit question still is. No to either ends the command.
TEST(WizardReEdit, TheRangeQuestionComesOnlyWithItsGuide) {
    // Each round starts its own window. With the guide closed one re-edit question is expected and
    // no message box; with the guide shown it is the other way round.
    for (const bool guideShown : {false, true}) {
        SCOPED_TRACE(guideShown ? "guide shown" : "guide closed");
        e2e::SetEnvironmentValue("ShowOutputRangeStepGuide", 1);
        e2e::SetEnvironmentValue("ShowWizardDeleteDialog", 1);
        ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
        RegisterWizard("plan", 2, "間取り", "/opt/wizards/plan");
        const int32_t plan = Kxi_CreateChildParts(0);
        Kxi_SetWizard(plan, 2, "間取り", "/opt/wizards/plan", "");
        int reEditAsked = 0;
        // One runner serves three dialogs. The two range forms are known by their type and clicked
        // onwards; the re-edit question is known by its cancel button and message label, and is
        // counted and declined.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            if (auto* about = dynamic_cast<OutputRangeAboutForm*>(&d)) {
                QTest::mouseClick(about->NextCmd, Qt::LeftButton);
            } else if (auto* list = dynamic_cast<OutputRangeForm*>(&d)) {
                QTest::mouseClick(list->NewCmd, Qt::LeftButton);
            } else if (auto* no = d.findChild<QPushButton*>(QStringLiteral("CancelButton"));
                       no && d.findChild<QLabel*>(QStringLiteral("MsgLabel"))) {
                ++reEditAsked;
                no->click();
            }
            return 0;
        });
        // With the guide: the print menu's range command; without: the section step begun
        // with no guide, as when the guide has been put away.
        if (guideShown)
            MainWindow::Menu(QStringLiteral("PrintOrthoMenu"), 2).Action()->trigger();
        else
            MainWindow::m_clsOutputRange().BeginSetting(3, 0, 0);
        // Both ways of starting must leave the range setting active. Only the guide may differ, or
        // the two rounds would not compare the same thing.
        ASSERT_TRUE(MainWindow::m_clsOutputRange().IsActive());
        ASSERT_EQ(OutputGuideForm::m_bActive(), guideShown);
        // Should the command go on to the plan program, its waiting form is closed.
        QTimer poll;
        // A form that waits for the plan program would hold up the click below, so a timer looks
        // for it and closes it.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QStringLiteral("CommandForm") && top->isVisible())
                    top->close();
        });
        poll.start(20);
        // Set to 0 beforehand, so that a 0 after the click shows that no request was placed.
        Channel().m_CmdType = 0;
        std::vector<std::string> boxes;
        {
            // The message box asks whether to cancel the registration in progress, so No means
            // that the range setting is kept. The texts are collected to be compared after the
            // click.
            platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& q) {
                boxes.push_back(q.text);
                return platform::IDNO;
            });
            MainWindow::VidiviMenu_Click();
        }
        poll.stop();
        Channel().m_WaitCommand = 0;
        EXPECT_EQ(Channel().m_CmdType, 0) << "nothing went to the plan program";
        EXPECT_EQ(boxes.size(), guideShown ? 1u : 0u);
        if (!boxes.empty()) {
            EXPECT_EQ(
                QString::fromStdString(boxes[0]),
                QStringLiteral("「出力範囲を登録」を終了しなければ、\r間取り画面には戻れません。"
                               "\r\r現在の登録作業をキャンセルしますか？"));
        }
        EXPECT_EQ(reEditAsked, guideShown ? 0 : 1);
        EXPECT_TRUE(MainWindow::m_clsOutputRange().IsActive()) << "the range setting goes on";
        // The range setting is still active at this point. It is cancelled, the guide unloaded and
        // the window enabled again before quitting, so that nothing is left open for the next
        // round.
        MainWindow::m_clsOutputRange().CancelSetting(0);
        if (OutputGuideForm* guide = OutputGuideForm::InstanceIfLoaded())
            guide->Unload();
        MainWindowForm::Instance().setEnabled(true);
        e2e::QuitRealWindow();
    }
}

// The way back to the floor plan is offered only where it can be taken: a mode with a dialog that
// holds the model, or the parts tree open, takes it away again from the menu and the panel.
TEST(WizardReEdit, TheWayBackToThePlanIsTakenAwayWhereItCannotBeTaken) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    RegisterWizard("plan", 2, "間取り", "/opt/wizards/plan");
    const int32_t plan = Kxi_CreateChildParts(0);
    Kxi_SetWizard(plan, 2, "間取り", "/opt/wizards/plan", "");
    MenuItem& back = MainWindow::Menu(QStringLiteral("VidiviMenu"));
    // The panel button is a second way to the same command, so it has to be disabled together with
    // the menu item.
    auto& button = MainWindow::Controls().NaviImage(QW_MAIN::kNaviFloorPlanButton);
    const CommandMode held[] = {CommandMode::PartSheet, CommandMode::ShapeDialog,
                                CommandMode::LightDialog, CommandMode::ViewpointDialog,
                                CommandMode::Rendering};
    for (CommandMode mode : held) {
        // Every round goes back to Select and asserts that the way back is offered again. The
        // refusal that follows is then due to this mode and not left over from the one before.
        QW_UICTL::SetCommandMode(CommandMode::Select);
        ASSERT_TRUE(back.Enabled());
        ASSERT_TRUE(button.isEnabled());
        QW_UICTL::SetCommandMode(mode);
        EXPECT_FALSE(back.Enabled()) << int(mode);
        EXPECT_FALSE(button.isEnabled()) << int(mode);
    }
    QW_UICTL::SetCommandMode(CommandMode::Select);
    ASSERT_TRUE(back.Enabled());
    QW_UICTL::SetTreeWindowOpen(-1);
    // The mode is set again after the tree flag has changed, and only then is the menu item read.
    // The same is done below after the flag is cleared and after the file browser opens or closes.
    QW_UICTL::SetCommandMode(CommandMode::Select);
    EXPECT_FALSE(back.Enabled());
    QW_UICTL::SetTreeWindowOpen(0);
    QW_UICTL::SetCommandMode(CommandMode::Select);
    EXPECT_TRUE(back.Enabled());
    // The parts import's file browser, open beside the window until it is cancelled.
    MainWindow::Menu(QStringLiteral("ImportDataMenu"), 0).Action()->trigger();
    FileSelectForm::Window* browser = FileSelectForm::Window::InstanceIfLoaded();
    ASSERT_TRUE(browser && browser->isVisible());
    QW_UICTL::SetCommandMode(CommandMode::Select);
    EXPECT_FALSE(back.Enabled());
    EXPECT_FALSE(button.isEnabled());
    // Cancelling ends the browser, after which the way back has to be offered again without
    // anything else being reset.
    browser->CancelCommand->click();
    QW_UICTL::SetCommandMode(CommandMode::Select);
    EXPECT_TRUE(back.Enabled());
    EXPECT_EQ(back.Caption(), QStringLiteral("間取り編集に戻る(&Z)"));
    e2e::QuitRealWindow();
}

// The way back is named after the wizard parts the model holds, and keeps its name once no
// wizard's part is left; only the floor plan's own parts offer it.
TEST(WizardReEdit, TheWayBackIsNamedAfterTheWizardPartsTheModelHolds) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    RegisterWizard("plan", 2, "間取り", "/opt/wizards/plan");
    RegisterWizard("drape", 5, "カーテン", "/opt/wizards/drape");
    MenuItem& back = MainWindow::Menu(QStringLiteral("VidiviMenu"));
    const QString plan = QStringLiteral("間取り編集に戻る(&Z)");
    const QString wizard = QStringLiteral("ウィザードに戻る(&Z)");
    // Declared outside the steps because the second one creates the part and the third deletes it.
    int32_t drape = -1;
    // A step changes the model and then states the caption and the enabled state expected. The
    // steps build on one another, so their order is part of the test: the third caption is the one
    // left by the second step.
    struct Step {
        const char* what;
        std::function<void()> act;
        QString caption;
        bool enabled;
    };
    const Step steps[] = {
        {"no wizard part", [] {}, plan, false},
        {"another wizard's part",
         [&] {
             drape = Kxi_CreateChildParts(0);
             Kxi_SetWizard(drape, 5, "カーテン", "/opt/wizards/drape", "");
         },
         wizard, false},
        {"that part gone again", [&] { Kxi_DeleteParts(drape); }, wizard, false},
        {"a floor plan's part",
         [] {
             const int32_t part = Kxi_CreateChildParts(0);
             Kxi_SetWizard(part, 2, "間取り", "/opt/wizards/plan", "");
         },
         plan, true},
    };
    for (const Step& s : steps) {
        s.act();
        // The model is changed by engine calls alone, so the mode is set once more before the menu
        // item is read.
        QW_UICTL::SetCommandMode(CommandMode::Select);
        EXPECT_EQ(back.Caption(), s.caption) << s.what;
        EXPECT_EQ(back.Enabled(), s.enabled) << s.what;
    }
    e2e::QuitRealWindow();
}

TEST(WizardReEdit, TheFloorPlanGoesBackToThePlanProgram) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    RegisterWizard("plan", 2, "間取り", "/opt/wizards/plan");
    const int32_t plan = Kxi_CreateChildParts(0);
    Kxi_SetWizard(plan, 2, "間取り", "/opt/wizards/plan", "");
    auto& w = MainWindowForm::Instance();
    // With the setting at 0 the question would be skipped. The old-data flag makes it appear all
    // the same, with its own wording.
    w.OldProductFile = true;
    e2e::SetEnvironmentValue("ShowWizardDeleteDialog", 0);
    ui::ScopedModalRunner no([&](QDialog& d) {
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("MsgLabel"))
                        ->text()
                        .startsWith(QStringLiteral("間取り画面を再編集します\n\n注意：")));
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        return 0;
    });
    Channel().m_CmdType = 0;
    MainWindow::VidiviMenu_Click();
    EXPECT_TRUE(w.OldProductFile) << "declining keeps the old-data flag";
    EXPECT_EQ(Channel().m_CmdType, 0);
    {
        // The navigation panel's floor-plan button asks the same.
        int asked = 0;
        ui::ScopedModalRunner count([&](QDialog& d) {
            ++asked;
            d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
            return 0;
        });
        // Enabled directly here, so that the panel button can take the click without a change of
        // mode first.
        MainWindow::Mai_SetVidiviMenuEnabled(true);
        auto& button = MainWindow::Controls().NaviImage(QW_MAIN::kNaviFloorPlanButton);
        ASSERT_TRUE(button.isEnabled());
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(asked, 1);
    }

    ui::ScopedModalRunner yes([&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return 0;
    });
    // The request's form is looked at as it shows; with no floor-plan program here the request
    // then ends by itself, and a form still waiting is closed.
    int32_t request = 0, handed = -1;
    // Installed on the application, this filter sees the events of all widgets and picks out the
    // moment the request's form is shown. It copies the channel fields then, while the request is
    // under way. Returning false lets every event go on to its receiver.
    struct ShowWatch : QObject {
        int32_t* request;
        int32_t* handed;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && o->objectName() == QStringLiteral("CommandForm")) {
                *request = Channel().m_CmdType;
                *handed = Channel().m_PartsIndex;
            }
            return false;
        }
    } watch;
    watch.request = &request;
    watch.handed = &handed;
    qApp->installEventFilter(&watch);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("CommandForm") && top->isVisible())
                top->close();
    });
    poll.start(20);
    // The call comes back only when the request is over. Until then the filter and the timer do
    // their work from inside it.
    MainWindow::VidiviMenu_Click();
    poll.stop();
    qApp->removeEventFilter(&watch);
    Channel().m_WaitCommand = 0;
    // The fields are cleared only after the filter has made its copies, so the checks below still
    // see the values of the request.
    Channel().m_CmdType = 0;
    w.setEnabled(true);
    // Accepting clears the old-data flag, where declining above has left it set.
    EXPECT_FALSE(w.OldProductFile);
    EXPECT_EQ(request, 4) << "the plan program gets the part back";
    EXPECT_EQ(handed, plan);
    e2e::QuitRealWindow();
}

} // namespace

// The file hand-off on the real window: the outside client `tldde`, run as a process, pokes a
// path into the window's DDE label and ends the conversation; the window opens models, refuses
// other files and refuses while it is busy, and clears "InstanceCount" after each. The interior
// diagnosis is entered from its navigation item on the same window.
#include "RealWindowTest.h"

#include "app/MainWindow_dde.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "materials/NaviModes.h"
#include "shell/QW_PROC.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/MainWindow_mouse.h"

#include <msglayer/dde.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <tltest/qt_print.h>
#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include <cstring>
#include <functional>
#include <string>

using namespace tessaline;

namespace {

int32_t InstanceCount() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = -1;
    Kxi_RegGetValueLong(key, "InstanceCount", &v);
    Kxi_RegCloseKey(key);
    return v;
}

using tltest::WaitUntil;

// Runs the client while this process goes on serving its window; its exit status.
int RunClient(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TL_TLDDE), args);
    if (!p.waitForStarted(5000))
        return -1;
    WaitUntil([&] { return p.state() == QProcess::NotRunning; }, 15000);
    return p.state() == QProcess::NotRunning ? p.exitCode() : -2;
}

struct Boxes {
    QStringList texts, titles;
    platform::ScopedMessageBoxResponder r{[this](const platform::MessageBoxRequest& q) {
        texts << QString::fromStdString(q.text);
        titles << QString::fromStdString(q.title);
        return platform::IDOK;
    }};
};

QString Copy(const QString& name) {
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), path));
    return path;
}

TEST(DdeHandOff, PokedModelsOpenAndOtherFilesAndBusyWindowsAreRefused) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto quit = qScopeGuard([] { e2e::QuitRealWindow(); });
    e2e::Settle(engine);
    auto* label = MainWindowForm::Instance().findChild<QLabel*>(QStringLiteral("DDELabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());

    // A model in capitals opens; the count is cleared.
    const QString model = Copy(QStringLiteral("handed.QWM"));
    e2e::SetEnvironmentValue("InstanceCount", 3);
    {
        Boxes boxes;
        ASSERT_EQ(RunClient({model}), 0);
        ASSERT_TRUE(WaitUntil([] { return InstanceCount() == 0; }, 10000));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    }
    EXPECT_EQ(label->text(), model);
    EXPECT_EQ(Shell().FilePath, model);

    const struct {
        QString text;
        bool taken;
        QString box;
        QString title;
    } refused[] = {
        {QStringLiteral("/x/scene.qws"), true, QStringLiteral("不正なファイル名が渡されました /x/scene.qws"),
         QStringLiteral("起動ファイル")},
        {QStringLiteral("/x/gone.k3d"), true, QStringLiteral("ファイル [/x/gone.k3d] は存在しません"),
         QStringLiteral("確認")},
    };
    for (const auto& c : refused) {
        e2e::SetEnvironmentValue("InstanceCount", 3);
        Boxes boxes;
        EXPECT_EQ(RunClient({c.text}), c.taken ? 0 : 1) << c.text.toStdString();
        ASSERT_TRUE(WaitUntil([] { return InstanceCount() == 0; }, 10000)) << c.text.toStdString();
        ASSERT_EQ(boxes.texts.size(), 1) << c.text.toStdString();
        EXPECT_EQ(boxes.texts[0], c.box);
        EXPECT_EQ(boxes.titles[0], c.title);
        EXPECT_EQ(Shell().FilePath, model) << "the open model stays";
    }

    // A poke longer than a path may be, or not in the system code page, names no file.
    const struct {
        QByteArray bytes;
        const char* what;
    } hostile[] = {{QByteArray(300, 'a') + ".k3d", "too long"}, {"/x/\x81\x20.k3d", "broken"}};
    for (const auto& h : hostile) {
        e2e::SetEnvironmentValue("InstanceCount", 3);
        Boxes boxes;
        EXPECT_EQ(msglayer::dde::PokeAndClose(QLatin1String(MainWindow::kDdeService),
                                              QLatin1String(MainWindow::kDdeTopic),
                                              QLatin1String(MainWindow::kDdeItem), h.bytes),
                  msglayer::Status::Refused)
            << h.what;
        ASSERT_TRUE(WaitUntil([] { return InstanceCount() == 0; }, 10000)) << h.what;
        ASSERT_EQ(boxes.texts.size(), 1) << h.what;
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("不正なファイル名が渡されました "))) << h.what;
    }

    // Busy: the walk-through and outside work refuse with their messages. Outside work is a
    // request of the command channel in front of the window, or a wizard or a pick holding the
    // model, each by the flag it sets.
    const CommandMode savedMode = Shell().CommandMode;
    const int16_t savedBusy = Shell().BusyFlag;
    const QString outsideWork =
        QStringLiteral("ウィザードまたは作業メニューを実行中です。処理を完了してください。");
    const struct {
        std::function<void(bool)> hold; // busy, or back as it was
        QString box;
    } busy[] = {
        {[&](bool on) { Shell().CommandMode = on ? CommandMode::WalkThrough : savedMode; },
         QStringLiteral("ウォークスルー中はファイル操作はできません")},
        {[&](bool on) { Channel().g_MainBusy = on ? int16_t(1) : savedBusy; }, outsideWork},
        {[&](bool on) { SetBusyFlag(on ? int16_t(1) : savedBusy); }, outsideWork},
    };
    for (const auto& b : busy) {
        b.hold(true);
        e2e::SetEnvironmentValue("InstanceCount", 3);
        Boxes boxes;
        EXPECT_EQ(RunClient({Copy(QStringLiteral("other.k3d"))}), 0);
        ASSERT_TRUE(WaitUntil([] { return InstanceCount() == 0; }, 10000));
        b.hold(false);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts[0], b.box);
        EXPECT_EQ(boxes.titles[0], QStringLiteral("Tessalux"));
        EXPECT_EQ(Shell().FilePath, model);
    }

    // With a modal window open the hand-off passes silently and leaves the count.
    e2e::SetEnvironmentValue("InstanceCount", 3);
    {
        Boxes boxes;
        QDialog modal(&MainWindowForm::Instance());
        modal.setModal(true);
        modal.show();
        QTest::qWait(20);
        EXPECT_EQ(RunClient({Copy(QStringLiteral("third.k3d"))}), 0);
        QTest::qWait(200);
        EXPECT_EQ(InstanceCount(), 3);
        EXPECT_TRUE(boxes.texts.isEmpty());
        modal.close();
    }
    // The label kept the last path: a conversation that pokes nothing opens it again.
    EXPECT_EQ(label->text(), QDir::tempPath() + QStringLiteral("/third.k3d"));

    // An item the window does not have is not processed.
    EXPECT_EQ(RunClient({QLatin1String(MainWindow::kDdeService), QLatin1String(MainWindow::kDdeTopic),
                         QStringLiteral("Other"), model}),
              1);
}

} // namespace

namespace {

QString RegText(const char* subkey, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey(subkey);
    char buf[2048] = {};
    Kxi_RegGetValueString(key, name, buf);
    Kxi_RegCloseKey(key);
    return QString::fromUtf8(buf);
}

// A file handed over while the window waits for a program it started (a plug-in, a utility)
// is answered at once, so the client does not give up, but opens only once that program has
// ended and the window has finished with what it handed back.
TEST(DdeHandOff, AFileHandedOverDuringAProgramRunOpensAfterTheRun) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    auto quit = qScopeGuard([] { e2e::QuitRealWindow(); });
    e2e::Settle(engine);
    const QString before = Shell().FilePath;
    const QString model = Copy(QStringLiteral("handed_during_a_run.k3d"));
    const QString status = QDir::tempPath() + QStringLiteral("/client_status.txt");
    QFile::remove(status);
    // The program run hands the file over itself, as a user would meanwhile, and goes on a
    // while after it.
    const QString shell = QStringLiteral("/bin/sh");
    const QString script = QStringLiteral("%1 %2; echo $? > %3; sleep 1")
                               .arg(QStringLiteral(TL_TLDDE), model, status);
    Boxes boxes;
    ASSERT_TRUE(QW_PROC::RunAndWait(shell, QStringLiteral("sh -c \"%1\"").arg(script)));
    QFile answered(status);
    ASSERT_TRUE(answered.open(QIODevice::ReadOnly));
    EXPECT_EQ(answered.readAll().trimmed(), "0") << "the client's hand-off was taken";
    EXPECT_EQ(Shell().FilePath, before) << "nothing opened while the program ran";
    EXPECT_TRUE(WaitUntil([&] { return Shell().FilePath == model; }, 15000))
        << "the handed file opens after the run";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
}

// Two starts of the program, each naming a model: the first checks its model and opens a new
// document; the second ends at once and silently, its file left alone. A file reaches the running
// copy through the hand-off client, and the first opens that one. Both answer from files that
// expect no box but the end question of the first.
TEST(DdeHandOff, ASecondStartEndsSilentlyAndTheClientHandsTheFileOver) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    e2e::SetProgramFolder(TL_DATA_DIR);
    auto answerFile = [](const char* name, const QByteArray& steps) {
        const QString path = QDir::tempPath() + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(steps);
        return path;
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    QProcessEnvironment firstEnv = env, secondEnv = env;
    // The end the test asks for is the first window's only box; the second start shows none.
    firstEnv.insert(QStringLiteral("TL_ANSWER_FILE"),
                    answerFile("first.json", R"([{"box": "終了します", "answer": 6}])"));
    secondEnv.insert(QStringLiteral("TL_ANSWER_FILE"), answerFile("second.json", "[]"));
    const QString service = msglayer::dde::EndpointName(QLatin1String(MainWindow::kDdeService),
                                                        QLatin1String(MainWindow::kDdeTopic));
    ASSERT_FALSE(msglayer::EndpointExists(service));

    Kxi_RegSetDefaultRoot(1);
    const int32_t files = Kxi_RegOpenKey("Files");
    for (int n = 0; n < 5; ++n)
        Kxi_RegDeleteValue(files, ("ManualSaveFile" + std::to_string(n)).c_str());
    Kxi_RegCloseKey(files);
    const QString named = Copy(QStringLiteral("first start.k3d"));
    QProcess first;
    first.setProcessEnvironment(firstEnv);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(TL_TESSALINE), {QStringLiteral("/direct"), named});
    auto end = qScopeGuard([&] {
        first.terminate();
        if (!first.waitForFinished(10000))
            first.kill();
        first.waitForFinished(5000);
    });
    ASSERT_TRUE(WaitUntil([&] { return msglayer::EndpointExists(service); }, 60000))
        << "the first window serves the hand-off";

    const QString model = Copy(QStringLiteral("second start.k3d"));
    e2e::SetEnvironmentValue("InstanceCount", 2);
    QProcess second;
    second.setProcessEnvironment(secondEnv);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(QStringLiteral(TL_TESSALINE), {QStringLiteral("/direct"), model});
    ASSERT_TRUE(second.waitForFinished(30000)) << "the second start ends at once";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(InstanceCount(), 2) << "the second start handed nothing over";

    // The client's hand-off comes after anything the second start could have handed: once its
    // file is open, the second start's file is not among the opened ones.
    const QString handed = Copy(QStringLiteral("handed.k3d"));
    ASSERT_EQ(RunClient({handed}), 0);
    EXPECT_TRUE(WaitUntil([&] { return RegText("Files", "ManualSaveFile0") == handed; }, 30000))
        << "the first window opened the handed file";
    EXPECT_EQ(RegText("Files", "ManualSaveFile1").toStdString(), "")
        << "a file named on a command line was opened";
    EXPECT_TRUE(WaitUntil([] { return InstanceCount() == 0; }, 10000));
    EXPECT_EQ(first.state(), QProcess::Running) << "no unexpected box ended it";
}

} // namespace


namespace {

using InteriorDiagnosisWindow = e2e::SampleWindowTest;

// The interior diagnosis on the real window: the navigation item shows the guide and enters the
// check mode; a left release in the perspective pane over something that is no room asks for a
// room; leaving the item ends the mode.
TEST_F(InteriorDiagnosisWindow, TheNavigationItemGuidesAndAClickAsksForARoom) {
    auto quit = qScopeGuard([] { e2e::QuitRealWindow(); });
    e2e::Settle(engine);
    e2e::SetEnvironmentValue("ICDiagGuideNoMoreShow", 0);
    QStringList guides;
    {
        ui::ScopedModalRunner run([&](QDialog& d) {
            guides << d.objectName();
            if (auto* box = d.findChild<QCheckBox*>(QStringLiteral("NoMoreCheck")))
                box->setChecked(true);
            if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("OKButton")))
                ok->click();
            return d.result();
        });
        MainWindow::Mai_SelectNavi(QStringLiteral("DIAG_INTR"), false);
    }
    EXPECT_EQ(guides, QStringList{QStringLiteral("Diag_ICGuide")});
    EXPECT_EQ(Shell().CommandMode, CommandMode::InteriorCheck);
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t noMore = 0;
    Kxi_RegGetValueLong(key, "ICDiagGuideNoMoreShow", &noMore);
    Kxi_RegCloseKey(key);
    EXPECT_EQ(noMore, 1);

    Boxes boxes;
    MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, 2.0f, 2.0f); // the pane's corner: no room
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("部屋を選択してください"));
    EXPECT_EQ(boxes.titles[0], QStringLiteral("確認"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::InteriorCheck) << "the check goes on";
}

} // namespace

namespace {

using InteriorDiagnosisHouse = e2e::RealWindowTest;

int32_t PartNamed(int32_t parent, const char* wanted) {
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(parent); ++i) {
        const int32_t part = Kxi_GetChildPartsIndex(parent, i);
        char name[KX_TEXT_CAPACITY + 4] = {};
        if (Kxi_GetPartsName(part, name) == 0 && std::strcmp(name, wanted) == 0)
            return part;
        if (const int32_t below = PartNamed(part, wanted); below >= 0)
            return below;
    }
    return -1;
}

// On a house the floor-plan program handed over, a left release on a room's floor in the
// perspective pane takes that room: the family profile chooser comes, not the request for a room.
TEST_F(InteriorDiagnosisHouse, AClickOnARoomsFloorTakesTheRoom) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_HOUSE)));
    auto quit = qScopeGuard([] { e2e::QuitRealWindow(); });
    e2e::Settle(engine);
    e2e::SetEnvironmentValue("ICDiagGuideNoMoreShow", 1);
    {
        ui::ScopedModalRunner run([&](QDialog& d) {
            if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("OKButton")))
                ok->click();
            return d.result();
        });
        MainWindow::Mai_SelectNavi(QStringLiteral("DIAG_INTR"), false);
    }
    ASSERT_EQ(Shell().CommandMode, CommandMode::InteriorCheck);
    e2e::Settle(engine);
    const int32_t room = PartNamed(0, "洋室1");
    ASSERT_GE(room, 0);
    KxVec3 lo{}, hi{};
    ASSERT_EQ(Kxi_GetPartsBoundary(room, 0, &lo), 0);
    ASSERT_EQ(Kxi_GetPartsBoundary(room, 1, &hi), 0);
    const KxVec3 floor{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2 - 300, lo.z + 100};
    float x = 0, y = 0;
    ASSERT_EQ(view::Engine().GetPosInWindow(3, floor, x, y), 0);
    QStringList dialogs;
    Boxes boxes;
    {
        ui::ScopedModalRunner run([&](QDialog& d) {
            dialogs << d.objectName();
            return 0;
        });
        MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, x, y);
    }
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.value(0).toStdString();
    EXPECT_EQ(dialogs.value(0), QStringLiteral("Diag_ICProfileSelect"));
}

} // namespace

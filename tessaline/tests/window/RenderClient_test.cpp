// "高画質イメージ作成(&R)..." on the real window with the sample room and a floor-plan part: the
// rendering method dialog's automatic light pages, the lights changed as one undo record
// before the client starts, the preference file the client is handed, and the client's answer
// keeping or undoing the change when it ends. The client stands in at the path the machine's
// "Rendering Service" entry names.
#include "RealWindowTest.h"
#include "RenderingLights.h"

#include "documents/DocumentsState.h"
#include "documents/MainWindow_outside.h"
#include "documents/RenderDialog.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"

#include <corelink/mdRegEx.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tlos/named_objects.h>
#include <tlos/profile.h>
#include <standins/http_server.h>
#include <standins/test_ca.h>
#include <tlos/registry.h>
#include <tltest/responders.h>

#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <functional>
#include <optional>

using namespace tessaline;

namespace {

// The client: keeps a copy of the view list file it was handed (after "-i") and answers in it
// with the "check" value the test leaves beside it.
bool WriteClient(const QString& dir) {
    QFile f(dir + QStringLiteral("/Rendrix.exe"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray d = QFile::encodeName(dir);
    f.write("#!/bin/sh\n"
            "while [ $# -gt 0 ]; do [ \"$1\" = -i ] && ini=$2; shift; done\n"
            "cp \"$ini\" '" + d + "/handed.ini'\n"
            "printf '[OptionalDialog]\\ntype=1\\noption=0\\ncheck=%s\\n' \"$(cat '" + d +
            "/check')\" > \"$ini\"\n");
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

void SetCheck(const QString& dir, const char* value) {
    QFile f(dir + QStringLiteral("/check"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(value);
}

// The rendering service's login of the settings dialog, answered by a stand-in of its web
// service for a user who logged in today.
struct ServiceLogin {
    static constexpr const char* kService = "/RenderService/Service.asmx/";
    static standins::Reply Xml(const std::string& inner) {
        return standins::Reply::Text("<?xml version=\"1.0\"?>\n<result>\n" + inner +
                                     "\n</result>\n");
    }
    ServiceLogin() {
        using platform::HKEY_CURRENT_USER;
        const std::string base = "SOFTWARE\\Vardello\\Rendering Service\\Rendrix\\";
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        platform::RegSetString(HKEY_CURRENT_USER, base + "Settings", "WebServiceHost",
                               "127.0.0.1:" + std::to_string(web.port()));
        platform::RegSetString(HKEY_CURRENT_USER, base + "Settings", "WebServiceScheme", "https");
        platform::RegSetString(HKEY_CURRENT_USER, base + "RenderInfo", "User", "user@example.com");
        platform::RegSetString(HKEY_CURRENT_USER, base + "RenderInfo", "Password",
                               corelink::Scramble("secret1"));
        platform::RegSetString(HKEY_CURRENT_USER, base + "RenderInfo", "LoginTime",
                               corelink::Scramble(std::to_string(std::time(nullptr))));
        platform::RegSetString(HKEY_CURRENT_USER, base + "RenderInfo", "LoginKey",
                               "0123456789ABCDEF0123456789abcdef");
        web.On("POST", std::string(kService) + "renderLogin2", Xml("<status>0</status>"));
        web.On("POST", std::string(kService) + "getZanPoint",
               Xml("<status>0</status><zanPoint>12.5</zanPoint>"));
    }
    standins::TestCa ca;
    standins::HttpServer web{ca};
};

// The client's path and the service's name, where the machine's "Rendering Service" entry
// gives them.
void NameClient(const std::string& path) {
    const std::string key = "SOFTWARE\\Vardello\\Rendering Service\\Rendrix";
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, key, "InstallPath", path);
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, key, "RenderName", "Prismora");
}

// Answers the rendering's dialogs: `onMethod` on the method dialog, the start on the settings.
ui::ModalRunner StartingTheClient(std::function<void(RenderDialog&)> onMethod) {
    return [onMethod](QDialog& d) {
        if (auto* f = dynamic_cast<RenderDialog*>(&d)) {
            onMethod(*f);
        } else if (d.objectName() == QStringLiteral("CRenderSettingDialogEx")) {
            d.findChild<QAbstractButton*>(QStringLiteral("1032"))->click(); // start
        } else {
            ADD_FAILURE() << "another dialog: " << d.objectName().toStdString();
        }
        return d.result();
    };
}

class RenderClient : public e2e::RealWindowTest {
protected:
    // The stand-in client named by the machine, the service logged in today, and the window
    // on the sample room with the key of today's login, kept from an earlier rendering.
    void StartWithTheStandInClient() {
        service.emplace();
        ASSERT_TRUE(service->ca.ok());
        ASSERT_TRUE(service->web.ok());
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WriteClient(dir.path()));
        NameClient((dir.path() + QStringLiteral("/Rendrix.exe")).toStdString());
        ASSERT_TRUE(StartSample());
        Docs().RenderLogin = QStringLiteral("0123456789ABCDEF0123456789abcdef");
    }

    std::optional<ServiceLogin> service;
    QTemporaryDir dir;
};

TEST_F(RenderClient, AutomaticLightsAreKeptOrUndoneByTheClientsAnswer) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheStandInClient());
    auto& w = MainWindowForm::Instance();
    const int32_t light = e2e::AddFloorPlanAndBulb();
    std::vector<int32_t> pages;
    ui::ScopedModalRunner dialogs(StartingTheClient([&](RenderDialog& f) {
        pages.push_back(f.Page());
        f.ExecModeCheck->setChecked(false);
        f.NextButton->click();
        pages.push_back(f.Page());
        f.LightOption(1).click();
        f.NextButton->click();
        pages.push_back(f.Page());
        f.RadioColor(2).click();
        f.NextButton->click();
    }));
    struct Round {
        const char* check;
        bool kept;
    } rounds[] = {{"1", true}, {"0", false}};
    for (const Round& round : rounds) {
        pages.clear();
        SetCheck(dir.path(), round.check);
        QFile::remove(dir.filePath(QStringLiteral("handed.ini")));
        const float before = e2e::LightGreen(light);
        MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
        EXPECT_EQ(pages, (std::vector<int32_t>{0, 2, 3}));
        EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("おまかせ光源設定"));
        EXPECT_LT(e2e::LightGreen(light), before) << "bulb colour while the client renders";
        EXPECT_FALSE(w.isVisible()) << "hidden while the client runs";

        ASSERT_TRUE(tltest::WaitUntil([&] { return w.isVisible(); }, 10000));
        const std::string handed = QFile::encodeName(dir.filePath(QStringLiteral("handed.ini"))).toStdString();
        EXPECT_EQ(platform::IniGetInt(handed, "OptionalDialog", "type", -1), 1);
        EXPECT_EQ(platform::IniGetInt(handed, "OptionalDialog", "check", -1), 0);
        EXPECT_EQ(Undo().UndoCaption(1) == QStringLiteral("おまかせ光源設定"), round.kept)
            << "check " << round.check;
        EXPECT_EQ(e2e::LightGreen(light) < before, round.kept) << "check " << round.check;
        if (round.kept)
            Undo().Undo(1);
    }
    e2e::QuitRealWindow();
}

// A scene that cannot be written (a texture of the model is gone and its forced save is
// declined) reaches no client, whether the user waits for it or edits on: nothing will answer
// for the lights, and the automatic light setting made for the client goes back.
TEST_F(RenderClient, AutomaticLightsGoBackWhenNoSceneReachesTheClient) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheStandInClient());
    auto& w = MainWindowForm::Instance();
    const int32_t light = e2e::AddFloorPlanAndBulb();
    // A part of the room given a picture whose file is then removed.
    const int32_t level = CurrentSelection().LevelPart;
    ASSERT_GT(Kxi_GetChildPartsNum(level), 0);
    const int32_t part = Kxi_GetChildPartsIndex(level, 0);
    const QString gone = dir.filePath(QStringLiteral("gone.bmp"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB888).save(gone, "BMP"));
    Kxi_SetPartsTexture(part, Kxi_CreateTexture(QFile::encodeName(gone).constData()));
    ASSERT_TRUE(QFile::remove(gone));
    SetCheck(dir.path(), "1"); // a client that ran would keep the change
    for (const bool whileEditing : {false, true}) {
        SCOPED_TRACE(whileEditing ? "editing on" : "waiting for the client");
        ui::ScopedModalRunner dialogs(StartingTheClient([whileEditing](RenderDialog& f) {
            f.ExecModeCheck->setChecked(whileEditing);
            f.NextButton->click();
            f.LightOption(1).click();
            f.NextButton->click();
            f.RadioColor(2).click();
            f.NextButton->click();
        }));
        const float before = e2e::LightGreen(light);
        const QString undoBefore = Undo().UndoCaption(1);
        tltest::MessageBoxScript boxes({platform::IDCANCEL, platform::IDCANCEL, platform::IDCANCEL});
        MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
        ASSERT_FALSE(boxes.requests().empty()) << "the forced save's question";
        EXPECT_TRUE(QString::fromStdString(boxes.requests()[0].text)
                        .endsWith(QStringLiteral("強制保存を行いますか？")))
            << boxes.requests()[0].text;
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("handed.ini"))))
            << "a client was started";
        EXPECT_FLOAT_EQ(e2e::LightGreen(light), before) << "the bulb keeps its colour";
        EXPECT_EQ(Undo().UndoCaption(1), undoBefore);
    }
    e2e::QuitRealWindow();
}

// The preview picture the client is handed beside the scene is the room as drawn, never with
// the selection's box over it: drawn once with a part selected and once without, it is the same.
TEST_F(RenderClient, ThePreviewPictureHandedOverShowsNoSelection) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheStandInClient());
    SetCheck(dir.path(), "0");
    auto& w = MainWindowForm::Instance();
    ui::ScopedModalRunner dialogs(StartingTheClient([](RenderDialog& f) {
        f.ExecModeCheck->setChecked(false);
        f.NextButton->click();
    }));
    const int32_t level = CurrentSelection().LevelPart;
    ASSERT_GT(Kxi_GetChildPartsNum(level), 0);
    const int32_t part = Kxi_GetChildPartsIndex(level, 0);
    const QString picture = Shell().TempWorkDir + QStringLiteral("/~tvrsave.tmp.bak");
    QImage drawn[2];
    for (int round = 0; round < 2; ++round) {
        PRT_ALOC::ClearSelection();
        if (round == 0) {
            CurrentSelection().SelectedPart = part;
            Kxi_SelectParts(part);
        }
        QFile::remove(picture);
        MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
        ASSERT_TRUE(tltest::WaitUntil([&] { return w.isVisible(); }, 10000));
        EXPECT_EQ(CurrentSelection().SelectedPart, -1) << "round " << round;
        drawn[round] = QImage(picture);
        ASSERT_FALSE(drawn[round].isNull()) << "round " << round;
    }
    EXPECT_TRUE(drawn[0] == drawn[1]) << "the selection's box is in the picture";
    e2e::QuitRealWindow();
}

// "レンダリングしながら、編集する": the client is started on its own and the window stays
// as it was, visible and in its command mode, while the client renders.
TEST_F(RenderClient, RenderingWhileEditingLeavesTheWindowShown) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheStandInClient());
    SetCheck(dir.path(), "0");
    auto& w = MainWindowForm::Instance();
    ui::ScopedModalRunner dialogs(StartingTheClient([](RenderDialog& f) {
        f.ExecModeCheck->setChecked(true);
        f.NextButton->click();
    }));
    const CommandMode mode = Shell().CommandMode;
    MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
    EXPECT_TRUE(w.isVisible()) << "not hidden while the client renders";
    EXPECT_EQ(Shell().CommandMode, mode);
    EXPECT_TRUE(tltest::WaitUntil(
        [&] { return QFileInfo::exists(dir.filePath(QStringLiteral("handed.ini"))); }, 10000))
        << "the client was started";
    EXPECT_TRUE(w.isVisible());
    e2e::QuitRealWindow();
}

// The client started to render while the user edits does not outlive the window: the quit asks
// it to end, as the end of a session would.
TEST_F(RenderClient, TheQuitEndsTheClientStartedWhileEditing) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheStandInClient());
    SetCheck(dir.path(), "0");
    // This client stays until it is asked to end, and notes that it was.
    QFile f(dir.filePath(QStringLiteral("Rendrix.exe")));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("trap \"echo ended > '" + QFile::encodeName(dir.path()) +
            "/ended'; exit 0\" TERM\n"
            "touch '" + QFile::encodeName(dir.path()) + "/waiting'\n"
            "i=0; while [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done\n");
    f.close();
    ui::ScopedModalRunner dialogs(StartingTheClient([](RenderDialog& f) {
        f.ExecModeCheck->setChecked(true);
        f.NextButton->click();
    }));
    MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
    ASSERT_TRUE(tltest::WaitUntil(
        [&] { return QFileInfo::exists(dir.filePath(QStringLiteral("waiting"))); }, 10000))
        << "the client was started and waits";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("ended"))));
    e2e::QuitRealWindow();
    EXPECT_TRUE(tltest::WaitUntil(
        [&] { return QFileInfo::exists(dir.filePath(QStringLiteral("ended"))); }, 10000))
        << "the client still runs after the window quit";
}

// The real rendering client already running (it waits at its first sign-in page and holds its
// running mark): the dialog's Next refuses to start another one and stays on its page.
TEST_F(RenderClient, NextRefusesWhileTheRealClientRuns) {
    const QString client = QStringLiteral(TL_RENDRIX);
    NameClient(QFile::encodeName(client).toStdString());
    QProcess rendrix;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), QFileInfo(client).absolutePath());
    env.remove(QStringLiteral("TL_ANSWER_FILE"));
    env.remove(QStringLiteral("TL_INPUT_SCRIPT"));
    rendrix.setProcessEnvironment(env);
    rendrix.setProcessChannelMode(QProcess::ForwardedChannels);
    rendrix.start(client, {});
    ASSERT_TRUE(rendrix.waitForStarted(10000));
    // Watched without taking the name: the dialog's own check makes a mutex of that name for a
    // moment, and a client that starts in that moment finds the name taken and ends.
    const std::string mark = "CasarelDesignerRendrix";
    ASSERT_TRUE(tltest::WaitUntil(
        [&] {
            return platform::NamedObjectExists(mark) || rendrix.state() == QProcess::NotRunning;
        },
        30000));
    ASSERT_EQ(rendrix.state(), QProcess::Running) << "the client ended at once";

    ASSERT_TRUE(StartSample());
    auto& w = MainWindowForm::Instance();
    tltest::MessageBoxScript boxes({1});
    int32_t pageAfterNext = -1;
    ui::ScopedModalRunner dialogs([&](QDialog& d) {
        auto* f = dynamic_cast<RenderDialog*>(&d);
        if (!f) {
            ADD_FAILURE() << "another dialog: " << d.objectName().toStdString();
            return 0;
        }
        f->NextButton->click();
        pageAfterNext = f->Page();
        f->CancelButton->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("RaytraceFileMenu")).Action()->trigger();
    EXPECT_EQ(pageAfterNext, 0) << "the dialog stays on its first page";
    ASSERT_FALSE(boxes.requests().empty());
    EXPECT_EQ(boxes.requests().back().text, "既に起動中です。");
    EXPECT_EQ(boxes.requests().back().title, "確認");
    EXPECT_TRUE(w.isVisible()) << "no second client was started";
    EXPECT_EQ(rendrix.state(), QProcess::Running);
    e2e::QuitRealWindow();
    rendrix.kill();
    rendrix.waitForFinished(10000);
}

} // namespace

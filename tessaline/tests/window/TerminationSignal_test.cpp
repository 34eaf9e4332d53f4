// The program ended by a signal (a shutdown, `kill`, a session manager's last word) while a
// model has unsaved changes: nobody is there to answer, so the changes go to a recovery copy,
// the user's file stays as it was, the quit stores its settings, and the next start offers the
// copy in its File menu.
#include "RealWindow.h"

#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <qtforms/MenuItem.h>
#include <tltest/process.h>
#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <string>

using namespace tessaline;

namespace {

bool HasValue(const char* key, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t k = Kxi_RegOpenKey(key);
    int32_t v = 0;
    const bool has = k && Kxi_RegGetValueLong(k, name, &v) == 0;
    Kxi_RegCloseKey(k);
    return has;
}

int32_t Long(const char* key, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t k = Kxi_RegOpenKey(key);
    int32_t v = -12345;
    Kxi_RegGetValueLong(k, name, &v);
    Kxi_RegCloseKey(k);
    return v;
}

void DeleteValue(const char* key, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t k = Kxi_RegOpenKey(key);
    if (k)
        Kxi_RegDeleteValue(k, name);
    Kxi_RegCloseKey(k);
}

QString Text(const char* key, const char* name) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t k = Kxi_RegOpenKey(key);
    char buf[4096] = {}; // more than any registry text the engine hands out
    if (!k || Kxi_RegGetValueString(k, name, buf) != 0)
        buf[0] = '\0';
    Kxi_RegCloseKey(k);
    return QString::fromUtf8(buf);
}

QByteArray Digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The write-through session log of the running program shows the command's undo record closed.
bool Recorded(const QByteArray& handler) {
    QDirIterator it(QDir::homePath(), {QStringLiteral("3dcr_*.log")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().count(handler + "(") >= 2)
            return true;
    }
    return false;
}

// The parts at the top of a model file, read into this process's engine.
int32_t RootChildren(const QString& model) {
    const QByteArray path = QFile::encodeName(model);
    int32_t w = 0, h = 0, bits = 0, picture = 0;
    if (Kxi_GetBmpSize(path.constData(), &w, &h, &bits, &picture) != 0)
        picture = 0;
    if (Kxi_LoadFile(-1, path.constData(), nullptr, picture, nullptr) != 0)
        return -1;
    return Kxi_GetChildPartsNum(0);
}

// The select mode, a click in the middle of the plan (the room), copy and paste: a second room.
// (Deleting the only room would leave an empty model, which no way out asks about.)
constexpr const char* kPasteSteps =
    R"js({"wait": 300}, {"menu": "選択モード(&B)"},
         {"click": [0, 0], "origin": "center", "widget": "DrawAreaPicture(2)"},
         {"menu": "コピー(&C)"}, {"menu": "貼り付け(&P)"})js";

// Starts the program on `model` offscreen, in Japanese, answering from the answer file's steps
// and playing the input script's (both written into `dir`) once the model is open. As a
// launcher does, the model goes on the command line (which the start checks) and to the window
// through the hand-off client, again while the window does not serve yet.
void StartProgram(QProcess& program, const QTemporaryDir& dir, const QString& model,
                  const QByteArray& answerSteps, const QByteArray& scriptSteps,
                  QProcess::ProcessChannelMode channels) {
    const QString answers = dir.filePath(QStringLiteral("answers.json"));
    const QString script = dir.filePath(QStringLiteral("input.json"));
    QFile a(answers), s(script);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && s.open(QIODevice::WriteOnly));
    a.write("[" + answerSteps + "]");
    const QByteArray opened = "{\"title\": \"" + QFileInfo(model).fileName().toUtf8() + "\"}";
    s.write("[" + (scriptSteps.isEmpty() ? QByteArray() : opened + ", " + scriptSteps) + "]");
    a.close();
    s.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("TL_ANSWER_FILE"), answers);
    env.insert(QStringLiteral("TL_INPUT_SCRIPT"), script);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(channels);
    program.start(QStringLiteral(TL_TESSALINE), {QStringLiteral("/direct"), model});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(tltest::WaitUntil(
        [&] {
            QProcess client;
            client.start(QStringLiteral(TL_TLDDE), {model});
            return client.waitForFinished(15000) && client.exitCode() == 0;
        },
        60000))
        << "the window never took the model";
}

// The sample room copied into `dir` under `name`, writable by its user.
QString SampleCopy(const QTemporaryDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Once the program's log shows the command's undo record closed, the signal; the program ends
// of itself, normally and with no box.
void SignalAfter(QProcess& program, const QByteArray& handler, int signal) {
    ASSERT_TRUE(tltest::WaitUntil(
        [&] { return Recorded(handler) || program.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(program.state(), QProcess::Running) << "ended before the signal";
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
    ASSERT_TRUE(program.waitForFinished(30000)) << "still running after the signal";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << "86: a box came up; 1: the end took too long";
}

// The next start: the parts at the top of the model its first auto-save entry opens, which is
// untitled as every autosave opens; -1 when the entry is not offered.
int32_t PartsOfTheFirstAutoSaveOffered() {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    if (!e2e::StartRealWindow(QString(), false))
        return -1;
    MenuItem& offered = MainWindow::Menu(QStringLiteral("AutoSaveFile"), 0);
    int32_t parts = -1;
    if (offered.Visible()) {
        offered.Action()->trigger();
        parts = Kxi_GetChildPartsNum(0);
        EXPECT_TRUE(Shell().FilePath.isEmpty()) << "untitled, as every autosave opens";
    }
    Shell().EditFlag = 0;
    e2e::QuitRealWindow();
    return parts;
}

} // namespace

TEST(TerminationSignal, ChangesGoToTheRecoveryCopyAndTheNextStartOffersIt) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        ASSERT_EQ(Kxi_Initialize(), 0);
        // The program's own registry key, as its start-up chooses it.
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString model = SampleCopy(dir, "room.k3d");
        const QByteArray userFile = Digest(model);
        const int32_t rooms = RootChildren(model);
        ASSERT_GT(rooms, 0);

        e2e::SetProgramFolder(TL_DATA_DIR);
        e2e::SetEnvironmentValue("SplitMode", 4);
        e2e::SetEnvironmentValue("MainWindowWidth", 1200);
        e2e::SetEnvironmentValue("MainWindowHeight", 900);
        // Values only the quit writes.
        DeleteValue("Environment", "PerseWidth");
        DeleteValue("Palette", "DefaultPaletteTexCfg0");
        DeleteValue("Files", "AutoSaveFile0");

        // No box may come up: an empty answer file ends the program on the first one.
        QProcess program;
        StartProgram(program, dir, model, "", kPasteSteps, QProcess::ForwardedChannels);
        ASSERT_FALSE(HasFatalFailure());
        const tltest::KillAtExit stop{program};
        SignalAfter(program, "PasteMenu_Click", signal);
        ASSERT_FALSE(HasFatalFailure());

        EXPECT_EQ(Digest(model), userFile) << "the user's file is not written over";
        const QString recovered = Text("Files", "AutoSaveFile0");
        ASSERT_FALSE(recovered.isEmpty()) << "no recovery copy listed";
        ASSERT_TRUE(QFileInfo::exists(recovered));
        EXPECT_EQ(RootChildren(recovered), rooms + 1) << "the copy holds the change";
        EXPECT_EQ(Long("Environment", "SystemAbend"), 2) << "not recorded as a normal end";
        EXPECT_TRUE(HasValue("Environment", "PerseWidth")) << "the quit's settings were stored";
        EXPECT_TRUE(HasValue("Palette", "DefaultPaletteTexCfg0"));

        // The next start lists the copy as it lists autosaves after a fatal error, and opens it.
        EXPECT_EQ(PartsOfTheFirstAutoSaveOffered(), rooms + 1) << "the changed model is back";
    }
}

// The end comes while a box or dialog waits for its answer: the end runs inside its own loop,
// with whatever showed it still on the stack (a box of the hand-off stands on the link-close
// event that showed it), and must leave that standing. Changes made before still
// go to the recovery copy.
TEST(TerminationSignal, EndsCleanlyFromInsideABoxOrDialog) {
    const QByteArray edit = kPasteSteps;
    struct Case {
        const char* what;
        bool model;        // a model is opened (else a missing file)
        QByteArray script; // the input script's steps
        QByteArray held;   // the answer file's step that holds the box or dialog open
    } cases[] = {
        {"a box of the hand-off", false, "",
         R"js({"box": "は存在しません", "hold": true})js"},
        {"the save question", true, edit + R"js(, {"close": true})js",
         R"js({"box": "終了する前に変更を保存しますか", "hold": true})js"},
        {"the about box", true, edit + R"js(, {"menu": "バージョン情報(&A)..."})js",
         R"js({"dialog": "バージョン情報", "hold": true})js"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Kxi_Initialize(), 0);
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        e2e::SetProgramFolder(TL_DATA_DIR);
        e2e::SetEnvironmentValue("SplitMode", 4);
        DeleteValue("Files", "AutoSaveFile0");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString model = dir.filePath(QStringLiteral("room.k3d"));
        int32_t rooms = 0;
        QByteArray userFile;
        if (c.model) {
            ASSERT_EQ(SampleCopy(dir, "room.k3d"), model);
            userFile = Digest(model);
            rooms = RootChildren(model);
            ASSERT_GT(rooms, 0);
        }
        QProcess program;
        StartProgram(program, dir, model, c.held, c.script, QProcess::ForwardedOutputChannel);
        ASSERT_FALSE(HasFatalFailure());
        const tltest::KillAtExit stop{program};
        QByteArray said;
        const bool held = tltest::WaitUntil(
            [&] {
                said += program.readAllStandardError();
                return said.contains("answer file: holding") ||
                       program.state() == QProcess::NotRunning;
            },
            60000);
        ASSERT_TRUE(held) << said.toStdString();
        ASSERT_EQ(program.state(), QProcess::Running) << "ended before the signal: " << said.toStdString();

        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
        const bool ended = program.waitForFinished(30000);
        said += program.readAllStandardError();
        ASSERT_TRUE(ended) << "still running after the signal";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << "1: the end took too long\n" << said.toStdString();
        if (!c.model) {
            EXPECT_EQ(Long("Environment", "SystemAbend"), 0) << "not recorded as a normal end";
            continue;
        }
        EXPECT_EQ(Digest(model), userFile) << "the user's file is not written over";
        const QString recovered = Text("Files", "AutoSaveFile0");
        ASSERT_FALSE(recovered.isEmpty()) << "no recovery copy listed";
        EXPECT_EQ(RootChildren(recovered), rooms + 1) << "the copy holds the change";
        EXPECT_EQ(Long("Environment", "SystemAbend"), 2);
    }
}

// The user deletes the whole room and the end comes before any save: the emptied model is the
// change the recovery copy keeps, listed before the older copy of the full room, so the next
// start opens the empty model from the first entry, not the older one.
TEST(TerminationSignal, AModelEmptiedByTheUserIsTheCopyTheNextStartOpens) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString model = SampleCopy(dir, "room.k3d");
    ASSERT_EQ(RootChildren(model), 1) << "the click below selects the whole room";
    // An older copy of the full room, listed first, as an earlier run's autosave left it.
    const QString older = SampleCopy(dir, "older.K3D");
    Kxi_RegSetDefaultRoot(1);
    const int32_t files = Kxi_RegOpenKey("Files");
    ASSERT_NE(files, 0);
    for (int n = 0; n < 5; ++n)
        for (const char* stem : {"AutoSaveFile", "AutoSaveDate", "AutoSaveTime"})
            Kxi_RegDeleteValue(files, (stem + std::to_string(n)).c_str());
    ASSERT_EQ(Kxi_RegSetValueString(files, "AutoSaveFile0", QFile::encodeName(older).constData()),
              0);
    Kxi_RegCloseKey(files);
    e2e::SetProgramFolder(TL_DATA_DIR);
    e2e::SetEnvironmentValue("SplitMode", 4);

    QProcess program;
    StartProgram(program, dir, model, "",
                 R"js({"wait": 300}, {"menu": "選択モード(&B)"},
                      {"click": [0, 0], "origin": "center", "widget": "DrawAreaPicture(2)"},
                      {"menu": "削除(&A)"})js",
                 QProcess::ForwardedChannels);
    ASSERT_FALSE(HasFatalFailure());
    const tltest::KillAtExit stop{program};
    SignalAfter(program, "DeleteMenu_Click", SIGTERM);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(RootChildren(model), 1) << "the user's file is not written over";
    const QString recovered = Text("Files", "AutoSaveFile0");
    ASSERT_NE(recovered, older) << "no copy of the emptied model";
    ASSERT_TRUE(QFileInfo::exists(recovered));
    EXPECT_EQ(RootChildren(recovered), 0) << "the copy holds the deletion";
    EXPECT_EQ(Text("Files", "AutoSaveFile1"), older) << "the older copy follows";

    EXPECT_EQ(PartsOfTheFirstAutoSaveOffered(), 0)
        << "the emptied model is back, not the full room";
}

// Autosave with a fake clock, the recent-file lists, the fatal-error path and the abnormal-end
// mark that the next start notices.
#include "DocsFixture.h"

#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/qw_main_docs.h"
#include "shell/AppHooks.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/environment.h"
#include "ui/QW_UICTL.h"

#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_error.h>
#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <QDialog>
#include <QDir>
#include <QImage>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {
QDateTime At(int day, int h, int m, int s) {
    return QDateTime(QDate(2024, 3, day), QTime(h, m, s));
}
} // namespace

TEST_F(Documents, AutoSaveCountsIdleMinutesAndKeepsFiveCopies) {
    AddBoxPart("a");
    QDateTime now = At(15, 14, 30, 5);
    Docs().Now = [&] { return now; };
    Shell().AutoSaveInterval = 2;
    Shell().AutoSaveElapsed = 0;
    Shell().AutoSaveDue = 0;
    const QString folder = QW_MAIN::AutoSaveFolder();
    ASSERT_FALSE(folder.isEmpty());
    QDir(folder).removeRecursively();

    // Without changes a due copy waits.
    Shell().EditFlag = 0;
    QW_MAIN::AutoSaveIdleTick();
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    QW_MAIN::AutoSaveIdleTick();
    EXPECT_EQ(Shell().AutoSaveDue, 1);
    EXPECT_FALSE(QDir(folder).exists() && !QDir(folder).isEmpty());

    // After an edit the next calm moment writes it.
    Shell().EditFlag = 1;
    Shell().FilePath = File(QStringLiteral("mine.k3d"));
    QW_MAIN::Kxb_AutoSave();
    const QString first = QDir(folder).filePath(QStringLiteral("自動保存_20240315_143005.K3D"));
    ASSERT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    EXPECT_EQ(Shell().AutoSaveElapsed, 0);
    EXPECT_EQ(Shell().EditFlag, 1);
    EXPECT_EQ(Shell().FilePath, File(QStringLiteral("mine.k3d")));
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("自動保存しました[2024/03/15 14:30:05]"));
    char title[64] = {}, comment[256] = {};
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(QFile::encodeName(first).constData(), &w, &h, &bits, &length);
    ASSERT_EQ(Kxi_GetFileComment(QFile::encodeName(first).constData(), length, title, comment), 0);
    EXPECT_STREQ(comment, "自動保存ファイル  (2024/03/15 14:30:05)");
    EXPECT_EQ(RegText("Files", "AutoSaveFile0"), first);
    EXPECT_EQ(RegText("Files", "AutoSaveDate0"), QStringLiteral("2024/03/15"));
    EXPECT_EQ(RegText("Files", "AutoSaveTime0"), QStringLiteral("14:30:05"));

    // A file in the folder that is not listed stays.
    const QString stranger = QDir(folder).filePath(QStringLiteral("mine.K3D"));
    QFile(stranger).open(QIODevice::WriteOnly);
    for (int i = 1; i <= 5; ++i) {
        now = At(15, 15, i, 0);
        QW_MAIN::AutoSaveIdleTick();
        QW_MAIN::AutoSaveIdleTick();
    }
    EXPECT_FALSE(QFileInfo::exists(first)); // the sixth copy pushed the first out
    EXPECT_TRUE(QFileInfo::exists(stranger));
    EXPECT_EQ(RegText("Files", "AutoSaveFile0"),
              QDir(folder).filePath(QStringLiteral("自動保存_20240315_150500.K3D")));
    EXPECT_EQ(RegText("Files", "AutoSaveFile4"),
              QDir(folder).filePath(QStringLiteral("自動保存_20240315_150100.K3D")));

    // Interval 0 switches it off.
    Shell().AutoSaveInterval = 0;
    Shell().AutoSaveDue = 0;
    now = At(16, 9, 0, 0);
    for (int i = 0; i < 5; ++i)
        QW_MAIN::AutoSaveIdleTick();
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    Docs().Now = nullptr;
}

TEST_F(Documents, AutoSaveWithoutAUsableFolderStaysDue) {
    AddBoxPart("a");
    const QString folder = QW_MAIN::AutoSaveFolder();
    QDir(folder).removeRecursively();
    QFile blocker(folder); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Shell().EditFlag = 1;
    Shell().AutoSaveInterval = 1;
    Shell().AutoSaveElapsed = 0;
    QW_MAIN::AutoSaveIdleTick();
    EXPECT_EQ(Shell().AutoSaveDue, 1);
    EXPECT_TRUE(RegText("Files", "AutoSaveFile0").isEmpty());
    // Once the folder can be made, the next calm moment writes the copy.
    QFile::remove(folder);
    QW_MAIN::Kxb_AutoSave();
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    EXPECT_FALSE(RegText("Files", "AutoSaveFile0").isEmpty());
}

// The minutes are the main timer's idle ticks: the window's own timer counts them from the start,
// not only once a walk has run.
TEST_F(Documents, TheMainTimersIdleTickCountsTheMinuteAndWritesTheCopy) {
    AddBoxPart("a");
    const QString folder = QW_MAIN::AutoSaveFolder();
    QDir(folder).removeRecursively();
    Shell().EditFlag = 1;
    Shell().AutoSaveInterval = 1;
    Shell().AutoSaveElapsed = 0;
    Shell().AutoSaveDue = 0;
    FormTimer* timer = MainWindowForm::Instance().MainTimer;
    ASSERT_NE(timer, nullptr);
    emit timer->Timer();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.K3D")}, QDir::Files).size(), 1);
    EXPECT_EQ(Shell().AutoSaveDue, 0);
    EXPECT_EQ(Shell().AutoSaveElapsed, 0);
    EXPECT_EQ(Shell().EditFlag, 1) << "the document stays unsaved";
    EXPECT_EQ(timer->Interval(), 60000);
}

TEST_F(Documents, RecentManualSavesRotate) {
    struct Case {
        const char* what;
        std::vector<QString> before; // slots 0-4, "" = missing
        QString saved;
        std::vector<QString> after;
    } cases[] = {
        {"already in slot 2", {"a", "b", "c", "d", "e"}, "C", {"C", "a", "b", "d", "e"}},
        {"slot 1 empty, duplicate in 3", {"a", "", "x", "n", ""}, "n", {"n", "a", "x", "n", ""}},
        {"full list drops slot 4", {"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        // Slots are compared and moved trimmed of their blanks only.
        {"blanks round a listed path", {"a", "  c  ", "d", "", ""}, "c", {"c", "a", "d", "", ""}},
        {"a tab is part of a listed path", {"a", "c\t", "", "", ""}, "c", {"c", "a", "c\t", "", ""}},
        {"so is a full-width space",
         {"a", QString::fromUtf16(u"c\u3000"), "", "", ""},
         "c",
         {"c", "a", QString::fromUtf16(u"c\u3000"), "", ""}},
        {"private temporary file",
         {"a", "", "", "", ""},
         "/t/~qwpriv/x.k3d",
         {"a", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        Kxi_RegDeleteKey("Files");
        for (int n = 0; n < 5; ++n)
            if (!c.before[n].isEmpty())
                SetRegText("Files", ("ManualSaveFile" + std::to_string(n)).c_str(), c.before[n]);
        QW_MAIN::AddRecentFile(false, c.saved, At(1, 8, 0, 0));
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(RegText("Files", ("ManualSaveFile" + std::to_string(n)).c_str()), c.after[n])
                << c.what << " slot " << n;
    }
}

// A slot is reused for the path as written, whatever the letter case; a file reached through a
// linked folder is written under another path and takes a slot of its own.
TEST_F(Documents, RecentManualSavesMatchThePathAsWritten) {
    const QString root = QDir::temp().filePath(QStringLiteral("recent_paths"));
    QDir(root).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/real")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real"), root + QStringLiteral("/linked")));
    const QString real = root + QStringLiteral("/real/house.k3d"),
                  linked = root + QStringLiteral("/linked/house.k3d");
    {
        QFile f(real);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Kxi_RegDeleteKey("Files");
    const QString before[5] = {"a", "b", real, "d", "e"};
    for (int n = 0; n < 5; ++n)
        SetRegText("Files", ("ManualSaveFile" + std::to_string(n)).c_str(), before[n]);
    QW_MAIN::AddRecentFile(false, linked, At(1, 8, 0, 0));
    const QString after[5] = {linked, "a", "b", real, "d"};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(RegText("Files", ("ManualSaveFile" + std::to_string(n)).c_str()), after[n])
            << "slot " << n;
    QDir(root).removeRecursively();
}

TEST_F(Documents, RecentMenuShowsShortenedPathsAndAutosavesOnlyAfterAnAbnormalEnd) {
    const QString longPath = QStringLiteral("/home/someone/projects/interiors/2024/spring/") +
                             QStringLiteral("living-room-final.k3d");
    SetRegText("Files", "ManualSaveFile0", longPath);
    SetRegText("Files", "AutoSaveFile0", QStringLiteral("/x/auto.K3D"));
    Shell().SystemAbend = 0;
    QW_MAIN::BuildRecentFilesMenu();
    const MenuItem& item = MainWindow::Menu(QStringLiteral("OpenFileName"), 0);
    EXPECT_TRUE(item.Visible());
    EXPECT_LE(item.Caption().size(), 30);
    EXPECT_TRUE(item.Caption().endsWith(QStringLiteral("living-room-final.k3d")));
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("separatorSFile")).Visible());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("AutoSaveFile"), 0).Visible());
    Shell().SystemAbend = 2;
    QW_MAIN::BuildRecentFilesMenu();
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("AutoSaveFile"), 0).Visible());
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("separatorAFile")).Visible());
}

namespace {
class AfterAbnormalEnd : public Documents {
    void BeforeStart() override {
        SetRegLong("Environment", "SystemAbend", 2);
        const QString copy = QDir::temp().filePath(QStringLiteral("auto.K3D"));
        QFile(copy).open(QIODevice::WriteOnly);
        SetRegText("Files", "AutoSaveFile0", copy);
    }
};
} // namespace

TEST_F(AfterAbnormalEnd, TheNextStartListsTheAutosavesAndANormalQuitClearsTheMark) {
    EXPECT_EQ(Shell().SystemAbend, 2);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("AutoSaveFile"), 0).Visible());
    EXPECT_EQ(RegLong("Environment", "SystemAbend"), 2); // this run is under way
    tltest::MessageBoxScript boxes({6});
    MainWindow::QuitMenu_Click();
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    EXPECT_EQ(RegLong("Environment", "SystemAbend"), 0);
}

// The rotation deletes what its last slot names only when it is one of its own copies: a slot
// may name any file.
TEST_F(Documents, TheAutosaveRotationDeletesOnlyItsOwnCopies) {
    const QString folder = QW_MAIN::AutoSaveFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copyName = QStringLiteral("自動保存_20240301_080000.K3D");
    const struct Case {
        const char* what;
        QString slot;
        bool removed;
    } cases[] = {
        {"its own copy", QDir(folder).filePath(copyName), true},
        {"a model elsewhere", File(QStringLiteral("house.k3d")), false},
        {"a model in the folder", QDir(folder).filePath(QStringLiteral("house.K3D")), false},
        {"a copy's name elsewhere", File(copyName), false},
        {"a path that climbs out", folder + QStringLiteral("/../") + copyName, false},
    };
    for (const Case& c : cases) {
        Kxi_RegDeleteKey("Files");
        QFile made(c.slot);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly)) << c.what;
        made.close();
        SetRegText("Files", "AutoSaveFile4", c.slot);
        QW_MAIN::AddRecentFile(
            true, QDir(folder).filePath(QStringLiteral("自動保存_20240302_080000.K3D")),
            At(2, 8, 0, 0));
        EXPECT_EQ(QFileInfo::exists(c.slot), !c.removed) << c.what;
        QFile::remove(c.slot);
    }
}

namespace {
// Saves killed mid-way in earlier runs left their temporaries beside their targets: in the
// folders the recent files name and in the autosave folder.
class AfterKilledSaves : public Documents {
protected:
    struct Planted {
        QString path;
        bool removed;
    };
    void BeforeStart() override {
        const pid_t dead = fork();
        if (dead == 0)
            _exit(0);
        ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
        const QString gone = QString::number(dead), live = QString::number(getppid());
        const QString root = QDir::temp().filePath(QStringLiteral("killed_saves"));
        const QString listed = root + QStringLiteral("/listed"), autos = QW_MAIN::AutoSaveFolder(),
                      other = root + QStringLiteral("/other");
        for (const QString& d : {listed, autos, other})
            ASSERT_TRUE(QDir().mkpath(d));
        SetRegText("Files", "ManualSaveFile2", listed + QStringLiteral("/house.k3d"));
        const auto in = [](const QString& dir, const QString& name) { return dir + u'/' + name; };
        planted = {
            {in(listed, ".~tvrsave_" + gone + ".tmp"), true},
            {in(listed, "..~tvrsave_" + gone + ".tmp.tmp000003"), true},
            {in(autos, ".~tvrsave_" + gone + ".tmp"), true},
            {in(listed, ".~tvrsave_" + live + ".tmp"), false},     // its save still runs
            {in(listed, ".~tvrsave_" + gone + ".tmp.bak"), false}, // not a save's name
            {in(listed, "~tvrsave_" + gone + ".tmp"), false},
            {in(listed, "house.k3d"), false},
            {in(other, ".~tvrsave_" + gone + ".tmp"), false}, // a folder no list names
        };
        for (const Planted& p : planted) {
            QFile f(p.path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.path.toStdString();
        }
        if (getuid() == 0) { // another user's temporary, which this user must leave alone
            const QString strangers = in(listed, "..~tvrsave_" + gone + ".tmp.tmp000001");
            QFile(strangers).open(QIODevice::WriteOnly);
            ASSERT_EQ(chown(QFile::encodeName(strangers).constData(), 65534, 65534), 0);
            planted.push_back({strangers, false});
        }
    }
    std::vector<Planted> planted;
};
} // namespace

TEST_F(AfterKilledSaves, TheStartRemovesOnlyThisUsersStaleSaveTemporaries) {
    ASSERT_FALSE(planted.empty());
    for (const Planted& p : planted)
        EXPECT_EQ(QFileInfo::exists(p.path), !p.removed) << p.path.toStdString();
    QDir(QDir::temp().filePath(QStringLiteral("killed_saves"))).removeRecursively();
}

TEST_F(Documents, FatalErrorShowsThePlaceOffersASaveAndEndsInOrder) {
    AddBoxPart("a");
    Shell().EditFlag = 1;
    EXPECT_EQ(RegLong("Environment", "SystemAbend"), 2);
    int dialogs = 0;
    ui::ScopedModalRunner cancel([&](QDialog&) {
        ++dialogs;
        return 0; // the user cancels the save
    });
    tltest::MessageBoxScript boxes({1});
    rt::Err.Number = -2147467259;
    rt::Err.Description = QStringLiteral("Automation error");
    EXPECT_THROW(QW_MAIN::HandleFatalError(QStringLiteral("FileSelectForm.CalcImgSize")),
                 platform::ProcessEnded);
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(boxes.requests().size(), 1u);
    const auto& box = boxes.requests()[0];
    EXPECT_EQ(box.title, "エラー");
    EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(box.text, "エラー番号 -2147467259 でエラーが発生しました。 \r"
                        "Automation error[FileSelectForm.CalcImgSize]\r\r"
                        "現在作業中のファイルを保存後、強制終了します。\r"
                        "(致命的なエラーの場合は保存できない場合があります)");
    EXPECT_FALSE(MainWindowForm::IsLoaded());
    // The handler does not write the normal end.
    EXPECT_EQ(RegLong("Environment", "SystemAbend"), 2);
}

TEST_F(Documents, FatalErrorWithoutAPendingErrorShowsNoBoxButStillEnds) {
    rt::Err.Clear();
    int dialogs = 0;
    ui::ScopedModalRunner cancel([&](QDialog&) {
        ++dialogs;
        return 0;
    });
    EXPECT_THROW(QW_MAIN::HandleFatalError(QStringLiteral("MainWindow.ScrollSet")),
                 platform::ProcessEnded);
    EXPECT_EQ(dialogs, 1); // the save is still offered
    EXPECT_FALSE(MainWindowForm::IsLoaded());
}

namespace {
// The autosave folder's files, hidden ones included, as the engine's save begins.
QStringList g_folderAsTheSaveBegins;
void ListTheFolder() {
    g_folderAsTheSaveBegins =
        QDir(QW_MAIN::AutoSaveFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
QStringList FolderFiles() {
    return QDir(QW_MAIN::AutoSaveFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
// A plain picture, as a save killed before its model was written leaves.
void WritePicture(const QString& path) {
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(path, "BMP"));
}
// Holds a lock on `path` as a writer at work does, until it goes.
struct HeldLock {
    explicit HeldLock(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldLock() { ::close(fd); }
    int fd;
};
} // namespace

// The copy is written whole under a temporary name and takes its own name at the end: while the
// engine writes, no file stands under the copy's name, and afterwards nothing but the copy.
TEST_F(Documents, AnAutosaveCopyTakesItsNameOnlyOnceWhole) {
    AddBoxPart("a");
    const QDateTime now = At(15, 14, 30, 5);
    Docs().Now = [&] { return now; };
    const QString folder = QW_MAIN::AutoSaveFolder();
    QDir(folder).removeRecursively();
    const auto suspend = Hooks().SuspendBackImage;
    Hooks().SuspendBackImage = &ListTheFolder;
    g_folderAsTheSaveBegins.clear();
    Shell().EditFlag = 1;
    Shell().AutoSaveDue = 1;
    QW_MAIN::Kxb_AutoSave();
    Hooks().SuspendBackImage = suspend;
    Docs().Now = nullptr;
    EXPECT_EQ(g_folderAsTheSaveBegins,
              QStringList{QStringLiteral(".自動保存_20240315_143005.K3D.tmp")});
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("自動保存_20240315_143005.K3D")});
    EXPECT_EQ(RegText("Files", "AutoSaveFile0"),
              QDir(folder).filePath(QStringLiteral("自動保存_20240315_143005.K3D")));
}

namespace {
// The engine's message setting as each hook saw it.
std::vector<int32_t> g_switchAtHooks;
int32_t MessageSwitchNow() {
    const int32_t now = Kxi_SetMessageSwitch(0);
    Kxi_SetMessageSwitch(now);
    return now;
}
void RecordSwitch() {
    g_switchAtHooks.push_back(MessageSwitchNow());
}
} // namespace

// The background is set aside while the engine still speaks and given back after its messages
// are on again: only the save itself runs silenced.
TEST_F(Documents, AnAutosaveSilencesTheEngineInsideTheBackgroundsSettingAside) {
    AddBoxPart("a");
    Docs().Now = [] { return At(15, 14, 30, 5); };
    QDir(QW_MAIN::AutoSaveFolder()).removeRecursively();
    const auto suspend = Hooks().SuspendBackImage;
    const auto resume = Hooks().ResumeBackImage;
    Hooks().SuspendBackImage = &RecordSwitch;
    Hooks().ResumeBackImage = &RecordSwitch;
    g_switchAtHooks.clear();
    const int32_t before = Kxi_SetMessageSwitch(2);
    Shell().EditFlag = 1;
    Shell().AutoSaveDue = 1;
    QW_MAIN::Kxb_AutoSave();
    const int32_t after = MessageSwitchNow();
    Kxi_SetMessageSwitch(before);
    Hooks().SuspendBackImage = suspend;
    Hooks().ResumeBackImage = resume;
    Docs().Now = nullptr;
    EXPECT_EQ(Shell().AutoSaveDue, 0) << "the copy was written";
    EXPECT_EQ(g_switchAtHooks, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(after, 2);
}

// Two programs autosaving in the same second: each copy gets a name of its own, the first free
// second on, whether the other's copy is there already or still being written (its temporary
// locked); the list names each copy once.
TEST_F(Documents, AutosavesOfOneSecondTakeNamesOfTheirOwn) {
    AddBoxPart("a");
    const QDateTime now = At(15, 14, 30, 5);
    Docs().Now = [&] { return now; };
    const QString folder = QW_MAIN::AutoSaveFolder();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto in = [&](const char* name) {
        return QDir(folder).filePath(QString::fromUtf8(name));
    };
    // Another program's copy of that second is still being written.
    HeldLock other(in(".自動保存_20240315_143005.K3D.tmp"));
    Shell().EditFlag = 1;
    for (const char* expected : {"自動保存_20240315_143006.K3D", "自動保存_20240315_143007.K3D"}) {
        SCOPED_TRACE(expected);
        Shell().AutoSaveDue = 1;
        QW_MAIN::Kxb_AutoSave();
        EXPECT_EQ(Shell().AutoSaveDue, 0);
        EXPECT_TRUE(QFileInfo(in(expected)).isFile());
        EXPECT_EQ(RegText("Files", "AutoSaveFile0"), in(expected));
        EXPECT_EQ(RegText("Files", "AutoSaveTime0"), QStringLiteral("14:30:05"));
    }
    EXPECT_TRUE(QFileInfo::exists(in(".自動保存_20240315_143005.K3D.tmp"))) << "the other's stays";
    EXPECT_EQ(RegText("Files", "AutoSaveFile1"), in("自動保存_20240315_143006.K3D"));
    // A path listed already moves to the front instead of taking a second slot.
    QW_MAIN::AddRecentFile(true, in("自動保存_20240315_143006.K3D"), now);
    EXPECT_EQ(RegText("Files", "AutoSaveFile0"), in("自動保存_20240315_143006.K3D"));
    EXPECT_EQ(RegText("Files", "AutoSaveFile1"), in("自動保存_20240315_143007.K3D"));
    EXPECT_TRUE(RegText("Files", "AutoSaveFile2").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(in("自動保存_20240315_143006.K3D")));
    Docs().Now = nullptr;
}

// What autosaves killed mid-way left in the autosave folder goes at the start: their temporaries
// and pictures under a copy's name with no model behind them. A copy with its model, a picture a
// recovery slot names, a file whose writer still holds its lock and files of other names stay.
TEST_F(Documents, TheStartRemovesWhatKilledAutosavesLeft) {
    const QString folder = QW_MAIN::AutoSaveFolder();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto in = [&](const char* name) {
        return QDir(folder).filePath(QString::fromUtf8(name));
    };
    AddBoxPart("a");
    const QString whole = in("自動保存_20240301_080000.K3D");
    WritePicture(whole);
    int32_t w = 0, h = 0, bits = 0, length = 0;
    ASSERT_EQ(Kxi_GetBmpSize(QFile::encodeName(whole).constData(), &w, &h, &bits, &length), 0);
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(whole).constData(), "", length, 3), 0);
    const struct {
        const char* name;
        bool picture, removed;
    } planted[] = {
        {".自動保存_20240301_080100.K3D.tmp", true, true},             // the copy being written
        {"..自動保存_20240301_080100.K3D.tmp.tmp000000", false, true}, // the engine's save of it
        {".自動保存_20240301_080200.K3D.tmp000003", false, true},      // an earlier version's
        {"自動保存_20240301_080300.K3D", true, true},                  // a picture alone
        {"自動保存_20240301_080400.K3D", false, true},                 // nothing at all
        {"自動保存_20240301_080500.K3D", true, false},                 // listed
        {".自動保存_20240301_080600.K3D.tmp", true, false},            // its writer is at work
        {"自動保存_20240301_080700.K3D.bak", true, false},             // not a copy's name
        {"house.K3D", true, false},
    };
    for (const auto& p : planted) {
        if (p.picture)
            WritePicture(in(p.name));
        else
            QFile(in(p.name)).open(QIODevice::WriteOnly);
    }
    SetRegText("Files", "AutoSaveFile0", in("自動保存_20240301_080500.K3D"));
    HeldLock writer(in(".自動保存_20240301_080600.K3D.tmp"));
    QW_MAIN::RemoveStaleSaveTemporaries();
    for (const auto& p : planted)
        EXPECT_EQ(QFileInfo::exists(in(p.name)), !p.removed) << p.name;
    EXPECT_TRUE(QFileInfo(whole).isFile()) << "a copy with its model";
}

// The start drops from the autosave list each entry whose file is gone and each that names a file
// once more, keeping the rest with their dates in their order.
TEST_F(Documents, TheStartDropsListedAutosavesThatAreGone) {
    const QString kept = File(QStringLiteral("自動保存_20240301_080000.K3D")),
                  later = File(QStringLiteral("自動保存_20240301_090000.K3D")),
                  gone = File(QStringLiteral("自動保存_20240301_070000.K3D"));
    for (const QString& path : {kept, later})
        QFile(path).open(QIODevice::WriteOnly);
    const QString listed[5] = {gone, later, later, QString(), kept};
    for (int n = 0; n < 5; ++n)
        if (!listed[n].isNull()) {
            SetRegText("Files", ("AutoSaveFile" + std::to_string(n)).c_str(), listed[n]);
            SetRegText("Files", ("AutoSaveTime" + std::to_string(n)).c_str(),
                       QStringLiteral("0%1:00:00").arg(n));
        }
    QW_MAIN::CheckAutoSaveList();
    EXPECT_EQ(RegText("Files", "AutoSaveFile0"), later);
    EXPECT_EQ(RegText("Files", "AutoSaveTime0"), QStringLiteral("01:00:00"));
    EXPECT_EQ(RegText("Files", "AutoSaveFile1"), kept);
    EXPECT_EQ(RegText("Files", "AutoSaveTime1"), QStringLiteral("04:00:00"));
    for (const char* empty : {"AutoSaveFile2", "AutoSaveFile3", "AutoSaveFile4", "AutoSaveTime2"})
        EXPECT_TRUE(RegText("Files", empty).isEmpty()) << empty;
    // After an abnormal end the menu lists what is left.
    Shell().SystemAbend = 2;
    QW_MAIN::BuildRecentFilesMenu();
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("AutoSaveFile"), 1).Visible());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("AutoSaveFile"), 2).Visible());
}

// A model emptied by the user, ended by a signal, is kept in a recovery copy as any other
// change; an untitled model that was always empty has nothing to keep.
TEST_F(Documents, ARecoveryCopyKeepsAModelEmptiedByTheUser) {
    const QString folder = QW_MAIN::AutoSaveFolder();
    QDir(folder).removeRecursively();
    AddBoxPart("a");
    SetFilePath(File(QStringLiteral("room.k3d")));
    Shell().EditFlag = 1;
    ASSERT_EQ(Kxi_DeleteParts(Kxi_GetChildPartsIndex(0, 0)), 0);
    ASSERT_EQ(Kxi_GetChildPartsNum(0), 0);
    ASSERT_TRUE(QW_MAIN::WriteRecoveryCopy());
    const QString copy = RegText("Files", "AutoSaveFile0");
    ASSERT_TRUE(QFileInfo(copy).isFile());
    AddBoxPart("b");
    int32_t w = 0, h = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(QFile::encodeName(copy).constData(), &w, &h, &bits, &length);
    ASSERT_EQ(Kxi_LoadFile(-1, QFile::encodeName(copy).constData(), nullptr, length, nullptr), 0);
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 0) << "the copy holds the emptied model";

    Kxi_RegDeleteKey("Files");
    SetFilePath(QString());
    Shell().EditFlag = 1;
    EXPECT_FALSE(QW_MAIN::WriteRecoveryCopy());
    EXPECT_TRUE(RegText("Files", "AutoSaveFile0").isEmpty());
}

// Autosave with a fake clock, the recent-file lists, the fatal-error path and the abnormal-end
// mark that the next start notices.
#include "DocsFixture.h"

#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/qw_main_docs.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/environment.h"
#include "ui/QW_UICTL.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_error.h>
#include <tlos/msgbox.h>
#include <tltest/responders.h>

#include <QDialog>
#include <QDir>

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
        SetRegText("Files", "AutoSaveFile0", QStringLiteral("/x/auto.K3D"));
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

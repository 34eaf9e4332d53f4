// "メール送信(&M)..." on the real window with the model house.k3d: the dialog proposes the
// model's name and compression, the model is packed as house.lzh (listed by lhasa with
// house.k3d) and the mail program gets the subject, the body and the attachment; with Shift
// held the mail goes to the support. A name that would reach outside the work folder is
// refused; a later use shows the compression chosen last, and a cancel makes no mail.
#include "RealWindow.h"

#include "documents/SendMailForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <standins/path_programs.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace tessaline;

namespace {

std::vector<std::string> After(const std::vector<std::string>& args, const char* flag) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag)
            return {args[i + 1]};
    return {};
}

TEST(SendMail, TheModelIsPackedAndHandedToTheMailProgram) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add("xdg-email"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString house = dir.filePath(QStringLiteral("house.k3d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), house));
    ASSERT_TRUE(e2e::StartRealWindow(house));
    auto& w = MainWindowForm::Instance();

    int shown = 0;
    std::vector<QString> names;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<SendMailForm*>(&d);
        if (!f) {
            ADD_FAILURE() << "another dialog: " << d.objectName().toStdString();
            return 0;
        }
        ++shown;
        names.push_back(f->FileNameText->text());
        EXPECT_TRUE(f->CompressOption(1).isChecked());
        f->OKButton->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("SendMailMenu")).Action()->trigger();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(names[0], QStringLiteral("house.k3d"));
    auto calls = programs.Calls("xdg-email");
    ASSERT_EQ(calls.size(), 1u);
    const QString archive = QDir(Shell().TempWorkDir).filePath(QStringLiteral("house.lzh"));
    EXPECT_EQ(After(calls[0], "--attach"), std::vector<std::string>{archive.toStdString()});
    EXPECT_EQ(After(calls[0], "--subject"),
              std::vector<std::string>{
                  (Shell().AppProductName + QStringLiteral(" ファイル添付")).toStdString()});
    EXPECT_EQ(calls[0].back().rfind("mailto:", 0), std::string::npos) << "no recipient";

    const QString lhasa = QStandardPaths::findExecutable(QStringLiteral("lhasa"));
    ASSERT_FALSE(lhasa.isEmpty()) << "lhasa reads the archive back";
    QProcess list;
    list.start(lhasa, {QStringLiteral("l"), archive});
    ASSERT_TRUE(list.waitForFinished(10000));
    EXPECT_EQ(list.exitCode(), 0);
    EXPECT_TRUE(list.readAllStandardOutput().contains("house.k3d"));
    QProcess test;
    test.start(lhasa, {QStringLiteral("t"), archive});
    ASSERT_TRUE(test.waitForFinished(10000));
    EXPECT_EQ(test.exitCode(), 0) << "the stored data passes its check";

    // Shift held: the support is the recipient; a bad name first is refused with a box.
    QTest::keyPress(&w, Qt::Key_Shift, Qt::ShiftModifier);
    int round = 0;
    ui::ScopedModalRunner second([&](QDialog& d) {
        auto* f = dynamic_cast<SendMailForm*>(&d);
        if (!f)
            return 0;
        f->FileNameText->setText(++round == 1 ? QStringLiteral("../x.k3d") : QStringLiteral("plan.k3d"));
        f->CompressOption(0).setChecked(true);
        f->OKButton->click();
        return d.result();
    });
    {
        tltest::MessageBoxScript boxes({1});
        MainWindow::Menu(QStringLiteral("SendMailMenu")).Action()->trigger();
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    QTest::keyRelease(&w, Qt::Key_Shift);
    EXPECT_EQ(round, 2);
    calls = programs.Calls("xdg-email");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(After(calls[1], "--attach"),
              std::vector<std::string>{
                  QDir(Shell().TempWorkDir).filePath(QStringLiteral("plan.k3d")).toStdString()});
    EXPECT_EQ(calls[1].back(), "mailto:" + MainWindow::SupportMailAddress().toStdString());
    EXPECT_FALSE(QFile::exists(QDir(Shell().TempWorkDir).filePath(QStringLiteral("../x.k3d"))));

    // A third use in the run shows the compression the second chose; cancelled, it makes no mail
    // and saves nothing into the work folder.
    const QString untouched = QDir(Shell().TempWorkDir).filePath(QStringLiteral("house.k3d"));
    ASSERT_TRUE(QFile::remove(untouched));
    bool packedOffered = true, plainOffered = false;
    QString proposed;
    ui::ScopedModalRunner third([&](QDialog& d) {
        auto* f = dynamic_cast<SendMailForm*>(&d);
        if (!f)
            return 0;
        packedOffered = f->CompressOption(1).isChecked();
        plainOffered = f->CompressOption(0).isChecked();
        proposed = f->FileNameText->text();
        f->CancelButton->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("SendMailMenu")).Action()->trigger();
    EXPECT_TRUE(plainOffered);
    EXPECT_FALSE(packedOffered);
    EXPECT_EQ(proposed, QStringLiteral("house.k3d"));
    EXPECT_EQ(programs.Calls("xdg-email").size(), 2u) << "a cancelled mail reaches no mail program";
    EXPECT_FALSE(QFile::exists(untouched)) << "a cancelled mail saves nothing";
    e2e::QuitRealWindow();
}

// "メール送信(&M)..." on the real window hands the mail to the desktop's own mail program,
// which passes it as one mail address (with the subject and the attachment) to the mail client;
// a hook of the mail program stands in for the client.
TEST(SendMail, TheDesktopMailProgramPassesTheMailToTheClient) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        << "the desktop's mail program is a dependency";
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add("xdg-email-hook.sh"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString house = dir.filePath(QStringLiteral("house.k3d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), house));
    ASSERT_TRUE(e2e::StartRealWindow(house));
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<SendMailForm*>(&d);
        if (!f)
            return 0;
        f->OKButton->click();
        return d.result();
    });
    MainWindow::Menu(QStringLiteral("SendMailMenu")).Action()->trigger();
    const auto calls = programs.Calls("xdg-email-hook.sh");
    ASSERT_EQ(calls.size(), 1u) << "the mail program refused what it was given";
    ASSERT_EQ(calls[0].size(), 1u);
    const QUrl mail(QString::fromStdString(calls[0][0]));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    const QUrlQuery query(mail);
    const QString archive = QDir(Shell().TempWorkDir).filePath(QStringLiteral("house.lzh"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded),
              QFileInfo(archive).canonicalFilePath());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              Shell().AppProductName + QStringLiteral(" ファイル添付"));
    e2e::QuitRealWindow();
}

// Where no mail program can take the mail, the user is told instead of waiting for a compose
// window that never comes.
TEST(SendMail, AMailProgramThatCannotTakeTheMailIsReported) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    standins::StandinProgram none;
    none.exitCode = 3; // the desktop found no mail client
    ASSERT_TRUE(programs.Add("xdg-email", none));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<SendMailForm*>(&d);
        if (!f)
            return 0;
        f->CompressOption(0).setChecked(true);
        f->OKButton->click();
        return d.result();
    });
    tltest::MessageBoxScript boxes({1});
    MainWindow::Menu(QStringLiteral("SendMailMenu")).Action()->trigger();
    EXPECT_EQ(programs.Calls("xdg-email").size(), 1u);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text), MainWindow::kMailProgramFailedText);
    e2e::QuitRealWindow();
}

TEST(SendMail, AttachmentNamesThatStayInTheWorkFolder) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {{"house.k3d", true}, {"a.k3d", true}, {".k3d", false}, {"../x.k3d", false},
                 {"a/b.k3d", false},  {"a\\b.k3d", false}, {"x..y.k3d", false}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::IsMailAttachmentName(QString::fromUtf8(c.name)), c.ok) << c.name;
}

} // namespace

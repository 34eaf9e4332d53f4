/*
 * Loads the mail library at run time, sends messages through it and compares the result code and
 * the arguments the started program received. Bind supplies the entry point, and a PathPrograms
 * object, set up before the send, is asked afterwards for the recorded calls. One test checks the
 * exact argument list, one goes through the desktop's real mail program, and one covers the
 * failure results.
 */
#include "mapi32/mapi32.h"

#include <standins/path_programs.h>
#include <tlos/dynlib.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

namespace {

MapiSendMailFn Bind() {
    // Static, so the library is loaded once and the tests share the handle. If loading failed,
    // Bind returns null, which the tests assert against before calling.
    static platform::HMODULE module = platform::LoadLibrary("MAPI32.DLL");
    return module ? platform::GetProc<MapiSendMailFn>(module, "MAPISendMail") : nullptr;
}

TEST(Mapi32, HandsTheAttachmentToTheMailProgram) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add(kMailProgram));
    auto send = Bind();
    ASSERT_NE(send, nullptr) << platform::DynlibLastError();
    MapiFileDesc file{0, 0, uint32_t(-1), "/tmp/afx12.tmp", "room.jpg", nullptr};
    MapiMessage message{};
    message.nFileCount = 1;
    message.lpFiles = &file;
    EXPECT_EQ(send(0, 0, &message, kMapiLogonUi | kMapiDialog, 0), kMapiSuccess);
    const auto calls = programs.Calls(kMailProgram);
    ASSERT_EQ(calls.size(), 1u);
    // The recorded list starts after the program's own name. Only the path is handed on; the
    // display name "room.jpg" does not appear.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"--utf8", "--attach", "/tmp/afx12.tmp"}));

    // Subject, text and recipients travel as they are, each its own argument.
    MapiRecipDesc to{0, 1, "A", "SMTP:a@example.com; rm -rf /", 0, nullptr};
    // The message still carries the attachment, so it shows up again below. "$(x)" and the
    // semicolon must arrive unchanged, which they would not if a shell read the line.
    message.lpszSubject = "Room $(x)";
    message.lpszNoteText = "see attached";
    message.nRecipCount = 1;
    message.lpRecips = &to;
    EXPECT_EQ(send(0, 0, &message, 0, 0), kMapiSuccess);
    EXPECT_EQ(programs.Calls(kMailProgram).back(),
              (std::vector<std::string>{"--utf8", "--subject", "Room $(x)", "--body", "see attached", "--attach",
                                        "/tmp/afx12.tmp", "mailto:a@example.com; rm -rf /"}));
}

// The desktop's own mail program takes what we hand it: it builds the mail address with the
// subject, text and attachment and passes it to the mail client, here a hook that records it.
TEST(Mapi32, TheDesktopMailProgramAcceptsTheMessage) {
    const QString real = QStandardPaths::findExecutable(QString::fromLatin1(kMailProgram));
    ASSERT_FALSE(real.isEmpty()) << "the desktop's mail program is a dependency";
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    // Only the hook is added here, not kMailProgram, so the real program runs.
    ASSERT_TRUE(programs.Add("xdg-email-hook.sh"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space in the name checks that the path survives being put into a mail address.
    const QString attachment = dir.filePath(QStringLiteral("room plan.lzh"));
    {
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("lzh");
    }
    const QByteArray path = QFile::encodeName(attachment);
    MapiFileDesc file{0, 0, uint32_t(-1), path.constData(), "room plan.lzh", nullptr};
    MapiRecipDesc to{0, 1, "3DIravera", "SMTP:support@vardello.example", 0, nullptr};
    MapiMessage message{};
    message.lpszSubject = "Tessalux ファイル添付";
    // The leading dash checks that the text is not taken for an option.
    message.lpszNoteText = "-see attached";
    message.nFileCount = 1;
    message.lpFiles = &file;
    message.nRecipCount = 1;
    message.lpRecips = &to;
    auto send = Bind();
    ASSERT_NE(send, nullptr);
    // A locale whose character set is not UTF-8 must not garble the Japanese subject.
    const QByteArray lang = qgetenv("LANG"), all = qgetenv("LC_ALL");
    // LC_ALL overrides LANG. It is put back right after the send, before the next ASSERT could
    // leave the test early.
    qputenv("LC_ALL", "C");
    EXPECT_EQ(send(0, 0, &message, kMapiLogonUi | kMapiDialog, 0), kMapiSuccess);
    qputenv("LANG", lang);
    if (all.isEmpty())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", all);
    const auto calls = programs.Calls("xdg-email-hook.sh");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 1u);
    // Parsed and decoded before comparing, so the test does not depend on which characters the
    // program chose to escape.
    const QUrl mail(QString::fromStdString(calls[0][0]));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("support@vardello.example"));
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Tessalux ファイル添付"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("-see attached"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded),
              QFileInfo(attachment).canonicalFilePath());
}

TEST(Mapi32, FailuresOfTheMailProgram) {
    auto send = Bind();
    ASSERT_NE(send, nullptr);
    MapiMessage message{};
    {
        standins::PathPrograms programs;
        standins::StandinProgram failing;
        failing.exitCode = 4;
        ASSERT_TRUE(programs.Add(kMailProgram, failing));
        EXPECT_EQ(send(0, 0, &message, 0, 0), kMapiFailure);
    }
    // A null message is refused before any program is started, so this needs no program set up.
    EXPECT_EQ(send(0, 0, nullptr, 0, 0), kMapiFailure);
}

} // namespace

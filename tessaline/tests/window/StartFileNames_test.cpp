// The program started as a process on a file whose name is bytes the system's encoding cannot
// read: it says so and starts without the file, never that an existing file was not found.
#include "RealWindowTest.h"

#include "shell/KxRegistClass.h"

#include <qtforms/AnswerFile.h>

#include <tltest/process.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <filesystem>

using namespace tessaline;

namespace {

TEST(StartFileNames, ANameThatIsNoUtf8IsToldAsUnreadableNotAsMissing) {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    e2e::SetProgramFolder(TL_DATA_DIR);
    const QString dir = QDir::tempPath();
    const QByteArray names[] = {
        QFile::encodeName(dir) + "/bad\xFF\xFEname.k3d",
        QFile::encodeName(dir) + "/\x95\x94\x89\xAE.k3d", // a name in the other code page
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        std::error_code ec;
        std::filesystem::copy_file(TL_SAMPLE_MODEL, name.toStdString(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        // The box expected, then the quit the script asks for and its question: any other box
        // (a "not found") ends the program with the answer file's exit code, and so does a
        // step that never comes.
        const QString answers = dir + QStringLiteral("/answers.json");
        const QString script = dir + QStringLiteral("/input.json");
        {
            QFile a(answers), s(script);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                        s.open(QIODevice::WriteOnly | QIODevice::Truncate));
            a.write(R"([{"box": "のファイル名はシステムの文字コードで読み取れないため、開くことができません。",
                         "answer": 1},
                        {"box": "終了します。よろしいですか？", "answer": 6}])");
            s.write(R"js([{"wait": 300}, {"menu": "Tessaluxの終了(&X)"}])js");
        }
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QString::fromLatin1(ui::kAnswerFileVariable), answers);
        env.insert(QStringLiteral("TL_INPUT_SCRIPT"), script);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        tltest::StartWithArgumentBytes(program, QStringLiteral(TL_TESSALINE), {"/direct", name});
        ASSERT_TRUE(program.waitForStarted());
        const tltest::KillAtExit stop{program};
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << ui::kAnswerFileFailureExit << ": another box came";
    }
}

} // namespace

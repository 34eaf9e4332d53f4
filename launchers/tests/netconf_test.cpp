// Netconf as a process: the message without Corelink beside it, and Corelink's connection
// settings dialog whose values Corelink then gives back.
#include <corelink/Corelink.h>
#include <tltest/sandbox.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class NetconfProcess : public ::testing::Test {
protected:
    void SetUp() override {
        sandbox = QString::fromStdString(tltest::SandboxDir());
        folder = sandbox + "/netconf";
        QDir().mkpath(folder);
        bin = QCoreApplication::applicationDirPath() + "/../bin";
        ASSERT_TRUE(QFile::copy(bin + "/netconf", folder + "/netconf"));
        QFile::setPermissions(folder + "/netconf",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    int Run(const QByteArray& answers) {
        QFile a(sandbox + "/answers.json");
        EXPECT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
        a.write(answers);
        a.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TL_ANSWER_FILE", sandbox + "/answers.json");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        // Started from another folder: the library is looked for beside the program.
        p.setWorkingDirectory(sandbox);
        p.start(folder + "/netconf", {});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        return p.exitCode();
    }
    QString sandbox, folder, bin;
};

TEST_F(NetconfProcess, WithoutTheLibraryItSaysWhatIsMissing) {
    EXPECT_EQ(Run(R"([{"box": "必要なファイルが見つかりません（corelink.dll）", "answer": 1}])"), 0);
}

TEST_F(NetconfProcess, TheLibrarysDialogKeepsTheSettings) {
    ASSERT_TRUE(QFile::link(QDir(bin).absoluteFilePath("libcorelink.so"),
                            folder + "/libcorelink.so"));
    EXPECT_EQ(Run(R"([{"dialog": "mdRasControl",
                       "fields": {"1037": true, "1014": "proxy.example.jp", "1015": "8080"},
                       "button": "1"}])"),
              0);
    char server[512] = {}, user[512] = {}, password[512] = {};
    ASSERT_EQ(VD_CRProxyData(0, server, user, password), 1);
    EXPECT_STREQ(server, "proxy.example.jp:8080");
    EXPECT_STREQ(user, "");
}

} // namespace

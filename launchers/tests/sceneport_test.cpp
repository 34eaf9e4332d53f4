// Sceneport: its command line, and its real process in a copy of the host's "COLEXPORT" folder
// with the update program's stand-in, running Colexport against the publishing-service
// stand-in through the whole upload of the sample room.
#include "sceneport/CSceneportApp.h"

#include "../../colexport/tests/floorplan_standin.h"

#include "colexport/RegistryKeys.h"
#include "colexport/Settings.h"

#include "standins/publishing_service.h"
#include "standins/test_ca.h"

#include <corelink/mdRegEx.h>
#include <tlos/acp.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

using sceneport::CSceneportApp;

TEST(SceneportCommandLine, ModelWindowAndRegistryKey) {
    struct Case {
        std::vector<std::string> args;
        std::string model;
        long window;
        std::string key;
    } cases[] = {
        {{"/t/a.k3d", "4660", "-R", "Software\\V"}, "/t/a.k3d", 4660, "Software\\V"},
        {{"/t/a.k3d", "4660", "/DIR", "90", "-r", "K"}, "/t/a.k3d", 4660, "K"},
        // The slash form and longer words beginning with -r are skipped.
        {{"m", "7", "/R", "K"}, "m", 7, ""},
        {{"m", "7", "-Reg", "K"}, "m", 7, ""},
        // "-R" last leaves the key empty.
        {{"m", "7", "-R"}, "m", 7, ""},
        // A window number that is no number stays 0, so the next word is read as one.
        {{"m", "x", "12", "-R", "K"}, "m", 12, "K"},
        {{}, "", 0, ""},
    };
    for (const Case& c : cases) {
        CSceneportApp app;
        app.ParseCommandLine(c.args);
        EXPECT_EQ(app.modelPath, c.model);
        EXPECT_EQ(app.windowNumber, c.window) << c.model;
        EXPECT_EQ(app.hostRegistryKey, c.key) << c.model;
        EXPECT_TRUE(app.spare.empty());
    }
}

std::string ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

class SceneportProcess : public ::testing::Test {
protected:
    void SetUp() override {
        sandbox = QString::fromStdString(tltest::SandboxDir());
        folder = sandbox + "/host/COLEXPORT";
        QDir().mkpath(folder);
        const QString bin = QCoreApplication::applicationDirPath() + "/../bin";
        for (const char* f : {"sceneport", "colexport", "ps.ini"})
            ASSERT_TRUE(QFile::copy(bin + "/COLEXPORT/" + f, folder + "/" + f)) << f;
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/tlstand_vdautoud",
                                folder + "/VdAutoUD"));
        for (const char* f : {"sceneport", "colexport", "VdAutoUD"})
            QFile::setPermissions(folder + "/" + f,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("LD_LIBRARY_PATH", QDir(bin).absolutePath());
        env.insert("TL_UPDATER_LOG", sandbox + "/updater.log");
        handOff = QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_APPDATA)) +
                  "/Vardello/VEZUpdater.$$$";
    }
    void Answer(const QByteArray& json) {
        const QString answers = sandbox + "/answers.json";
        QFile a(answers);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
        a.write(json);
        a.close();
        env.insert("TL_ANSWER_FILE", answers);
    }
    int Run(const QStringList& args, const QString& program = {}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.setWorkingDirectory(sandbox);
        p.start(program.isEmpty() ? folder + "/sceneport" : program, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        return p.exitCode();
    }

    // The sample room as the host's export saves it: the 200 x 150 preview picture in front.
    static void WriteModel(const QString& model) {
        QFile sample(QString::fromStdString(
            platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d")));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        QImage picture(200, 150, QImage::Format_RGB888);
        picture.fill(QColor(200, 120, 40));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "BMP"));
        QFile copy(model);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(bytes + sample.readAll());
    }
    // The publishing-service stand-in, trusted and aimed at by the programs.
    void StartService() {
        ASSERT_TRUE(ca.ok()) << ca.error();
        service = std::make_unique<standins::PublishingService>(ca);
        ASSERT_TRUE(service->ok());
        env.insert("TL_HTTP_EXTRA_CA", QString::fromStdString(ca.caFile()));
        using colexport::kConverterKey;
        const auto hk = platform::HKEY_CURRENT_USER;
        corelink::RegWriteString(hk, kConverterKey, "", "ServiceHost", "127.0.0.1");
        corelink::RegWriteInt(hk, kConverterKey, "", "ServicePort", service->plainPort());
        corelink::RegWriteInt(hk, kConverterKey, "", "ServiceSecurePort", service->securePort());
    }

    QString sandbox, folder, handOff;
    QProcessEnvironment env;
    standins::TestCa ca;
    std::unique_ptr<standins::PublishingService> service;
};

// Started by hand, without the host's model, it runs nothing (no update check, no upload form
// of an empty model) and says in one line who starts it; --help answers.
TEST_F(SceneportProcess, StartedAloneSaysWhoStartsItAndRunsNothing) {
    struct Case {
        QStringList args;
        int code;
        const char* out;
        bool errLine;
    } cases[] = {
        {{}, 2, "", true},
        {{"--help"}, 0, "usage: sceneport MODEL WINDOW", false},
        {{"-h"}, 0, "usage: sceneport", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(sandbox);
        p.start(folder + "/sceneport", c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.code);
        EXPECT_TRUE(p.readAllStandardOutput().startsWith(c.out));
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(err.count('\n'), c.errLine ? 1 : 0) << err.toStdString();
        EXPECT_EQ(err.contains("Tessaline starts this program"), c.errLine) << err.toStdString();
        EXPECT_FALSE(QFile::exists(sandbox + "/updater.log")) << "the updater ran";
    }
}

TEST_F(SceneportProcess, NoUpdateMeansNoUpdateRunAndAMissingConverterEndsQuietly) {
    QFile::remove(folder + "/colexport");
    // A hand-off left behind by an earlier run is replaced.
    QDir().mkpath(QFileInfo(handOff).path());
    QFile stale(handOff);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("[AppData]\nTarget=/old/\n");
    stale.close();
    env.insert("TL_UPDATER_CHECK_CODE", "0");
    EXPECT_EQ(Run({"/x/model.k3d", "99", "-R"}), 0);
    const std::string log = ReadAll(sandbox + "/updater.log");
    EXPECT_EQ(log, "-M CHECKONLY\nTarget=" + folder.toStdString() + "/\nRegKey=\n");
    EXPECT_FALSE(QFile::exists(handOff));
}

TEST_F(SceneportProcess, AnUpdaterThatCannotStartStillRunsTheConverter) {
    QFile::remove(folder + "/VdAutoUD");
    // The converter's stand-in here is the updater's, which logs what it was given.
    ASSERT_TRUE(QFile::remove(folder + "/colexport"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/tlstand_vdautoud",
                            folder + "/colexport"));
    QFile::setPermissions(folder + "/colexport",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Run({"/x/my model.k3d", "5", "-r", "K"}), 0);
    EXPECT_EQ(ReadAll(sandbox + "/updater.log"), "/x/my model.k3d 5 -r K\n");
    EXPECT_FALSE(QFile::exists(handOff));
}

// The host's smartphone export as it starts Sceneport, through to an upload in the pro
// service's open area.
TEST_F(SceneportProcess, UpdateThenTheServiceRunUploadsTheModel) {
    StartService();
    const std::string folderCode = service->AddFolder(
        service->AddAccount("owner@example.jp", "secret"), acp::Encode("マイフォルダ"));
    cxtest::FloorPlanStandin editor("editor");
    ASSERT_TRUE(editor.running());

    const QString model = sandbox + "/居間の案.k3d";
    WriteModel(model);
    env.insert("TL_UPDATER_CHECK_CODE", "1");
    Answer(R"([
      {"dialog": "CDlgRoomcastStart",
       "fields": {"area1": true, "mailAddress": "owner@example.jp", "password": "secret",
                  "remember": true},
       "button": "ok"},
      {"dialog": "CDlgRoomcastUpload", "fields": {"registrant": "山田", "dataName": "居間の案"},
       "button": "ok"},
      {"box": "サーバーへの登録が完了しました。"},
      {"dialog": "CDlgRoomcastStart", "button": "close"}
    ])");
    const char key[] = "Software\\Vardello\\3D Tessalux";
    EXPECT_EQ(Run({model, "4660", "/DIR", "30", "-R", key}), 0);

    // The updater saw the hand-off, then ran the update for the host's window.
    EXPECT_EQ(ReadAll(sandbox + "/updater.log"),
              "-M CHECKONLY\nTarget=" + folder.toStdString() + "/\nRegKey=" + key +
                  "\n-M UPDATE -W 4660\n");
    EXPECT_FALSE(QFile::exists(handOff));

    std::vector<std::string> scripts;
    std::vector<standins::ServiceCall> uploads;
    for (const standins::ServiceCall& c : service->Calls()) {
        scripts.push_back(c.script + " " + c.Field("mode"));
        if (!c.files.empty())
            uploads.push_back(c);
    }
    ASSERT_GE(scripts.size(), 3u);
    EXPECT_NE(scripts[0].find("login"), std::string::npos) << scripts[0];
    bool checked = false;
    for (const std::string& s : scripts)
        checked = checked || s.find("upcheck") != std::string::npos;
    EXPECT_TRUE(checked);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Field("mode"), "uploadpro");
    EXPECT_EQ(uploads[0].Field("access_code"), folderCode);
    EXPECT_EQ(uploads[0].Field("title"), acp::Encode("居間の案"));
    ASSERT_EQ(uploads[0].files.size(), 2u);
    EXPECT_EQ(uploads[0].files[0].name, "file1");
    EXPECT_EQ(uploads[0].files[0].content.substr(0, 2), "PK");
    EXPECT_EQ(uploads[0].files[1].name, "file2");
    QImage thumb;
    EXPECT_TRUE(thumb.loadFromData(QByteArray::fromStdString(uploads[0].files[1].content), "PNG"));

    // What the run remembers.
    EXPECT_EQ(colexport::LoadUseArea(), 1);
    int remember = 0;
    std::string mail, password, nickname;
    colexport::LoadLoginSettings(remember, mail, password);
    EXPECT_EQ(remember, 1);
    EXPECT_EQ(mail, "owner@example.jp");
    EXPECT_EQ(password, "secret");
    colexport::LoadNickname(key, nickname);
    EXPECT_EQ(nickname, "山田");

    // The job's temporary files are gone.
    const QString data = QString::fromStdString(platform::TempDir()) + "/colexportData";
    for (const char* f : {"thumbnail.bmp", "thumbnail.png", "thumbnailpngtemp.bmp",
                          "300_iphonetemp.zip", "300_iphonetemp/house.rmc"})
        EXPECT_FALSE(QFile::exists(data + "/" + f)) << f;
}

// The illustration host's run: the explanation, the main dialog with the data name from the
// model's file name, the preview program, an item of that name replaced, the upload and its QR
// Code; the handed-over model is deleted at the end.
TEST_F(SceneportProcess, TheIllustrationRunUploadsAndShowsTheQrCode) {
    StartService();
    standins::ServiceItem old;
    old.name = acp::Encode("飛び出す家");
    old.user = acp::Encode("x");
    old.regtime = "2024/05/01 10:00:00";
    old.thumb = "http://127.0.0.1/t.png";
    old.size = "10";
    const std::string oldId = service->AddItem(old);
    // The preview program's stand-in where the dialog looks for it.
    QDir().mkpath(sandbox + "/host/preview");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/tlstand_vdautoud",
                            sandbox + "/host/preview/VuZaduzad"));
    QFile::setPermissions(sandbox + "/host/preview/VuZaduzad",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString model = sandbox + "/飛び出す家.k3d";
    WriteModel(model);
    Answer(R"([
      {"dialog": "CDlgExplanation", "fields": {"dontShowAgain": true}, "button": "ok"},
      {"dialog": "CK3d2KMLDlg", "actions": [{"click": "preview"}], "button": "upload"},
      {"box": "上書きしますか", "answer": 1},
      {"dialog": "CDlgSelectNotify", "fields": {"qrCode": true}, "button": "ok"},
      {"dialog": "CDlgQRCode", "button": "close"},
      {"dialog": "CK3d2KMLDlg", "button": "cancel"}
    ])");
    EXPECT_EQ(Run({model, "77", "PREVIEWARG", "-TYPE", "2", "-DELETE"}, folder + "/colexport"),
              0);

    // The preview got the host's argument and the dialog's window number.
    const std::string log = ReadAll(sandbox + "/updater.log");
    EXPECT_EQ(log.rfind("PREVIEWARG ", 0), 0u) << log;
    EXPECT_GT(std::atoll(log.substr(11).c_str()), 0) << log;
    // The old item went, the new one came under the file's name.
    const std::vector<standins::ServiceItem> items = service->Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NE(items[0].id, oldId);
    EXPECT_EQ(items[0].name, acp::Encode("飛び出す家"));
    EXPECT_FALSE(items[0].archive.empty());
    // "次回からこの画面を表示しない。" was ticked: kept under the host's key of "ps.ini".
    int32_t show = -1;
    EXPECT_TRUE(corelink::RegReadInt(platform::HKEY_CURRENT_USER,
                                     "Software\\Vardello\\3D Tessalux\\VEZ", "",
                                     "SHOW_EXPLANATION", 1, show));
    EXPECT_EQ(show, 0);
    EXPECT_FALSE(QFile::exists(model));
}

} // namespace

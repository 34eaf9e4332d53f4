// Colexport as Sceneport starts it: its real process and command line, beside a "ps.ini" that
// names a house-design host, with the floor-plan editor stand-in running.
#include "floorplan_standin.h"
#include "package_reader.h"

#include <tltest/sandbox.h>
#include <tlos/paths.h>
#include <tlos/profile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

TEST(ColexportProcess, ServiceRunMakesFloorPlanPicturesAndCleansUp) {
    cxtest::FloorPlanStandin editor("editor");
    ASSERT_TRUE(editor.running());

    // "ps.ini" lies beside the program file, so the program runs from a folder of its own.
    const QString bin = QCoreApplication::applicationDirPath() + "/../bin";
    const QString prog = QString::fromStdString(tltest::SandboxDir()) + "/program";
    QDir().mkpath(prog);
    ASSERT_TRUE(QFile::copy(bin + "/colexport", prog + "/colexport"));
    QFile::setPermissions(prog + "/colexport", QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    const std::string ini = prog.toStdString() + "/ps.ini";
    platform::IniWriteString(ini, "AppInfo", "Class", "3D Tessalux");
    platform::IniWriteString(ini, "AppInfo", "Title", "Tessalux");
    platform::IniWriteString(ini, "AppInfo", "RegKeyIn", "Software\\Vardello\\Tessalux");
    const QString answers = QString::fromStdString(tltest::SandboxDir()) + "/answers.json";
    QFile a(answers);
    a.open(QIODevice::WriteOnly);
    // The start dialog is closed at once; no box may show.
    a.write(R"([{"dialog": "CDlgRoomcastStart", "button": "close"}])");
    a.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TL_ANSWER_FILE", answers);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LD_LIBRARY_PATH", QDir(bin).absolutePath());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString model =
        QString::fromStdString(platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d"));
    p.start(prog + "/colexport", {model, "0", "-TYPE", "3"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);

    // The pictures went into a folder of this run's own, not a fixed name in the shared
    // temporary folder, and that folder went with the run.
    const std::vector<std::string> calls = editor.Calls();
    std::string data;
    for (const std::string& c : calls)
        if (c.rfind("7 s:", 0) == 0 && data.empty())
            data = platform::DirPart(c.substr(4, c.find(' ', 4) - 4));
    const std::string run = platform::DirPart(data);
    EXPECT_EQ(platform::DirPart(run), platform::TempDir()) << data;
    EXPECT_EQ(platform::FileNamePart(run).rfind("~colexport-", 0), 0u) << data;
    EXPECT_EQ(platform::FileNamePart(data), "colexportData");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(run))) << run;
    const std::vector<std::string> want = cxtest::ExpectedPictureCalls(data);
    ASSERT_EQ(calls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] == "79 ")
            EXPECT_EQ(calls[i].rfind("79 a:", 0), 0u) << calls[i];
        else
            EXPECT_EQ(calls[i], want[i]) << i;
    }
    // The run deleted its pictures once the start dialog had closed.
    for (const char* f : {"Vidivi_1.png", "Vidivi_2.png", "Vidivi_1.bmp", "Vidivi_2.bmp"})
        EXPECT_FALSE(QFile::exists(QString::fromStdString(platform::JoinPath(data, f)))) << f;
}

// A user whose locale writes decimals with a comma: the host still passes the north direction
// as "12.5", and the package saved beside the model must carry twelve and a half degrees.
TEST(ColexportProcess, TheNorthDirectionKeepsItsFractionUnderACommaLocale) {
    const std::string sandbox = tltest::SandboxDir();
    // The German locale, compiled for this test alone: the machine need not have it installed.
    const QString locales = QString::fromStdString(sandbox) + "/locales";
    QDir().mkpath(locales);
    QProcess localedef;
    localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8"});
    ASSERT_TRUE(localedef.waitForFinished(60000));
    ASSERT_EQ(localedef.exitCode(), 0) << localedef.readAllStandardError().toStdString();

    const std::string model = sandbox + "/room.k3d";
    QFile::remove(QString::fromStdString(model));
    ASSERT_TRUE(QFile::copy(
        QString::fromStdString(platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d")),
        QString::fromStdString(model)));
    const QString answers = QString::fromStdString(sandbox) + "/answers-dir.json";
    QFile a(answers);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
    a.write(R"([{"dialog": "CDlgExplanation", "button": "ok"},
                {"dialog": "CK3d2KMLDlg", "actions": [{"click": "upload"}], "button": "cancel"},
                {"box": "rmcファイルを作成しました。"}])");
    a.close();

    const QString bin = QCoreApplication::applicationDirPath() + "/../bin";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TL_ANSWER_FILE", answers);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LD_LIBRARY_PATH", QDir(bin).absolutePath());
    // A registry of its own: the explanation is shown, as to a user who never turned it off.
    const QString registry = QString::fromStdString(sandbox) + "/registry-dir";
    QDir().mkpath(registry);
    env.insert("TL_REGISTRY_DIR", registry);
    env.insert("LOCPATH", locales);
    env.insert("LC_ALL", "de_DE.UTF-8");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(bin + "/colexport", {QString::fromStdString(model), "0", "-TYPE", "2", "-LocalOut",
                                 "-DIR", "12.5"});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), 0);

    std::ifstream in(sandbox + "/room/house.rmc", std::ios::binary);
    ASSERT_TRUE(in) << "no package beside the model";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const rmc::Package package = rmc::Parse(bytes.str());
    const rmc::Extra* north = nullptr;
    std::vector<const rmc::Node*> todo;
    for (const rmc::Node& n : package.roots)
        todo.push_back(&n);
    while (!todo.empty() && !north) {
        const rmc::Node* n = todo.back();
        todo.pop_back();
        north = n->extra("NORTH_DIRECTION");
        for (const rmc::Node& c : n->children)
            todo.push_back(&c);
    }
    ASSERT_NE(north, nullptr);
    EXPECT_DOUBLE_EQ(north->number, 12.5);
}

TEST(ColexportProcess, TheProgramExportsTheXmlClassesMembers) {
    const QString bin = QCoreApplication::applicationDirPath() + "/../bin/colexport";
    QProcess nm;
    nm.start("nm", {"-DC", "--defined-only", bin});
    ASSERT_TRUE(nm.waitForFinished(30000));
    const QString symbols = QString::fromUtf8(nm.readAllStandardOutput());
    const char* members[] = {
        "CXMLReader::CXMLReader(colexport::CXMLReader const&)", "CXMLReader::CXMLReader()",
        "CXMLWriter::CXMLWriter(colexport::CXMLWriter const&)", "CXMLWriter::CXMLWriter()",
        "CXMLReader::~CXMLReader()", "CXMLWriter::~CXMLWriter()", "CXMLReader::operator=(",
        "CXMLWriter::operator=(", "CXMLWriter::AddChild(", "CXMLWriter::CreateDocument(",
        "CXMLReader::GetAttribute(", "CXMLReader::GetDocument()", "CXMLWriter::GetDocument()",
        "CXMLReader::GetNodeAttribute(", "CXMLReader::GetNodeName", "CXMLReader::GetNodeText",
        "CXMLReader::GetRootElement()", "CXMLWriter::GetRootElement()", "CXMLReader::LoadXML(",
        "CXMLReader::ReadXML(", "CXMLWriter::SaveXML(", "CXMLWriter::SetDocument(",
        "CXMLWriter::SetNodeAttribute(", "CXMLWriter::SetNodeText(", "CXMLReader::SetTimeoutSec(",
        "CXMLReader::ShowChildNode("};
    for (const char* m : members)
        EXPECT_TRUE(symbols.contains(QString("colexport::") + m)) << m;
    // Both forms of the overloaded members.
    EXPECT_EQ(symbols.count("colexport::CXMLWriter::CreateDocument("), 2);
    EXPECT_EQ(symbols.count("colexport::CXMLReader::GetNodeText"), 2);
    // Nothing else of the program's own code is exported.
    EXPECT_FALSE(symbols.contains("colexport::ServiceClient"));
}

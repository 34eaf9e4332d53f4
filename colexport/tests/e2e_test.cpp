// Colexport as Sceneport starts it: its real process and command line, beside a "ps.ini" that
// names a house-design host, with the floor-plan editor stand-in running.
#include "floorplan_standin.h"

#include <tltest/sandbox.h>
#include <tlos/paths.h>
#include <tlos/profile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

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

    const std::string data = platform::JoinPath(platform::TempDir(), "colexportData");
    const std::vector<std::string> calls = editor.Calls();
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

// The wizard as the main program starts it: its real process with a data folder, a handed
// window in "RoomInfo.ini" and the caller's window, answered page by page.
#include "drapewiz/AppState.h"
#include "drapewiz/CrtDataList.h"
#include "drapewiz/PreviewImages.h"
#include "drapewiz/drapewiz.h"
#include "window_part.h"

#include <kx3d/kx3d.h>
#include <msglayer/window_ref.h>
#include <tlos/named_objects.h>
#include <tlos/paths.h>
#include <tlos/profile.h>
#include <tltest/sandbox.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Receives the wizard's notice.
class Caller : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != platform::WindowMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        messages.push_back({m->msg, m->lParam});
        return true;
    }
    std::vector<std::pair<uint32_t, int32_t>> messages;
};

std::string Sandbox(const std::string& name) {
    const std::string dir = platform::JoinPath(tltest::SandboxDir(), name);
    QDir().mkpath(QString::fromStdString(dir));
    return dir;
}

void WriteText(const std::string& path, const QByteArray& text) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

std::string ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}

struct WizardRun {
    int exitCode = -1;
    bool finished = false;
};

WizardRun RunWizard(const QStringList& args, const std::string& answers) {
    const QString bin = QCoreApplication::applicationDirPath() + "/../bin";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TL_ANSWER_FILE", QString::fromStdString(answers));
    env.insert("LD_LIBRARY_PATH", QDir(bin).absolutePath());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(bin + "/drapewiz", args);
    WizardRun run;
    // The caller's window answers the notice from this thread's event loop.
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        p.waitForFinished(50);
    }
    run.finished = p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit;
    run.exitCode = p.exitCode();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    return run;
}

// A copy of the shipped wizard data (templates, option parts, default windows) with a colour
// and a texture library.
void MakeDataFolder(const std::string& data) {
    const QString from = QString::fromUtf8(DRAPEWIZ_DATA);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = QString::fromStdString(data) + file.mid(from.size());
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
    }
    QDir().mkpath(QString::fromStdString(data + "/PARTS/カーテン/レース"));
    QImage swatch(16, 16, QImage::Format_RGB888);
    swatch.fill(Qt::darkRed);
    const std::string fabric = data + "/Texture/07ｶｰﾃﾝ･布/01柄ｶｰﾃﾝ";
    QDir().mkpath(QString::fromStdString(fabric));
    ASSERT_TRUE(swatch.save(QString::fromStdString(fabric + "/花柄.ktb"), "BMP"));
    const std::string colours = data + "/Color/03赤系_C";
    QDir().mkpath(QString::fromStdString(colours));
    Kxi_Initialize();
    KxColorInfo info{};
    info.diffuse[0] = 1;
    info.opacity = 1;
    ASSERT_GE(Kxi_SaveColorFile((colours + "/赤.qwc").c_str(), 0, &info, "赤"), 0);
    Kxi_Terminate();
}

// A plain start through to the finish: the introduction, the waist-high window picked in its
// tab, the steps passed as they stand, and the curtain stored under `name` in "カーテン/レース".
QByteArray PlainRunAnswers(const std::string& name) {
    return QByteArray::fromStdString(R"([
      {"dialog": "CExpDlg", "button": "1"},
      {"dialog": "CDrapewizardBase", "fields": {"1220": 1},
       "actions": [{"press": "1804", "at": [20, 30]}], "button": "next"},
      {"dialog": "CDrapewizardBase", "button": "next"},
      {"dialog": "CDrapewizardBase", "button": "next"},
      {"dialog": "CDrapewizardBase", "button": "next"},
      {"dialog": "CDrapewizardBase",
       "fields": {"1117": ")" + name + R"(", "1061": "カーテン", "1062": 0}, "button": "finish"}
    ])");
}

// Names of the colours of the parts below a part, depth first.
void ColourNames(int32_t part, std::vector<std::string>& names) {
    char name[260] = {};
    if (Kxi_GetColor(Kxi_GetPartsColor(part), nullptr, name) >= 0)
        names.push_back(name);
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(part); i < n; ++i)
        ColourNames(Kxi_GetChildPartsIndex(part, i), names);
}

// Names of the parts below a part, depth first.
void PartNames(int32_t part, std::vector<std::string>& names) {
    char name[256] = {};
    Kxi_GetPartsName(part, name);
    names.push_back(name);
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(part); i < n; ++i)
        PartNames(Kxi_GetChildPartsIndex(part, i), names);
}

TEST(DrapewizProcess, WindowKindAndNameSaveTheCurtainAndHandItToTheCaller) {
    const std::string data = Sandbox("data");
    const std::string handOff = Sandbox("handoff");
    MakeDataFolder(data);
    const std::string room = platform::JoinPath(handOff, drapewiz::kRoomInfoFile);
    platform::IniWriteString(room, drapewiz::kRoomInfoSection, drapewiz::kRoomInfoPath,
                             data + "/PARTS/Window/gone.k3d");
    platform::IniWriteString(room, drapewiz::kRoomInfoSection, drapewiz::kRoomInfoHeight, "1100");
    platform::IniWriteString(room, drapewiz::kRoomInfoSection, drapewiz::kRoomInfoWidth, "wide");

    Caller target;
    platform::MessageWindow caller(&target, "TestCaller", "caller");
    ASSERT_TRUE(caller.IsValid());
    const QStringList args = {"-C", QString::fromStdString(data), "-M", "0", "-I",
                              QString::fromStdString(handOff), "-H",
                              QString::number(caller.Ref().Token())};

    // The introduction; the waist-high window picked in the list; a width of 5 refused, then
    // 1650; a pleated curtain with tassel reached through the style curtain; the rail and a
    // lace; a texture and a colour dropped on the preview, the colour undone and redone;
    // the full-width COM1 refused; the name saved.
    const std::string answers = platform::JoinPath(tltest::SandboxDir(), "answers.json");
    WriteText(answers, R"([
      {"dialog": "CExpDlg", "button": "1"},
      {"dialog": "CDrapewizardBase", "fields": {"1220": 1},
       "actions": [{"press": "1804", "at": [20, 30]}], "button": "1621"},
      {"dialog": "CDrapewizardBase", "fields": {"1040": "5"}, "button": "next"},
      {"box": "入力値が作成可能な形状の許容範囲を超えました。"},
      {"dialog": "CDrapewizardBase", "fields": {"1040": "1650"}, "button": "next"},
      {"dialog": "CDrapewizardBase", "fields": {"1706": 1},
       "actions": [{"click": "1708"}, {"click": "1705"}], "button": "next"},
      {"dialog": "CDrapewizardBase",
       "actions": [{"press": "1804", "at": [20, 30]}, {"click": "333"}, {"click": "333"}],
       "button": "1780"},
      {"dialog": "CDrapewizardBase", "fields": {"332": 1},
       "actions": [{"press": "1804", "at": [20, 30]}], "button": "next"},
      {"dialog": "CDrapewizardBase",
       "actions": [{"press": "1171", "at": [40, 40]}, {"press": "1781", "rel": [0.5, 0.6]},
                   {"click": "1760"},
                   {"press": "1171", "at": [40, 40]}, {"press": "1781", "rel": [0.5, 0.6]},
                   {"click": "1189"}, {"click": "1190"}],
       "button": "next"},
      {"dialog": "CDrapewizardBase", "fields": {"1117": "ＣＯＭ１"}, "button": "finish"},
      {"box": "このファイル名は Windows による使用のために予約されています。"},
      {"dialog": "CDrapewizardBase", "fields": {"1117": "ｶｰﾃﾝ01", "1061": "カーテン", "1062": 0},
       "button": "finish"}
    ])");
    const WizardRun run = RunWizard(args, answers);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);

    const std::string model = data + "/PARTS/カーテン/レース/ｶｰﾃﾝ01.k3d";
    const std::string file = ReadAll(model);
    ASSERT_GT(file.size(), size_t(drapewiz::kThumbBlockSize + 12));
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(uint8_t(file[2]) | uint8_t(file[3]) << 8, drapewiz::kThumbBlockSize);
    EXPECT_EQ(file.compare(file.size() - 4, 4, std::string("PNG\0", 4)), 0);
    const size_t body = drapewiz::ModelDataLength(file, drapewiz::kThumbBlockSize);
    ASSERT_LT(body, file.size() - drapewiz::kThumbBlockSize);
    EXPECT_EQ(file.compare(drapewiz::kThumbBlockSize + body + 1, 3, "PNG"), 0);

    // The engine reads the model behind its picture: the tassel curtain with its rail and lace.
    Kxi_Initialize();
    int32_t w = 0, h = 0, bits = 0, offset = 0;
    ASSERT_EQ(Kxi_GetBmpSize(model.c_str(), &w, &h, &bits, &offset), 0);
    EXPECT_EQ(offset, drapewiz::kThumbBlockSize);
    const int32_t part = Kxi_LoadFile(0, model.c_str(), nullptr, offset, nullptr);
    ASSERT_GT(part, 0);
    std::vector<std::string> names;
    PartNames(part, names);
    EXPECT_EQ(names[0], "プリーツカーテン(タッセル付き)");
    EXPECT_NE(std::find(names.begin(), names.end(), "レール"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "レース"), names.end());
    // The colour dropped last was undone and done again: the curtain wears it.
    std::vector<std::string> worn;
    ColourNames(part, worn);
    EXPECT_NE(std::find(worn.begin(), worn.end(), "赤"), worn.end());
    Kxi_Terminate();

    // Both drops reached the histories, upper case.
    const std::string colours = ReadAll(data + "/Wizard/Drapewiz/COLHIST.TXT");
    const std::string textures = ReadAll(data + "/Wizard/Drapewiz/TEXHIST.TXT");
    EXPECT_NE(colours.find(".QWC"), std::string::npos) << colours;
    EXPECT_NE(textures.find(".KTB"), std::string::npos) << textures;

    const std::string up = platform::JoinPath(handOff, drapewiz::kUpInfoFile);
    EXPECT_EQ(platform::IniGetString(up, drapewiz::kUpInfoSection, drapewiz::kUpInfoPath), model);
    EXPECT_EQ(platform::IniGetString(up, drapewiz::kUpInfoSection, drapewiz::kUpInfoKind), "1");
    EXPECT_EQ(platform::IniGetString(up, drapewiz::kUpInfoSection, drapewiz::kUpInfoName),
              "ｶｰﾃﾝ01");
    ASSERT_EQ(target.messages.size(), 1u);
    EXPECT_EQ(target.messages[0].first,
              platform::RegisterWindowMessage(drapewiz::kFinishedMessage));
    EXPECT_EQ(target.messages[0].second, 1);
    EXPECT_FALSE(QDir(QString::fromStdString(platform::JoinPath(platform::TempDir(),
                                                                "~CBK_FitWizTmp")))
                     .exists());

    // The next start restores the window from "SelInfo.dat".
    drapewiz::App().dataFolder = data;
    drapewiz::CCrtDataList stored;
    ASSERT_TRUE(drapewiz::LoadSelInfo(stored));
    EXPECT_NE(stored.windowPath.find("腰窓R004.k3d"), std::string::npos) << stored.windowPath;
    EXPECT_DOUBLE_EQ(stored.width, 1650);
    EXPECT_EQ(stored.kindCode, 1);
    WriteText(answers, R"([
      {"dialog": "CDrapewizardBase", "fields": {}, "button": "cancel"},
      {"box": "カーテン作成を終了してよろしいですか？", "answer": 6}
    ])");
    const WizardRun again = RunWizard({"-C", QString::fromStdString(data), "-M", "1"}, answers);
    ASSERT_TRUE(again.finished);
    EXPECT_EQ(again.exitCode, 0);
}

// A plain start on a window narrower than 800 millimetres: the size the window's shapes fill
// decides, unrounded, and the first "next" turns the curtain into a venetian blind; a window
// within 0.1 of 800 stays a curtain although its whole millimetres are 799.
TEST(DrapewizProcess, TheWindowsShapesDecideWhetherTheFirstNextSuggestsABlind) {
    const struct {
        float width;
        int kind;
        const char* body;
    } cases[] = {{799.5f, 10, "ベネシャンブラインド"}, {799.95f, 0, "プリーツカーテン"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string data = Sandbox("data" + std::to_string(c.kind));
        MakeDataFolder(data);
        // The waist-high default window, narrowed: one frame box, 1100 high.
        drapewiz::test::WriteBoxWindow(data + "/PARTS/" + drapewiz::kWaistWindow, "窓", c.width,
                                       1100, 0);
        const std::string answers = platform::JoinPath(tltest::SandboxDir(), "answers.json");
        WriteText(answers, PlainRunAnswers("ﾏﾄﾞ01"));
        const WizardRun run = RunWizard({"-C", QString::fromStdString(data), "-M", "0"}, answers);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);

        drapewiz::App().dataFolder = data;
        drapewiz::CCrtDataList stored;
        ASSERT_TRUE(drapewiz::LoadSelInfo(stored));
        EXPECT_EQ(stored.kindCode, c.kind);
        EXPECT_NEAR(stored.width, c.width, 1e-3);
        EXPECT_NEAR(stored.height, 1100, 1e-3);
        Kxi_Initialize();
        const std::string model = data + "/PARTS/カーテン/レース/ﾏﾄﾞ01.k3d";
        int32_t w = 0, h = 0, bits = 0, offset = 0;
        ASSERT_EQ(Kxi_GetBmpSize(model.c_str(), &w, &h, &bits, &offset), 0) << model;
        const int32_t part = Kxi_LoadFile(0, model.c_str(), nullptr, offset, nullptr);
        ASSERT_GT(part, 0);
        std::vector<std::string> names;
        PartNames(part, names);
        EXPECT_EQ(names[0], c.body);
        Kxi_Terminate();
    }
}

// Started on its own, without a data folder named: the wizard works on the data the suite
// installed with it, so its window page offers the installed windows with their sizes and the
// curtain is stored in the installed folders.
TEST(DrapewizProcess, StartedAloneItOffersTheInstalledWindows) {
    const std::string program = Sandbox("program");
    MakeDataFolder(program + "/drapewiz");
    qputenv("TL_PROGRAM_DIR", QByteArray::fromStdString(program));
    const std::string answers = platform::JoinPath(tltest::SandboxDir(), "answers.json");
    WriteText(answers, PlainRunAnswers("ﾋﾄﾘ01"));
    const WizardRun run = RunWizard({}, answers);
    qunsetenv("TL_PROGRAM_DIR");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(QFile::exists(
        QString::fromStdString(program + "/drapewiz/PARTS/カーテン/レース/ﾋﾄﾘ01.k3d")));
    drapewiz::App().dataFolder = program + "/drapewiz";
    drapewiz::CCrtDataList stored;
    ASSERT_TRUE(drapewiz::LoadSelInfo(stored));
    EXPECT_NE(stored.windowPath.find("腰窓R004.k3d"), std::string::npos) << stored.windowPath;
    EXPECT_GT(stored.width, 0);
    EXPECT_GT(stored.height, 0);
}

// A second copy ends at once, answering nothing.
TEST(DrapewizProcess, SecondCopyEnds) {
    platform::SingleInstanceLock held;
    ASSERT_TRUE(held.Acquire(drapewiz::kInstanceName));
    const std::string answers = platform::JoinPath(tltest::SandboxDir(), "none.json");
    WriteText(answers, "[]");
    const WizardRun run = RunWizard({"-C", QString::fromStdString(Sandbox("data2"))}, answers);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Sandbox("data2") + "/Wizard")));
}

} // namespace

// A whole render job of `rendrix` as the main program starts it: its real process with the main
// program's command line and a view ini of two views, against stand-ins of the account web
// service (HTTPS) and the render server, with the answer file for its boxes and dialogs.
#include "sceneconv_binding.h"

#include <corelink/mdRegEx.h>
#include <standins/http_server.h>
#include <standins/path_programs.h>
#include <standins/test_ca.h>
#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tlos/profile.h>
#include <tlos/registry.h>
#include <tltest/sandbox.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kService = "/RenderService/Service.asmx/";
const std::string kSystem = "/VardelloRenderSystem/";
// Used twice, as the stored LoginKey and as the value of -k, so the registry and the command line
// agree.
const std::string kKey = "0123456789ABCDEF0123456789abcdef";
const std::string kRendrixKey = "Software\\Vardello\\Rendering Service\\Rendrix";

// Wraps a reply in the document frame of the account service, so each handler gives just its own
// elements.
standins::Reply Xml(const std::string& inner) {
    return standins::Reply::Text("<?xml version=\"1.0\"?>\n<result>\n" + inner + "\n</result>\n");
}

// Reads byte for byte, which the JPEG check needs. A file that cannot be opened gives an empty
// string, not an error.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// For "jobGUID=JOB-1&x=2" the name starts at 0 and takes 8 characters, the "&" is at 13, and 13 -
// 0 - 8 = 5 characters give "JOB-1". Without a following "&" the count becomes huge and substr
// stops at the end of the query.
std::string JobOf(const standins::RecordedRequest& r) {
    const std::size_t at = r.query.find("jobGUID=");
    return at == std::string::npos ? std::string()
                                   : r.query.substr(at + 8, r.query.find('&', at) - at - 8);
}

// The account web service and the render server: each job waits in the queue, renders and
// completes over a few polls, with a preview while it renders and a finished bitmap.
class RenderService {
public:
    // Registers the replies before any client is started. The handlers keep a pointer to this
    // object, so it must stay where it is while the servers can still call them.
    RenderService() {
        web.On("POST", kService + "renderLogin2", Xml("<status>0</status>"));
        // Numbers the jobs from JOB-1 upwards in the order of the requests; the tests and the
        // picture addresses rely on these names.
        web.On("POST", kService + "requestJobID", [this](const standins::RecordedRequest&) {
            std::lock_guard lock(mutex);
            return Xml("<status>0</status>\n<jobid>JOB-" + std::to_string(++issued) + "</jobid>");
        });
        // Nothing is kept for these reports; the tests find them later in the server's list of
        // requests.
        for (const char* method : {"completedRender", "canceledRender", "abortRender"})
            web.On("POST", kService + method, Xml("<status>0</status>"));

        render.On("GET", kSystem + "GetJobStatus", [this](const standins::RecordedRequest& r) {
            const std::string id = JobOf(r);
            // Answered before anything is recorded, so this id leaves no entry in polls or
            // statusTimes.
            if (id == "bogus")
                return standins::Reply::Text("GetJobStatusServlet:failure:no_job_for_this_id\r\n");
            std::lock_guard lock(mutex);
            statusTimes[id].push_back(Clock::now());
            // n is the number of earlier polls for this job, and a new id starts at 0. Polls 0 to
            // 2 answer that it waits, 3 to 6 report 20, 40, 60 and 80 percent, and from 7 on the
            // job is complete and its picture address is given.
            const int n = polls[id]++;
            if (n < 3)
                return standins::Reply::Text("GetJobStatusServlet:status:2(Ready)\r\n"
                                             "GetJobStatusServlet:queue_position:1\r\n");
            if (n < 7)
                return standins::Reply::Text("GetJobStatusServlet:status:3(Rendering)\r\n"
                                             "GetJobStatusServlet:percent_complete:" +
                                             std::to_string(20 * (n - 2)) + "\r\n");
            return standins::Reply::Text("GetJobStatusServlet:status:4(Complete)\r\n"
                                         "GetJobStatusServlet:image_url:" +
                                         render.Url("/images/" + id + ".bmp") + "\r\n");
        });
        // Cameras and scenes arrive at the same address. A part named "file" marks a scene upload;
        // a post without one counts as cameras and is answered with an upload key.
        render.On("POST", kSystem + "RenderSystemUploadHandler",
                  [this](const standins::RecordedRequest& r) {
                      bool file = false;
                      for (const auto& p : r.parts)
                          file = file || p.name == "file";
                      std::lock_guard lock(mutex);
                      (file ? uploads : cameraPosts)++;
                      return standins::Reply::Text(file ? "upload:finished:ok\r\n"
                                                        : "cameras:finished:UPKEY-7\r\n");
                  });
        // Deliberately another size than the finished picture, so a preview saved by mistake would
        // fail the 64 x 48 check.
        QImage preview(16, 12, QImage::Format_RGB32);
        preview.fill(Qt::red);
        // The conversion keeps zero bytes, so binary image data passes through the text reply
        // whole; the content type is then corrected.
        standins::Reply previewReply = standins::Reply::Text(Encoded(preview, "PNG").toStdString());
        previewReply.contentType = "image/png";
        render.On("GET", kSystem + "CurrentImage", previewReply);
        QImage picture(64, 48, QImage::Format_RGB888);
        picture.fill(QColor(10, 120, 200));
        standins::Reply pictureReply = standins::Reply::Text(Encoded(picture, "BMP").toStdString());
        pictureReply.contentType = "image/bmp";
        // Pictures exist for JOB-1 to JOB-4; a test that renders more views has to raise this
        // limit.
        for (int job = 1; job <= 4; ++job)
            render.On("GET", "/images/JOB-" + std::to_string(job) + ".bmp", pictureReply);
        render.On("GET", kSystem + "KillJob", standins::Reply::Text("KillJob_servlet:success\r\n"));
    }

    // Compares the path alone, because the query is recorded separately. Requests of different
    // jobs to one address are therefore counted together.
    int Count(const standins::HttpServer& server, const std::string& path) const {
        int n = 0;
        for (const auto& r : server.Requests())
            n += r.path == path;
        return n;
    }

    // Declared before web, which is built from it: members are constructed in the order of their
    // declaration.
    standins::TestCa ca;
    standins::HttpServer web{ca};
    standins::HttpServer render;
    // Guards the counters and maps below, which the handlers change. The tests read them without
    // the lock, and may do so only once the program has ended and sends no more requests.
    std::mutex mutex;
    int issued = 0;
    int uploads = 0, cameraPosts = 0;
    std::map<std::string, int> polls;
    // Arrival times of the status polls for each job, in order; the test derives the polling
    // interval from them.
    std::map<std::string, std::vector<Clock::time_point>> statusTimes;
};

void SetString(const std::string& key, const char* name, const std::string& value) {
    RegKey k = RegKey::Create(HKEY_CURRENT_USER, key);
    corelink::mdRegEx().SetRegStr(k.get(), name, value, true);
}

// The account, the service hosts and a small picture size in pixels.
void SeedRegistry(const RenderService& service) {
    // The ports are known only once the servers run, so the settings are written for each test and
    // before the program starts.
    const std::string settings = kRendrixKey + "\\Settings";
    SetString(settings, "WebServiceHost", "127.0.0.1:" + std::to_string(service.web.port()));
    SetString(settings, "WebServiceScheme", "https");
    const std::string info = kRendrixKey + "\\RenderInfo";
    SetString(info, "User", "user@example.com");
    // The password and the login time are stored scrambled, in contrast to the other strings here.
    SetString(info, "Password", corelink::Scramble("secret1"));
    SetString(info, "LoginKey", kKey);
    // Puts the last login one hour (3600 seconds) into the past.
    SetString(info, "LoginTime", corelink::Scramble(std::to_string(std::time(nullptr) - 3600)));
    RegSetString(HKEY_CURRENT_USER, info, "RenderServer", service.render.Url(kSystem));
    RegSetDword(HKEY_CURRENT_USER, info, "UsedProxy", 2);
    // Sizing 1 selects a size in pixels. Width and Height match both the command line and the
    // bitmap that the render server hands out.
    RegSetDword(HKEY_CURRENT_USER, settings, "Sizing", 1);
    RegSetDword(HKEY_CURRENT_USER, settings, "Width", 64);
    RegSetDword(HKEY_CURRENT_USER, settings, "Height", 48);
}

// The first camera's name in the model, as the converter reads it.
std::string FirstCameraName(const std::string& model, const std::string& server) {
    const rendrix::SceneconvApi* scv = rendrix::Sceneconv();
    // The order matters: the functions exist only if the binding was found, and the connection is
    // tried only after the initialisation.
    if (!scv || scv->InitVardelloDLL() < 0 || scv->ConnectToServer(server.c_str()) < 0)
        return {};
    std::vector<CameraRecord> cameras(100);
    // count goes in as the capacity of the array and comes back as the number of cameras found.
    int32_t count = 100, background = 0, w = 0, h = 0;
    std::string name;
    // Success is exactly 0 here, while the two calls above report failure by a negative value.
    if (scv->LoadK3DCameras(model.c_str(), cameras.data(), &count, &background, &w, &h) == 0 &&
        count > 0)
        name = cameras[0].viewName;
    scv->ShutdownVardelloDLL();
    return name;
}

// Copies this process's environment at the time of the call, so variables such as TL_HTTP_EXTRA_CA
// must be set before. An empty answers path adds no answer file.
QProcessEnvironment ChildEnvironment(const std::string& tmp, const std::string& answers) {
    const QString bin = QCoreApplication::applicationDirPath() + "/../bin";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", QString::fromStdString(tmp));
    env.insert("LD_LIBRARY_PATH", QDir(bin).absolutePath());
    env.insert("kx3d_debug_out_dir", QString::fromStdString(tmp));
    if (!answers.empty())
        env.insert("TL_ANSWER_FILE", QString::fromStdString(answers));
    return env;
}

QString RendrixBinary() {
    return QCoreApplication::applicationDirPath() + "/../bin/rendrix";
}

// Waits while the process runs; false when it ended first or the time ran out.
bool WaitUntil(QProcess& process, const std::function<bool()>& done, int seconds) {
    // A steady clock is not moved by changes of the system time, so the limit holds.
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        // The wait of up to 50 ms also serves as the pause between two checks. waitForFinished
        // returns false for a process that has already ended, hence the extra look at the state.
        if (Clock::now() > end || process.waitForFinished(50) ||
            process.state() == QProcess::NotRunning)
            return false;
    }
    return true;
}

// Moves on by one character after each hit, so overlapping matches count as well.
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Prepares in SetUp what the main program and the servers would provide. A test then calls
// WriteViewIni, Start and CloseAfterCompletedJobs in this order and examines the files, the log
// and the recorded requests afterwards.
class RenderJobProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.ca.ok() && service.web.ok() && service.render.ok());
        setenv("TL_HTTP_EXTRA_CA", service.ca.caFile().c_str(), 1);
        SeedRegistry(service);
        // Replaces the sound player by a recorder, so the test needs no audio device and can look
        // at the calls.
        ASSERT_TRUE(programs.Add("aplay"));
        ASSERT_TRUE(MakeDirs(models) && MakeDirs(pictures));
        // The program removes these models at the end, so it gets copies and the sample survives.
        // QFile::copy does not overwrite, so the folder must not hold them yet.
        for (const char* view : {"view0", "view1"})
            ASSERT_TRUE(
                QFile::copy(QString::fromStdString(sample),
                            QString::fromStdString(JoinPath(models, std::string(view) + ".k3d"))));
        camera = FirstCameraName(sample, service.render.Url(kSystem));
        ASSERT_FALSE(camera.empty());
        // The content does not matter, since the recorder plays nothing. The temporary stream is
        // closed at the end of the statement, which completes the file.
        std::ofstream(sound) << "RIFF";
    }

    // A view ini as the main program writes it, with `views` views of the first camera.
    void WriteViewIni(int mode, int views, int closingQuestion) {
        // A failed ASSERT leaves this lambda only: the failure is recorded, but WriteViewIni goes
        // on with the next value.
        auto put = [&](const std::string& section, const char* key, const std::string& value) {
            ASSERT_TRUE(IniWriteString(ini, section, key, value));
        };
        put("RenderView", "loadPath", models);
        put("RenderView", "savePath", pictures);
        put("RenderView", "mode", std::to_string(mode));
        put("RenderView", "number", std::to_string(views));
        // For n = 1 the section is View1 and the file name view1, which stands for
        // models/view1.k3d on the way in and pictures/view1.bmp on the way out.
        for (int n = 0; n < views; ++n) {
            const std::string section = "View" + std::to_string(n);
            put(section, "index", "0");
            put(section, "viewname", camera);
            put(section, "filename", "view" + std::to_string(n));
            put(section, "roofOn", "1");
            put(section, "AoriParam", "0");
            put(section, "renderOn", "1");
        }
        put("DispOption", "ShowCeil", "1");
        // 1 makes the program ask its question at the end, 0 leaves it out; the tests read the
        // same section back for the answer.
        put("OptionalDialog", "type", std::to_string(closingQuestion));
    }

    // Writes the answers first, because the program may need them as soon as it runs. It returns
    // once the process has started, not when the job is done.
    void Start(const std::string& answerSteps) {
        const std::string answers = JoinPath(tmp, "answers.json");
        std::ofstream(answers) << answerSteps;
        rendrix.setProcessEnvironment(ChildEnvironment(tmp, answers));
        rendrix.setProcessChannelMode(QProcess::MergedChannels);
        rendrix.start(RendrixBinary(), Arguments());
        ASSERT_TRUE(rendrix.waitForStarted(10000));
    }

    // Both copies of the program are started with this same list, so a difference in their
    // behaviour cannot come from the arguments.
    QStringList Arguments() const {
        return {QString::fromStdString(sample),
                "-w",
                "64",
                "-h",
                "48",
                "-d",
                "0",
                "-i",
                QString::fromStdString(ini),
                "-k",
                QString::fromStdString(kKey),
                "-s",
                QString::fromStdString(sound)};
    }

    // Waits for `jobs` completed reports, then asks the window to close and waits for the end.
    void CloseAfterCompletedJobs(int jobs) {
        // The completed reports are counted at the account service, so the wait ends when the
        // program has reported its jobs and not merely when a picture was ready.
        const bool done = WaitUntil(
            rendrix,
            [&] { return service.Count(service.web, kService + "completedRender") >= jobs; }, 120);
        // A program that did its work gets SIGTERM and may close in its own way, which the exit
        // code check needs. One that hangs is killed outright so that it does not outlive the
        // test.
        if (done && rendrix.state() == QProcess::Running)
            ::kill(pid_t(rendrix.processId()), SIGTERM);
        else if (rendrix.state() == QProcess::Running)
            rendrix.kill();
        ASSERT_TRUE(rendrix.waitForFinished(30000));
        const std::string output = rendrix.readAll().toStdString();
        // Checked only after the process has ended, so a failure can show its whole output and
        // log.
        ASSERT_TRUE(done) << output << Log();
        EXPECT_EQ(rendrix.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(rendrix.exitCode(), 0) << output;
    }

    std::string Log() const { return Read(JoinPath(tmp, "rendrix.log")); }

    RenderService service;
    standins::PathPrograms programs;
    // The paths below are built from tmp, so it has to stay declared before them.
    const std::string tmp = JoinPath(tltest::SandboxDir(), "job");
    const std::string models = JoinPath(tmp, "models");
    const std::string pictures = JoinPath(tmp, "pictures");
    const std::string sample = JoinPath(ProgramDir(), "samples/sample_room.k3d");
    const std::string ini = JoinPath(tmp, "views.ini");
    const std::string sound = JoinPath(tmp, "done.wav");
    std::string camera;
    // Declared last and therefore destroyed first: QProcess ends a child that still runs before
    // the servers it talks to go away.
    QProcess rendrix;
};

TEST_F(RenderJobProcess, TwoViewsFromTheViewIniRenderOneAfterTheOther) {
    WriteViewIni(2, 2, 1);
    // The closing question is answered "return to the automatic light settings".
    Start(R"([{"box": "レンダリングが完了しました", "answer": 1},
        {"dialog": "おまかせ光源設定", "fields": {"1147": true}, "button": "1"}])");

    // A second copy started meanwhile ends at once, silently.
    ASSERT_TRUE(WaitUntil(
        rendrix, [&] { return service.Count(service.web, kService + "requestJobID") >= 1; }, 60))
        << rendrix.exitCode() << " " << rendrix.readAll().toStdString() << Log();
    // By now the first copy has asked for a job id, so it is well past its start and the second
    // one meets a copy at work.
    QProcess second;
    // No answer file, since this copy must end before it could show a box or dialog.
    second.setProcessEnvironment(ChildEnvironment(tmp, {}));
    second.setProcessChannelMode(QProcess::MergedChannels);
    const auto secondStart = Clock::now();
    second.start(RendrixBinary(), Arguments());
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAll().isEmpty());
    EXPECT_LT(Clock::now() - secondStart, std::chrono::seconds(5));

    // Both views are reported complete, then the window is asked to close.
    CloseAfterCompletedJobs(2);

    // One job id per view, each converted, its cameras sent and its scene uploaded.
    EXPECT_EQ(service.Count(service.web, kService + "requestJobID"), 2);
    // Read without the lock, which is fine now that the program has ended.
    EXPECT_EQ(service.cameraPosts, 2);
    EXPECT_EQ(service.uploads, 2);
    for (const char* method : {"canceledRender", "abortRender"})
        EXPECT_EQ(service.Count(service.web, kService + method), 0) << method;
    EXPECT_GE(service.Count(service.render, kSystem + "CurrentImage"), 1);

    // The status thread polls each job once a second: its requests come in bursts a second apart.
    for (const std::string id : {"JOB-1", "JOB-2"}) {
        SCOPED_TRACE(id);
        std::vector<Clock::time_point> bursts;
        // A request opens a new burst if it comes more than 400 ms after the first one of the last
        // burst. Times of 0, 30, 1010, 1040 and 2015 ms give bursts at 0, 1010 and 2015.
        for (const auto& t : service.statusTimes[id])
            if (bursts.empty() || t - bursts.back() > std::chrono::milliseconds(400))
                bursts.push_back(t);
        // Three bursts give at least two gaps, so the median below has something to work on.
        ASSERT_GE(bursts.size(), 3u);
        // The median gap, so that one late request of a busy machine does not count.
        std::vector<Clock::duration> gaps;
        for (std::size_t i = 1; i < bursts.size(); ++i)
            gaps.push_back(bursts[i] - bursts[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        // With an even number of gaps this takes the upper of the two middle ones: gaps of 1005
        // and 1010 ms give 1010.
        const Clock::duration median = gaps[gaps.size() / 2];
        // The window around one second is wider upwards, because load on the machine can delay a
        // poll but hardly bring it forward.
        EXPECT_GT(median, std::chrono::milliseconds(800));
        EXPECT_LT(median, std::chrono::milliseconds(2500));
    }

    // Each finished picture is saved under its view's name.
    for (const char* view : {"view0", "view1"}) {
        QImage saved(QString::fromStdString(JoinPath(pictures, std::string(view) + ".bmp")), "BMP");
        EXPECT_EQ(saved.size(), QSize(64, 48)) << view;
    }

    const std::string log = Log();
    // One completed job is logged for each of the two views.
    EXPECT_EQ(Occurrences(log, "JOB完了処理 ret=1"), 2) << log;
    EXPECT_NE(log.find("ImageProgressComplete(size="), std::string::npos);
    EXPECT_EQ(log.find("プレビューイメージのロードせず"), std::string::npos);
    // The check for "size=" above would accept an empty preview too, so size 0 is ruled out
    // separately.
    EXPECT_EQ(log.find("ImageProgressComplete(size=0)"), std::string::npos);

    // The completion sound, and the closing answer for the main program.
    const auto plays = programs.Calls("aplay");
    // The sound belongs to the end of the whole run: two views, but a single call.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].back(), sound);
    EXPECT_EQ(IniGetInt(ini, "OptionalDialog", "type", 0), 1);
    // WriteViewIni puts in neither option nor check, so these values were written by the program.
    // The default of -1 would show a missing key.
    EXPECT_EQ(IniGetInt(ini, "OptionalDialog", "option", -1), 1);
    EXPECT_EQ(IniGetInt(ini, "OptionalDialog", "check", -1), 0);
    // The models the main program wrote for the views are cleaned away with the work folder.
    EXPECT_FALSE(FileExists(JoinPath(models, "view0.k3d")));
}

TEST_F(RenderJobProcess, ASingleViewIsKeptAndSavedAsJpegWhenClosing) {
    WriteViewIni(0, 1, 0);
    // This path goes into the answer for the file dialog. Its .jpg ending goes with the JPEG data
    // expected below, although the box speaks of a bitmap.
    const std::string jpeg = JoinPath(pictures, "kept.jpg");
    Start(R"([{"box": "レンダリングが完了しました", "answer": 1},
        {"box": "現在のイメージをビットマップとして保存しますか", "answer": 6},
        {"file": ")" +
          jpeg + R"("},
        {"box": "イメージ保存を完了しました", "answer": 1}])");
    CloseAfterCompletedJobs(1);
    EXPECT_EQ(service.Count(service.web, kService + "requestJobID"), 1);
    const std::string bytes = Read(jpeg);
    ASSERT_GE(bytes.size(), 3u);
    // A JPEG file starts with these three bytes, so this looks at the real content and not at the
    // file's name.
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(QImage(QString::fromStdString(jpeg), "JPEG").size(), QSize(64, 48));
    // No closing question was asked, so the view ini keeps its answer.
    EXPECT_EQ(IniGetInt(ini, "OptionalDialog", "type", -1), 0);
    EXPECT_FALSE(FileExists(JoinPath(models, "view0.k3d")));
}

} // namespace

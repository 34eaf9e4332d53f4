// End to end through the real loader: the 22 exports bound by ordinal as the rendering client
// binds them, its calling order on the sample room against the render-server stand-in, and
// Renderlink's kill path by name.
#include "sceneconv/sceneconv.h"
#include "standins/http_server.h"
#include "test_model.h"
#include "tlos/dynlib.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// Holds one load of the library and a typed pointer for each ordinal. Members are initialised in
// declaration order, so module has to stay first: every Get call below it reads the handle. Tests
// check module before calling through the pointers, and the destructor gives the load back, so no
// pointer may be used after the object is gone.
struct Bound {
    platform::HMODULE module = platform::LoadLibrary("Sceneconv.dll");
// The member takes the function's own name, and the leading :: makes decltype look at the header's
// declaration instead of the member. SCV_FN(4, KillJob) therefore declares a KillJob pointer with
// the header's signature, filled from ordinal 4.
#define SCV_FN(ordinal, name) decltype(&::name) name = Get<decltype(&::name)>(ordinal);
    // The cast cannot check that the ordinal really belongs to the type asked for, so the pairs in
    // the list below have to match the library's table.
    template <typename F> F Get(uint16_t ordinal) {
        return reinterpret_cast<F>(platform::GetProcAddressByOrdinal(module, ordinal));
    }
    SCV_FN(1, UploadMI)
    SCV_FN(2, InitVardelloDLL)
    SCV_FN(3, ShutdownVardelloDLL)
    SCV_FN(4, KillJob)
    SCV_FN(5, GetStatusMessage)
    SCV_FN(6, GetJobRenderImage)
    SCV_FN(7, ConvertK3D)
    SCV_FN(8, SendCameras)
    SCV_FN(9, LoadK3DCameras)
    SCV_FN(10, GetJobRenderProgress)
    SCV_FN(11, GetJobQueuePosition)
    SCV_FN(12, GetJobStatus)
    SCV_FN(13, GetJobRenderProgressImage)
    SCV_FN(14, GetVLDllVersion)
    SCV_FN(15, SetProxyVL)
    SCV_FN(16, ConnectToServer)
    SCV_FN(17, SetSocketTimeout)
    SCV_FN(18, SetAoriMode)
    SCV_FN(19, SetAoriHosei)
    SCV_FN(20, SetSpotLightRadius)
    SCV_FN(21, SetSpotLightSampling)
    SCV_FN(22, SetViewCeiling)
#undef SCV_FN
    ~Bound() {
        if (module)
            platform::FreeLibrary(module);
    }
};

// Unpacks one gzip stream held in memory. Truncated or damaged input gives an empty string, never
// a partial scene, so a comparison with the written scene fails plainly.
std::string Gunzip(const std::string& bytes) {
    z_stream z{};
    // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer instead
    // of its own format.
    inflateInit2(&z, 15 + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buf[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        // The same buffer is offered again on each pass, and what inflate left unused is
        // subtracted when appending. Input that runs out early ends the loop with a code other
        // than Z_OK.
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

// Gives an empty string for a file that cannot be opened, so callers compare with known content or
// check for an expected piece of it.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Returns everything after the eight characters of jobGUID=, so jobGUID=JOB-0 gives JOB-0. A
// further parameter would be included, and a query without the name gives an empty string.
std::string Query(const standins::RecordedRequest& r) {
    const std::size_t at = r.query.find("jobGUID=");
    return at == std::string::npos ? std::string() : r.query.substr(at + 8);
}

// Records every text a plain widget is given (a dynamic property, so each change is an event).
struct TextRecorder : QObject {
    std::vector<std::string> texts;
    // Qt sends this event after the property has changed, so reading it back gives the new text.
    // Returning false lets the widget handle the event as usual. The filter must be installed
    // before the work starts, or the first texts are missed.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::DynamicPropertyChange)
            texts.push_back(o->property("text").toString().toStdString());
        return false;
    }
};

} // namespace

// Follows one job through the whole client sequence. The steps depend on each other: the cameras
// loaded here go into the conversion and the camera post, that post returns the key for the
// upload, and the status replies advance with each poll.
TEST(EndToEnd, TheRenderingClientsCallingOrderOnTheSampleRoom) {
    Bound dll;
    ASSERT_NE(dll.module, nullptr) << platform::DynlibLastError();
    ASSERT_NE(dll.SetViewCeiling, nullptr);
    ASSERT_NE(dll.UploadMI, nullptr);

    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    const std::string sys = "/VardelloRenderSystem/";
    // The space after the last escape matters: a hex escape takes in every hex digit that follows,
    // and the f of final is one.
    const std::string jpeg = "\xFF\xD8\xFF\xE0 final picture";
    // Counts the status requests for real jobs, and so decides which reply comes next.
    std::atomic<int> polls{0};
    std::string uploadedScene, uploadedKey, cameraLine;
    server.On("GET", sys + "GetJobStatus", [&](const standins::RecordedRequest& r) {
        const std::string id = Query(r);
        // Answered before the counter moves, so the connection test does not use up the first
        // reply of the job.
        if (id == "bogus")
            return standins::Reply::Text("GetJobStatusServlet:failure:no_job_for_this_id\r\n");
        // The first poll finds the job queued at position 3, the second finds it rendering at 60
        // percent, and every later one finds it complete. Adding or reordering status calls in the
        // test shifts which reply each of them gets.
        switch (polls++) {
        case 0:
            return standins::Reply::Text("GetJobStatusServlet:status:2(Ready)\r\n"
                                         "GetJobStatusServlet:queue_position:3\r\n");
        case 1:
            return standins::Reply::Text("GetJobStatusServlet:status:3(Rendering)\r\n"
                                         "GetJobStatusServlet:percent_complete:60\r\n");
        default:
            return standins::Reply::Text("GetJobStatusServlet:status:4(Complete)\r\n"
                                         "GetJobStatusServlet:image_url:" +
                                         server.Url("/images/" + id + ".jpg") + "\r\n");
        }
    });
    // Serves both posts. The camera post comes first, while uploadedKey is still empty, and gets
    // the key. The scene upload brings a guid part, which sets uploadedKey and switches the reply
    // to the upload form. The captured values persist between requests, so cameraLine alone could
    // not tell the two apart.
    server.On("POST", sys + "RenderSystemUploadHandler", [&](const standins::RecordedRequest& r) {
        for (const auto& p : r.parts) {
            if (p.name == "cameras")
                cameraLine = p.content;
            if (p.name == "guid")
                uploadedKey = p.content;
            if (p.name == "file")
                uploadedScene = Gunzip(p.content);
        }
        return standins::Reply::Text(cameraLine.empty() || !uploadedKey.empty()
                                         ? "upload:finished:ok\r\n"
                                         : "cameras:finished:UPKEY-7\r\n");
    });
    standins::Reply preview = standins::Reply::Text("PREVIEW-BYTES");
    preview.contentType = "image/jpeg";
    server.On("GET", sys + "CurrentImage", preview);
    standins::Reply final = standins::Reply::Text(jpeg);
    final.contentType = "image/jpeg";
    // Must agree with the image address built in the last status reply for JOB-0.
    server.On("GET", "/images/JOB-0.jpg", final);
    server.On("GET", sys + "KillJob", standins::Reply::Text("KillJob_servlet:success\r\n"));

    // 1, 2: start, settings and the connection test.
    EXPECT_STREQ(dll.GetVLDllVersion(), "1.0.1.9");
    ASSERT_EQ(dll.InitVardelloDLL(), 0);
    dll.SetSocketTimeout(10 * 1000);
    ASSERT_EQ(dll.ConnectToServer(server.Url(sys).c_str()), 0);
    dll.SetProxyVL(nullptr, 0, nullptr, nullptr);
    // A failure line still proves that the server answers, so any result that is not negative
    // passes.
    EXPECT_GE(dll.GetJobStatus("bogus"), 0);

    // 3: the cameras.
    const std::string model = platform::ProgramDir() + "/samples/sample_room.k3d";
    std::vector<CameraRecord> cameras(100);
    // count goes in as the capacity of the array and comes back as the number of records filled.
    // The other three are handed on to ConvertK3D as they were loaded.
    int32_t count = 100, foreground = -1, viewWidth = -1, viewHeight = -1;
    ASSERT_EQ(dll.LoadK3DCameras(model.c_str(), cameras.data(), &count, &foreground, &viewWidth,
                                 &viewHeight),
              0);
    ASSERT_GT(count, 0);
    EXPECT_STREQ(cameras[0].imageType, "jpg");
    // The caller assigns the job ids. JOB-0 has to match the image path registered above and the
    // calls made later.
    for (int32_t i = 0; i < count; ++i)
        std::snprintf(cameras[i].jobId, sizeof cameras[i].jobId, "JOB-%d", i);

    // 4: the switches, conversion, camera post and upload.
    EXPECT_EQ(dll.SetAoriMode(1), 1);
    dll.SetAoriHosei(0.5f);
    dll.SetSpotLightRadius(0.05f);
    dll.SetSpotLightSampling(5);
    EXPECT_EQ(dll.SetViewCeiling(1), 1);
    QProgressBar bar;
    bar.resize(200, 20);
    QLabel fileName, percent;
    QWidget *barHandle = &bar, *fileHandle = &fileName, *percentHandle = &percent;
    const std::string scene = platform::TempDir() + "/sample_room.mi";
    ASSERT_EQ(dll.ConvertK3D(model.c_str(), scene.c_str(), cameras.data(), count, nullptr, ',', 0,
                             nullptr, ',', foreground, viewWidth, viewHeight, nullptr, 0,
                             &barHandle, &fileHandle, &percentHandle),
              0);
    // Widget updates may still be queued at this point, so pending events are run before the
    // widgets are read.
    QApplication::processEvents();
    EXPECT_EQ(fileName.text().toStdString(), model);
    // The bar's range is its inner width in pixels, not 100.
    EXPECT_EQ(bar.maximum(), bar.contentsRect().width());
    EXPECT_EQ(percent.text(), "100");
    const std::string written = Read(scene);
    // Also guards the upload comparison: an unreadable scene and a failed Gunzip both give an
    // empty string and would otherwise compare equal.
    ASSERT_NE(written.find("render \"renderGroup\""), std::string::npos);

    char key[132] = {};
    ASSERT_EQ(dll.SendCameras(scene.c_str(), cameras.data(), count, key), 0);
    EXPECT_STREQ(key, "UPKEY-7");
    // The record sits between semicolons, with its fields separated by commas, starting with the
    // job id assigned above and ending with the image type and the on state.
    EXPECT_NE(cameraLine.find(";JOB-0,1,640,480,jpg,on;"), std::string::npos) << cameraLine;
    QProgressBar upBar;
    QLabel sent, total;
    QWidget *upBarHandle = &upBar, *sentHandle = &sent, *totalHandle = &total;
    ASSERT_EQ(dll.UploadMI(scene.c_str(), key, &upBarHandle, &sentHandle, &totalHandle), 0);
    // The key returned by the camera post has to arrive unchanged as the guid part of the upload.
    EXPECT_EQ(uploadedKey, "UPKEY-7");
    EXPECT_EQ(uploadedScene, written) << "the upload reads back to the scene";
    EXPECT_NE(access((scene + ".gz").c_str(), F_OK), 0) << "gzip left behind";
    QApplication::processEvents();
    EXPECT_EQ(upBar.value(), 100);
    EXPECT_EQ(sent.text(), total.text());

    // 5: polling, preview and the final image.
    int32_t position = -1, progress = -1;
    // The return value is the job's status and the position comes back through the pointer. This
    // call takes the first status reply, the progress call below the second, and both GetJobStatus
    // and GetJobRenderImage later ones.
    EXPECT_EQ(dll.GetJobQueuePosition("JOB-0", &position), 2);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(dll.GetJobRenderProgress("JOB-0", &progress), 3);
    EXPECT_EQ(progress, 60);
    std::vector<uint8_t> buffer(200000);
    // Goes in as the buffer's capacity and comes back as the number of bytes received, which
    // bounds the comparison below.
    int32_t size = static_cast<int32_t>(buffer.size());
    EXPECT_EQ(dll.GetJobRenderProgressImage("JOB-0", buffer.data(), &size), 0);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + size), "PREVIEW-BYTES");
    EXPECT_EQ(dll.GetJobStatus("JOB-0"), 4);
    EXPECT_STREQ(dll.GetStatusMessage(4), "Complete");
    // The caller asks for a .bmp name, but the picture is expected under .jpg with the server's
    // bytes unchanged.
    const std::string output = platform::TempDir() + "/view1.bmp";
    EXPECT_EQ(dll.GetJobRenderImage("JOB-0", output.c_str(), nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(Read(platform::TempDir() + "/view1.jpg"), jpeg);
    EXPECT_EQ(dll.KillJob("JOB-0"), 0);

    // Renderlink's kill path: by name, with an initialisation of its own.
    {
        // A second load while the first is still initialised. The first binding is used again
        // after this one is freed, so releasing it must not take the library away.
        platform::HMODULE again = platform::LoadLibrary("Sceneconv.dll");
        ASSERT_NE(again, nullptr);
        auto init = platform::GetProc<decltype(&InitVardelloDLL)>(again, "InitVardelloDLL");
        auto timeout = platform::GetProc<decltype(&SetSocketTimeout)>(again, "SetSocketTimeout");
        auto connect = platform::GetProc<decltype(&ConnectToServer)>(again, "ConnectToServer");
        auto kill = platform::GetProc<decltype(&KillJob)>(again, "KillJob");
        ASSERT_TRUE(init && timeout && connect && kill);
        ASSERT_EQ(init(), 0);
        timeout(5000);
        ASSERT_EQ(connect(server.Url(sys).c_str()), 0);
        EXPECT_EQ(kill("JOB-0"), 0);
        platform::FreeLibrary(again);
    }
    dll.ShutdownVardelloDLL();
    // Status texts are available only between initialisation and shutdown: the lookup that gave
    // Complete above now gives null.
    EXPECT_EQ(dll.GetStatusMessage(0), nullptr);
}

// Uses plain QWidgets, whose text and value become dynamic properties, so each update can be
// observed and not just the final state.
TEST(Progress, TransferPostsEachBlockAndTheConversionFillsTheBar) {
    Bound dll;
    ASSERT_NE(dll.module, nullptr);
    standins::HttpServer server;
    server.On("POST", "/S/RenderSystemUploadHandler",
              standins::Reply::Text("upload:finished:ok\r\n"));
    ASSERT_EQ(dll.InitVardelloDLL(), 0);
    ASSERT_EQ(dll.ConnectToServer(server.Url("/S/").c_str()), 0);
    const std::string scene = platform::TempDir() + "/big.mi";
    // Only the .gz is created here, not the scene it belongs to, so the transfer has to send the
    // file already present. Its size is what the counts below rest on.
    std::ofstream(scene + ".gz", std::ios::binary) << std::string(150000, 'z');
    QWidget bar, sent, total;
    TextRecorder sentTexts;
    sent.installEventFilter(&sentTexts);
    QWidget *b = &bar, *s = &sent, *t = &total;
    ASSERT_EQ(dll.UploadMI(scene.c_str(), "K", &b, &s, &t), 0);
    QApplication::processEvents();
    // Blocks are 60000 bytes and the texts are running totals: two full blocks, then the remaining
    // 30000 bring the count to 150000.
    EXPECT_EQ(sentTexts.texts, (std::vector<std::string>{"60000", "120000", "150000"}));
    EXPECT_EQ(total.property("text").toString(), "150000");
    EXPECT_EQ(bar.property("value").toInt(), 100);
    // With no widgets at all the transfer still runs.
    std::ofstream(scene + ".gz", std::ios::binary) << std::string(10, 'z');
    EXPECT_EQ(dll.UploadMI(scene.c_str(), "K", nullptr, nullptr, nullptr), 0);

    // A conversion fills a bar of 50 pixels once, step by step, and ends at 100 percent.
    const std::string model = scvtest::BuildTwoPartModel(platform::TempDir());
    CameraRecord cameras[4] = {};
    int32_t count = 4;
    // The last three results may be null when the caller has no use for them. With room for four
    // records, the two views set count to 2.
    ASSERT_EQ(dll.LoadK3DCameras(model.c_str(), cameras, &count, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(count, 2);
    CameraRecord one[1] = {};
    int32_t capacity = 1;
    // Too little room is not an error: the call still returns 0 and stops at the capacity.
    ASSERT_EQ(dll.LoadK3DCameras(model.c_str(), one, &capacity, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(capacity, 1) << "only as many records as the capacity";
    EXPECT_EQ(one[0].selected, 1);
    EXPECT_EQ(one[0].on, 1);
    EXPECT_EQ(one[0].jobId[0], 0);
    cameras[0].width = 0, cameras[0].aspect = 0; // 640 wide, width over height
    cameras[1].width = 20000;                    // held at 10000
    QWidget convBar, convFile, convPercent;
    convBar.resize(50, 10);
    TextRecorder percents;
    convPercent.installEventFilter(&percents);
    QWidget *cb = &convBar, *cf = &convFile, *cp = &convPercent;
    const std::string out = platform::TempDir() + "/two.mi";
    // Passes table with mode 1, where the end-to-end test passes null with mode 0, so this run
    // covers the hiding of parts.
    ASSERT_EQ(dll.ConvertK3D(model.c_str(), out.c_str(), cameras, count, "table", ',', 1, nullptr,
                             ',', 0, 0, 0, nullptr, 0, &cb, &cf, &cp),
              0);
    QApplication::processEvents();
    // Calling back on an empty vector is undefined, so the test stops here if no percentage was
    // posted.
    ASSERT_FALSE(percents.texts.empty());
    EXPECT_EQ(percents.texts.back(), "100");
    const std::string text = Read(out);
    // The zero width became 640 and the 20000 was cut to 10000, while both heights stay at 480:
    // the limit on one side does not rescale the other.
    EXPECT_NE(text.find("resolution 640 480\n"), std::string::npos);
    EXPECT_NE(text.find("resolution 10000 480\n"), std::string::npos);
    // Mode 1: the hidden part's shapes are hidden and end their materials with the transparent one.
    EXPECT_NE(text.find("\thide on\n"), std::string::npos);
    EXPECT_NE(text.find(",\"colourTranparent\" ]"), std::string::npos);
    // The model is closed after a conversion: a second one needs the cameras loaded again.
    EXPECT_EQ(dll.ConvertK3D(model.c_str(), out.c_str(), cameras, count, nullptr, ',', 0, nullptr,
                             ',', 0, 0, 0, nullptr, 0, nullptr, nullptr, nullptr),
              SCV_ERR_EXPORT_MI);
    dll.ShutdownVardelloDLL();
}

TEST(Exports, TheLibraryExportsExactlyItsTwentyTwoFunctions) {
    // Reads the built library's dynamic symbol table with nm, so the test sees what a client could
    // bind, not what the header declares.
    const std::string library = platform::LibraryDir() + "/libsceneconv.so";
    FILE* nm = popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> functions, data;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        std::istringstream in(line);
        // With --defined-only each line has an address, a type letter and a name. T marks a global
        // function. Any other kind goes into data, so a weak symbol leaking out of a template
        // would fail the check on data.
        std::string address, type, name;
        in >> address >> type >> name;
        (type == "T" ? functions : data).insert(name);
    }
    // popen succeeds even when nm itself cannot run, so the exit status is what shows that the
    // list is complete.
    ASSERT_EQ(pclose(nm), 0);
    const std::set<std::string> expected = {"UploadMI",
                                            "InitVardelloDLL",
                                            "ShutdownVardelloDLL",
                                            "KillJob",
                                            "GetStatusMessage",
                                            "GetJobRenderImage",
                                            "ConvertK3D",
                                            "SendCameras",
                                            "LoadK3DCameras",
                                            "GetJobRenderProgress",
                                            "GetJobQueuePosition",
                                            "GetJobStatus",
                                            "GetJobRenderProgressImage",
                                            "GetVLDllVersion",
                                            "SetProxyVL",
                                            "ConnectToServer",
                                            "SetSocketTimeout",
                                            "SetAoriMode",
                                            "SetAoriHosei",
                                            "SetSpotLightRadius",
                                            "SetSpotLightSampling",
                                            "SetViewCeiling"};
    // Comparing whole sets fails on an extra export as well as on a missing one.
    EXPECT_EQ(functions, expected);
    EXPECT_EQ(data, std::set<std::string>{"tl_ordinal_table"});
    // Each ordinal names its function.
    Bound dll;
    ASSERT_NE(dll.module, nullptr);
    // Looks up ordinals 14, 1 and 22 by name as well: both ends of the table and one entry between
    // them, where a shifted table would show.
    EXPECT_EQ(reinterpret_cast<void*>(dll.GetVLDllVersion),
              platform::GetProcAddress(dll.module, "GetVLDllVersion"));
    EXPECT_EQ(reinterpret_cast<void*>(dll.UploadMI),
              platform::GetProcAddress(dll.module, "UploadMI"));
    EXPECT_EQ(reinterpret_cast<void*>(dll.SetViewCeiling),
              platform::GetProcAddress(dll.module, "SetViewCeiling"));
}

TEST(EndToEnd, AConnectFailureOnAWorkerThreadIsShownOnTheApplicationsThread) {
    Bound dll;
    ASSERT_NE(dll.module, nullptr);
    ASSERT_EQ(dll.InitVardelloDLL(), 0);
    // The host is empty, yet connecting returns 0. The failure surfaces in the first request,
    // which is KillJob on the worker.
    ASSERT_EQ(dll.ConnectToServer("http://:8080/VardelloRenderSystem/"), 0);
    std::vector<std::pair<std::string, bool>> boxes; // text, shown on the application's thread
    // Answers each message box in code, so no dialog waits for a user, and notes which thread it
    // was shown on. boxes is declared first so that it outlives the responder that writes to it.
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.emplace_back(r.text, QThread::currentThread() == qApp->thread());
        return 1;
    });
    int32_t result = 0;
    std::thread worker([&] { result = dll.KillJob("JOB-0"); });
    // No events run on this thread during the join, so KillJob has to return without waiting for
    // the box to be answered, or the test would hang. The join also makes result ready to read.
    worker.join();
    EXPECT_EQ(result, SCV_ERR_OPEN_SOCKET);
    // Runs the queued box on this thread. Until then nothing has been shown.
    QApplication::processEvents();
    // Exactly one box for one failed call, asserted because the lines below index the first entry.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Failed to connect to server: ");
    EXPECT_TRUE(boxes[0].second);
    dll.ShutdownVardelloDLL();
}

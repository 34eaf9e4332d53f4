// The worker against the render-server stand-in, in this process: the sample room converted,
// the camera post refused, and the failure reaching the frame as its message, with the box on
// the user-interface thread.
#include "CExRenderCtl.h"
#include "CStatusDlg.h"
#include "sceneconv_binding.h"

#include "msglayer/window_ref.h"
#include "standins/http_server.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Frame : QWidget {
    std::vector<std::pair<uint32_t, int32_t>> messages;
    bool event(QEvent* e) override {
        if (e->type() != platform::WindowMessageEvent::EventType())
            return QWidget::event(e);
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        messages.emplace_back(m->msg, m->lParam);
        return true;
    }
};

TEST(Worker, ARefusedCameraPostEndsTheJobWithItsBoxOnTheUserInterfaceThread) {
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    const std::string sys = "/VardelloRenderSystem/";
    server.On("GET", sys + "GetJobStatus",
              standins::Reply::Text("GetJobStatusServlet:failure:no_job_for_this_id\r\n"));
    server.On("POST", sys + "RenderSystemUploadHandler", standins::Reply::Text("denied", 403));
    const rendrix::SceneconvApi* scv = rendrix::Sceneconv();
    ASSERT_NE(scv, nullptr);
    ASSERT_GE(scv->InitVardelloDLL(), 0);

    Frame frame;
    rendrix::CExRenderCtl ctl;
    ctl.renderServer = server.Url(sys);
    ctl.CreateStatusDialog(&frame);
    ctl.timeoutSeconds = 5;
    ASSERT_EQ(ctl.Connect(), 1);
    EXPECT_EQ(ctl.phase, 2);
    ASSERT_TRUE(
        ctl.LoadK3DCameras(platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d")));
    ASSERT_GT(ctl.cameraCount, 0);
    for (int i = 0; i < ctl.cameraCount; ++i)
        ctl.cameras[i].selected = 0;
    ctl.cameras[0].selected = 1;
    ctl.cameras[0].width = 32;
    ctl.cameras[0].height = 24;
    std::snprintf(ctl.cameras[0].jobId, sizeof ctl.cameras[0].jobId, "JOB-9");

    std::vector<std::pair<std::string, bool>> boxes; // text, on the user-interface thread
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.emplace_back(r.text, QThread::currentThread() == qApp->thread());
        return platform::IDOK;
    });
    ctl.ShowStatusDialog(&frame);
    ctl.Upload();
    QElapsedTimer timer;
    timer.start();
    auto failed = [&] {
        for (const auto& m : frame.messages)
            if (m.first == rendrix::WM_RENDER_FAILED)
                return true;
        return false;
    };
    while (!failed() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(failed());
    QCoreApplication::processEvents();
    ctl.CloseThreads();
    // The worker closes the status box through the user-interface thread after it posts the
    // failure, so that close may still be queued once the worker has ended.
    QCoreApplication::processEvents();

    // The steps were reported in order; the job list holds the camera's job.
    ASSERT_GE(frame.messages.size(), 3u);
    EXPECT_EQ(frame.messages[0], std::make_pair(uint32_t(rendrix::WM_RENDER_CONTROL), 0));
    ASSERT_EQ(ctl.JobList().size(), 1u);
    EXPECT_EQ(ctl.JobList()[0].jobId, "JOB-9");
    EXPECT_EQ(ctl.phase, 5);
    EXPECT_EQ(ctl.kind, 4);
    EXPECT_FALSE(ctl.workerRunning);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].first == "視点情報の送信に失敗しました。処理を中止します" ||
                boxes[0].first.rfind("エラー: ", 0) == 0)
        << boxes[0].first;
    EXPECT_TRUE(boxes[0].second);
    EXPECT_FALSE(ctl.IsStatusDialogShown());
    ctl.OnClose();
    scv->ShutdownVardelloDLL();
}

} // namespace

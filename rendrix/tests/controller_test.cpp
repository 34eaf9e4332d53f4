// The render-job controller's steps apart from the server: the shared camera record, the scene
// file name, the status handling and its messages, the message steps and the status dialog.
#include "CExRenderCtl.h"
#include "CStatusDlg.h"

#include "msglayer/window_ref.h"

#include "tlos/paths.h"
#include "tlos/run_folders.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sys/stat.h>

namespace {

using rendrix::CExRenderCtl;
using rendrix::CStatusDlg;

// Records the messages posted to the frame.
struct FrameRecorder : QObject {
    struct Message {
        uint32_t msg;
        int32_t w, l;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> messages;
    bool event(QEvent* e) override {
        if (e->type() != platform::WindowMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<platform::WindowMessageEvent*>(e);
        messages.push_back({m->msg, m->wParam, m->lParam});
        return true;
    }
    std::vector<Message> Take() {
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(messages, {});
    }
};

TEST(CameraRecord, TheLayoutSharedWithTheSceneConverter) {
    const struct {
        std::size_t offset, expected;
    } fields[] = {
        {offsetof(CameraRecord, jobId), 0},      {offsetof(CameraRecord, selected), 256},
        {offsetof(CameraRecord, width), 260},    {offsetof(CameraRecord, height), 264},
        {offsetof(CameraRecord, aspect), 272},   {offsetof(CameraRecord, imageType), 280},
        {offsetof(CameraRecord, on), 284},       {offsetof(CameraRecord, viewName), 288},
        {offsetof(CameraRecord, viewKind), 544}, {offsetof(CameraRecord, index), 548},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.offset, f.expected);
    EXPECT_EQ(sizeof(CameraRecord), 552u);
    CExRenderCtl ctl;
    EXPECT_EQ(sizeof ctl.cameras / sizeof ctl.cameras[0], 100u);
}

TEST(Controller, SceneFileFollowsTheModelPath) {
    const struct {
        const char* model;
        const char* scene;
    } cases[] = {
        {"/d/room.k3d", "/d/room.mi"},
        {"/d/ROOM.K3D", "/d/ROOM.mi"},
        {"/d/a.k3d.b.k3d", "/d/a.mi.b.mi"},
        {"/d/room.K3D.k3d", "/d/room.K3D.mi"}, // ".K3D" only without ".k3d"
        {"/d/room", "/d/room.mi"},
    };
    for (const auto& c : cases) {
        CExRenderCtl ctl;
        ctl.SetModelPath(c.model);
        EXPECT_EQ(ctl.modelPath, c.model);
        EXPECT_EQ(ctl.sceneFilePath, c.scene) << c.model;
    }
    CExRenderCtl ctl;
    ctl.SetCurrentJobId("J7");
    EXPECT_EQ(ctl.MakeSceneFilePath(), ctl.GetWorkFolder() + "Qel_J7.mi");
    // A job id from the service never leads a file out of the work folder.
    ctl.SetCurrentJobId("../../etc/x\\..\\y");
    EXPECT_EQ(ctl.MakeSceneFilePath(), ctl.GetWorkFolder() + "Qel_______etc_x____y.mi");
    // The scene files go to the run's own folder, not the folder every user shares.
    const std::string work = ctl.GetWorkFolder();
    EXPECT_NE(work, platform::TempDir() + "/");
    EXPECT_EQ(platform::DirPart(work.substr(0, work.size() - 1)), platform::TempDir());
    EXPECT_TRUE(platform::IsOwnFolder(work.substr(0, work.size() - 1)));
    struct stat st {};
    ASSERT_EQ(::stat(work.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A finished picture is the user's: its folder is never the run's own, which goes at exit.
TEST(Controller, PicturesLandWhereTheyOutlastTheRun) {
    CExRenderCtl ctl;
    const std::string pictures =
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString() + "/";
    ASSERT_NE(pictures, "/");
    EXPECT_EQ(ctl.pictureFolder, pictures) << "before the first job";
    const std::string ini = platform::JoinPath(platform::TempDir(), "views.ini");
    {
        std::ofstream out(ini);
        out << "[RenderView]\nloadPath=/models\nmode=2\nnumber=0\n";
    }
    ctl.ReadViewIni(ini);
    EXPECT_EQ(ctl.saveFolder, pictures) << "a view ini without a save folder";
    const std::string work = ctl.GetWorkFolder();
    EXPECT_EQ(ctl.pictureFolder, platform::TempDir() + "/") << "after the first job";
    EXPECT_NE(ctl.pictureFolder.rfind(work, 0), 0u);
}

TEST(Controller, EachJobStatusPostsItsMessage) {
    FrameRecorder frame;
    CExRenderCtl ctl;
    EXPECT_FALSE(ctl.HandleStatus("J", 4, 0)) << "without a frame nothing can be posted";
    ctl.frame = &frame;
    using M = FrameRecorder::Message;
    const struct {
        int status;
        std::vector<M> posted;
    } cases[] = {
        {4, {{32788, 0, 3}}},
        {6, {{32789, 0, 3}}},
        {5, {{32790, 0, 5}}},
        {9, {{32790, 0, 9}}},
        {-9, {{32790, 0, -9}}},
        {-12, {{32790, 0, -12}}},
        {0, {}},
        {1, {}},
        {7, {}},
        {-1, {}},
        {-8, {}},
        {-13, {}},
        {10, {}},
        {15, {}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ctl.HandleStatus("J", c.status, 3));
        EXPECT_EQ(frame.Take(), c.posted) << c.status;
    }
}

TEST(Controller, RenderingProgressShowsOnlyChanges) {
    CExRenderCtl ctl;
    EXPECT_EQ(ctl.OnUpdateRendering(10, 0), 0) << "no job list";
    ctl.ReplaceJobList({{1, "JOB-1"}});
    EXPECT_EQ(ctl.OnUpdateRendering(10, 0), 1);
    EXPECT_EQ(ctl.phase, 8);
    EXPECT_EQ(ctl.StatusText(), "レンダリング中... 10% JOB-1");
    EXPECT_EQ(ctl.ProgressText(), "10%");
    EXPECT_EQ(ctl.OnUpdateRendering(10, 0), 0) << "the same percent again";
    EXPECT_EQ(ctl.OnUpdateRendering(20, 0), 1);
    ctl.phase = 9; // a progress message after the download started
    EXPECT_EQ(ctl.OnUpdateRendering(30, 0), 0);
    EXPECT_EQ(ctl.phase, 9);
    ctl.phase = 8;
    ctl.kind = 2;
    EXPECT_EQ(ctl.OnUpdateRendering(40, 0), 0);

    ctl.OnUpdateComplete(0);
    EXPECT_EQ(ctl.JobList()[0].active, 0);
    EXPECT_EQ(ctl.StatusMessage(), "Complete");

    ctl.OnUpdateControl(3);
    EXPECT_EQ(ctl.StatusText(), "視点情報を送信中...");
    ctl.OnUpdateControl(9);
    EXPECT_EQ(ctl.StatusText(), "未知のエラー");
}

TEST(Controller, WithoutCamerasTheWorkerEndsAtOnce) {
    FrameRecorder frame;
    CExRenderCtl ctl;
    ctl.frame = &frame;
    ctl.cameraCount = 0;
    ctl.UploadK3DWorker();
    EXPECT_TRUE(frame.Take().empty());
    EXPECT_FALSE(ctl.workerRunning);
}

TEST(Controller, TheNextViewAfterTheLastClearsEveryRenderFlag) {
    CExRenderCtl ctl;
    EXPECT_FALSE(ctl.PrepareNextView(0)) << "single-view mode";
    ctl.multiView = 1;
    ctl.cameras[0].selected = ctl.cameras[7].selected = 1;
    ctl.currentViewIndex = 0;
    EXPECT_FALSE(ctl.PrepareNextView(-1));
    EXPECT_EQ(ctl.currentViewIndex, -1);
    EXPECT_EQ(ctl.cameras[0].selected + ctl.cameras[7].selected, 0);
}

TEST(Controller, OpeningAgainPutsAConnectedJobBack) {
    CExRenderCtl ctl;
    ctl.OnOpen();
    EXPECT_EQ(ctl.phase, 0) << "nothing before the first connection";
    ctl.phase = 3;
    ctl.kind = 2;
    ctl.testRender = 1;
    ctl.ReplaceJobList({{1, "J"}});
    ctl.OnOpen();
    EXPECT_EQ(ctl.phase, 1);
    EXPECT_EQ(ctl.kind, 2);
    EXPECT_EQ(ctl.testRender, 0);
    EXPECT_TRUE(ctl.JobList().empty());
}

struct StatusDialog : ::testing::Test {
    void SetUp() override {
        ctl.CreateStatusDialog(&frame);
        dlg = ctl.StatusDialog();
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override { ctl.DestroyStatusDialog(); }
    QString Text(int id) const { return dlg->GetItemText(id); }
    int Bar(int id) const { return dlg->ItemAs<QProgressBar>(id)->value(); }

    QWidget frame;
    CExRenderCtl ctl;
    CStatusDlg* dlg = nullptr;
};

TEST_F(StatusDialog, ProgressByPhase) {
    ctl.ShowStatusDialog(&frame);
    EXPECT_TRUE(ctl.IsStatusDialogShown());
    dlg->SetProgress(8, 1);
    EXPECT_EQ(Text(CStatusDlg::IDC_STAGE_TEXT), "レンダリング中...");
    EXPECT_EQ(Bar(CStatusDlg::IDC_OVERALL_BAR), 60);
    dlg->SetItemText(CStatusDlg::IDC_STAGE_TEXT, "x");
    dlg->SetProgress(8, 1);
    EXPECT_EQ(Text(CStatusDlg::IDC_STAGE_TEXT), "x") << "the same phase again changes nothing";

    dlg->SetProgress(6, 1);
    EXPECT_EQ(Text(CStatusDlg::IDC_OVERALL_PERCENT), "30");
    EXPECT_FALSE(dlg->Item(CStatusDlg::IDC_BYTES_DONE)->isHidden());
    EXPECT_TRUE(dlg->Item(CStatusDlg::IDC_STAGE_VALUE)->isHidden());
    dlg->SetProgress(6, 2);
    EXPECT_EQ(Text(CStatusDlg::IDC_STAGE_TEXT), "アップロード完了");
    EXPECT_EQ(Bar(CStatusDlg::IDC_OVERALL_BAR), 40);
    EXPECT_EQ(Text(CStatusDlg::IDC_OVERALL_PERCENT), "30") << "the percent stays";
    EXPECT_TRUE(dlg->Item(CStatusDlg::IDC_BYTES_DONE)->isHidden());

    dlg->SetProgress(7, 0);
    EXPECT_EQ(Text(CStatusDlg::IDC_STAGE_UNIT), "人");
    dlg->SetProgress(8, 0);
    EXPECT_EQ(Text(CStatusDlg::IDC_STAGE_UNIT), "%");
    dlg->SetProgress(9, 2);
    EXPECT_EQ(Bar(CStatusDlg::IDC_OVERALL_BAR), 100);
    EXPECT_EQ(Text(CStatusDlg::IDC_STAGE_TEXT), "ダウンロード完了");
}

TEST_F(StatusDialog, ShowResetsOnceAndCancelWaitsForTheNextShow) {
    ctl.ShowStatusDialog(&frame);
    dlg->SetProgress(8, 1);
    ctl.ShowStatusDialog(&frame);
    EXPECT_EQ(Bar(CStatusDlg::IDC_OVERALL_BAR), 60)
        << "a second show without a close keeps the display";

    auto* cancel = dlg->ItemAs<QPushButton>(CStatusDlg::IDC_CANCEL);
    cancel->click();
    EXPECT_TRUE(dlg->CancelRequested());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(Text(CStatusDlg::IDC_STAGE_TEXT), "処理を中止しています...");
    ctl.CloseStatusDialog();
    EXPECT_FALSE(ctl.IsStatusDialogShown());
    ctl.ShowStatusDialog(&frame);
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_FALSE(dlg->CancelRequested());
    EXPECT_EQ(Bar(CStatusDlg::IDC_OVERALL_BAR), 0) << "shown anew after a close: reset";
}

TEST_F(StatusDialog, APreviewThatIsNoPictureLeavesTheFrameEmpty) {
    const char png[] = "not a picture";
    ctl.previewBuffer.assign(png, png + sizeof png);
    EXPECT_EQ(ctl.ImageProgressComplete(int(sizeof png)), 1);
    EXPECT_EQ(dlg->PreviewControl().Picture().NaturalSize(), QSize(0, 0));
    EXPECT_EQ(ctl.ImageProgressComplete(0), 0);
    EXPECT_EQ(ctl.ImageProgressComplete(rendrix::kPreviewBufferSize + 1), 0);
    EXPECT_EQ(dlg->PreviewControl().Picture().LoadFromFile("/nonexistent/p.png"), -1);
}

} // namespace

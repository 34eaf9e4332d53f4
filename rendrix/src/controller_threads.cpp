// The controller's job run: the four threads, the messages they post and the frame's message
// steps. Threads touch widgets never: the status dialog's steps and message boxes are queued to
// the user-interface thread.
#include "CExRenderCtl.h"

#include "CStatusDlg.h"
#include "log.h"
#include "sceneconv_binding.h"

#include "msglayer/window_ref.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

namespace rendrix {

// ---- JobThread ----

JobThread::~JobThread() {
    // The process is ending: a thread still in a network call is left to the exit.
    if (thread_.joinable())
        thread_.detach();
}

void JobThread::Start(std::function<void()> body) {
    if (thread_.joinable() && !Wait(0))
        thread_.detach(); // given up on by an earlier wait; it ends on its own
    state_ = std::make_shared<State>();
    thread_ = std::thread([state = state_, body = std::move(body)] {
        body();
        std::lock_guard lock(state->mutex);
        state->done = true;
        state->ended.notify_all();
    });
}

bool JobThread::Wait(int ms) {
    if (!thread_.joinable())
        return true;
    {
        std::unique_lock lock(state_->mutex);
        auto done = [&] { return state_->done; };
        if (ms < 0)
            state_->ended.wait(lock, done);
        else if (!state_->ended.wait_for(lock, std::chrono::milliseconds(ms), done))
            return false;
    }
    thread_.join();
    return true;
}

// ---- helpers ----

namespace {

bool OnUiThread(QObject* object) {
    return !object || QThread::currentThread() == object->thread();
}

const char* OnOff(int on) {
    return on ? "ON" : "OFF";
}

std::string LibraryText(int code) {
    const SceneconvApi* scv = Sceneconv();
    const char* text = scv ? scv->GetStatusMessage(code) : nullptr;
    return text ? text : "";
}

} // namespace

bool CExRenderCtl::PostToFrame(uint32_t msg, int32_t wParam, int32_t lParam) {
    QObject* target = frame.data();
    if (!target)
        return false;
    QCoreApplication::postEvent(
        target, new platform::WindowMessageEvent(msg, wParam, lParam, {}, false, 0));
    return true;
}

void CExRenderCtl::StatusUpdate() {
    CStatusDlg* dlg = statusDlg_;
    if (!dlg)
        return;
    if (OnUiThread(dlg))
        dlg->Update();
    else
        QMetaObject::invokeMethod(
            dlg, [dlg] { dlg->Update(); }, Qt::QueuedConnection);
}

void CExRenderCtl::StatusClose() {
    CStatusDlg* dlg = statusDlg_;
    if (!dlg)
        return;
    if (OnUiThread(dlg))
        dlg->Close();
    else
        QMetaObject::invokeMethod(
            dlg, [dlg] { dlg->Close(); }, Qt::QueuedConnection);
}

void CExRenderCtl::StatusStage(int n) {
    CStatusDlg* dlg = statusDlg_;
    if (!dlg)
        return;
    if (OnUiThread(dlg))
        dlg->SetStageProgress(n);
    else
        QMetaObject::invokeMethod(
            dlg, [dlg, n] { dlg->SetStageProgress(n); }, Qt::QueuedConnection);
}

void CExRenderCtl::ShowBox(const std::string& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [text] { platform::ShowMessageBox(text, 0, "Prismora"); }, Qt::QueuedConnection);
        return;
    }
    platform::ShowMessageBox(text, 0, "Prismora");
}

void CExRenderCtl::OnUserInterfaceThread(std::function<void()> step, bool wait) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        step();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(step),
                              wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void CExRenderCtl::ReportEndFromWorker() {
    OnUserInterfaceThread([this] { ReportCurrentJobEnd(*this, false); }, false);
}

// ---- the worker ----

void CExRenderCtl::Upload() {
    if (!frame)
        return;
    WriteLog(">>miデータのアップロード Ex::Upload\n");
    workerThread_.Start([this] { UploadK3DWorker(); });
}

void CExRenderCtl::UploadK3DWorker() {
    WriteLog(">>Miファイルへのコンバートとデータアップロードの開始 UploadK3DWorker\n");
    const SceneconvApi* scv = Sceneconv();
    if (cameraCount == 0 || !scv)
        return;
    scv->SetAoriMode(aoriOn);
    scv->SetAoriHosei(aoriValue);
    scv->SetViewCeiling(ceilingShown);
    scv->SetSpotLightRadius(spotLightRadius);
    scv->SetSpotLightSampling(spotLightSampling);
    WriteLog("  ConvertK3D show=%s AoriMode=%s AoriHosei=%g Radius=%g Sampling=%g\n",
             shownParts.c_str(), OnOff(aoriOn), aoriValue, spotLightRadius, spotLightSampling);
    workerRunning = true;
    const std::string scene = MakeSceneFilePath();
    listBusy = 1;
    {
        std::vector<JobEntry> list;
        for (int i = 0; i < cameraCount; ++i) {
            if (!cameras[i].selected)
                continue;
            EnsureJobId(i);
            list.push_back({1, cameras[i].jobId});
        }
        std::lock_guard lock(textMutex_);
        jobList_ = std::move(list);
    }
    listBusy = 0;
    CStatusDlg* dlg = statusDlg_;
    auto cancelled = [dlg] { return dlg && dlg->CancelRequested(); };
    auto end = [this](int p, int k, bool close) {
        phase = p;
        kind = k;
        if (close)
            StatusClose();
        workerRunning = false;
    };

    phase = 4;
    kind = 1;
    StatusUpdate();
    PostToFrame(WM_RENDER_CONTROL, 2, 0);
    QFile::remove(QString::fromStdString(scene));
    QWidget* bar = dlg ? dlg->Handle(CStatusDlg::IDC_STAGE_BAR) : nullptr;
    QWidget* value = dlg ? dlg->Handle(CStatusDlg::IDC_STAGE_VALUE) : nullptr;
    QWidget* done = dlg ? dlg->Handle(CStatusDlg::IDC_BYTES_DONE) : nullptr;
    QWidget* total = dlg ? dlg->Handle(CStatusDlg::IDC_BYTES_TOTAL) : nullptr;
    const int32_t converted =
        scv->ConvertK3D(modelPath.c_str(), scene.c_str(), cameras, cameraCount, nullptr, ',',
                        roofMode, shownParts.c_str(), ',', backgroundInReflections, viewWidth,
                        viewHeight, nullptr, 0, &bar, nullptr, &value);
    WriteLog("  ConvertK3D ret=%d\n", converted);
    if (converted != 0 || cancelled()) {
        phase = 4;
        kind = 4;
        workerRunning = false;
        if (cancelled()) {
            PostToFrame(WM_RENDER_TERMINATE, 0, 0);
        } else {
            PostToFrame(WM_RENDER_FAILED, 0, 0);
            ReportEndFromWorker();
        }
        StatusClose();
        return;
    }

    phase = 5;
    kind = 1;
    StatusUpdate();
    PostToFrame(WM_RENDER_CONTROL, 3, 0);
    StatusStage(50);
    std::memset(uploadKey, 0, sizeof uploadKey);
    const int32_t sent = scv->SendCameras(scene.c_str(), cameras, cameraCount, uploadKey);
    uploadKey[sizeof uploadKey - 1] = 0;
    WriteLog("  SendCameras ret=%d\n", sent);
    if (cancelled()) {
        PostToFrame(WM_RENDER_TERMINATE, 0, 0);
        end(5, 3, true);
        return;
    }
    if (sent != 0) {
        phase = 5;
        kind = 4;
        ShowBox(sent < 0 ? "視点情報の送信に失敗しました。処理を中止します"
                         : "エラー: " + LibraryText(sent));
        ReportEndFromWorker();
        PostToFrame(WM_RENDER_FAILED, 0, 0);
        end(5, 4, true);
        return;
    }

    StatusStage(100);
    phase = 6;
    kind = 1;
    StatusUpdate();
    PostToFrame(WM_RENDER_CONTROL, 4, 0);
    const int32_t uploaded = scv->UploadMI(scene.c_str(), uploadKey, &bar, &done, &total);
    WriteLog("  UploadMI ret=%d\n", uploaded);
    if (cancelled()) {
        PostToFrame(WM_RENDER_TERMINATE, 0, 0);
        end(6, 3, true);
        return;
    }
    if (uploaded < 0) {
        phase = 6;
        kind = 4;
        StatusClose();
        const std::string text = "アップロードに失敗しました。\n" + modelPath +
                                 "\n サーバからのエラーコード: " + LibraryText(uploaded);
        ShowBox(text);
        PostToFrame(WM_RENDER_FAILED, 0, 0);
        ReportEndFromWorker();
        workerRunning = false;
        WriteLog("  %s\n", text.c_str());
        return;
    }
    PostToFrame(WM_RENDER_CONTROL, 5, 0);
    phase = 6;
    kind = 2;
    StatusUpdate();
    WriteLog("  アップロード成功\n");
    workerRunning = false;
}

// ---- the status thread ----

void CExRenderCtl::StartWatchStatus() {
    if (!frame)
        return;
    WriteLog(">>状態監視の開始 Ex::StartWatchStatus\n");
    if (statusThread_.Exists()) {
        // One poll at a time: the earlier one is stopped first.
        keepPolling = false;
        pollWake_.notify_all();
        statusThread_.Wait(-1);
    }
    keepPolling = true;
    statusThread_.Start([this] { WatchStatus(); });
}

void CExRenderCtl::SleepPoll() {
    std::unique_lock lock(pollMutex_);
    pollWake_.wait_for(lock, std::chrono::milliseconds(kPollIntervalMs),
                       [this] { return !keepPolling; });
}

void CExRenderCtl::WatchStatus() {
    const SceneconvApi* scv = Sceneconv();
    while (keepPolling && scv) {
        if (!listBusy) {
            const std::vector<JobEntry> list = JobList();
            for (int index = 0; index < int(list.size()) && keepPolling; ++index) {
                if (!list[index].active)
                    continue;
                const int status = scv->GetJobStatus(list[index].jobId.c_str());
                WriteLog(">>JOBの状態 GetJobStatus status=%d jobid=%s\n", status,
                         list[index].jobId.c_str());
                if (status != SCV_REQUEST_FAILED &&
                    !HandleStatus(list[index].jobId, status, index)) {
                    keepPolling = false;
                    break;
                }
                if (status < 0) {
                    WriteLog(">>GetJobStatus エラー(%d)...\n", status);
                    break;
                }
                if (listBusy)
                    break;
            }
        }
        if (keepPolling)
            SleepPoll();
    }
}

bool CExRenderCtl::HandleStatus(const std::string& jobId, int status, int jobIndex) {
    if (status < -12 || status > 9)
        return true;
    const SceneconvApi* scv = Sceneconv();
    bool posted = true;
    switch (status) {
    case SCV_READY:
    case SCV_WAITING: {
        int32_t position = 0;
        if (scv)
            scv->GetJobQueuePosition(jobId.c_str(), &position);
        posted = PostToFrame(WM_RENDER_WAITING, position, jobIndex);
        break;
    }
    case SCV_RENDERING: {
        int32_t percent = 0;
        if (scv)
            scv->GetJobRenderProgress(jobId.c_str(), &percent);
        posted = PostToFrame(WM_RENDER_RENDERING, percent, jobIndex);
        break;
    }
    case SCV_COMPLETE:
        posted = PostToFrame(WM_RENDER_COMPLETE, 0, jobIndex);
        break;
    case SCV_TERMINATED:
        posted = PostToFrame(WM_RENDER_TERMINATE, 0, jobIndex);
        break;
    case SCV_FAILED:
    case SCV_REQUEST_FAILED:
    case -12:
    case -11:
    case -10:
    case -9:
        posted = PostToFrame(WM_RENDER_FAILED, 0, status);
        break;
    default:
        break;
    }
    if (!posted) {
        WriteLog("メッセージ送信失敗 HandleStatus Error:%d\n", errno);
        return false;
    }
    return true;
}

// ---- message steps (user-interface thread) ----

void CExRenderCtl::OnUpdateControl(int step) {
    static const char* const texts[] = {"k3dファイルを読み込み中...", "処理を中止しました",
                                        "miファイルに変換中...",      "視点情報を送信中...",
                                        "アップロード中...",          "アップロードが完了しました"};
    const std::string text = step >= 0 && step <= 5 ? texts[step] : "未知のエラー";
    {
        std::lock_guard lock(textMutex_);
        statusText = text;
    }
    WriteLog("アップロード中 Ex::OnUpdateControl msg=%s\n", text.c_str());
}

void CExRenderCtl::OnUpdateWaiting(int position, int jobIndex) {
    const std::vector<JobEntry> list = JobList();
    if (list.empty())
        return;
    phase = 7;
    kind = 0;
    StatusUpdate();
    StatusStage(0);
    const std::string id =
        jobIndex >= 0 && jobIndex < int(list.size()) ? list[jobIndex].jobId : CurrentJobId();
    const std::string text = "レンダリング待ち... あと" + std::to_string(position) + "人 " + id;
    {
        std::lock_guard lock(textMutex_);
        statusText = text;
        progressText = std::to_string(position);
    }
    StatusStage(position);
    WriteLog("レンダリング待ち Ex::OnUpdateWaiting %s\n", text.c_str());
    const SceneconvApi* scv = Sceneconv();
    const int status = scv ? scv->GetJobStatus(id.c_str()) : SCV_ERR_NO_CONNECTION;
    {
        std::lock_guard lock(textMutex_);
        statusMessage = LibraryText(status);
    }
    if (status < 0) {
        WriteLog("レンダリング待ち中のエラー::OnUpdateWaiting status=%d\n", status);
        PostToFrame(WM_RENDER_FAILED, 0, status);
    }
}

int CExRenderCtl::OnUpdateRendering(int percent, int jobIndex) {
    const std::vector<JobEntry> list = JobList();
    if (list.empty())
        return 0;
    if (phase == 8 && kind > 1) {
        WriteLog(">> skip1 Ex::OnUpdateRendering\n");
        return 0;
    }
    if (phase == 9) {
        WriteLog(">> skip2 Ex::OnUpdateRendering\n");
        return 0;
    }
    phase = 8;
    kind = 1;
    if (percent == lastPercent) {
        WriteLog(">> skip3 Ex::OnUpdateRendering %d％\n", percent);
        return 0;
    }
    lastPercent = percent;
    const std::string id =
        jobIndex >= 0 && jobIndex < int(list.size()) ? list[jobIndex].jobId : CurrentJobId();
    const std::string text = "レンダリング中... " + std::to_string(percent) + "% " + id;
    {
        std::lock_guard lock(textMutex_);
        progressText = std::to_string(percent) + "%";
        statusText = text;
    }
    StatusUpdate();
    StatusStage(percent);
    WriteLog("レンダリング中 Ex::OnUpdateRendering %s\n", text.c_str());
    return 1;
}

void CExRenderCtl::Preview() {
    const std::string id = CurrentJobId();
    if (!frame || previewRunning || id.empty())
        return;
    WriteLog(">>プレビューイメージデータの取得 Ex::Preview\n");
    previewJobId = id;
    previewRunning = true;
    previewThread_.Wait(-1); // the last fetch has ended (its flag is clear)
    previewThread_.Start([this] { FetchPreview(); });
}

void CExRenderCtl::FetchPreview() {
    previewRunning = true;
    int32_t size = kPreviewBufferSize;
    const SceneconvApi* scv = Sceneconv();
    const int32_t status =
        scv ? scv->GetJobRenderProgressImage(previewJobId.c_str(), previewBuffer.data(), &size)
            : SCV_ERR_NO_CONNECTION;
    WriteLog("プレビューイメージの取得 GetJobRenderProgressImage status=%d\n", status);
    const bool fits = status == 0 && size > 0 && size <= kPreviewBufferSize;
    PostToFrame(WM_PREVIEW_IMAGE, fits ? size : 0, 0);
    previewRunning = false;
}

int CExRenderCtl::ImageProgressComplete(int size) {
    WriteLog("レンダリング中のプレビューを取得 Ex::ImageProgressComplete(size=%d)\n\n", size);
    if (previewBuffer.empty()) {
        WriteLog("  イメージバッファ=値なし\n");
        return 0;
    }
    if (size <= 0 || size > kPreviewBufferSize)
        return 0;
    if (statusDlg_) {
        CPictureCtrl& preview = statusDlg_->PreviewControl();
        if (!preview.Picture().LoadFromMemory(previewBuffer.data(), size))
            WriteLog("  プレビューイメージのロードせず\n");
        preview.Control()->update();
    }
    return 1;
}

void CExRenderCtl::OnUpdateComplete(int jobIndex) {
    if (JobList().empty())
        return;
    phase = 8;
    kind = 2;
    lastPercent = 0;
    std::string id;
    {
        std::lock_guard lock(textMutex_);
        progressText.clear();
        statusMessage = "Complete";
        if (jobIndex >= 0 && jobIndex < int(jobList_.size())) {
            jobList_[jobIndex].active = 0;
            id = jobList_[jobIndex].jobId;
        }
    }
    WriteLog("レンダリング完了 Ex::OnUpdateComplete jobid=%s\n", id.c_str());
    if (previewRunning && previewThread_.Wait(kThreadWaitMs))
        previewRunning = false;
}

void CExRenderCtl::Download() {
    const std::string id = CurrentJobId();
    if (!frame || id.empty())
        return;
    WriteLog(">>完成イメージのダウンロード Ex::Download jobid = %s\n", id.c_str());
    downloadJobId = id;
    downloadThread_.Wait(kThreadWaitMs);
    downloadThread_.Start([this] { FetchPicture(); });
}

void CExRenderCtl::FetchPicture() {
    downloadRunning = true;
    const std::string name = "Qel_" + JobIdFileName(downloadJobId) + ".bmp";
    std::string target = (multiView ? GetWorkFolder() : pictureFolder) + name;
    if (target.size() > 511)
        target.resize(511);
    {
        std::lock_guard lock(textMutex_);
        (multiView ? multiViewDownloadPath : outputPicturePath) = target;
    }
    phase = 9;
    kind = 1;
    StatusUpdate();
    const SceneconvApi* scv = Sceneconv();
    CStatusDlg* dlg = statusDlg_;
    QWidget* bar = dlg ? dlg->Handle(CStatusDlg::IDC_STAGE_BAR) : nullptr;
    QWidget* done = dlg ? dlg->Handle(CStatusDlg::IDC_BYTES_DONE) : nullptr;
    QWidget* total = dlg ? dlg->Handle(CStatusDlg::IDC_BYTES_TOTAL) : nullptr;
    // The library writes the path with the server picture's extension back into the buffer.
    char path[512] = {};
    std::strncpy(path, target.c_str(), sizeof path - 1);
    const int32_t status =
        scv ? scv->GetJobRenderImage(downloadJobId.c_str(), path, &bar, &done, &total)
            : SCV_ERR_NO_CONNECTION;
    path[sizeof path - 1] = 0;
    {
        std::lock_guard lock(textMutex_);
        (multiView ? multiViewDownloadPath : outputPicturePath) = path;
    }
    WriteLog("完了したイメージをダウンロード GetJobRenderImage status=%d\n", status);
    auto fail = [this](const std::string& text, uint32_t msg) {
        {
            std::lock_guard lock(textMutex_);
            outputPicturePath.clear();
        }
        phase = 9;
        kind = 4;
        StatusClose();
        ShowBox(text);
        PostToFrame(msg, 0, 0);
    };
    if (dlg && dlg->CancelRequested()) {
        fail("ダウンロードを中断しました", WM_RENDER_TERMINATE);
    } else if (status == SCV_COMPLETE) {
        phase = 9;
        kind = 2;
        StatusClose();
        PostToFrame(WM_IMAGE_DOWNLOADED, 0, 0);
    } else {
        fail("ダウンロードに失敗しました[" + std::to_string(status) + "]", WM_RENDER_FAILED);
    }
    downloadRunning = false;
}

void CExRenderCtl::OnImageDownloadComplete() {
    WriteLog("イメージのダウンロード終了 Ex::OnImageDownloadComplete(%d, %d)\n\n", 0, 0);
    phase = 9;
    kind = 2;
    StatusUpdate();
    if (!multiView) {
        WriteLog(">>StatusDlg Close(%d)\n", CStatusDlg::IDD);
        CloseStatusDialog();
    } else {
        std::string from, to;
        {
            std::lock_guard lock(textMutex_);
            from = multiViewDownloadPath;
            to = outputPicturePath;
        }
        if (!from.empty() && platform::FileExists(from) && !to.empty()) {
            QFile::remove(QString::fromStdString(to));
            QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
        }
    }
    CloseThreads();
    std::lock_guard lock(textMutex_);
    jobList_.clear();
}

void CExRenderCtl::OnUpdateTerminate(int jobIndex) {
    CloseStatusDialog();
    if (JobList().empty())
        return;
    kind = 3;
    std::string id;
    {
        std::lock_guard lock(textMutex_);
        statusText.clear();
        if (jobIndex >= 0 && jobIndex < int(jobList_.size())) {
            jobList_[jobIndex].active = 0;
            id = jobList_[jobIndex].jobId;
        }
    }
    WriteLog("ユーザーによる中断 Ex::OnUpdateTerminate jobid=%s\n", id.c_str());
    CloseThreads();
    CleanWorkFolder();
}

void CExRenderCtl::OnUpdateFailed(int) {
    WriteLog("レンダー失敗 Ex::OnUpdateFailed\n");
    CloseStatusDialog();
    kind = 4;
    ReportCurrentJobEnd(*this, false);
    CloseThreads();
    CleanWorkFolder();
}

bool CExRenderCtl::CancelAllJobs() {
    WriteLog("すべてのジョブを終了する Ex::CancelAllJobs\n");
    const SceneconvApi* scv = Sceneconv();
    bool all = true;
    for (int i = 0; i < cameraCount; ++i) {
        if (!cameras[i].selected)
            continue;
        all = (scv && scv->KillJob(cameras[i].jobId) == 0) && all;
        cameras[i].selected = 0;
    }
    if (ReportCurrentJobEnd(*this, false) != -99)
        SetCurrentJobId("");
    return all;
}

void CExRenderCtl::Cancel() {
    const int p = phase;
    WriteLog(">>ユーザーによる処理の中断 Ex::Cancel render_process=%d\n", p);
    CancelAllJobs();
    if (p >= 3 && p <= 5)
        return;
    CloseStatusDialog();
    if (p >= 7) {
        phase = 3;
        kind = 2;
    }
}

void CExRenderCtl::CloseThreads() {
    WriteLog(">>CloseThreads\n");
    keepPolling = false;
    pollWake_.notify_all();
    if (statusThread_.Exists())
        statusThread_.Wait(-1);
    if (workerRunning && workerThread_.Wait(kThreadWaitMs))
        workerRunning = false;
    if (downloadRunning && downloadThread_.Wait(kThreadWaitMs))
        downloadRunning = false;
    if (previewRunning && previewThread_.Wait(kThreadWaitMs))
        previewRunning = false;
    // Ended threads are joined, so their handles go.
    workerThread_.Wait(0);
    downloadThread_.Wait(0);
    previewThread_.Wait(0);
}

void CExRenderCtl::CleanWorkFolder() {
    if (!workFolder.empty()) {
        QDir dir(QString::fromStdString(workFolder));
        for (const QString& name : dir.entryList({"Qel_*.*"}, QDir::Files))
            dir.remove(name);
        for (const QString& name : dir.entryList({"k3d2mi*"}, QDir::Dirs | QDir::NoDotAndDotDot))
            platform::RemoveAll(dir.filePath(name).toStdString());
    }
    for (const auto& view : viewList)
        QFile::remove(QString::fromStdString(loadFolder + view->fileName + ".k3d"));
}

void CExRenderCtl::OnClose() {
    WriteLog(">>Ex::OnClose\n");
    CloseThreads();
    DestroyStatusDialog();
    if (phase > 4)
        CancelAllJobs();
    phase = 0;
    kind = 0;
    {
        std::lock_guard lock(textMutex_);
        jobList_.clear();
    }
    previewBuffer.clear();
    previewBuffer.shrink_to_fit();
    CleanWorkFolder();
    CloseAccount(*this);
}

} // namespace rendrix

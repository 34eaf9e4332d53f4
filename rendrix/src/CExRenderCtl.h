// CExRenderCtl: the render-job controller, one global object for the whole run. The frame calls it
// on the user-interface thread; it runs one job through four threads of its own (the worker that
// converts and uploads, the status poll, the preview and the download fetches), which report back
// only by posting the messages 32784 to 32792 to the frame.
#pragma once

#include "account.h"

#include "sceneconv/sceneconv.h"

#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QObject;
class QWidget;

namespace rendrix {

class CStatusDlg;

// Messages posted to the frame (word and long parameters).
enum RenderMessage : uint32_t {
    WM_RENDER_CONTROL = 32784,   // worker step
    WM_RENDER_WAITING = 32786,   // queue position, job index
    WM_RENDER_RENDERING = 32787, // percent, job index
    WM_RENDER_COMPLETE = 32788,  // 0, job index
    WM_RENDER_TERMINATE = 32789, // 0, job index or 0
    WM_RENDER_FAILED = 32790,    // 0, job status or 0
    WM_IMAGE_DOWNLOADED = 32791,
    WM_PREVIEW_IMAGE = 32792, // byte count
};

inline constexpr int kMaxCameras = 100;
inline constexpr int kPreviewBufferSize = 200000;
inline constexpr int kPollIntervalMs = 1000;
inline constexpr int kThreadWaitMs = 2000;

// One view of the view ini.
struct CExRenderView {
    int cameraIndex = 0;
    int roofMode = 2;
    bool aoriOn = false;
    float aoriValue = 0;
    uint8_t render = 0;
    int done = 0;
    std::string viewName;
    std::string fileName;
    std::string picturePath;
};

// One camera to render, in the job list the status thread walks.
struct JobEntry {
    uint8_t active = 0;
    std::string jobId;
};

// A thread whose handle stays until it has been waited on.
class JobThread {
public:
    ~JobThread();
    void Start(std::function<void()> body);
    // Waits up to `ms` (-1 without a limit); true when the thread has ended.
    bool Wait(int ms);
    bool Exists() const { return thread_.joinable(); }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    std::thread thread_;
    std::shared_ptr<State> state_;
};

class CExRenderCtl {
public:
    CExRenderCtl();
    ~CExRenderCtl();

    // Job preparation.
    void OnOpen();
    // 1 connected (and the status thread started), 0 not.
    int Connect();
    // Fills the view list from the view ini; answers the multi-view flag.
    bool ReadViewIni(const std::string& path);
    void ReadDisplayOptions(const std::string& path);
    void ResetViewSelection();
    void SetViewsFromIni(bool flag);
    bool LoadK3DCameras(const std::string& path);
    // 0 for the first view, -1 for the next one; multi-view mode only.
    bool PrepareNextView(int index);
    void SetModelPath(const std::string& path);
    void SetCurrentJobId(const std::string& id);
    // The temporary folder (ending in "/"), taken on first use for the work and picture folders.
    std::string GetWorkFolder();
    std::string MakeSceneFilePath();
    void EnsureJobId(int record);

    // The status dialog.
    void CreateStatusDialog(QWidget* frame);
    void ShowStatusDialog(QWidget* frame);
    void CloseStatusDialog();
    void DestroyStatusDialog();
    bool IsStatusDialogShown() const;
    CStatusDlg* StatusDialog() const { return statusDlg_; }

    // The job run.
    void Upload();
    void StartWatchStatus();
    void Preview();
    void Download();
    void OnUpdateControl(int step);
    void OnUpdateWaiting(int position, int jobIndex);
    int OnUpdateRendering(int percent, int jobIndex);
    void OnUpdateComplete(int jobIndex);
    void OnUpdateTerminate(int jobIndex);
    void OnUpdateFailed(int status);
    void OnImageDownloadComplete();
    int ImageProgressComplete(int size);
    void Cancel();
    bool CancelAllJobs();
    void CloseThreads();
    void CleanWorkFolder();
    void OnClose();

    // The status thread's handling of one job status; false when a message could not be posted.
    bool HandleStatus(const std::string& jobId, int status, int jobIndex);
    // Posts a message to the frame; false without a frame.
    bool PostToFrame(uint32_t msg, int32_t wParam, int32_t lParam);

    // The thread bodies.
    void UploadK3DWorker();
    void WatchStatus();
    void FetchPreview();
    void FetchPicture();

    std::vector<JobEntry> JobList() const;
    void ReplaceJobList(std::vector<JobEntry> list);
    std::string CurrentJobId() const;
    std::string StatusText() const;
    std::string OutputPicturePath() const;
    std::string ProgressText() const;
    std::string StatusMessage() const;

    std::atomic<int> phase{0};
    std::atomic<int> kind{0};
    int lastPercent = 0;
    ProxySettings proxy;
    std::string renderServer;
    int timeoutSeconds = 600;
    std::string modelPath;
    std::string sceneFilePath;
    std::string outputPicturePath;
    std::string multiViewDownloadPath;
    std::string pictureFolder;
    std::string workFolder;
    int32_t backgroundInReflections = 0;
    int32_t viewWidth = 640;
    int32_t viewHeight = 480;
    int roofMode = 2;
    int aoriOn = 0;
    float aoriValue = 0;
    std::string shownParts;
    std::string secondParts;
    int ceilingShown = 1;
    float spotLightRadius = 0.05f;
    float spotLightSampling = 5.0f;
    CameraRecord cameras[kMaxCameras] = {};
    int32_t cameraCount = 0;
    int multiView = 0;
    std::vector<std::unique_ptr<CExRenderView>> viewList;
    std::string saveFolder;
    std::string loadFolder;
    int currentViewIndex = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int roofModeForIni = 2; // the roof mode of views whose "roofOn" is 1, from "-d"
    std::string currentJobId;
    std::string reportedJobId; // the last job whose end was reported
    std::string statusMessage = "No job";
    std::string progressText;
    std::string statusText;
    std::string loginKey;
    std::shared_ptr<AccountLibrary> account; // bound at the first login
    QPointer<QObject> frame;
    int statusDialogCreated = 0;
    int testRender = 0;
    int viewsFromIni = 0;

    // Shared with the threads.
    std::atomic<uint8_t> listBusy{0};
    std::vector<uint8_t> previewBuffer;
    char uploadKey[132] = {};
    std::atomic<bool> keepPolling{false};
    std::atomic<bool> workerRunning{false};
    std::atomic<bool> downloadRunning{false};
    std::atomic<bool> previewRunning{false};
    std::string previewJobId;  // the preview context
    std::string downloadJobId; // the download context

private:
    // Status dialog steps from any thread: queued to the dialog's thread when called elsewhere.
    void StatusUpdate();
    void StatusClose();
    void StatusStage(int n);
    // A message box raised on the user-interface thread.
    void ShowBox(const std::string& text);
    // Runs `step` on the user-interface thread (at once when called there); with `wait` the
    // calling thread waits for it. The account library shows its own dialogs, so its calls are
    // made there.
    void OnUserInterfaceThread(std::function<void()> step, bool wait);
    void ReportEndFromWorker();
    void SleepPoll();

    mutable std::mutex textMutex_; // the texts and the job list the threads write
    std::vector<JobEntry> jobList_;
    CStatusDlg* statusDlg_ = nullptr;
    JobThread statusThread_, workerThread_, downloadThread_, previewThread_;
    std::mutex pollMutex_;
    std::condition_variable pollWake_;
    int previewSize_ = 0;
};

// A job id as a part of a file name: the service hands out the ids, so a separator or ".." in one
// must not lead the file out of the work folder.
std::string JobIdFileName(const std::string& jobId);

// The folder text with one "/" at its end.
std::string WithTrailingSlash(const std::string& folder);
// The user's pictures folder, else the documents folder, without a trailing "/".
std::string UserPictureFolder();

} // namespace rendrix

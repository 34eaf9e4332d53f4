/*
 * Keeps the state of a render session: where files go, which views are to be rendered, which scene
 * is loaded and whether the server answers. ReadViewIni fills the list of views, and
 * PrepareNextView steps through it, loading the cameras of a view's model and marking the one to
 * render. Connect hands server and proxy settings to the interface returned by Sceneconv and
 * probes the connection. The phase and kind numbers record how far this has got, and later calls
 * decide by them. The text and job list getters return copies made under textMutex_.
 */
#include "CExRenderCtl.h"

#include "CRenderProfile.h"
#include "CStatusDlg.h"
#include "log.h"
#include "sceneconv_binding.h"
#include "view_ini.h"

#include "tlos/paths.h"
#include "tlos/profile.h"
#include "tlos/run_folders.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace rendrix {

// One trailing slash or backslash is replaced by a single "/", so "a", "a/" and "a\" all give
// "a/". An empty string gives "/".
std::string WithTrailingSlash(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder.substr(0, folder.size() - 1) + "/";
    return folder + "/";
}

// Falls back to the documents folder; the result is empty when neither location is known.
std::string UserPictureFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.toStdString();
}

// Finished pictures go to the user's pictures folder until the first job or a view ini names
// another: they are the user's to keep, so never a folder that goes with the run.
CExRenderCtl::CExRenderCtl()
    : pictureFolder(WithTrailingSlash(UserPictureFolder())), previewBuffer(kPreviewBufferSize) {}

// The flag has to change before the wake-up, or a woken thread could still find it set and go back
// to waiting.
CExRenderCtl::~CExRenderCtl() {
    keepPolling = false;
    pollWake_.notify_all();
}

std::string CExRenderCtl::GetWorkFolder() {
    // Scene files, conversions and downloads in progress stay in the run's own folder, which
    // only its user may enter; pictures go on to the temporary folder, which outlasts the run.
    if (workFolder.empty()) {
        // Done once, on first need. The same step moves pictureFolder away from the constructor's
        // choice; later calls leave it alone, so a folder set by PrepareNextView after that is
        // kept.
        workFolder = WithTrailingSlash(platform::RunFolder("~rendrix"));
        pictureFolder = WithTrailingSlash(platform::TempDir());
    }
    return workFolder;
}

// Leaving ini mode clears the work folder, so the next GetWorkFolder asks for one again and also
// puts pictureFolder back to the temporary folder.
void CExRenderCtl::SetViewsFromIni(bool flag) {
    if (viewsFromIni && !flag)
        workFolder.clear();
    viewsFromIni = flag ? 1 : 0;
}

namespace {

// One past the highest "View<n>" section in the file, so a "number" beyond the sections costs
// nothing.
int ViewSectionsEnd(const std::string& path) {
    // Sections "View0" and "View7" give 8. "View" alone and "View1a" do not count, and the order
    // in the file does not matter.
    int end = 0;
    for (const auto& name : platform::IniSectionNames(path)) {
        if (name.size() < 5 || !platform::EqualsNoCase(name.substr(0, 4), "View"))
            continue;
        long n = 0;
        bool digits = true;
        for (char c : name.substr(4)) {
            // Once a character is not a digit, digits stays false. n stops growing when it reaches
            // 1000000000, so a long run of digits cannot overflow, and the test after the loop
            // drops such a name.
            digits = digits && std::isdigit(static_cast<unsigned char>(c));
            n = digits && n < 1000000000 ? n * 10 + (c - '0') : n;
        }
        if (digits && n < 1000000000)
            end = std::max(end, int(n) + 1);
    }
    return end;
}

} // namespace

// Returns true only for mode 2 with at least one usable view. Otherwise the first usable view, if
// there is one, supplies the model path and the Aori settings. Views are appended to viewList;
// ResetViewSelection is what empties it.
bool CExRenderCtl::ReadViewIni(const std::string& path) {
    multiView = 0;
    const std::string main = "RenderView";
    loadFolder = WithTrailingSlash(ReadIniString(path, main, "loadPath", workFolder));
    saveFolder = WithTrailingSlash(ReadIniString(path, main, "savePath", pictureFolder));
    ReadIniInt(path, main, "type", 0);
    const int mode = ReadIniInt(path, main, "mode", 0);
    testRender = mode == 1 ? 1 : 0;
    multiView = mode == 2 ? 1 : 0;
    // With "number" at 1000 and sections View0 to View2 the loop runs three times.
    const int number = std::min(ReadIniInt(path, main, "number", 0), ViewSectionsEnd(path));
    for (int n = 0; n < number; ++n) {
        const std::string section = "View" + std::to_string(n);
        auto view = std::make_unique<CExRenderView>();
        view->cameraIndex = ReadIniInt(path, section, "index", 0);
        // A missing key comes back as the placeholder and is turned into an empty name, which
        // drops the view below.
        std::string name = ReadIniString(path, section, "viewname", "_no_data_");
        std::string file = ReadIniString(path, section, "filename", "_no_data_");
        view->viewName = name == "_no_data_" ? "" : name;
        view->fileName = file == "_no_data_" ? "" : file;
        const int roofOn = ReadIniInt(path, section, "roofOn", 0);
        // A value of 1 stands for the mode in roofModeForIni, or for 2 when that is 0. Other
        // values pass through unchanged.
        view->roofMode = roofOn == 1 ? (roofModeForIni == 0 ? 2 : roofModeForIni) : roofOn;
        view->aoriValue = float(ParseIniFloat(ReadIniString(path, section, "AoriParam", "0")));
        view->aoriOn = view->aoriValue != 0;
        const int renderOn = ReadIniInt(path, section, "renderOn", 0);
        // A view counts only with both names present and renderOn exactly 1; as the default is 0,
        // a section without that key is left out.
        if (view->viewName.empty() || view->fileName.empty() || renderOn != 1)
            continue;
        view->render = 1;
        viewList.push_back(std::move(view));
    }
    if (viewList.empty())
        multiView = 0;
    if (!multiView && !viewList.empty()) {
        modelPath = loadFolder + viewList.front()->fileName + ".k3d";
        aoriOn = viewList.front()->aoriOn ? 1 : 0;
        aoriValue = viewList.front()->aoriValue;
    }
    if (!viewList.empty())
        viewsFromIni = 1;
    // No view is chosen yet: PrepareNextView(-1) adds one to this and so starts at view 0.
    currentViewIndex = -1;
    return multiView != 0;
}

void CExRenderCtl::ReadDisplayOptions(const std::string& path) {
    const std::string section = "DispOption";
    // The ini can only switch the ceiling off; a value of 1 or a missing key leaves ceilingShown
    // as it was.
    if (ReadIniInt(path, section, "ShowCeil", 1) == 0)
        ceilingShown = 0;
    // The present value serves as the default, so a missing key keeps it, to the digits FormatG
    // writes. An empty value is skipped rather than parsed.
    const std::string radius =
        ReadIniString(path, section, "SpotlightRadius", FormatG(spotLightRadius));
    if (!radius.empty())
        spotLightRadius = float(ParseIniFloat(radius));
    const std::string sampling =
        ReadIniString(path, section, "SpotlightSampling", FormatG(spotLightSampling));
    if (!sampling.empty())
        spotLightSampling = float(ParseIniFloat(sampling));
}

} // namespace rendrix

namespace rendrix {

void CExRenderCtl::ResetViewSelection() {
    multiView = 0;
    currentViewIndex = -1;
    viewList.clear();
}

// Sets the scene path along with the model path: "room.k3d" and "room.K3D" both give "room.mi",
// while a path with neither spelling gets ".mi" appended.
void CExRenderCtl::SetModelPath(const std::string& path) {
    modelPath = path;
    auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        // The search resumes behind the inserted text, so a replacement is not itself searched
        // again.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    if (path.find(".k3d") != std::string::npos)
        sceneFilePath = replaceAll(path, ".k3d", ".mi");
    else if (path.find(".K3D") != std::string::npos)
        sceneFilePath = replaceAll(path, ".K3D", ".mi");
    else
        sceneFilePath = path + ".mi";
}

void CExRenderCtl::SetCurrentJobId(const std::string& id) {
    std::lock_guard lock(textMutex_);
    currentJobId = id;
}

// Makes a job id usable as a single file name, so the file lies directly in the work folder.
// "../a" first becomes ".._a" and then "___a".
std::string JobIdFileName(const std::string& jobId) {
    std::string name = jobId;
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    // Each pair of dots is replaced by two characters, so the length stays the same; "..." becomes
    // "__.".
    for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at))
        name.replace(at, 2, "__");
    return name;
}

// A job id of "a/b" gives the name "Qel_a_b.mi". The first call may also create the work folder
// and with it change pictureFolder.
std::string CExRenderCtl::MakeSceneFilePath() {
    sceneFilePath = GetWorkFolder() + "Qel_" + JobIdFileName(CurrentJobId()) + ".mi";
    return sceneFilePath;
}

// Does nothing before phase 2, the phase Connect sets once it has probed the server. Going back to
// phase 1 means the next Connect runs in full instead of returning early.
void CExRenderCtl::OnOpen() {
    WriteLog(">>Ex::OnOpen\n");
    if (phase < 2)
        return;
    CloseThreads();
    // Has to be tested before phase is overwritten below.
    if (phase > 4)
        CancelAllJobs();
    phase = 1;
    kind = 2;
    {
        std::lock_guard lock(textMutex_);
        jobList_.clear();
    }
    testRender = 0;
}

// Kind is 1 while loading, then 2 on success or 4 on failure; phase is 3 either way. A failure
// clears both paths, so no earlier model remains selected.
bool CExRenderCtl::LoadK3DCameras(const std::string& path) {
    phase = 3;
    kind = 1;
    // Passed by address: it goes in as the room in the array and comes back as the number of
    // cameras.
    cameraCount = kMaxCameras;
    const SceneconvApi* scv = Sceneconv();
    const int32_t result =
        scv ? scv->LoadK3DCameras(path.c_str(), cameras, &cameraCount, &backgroundInReflections,
                                  &viewWidth, &viewHeight)
            : SCV_ERR_NO_CONNECTION;
    // The count was set outside this class, so it is brought into the array's bounds before
    // further use.
    cameraCount = std::clamp<int32_t>(cameraCount, 0, kMaxCameras);
    if (result != 0) {
        modelPath.clear();
        sceneFilePath.clear();
        kind = 4;
        WriteLog("k3dファイルから視点情報を取得失敗 Ex::LoadK3DCameras ret=%d numcamera=%d\n",
                 result, cameraCount);
        return false;
    }
    SetModelPath(path);
    kind = 2;
    WriteLog("k3dファイルから視点情報を取得成功 Ex::LoadK3DCameras ret=%d numcamera=%d\n", result,
             cameraCount);
    return true;
}

// An index of -1 steps on from the current view, any other value picks that view. False means that
// multi-view mode is off, that no view is left to render or that the model's cameras could not be
// loaded.
bool CExRenderCtl::PrepareNextView(int index) {
    if (!multiView)
        return false;
    currentViewIndex = index == -1 ? currentViewIndex + 1 : index;
    if (currentViewIndex < 0 || currentViewIndex >= int(viewList.size())) {
        // Past the end all marks are removed and the index returns to -1, so the next stepping
        // call begins with the first view again.
        for (auto& record : cameras)
            record.selected = 0;
        currentViewIndex = -1;
        return false;
    }
    // When only views without the render flag remain, the index ends at the list's size, and the
    // next stepping call takes the reset branch above.
    while (currentViewIndex < int(viewList.size()) && !viewList[currentViewIndex]->render)
        ++currentViewIndex;
    if (currentViewIndex >= int(viewList.size()))
        return false;
    CExRenderView& view = *viewList[currentViewIndex];
    const std::string model = loadFolder + view.fileName + ".k3d";
    const std::string scene = loadFolder + view.fileName + ".mi";
    outputPicturePath = saveFolder + view.fileName + ".bmp";
    pictureFolder = WithTrailingSlash(saveFolder);
    if (!LoadK3DCameras(model))
        return false;
    // Must follow LoadK3DCameras, which assigns sceneFilePath itself through SetModelPath.
    sceneFilePath = scene;
    roofMode = view.roofMode;
    aoriOn = view.aoriOn ? 1 : 0;
    aoriValue = view.aoriValue;
    // Set when the view is handed out for rendering, not when its picture is finished.
    view.done = 1;
    for (int i = 0; i < kMaxCameras; ++i) {
        CameraRecord& record = cameras[i];
        // Index and name must both agree, so an ini that does not fit the model's cameras marks
        // none instead of a wrong one.
        const bool marked = i == view.cameraIndex && view.viewName == record.viewName;
        record.selected = marked ? 1 : 0;
        if (!marked)
            continue;
        std::strcpy(record.imageType, "bmp");
        record.width = pictureWidth;
        record.height = pictureHeight;
        // The cast comes before the division, so 640 by 480 gives 1.333 and not 1; a height of 0
        // gives 0.
        record.aspect = pictureHeight ? double(pictureWidth) / pictureHeight : 0;
    }
    return true;
}

// A record that already has an id keeps it, so repeated calls request only one. In both cases the
// record's id becomes the current job.
void CExRenderCtl::EnsureJobId(int record) {
    CameraRecord& r = cameras[record];
    if (!r.jobId[0]) {
        std::string id;
        // The lambda writes the local id, which is read right afterwards, so the call must have
        // finished by the time it returns.
        OnUserInterfaceThread([&] { RequestJobId(*this, r.width * r.height, testRender, id); },
                              true);
        // An id of 255 or more characters leaves strncpy without a terminator, hence the explicit
        // zero below.
        std::strncpy(r.jobId, id.c_str(), 255);
        r.jobId[255] = 0;
    }
    SetCurrentJobId(r.jobId);
}

// Returns 1 when connected and 0 otherwise. A failed probe leaves phase 2 with kind 4, which does
// not match the early return, so the next call tries again.
int CExRenderCtl::Connect() {
    if (phase > 2 || (phase == 2 && kind == 2))
        return 1;
    const SceneconvApi* scv = Sceneconv();
    if (!scv)
        return 0;
    scv->SetSocketTimeout(timeoutSeconds * 1000);
    // The built-in server only fills an empty name; a configured one wins over both and is read on
    // each attempt, so a changed setting takes effect at the next connect.
    if (renderServer.empty())
        renderServer = Profile().GetBuiltInRenderServer();
    const std::string configured = Profile().GetRenderServer();
    if (!configured.empty())
        renderServer = configured;
    const int32_t connected = scv->ConnectToServer(renderServer.c_str());
    WriteLog("レンダーサーバ接続 ConnectToServer ret=%d server=%s\n", connected,
             renderServer.c_str());
    if (connected < 0)
        return 0;
    if (LoadProxySettings(*this)) {
        const int port = std::atoi(proxy.port.c_str());
        scv->SetProxyVL(proxy.host.c_str(), port, proxy.user.c_str(), proxy.password.c_str());
        WriteLog("proxyあり proxy=%s port=%d\n", proxy.host.c_str(), port);
    } else {
        // Null values are passed explicitly, so a proxy given on an earlier attempt is not just
        // left in place.
        scv->SetProxyVL(nullptr, 0, nullptr, nullptr);
        WriteLog("proxyなし\n");
    }
    // Asks for a job that is not expected to exist, only to see whether the server answers. A
    // negative result counts as no connection. The proxy must be set before this.
    if (scv->GetJobStatus("bogus") < 0) {
        WriteLog("レンダーサーバ接続失敗 proxy=%s port=%s\n", proxy.host.c_str(),
                 proxy.port.c_str());
        phase = 2;
        kind = 4;
        return 0;
    }
    StartWatchStatus();
    phase = 2;
    kind = 2;
    WriteLog("レンダーサーバ接続成功 proxy=%s port=%s\n", proxy.host.c_str(), proxy.port.c_str());
    return 1;
}

// The copy is made under the lock, so a later ReplaceJobList does not disturb a caller still
// walking its list.
std::vector<JobEntry> CExRenderCtl::JobList() const {
    std::lock_guard lock(textMutex_);
    return jobList_;
}
void CExRenderCtl::ReplaceJobList(std::vector<JobEntry> list) {
    std::lock_guard lock(textMutex_);
    jobList_ = std::move(list);
}
std::string CExRenderCtl::CurrentJobId() const {
    std::lock_guard lock(textMutex_);
    return currentJobId;
}
std::string CExRenderCtl::StatusText() const {
    std::lock_guard lock(textMutex_);
    return statusText;
}
std::string CExRenderCtl::OutputPicturePath() const {
    std::lock_guard lock(textMutex_);
    return outputPicturePath;
}
std::string CExRenderCtl::ProgressText() const {
    std::lock_guard lock(textMutex_);
    return progressText;
}
std::string CExRenderCtl::StatusMessage() const {
    std::lock_guard lock(textMutex_);
    return statusMessage;
}

// The status dialog lives on the user-interface thread.
void CExRenderCtl::CreateStatusDialog(QWidget* frameWindow) {
    // Updated even when the dialog already exists, while the dialog keeps the parent it was
    // created with.
    frame = frameWindow;
    if (!frameWindow || statusDlg_)
        return;
    statusDlg_ = new CStatusDlg(*this, frameWindow);
    statusDlg_->Create();
    statusDialogCreated = 1;
    WriteLog(">>StatusDlg Create(%d)\n", CStatusDlg::IDD);
}

// Creates the dialog on first use. Without a dialog and without a frame window nothing is shown.
void CExRenderCtl::ShowStatusDialog(QWidget* frameWindow) {
    if (!statusDlg_)
        CreateStatusDialog(frameWindow);
    if (statusDlg_)
        statusDlg_->Show();
}

// The pointer is kept, so a later ShowStatusDialog works with the same dialog; DestroyStatusDialog
// is what deletes it.
void CExRenderCtl::CloseStatusDialog() {
    if (statusDlg_)
        statusDlg_->Close();
}

void CExRenderCtl::DestroyStatusDialog() {
    if (!statusDlg_)
        return;
    delete statusDlg_;
    // Clearing the pointer lets CreateStatusDialog build a new dialog and keeps the other methods
    // off the deleted one.
    statusDlg_ = nullptr;
    statusDialogCreated = 0;
}

bool CExRenderCtl::IsStatusDialogShown() const {
    return statusDlg_ && statusDlg_->isVisible();
}

} // namespace rendrix

// The main window's hand-offs to outside programs run on its thread controls: the renderers
// (the view list file, the scene files, the render settings and the renderer's command line),
// the converter exports, and the completion of the thread controls' jobs.
#pragma once

#include "shell/CommandMode.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>

namespace tessaline {

// What the rendering method dialog chose.
struct RenderInfo {
    int32_t RenderType = -1; // -1 none, 0 ray-trace, 1 the rendering client, 2 new renderer
    int32_t ExecMode = 0;    // 1: the client runs while the user goes on editing
    QString ProgramPath;
    int32_t AutoLight = 0, LightColor = -1, Brightness = 0, BrightnessMode = 0, DayTime = -1,
            BackMode = 0, InteriorLight = 0;
};

// The extended render options of a rendering-client run: the automatic light setting applied
// as one undo record before the client starts, and kept or undone by the client's answer in
// its preference file ("OptionalDialog": type, option, check).
class clsExRender {
public:
    clsExRender();
    // Takes the dialog's record; applies the automatic light setting when it asks for it.
    void SetRenderInfo(const RenderInfo& info);
    bool SaveOption(const QString& path);
    // False when the file or its "OptionalDialog" section is missing (the values stay).
    bool LoadOption(const QString& path);
    // Keeps or undoes the light change; true when the user asked to readjust and render again.
    bool PostProcessing();
    int32_t RenderType() const { return info_.RenderType; }
    // The hue and saturation of the interior lights' colour (0 daylight, 1 neutral white,
    // 2 bulb colour); false for no change.
    static bool LightColorHueSaturation(int32_t lightColor, float& hue, float& saturation);

    int32_t OptType = 0, OptOption = 0, OptCheck = 0;
    float AppliedBrightness = 0;
    bool UndoPending = false;

private:
    void ApplyDayTimePreset();
    void AdjustLights();
    void UndoLightChange();
    RenderInfo info_;
};

} // namespace tessaline

namespace tessaline::MainWindow {

// The run identifiers of thread-control element 0 that are not wizards: the two image tools and
// the renderers (-1000 the former local renderer, which nothing starts now); -1003 answers that
// a finished client job started a new one.
constexpr int32_t kJobImageTool1 = 10001, kJobImageTool2 = 10002;
constexpr int32_t kJobLocalRendererOld = -1000, kJobLocalRenderer = -1001, kJobRenderClient = -1002,
                  kJobRestarted = -1003;

// The state of a program handed the main window (a wizard, or a job run on element 0).
struct HandOffState {
    int32_t WizardId = 0;
    QString WizardName, ProgramPath, ScriptPath, ParameterPath;
    bool ReEdit = false; // started from the 3D window
    // A run is under way; another start would overwrite this state, so it is refused.
    bool Running = false;
    // View 0's camera when a wizard was started from the 3D window, put back when it ends.
    bool CameraSaved = false;
    float SavedEye[3] = {}, SavedDirection[3] = {}, SavedFov = 0, SavedBank = 0,
          SavedDistance = 0;
    QString SavedViewName;
};
HandOffState& HandOff();

// Starts the command line (its first word the program) on thread-control `element` and
// returns at once; the completion handler runs when it ends, also at once (queued) when the
// program cannot be started, so the window never stays hidden or disabled.
void RunOnThread(int16_t element, const QString& commandLine);
// The same with the program and its arguments apart, so a path with blanks stays whole.
void RunOnThread(int16_t element, const QString& program, const QStringList& arguments);
// Element 0: keeps the job in the hand-off state, hides the main window and runs it; false,
// with nothing started, while another run is under way. The same as RunProgramAsync.
bool RunJobOnThread(int32_t jobCode, const QString& caption, const QString& commandLine);
// The completion event of the thread controls: element 0 a wizard or job (its identifier, then
// its result), element 1 a converter. The window comes back after a run started inside unless
// the result came back as -1003 (the run was started again).
void KxThread1_ThreadEnd(int16_t element, int32_t& first, int32_t& second);
// Passes a finished run on (`first` the run identifier, `second` its result); sets `second` to
// -1003 when the run was started again. The same as FinishExternalRun(first, second).
void DispatchThreadJobEnd(int32_t& first, int32_t& second);

// ---- rendering -------------------------------------------------------------------------------
void RaytraceFileMenu_Click();
void Render_RunLocalRenderer(const QString& program, int16_t width, int16_t height);
void Render_RunRenderClient(RenderInfo& info, int16_t width, int16_t height);
QString Render_MakeLocalSceneFiles(const QString& viewList);
QString Render_MakeClientSceneFiles(const QString& viewList);
bool Render_LocalRendererFinished();
bool Render_RenderClientFinished();
bool Render_SaveExOptions(const RenderInfo& info);
// The client's answer read back and acted on, the object released; without an answer (no
// client took the scene) the light change is undone.
bool Render_FinishExOptions(bool answered = true);
// At the window's quit: asks the rendering client that was started to render while the user
// edits, when it still runs, to end as at the end of a session.
void Render_EndStartedClient();
void Render_LoadSoundOption(int32_t& on, QString& path);
void Render_SaveSoundOption(int32_t on, const QString& path);

// ---- the view list file -------------------------------------------------------------------------
QString Render_GetLocalPrefPath();
QString Render_GetClientPrefPath();
bool Render_WriteViews(const QString& file);
bool Render_GetImageSize(int32_t& width, int32_t& height);
bool Render_WriteAoriParams(const QString& file, int32_t width, int32_t height);
// The client's "ShowParts" section: while parts are placed by floor layers at the top level,
// the foundation and road (above ground), the storeys' outer walls and the site up to the
// floor shown, then every other top-level part but the house, each name once. False when
// nothing was written.
bool Render_WriteShowParts(const QString& file);
bool SetINIValue(const QString& value, const QString& key, const QString& section,
                 const QString& file);
QString TrimAtNull(const QString& text);

// ---- exports ---------------------------------------------------------------------------------
void ExportDataMenu_Click(int16_t index);
// "レンダリング用ファイル出力(&R)...": writes the current level as a scene file for the local
// renderer (the shapes labelled first) and runs the renderer on it when the dialog asks.
void WriteRenderingFile();
// The same command by its menu's name.
void ExportRenderingFile();
// The render labels of the shapes below a part: the render class (from the floor-plan kind,
// inherited), bit 29 when it or an ancestor is hidden, bit 31 without a work-parts identifier.
void SetRenderClasses(int32_t part, int32_t inheritedClass, bool inheritedShown);
// The no-light-shield and no-diffuse switches of the shapes below a part, inherited until a
// part has render information of its own.
void ApplyExtendRenderInfo(int32_t part, int32_t noLightShield, int32_t noDiffuse);
// Export > "CADデータ出力(&C)": the plan (0) or an elevation (1 east, 2 west, 3 south, 4 north)
// as a 2D drawing to the file the CAD file dialog names; an existing file is replaced only when
// the user says so, else the dialog comes back for another name.
void ExportCADMenu_Click(int16_t index);
// The file a CAD export writes for the path typed in its dialog: "~" is the home folder, a name
// without a folder goes into the proposed folder, and a name without an extension takes the
// format's (".dxf", or ".jww" with DXF off).
QString CadOutputPath(const QString& typed, const QString& folder, bool dxf);
// Asks, as every save asks, whether the file at `path` may be replaced: `replace` becomes false
// when the user says no, and is left as it is when there is no such file.
void AskBeforeReplacing(const QString& path, bool& replace);
void ExportTo3DDxf();
void ExportToGoogleEarth();
void ExportToDidudo();
void ExportToRoomcast();
// The temporary model a converter gets: the document's file name in the work folder, or
// "無題.k3d".
QString ConverterTempModelPath();
// Kept in the documents folder's state (documents/DocumentsState.h).
struct MainWindowOutsideValues {
    // The temporary model of the converter that is running, empty when none.
    QString ConverterTempFile;
    // The command mode the running hand-off keeps, restored at its end.
    CommandMode RenderSavedCommandMode = CommandMode::Idle;
    // The login text of the rendering service, kept for the window's life.
    QString RenderLogin;
    // The rendering client started to render while the user edits, until it ends: the window's
    // quit ends it (its own close then asks what it asks).
    int RenderClientPid = 0;
    std::shared_ptr<std::atomic<bool>> RenderClientRunning;
};

// Tools > the image tool programs (0 textures and backgrounds, 1 photo frames), run as jobs.
void GazouKakouMenu_Click(int16_t index);

// Connects the ends of the runs' thread controls; the documents' installer calls it.
void ConnectRunThreadEnds();

// The renderer runs' names of SetRenderClasses (from the part with the class, shown) and
// ApplyExtendRenderInfo.
void SetRenderShapeAttributes(int32_t part, int32_t kind, bool recurse);
void ApplyRenderShapeFlags(int32_t part, int32_t flags, int32_t depth);

} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
// Closes each shown tool window of the shape, parts, light, tree, timeline and viewpoint tools
// through its own CloseWindow before a rendering; hidden or unloaded ones are left alone.
void CloseToolWindows();
} // namespace tessaline::QW_MAIN

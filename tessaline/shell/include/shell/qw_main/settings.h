// Display, walk and layout values of the main program read from the registry at start-up.
#pragma once

#include "shell/CameraModes.h"
#include "shell/SplitLayout.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace tessaline::QW_MAIN {

// The library type and draw flags of a view pane's drawing.
struct DrawWindowInfo {
    int32_t LibraryType = 0; // 1 OpenGL, 2 DirectX, 3 DirectX 9c, 0 not started
    int32_t DrawFlags = 0;
    bool Initialized = false;
};

// Kept in the base's state (shell/ShellState.h: Shell().SplitMode).
struct SettingsValues {
    SplitLayout SplitMode = SplitLayout::PlanAndPerspective;
    int32_t FixPersSize = 0, FixPersWidth = 0, FixPersHeight = 0;
    QString UnitFormat;
    float UnitStep = 0;
    int16_t ShadingMode = 4;
    bool DisplayViewArea = true;
    bool WalkThroughMode2 = false;
    float EyeHeight = 1500, WalkThreshold = 450;
    int32_t WalkClickMode = 1;
    int16_t WalkOperateMode = 1;
    int16_t ShadowInDragging = 0, ShadowInWalking = 1;
    bool HasTextureWizard = false;
    // The two temporary folders, made at the first start and removed at quit.
    QString TempWorkDir, MenuTempDir;
    QString PersonalDir, BitmapDir, InstallDir;
    // Light attenuation coefficients, and the unit rows of the axes.
    std::array<std::array<float, 3>, 4> Attenuation{};
    std::array<std::array<float, 3>, 3> AxisMatrix{};
    // The perspective pane's camera mode: 0 to 8 (8 looks from around).
    int16_t PerspectiveViewMode = 8;
    // Camera modes of the plan and elevation panes (1 scroll, 2 camera drag, 3 section range)
    // and of zoom (0 off, 1 in, 2 out).
    OrthogonalCameraMode OrthogonalViewMode = OrthogonalCameraMode::Scroll;
    ZoomCameraMode BothViewMode = ZoomCameraMode::Off;
    DrawWindowInfo DrawWindows[5];
    int32_t PerspectiveLibraryType = 0;
};

// The start-up loads these values through the functions below, each at the step of the load
// where it read them before; a value a stored setting gives is read from the open "Environment"
// key with the default written there when none is stored.

// "SplitMode": 5 (plan and perspective) when none is stored or it is out of 0 to 5.
void LoadSplitMode(int32_t key);
// Whether the texture wizard is installed.
void LoadTextureWizardPresence();
// "FixPersSize" (0); when 1, "FixPersWidth" and "FixPersHeight" where they are stored.
void LoadFixedPerspectiveSize(int32_t key);
// The drawing and walk values of "Environment", in the order the set-up reads them.
enum class DrawingValue : int16_t {
    Shading,
    GridMode,
    GridDivideNum,
    GravityMode,
    BaseSizeMode,
    GridInterval,
    DisplayViewArea,
    BaseSize,
    UnitDegree,
    Polling,
    WalkThroughMode,
    WalkThroughMode2,
    Tall,
    Threshold,
    WalkClickMode,
    WalkOperateMode,
    LinkWithNavi1,
    LinkWithNavi2,
    NaviViewChangeMode,
    CastShadow,
    CastInvisiblePartsShadow,
    ShadowFactor,
    DisableShadowInDragging,
    DisableShadowInWalking,
    ShadowBlurFactor,
};
// Reads the drawing and walk values in that order, each with its default written where none is
// stored (a text value taken by its leading number), keeps those of the base ("Shading",
// "DisplayViewArea", the walk's "WalkThroughMode2", "Tall", "Threshold", "WalkClickMode" and
// "WalkOperateMode", the two shadow switches) and hands each value to `apply` in its place.
// "BaseSize" is read only when "BaseSizeMode" is not 1; with 1 its place hands on the grid
// interval just read.
void LoadDrawingSettings(int32_t key,
                         const std::function<void(DrawingValue, double)>& apply = {});
// The bitmap folder below the program folder; the installation folder.
void LoadBitmapFolder();
void LoadInstallFolder();
// The run's own work folder (`TempWorkDir`): made in the system temporary folder, only this
// user may enter it, at the first call of a run, and made anew when the folder is gone.
// Empty when it cannot be made.
const QString& EnsureWorkFolder();
// The work folder, the menu folder below the system's temporary folder and the personal
// documents folder (the caller makes the menu folder).
void LoadWorkFolders();
// The values a new model starts with: the camera modes of the panes (perspective 8, plan and
// elevation 1, no zoom), the light attenuation rows and the axes.
void ResetCameraModes();
void ResetAttenuation();
void ResetAxisMatrix();
// The number format and spin step of lengths in the chosen unit.
void SetUnitFormat(const QString& format, float step);
// What a pane's draw window started with (cleared while it starts).
void SetDrawWindow(int16_t pane, const DrawWindowInfo& info);
// The perspective pane's graphic library once its draw window has started (0 before).
void SetPerspectiveLibraryType(int32_t type);

} // namespace tessaline::QW_MAIN

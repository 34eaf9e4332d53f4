// Display, walk and layout values of the main program read from the registry at start-up.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline::QW_MAIN {

// 0 front/back alone, 1 side alone, 2 plan alone, 3 perspective alone, 4 four, 5 plan+perspective.
inline int16_t SplitMode = 5;
inline int32_t FixPersSize = 0, FixPersWidth = 0, FixPersHeight = 0;
inline QString UnitFormat;
inline float UnitStep = 0;
inline int16_t ShadingMode = 4;
inline bool DisplayViewArea = true;
inline bool WalkThroughMode2 = false;
inline float EyeHeight = 1500, WalkThreshold = 450;
inline int32_t WalkClickMode = 1;
inline int16_t WalkOperateMode = 1;
inline int16_t ShadowInDragging = 0, ShadowInWalking = 1;
inline bool HasTextureWizard = false;
// The two temporary folders, made at the first start and removed at quit.
inline QString TempWorkDir, MenuTempDir;
inline QString PersonalDir, BitmapDir, InstallDir;
// Light attenuation coefficients, and the unit rows of the axes.
inline std::array<std::array<float, 3>, 4> Attenuation{};
inline std::array<std::array<float, 3>, 3> AxisMatrix{};
// The perspective pane's camera mode: 0 to 8 (8 looks from around).
inline int16_t PerspectiveViewMode = 8;
// Camera modes of the plan and elevation panes (1 scroll, 2 camera drag, 3 section range)
// and of zoom (0 off, 1 in, 2 out).
inline int16_t OrthogonalViewMode = 1;
inline int16_t BothViewMode = 0;

// The library type and draw flags of a view pane's drawing.
struct DrawWindowInfo {
    int32_t LibraryType = 0; // 1 OpenGL, 2 DirectX, 3 DirectX 9c, 0 not started
    int32_t DrawFlags = 0;
    bool Initialized = false;
};
inline DrawWindowInfo DrawWindows[5];
inline int32_t PerspectiveLibraryType = 0;

} // namespace tessaline::QW_MAIN

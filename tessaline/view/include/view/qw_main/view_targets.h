// QW_MAIN: the engine's clipping volume in step with the pane sizes, the redraw lock, pane
// drawing redirected to another window for output, pane images written to files, and a view's
// camera state kept as one record.
#pragma once

#include <kx3d/kx3d_types.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaline::QW_MAIN {

bool IsViewPaneDrawable(int16_t pane);

// A world point in the coordinates of the current level part, or of the placement layer in the
// parts layer mode.
void ToCurrentPartCoords(float point[3]);

// Passes the eight sizes to the engine only when one differs from the last call, or forced.
int32_t SetViewClipSizes(int32_t w0, int32_t h0, int32_t w1, int32_t h1, int32_t w2, int32_t h2,
                         int32_t w3, int32_t h3, bool force);
// The next SetViewClipSizes always reaches the engine.
void InvalidateViewClipSizes();
// Reads the four pane sizes and passes them, forced.
void UpdateViewClipSizes();
// The sizes of the four panes, rounded, passed not forced (the first step of every redraw).
void PassPaneClipSizes();

void SetRedrawLocked(bool locked);
bool IsRedrawLocked();

bool BeginViewDrawTarget(int16_t pane, int32_t mode, int32_t targetWindow, bool dropQuality,
                         bool keepWindow);
bool BeginViewDrawMode(int16_t pane, int32_t mode);
bool EndViewDrawTarget(int16_t pane);

int32_t SaveViewImageToFile(int16_t pane, const QString& path, int32_t width, int32_t height,
                            int32_t reserved);

// One camera state of a view. Mask groups: 1 camera, 2 projection, 4 extent, 8 clipping,
// 16 display modes; 0 means every group.
struct ViewState {
    int32_t mask = 0;
    KxVec3 eye{0, 0, 0};
    KxVec3 direction{0, 0, 0};
    float fieldOfView = 0;
    float value2 = 0;
    float distance = 0;
    std::string name;
    int32_t projection = 0;
    float extentX = 0, extentY = 0;
    int32_t clippingMode = 0;
    float nearClip = 0, farClip = 0;
    int32_t wallDispMode = 0;
    int32_t partsDispMode = 0;
};

bool CaptureViewState(int32_t view1, int32_t view2, ViewState& record);
bool ApplyViewState(int32_t view1, int32_t view2, ViewState& record);

// Renders the perspective pane for each camera state (or only entry `index` when it lies in
// range) into the file of the same entry at the entry's size (0: the pane's); mode -1 is the
// pane's current mode. A rendering surface, when the mode needs one, is shown over `owner`
// (none: the main window), which then names the surface. Returns the number of images written.
struct ViewImageSize {
    int32_t width = 0, height = 0;
};
int32_t RenderViewsToFiles(const QStringList& paths, std::vector<ViewState>& states,
                           const std::vector<ViewImageSize>& sizes, int32_t count,
                           QPointer<QWidget>& owner, bool dropQuality, int32_t index,
                           int32_t mode);

} // namespace tessaline::QW_MAIN

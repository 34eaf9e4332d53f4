// VIW_MAIN: camera navigation by mouse. Every perspective step is computed afresh from the
// camera kept at the press and the total pointer offset from the press point.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <cstdint>
#include <string>

namespace tessaline::VIW_MAIN {

// The camera at the press (eye, direction, field of view or parallel extent, bank, distance).
struct CameraState {
    QW_UTIL::Vector3D Eye, Direction;
    float Fov = 0, Bank = 0, Distance = 0;
    std::string Name;
};

// The current camera of view 0.
CameraState ReadCamera();
// Reads the current camera into DragStartView.
void ReadDragStartView();
void BeginNavigate(int16_t pane, float x, float y);
void TurnTowardPoint(int16_t pane, float x, float y);
void WalkInPane(int16_t pane, float x, float y);
void DragCamera(int16_t pane, int16_t shift, float x, float y, float lastX, float lastY,
                float pressX, float pressY);
void DragNavigate(int16_t pane, float x, float y, float lastX, float lastY, float pressX,
                  float pressY);
void PanView(int16_t pane, const QW_UTIL::Vector3D& point, const QW_UTIL::Vector3D& normal,
             float x0, float y0, float x1, float y1);
// Kept in the view folder's state (view/ViewState.h).
struct ViwMainNavigateValues {
    CameraState DragStartView;
    // The model point under the pointer at a perspective press.
    QW_UTIL::Vector3D PickedPoint;
    // In-plane distance between the eye and the point pressed in an orthographic pane.
    float PaneWalkDistance = 0;
    // -1 between a camera-drag press in an orthographic pane and its release.
    int16_t NavigationDragActive = 0;
    // The viewpoint dialogs' "カメラをドラッグできるようにする".
    int16_t CameraDragMode = 0;
    // Keeps the plan centre and unit factor for the walk's step back, and puts them back.
    float SavedUnitFactor = 1;
    // The camera the walk goes back to: kept when the walk starts, when a path is played again
    // and when a two-point view is set; all zero until then.
    CameraState HomeView;
};
// No camera drag runs in a pane any more (a new model starts without one).
void EndNavigationDrag();
void SaveViewCenter();
void RestoreViewCenter();
// The current camera kept as the home view; its eye and direction read back.
void SaveCurrentView();
void GetHomeView(float& eyeX, float& eyeY, float& eyeZ, float& dirX, float& dirY, float& dirZ);
// Makes the open numeric viewpoint dialog show the current camera again.
void RefreshViewpointDialog();

} // namespace tessaline::VIW_MAIN

// The perspective camera the document started with: kept when a document is opened or made
// ready, and taken back by the first entry of the viewpoint list.
#pragma once

#include <kx3d/kx3d_types.h>

#include <string>

namespace tessaline::MainWindow {

struct SavedCamera {
    KxVec3 eye{}, direction{};
    float fov = 0, bank = 0, distance = 0;
    std::string name;
};
// Kept in the view folder's state (view/ViewState.h).
struct MainWindowStartviewValues {
    SavedCamera StartView;
};

// The perspective's camera as it stands kept as the start view; the start view stays as it was
// when the engine gives no camera.
void KeepStartView();
// The start view as a peer gives it: eye, viewing direction, view angle, bank and distance.
void SetStartViews(float eyeX, float eyeY, float eyeZ, float dirX, float dirY, float dirZ,
                   float fov, float bank, float distance);

} // namespace tessaline::MainWindow

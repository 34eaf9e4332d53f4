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

} // namespace tessaline::MainWindow

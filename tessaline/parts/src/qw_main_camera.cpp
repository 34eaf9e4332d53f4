/*
 * Carries a view's camera between the kx3d library and a CameraAngles, one function reading and
 * the other writing, so a state read from one list can be written to another.
 */
#include "view/qw_main_camera.h"


#include <kx3d/kx3d.h>

namespace tessaline::QW_MAIN {

int32_t GetCameraState(int32_t list, int32_t index, CameraAngles& s) {
    KxVec3 target{};
    char name[KX_TEXT_CAPACITY] = {};
    const int32_t status = Kxi_GetView2(list, index, &s.Elevation, &s.Direction, &target, &s.Fov,
                                        &s.Bank, &s.Distance, name);
    // Ends the text even when the name fills the buffer.
    name[sizeof name - 1] = '\0';
    s.Target = QW_UTIL::FromKx(target);
    s.Name = name;
    s.Projection = Kxi_GetProjectionMode(list, index);
    // The extent is read for projection 1 only; otherwise s.Extent keeps the caller's value.
    if (s.Projection == 1) {
        float height = 0;
        Kxi_GetViewExtent(list, index, &s.Extent, &height);
    }
    return status;
}

int32_t SetCameraState(int32_t list, int32_t index, CameraAngles& s) {
    // The camera setting's result: setting the camera by angles reports nothing, read as 0.
    QW_UTIL::SetViewByAngles(list, index, s.Elevation, s.Direction, s.Target, s.Fov, s.Bank,
                             s.Distance, s.Name);
    Kxi_SetProjectionMode(list, index, s.Projection);
    if (s.Projection == 1)
        Kxi_SetViewExtent(list, index, s.Extent, 0);
    return 0;
}

} // namespace tessaline::QW_MAIN

// The drag and walk drawing choices of the tests, stored and loaded through the settings.
#pragma once

#include "../ui/RegistryValues.h"
#include "shell/qw_main/settings.h"

namespace tessaline::testing {

// The drag and walk drawing choices as the environment dialog stores them ("Shading" and the two
// shadow switches), read back the way a start reads them.
inline void LoadDragDrawing(int32_t shading, int32_t disableShadowInDragging,
                            int32_t disableShadowInWalking) {
    SetEnvironmentValue("Shading", shading);
    SetEnvironmentValue("DisableShadowInDragging", disableShadowInDragging);
    SetEnvironmentValue("DisableShadowInWalking", disableShadowInWalking);
    const int32_t key = Kxi_RegOpenKey("Environment");
    QW_MAIN::LoadDrawingSettings(key);
    Kxi_RegCloseKey(key);
}

} // namespace tessaline::testing

// The build's program folder, with its pictures, as the machine-wide program folder of the
// product's settings.
#pragma once

#include "shell/KxRegistClass.h"

#include <kx3d/kx3d.h>

namespace tessaline::testing {

inline void UseBuildProgramFolder() {
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    Kxi_RegSetDefaultRoot(0);
    const int32_t dirs = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(dirs, "ProgramDir", TL_DATA_DIR);
    Kxi_RegCloseKey(dirs);
    Kxi_RegSetDefaultRoot(1);
}

} // namespace tessaline::testing

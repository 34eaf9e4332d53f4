#include "shell/qw_main/walk_params.h"

#include "shell/KxRegistClass.h"
#include "shell/qw_main/settings.h"

#include <qtforms/rt_convert.h>

namespace tessaline::QW_MAIN {

void LoadWalkParameters() {
    int32_t height = 0, direction = 0, sight = 0, threshold = 0;
    if (KxRegist().GetWlakParamCustom(height, direction, sight, threshold) == 0) {
        CustomWalkParameters = {float(height), float(direction), float(sight), float(threshold)};
        return;
    }
    CustomWalkParameters = {EyeHeight, 0, 0, WalkThreshold};
    StoreWalkParameters();
}

void StoreWalkParameters() {
    const WalkParameterSet& p = CustomWalkParameters;
    KxRegist().SetWlakParamCustom(rt::CLng(p.EyeHeight), rt::CLng(p.Direction), rt::CLng(p.Sight),
                                  rt::CLng(p.RiseThreshold));
}

} // namespace tessaline::QW_MAIN

#include "materials/COL_MAIN.h"

#include <kx3d/kx3d.h>

#include <algorithm>

namespace tessaline::COL_MAIN {

void LoadUsedColorList() {
    const int32_t max = std::max(Kxi_GetMaxColorNum(), 0);
    UsedColorList.assign(static_cast<size_t>(max) + 1, UsedColor{});
    char name[1024] = {};
    for (int32_t c = Kxi_GetTopColorIndex(name); c != -1; c = Kxi_GetNextColorIndex(name)) {
        if (UsedColorFill < 0 || UsedColorFill >= static_cast<int32_t>(UsedColorList.size()))
            break;
        name[sizeof name - 1] = '\0';
        UsedColorList[static_cast<size_t>(UsedColorFill++)] = {c, QString::fromUtf8(name)};
    }
}

QString UsedColorName(int32_t position) {
    if (position < 0 || position >= static_cast<int32_t>(UsedColorList.size()))
        return {};
    return UsedColorList[static_cast<size_t>(position)].Name;
}

} // namespace tessaline::COL_MAIN

/*
 * Fills the walk settings in the shell state: five built-in sets and one custom set kept through
 * KxRegist. Loading falls back to defaults and stores them at once, so the two functions share the
 * custom set held in Shell().
 */
#include "shell/qw_main/walk_params.h"

#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <qtforms/rt_convert.h>

namespace tessaline::QW_MAIN {

void LoadWalkParameters() {
    Shell().WalkPaletteMethod = 0;
    static constexpr WalkParameterSet kBuiltIn[5] = {
        {1500, 0, 60, 45}, {1000, 0, 60, 2}, {5000, 0, 60, 0}, {5000, 0, 60, 0}, {800, 0, 60, 15}};
    for (int i = 0; i < 5; ++i)
        Shell().WalkParameters[size_t(i)] = kBuiltIn[i];
    int32_t height = 0, direction = 0, sight = 0, threshold = 0;
    // Zero means all four values were read. Otherwise the defaults below are used and written
    // back.
    if (KxRegist().GetWlakParamCustom(height, direction, sight, threshold) == 0) {
        Shell().CustomWalkParameters = {float(height), float(direction), float(sight),
                                        float(threshold)};
        return;
    }
    Shell().CustomWalkParameters = {400, 0, 60, 10};
    StoreWalkParameters();
}

// Saves what Shell() holds now, so the custom set must be assigned before the call. Fractions are
// lost, as CLng makes whole numbers.
void StoreWalkParameters() {
    const WalkParameterSet& p = Shell().CustomWalkParameters;
    KxRegist().SetWlakParamCustom(rt::CLng(p.EyeHeight), rt::CLng(p.Direction), rt::CLng(p.Sight),
                                  rt::CLng(p.RiseThreshold));
}

// Method 2 gives bitmap/palwalkc04.bmp; a method outside 0 to 5 gives a null string.
QString GetWalkMethodBitmap(int16_t method) {
    // The picture numbers do not follow the method numbers.
    static const char* const kPictures[6] = {"00", "02", "04", "03", "01", "05"};
    if (method < 0 || method > 5)
        return {};
    return QStringLiteral("bitmap/palwalkc") + QLatin1String(kPictures[method]) +
           QStringLiteral(".bmp");
}

} // namespace tessaline::QW_MAIN

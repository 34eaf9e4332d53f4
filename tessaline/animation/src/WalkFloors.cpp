// The floors of a house from the floor plan while walking: the walker's eye reaching the eye
// height over another floor makes that floor current, and a jump or a replayed path puts the
// walker on the highest floor below its eye. Fly and bird view float over every floor.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>

#include <QRegularExpression>

#include <vector>

namespace tessaline::MainWindow {

namespace {
bool FloorsApply() {
    return Animation().SelectedWalkMethod != 2 && Animation().SelectedWalkMethod != 3 &&
           Kxi_GetWizardPartsNumEx(2) > 0 && Ui().PartsLayerMode == 1;
}

// The walker's base height follows the floor just made current.
void TakeFloorLevel() {
    Animation().WalkFloorLevel = QW_MAIN::GetAbsolutePartOffset(Ui().WalkFloorPart).z;
    Kxi_SetWalkHeight(static_cast<float>(Animation().WalkFloorLevel));
}

// The floor patterns in their order; a caption matching two adds two entries. The whole
// house's tab stands for itself, not for its entry in the floor list.
struct FloorPattern {
    QRegularExpression re;
    bool whole;
};
const std::vector<FloorPattern>& FloorPatterns() {
    static const std::vector<FloorPattern> patterns{
        {QRegularExpression(QStringLiteral("^.*地下　$")), false},
        {QRegularExpression(QStringLiteral("^.*全体.*$")), true},
        {QRegularExpression(QStringLiteral("^.*１階　$")), false},
        {QRegularExpression(QStringLiteral("^.*２階　$")), false},
        {QRegularExpression(QStringLiteral("^.*３階　$")), false},
        {QRegularExpression(QStringLiteral("^.*４階　$")), false}};
    return patterns;
}
} // namespace

void BuildFloorHeightTable() {
    Animation().WalkFloors.clear();
    // The floor the walk starts on is chosen again by the first match.
    QW_UICTL::SetWalkFloorPart(0);
    const controls::Tab3DCR3* strip = Controls().FloorTab;
    if (!strip)
        return;
    const auto& entries = Ui().AllocateCombo.entries;
    for (int16_t tab = 0; tab < strip->TabCount(); ++tab) {
        const QString caption = strip->TabCaption(tab);
        bool whole = false;
        for (const FloorPattern& p : FloorPatterns())
            whole = whole || (p.whole && p.re.match(caption).hasMatch());
        for (const FloorPattern& p : FloorPatterns()) {
            if (!p.re.match(caption).hasMatch())
                continue;
            // Every entry of a caption that names the whole house stands for the tab itself.
            const int16_t index = whole ? tab : QW_UICTL::FloorTabToComboIndex(tab);
            if (index < 0 || index >= int(entries.size()))
                continue;
            Animation().WalkFloors.push_back(
                {QW_MAIN::GetAbsolutePartOffset(entries[size_t(index)].part).z, index});
        }
    }
}

bool Mai_ChangeFloorTabByHeight(float& z) {
    if (!FloorsApply())
        return false;
    float tall = 0;
    Kxi_GetTall(&tall);
    // The eye stands on a floor within a tenth of a millimetre, in whatever unit it is shown.
    float tolerance = 0.1f;
    tolerance = QW_MAIN::ToDisplayUnit(tolerance);
    for (const WalkFloor& f : Animation().WalkFloors) {
        if (!(f.Height + tall - tolerance < z && z < f.Height + tall + tolerance))
            continue;
        // The first floor at this eye height decides, switched or not.
        if (QW_UICTL::SelectFloorComboItem(f.ComboIndex) == 0)
            return false;
        Animation().PathPointCount = 0;
        TakeFloorLevel();
        return true;
    }
    return false;
}

void SelectFloorBelowHeight(float& height) {
    if (!FloorsApply() || Animation().WalkFloors.empty())
        return;
    // The floor tabs run from the top floor down, so the last floor below the height in their
    // order would be the lowest one: the highest below wins (a later tab on a tie).
    size_t k = 0;
    bool found = false;
    for (size_t i = 0; i < Animation().WalkFloors.size(); ++i)
        if (height > Animation().WalkFloors[i].Height &&
            (!found || Animation().WalkFloors[i].Height >= Animation().WalkFloors[k].Height)) {
            k = i;
            found = true;
        }
    if (QW_UICTL::SelectFloorComboItem(Animation().WalkFloors[k].ComboIndex) != 0)
        TakeFloorLevel();
}

void WalkFloorTabPicked() {
    if (Ui().WalkFloorPart == Animation().PathFloor)
        Ply_GetPath();
    else
        Animation().PathPointCount = 0;
    Kxi_CheckProfile(0, 1);
    Kxi_SetPanning(0, 0);
    RunMainTimerFast();
    // The walker glides onto the chosen floor at walking pace, the sensors checked at the eye
    // it is carried to.
    Animation().SensorReset = 1;
    SetTouchDownPosition();
    Animation().TouchDownWarp = 0;
    Animation().WarpStartTime = EngineNow();
    Animation().WarpInProgress = 1;
    const KxVec3 to = QW_UTIL::ToKx(Animation().WarpToEye);
    Kxi_CheckSensor(CurrentSelection().LevelPart, &to, 1);
    Animation().SensorReset = 0;
}

} // namespace tessaline::MainWindow

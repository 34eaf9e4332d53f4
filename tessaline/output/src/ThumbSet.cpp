/*
 * Compares the perspective view with the thumbnail presets and applies the settings that differ.
 * Init must run first: it records which camera, colour and part switch are in force, and the Apply
 * methods use those records to skip work that would change nothing. Each step returns whether it
 * changed something, and the results are joined into one redraw. RunThumbnailDialog wraps a dialog
 * and its changes in a single undo recording.
 */
#include "output/ThumbSet.h"

#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>

#include <cmath>

namespace tessaline {

namespace {
// The engine gives the camera's angles back through its direction vector, so a preset set
// exactly comes back within rounding, and a direction of 240 degrees as -120.
bool SameAngle(float a, float b, bool wrap) {
    // With wrap, 240 against -120 gives d = 360, which fmod turns into 0, a match. 350 against -5
    // gives 355, then 5, no match.
    double d = std::fabs(double(a) - b);
    if (wrap)
        d = std::fmod(d, 360.0), d = std::min(d, 360.0 - d);
    return d < 0.01;
}
} // namespace

bool ThumbSet::SizeNeedsChange(int32_t width, int32_t height) {
    // Both sides must be the same multiple of 100x63: 300x189 gives 3 and 3 and fits, while
    // 200x189 gives 2 and 3 and needs a change.
    return !(width % 100 == 0 && height % 63 == 0 && width / 100 == height / 63);
}

int32_t ThumbSet::ThumbnailPart() {
    const CurrentSelectionState& s = CurrentSelection();
    // The group part wins over the selected part, and the level part is the fallback. The result
    // can be negative if that one is, which Init accepts.
    return s.GroupPart != -1 ? s.GroupPart : s.SelectedPart != -1 ? s.SelectedPart : s.LevelPart;
}

void ThumbSet::Init(int32_t part, int32_t width, int32_t height) {
    part_ = part;
    width_ = width;
    height_ = height;
    needSizeChange_ = SizeNeedsChange(width, height);
    float tilt = 0, heading = 0, fov = 0, bank = 0, dist = 0;
    KxVec3 target{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView2(0, 0, &tilt, &heading, &target, &fov, &bank, &dist, name);
    currentCamera_ = kNone;
    for (int32_t i = 0; i < 4; ++i)
        if (SameAngle(kCameras[i].elevation, tilt, false) &&
            SameAngle(kCameras[i].direction, heading, true) && SameAngle(kCameras[i].fov, fov, false)) {
            // The option follows the match, so applying it untouched moves nothing. With no match
            // the option keeps its value and currentCamera_ stays kNone.
            CameraViewOption = currentCamera_ = i;
            break;
        }
    int32_t kind = 0, mode = 0, colour = 0;
    char path[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetBackInfo(&kind, &mode, path);
    Kxi_GetBackColor(3, &colour);
    currentColor_ = kNone;
    // Only a colour-only background shows the colour, so only then can it already be a preset.
    if (kind == 0)
        for (int32_t i = 0; i < 2; ++i)
            if (kBackColors[i] == colour) {
                BackColorOption = currentColor_ = i;
                break;
            }
    isLightParts_ = false;
    lightPart_ = currentSwitch_ = -1;
    // Set before the early returns below, because size, camera, background and light reset also
    // work without a part.
    initialised_ = true;
    if (part < 0)
        return;
    // The part's own light comes first, then the first direct child that has one; deeper levels
    // are not searched.
    int32_t withLight = Kxi_GetPartsLightIndex(part) >= 0 ? part : -1;
    for (int32_t k = 0; withLight < 0 && k < Kxi_GetChildPartsNum(part); ++k) {
        const int32_t child = Kxi_GetChildPartsIndex(part, k);
        if (Kxi_GetPartsLightIndex(child) >= 0)
            withLight = child;
    }
    if (withLight < 0)
        return;
    isLightParts_ = true;
    currentSwitch_ = Kxi_GetLightPartsSwitch(withLight) == 1 ? 1 : 0;
    LightPartsSwitch = currentSwitch_ == 1;
    lightPart_ = withLight;
}

bool ThumbSet::ApplySize() {
    if (!needSizeChange_ || !SizeChangeChecked)
        return false;
    MainWindow::ReSizeDrawArea();
    return true;
}

bool ThumbSet::ApplyCamera(const CameraPreset (&presets)[4]) {
    // The range check protects the index into presets. A view that matched no preset is not held
    // back by the comparison.
    if (!CameraChangeChecked || CameraViewOption < 0 || CameraViewOption > 3 ||
        (CameraViewOption == currentCamera_ && currentCamera_ != kNone))
        return false;
    KxVec3 eye{}, dir{}, lo{}, hi{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    Kxi_GetCurrentBoundary(&lo, &hi);
    const KxVec3 c{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    // The pivot is the model's centre seen along the line of sight.
    const double dd = double(dir.x) * dir.x + double(dir.y) * dir.y + double(dir.z) * dir.z;
    // Projects the centre onto the line of sight; dividing by dd means dir need not have unit
    // length. Eye (0,0,10), dir (0,0,-2) and centre (1,0,0) give 20 / 4 = 5, so the pivot is
    // (0,0,0). A zero dir leaves the pivot at the eye.
    const double t = dd > 0 ? ((c.x - eye.x) * dir.x + (c.y - eye.y) * dir.y + (c.z - eye.z) * dir.z) / dd : 0;
    const KxVec3 pivot{float(eye.x + t * dir.x), float(eye.y + t * dir.y), float(eye.z + t * dir.z)};
    const CameraPreset& p = presets[CameraViewOption];
    Kxi_RotateViewAgainstSelection2(&eye, &dir, dist, &pivot, p.elevation, p.direction, p.fov);
    return true;
}

bool ThumbSet::ApplyBackColor() {
    if (!BackColorChangeChecked || BackColorOption < 0 || BackColorOption > 1 ||
        (BackColorOption == currentColor_ && currentColor_ != kNone))
        return false;
    int32_t kind = 0, mode = 0;
    char path[KX_TEXT_CAPACITY + 4] = {};
    // Read first so that the mode and path survive the switch to a colour-only background.
    Kxi_GetBackInfo(&kind, &mode, path);
    Kxi_SetBackInfo(0, mode, path);
    Kxi_SetBackColor(3, kBackColors[BackColorOption]);
    return true;
}

bool ThumbSet::ResetLights() {
    if (!InitLightChecked)
        return false;
    Kxi_OffAllLights();
    Kxi_TurnLights(0);
    char name[KX_TEXT_CAPACITY + 4] = {};
    // This also fills name, from which the walk below continues, so the first light is kept and
    // reset rather than deleted.
    const int32_t first = Kxi_GetTopLightIndex(name);
    LIT_MAIN::ResetDefaultLight();
    // The walk goes on from the light just deleted.
    for (int32_t l = Kxi_GetNextLightIndex(name); l >= 1; l = Kxi_GetNextLightIndex(name)) {
        // Unlinked before the deletion, while the light can still be asked for its part; otherwise
        // the part would keep the index of a deleted light.
        UnlinkLightParts(l);
        Kxi_DelLight(l);
    }
    // Created after the walk, which would otherwise delete them too. A negative index is skipped
    // when the lights are switched on.
    const int32_t sub = LIT_MAIN::CreateSubLight(-1), sub2 = LIT_MAIN::CreateSubLight2(-1);
    int32_t top = -1;
    LIT_MAIN::RefreshPartsLights(top, true);
    for (int32_t l : {first, sub, sub2})
        if (l >= 0)
            LIT_MAIN::SwitchLight(l, 1, true);
    Kxi_SetCurrentLight(-1);
    return true;
}

void ThumbSet::UnlinkLightParts(int32_t light) {
    if (const int32_t part = Kxi_GetLightParts(light); part >= 0) {
        Kxi_ClearLightPartsLink(part);
        Kxi_SetPartsLightIndex(part, -1);
    }
}

bool ThumbSet::ApplyPartsLight() {
    if (lightPart_ < 0)
        return false;
    const int32_t wanted = LightPartsSwitch ? 1 : 0;
    if (wanted == currentSwitch_)
        return false;
    // Through the light module, so that the light keeps the switch it is drawn with.
    LIT_MAIN::SwitchLight(Kxi_GetPartsLightIndex(lightPart_), wanted, true);
    Kxi_SetCurrentLight(-1);
    return true;
}

bool ThumbSet::ApplySettings() {
    if (!initialised_)
        return false;
    bool changed = ApplySize();
    // The call stands left of the || so that it runs even when an earlier step has already changed
    // something.
    changed = ApplyCamera() || changed;
    changed = ApplyBackColor() || changed;
    changed = ResetLights() || changed;
    changed = ApplyPartsLight() || changed;
    RedrawWhenChanged(changed);
    return changed;
}

void ThumbSet::RedrawWhenChanged(bool changed) {
    if (changed) {
        QW_MAIN::RedrawView(3, false);
        QW_MAIN::RedrawAllViews();
    }
}

void RunThumbnailDialog(Form& dialog, const QString& place, const std::function<bool()>& confirmed,
                        const std::function<void()>& apply) {
    // Recording opens before the dialog and closes after apply, so everything confirmed falls
    // within one undo entry.
    Undo().BeginRecording(32767, QStringLiteral("サムネイル用一括設定"),
                          QStringLiteral("サムネイル用一括設定:") + place);
    dialog.ShowModal(MainWindowForm::InstanceIfLoaded());
    if (confirmed()) {
        apply();
        Undo().EndRecording();
    } else {
        Undo().CancelRecording();
    }
    // Unloaded after confirmed and apply have run, since both may still read the form.
    dialog.UnloadWithMode(vbFormCode, false);
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RefreshAllViews();
}

} // namespace tessaline

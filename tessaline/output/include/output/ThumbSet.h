// ThumbSet: prepares the scene for a palette thumbnail in one step: the perspective pane at the
// thumbnail ratio (100 by 63), a fixed camera preset turned about the model, a plain background
// colour, the lights reset, the light of the thumbnail's part switched. Init reads what the
// scene already has, so ApplySettings changes only what differs.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>
#include <functional>

namespace tessaline {

class ThumbSet {
public:
    struct CameraPreset {
        float elevation, direction, fov;
    };
    // "斜め右前から", "斜め左前から", "正面から", "下から".
    static constexpr CameraPreset kCameras[4] = {{16, -60, 40}, {16, 240, 40}, {0, 270, 40}, {-25, -30, 40}};
    // Red 128 green 128 blue 255, and red 0 green 128 blue 192 (&HBBGGRR).
    static constexpr int32_t kBackColors[2] = {128 + 128 * 256 + 255 * 65536, 0 + 128 * 256 + 192 * 65536};
    static constexpr int32_t kNone = 99;

    // True when the pane of that size is not a whole multiple of 100 by 63.
    static bool SizeNeedsChange(int32_t width, int32_t height);
    // The part a thumbnail is taken of: the part of a multiple selection, else the selected
    // part, else the current level part.
    static int32_t ThumbnailPart();

    void Init(int32_t part, int32_t width, int32_t height);
    // Applies what is chosen; true when anything changed (the panes are then redrawn).
    bool ApplySettings();
    // The perspective pane and then all panes drawn again when a step changed the scene.
    static void RedrawWhenChanged(bool changed);

    // The steps of ApplySettings, each true when it changed the scene. The camera is turned to
    // the given preset table's entry (the presets above unless told).
    bool ApplySize();
    bool ApplyCamera(const CameraPreset (&presets)[4] = kCameras);
    bool ApplyBackColor();
    bool ResetLights();
    bool ApplyPartsLight();
    // The light's part, when it has one, no longer carries it, so the light can be deleted.
    static void UnlinkLightParts(int32_t light);

    bool NeedSizeChange() const { return needSizeChange_; }
    bool IsLightParts() const { return isLightParts_; }
    int32_t CurrentCamera() const { return currentCamera_; }
    int32_t CurrentColor() const { return currentColor_; }
    int32_t LightPart() const { return lightPart_; }
    int32_t CurrentSwitch() const { return currentSwitch_; }

    bool SizeChangeChecked = false;
    bool CameraChangeChecked = false;
    bool BackColorChangeChecked = false;
    bool InitLightChecked = false;
    int32_t CameraViewOption = -1;
    int32_t BackColorOption = 0;
    bool LightPartsSwitch = true;

private:
    int32_t part_ = -1, width_ = 100, height_ = 100;
    bool needSizeChange_ = true, isLightParts_ = false, initialised_ = false;
    int32_t lightPart_ = -1, currentCamera_ = kNone, currentColor_ = kNone, currentSwitch_ = -1;
};

// A thumbnail settings dialog shown modally over the main window as one undo record
// "サムネイル用一括設定" (the record's place "サムネイル用一括設定:<place>"): when `confirmed`
// says so, `apply` sets the scene and the record is kept, else it is cancelled. The dialog is
// unloaded after, the undo menus updated and the views refreshed.
void RunThumbnailDialog(Form& dialog, const QString& place, const std::function<bool()>& confirmed,
                        const std::function<void()>& apply);

} // namespace tessaline

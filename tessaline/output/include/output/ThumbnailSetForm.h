// "サムネイル用一括設定": prepares the scene for the thumbnails of saved parts in one step and one
// undo record: the perspective pane's size, a fixed camera preset, a plain background colour,
// the lights reset and the light switch of the thumbnail part.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tessaline {

class ThumbnailSetForm : public Form, public DefaultInstance<ThumbnailSetForm> {
public:
    ThumbnailSetForm();
    static void Execute();

    struct CameraPreset {
        float elevation, direction, fov;
    };
    static constexpr CameraPreset kCameras[4] = {{16, -60, 40}, {16, 240, 40}, {0, -90, 40}, {-25, -30, 40}};
    static constexpr int32_t kBackColors[2] = {128 + 128 * 256 + 255 * 65536, 0 + 128 * 256 + 192 * 65536};

    QLabel* Label1 = nullptr;
    QCheckBox* SizeCheck = nullptr;
    QCheckBox* CameraCheck = nullptr;
    QCheckBox* BkColCheck = nullptr;
    QCheckBox* Light1stCheck = nullptr;
    QCheckBox* LightOnCheck = nullptr;
    ControlArray<QRadioButton> CameraView, anime;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    int32_t InitialCamera() const { return initialCamera_; }
    int32_t InitialBackground() const { return initialBack_; }
    int32_t LightPart() const { return lightPart_; }
    void LoadCurrentSettings();
    bool ApplySettings();

protected:
    void CreateControls() override;

private:
    void InitPresets();
    bool ApplySize();
    bool ApplyCamera();
    bool ApplyBackColor();
    bool ResetLights();
    bool ApplyPartsLight();
    int32_t initialCamera_ = 99, initialBack_ = 99, lightPart_ = -1, initialSwitch_ = -1;
    bool confirmed_ = false;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "サムネイル用一括設定(&T)...".
void ThumbnailMenu_Click();
} // namespace tessaline::MainWindow

// "サムネイル用一括設定": prepares the scene for the thumbnails of saved parts in one step and one
// undo record: the perspective pane's size, a fixed camera preset, a plain background colour,
// the lights reset and the light switch of the thumbnail part.
#pragma once

#include "output/ThumbSet.h"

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

    // The captions' presets: elevation, direction and view angle.
    static constexpr ThumbSet::CameraPreset kCameras[4] = {
        {16, -60, 40}, {16, 240, 40}, {0, -90, 40}, {-25, -30, 40}};
    static constexpr const auto& kBackColors = ThumbSet::kBackColors;

    QLabel* Label1 = nullptr;
    QCheckBox* SizeCheck = nullptr;
    QCheckBox* CameraCheck = nullptr;
    QCheckBox* BkColCheck = nullptr;
    QCheckBox* Light1stCheck = nullptr;
    QCheckBox* LightOnCheck = nullptr;
    ControlArray<QRadioButton> CameraView, anime;
    QPushButton* OKCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    int32_t InitialCamera() const { return set_.CurrentCamera(); }
    int32_t InitialBackground() const { return set_.CurrentColor(); }
    int32_t LightPart() const { return set_.LightPart(); }
    void LoadCurrentSettings();
    bool ApplySettings();

protected:
    void CreateControls() override;

private:
    void InitPresets();
    // The steps of ApplySettings, in their order; each true when it changed the scene.
    bool ApplySize();
    bool ApplyCamera();
    bool ApplyBackColor();
    bool ResetLights();
    bool ApplyPartsLight();
    ThumbSet set_;
    bool confirmed_ = false;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "サムネイル用一括設定(&T)...".
void ThumbnailMenu_Click();
} // namespace tessaline::MainWindow

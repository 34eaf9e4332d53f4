// "パース図をサムネイルの比率にする": brings the perspective pane to the palette thumbnail's
// ratio in one undo record, optionally turning the camera to a preset and setting a preset
// background colour.
#pragma once

#include "output/ThumbSet.h"

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <cstdint>

class PictureBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tessaline {

class ThumbnailUserSet : public Form, public DefaultInstance<ThumbnailUserSet> {
public:
    ThumbnailUserSet();
    // -1 when the settings were applied (OK), 0 when cancelled.
    static int16_t Execute();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* CameraCheck = nullptr;
    ControlArray<QRadioButton> CameraView;
    ControlArray<PictureBox> CameraImage;
    QLabel* PalImage = nullptr;
    QCheckBox* BkColCheck = nullptr;
    QPushButton* OkCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void OKCmd_Click();
    void CancelCmd_Click();
    void CameraImage_Click(int16_t index);

protected:
    void CreateControls() override;

private:
    void Prepare(ThumbSet& set);
    int16_t result_ = 0;
};

} // namespace tessaline

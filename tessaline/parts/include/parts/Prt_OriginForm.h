// "パーツ配置基準点設定": makes the centre, plus end or minus end of a part's bounding box its
// origin, axis by axis, by shifting its shapes and child parts; the part's own position stays,
// so its geometry moves in the scene. The choices are remembered under "Environment".
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <array>
#include <cstdint>

class QComboBox;
class QPushButton;

namespace tessaline {

class Prt_OriginForm : public Form, public DefaultInstance<Prt_OriginForm> {
public:
    Prt_OriginForm();
    // -1 for a negative part, 1 after OK, 0 otherwise.
    static int16_t Execute(int32_t idParts);
    static void ApplyBasePoint(int32_t part, int choiceX, int choiceY, int choiceZ);
    static void RoundPartSize(int32_t part);
    void LoadAdjustTypes();
    void SaveAdjustTypes();

    ControlArray<QComboBox> AdjustCombo;
    QPushButton* OKCmd = nullptr;
    QPushButton* PreviewCmd = nullptr;
    QPushButton* RestoreCmd = nullptr;
    QPushButton* CancelCmd = nullptr;

    void PreviewCmd_Click();
    void RestoreCmd_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;

private:
    void BeginUndoRecord();
    void CloseUndoRecord(bool ok);
    int32_t part_ = -1;
    std::array<int, 3> choice_{};
    bool ok_ = false;
};

} // namespace tessaline

// "パーツ描画方法設定": how the engine draws one part (own colours, as its level, translucent,
// grey, glowing, inverted, wire frame, hidden for now, or for now in a colour index), and the
// engine-wide switch that makes per-part draw types count.
#pragma once

#include <qtforms/Form.h>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class PartsDrawTypeDialog : public Form, public DefaultInstance<PartsDrawTypeDialog> {
public:
    PartsDrawTypeDialog();
    // -1 after OK (the values applied), 0 otherwise.
    static int16_t Execute(int32_t part);
    void LoadDrawType();
    void ApplyDrawType();
    // The draw type of each list item; item 1 takes the typed colour index.
    static int32_t ItemDrawType(int index, int32_t colourIndex);

    // The captions: the engine-wide switch (Label3), the part's settings (Label4), the draw
    // method (Label1) and the colour index (Label2).
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* EnableCheck = nullptr;
    QComboBox* DrawTypeCombo = nullptr;
    QLineEdit* ColorIndexText = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void CreateControls() override;

private:
    int32_t part_ = -1;
    int16_t result_ = 0;
};

} // namespace tessaline

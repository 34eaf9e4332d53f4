// The light fields of the older part-light parameters: their enabled states and the colour
// list's entries as 00BBGGRR words.
#include "parts/PRT_ALOC.h"

#include "parts/Prt_3DTXParamSetForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <array>

namespace tessaline::PRT_ALOC {

// The bytes read blue, green, red from the top: index 0 gives 0x80C0EE, which is red EE, green C0,
// blue 80. The top byte of a colour is zero, so -1 can't be mistaken for one.
int32_t LightColorFromIndex(int32_t index) {
    static constexpr std::array<int32_t, 15> kColours = {
        0x80C0EE, 0xE6E6CC, 0x80C0F0, 0x4080F5, 0x3340FA, 0x4080F5, 0x80C0F0, 0xC0E6EB,
        0xFFFFFF, 0xE6E6CC, 0xEBCCB3, 0xF0B399, 0xF58080, 0xFA4D4D, 0xFF3333};
    // Entries without a colour of their own ("ユーザ設定" and beyond) answer -1.
    return index >= 0 && index < static_cast<int32_t>(kColours.size())
               ? kColours[static_cast<size_t>(index)]
               : -1;
}

void EnableLightControls(int16_t enabled) {
    Prt_3DTXParamSetForm& f = Prt_3DTXParamSetForm::Instance();
    f.Load();
    const bool e = enabled != 0;
    f.LightChk->setChecked(e);
    f.Frame3->setEnabled(e);
    f.Frame4->setEnabled(e);
    // Labels 0 to 9 first follow the general state; labels 2, 5, 6, 8 and 9 are narrowed again
    // below, so this loop has to run before those steps.
    for (int16_t i = 0; i < 10; ++i)
        f.LightLbl(i).setEnabled(e);
    for (QWidget* w : std::initializer_list<QWidget*>{f.LightNameText, f.LightColorCmb, f.LightPalletCmd,
                                                      &f.LightKndOpt(0), &f.LightKndOpt(1)})
        w->setEnabled(e);
    // The length field needs enabled to be exactly -1 as well as option 1. A value of 1 switches
    // on the general fields but leaves this one off.
    const bool line = enabled == -1 && f.LightKndOpt(1).isChecked();
    f.LightLbl(2).setEnabled(line);
    f.LengthText->setEnabled(line);
    f.LightRadioCmb->setEnabled(e);
    f.LightRadioSld(0).setEnabled(e);
    f.LightRadioText(0).setEnabled(e);
    // Entry 1 of the combo opens the second and third sliders with their texts and labels, again
    // for an enabled value of -1 alone.
    const bool spot = enabled == -1 && f.LightRadioCmb->currentIndex() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{&f.LightLbl(5), &f.LightRadioSld(1), &f.LightRadioText(1),
                                                      &f.LightLbl(8), &f.LightLbl(6), &f.LightRadioSld(2),
                                                      &f.LightRadioText(2), &f.LightLbl(9)})
        w->setEnabled(spot);
}

} // namespace tessaline::PRT_ALOC

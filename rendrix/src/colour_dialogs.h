// The two colour-correction dialogs of the finished picture: brightness and contrast
// (`CContrastDlg`) and hue, lightness and saturation (`CLuminousityDlg`). Each works from a source
// copy of the pixel bits into the shown bits; "プレビュー(&P)" and OK apply, and the frame puts the
// source back on cancel.
#pragma once

#include "classlib/TemplateDialog.h"
#include "colour_correction.h"

#include <functional>
#include <vector>

namespace rendrix {

// Sliders with their value fields, ranges checked when a field is left.
class ColourSliderDialog : public classlib::TemplateDialog {
public:
    struct Pair {
        int slider, edit, range, tick;
    };
    ColourSliderDialog(const classlib::DialogTemplate& t, std::vector<Pair> pairs,
                       const PictureBits& picture, const uint8_t* source, uint8_t* target,
                       std::function<void()> repaint, QWidget* parent);

    // The current values, in the order of the pairs.
    std::vector<int> values;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    virtual void Apply() = 0;

    PictureBits picture_;
    const uint8_t* source_;
    uint8_t* target_;

private:
    bool ReadFields();
    void Preview();
    std::vector<Pair> pairs_;
    std::function<void()> repaint_;
    bool closing_ = false;
};

class CContrastDlg : public ColourSliderDialog {
public:
    static constexpr int IDD = 150;
    CContrastDlg(const PictureBits& picture, const uint8_t* source, uint8_t* target,
                 std::function<void()> repaint, QWidget* parent = nullptr);

protected:
    void Apply() override;
};

class CLuminousityDlg : public ColourSliderDialog {
public:
    static constexpr int IDD = 151;
    CLuminousityDlg(const PictureBits& picture, const uint8_t* source, uint8_t* target,
                    std::function<void()> repaint, QWidget* parent = nullptr);

protected:
    void Apply() override;
};

} // namespace rendrix

// The text input dialog: the text to place and its font, size, colour, angle and style boxes.
// The text input tool fills it from its template text and writes the values back on OK.
#pragma once

#include "polyplug/controls.h"

#include <string>

namespace polyplug {

class mdString;

class mdStringDialog : public mdDataDialog {
public:
    static constexpr int IDD = 132;

    explicit mdStringDialog(QWidget* parent = nullptr);

    std::string m_text;
    std::string m_fontName;
    std::int32_t m_italic = 0;
    std::int32_t m_bold = 0;
    std::int32_t m_underline = 0;
    double m_angle = 0.0;
    double m_size = 0.0;
    std::uint32_t m_color = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    static classlib::DialogTemplate Template();
};

// The text input tool's round trip: fills the dialog from the template text and the tool's
// height, and on OK adds the text to the history and writes text, font, style, alignment
// (centre, middle), angle, colour and height (size × 100) back. Answers the dialog's code.
int EditTextTemplate(mdStringDialog& dialog, mdString& templateText, double& height);

} // namespace polyplug

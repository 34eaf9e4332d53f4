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
    mdStringDialog(const classlib::DialogTemplate& dialogTemplate, QWidget* parent);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The fields of the text dialog; the text's length is checked when asked.
    void ExchangeText(CDataExchange& dx, bool checkText);
    static classlib::DialogTemplate Template();
};

// The property dialog of one text: the text dialog under its own caption.
class mdSingleStrChangeDialog : public mdStringDialog {
public:
    explicit mdSingleStrChangeDialog(QWidget* parent = nullptr);
};

// The property dialog of several texts: a change box beside each of text, font, size, colour,
// angle and the style boxes; the text is checked only when it is to change.
class mdMultiStrChangeDialog : public mdStringDialog {
public:
    explicit mdMultiStrChangeDialog(QWidget* parent = nullptr);

    // The initialisation the text dialogs share: the history, font, size and angle combos
    // (1004, 1017, 1005, 1007), then the dialog's data exchange into the controls; answers
    // true.
    static bool InitTextDialog(mdDataDialog& dialog);

    std::int32_t m_setText = 0, m_setFont = 0, m_setSize = 0, m_setColor = 0, m_setAngle = 0,
                 m_setStyle = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

// The text input tool's round trip: fills the dialog from the template text and the tool's
// height, and on OK adds the text to the history and writes text, font, style, alignment
// (centre, middle), angle, colour and height (size × 100) back. Answers the dialog's code.
int EditTextTemplate(mdStringDialog& dialog, mdString& templateText, double& height);

} // namespace polyplug

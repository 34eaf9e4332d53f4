// The coordinate entry dialog: the user types a point as two numbers instead of clicking it,
// as absolute coordinates or as an offset from the last point.
#pragma once

#include "polyplug/controls.h"

#include <string>

namespace polyplug {

class mdPositionDialog : public mdDataDialog {
public:
    static constexpr int IDD = 168;

    explicit mdPositionDialog(QWidget* parent = nullptr);

    double x = 0.0;
    double y = 0.0;
    // Empty shows the default title.
    std::string title;

protected:
    bool OnInitDialog() override;
    // Both values between −1000000 and 1000000.
    void DoDataExchange(CDataExchange& dx) override;

private:
    static classlib::DialogTemplate Template();
};

} // namespace polyplug

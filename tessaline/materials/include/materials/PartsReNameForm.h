// PartsReNameForm: renames a palette file, or a colour in use by the model. The caller runs
// InitDialog or InitUsedColDialog, which load the form, then shows it modally.
#pragma once

#include <qtforms/Form.h>

#include <QString>

#include <cstdint>

namespace tessaline {

class PartsReNameForm : public Form, public DefaultInstance<PartsReNameForm> {
public:
    PartsReNameForm();
    // least form: the rename form is not built; neither call loads it, so nothing is shown.
    // Owner: materials/, the material dialogs (PartsReNameForm).
    void InitDialog(int16_t paletteType, const QString& folder, const QString& fileName);
    void InitUsedColDialog(int16_t paletteType, int32_t selectedItem);
};

} // namespace tessaline

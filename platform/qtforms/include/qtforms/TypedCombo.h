// An editable combo box whose typed text stays the user's text.
#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QObject;

namespace rt {

// Makes the combo box editable as the suite's combo boxes are: Enter adds no entry to the list,
// nothing completes a name being typed, and finishing the typing (Enter, or leaving the box)
// chooses no entry, not even one whose text was typed. `click` runs, trapped under `place`, only
// for a choice the user makes from the list (the drop-down list, the arrow keys). Call it before
// connecting to the box's edit.
void MakeTypedCombo(QComboBox& combo, const QObject* context, const QString& place,
                    std::function<void()> click);

} // namespace rt

// The parts list answered as a user answers it: a click on the part's line, then OK.
#pragma once

#include "parts/PartsListForm.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace tessaline::testing {

// False when the list holds no line of the part (nothing is clicked then).
inline bool ClickPartInList(PartsListForm& list, int32_t part) {
    for (size_t row = 0; row < list.LineParts.size(); ++row)
        if (list.LineParts[row] == part) {
            QListWidgetItem* item = list.PartsList->item(int(row));
            QTest::mouseClick(list.PartsList->viewport(), Qt::LeftButton, {},
                              list.PartsList->visualItemRect(item).center());
            QTest::mouseClick(&list.Command(1), Qt::LeftButton);
            return true;
        }
    return false;
}

} // namespace tessaline::testing

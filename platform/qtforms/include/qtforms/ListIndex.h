// The entry a list box has selected, as its ListIndex gives it.
#pragma once

class QListWidget;

namespace rt {

// The row of the list's selected entry, -1 when none is. A row the list only holds the
// keyboard's focus on (a list tabbed into makes its first row current without selecting it, and
// Ctrl with a click takes the selection off a row and leaves it current) is no selection.
int ListIndex(const QListWidget& list);

} // namespace rt

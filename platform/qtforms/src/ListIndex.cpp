#include "qtforms/ListIndex.h"

#include <QListWidget>

namespace rt {

int ListIndex(const QListWidget& list) {
    const QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? list.currentRow() : -1;
}

} // namespace rt

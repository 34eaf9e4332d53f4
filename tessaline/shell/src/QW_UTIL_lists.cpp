/*
 * Gives all entries of a list the width of its widest text, so that long entries can be scrolled
 * into view.
 */
#include "shell/QW_UTIL_lists.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace tessaline::QW_UTIL {

int SetListBoxHorizontalExtent(QListWidget& list) {
    const QFontMetrics metrics(list.font());
    int widest = 0;
    for (int i = 0; i < list.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list.item(i)->text() + u' '));
    // The margins the list draws around an entry's text.
    const int margins =
        2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    // A second pass is needed because the widest text is known only after all are measured. The
    // returned width leaves the margins out.
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setSizeHint(QSize(widest + margins, list.sizeHintForRow(i)));
    return widest;
}

} // namespace tessaline::QW_UTIL

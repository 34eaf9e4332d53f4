// The progress window of an internet search: it fetches the thumbnails of the data-center hits
// one by one and writes each one's path as a line of the internet result list, until all are
// written or the user cancels.
#pragma once

#include <QStringList>

#include <cstdint>

namespace tessaline::Srch_Progress {
// Runs the window modally over the main window for `hits` hits, appending to `lines`.
// least form: the progress window is not built yet; it fetches and appends nothing. Owner: the
// catalogue search dialog and its progress window.
void SearchingProgressStart(int32_t hits, QStringList& lines);
} // namespace tessaline::Srch_Progress

// Data dragged from other programs, as the palette's item area and favourites and the panes read
// it: what kind of drop it is, its address and its usable files.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QMimeData;

namespace tessaline::MainWindow {

// Drop kinds of outside data: 0 nothing usable, 1 web address, 2 file list, 3 text.
constexpr int16_t kOleNone = 0, kOleUrl = 1, kOleFiles = 2, kOleText = 3;
int16_t GetOleDropKind(const QMimeData* data);
// The dragged address ("text/x-moz-url", or an http entry of "text/uri-list"); empty when none.
QString GetDroppedUrl(const QMimeData* data);
// Whether the data carries an address at all, however short.
bool HasUrl(const QMimeData* data);
// The local files among the "text/uri-list" entries, as paths.
QStringList FileEntries(const QMimeData* data);
// The usable files of a dropped list: the models, else the images (the first only unless
// multiple), else the colours (one entry, perhaps empty, unless multiple).
void ListDroppedFiles(bool multiple, const QMimeData* data, int16_t& count, QStringList& files);

} // namespace tessaline::MainWindow

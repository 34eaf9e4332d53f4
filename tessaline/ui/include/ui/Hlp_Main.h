// The help menu's documents and the maker's web pages, opened from their files in the install
// folder with the user's program.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::Hlp_Main {

// The shortcut file of a web page index (0, 2, 6, 10, 11 and the other services 1, 3, 5);
// empty for the album login (4) and for indexes without a page.
QString WebPageFile(int16_t index);
// Opens the shortcut file of the page; indexes without a page do nothing.
void OpenWebPage(int16_t index);
// Opens help document 0 (the user's manual), 1 (the reference manual) or 2 (the glossary) from
// the install folder's help folder; a missing file is reported.
// least form: the documents open with the user's program; no reader check. Owner: ui/, the
// help module.
void OpenHelpDocument(int16_t index);

} // namespace tessaline::Hlp_Main

namespace tessaline::MainWindow {
// The data-center connection page (web page 11).
void OpenDataCenterPage();
} // namespace tessaline::MainWindow

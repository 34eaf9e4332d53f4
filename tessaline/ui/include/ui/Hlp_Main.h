// The help menu's documents and the maker's web pages, opened from their files in the install
// folder with the user's program.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::Hlp_Main {

// The shortcut file of a web page index (0 to 3, 5, 6, 10 and 11); empty for the album login (4)
// and for indexes without a page.
QString WebPageFile(int16_t index);
// What the message panel shows before the page of the index opens; empty without a page.
QString WebPageStatus(int16_t index);
// The address of an internet shortcut: the "URL" of its "[InternetShortcut]" section. Only web
// addresses (http, https) are answered; anything else, a missing file or key, gives empty, so a
// shortcut can never make the opener start a local program or file.
QString ShortcutAddress(const QString& shortcutFile);
// Shows the page's status text, then opens the address of its shortcut; index 4 logs in to the
// album service instead. Indexes without a page do nothing. A shortcut without a web address
// opens nothing and says so (NoAddressText); an opener that cannot show the page, as on a
// desktop without a browser, is reported when it ends (NoBrowserText).
void OpenWebPage(int16_t index);
// How the messages name the page of an index ("サポート情報ページ").
QString WebPageName(int16_t index);
QString NoAddressText(int16_t index);
QString NoBrowserText(int16_t index, const QString& address);
// Opens help document 0 (the user's manual), 1 (the reference manual) or 2 (the glossary) from
// the install folder's help folder; a missing file is reported, and so is a document no program
// could be started for.
void OpenHelpDocument(int16_t index);

} // namespace tessaline::Hlp_Main

namespace tessaline::MainWindow {
// The data-center connection page (web page 11).
void OpenDataCenterPage();
} // namespace tessaline::MainWindow

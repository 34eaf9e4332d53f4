// The item list pages of the data management dialogs: the service's list reply put into the
// host product's HTML templates (base folder + "/colexport/html": "index.dat" the page,
// "table.dat" one row, "tableIL.dat" the row of the illustration host, "error.dat" the page of a
// failed request) and written into the dialog's browser control. Values from the reply are
// escaped, so an item's name is shown as text and never taken as markup.
#pragma once

#include <string>

namespace colexport {

class CHtmlCtrl;

// The free open area's items. Reads the host key, AppType and account of the application.
void BuildFreeAreaListPage(CHtmlCtrl& view, const std::string& baseFolder);
// The pro service's items of one folder whose area value ("free") equals `areaFlag` ("1" open,
// "0" closed).
void BuildProAreaListPage(CHtmlCtrl& view, const std::string& baseFolder,
                          const std::string& userNo, const std::string& accessCode,
                          const std::string& keyword, const std::string& areaFlag);

// The file's lines joined without their line ends; empty when it cannot be read. The host's
// templates are in the Japanese code page; a template already in UTF-8 is taken as it is.
std::string ReadTextFile(const std::string& path);
// Replaces the first occurrence of `search`, if any.
void ReplaceFirst(std::string& text, const std::string& search, const std::string& value);

} // namespace colexport

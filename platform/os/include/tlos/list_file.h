// The suite's list files (the palettes' history and search result lists): one entry a line,
// in the file's own encoding, each line ended by CR LF. Lines written on Windows by other
// programs may end in a bare LF or in CR CR LF, and are read the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The lines of a list file's text, line ends taken off, at most `limit` of them (0: all). A
// last line without its line end is a line.
std::vector<std::string> ReadListLines(std::string_view text, size_t limit = 0);

// Whether `entry` can stand as one line of a list file: it holds no CR and no LF, which would
// make it two entries (or one that reads back other than written).
bool IsListEntry(std::string_view entry);

// The text of a list file of `entries`, each ended by CR LF; entries that cannot stand as one
// line (IsListEntry) are left out.
std::string WriteListLines(const std::vector<std::string>& entries);

} // namespace platform

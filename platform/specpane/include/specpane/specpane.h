// The property window of a palette item: the library learns where the program is installed,
// from which it finds its own files.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
// The install folder (UTF-8, ending in a separator); 0, or -1 when none is given.
int32_t VDSPECPANED_SetInstallFolder(const char* folder);
// Opens an internet search for a palette item (its file's path, UTF-8) in the user's browser:
// kind 1 Yahoo!, 2 Google, 3 Rakuten. 0 when the browser was started, -1 otherwise.
int32_t VDSPECPANED_SearchWeb(int32_t kind, const char* path);
}

namespace specpane {
// The folder last given, "" before the first call.
std::string InstallFolder();
// The address SearchWeb opens; empty for an unknown kind or an empty name.
std::string SearchAddress(int32_t kind, const std::string& path);
} // namespace specpane

// The property window of a palette item: the library learns where the program is installed,
// from which it finds its own files.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
// The install folder (UTF-8, ending in a separator); 0, or -1 when none is given.
int32_t VDSPECPANED_SetInstallFolder(const char* folder);
}

namespace specpane {
// The folder last given, "" before the first call.
std::string InstallFolder();
} // namespace specpane

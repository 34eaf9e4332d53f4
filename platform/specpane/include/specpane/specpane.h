// The property window of a palette item: the library learns where the program is installed,
// from which it finds its own files; it shows a palette item's file or catalogue record in a
// small window beside the palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

extern "C" {
// Opens or updates the property window of a palette item's file (kind 1 texture, 0 parts) at the
// screen point (left, top). path (UTF-8, a buffer of capacity bytes) comes back as the window
// leaves it. 0 when shown, -1 for a bad buffer.
int32_t VDSPECPANED_ShowPropWindow(char* path, int32_t capacity, int32_t kind, int32_t left,
                                   int32_t top, int32_t reserved);
// The same from catalogue values: count texts (the comment, the name and attribute texts 1 to
// 14), each a buffer of capacity bytes handed back, and the thumbnail's handle.
int32_t VDSPECPANED_ShowPropWindowFromParam2(int32_t kind, char* const* texts, int32_t count,
                                             int32_t capacity, intptr_t thumbnail, int32_t left,
                                             int32_t top);
// Closes the property window when it is open.
int32_t VDSPECPANED_ClosePropWindow();
}

namespace specpane {
// Whether the property window is shown, and the lines it shows.
bool PropWindowShown();
std::vector<std::string> PropWindowLines();
} // namespace specpane

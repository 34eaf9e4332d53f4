// The heap in large pages: a start on a large model takes much fresh heap memory at once (the
// file's arrays on the reading threads, the meshes' arrays for their upload, the rasteriser's
// first frame), and taking it in 4 KB pages, each a fault of its own, is a good part of the
// start. The allocator takes large pages only when the environment asks for them at the
// process's start, so the program starts itself once more with that setting added.
#pragma once

#include <string>

namespace tessaline::HeapPages {

// The allocator's settings text with large heap pages asked for, from what the environment
// holds (null when unset); empty when it already names them, the user's choice kept.
std::string SettingsWithLargePages(const char* current);

// First thing in main(): starts this program again with large heap pages when the environment
// does not ask for them yet (the same process, arguments and environment otherwise), and in that
// second start gives the environment back what it held, for the programs this one starts. Returns
// when nothing is to be done or the new start failed.
void StartWithLargePages(char** argv);

} // namespace tessaline::HeapPages

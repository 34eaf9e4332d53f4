// The heap in large pages: a start on a large model takes much fresh heap memory at once (the
// file's arrays on the reading threads, the meshes' arrays for their upload, the rasteriser's
// first frame), and taking it in 4 KB pages, each a fault of its own, is a good part of the
// start. The allocator takes large pages only when the environment asks for them at the
// process's start, so the program starts itself once more with that setting added.
#pragma once

#include <cstddef>
#include <string>

namespace tessaline::HeapPages {

// The allocator's settings text with large heap pages asked for, from what the environment
// holds (null when unset); empty when it already names them, the user's choice kept.
std::string SettingsWithLargePages(const char* current);

// The bytes the system holds free in blocks of at least a large page (`largePage` bytes, made
// of pages of `pageSize`), from its free-block table (/proc/buddyinfo: a line a memory zone, the
// counts of free blocks of 1, 2, 4, ... pages); 0 for a text it does not read so.
size_t FreeInLargeBlocks(const std::string& buddyinfo, size_t pageSize, size_t largePage);

// Whether large heap pages are worth a second start under that free-block table: a large page
// the system does not hold free is made by moving pages about (compaction) while the program
// waits on the fault, which costs more than the small pages' faults save. Without a readable
// table they are asked for.
bool LargePagesWorthIt(const std::string& buddyinfo, size_t pageSize, size_t largePage);

// First thing in main(): starts this program again with large heap pages when the environment
// does not ask for them yet and the system holds enough of them free (the same process,
// arguments and environment otherwise), and in that second start gives the environment back what
// it held, for the programs this one starts. Returns when nothing is to be done or the new start
// failed.
void StartWithLargePages(char** argv);

} // namespace tessaline::HeapPages

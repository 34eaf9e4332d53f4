// Folder listings as the catalogue walks them: entries in folder name order (tlos/name_order.h),
// without "." and "..". A name starting with "." is a hidden file.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace corelink {

struct DirEntry {
    std::string name;
    bool isDir = false;
    bool hidden = false;
};

std::vector<DirEntry> ListFolder(const std::string& folder);
// The last-write time of a file; false when the file system does not report it.
bool LastWriteTime(const std::string& path, std::time_t& out);

} // namespace corelink

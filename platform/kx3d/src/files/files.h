// Shared pieces of the engine's file readers and writers.
#pragma once

#include "../document.h"

#include <string>
#include <vector>

namespace kx::files {

// Search-path stacks: kind 0 is the loader's temporary stack, kind 1 the user's list.
const std::vector<std::string>& SearchPaths(int32_t kind);
// Finds a referenced file: as given when it exists, else in `baseDir`, else in the search paths
// (kind 0 first) by its relative path and then by its bare name. "" when found nowhere.
std::string FindReferenced(const std::string& ref, const std::string& baseDir);
// `path` relative to `dir` when it lies inside it, else unchanged.
std::string RelativeTo(const std::string& path, const std::string& dir);

// The file the last save could not reference (ext-env string item).
std::string& MissingFile();

// Whole-file read with a size limit; false when missing or too large.
bool ReadAll(const std::string& path, std::string& out, size_t limit = size_t(1) << 30);

} // namespace kx::files

// Path helpers of the service client: the program's folder and the name and extension of a path.
// Paths are UTF-8 and may be written with "\" or "/" (a path from a Windows-shaped setting).
#pragma once

#include <string>

namespace colexport {

// The folder of the program file, without a trailing separator.
std::string GetModuleDirectory();
// The text after the last "." of the path; empty when there is none.
std::string GetExtension(const std::string& path);
// The part after the last separator; without keepExtension, less its extension and dot. Paths
// beyond 779 bytes are taken as their first 779 bytes, as the work buffer of the format holds.
std::string GetFileNameFromPath(const std::string& path, bool keepExtension);
// degrees / 180 * pi in single precision.
float DegToRad(float degrees);

} // namespace colexport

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
// The folder of this run's work files ("colexportData", "~colexporttmp", "~qwtmp"): a folder of
// its own in the temporary folder, made on first use, that only this user enters and that goes
// when the program ends; "" when it cannot be made. Fixed names directly in the shared temporary
// folder would be one set of files for every user and run.
std::string WorkRoot();
// degrees / 180 * pi in single precision.
float DegToRad(float degrees);

} // namespace colexport

// File helpers of the exports: whole reads, and whole atomic writes that tell the user when a
// file cannot be written (the standard file-error box) and answer false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hostkit {

bool ReadWholeFile(const std::string& path, std::string& out);
bool WriteWholeFile(const std::string& path, std::string_view data);
// A file made to be read at once and replaced (an extracted picture): created or truncated and
// written in place, without the atomic replace and the flush to disk; a failure is told as above.
bool WriteScratchFile(const std::string& path, std::string_view data);
// The text forms the blocks keep: the system code page.
std::string ToBlockText(std::string_view utf8);
std::string FromBlockText(std::string_view cp932);

} // namespace hostkit

// Registry text files (REGEDIT4) in and out, to seed the registry for a run or a test.
//
// Accepted text:
//   REGEDIT4                              first line ("Windows Registry Editor Version 5.00" too)
//   [HKEY_CURRENT_USER\Software\Key]      creates the key (HKCU, HKLM, HKCR short forms too)
//   [-HKEY_CURRENT_USER\Software\Key]     deletes the key with its subtree
//   "name"="text"   @="default"           REG_SZ; escapes \\ and \" inside the quotes
//   "name"=dword:0000000a                 REG_DWORD (up to 8 hex digits)
//   "name"=hex:01,02,ff                   REG_BINARY; hex(N): gives type N (hex(2) expandable
//                                         text, hex(7) text list); a line ending in "\"
//                                         continues on the next, which must be there
//   "name"=-                              deletes the value
//   ; comment
// The file text may be CP932 or UTF-8 (with or without a byte-order mark), or UTF-16LE behind its
// byte-order mark; it is taken as UTF-8 when it is valid UTF-8. Hex-coded text (hex(1), hex(2),
// hex(7)) is UTF-16LE under the version 5 header, as Windows exports it; under REGEDIT4 it is in
// the file's encoding, or UTF-16LE where a NUL inside a single text shows it, and a text that is
// neither is refused (never stored cut at a NUL). Line ends may be CR LF or LF. A file is checked
// whole before anything is written, so a bad file changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class RegFileEncoding { Cp932, Utf8 };

// Imports text; false with "line N: why" in *error on a bad file or a failed registry write.
bool ImportRegText(std::string_view text, std::string* error = nullptr);
bool ImportRegFile(const std::string& path, std::string* error = nullptr);

// Exports the key named by a full path ("HKEY_LOCAL_MACHINE\Software\Vardello", or a root
// alone) with its whole subtree, CR LF line ends. Cp932 fails on a name or text that it cannot
// hold; Utf8 never does.
bool ExportRegText(std::string_view keyPath, RegFileEncoding encoding, std::string& out,
                   std::string* error = nullptr);
bool ExportRegFile(const std::string& path, std::string_view keyPath, RegFileEncoding encoding,
                   std::string* error = nullptr);

} // namespace platform

// The two stored items of a floor-plan document (".zrd"): a compound file whose storage
// "VidiviWizard" holds "FILECOMMENT"/"FileComment.1" and "THUMBNAIL"/"Thumbnail.1". Each stream
// is a 32-bit little-endian length n followed by n bytes: the comment text (in the system code
// page, as the floor-plan program writes it), or a complete Windows bitmap file. These functions
// move the bytes as stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dlgkit {

// The n bytes of the stream; false when the file, a storage or the stream is missing, or the
// length passes the stream's end.
bool ReadZrdItem(const std::string& path, const char* storage, const char* stream,
                 std::string& out);
// The same from a compound file held in memory.
bool ReadZrdItemFromMemory(const std::vector<uint8_t>& block, const char* storage,
                           const char* stream, std::string& out);

// Writes a new floor-plan document with these items (an empty thumbnail leaves its storage
// out); the tests' fixtures and the sample data are made this way.
bool WriteZrd(const std::string& path, const std::string& comment, const std::string& bitmapFile);
bool WriteZrdToMemory(std::vector<uint8_t>& block, const std::string& comment,
                      const std::string& bitmapFile);

} // namespace dlgkit

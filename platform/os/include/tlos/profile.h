// Private-profile (ini) files with the Windows rules, shared with programs that hand such files
// back and forth.
//
// Reading. Section and key names compare without regard to ASCII case, trimmed of blanks and
// tabs on both sides (the caller's as the file's); values are trimmed too; a value enclosed in one
// pair of matching quotes (' or ") loses them; the first matching section and, in it, the first
// matching key count. The lines before the first section header are the section "". A line
// beginning with ";" is an ordinary line to the lookups (a key ";x" is found); only the lists of
// key names and section lines leave such lines out, as comments. A missing file reads as an empty
// one. The default is used without its trailing blanks and with the same quote rule.
//
// Writing. The whole file is read, changed and written back atomically under an exclusive lock,
// so that two programs writing one file never lose each other's changes and a reader never sees
// half a file. Every line the change does not touch keeps its bytes and place; a changed key keeps
// the case of its name as written in the file; a new key goes after the last non-blank line of its
// section; a new section goes at the end. A null value deletes the key, a null key the section
// (every section of that name). The file is created on the first write that changes something (its
// folder must exist). On disk the text is CP932 with CR LF line ends; a name or value that CP932
// cannot hold fails the write.
//
// Text in and out is UTF-8. The Win32-shaped calls fill a caller's buffer: `size` is its capacity
// in bytes, the result the number of bytes copied without the terminating NUL; a value that does
// not fit is cut on a character boundary; a list (section names, key names, section lines) is a
// sequence of NUL-terminated strings ended by a further NUL, and one that does not fit ends with
// its last string cut and two NULs, the result being size - 2. The std::string calls return
// everything, or, given a capacity, exactly what a Windows caller with an ANSI buffer of that many
// bytes would see (counted in CP932 bytes).
//
// Every call reads the file afresh (no cache), so a program sees another's write at once. Threads
// may call at once; writers in one process serialise on the same lock as writers elsewhere.
// IniFileView is the one exception: the file read once, for a reader asking many keys in a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace profile {
class Doc;
}

// section null: the names of all sections. key null: the key names of the section (the default
// when it has none). Otherwise the key's value, or the default.
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                                 uint32_t size, const char* file);
// The key's value as an integer: an optional sign, then decimal digits, or hexadecimal ones after
// "0x"; the rest is ignored and a value without digits is 0. The default when the key is missing
// or empty.
int32_t GetPrivateProfileInt(const char* section, const char* key, int32_t def, const char* file);
// The lines of a section as "key=value" (or the bare text of a line without "="), as a list.
uint32_t GetPrivateProfileSection(const char* section, char* buf, uint32_t size, const char* file);
uint32_t GetPrivateProfileSectionNames(char* buf, uint32_t size, const char* file);
// False when section is null, the text cannot be written in CP932 or the file cannot be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);
// Replaces the body of the section with the lines of a double-NUL list ("key=value\0...\0\0");
// a null list deletes the section.
bool WritePrivateProfileSection(const char* section, const char* lines, const char* file);

// The convenient calls. `capacity` 0 means no limit.
std::string IniGetString(std::string_view file, std::string_view section, std::string_view key,
                         std::string_view def = {}, std::size_t capacity = 0);
int32_t IniGetInt(std::string_view file, std::string_view section, std::string_view key,
                  int32_t def = 0);
std::vector<std::string> IniSectionNames(std::string_view file);
std::vector<std::string> IniKeyNames(std::string_view file, std::string_view section);
std::vector<std::string> IniSection(std::string_view file, std::string_view section);
bool IniWriteString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value);
bool IniDeleteKey(std::string_view file, std::string_view section, std::string_view key);
bool IniDeleteSection(std::string_view file, std::string_view section);
bool IniWriteSection(std::string_view file, std::string_view section,
                     const std::vector<std::string>& lines);

// A file read once: its lookups answer what IniGetString and IniGetInt answer for the file as it
// was when the view was made, without reading it again (a missing file reads as an empty one).
class IniFileView {
public:
    explicit IniFileView(std::string_view file);
    ~IniFileView();
    IniFileView(const IniFileView&) = delete;
    IniFileView& operator=(const IniFileView&) = delete;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view def = {}, std::size_t capacity = 0) const;
    int32_t GetInt(std::string_view section, std::string_view key, int32_t def = 0) const;

private:
    std::unique_ptr<const profile::Doc> doc_;
};

} // namespace platform

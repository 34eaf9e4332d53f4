// mdRegEx: small registry reads and writes that take a do-it flag, so that a chain of calls can
// run on after a key failed to open, and the reversible scrambler that keeps stored user names
// and passwords out of plain sight in the registry. Renderlink, Colexport and Depotclient carry
// the same class, so the scrambler's settings must stay as they are here.
//
// The scrambler is an obfuscation, not encryption: anyone with this code can undo it. It exists
// so that a proxy or service password is never written or shown as typed.
#pragma once

#include <tlos/registry.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corelink {

using platform::HKEY;

// Results of the scrambler.
inline constexpr int32_t kScrambleOk = 0;
inline constexpr int32_t kScrambleNoOutput = -1;
inline constexpr int32_t kScrambleNoInput = -2;
inline constexpr int32_t kScrambleEmptyInput = -3;
inline constexpr int32_t kScrambleTooLong = -4;

class mdRegEx {
public:
    mdRegEx() = default;
    virtual ~mdRegEx() = default;

    // The key's default value (at most 259 bytes); 0 or the open's error code. On a failed read
    // of an opened key the output is emptied; on a failed open it is left alone.
    int32_t GetRegKey(HKEY root, std::string_view subKey, std::string& out) const;

    int32_t GetRegInt(HKEY key, std::string_view name, int32_t def, bool flag) const;
    int32_t GetRegIntEx(HKEY key, std::string_view name, int32_t def, bool flag,
                        bool& found) const;
    // Fills `buffer` with the value (at most size - 1 bytes) or the default and returns it.
    const std::string& GetRegStr(HKEY key, std::string_view name, std::string& buffer,
                                 std::string_view def, std::size_t size, bool flag) const;
    const std::string& GetRegStrEx(HKEY key, std::string_view name, std::string& buffer,
                                   std::string_view def, std::size_t size, bool flag,
                                   bool& found) const;
    void SetRegInt(HKEY key, std::string_view name, int32_t value, bool flag) const;
    void SetRegStr(HKEY key, std::string_view name, std::string_view text, bool flag) const;
    // Open for reading / create for writing when the flag is set; the flag, or false on failure.
    bool OpenSubKey(HKEY key, std::string_view name, HKEY& out, bool flag) const;
    bool CreateSubKey(HKEY key, std::string_view name, HKEY& out, bool flag) const;

    // The scrambler. `capacity` is the caller's buffer size: a result of capacity characters or
    // more is refused (kScrambleTooLong). The two integers are ignored (callers pass 5 and 7).
    int32_t EncodeString(std::string& out, std::size_t capacity, const char* text, int32_t,
                         int32_t, int32_t& length) const;
    int32_t DecodeString(std::string& out, std::size_t capacity, const char* text, int32_t,
                         int32_t, int32_t& length) const;
};

// Shortcuts for callers that only want the text: empty on any failure.
std::string Scramble(std::string_view text, std::size_t capacity = 520);
std::string Unscramble(std::string_view text, std::size_t capacity = 520);

// One value below root\keyPath\subKey. Reads report whether the value was read; writes create
// the keys and report nothing.
void RegWriteString(HKEY root, std::string keyPath, std::string subKey, std::string name,
                    std::string text);
void RegWriteInt(HKEY root, std::string keyPath, std::string subKey, std::string name,
                 int32_t value);
bool RegReadString(HKEY root, std::string keyPath, std::string subKey, std::string name,
                   std::string def, std::string& out);
bool RegReadInt(HKEY root, std::string keyPath, std::string subKey, std::string name, int32_t def,
                int32_t& out);

} // namespace corelink

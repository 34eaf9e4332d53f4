// Remembered passwords of the suite (the services, the rendering account, the proxies, the data
// center, the album): every program reads and writes them here, and only here.
//
// A password is kept in the desktop's keyring; its registry value then holds only
// kPasswordInKeyring. Where no keyring answers, the value holds the scrambled text, as the suite
// always kept it: the scramble only keeps the text out of sight, and the user's registry file is
// readable by this user only (the keyring library says once that it is used so). A scrambled value
// found while a keyring answers moves into the keyring on its first read.
//
// No password is kept in the machine hive, which every local user reads: one asked for there is
// kept as this user's own, under the same key path of the user's root. A scrambled value that an
// earlier version left in the machine hive is read once, moved to the user's store and removed
// from the machine hive (when this user may write it).
#pragma once

#include <tlos/registry.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace corelink {

// Not a scrambled text: the scrambler's alphabet has no "<".
inline constexpr const char* kPasswordInKeyring = "<desktop keyring>";

// The password behind value `name` of root\keyPath; empty when none is kept, when its keyring
// does not answer now, or when it does not fit `capacity` (in system code page bytes, as the
// scrambler counts).
std::string ReadStoredPassword(platform::HKEY root, std::string_view keyPath, std::string_view name,
                               std::size_t capacity);

// Keeps `password` for value `name` of root\keyPath (the key is made when missing). An empty
// password, or one that does not fit `capacity`, leaves nothing behind: the value is emptied and
// the keyring's entry removed.
void WriteStoredPassword(platform::HKEY root, std::string_view keyPath, std::string_view name,
                         std::string_view password, std::size_t capacity);

// The keyring entry's name for a registry value: the value's full path, in lower case, as the
// registry compares names.
std::string StoredPasswordEntry(platform::HKEY root, std::string_view keyPath,
                                std::string_view name);

} // namespace corelink

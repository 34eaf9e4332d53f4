#include "corelink/stored_password.h"

#include "corelink/mdRegEx.h"

#include <tlkeyring/keyring.h>

namespace corelink {

namespace {

using platform::keyring::Result;

std::string RootName(platform::HKEY root) {
    switch (root) {
    case platform::HKEY_CURRENT_USER:
        return "hkey_current_user";
    case platform::HKEY_LOCAL_MACHINE:
        return "hkey_local_machine";
    case platform::HKEY_CLASSES_ROOT:
        return "hkey_classes_root";
    default:
        return "hkey_" + std::to_string(root);
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The key path as the registry sees it: pieces between "\", empty ones dropped.
std::string CleanPath(std::string_view path) {
    std::string out, piece;
    auto flush = [&] {
        if (piece.empty())
            return;
        if (!out.empty())
            out += '\\';
        out += piece;
        piece.clear();
    };
    for (char c : path) {
        if (c == '\\')
            flush();
        else
            piece += c;
    }
    flush();
    return out;
}

} // namespace

std::string StoredPasswordEntry(platform::HKEY root, std::string_view keyPath,
                                std::string_view name) {
    const std::string path = CleanPath(keyPath);
    return RootName(root) + "\\" + Lower(path) + (path.empty() ? "" : "\\") + Lower(name);
}

std::string ReadStoredPassword(platform::HKEY root, std::string_view keyPath, std::string_view name,
                               std::size_t capacity) {
    const std::string stored = platform::RegGetString(root, keyPath, name);
    if (stored.empty())
        return {};
    const std::string entry = StoredPasswordEntry(root, keyPath, name);
    if (stored == kPasswordInKeyring) {
        std::string password;
        if (platform::keyring::Read(entry, password) != Result::kOk)
            return {};
        // Kept only when it fitted, but the keyring is the user's to edit.
        return Scramble(password, capacity).empty() ? std::string() : password;
    }
    const std::string password = Unscramble(stored, capacity);
    if (!password.empty() && platform::keyring::Write(entry, password) == Result::kOk)
        platform::RegSetString(root, keyPath, name, kPasswordInKeyring);
    return password;
}

void WriteStoredPassword(platform::HKEY root, std::string_view keyPath, std::string_view name,
                         std::string_view password, std::size_t capacity) {
    const std::string entry = StoredPasswordEntry(root, keyPath, name);
    const std::string scrambled = password.empty() ? std::string() : Scramble(password, capacity);
    if (scrambled.empty()) {
        if (platform::RegGetString(root, keyPath, name) == kPasswordInKeyring)
            platform::keyring::Remove(entry);
        platform::RegSetString(root, keyPath, name, "");
        return;
    }
    if (platform::keyring::Write(entry, password) == Result::kOk)
        platform::RegSetString(root, keyPath, name, kPasswordInKeyring);
    else
        platform::RegSetString(root, keyPath, name, scrambled);
}

} // namespace corelink

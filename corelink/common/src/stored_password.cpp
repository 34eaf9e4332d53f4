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

namespace {

// Where a password of `root` is kept: never in the machine hive.
platform::HKEY OwnRoot(platform::HKEY root) {
    return root == platform::HKEY_LOCAL_MACHINE ? platform::HKEY_CURRENT_USER : root;
}

// Takes a value an earlier version stored in the machine hive out of it; what it held, or empty.
std::string TakeFromMachineHive(std::string_view keyPath, std::string_view name,
                                std::size_t capacity) {
    const std::string stored = platform::RegGetString(platform::HKEY_LOCAL_MACHINE, keyPath, name);
    if (stored.empty())
        return {};
    platform::RegKey key =
        platform::RegKey::Open(platform::HKEY_LOCAL_MACHINE, keyPath, platform::KEY_SET_VALUE);
    if (key.ok())
        platform::RegDeleteValue(key.get(), std::string(name).c_str());
    return stored == kPasswordInKeyring ? std::string() : Unscramble(stored, capacity);
}

} // namespace

std::string ReadStoredPassword(platform::HKEY root, std::string_view keyPath, std::string_view name,
                               std::size_t capacity) {
    if (root == platform::HKEY_LOCAL_MACHINE) {
        const std::string old = TakeFromMachineHive(keyPath, name, capacity);
        std::string own = ReadStoredPassword(OwnRoot(root), keyPath, name, capacity);
        if (own.empty() && !old.empty()) {
            WriteStoredPassword(OwnRoot(root), keyPath, name, old, capacity);
            own = old;
        }
        return own;
    }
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
    if (root == platform::HKEY_LOCAL_MACHINE) {
        TakeFromMachineHive(keyPath, name, capacity);
        root = OwnRoot(root);
    }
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

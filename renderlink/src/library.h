// The library's process state: the library object (parent window, key path) and the mark that a
// login succeeded in this process; the login flow and the dialogs of the account.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace renderlink {

struct LibraryObject {
    uint32_t parent = 0;
    std::string keyPath;
};

struct LibraryState {
    std::optional<LibraryObject> object;
    bool loggedInThisProcess = false; // never cleared while the process lives
};
LibraryState& State();

// The login flow; the buffer (null allowed) takes the 32-character key and its terminator.
int32_t LoginFlow(LibraryObject& object, char* loginKeyBuffer);

// The 32-character key of a UUID, or empty when none could be made.
std::string CreateLoginKeyText();
// True when (now - the scrambled LoginTime) / 86,400 is below 1.
bool LoginTimeRecent(int64_t now);

// The shortage dialog with needed and held points; its close code.
int ShowShortageDialog(const std::string& needed, const std::string& held);

// A point text cut two characters after its last "." (the service sends six decimals).
std::string CutPoints(const std::string& text);

} // namespace renderlink

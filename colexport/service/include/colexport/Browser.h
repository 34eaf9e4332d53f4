// Opening a page in the program registered for a file type (the help pages, the service's pages).
// The registration is read from the classes root of the registry; where the type has none, the
// desktop's own opener takes the address, as the registered program of this system.
#pragma once

#include <string>

namespace colexport {

inline constexpr int kBrowserStarted = 0;
inline constexpr int kBrowserNoRegistration = 1;
inline constexpr int kBrowserNoCommand = 2;
inline constexpr int kBrowserMissingProgram = 4;

// Starts the registered program of `extension` (".htm") with `address`; with `checkOnly`, only
// tests that its program file exists.
int OpenWithDefaultBrowser(const std::string& address, const std::string& extension,
                           bool checkOnly);
// Runs a registered command line with the address in place of its "%1" (null address: the
// program alone). The line is held to 520 bytes; a longer one, or an address holding a double
// quote (which would end its quoted word and add arguments of its own), is not run.
int RunBrowserCommand(const std::string* address, std::string command, bool checkOnly);

} // namespace colexport

// The presentation-board runner: the user picks one of the installed board programs (numbers 0
// to 2), the runner names the data folder the program reads its pictures from, and later starts
// that program. The programs are entered under HKEY_LOCAL_MACHINE
// "SOFTWARE\Vardello\Boardflyer\Applications\<number>" with "Name" and "Path"; the data folder is
// HKEY_CURRENT_USER "SOFTWARE\Vardello\Boardflyer" "DataFolder", by default "Boardflyer/Data" in
// the application data folder. Texts are UTF-8.
#pragma once

#include <cstdint>

extern "C" {
// Shows the choice (or says that no board program is installed). On a choice, `folder` receives the
// data folder (made when missing) and `name` the data name typed for program 2 (empty for the
// others), each NUL-terminated within its capacity in bytes; the result is the program's number.
// -1: cancelled, no program installed, or a text that does not fit.
int32_t RPC_SelectApplication(char* folder, int32_t folderCapacity, char* name,
                              int32_t nameCapacity, int32_t flags);
// Starts program `number` with the words of `arguments` (command-line rules) and returns at
// once: 0 started, -1 no such program or it could not be started.
int32_t RPC_RunApplication(int32_t number, const char* arguments);
}

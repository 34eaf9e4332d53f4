/*
 * Keeps one folder string in a function-local static; the setter copies into it unless given null,
 * and InstallFolder returns a copy.
 */
#include "specpane/specpane.h"

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
} // namespace

extern "C" int32_t VDSPECPANED_SetInstallFolder(const char* folder) {
    if (!folder)
        return -1;
    Folder() = folder;
    return 0;
}

namespace specpane {
std::string InstallFolder() {
    return Folder();
}
} // namespace specpane

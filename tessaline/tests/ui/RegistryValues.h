// The engine registry's values as the tests set and read them: the user's "Environment" values,
// which the program's settings keep, and the machine's program folder, where an installer points
// the "Directories" values.
#pragma once

#include <kx3d/kx3d.h>

#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>

namespace tessaline::testing {

inline void SetEnvironmentValue(const char* name, int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}

// The value, or `missing` when it is not set.
inline int32_t EnvironmentValue(const char* name, int32_t missing) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = missing;
    if (Kxi_RegCheckValue(key, name) == 0)
        Kxi_RegGetValueLong(key, name, &v);
    Kxi_RegCloseKey(key);
    return v;
}

// The machine's program, install and common data folders all at `folder`; the user's root is
// the default again afterwards.
inline void SetProgramFolder(const char* folder) {
    Kxi_RegSetDefaultRoot(0);
    const int32_t key = Kxi_RegOpenKey("Directories");
    for (const char* name : {"ProgramDir", "InstallDir", "CommonDataDir"})
        Kxi_RegSetValueString(key, name, folder);
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
}

// One machine folder value of "Directories" ("CommonDataDir", ...) at `folder`; the user's root
// is the default again afterwards.
inline void SetMachineFolder(const char* name, const char* folder) {
    Kxi_RegSetDefaultRoot(0);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueString(key, name, folder);
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
}

// The first library folder of the colour, texture and parts palettes as the installer writes
// them: the data folder's own (`dataFolder`, ending in "/"); the user's root is the default
// again afterwards.
inline void SetInstallerLibraryFolders(const QString& dataFolder) {
    Kxi_RegSetDefaultRoot(0);
    const int32_t key = Kxi_RegOpenKey("Directories");
    for (const auto& [name, sub] : {std::pair{"ColorLibDir0", "COLOR/"},
                                    std::pair{"TextureLibDir0", "TEXTURE/"},
                                    std::pair{"PartsLibDir0", "PARTS/"}})
        Kxi_RegSetValueString(key, name, QFile::encodeName(dataFolder + QLatin1String(sub)).constData());
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
}

} // namespace tessaline::testing

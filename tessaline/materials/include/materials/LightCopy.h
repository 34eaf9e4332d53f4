// Light information copied from one part file of the parts palette to another (developer
// mode): the source is remembered, the light exchange tool ("/exlight") writes the target with
// the source's lights into a temporary file, which then takes the target's place.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The tool's file name, found in the program folder or beside the program.
inline constexpr const char* kLightToolName = "kxlightx";

// Remembers folder + name as the source; always true (length is not used).
bool Kxb_GetPartsLighting(const QString& folder, const QString& name, int32_t length);
void Kxb_LightCopyClear();
bool Kxb_LightCopyFlag();
// Pastes the remembered source's lights into folder + name; always false.
bool Kxb_SetPartsLighting(const QString& folder, const QString& name);
// The tool's path, empty when it is in neither place.
QString LightToolPath();
// "~kexchng.tmp" in the program's work folder.
QString LightExchangeResultPath();

} // namespace tessaline::MainWindow

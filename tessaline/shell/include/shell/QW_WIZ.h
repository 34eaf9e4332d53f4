// QW_WIZ: the engine's plug-in and wizard tables by id.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_WIZ {
// True when the table has a name for the id; then its name and program path.
bool GetPlugInInfoById(int32_t id, QString& name, QString& program);
bool GetWizardInfoById(int32_t id, QString& name, QString& program);
} // namespace tessaline::QW_WIZ

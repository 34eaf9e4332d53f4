// DirSelectForm: the main program's folder chooser. Both calls take the starting folder in path
// (empty for none) and return 1 with the chosen folder in path, 0 when the user cancelled.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::DirSelectForm {

// An existing folder.
// least form: the common folder dialog. Owner: ui/, the folder chooser form.
int32_t GetDir(QString& path, int32_t flag);
// A folder that may be created.
// least form: the common folder dialog. Owner: ui/, the folder chooser form.
int32_t GetSaveDir(QString& path, int32_t flag);

} // namespace tessaline::DirSelectForm

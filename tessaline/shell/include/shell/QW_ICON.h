// QW_ICON: cursor files as pictures that a form or control takes as its mouse icon.
#pragma once

#include <QCursor>
#include <QString>

#include <optional>

namespace tessaline::QW_ICON {

// The cursor of a ".cur" file with its hot spot; none when the file cannot be loaded.
std::optional<QCursor> LoadCursorFile(const QString& path);

} // namespace tessaline::QW_ICON

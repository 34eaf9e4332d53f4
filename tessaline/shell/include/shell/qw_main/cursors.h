// QW_MAIN: the navigation pointers of the view panes (which cursor file the perspective pane
// and the plan and elevation panes show for the current camera and zoom modes) and the loading
// of cursor files.
#pragma once

#include <QCursor>
#include <QString>

namespace tessaline::QW_MAIN {

// Kept in the base's state (shell/ShellState.h).
struct CursorValues {
    // "3" perspective and "4" orthographic pane pointers, "10" the palette drag pointer, "-1"
    // stale.
    QString CurrentCursorKind = QStringLiteral("-1");
    // Full paths of the cursor files of the perspective pane and of the orthographic panes.
    QString PersCursorFile;
    QString OrthoCursorFile;
};

// Chooses the two files from BothViewMode, OrthogonalViewMode and PerspectiveViewMode and marks
// the pointer stale (CurrentCursorKind "-1"), so the next mouse move over a pane loads it.
void UpdateViewCursorFiles();

// The panes show the pointer of this kind now (CurrentCursorKind).
void SetCursorKind(const QString& kind);
// The panes' pointer is no longer the one CurrentCursorKind names: the next mouse move over a
// pane loads it again.
void MarkCursorStale();

// The cursor of a Windows cursor file with its hot spot; a file named without a folder is taken
// from the bitmap folder. False when the file is missing or unreadable.
bool LoadCursorFile(const QString& file, QCursor& cursor);

} // namespace tessaline::QW_MAIN

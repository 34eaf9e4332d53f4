// The open document of the main window: the preview its hand-offs prepared. Its path and comment,
// the modified count and the busy mark are the program-wide FilePath, Comment, EditFlag and
// BusyFlag (shell/globals.h).
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::Document {

// Kept in the documents folder's state (documents/DocumentsState.h).
struct DocumentValues {
    // The preview picture that the hand-offs prepared for their temporary saves, and its floor tab.
    QString PreparedSaveImage;
    int32_t PreparedSaveFloorTab = -1;
};

} // namespace tessaline::Document

// The open document of the main window: its path (empty while untitled), its comment and the
// busy mark. The modified count is the program-wide EditFlag (globals.h).
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::Document {

// Kept in the documents folder's state (documents/DocumentsState.h).
struct DocumentValues {
    QString FilePath;
    QString Comment;
    // 1 while another program or a modal operation holds the model.
    int16_t BusyFlag = 0;
    // The preview picture that the hand-offs prepared for their temporary saves, and its floor tab.
    QString PreparedSaveImage;
    int32_t PreparedSaveFloorTab = -1;
};

} // namespace tessaline::Document

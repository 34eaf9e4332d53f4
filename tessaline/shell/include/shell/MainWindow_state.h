// The window's small services that the features share: deferred messages, the product of the
// file in hand, the Ctrl-key state, hiding the window, the skinned frame and the detailed
// property display.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the base's state (shell/ShellState.h).
struct WindowValues {
    // The detail property window is shown (the registry's "PropView").
    bool DetailPropShowMode = true;
};

void DelayDispMessage(const QString& errmsg);
void DelayDispMessageClear();
void SetFileProduct(int32_t productId);
void SetCtrlKedDownMode(int16_t mode);
int16_t GetCtrlKedDownMode();
void FormHide();

// The skinned frame drawn again (the command channel asks for it); the frame's result.
int16_t FrameDraw(int32_t& wParam, int32_t& lParam);
// The detailed property display flag the property dialogs read.
void SetDetailPropShowMode(int16_t mode);
bool GetDetailPropShowMode();

} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
// Called by the palette thumbnails; does nothing.
void ThumbnailNoOp();
} // namespace tessaline::QW_MAIN

// kxdlg: the image print dialog of the perspective print. It shows the pane's picture, lets the
// user choose the printer and the output size (within a maximum) and prints an image file fitted
// to the page. The main program binds it by name; the plan print dialog of dodizOd exports a
// function of the same name, so only the function types are declared here.
#pragma once

#include <cstdint>

class QWidget;

namespace kxdlg {

// "Kxi_ShowPrintDialog2": owner, preview bitmap, its width and height, 0, the output width,
// height and resolution chosen, the large-output flag (in and out), the maximum output size.
// 1 when the user confirmed.
using ShowPrintDialog2Fn = int32_t (*)(QWidget* owner, const char* preview, int32_t width,
                                       int32_t height, int32_t reserved, int32_t* outWidth,
                                       int32_t* outHeight, int32_t* outResolution,
                                       int32_t* largeOutput, int32_t maxWidth, int32_t maxHeight);
// "Kxi_ExecutePrintEx": prints the image file on the chosen printer; 0 when printed.
using ExecutePrintExFn = int32_t (*)(const char* image, const char* title, int32_t, int32_t);
// "Kxi_TerminatePrintDialog".
using TerminatePrintDialogFn = int32_t (*)();

} // namespace kxdlg

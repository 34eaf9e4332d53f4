// The main window's print commands: the perspective pane through the image print dialog, the
// plan and elevations (also of a named output range) through the plan print dialog.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_PRINT {
struct OrthoPrintSettings;
}

namespace tessaline::MainWindow {

// Results of Mai_ExecPrint.
enum PrintResult : int32_t {
    kPrintNothing = -1, kPrintCancelledByCode = 0, kPrintDone = 1, kPrintCancelled = 2,
    kPrintSetNewRange = 3, kPrintEditRanges = 4
};

// "パース図を印刷(&P)..." (Ctrl+P, the toolbar's print button).
void PrintPersMenu_Click();
// Prints pane 3 (the perspective) or the plan and elevations (0 to 2); the dialog type is 0,
// above 0 with the output-range buttons, 2 from the output-range flow.
int32_t Mai_ExecPrint(int16_t& pane, int32_t dialogType);
// The plan print after its dialog's print: the drawing printed and the outcome in the status
// bar and the log. `file` ("~wireimg.dat") is written again with the dialog's final settings
// unless the settings name a drawing the dialog made itself. kPrintDone, or kPrintNothing when
// there is nothing to draw.
int32_t PrintFinalPlanDrawing(const QString& file, int32_t dispMode,
                              QW_PRINT::OrthoPrintSettings& s);
// The current level part rendered through a scene file and the depth buffer into
// "~cbrimg.tmp" (scene at width x height, image at imageWidth x imageHeight) over the
// background; the image's path, empty when the scene could not be written.
QString RenderPrintImage(int32_t width, int32_t height, int32_t imageWidth, int32_t imageHeight);

} // namespace tessaline::MainWindow

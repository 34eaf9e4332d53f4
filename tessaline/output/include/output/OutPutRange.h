// The output-range editor: named output ranges on the plan with section lines and a trim
// rectangle.
#pragma once

#include <cstdint>

namespace tessaline::OutPutRange {
// Lays the section lines over the panes again after the camera changed.
// least form: the editor is never active yet. Owner: output/, the output ranges.
void UpdateSectionLines();
} // namespace tessaline::OutPutRange

namespace tessaline::QW_PRINT {
// The plan and elevation print settings back to their defaults.
// least form: the print settings keep no state yet. Owner: output/, printing.
void ResetOrthoPrintSettings();

constexpr int32_t kWireDataCancelled = -10, kWireDataUnavailable = -1;
// The hidden-line wire data of the current view: 0 with the handle, -10 when the user
// cancelled, another code on failure (no handle).
// least form: the line drawing of the host services library is not bound yet, so no wire data
// can be computed (-1). Owner: output/, printing.
int32_t CreateViewWireData(int32_t levelPart, int32_t layer, int32_t& handle, int32_t drawFlags);
// 0 with the line points (x1, y1, x2, y2 per segment) and their count; nonzero on failure.
// least form: there is no wire data to read (-1). Owner: output/, printing.
int32_t GetWireLines(int32_t handle, const double*& points, int32_t& count);
// least form: there is nothing to free. Owner: output/, printing.
void FreeWireData(int32_t handle);
} // namespace tessaline::QW_PRINT

// The output-range editor: named output ranges on the plan with section lines and a trim
// rectangle.
#pragma once

namespace tessaline::OutPutRange {
// Lays the section lines over the panes again after the camera changed.
// least form: the editor is never active yet. Owner: output/, the output ranges.
void UpdateSectionLines();
} // namespace tessaline::OutPutRange

namespace tessaline::QW_PRINT {
// The plan and elevation print settings back to their defaults.
// least form: the print settings keep no state yet. Owner: output/, printing.
void ResetOrthoPrintSettings();
} // namespace tessaline::QW_PRINT

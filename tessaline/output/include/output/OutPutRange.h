// The output-range editor: named output ranges on the plan with section lines and a trim
// rectangle.
#pragma once

namespace tessaline::OutPutRange {
// Lays the section lines over the panes again after the camera changed.
// least form: the editor is never active yet. Owner: output/, the output ranges.
void UpdateSectionLines();
} // namespace tessaline::OutPutRange

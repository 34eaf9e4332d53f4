#include "output/OutPutRange.h"

namespace tessaline::OutPutRange {
void UpdateSectionLines() {}
} // namespace tessaline::OutPutRange

namespace tessaline::QW_PRINT {
// least form: the print settings keep no state yet. Owner: output/, printing.
void ResetOrthoPrintSettings() {}
} // namespace tessaline::QW_PRINT

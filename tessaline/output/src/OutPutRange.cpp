#include "output/OutPutRange.h"

namespace tessaline::OutPutRange {
void UpdateSectionLines() {}
} // namespace tessaline::OutPutRange

namespace tessaline::QW_PRINT {
// least form: the print settings keep no state yet. Owner: output/, printing.
void ResetOrthoPrintSettings() {}

int32_t CreateViewWireData(int32_t, int32_t, int32_t& handle, int32_t) {
    handle = 0;
    return kWireDataUnavailable;
}
int32_t GetWireLines(int32_t, const double*& points, int32_t& count) {
    points = nullptr;
    count = 0;
    return kWireDataUnavailable;
}
void FreeWireData(int32_t) {}
} // namespace tessaline::QW_PRINT

#include "output/OutPutRange.h"

namespace tessaline::OutPutRange {
void UpdateSectionLines() {}
} // namespace tessaline::OutPutRange

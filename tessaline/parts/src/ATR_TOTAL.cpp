#include "parts/ATR_TOTAL.h"

namespace tessaline::ATR_TOTAL {
// least form: there is no totals dialog yet. Owner: parts/, the parts tree and its totals.
void ShowModal() {}
} // namespace tessaline::ATR_TOTAL

// The attribute totals and parts list dialog.
#pragma once

namespace tessaline::ATR_TOTAL {
// Shows the dialog modally.
void ShowModal();
} // namespace tessaline::ATR_TOTAL

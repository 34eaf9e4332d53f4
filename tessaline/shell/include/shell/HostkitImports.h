// The host services library's functions the main program calls, bound by name at first call.
// A missing library or function answers as the function's failure, so the program runs on.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::HostkitImports {

// 1 when the material file holds a colour; anything else means it does not (or cannot tell).
int32_t IsKtmColorFile(const QString& path);

} // namespace tessaline::HostkitImports

// Base64 for the Basic credentials the stand-ins check.
#pragma once

#include <string>
#include <string_view>

namespace standins::detail {

std::string Base64(std::string_view bytes);

} // namespace standins::detail

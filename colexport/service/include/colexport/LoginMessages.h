// The texts shown for the "error_code" of a login reply.
#pragma once

#include <string>

namespace colexport {

// Empty for 0 and for every code without a text (negative codes included).
std::string GetLoginErrorMessage(int code);

} // namespace colexport

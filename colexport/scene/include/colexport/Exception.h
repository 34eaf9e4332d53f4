// vardello::Exception: the one exception of the scene model, the package writer and Matrix44.
#pragma once

#include <stdexcept>
#include <string>

namespace vardello {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& text) : std::runtime_error(text) {}

    // The writer's and the matrix's assertion text, as the viewer's tools expect to see it.
    static Exception Assertion(const std::string& condition, const std::string& unit, int line);
};

} // namespace vardello

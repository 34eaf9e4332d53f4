// Failures of the drawing model: an index outside a vertex array or a list raises
// CInvalidArgException; damaged archive data raises classlib::CArchiveException.
#pragma once

#include <stdexcept>
#include <string>

namespace polyplug {

class CInvalidArgException : public std::invalid_argument {
public:
    explicit CInvalidArgException(const std::string& what) : std::invalid_argument(what) {}
};

} // namespace polyplug

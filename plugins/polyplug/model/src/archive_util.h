// Archive checks shared by the model's records.
#pragma once

#include <classlib/archive.h>

namespace polyplug::detail {

// The schema stored for the object being loaded; a record newer than the class can read
// raises the archive's schema error instead of being misread.
inline int CheckSchema(classlib::CArchive& ar, int newest, const char* className) {
    const int schema = ar.GetObjectSchema();
    if (schema > newest)
        throw classlib::CArchiveException(classlib::CArchiveException::badSchema, className);
    return schema;
}

// Keeps an angle in −180 … 180 (both ends stay).
inline double NormaliseAngle(double a) {
    while (a > 180.0)
        a -= 360.0;
    while (a < -180.0)
        a += 360.0;
    return a;
}

} // namespace polyplug::detail

// Archive checks shared by the model's records.
#pragma once

#include "tlos/angles.h"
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

// A 32-bit count, then that many object records of class T handed to `add`, which owns them; a
// count the archive cannot hold (every record takes at least its two-byte tag), a null record or
// a reference back to an object read before (owned already) raises the archive's error.
template <class T, class Add> void ReadCountedObjects(classlib::CArchive& ar, Add add) {
    std::int32_t n;
    ar >> n;
    if (n < 0 || static_cast<std::size_t>(n) > ar.Remaining() / 2)
        throw classlib::CArchiveException(classlib::CArchiveException::endOfFile,
                                          "element count past the archive");
    for (std::int32_t i = 0; i < n; ++i) {
        T* e = ar.ReadNewObjectAs<T>();
        if (!e)
            throw classlib::CArchiveException(classlib::CArchiveException::badClass,
                                              "null element");
        add(e);
    }
}

// Keeps an angle in −180 … 180 (both ends stay).
inline double NormaliseAngle(double a) {
    return platform::WrapStepwise(a, -180, 360);
}

} // namespace polyplug::detail

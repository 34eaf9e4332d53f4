// Shared plumbing of the exported functions: nothing may cross the library boundary as a C++
// exception, and every handle-taking export resolves its object the same way.
#pragma once

#include <type_traits>

#include "planbase/mdi.h"
#include "planbase/object_table.h"

namespace planbase::exports {

// Runs f and turns any exception into the export's failure result.
template <class R, class F> R Guard(R failure, F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return failure;
    }
}

// Resolves the handle as an object of class T: -3 for an unknown handle, -4 for another kind;
// otherwise the result of f(T&).
template <class T, class F> std::int32_t WithObject(MdiObjectHandle handle, F&& f) noexcept {
    return Guard<std::int32_t>(MDI_E_STORE, [&]() -> std::int32_t {
        MDObject* object = GetObjectTable().Find(handle);
        if (!object)
            return MDI_E_HANDLE;
        if constexpr (std::is_same_v<T, MDObject>) {
            return f(*object);
        } else {
            if (object->GetKind() != T::kKind)
                return MDI_E_KIND;
            return f(static_cast<T&>(*object));
        }
    });
}

} // namespace planbase::exports

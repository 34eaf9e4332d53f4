// Binding a table of entry points of a loaded library, member by member.
#pragma once

#include <tlos/dynlib.h>

#include <string>

// Binds one member of `table` from `module` by ordinal or by name; a missing one fills `error`
// and returns false from the enclosing function, so a caller never runs half bound.
#define TL_BIND_BY_ORDINAL(table, module, library, error, member, ordinal, type)                  \
    (table).member = reinterpret_cast<type>(::platform::GetProcAddressByOrdinal(module, ordinal)); \
    if (!(table).member) {                                                                         \
        (error) = std::string(library) + ": no ordinal " #ordinal;                                 \
        return false;                                                                              \
    }
#define TL_BIND_BY_NAME(table, module, library, error, member, name)                               \
    (table).member = ::platform::GetProc<decltype(&name)>(module, #name);                          \
    if (!(table).member) {                                                                         \
        (error) = std::string(library) + ": no " #name;                                            \
        return false;                                                                              \
    }

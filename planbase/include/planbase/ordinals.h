// The ordinal table of the Mdi_ interface. Callers that bind by ordinal (the stairs builder)
// load the library, look up Planbase_GetOrdinalTable by name and find each function's address by
// its ordinal there; the ordinals are as fixed as the names.
#pragma once

#include "planbase/mdi.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PlanbaseOrdinal {
    int32_t ordinal;
    const char* name;
    void* address;
} PlanbaseOrdinal;

// The table, ascending by ordinal; its length goes to *count when count is not null.
MDI_EXPORT const PlanbaseOrdinal* Planbase_GetOrdinalTable(int32_t* count);
// The address of the export with that ordinal, or null.
MDI_EXPORT void* Planbase_GetProcByOrdinal(int32_t ordinal);

#ifdef __cplusplus
}
#endif

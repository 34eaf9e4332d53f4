// The one handle table of the drawings, and the floating-point reset the exports end with.
#include "handle_table.h"

#include "wiredata.h"

#include <cfenv>

namespace {
Kxc_Items<WIREDATA>& Table() {
    static Kxc_Items<WIREDATA> table;
    return table;
}
} // namespace

int32_t RegisterWireData(WIREDATA* object) { return Table().Register(object); }
WIREDATA* LookupWireData(int32_t handle) { return Table().Lookup(handle); }
WIREDATA* UnregisterWireData(int32_t handle) { return Table().Unregister(handle); }

void ResetFloatingPoint() {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
}

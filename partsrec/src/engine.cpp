/*
 * Looks up the engine's functions in its loaded module and keeps them in one static table that the
 * collector reads through E(). Binding is all or nothing: a single function not found empties the
 * whole table again. The complete flag is set last and is what callers test before using a
 * pointer.
 */
#include "engine.h"

#include <tlos/dynlib.h>

namespace partsrec {

namespace {

template <class Fn> void ByOrdinal(platform::HMODULE m, Fn& f, uint16_t ordinal, bool& all) {
    f = reinterpret_cast<Fn>(platform::GetProcAddressByOrdinal(m, ordinal));
    // Once false, the flag stays false, so one check after the whole list is enough.
    all = all && f;
}
template <class Fn> void ByName(platform::HMODULE m, Fn& f, const char* name, bool& all) {
    f = platform::GetProc<Fn>(m, name);
    all = all && f;
}

bool Bind(Engine& e) {
    // The host has the engine loaded already, so this finds that same instance.
    platform::HMODULE m = platform::LoadLibrary("kx3d.dll");
    if (!m)
        return false;
    bool all = true;
    ByOrdinal(m, e.GetPartsExtendBlockEx, 9036, all);
    ByOrdinal(m, e.GetPartsExtendBlockDataEx, 9037, all);
    ByOrdinal(m, e.GetPartsName, 1500, all);
    ByOrdinal(m, e.GetPartsOffset, 1502, all);
    ByOrdinal(m, e.GetPartsBoundary, 1523, all);
    ByOrdinal(m, e.GetTopPartsIndex, 1547, all);
    ByOrdinal(m, e.GetPartsLayer, 9100, all);
    ByOrdinal(m, e.GetPartsFloorWord, 9101, all);
    ByOrdinal(m, e.GetPartsDefineIndex, 9102, all);
    ByOrdinal(m, e.GetCatalogRecord, 9103, all);
    ByOrdinal(m, e.CutCatalogField, 9104, all);
    ByOrdinal(m, e.GetDefineMaker, 9105, all);
    ByOrdinal(m, e.GetSymbolElementTop, 9106, all);
    ByOrdinal(m, e.GetSymbolElementNext, 9107, all);
    ByOrdinal(m, e.ReleaseSymbolBlock, 9108, all);
    ByOrdinal(m, e.BeginOutline, 9110, all);
    ByOrdinal(m, e.ComputeOutline, 9111, all);
    ByOrdinal(m, e.GetOutlineNum, 9112, all);
    ByOrdinal(m, e.GetOutlineTable, 9113, all);
    ByOrdinal(m, e.GetOutlinePoints, 9114, all);
    ByOrdinal(m, e.EndOutline, 9115, all);
    ByName(m, e.GetParentPartsIndex, "Kxi_GetParentPartsIndex", all);
    ByName(m, e.GetUnit, "Kxi_GetUnit", all);
    ByName(m, e.GetPartsDefInfoEx, "Kxi_GetPartsDefInfoEx", all);
    ByName(m, e.GetPartsNum, "Kxi_GetPartsNum", all);
    ByName(m, e.GetNextPartsIndex, "Kxi_GetNextPartsIndex", all);
    ByName(m, e.SaveFile, "Kxi_SaveFile", all);
    ByName(m, e.GetSymbolBlockHandleEx2, "Kxi_GetSymbolBlockHandleEx2", all);
    if (!all) {
        platform::OutputDebugString("Partsrec: the engine lacks a function it needs\n");
        // The table is emptied before the module reference is given back, so no pointer into the
        // module outlives it here.
        e = Engine{};
        platform::FreeLibrary(m);
        return false;
    }
    e.complete = true;
    return true; // the module stays loaded for the life of the process
}

} // namespace

const Engine& E() {
    static Engine e;
    // A failed binding leaves the flag false, and the next call tries again. Callers hold a
    // reference to this same object, so one taken earlier also sees a later success.
    if (!e.complete)
        Bind(e);
    return e;
}

} // namespace partsrec

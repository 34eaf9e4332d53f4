// The parts folder's program-wide values in one object, kept for the whole run:
// Parts().TreeWindowOpen. Each group of values is declared beside what it belongs to;
// ResetPartsState() puts them all back to the values the program starts with.
#pragma once

#include "parts/LEV_PRT.h"
#include "parts/MenuItemStates.h"
#include "parts/PRT_ALOC.h"
#include "parts/QW_MAIN_editsteps.h"
#include "parts/Viw_EasyForm.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace LEV_PRT::detail {
struct NodeStoreValues;
} // namespace LEV_PRT::detail
template <>
void StateDeleter<LEV_PRT::detail::NodeStoreValues>::operator()(
    LEV_PRT::detail::NodeStoreValues* p) const;

struct PartsState : LevPrtValues, VIW_MAIN::PrtAlocValues, QW_MAIN::QwMainEditstepsValues,
                    parts::MenuItemValues {
    SubsystemState<LEV_PRT::detail::NodeStoreValues> NodeStore;
    Viw_EasyFormValues EasyForm;
};

template <> void StateDeleter<PartsState>::operator()(PartsState* p) const;

inline PartsState& Parts() {
    return FolderState<PartsState>::Get();
}
inline void ResetPartsState() {
    FolderState<PartsState>::Reset();
}

} // namespace tessaline

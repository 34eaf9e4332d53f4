/*
 * Empty bodies for tree-marking, tree-selection, light-node and form-data functions; these
 * definitions return at once, leaving their arguments unchanged.
 */
#include "parts/LEV_PRT.h"
#include "parts/Prt_AllocateForm.h"

namespace tessaline::LEV_PRT {
void ClearNodeHighlight() {}
void MarkCurrentLevelNodes(int32_t, int32_t) {}
void SelectFromTreeNode() {}
void RemoveLightNodes(int16_t&) {}
} // namespace tessaline::LEV_PRT

namespace tessaline::Prt_AllocateForm {
void Prt_SetData() {}
} // namespace tessaline::Prt_AllocateForm

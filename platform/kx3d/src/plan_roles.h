// The plan roles that only the ordinal table publishes (see plan_roles.cpp for the layouts).
#pragma once

#include <cstdint>

namespace kx {

// Part extension block that holds a part's plan symbol.
constexpr int32_t kSymbolBlock = 350;

int32_t PlanGetPartsLayer(int32_t part, int32_t* layer);
int32_t PlanGetPartsFloorWord(int32_t part);
int32_t PlanGetPartsDefineIndex(int32_t part);
int32_t PlanGetCatalogRecord(int32_t define, char* record, int32_t* unused);
int32_t PlanCutCatalogField(const char* record, int32_t start, int32_t length, int32_t trim,
                            char* out);
int32_t PlanGetDefineMaker(int32_t define, char* maker);
// 0 in *handle when the part has no (readable) symbol block.
int32_t OpenSymbolBlock(int32_t part, intptr_t* handle);
int32_t PlanGetSymbolElementTop(intptr_t handle, int32_t* value, int32_t* kind, uint8_t** data);
int32_t PlanGetSymbolElementNext(intptr_t handle, int32_t* value, int32_t* kind, uint8_t** data);
int32_t PlanReleaseSymbolBlock(intptr_t handle);
int32_t PlanBeginOutline(int32_t part, int32_t a, int32_t b);
int32_t PlanComputeOutline();
int32_t PlanGetOutlineNum(int16_t* count);
int32_t PlanGetOutlineTable(int32_t* first, int32_t* second, int16_t* counts, int16_t* total);
int32_t PlanGetOutlinePoints(float* xy);
int32_t PlanEndOutline();

} // namespace kx

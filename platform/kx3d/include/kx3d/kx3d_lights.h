/* Lights and part lights. Light 0 is the default (sun) light and is never deleted. */
#pragma once

#include "kx3d_types.h"

KXAPI int32_t Kxi_CreateLight(void);
KXAPI int32_t Kxi_DelLight(int32_t light);
KXAPI int32_t Kxi_GetLight(int32_t light, KxLightRecord* record, char* name);
KXAPI int32_t Kxi_SetLight(int32_t light, const KxLightRecord* record, const char* name);
KXAPI int32_t Kxi_GetLightName(int32_t light, char* name);
KXAPI int32_t Kxi_SetLightName(int32_t light, const char* name);
KXAPI int32_t Kxi_GetTopLightIndex(char* name);
KXAPI int32_t Kxi_GetNextLightIndex(char* name);
KXAPI int32_t Kxi_GetMaxLightNum(void);
KXAPI int32_t Kxi_GetCurrentLight(void);
KXAPI int32_t Kxi_SetCurrentLight(int32_t light);
KXAPI int32_t Kxi_GetLightSwitch(int32_t light);
/* Stores the switch; Kxi_UpdateLightsStatus applies the stored switches. */
KXAPI int32_t Kxi_SetLightSwitch(int32_t light, int32_t on);
KXAPI int32_t Kxi_UpdateLightsStatus(void);
KXAPI int32_t Kxi_OnLight(int32_t light);
KXAPI int32_t Kxi_OffLight(int32_t light);
KXAPI int32_t Kxi_OffAllLights(void);
KXAPI int32_t Kxi_TurnLights(int32_t on);
/* A camera looking from the light: eye, direction, field of view, bank and distance. */
KXAPI int32_t Kxi_GetLightView(int32_t light, KxVec3* eye, KxVec3* direction, float* fov,
                               float* bank, float* distance);
/* Drags a light in a pane by the world points p1 to p2 (the pane's depth axis stays). */
KXAPI int32_t Kxi_MoveLight(int32_t pane, int32_t light, const KxVec3* p1, const KxVec3* p2);
KXAPI int32_t Kxi_SetShadeModeForRayTrace(int32_t light, int32_t mode);
KXAPI int32_t Kxi_GetShadeModeForRayTrace(int32_t light);
KXAPI int32_t Kxi_SetLightCalcModeForRayTrace(int32_t light, int32_t mode);
KXAPI int32_t Kxi_SetFallOff(int32_t libraryType, float value);
KXAPI int32_t Kxi_SetForceFallOff(int32_t on);
KXAPI int32_t Kxi_SetSpotLightCone(float theta, float phi);
/* The spot fall-off of a library type and the forced fall-off switch, as last set. */
KXAPI int32_t Kxi_GetFallOff(int32_t libraryType, float* value);
KXAPI int32_t Kxi_GetForceFallOff(void);
KXAPI int32_t Kxi_GetSpotLightCone(float* theta, float* phi);

KXAPI int32_t Kxi_GetLightParts(int32_t light);
KXAPI int32_t Kxi_SetLightParts(int32_t light, int32_t part);
KXAPI int32_t Kxi_GetPartsLightIndex(int32_t part);
KXAPI int32_t Kxi_SetPartsLightIndex(int32_t part, int32_t light);
KXAPI int32_t Kxi_GetLightPartsSwitch(int32_t part);
KXAPI int32_t Kxi_SetLightPartsSwitch(int32_t part, int32_t on);
KXAPI int32_t Kxi_GetPartsLightStatus(void);
KXAPI int32_t Kxi_SetPartsLightStatus(int32_t on);
/* After a light of a part moved: keeps its pose relative to the part. */
KXAPI int32_t Kxi_CalcPartsLightOffsetLocal(int32_t part);
/* Re-applies part poses to their lights (after part edits). */
KXAPI int32_t Kxi_SortPartsLight(int32_t reserved);
/* Forgets the parts a light part lights (Kxi_AddEffectiveLightParts); its own light stays. */
KXAPI int32_t Kxi_ClearLightPartsLink(int32_t part);
KXAPI int32_t Kxi_GetPartsLightDirection(int32_t part, KxVec3* direction);
KXAPI int32_t Kxi_SetPartsLightDirection(int32_t part, float elevation, float heading,
                                         KxVec3* direction);
KXAPI int32_t Kxi_GetPartsLightLocation(int32_t part, KxVec3* location);
KXAPI int32_t Kxi_SetPartsLightLocation(int32_t part, const KxVec3* location);
KXAPI int32_t Kxi_SetPartsLightEffectLayer(int32_t part, int32_t layer);
KXAPI int32_t Kxi_AddEffectiveLightParts(int32_t part, int32_t lightPart);
KXAPI int32_t Kxi_AddLightRefParts(int32_t lightPart, int32_t part);
KXAPI int32_t Kxi_ClearLightRefParts(int32_t lightPart);
/* Records of four int32: light part, part, light index, switch. */
KXAPI int32_t Kxi_GetLinkedPartsLightList(int32_t part, int32_t reserved, int32_t* records,
                                          int32_t count);
KXAPI int32_t Kxi_GetLinkedPartsLightListNum(int32_t part, int32_t* count, int32_t* reserved);

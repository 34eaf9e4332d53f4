// Functions of the engine that are not built yet answer KX_NOT_BUILT.
#include "kx3d/kx3d.h"

KXAPI int32_t Kxi_SetCurrentDispMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetLevelOfDetail(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetLevelOfDetail(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetPartsDrawDepth(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetPartsDrawDepth(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetReusePixelFormatFlag(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetForceTrueColor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetWindowSaveBits(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_UseDrawFactor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetDragMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetDragMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetGridMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetGridMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetGridInterval(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetGridInterval(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBaseSize(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBaseSize(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBaseSizeMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBaseSizeMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetUnitDegree(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetUnitDegree(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBackImage(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_ClearBackImage(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBackInfo(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetBackInfo(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetBackImageSize(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewExtent(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewOption(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSubViewVisible(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CreateDiagram(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_AddLineToDiagram(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetDiagramVisible(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DeleteDiagram(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_InitColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_TermColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetColorSampleBack(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DrawColorSample(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetCheckerMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetCheckerMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_Select(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SortSelect(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SelectNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_NextSelection(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_NextSelectionParentDist(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SelectWithout(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SelectWithoutShape(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SelectParts(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SelectShape(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SelectHandle(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetHandleInfo(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetHandleControlSW(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetHandleSW(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetSelectBoundary(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LineLineIntersect(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LinePlaneIntersect(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LinePlaneIntersectEx(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_AdjustToGrid(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CalcRotAngle(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RelocateBySize(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetAngle(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_WalkAlong(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_WalkOrthogonal(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_TurnAround(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetPanning(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CheckProfile(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetWalkThroughMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetWalkThroughMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetTall(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetTall(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetWalkHeight(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetThreshold(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CreateLead(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DeleteLead(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetCurrentLead(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetCurrentLead(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetLeadType(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetLeadType(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetLeadPointNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetPathNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetPathTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetViewByTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetViewWithTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetViewWithTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_InsertViewByTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_InsertViewWithTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SavePath(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RestorePath(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_Complete(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetCurrentTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetCurrentTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetDisplayTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CreateNewAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DeleteAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CheckAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetActionNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionOffset(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetActionOffset(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionOffsetByTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionType(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetActionType(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionStatus(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_QueAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_StopAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_NeglectActionOffset(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetSound(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSound(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetSoundSwitch(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSoundSwitch(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_PlaySound(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_addActionRoute(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_clearActionRoute(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_checkLoopActionRoute(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionRoute(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionRouteNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetEnableActionView(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetEnableActionView(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SwitchActionView(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetActionViewTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetActionViewTime(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CreatePathAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetPathAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetPathAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetPathActionNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DeletePathAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetupPathAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DealWithPathAction(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DeleteNonPartsID_inLead(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_AddSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DelSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SwapSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetSensorNum(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetSensorBoundary(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SelectSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSelectSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetSensorDefineMode(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_CheckSensor(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LoadScript(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LoadScriptFromMemory(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LoadPluginScript(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LoadWizardScript(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LoadLightFile(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SaveLightFile(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_LoadColorFile(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SaveColorFile(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_DXFRead(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetUsingFileList(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_PartsDirInfFileOut(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_RaytraceFileOut(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetRaytraceFileVersion(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_SetExtendRenderInfoEx(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_GetExtendRenderInfoEx(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_BeginAVIRecording(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_WriteViewToAVIStream(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_EndAVIRecording(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_BeginWMVRecording(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_WriteViewToWMVStream(...) {
    return KX_NOT_BUILT;
}
KXAPI int32_t Kxi_EndWMVRecording(...) {
    return KX_NOT_BUILT;
}

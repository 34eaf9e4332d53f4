// The ordinal table for companions that bind the engine by number rather than by name. Most
// ordinals stand for a named function; a few roles have no name and are served here.
#include "engine.h"
#include "kx3d/kx3d.h"

#include <map>

using namespace kx;

namespace {

int32_t GetModelNum() {
    return D().models.Count();
}

// 1 for shapes the line drawing treats as always smooth.
int32_t IsShapeSmoothed(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    if (!s)
        return KX_ERR;
    if (s->kind == 1 || s->kind == 3 || s->kind == 5)
        return 1;
    return s->kind == 0 && s->par.smoothing != 0 ? 1 : 0;
}

// Name of one face group's geometry: the model's name, shape and face-group numbers.
int32_t GetGeometryName(int32_t model, int32_t shape, int32_t list, char* buf) {
    const Model* m = D().models.Get(model);
    if (!m)
        return KX_ERR;
    std::string base = m->name.empty() ? "model" + std::to_string(model) : m->name;
    PutText(buf, base + "_" + std::to_string(shape) + "_" + std::to_string(list), 256);
    return KX_OK;
}

int32_t GetShapeAttribute(int32_t model, int32_t shape) {
    const Shape* s = GetShape(model, shape);
    return s ? s->attribute : KX_ERR;
}

int32_t GetLightNum() {
    return D().lights.Count();
}

int32_t GetLightCalcModeForRayTrace(int32_t light) {
    const LightRec* l = D().lights.Get(light);
    return l ? l->calcMode : KX_ERR;
}

template <class F> void* Fn(F* f) {
    return reinterpret_cast<void*>(f);
}

const std::map<int32_t, void*>& OrdinalTable() {
    static const std::map<int32_t, void*> t = {
        {3, Fn(Kxi_Initialize)},
        {4, Fn(Kxi_Terminate)},
        {1202, Fn(Kxi_Redraw)},
        {1203, Fn(Kxi_TerminateDraw)},
        {1214, Fn(Kxi_SetBackColor)},
        {1215, Fn(Kxi_GetBackColor)},
        {1241, Fn(Kxi_InitDrawEx)},
        {1246, Fn(Kxi_OutputRenderingImageToFile)},
        {1300, Fn(GetModelNum)},
        {1305, Fn(Kxi_GetShapeNum)},
        {1314, Fn(Kxi_GetModelName)},
        {1400, Fn(Kxi_GetShapeName)},
        {1402, Fn(IsShapeSmoothed)},
        {1405, Fn(Kxi_GetShapeColor)},
        {1408, Fn(Kxi_GetPrimitiveListNum)},
        {1409, Fn(GetGeometryName)},
        {1424, Fn(Kxi_GetPolygonParameter)},
        {1460, Fn(Kxi_GetPrimitiveDetail)},
        {1480, Fn(GetShapeAttribute)},
        {1484, Fn(Kxi_GetShapeExtendBlockData)},
        {1492, Fn(Kxi_GetPrimitiveType)},
        {1493, Fn(Kxi_GetPrimitiveArrange)},
        {1494, Fn(Kxi_GetPrimtivePolygon)},
        {1495, Fn(Kxi_GetPrimtivePolygonArrange)},
        {1500, Fn(Kxi_GetPartsName)},
        {1502, Fn(Kxi_GetPartsOffset)},
        {1507, Fn(Kxi_DeleteParts)},
        {1511, Fn(Kxi_GetChildPartsNum)},
        {1512, Fn(Kxi_GetChildPartsIndex)},
        {1513, Fn(Kxi_GetPartsModelIndex)},
        {1523, Fn(Kxi_GetPartsBoundary)},
        {1524, Fn(Kxi_GetPartsDisp)},
        {1525, Fn(Kxi_SetPartsDisp)},
        {1547, Fn(Kxi_GetTopPartsIndex)},
        {1580, Fn(Kxi_SetPartsDrawType)},
        {1598, Fn(Kxi_GetPartsVisibleGroup)},
        {1600, Fn(Kxi_GetMaxColorNum)},
        {1601, Fn(Kxi_GetTopColorIndex)},
        {1602, Fn(Kxi_GetNextColorIndex)},
        {1605, Fn(Kxi_GetColor)},
        {1702, Fn(Kxi_GetViewNameTop)},
        {1703, Fn(Kxi_GetViewNameNext)},
        {1704, Fn(Kxi_GetView)},
        {1705, Fn(Kxi_SetView)},
        {1706, Fn(Kxi_GetView2)},
        {1707, Fn(Kxi_SetView2)},
        {1708, Fn(Kxi_WalkAlong)},
        {1710, Fn(Kxi_RotateViewAgainstSelection)},
        {1711, Fn(Kxi_ViewWholePerspective)},
        {1741, Fn(Kxi_SetProjectionMode)},
        {1742, Fn(Kxi_GetProjectionMode)},
        {1743, Fn(Kxi_SetViewExtent)},
        {1744, Fn(Kxi_GetViewExtent)},
        {1800, Fn(Kxi_GetVirtualCoordinates)},
        {1807, Fn(Kxi_GetFarClip)},
        {1809, Fn(Kxi_GetNearClip)},
        {1812, Fn(Kxi_GetClippingMode)},
        {1818, Fn(Kxi_SetClippingVolume)},
        {1822, Fn(Kxi_SetDragMode)},
        {1844, Fn(Kxi_SetScreenSize)},
        {1900, Fn(GetLightNum)},
        {1901, Fn(Kxi_GetTopLightIndex)},
        {1902, Fn(Kxi_GetNextLightIndex)},
        {1905, Fn(Kxi_GetLight)},
        {1910, Fn(Kxi_GetLightSwitch)},
        {1919, Fn(GetLightCalcModeForRayTrace)},
        {1921, Fn(Kxi_GetShadeModeForRayTrace)},
        {2005, Fn(Kxi_GetTextureInfo)},
        {2006, Fn(Kxi_GetTextureFilename)},
        {2007, Fn(Kxi_GetShapeTexture)},
        {2028, Fn(Kxi_GetPrimitiveTexture)},
        {2031, Fn(Kxi_GetTextureBumpInfo)},
        {2041, Fn(Kxi_GetMaxTextureNum)},
        {2042, Fn(Kxi_CheckTextureIndex)},
        {2048, Fn(Kxi_GetTextureTransRefInfo)},
        {2102, Fn(Kxi_Select)},
        {2204, Fn(Kxi_GetBackInfo)},
        {2301, Fn(Kxi_LoadFile)},
        {2303, Fn(Kxi_SetSearchPath)},
        {2306, Fn(Kxi_DeleteSearchPath)},
        {2325, Fn(Kxi_SaveLightFile)},
        {4100, Fn(Kxi_GetBmpSize)},
        {9036, Fn(Kxi_GetPartsExtendBlockEx)},
        {9037, Fn(Kxi_GetPartsExtendBlockDataEx)},
    };
    return t;
}

} // namespace

KXAPI void* Kxi_ProcByOrdinal(int32_t ordinal) {
    auto it = OrdinalTable().find(ordinal);
    return it == OrdinalTable().end() ? nullptr : it->second;
}

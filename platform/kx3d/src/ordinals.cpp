// The ordinal table for companions that bind the engine by number rather than by name. Most
// ordinals stand for a named function; a few roles have no name and are served here.
#include "engine.h"
#include "kx3d/kx3d.h"
#include "plan_roles.h"
#include "render/renderer.h"
#include "tlos/dynlib.h"
#include "views.h"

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
    return s->kind == 0 && s->par->smoothing != 0 ? 1 : 0;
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

// Roles the scene converter calls around a conversion that this engine needs no work for: before
// start-up (1833), after it (4010) and with the model count before a scene is written (1301).
int32_t AcceptStartupOption(int32_t) {
    return KX_OK;
}
int32_t AcceptStartedOption(int32_t) {
    return KX_OK;
}
int32_t AcceptModelCount(int32_t) {
    return KX_OK;
}

// The colour material a texture is laid over: the colour of the first shape, in model order, that
// carries the texture; -2 when no shape does.
int32_t GetTextureColor(int32_t texture) {
    if (!D().textures.Has(texture))
        return -2;
    for (int32_t m = D().models.NextFrom(0); m >= 0; m = D().models.NextFrom(m + 1))
        for (const Shape& s : D().models.Get(m)->shapes)
            if (s.texture == texture)
                return s.color;
    return -2;
}

// A view index names a usable view when the current camera, a registered view or a walk path
// (whose index is its path id) holds it; -2 otherwise.
int32_t CheckViewIndex(int32_t index) {
    if (GetView(0, index) || GetView(1, index))
        return KX_OK;
    const ViewList* path = index >= 2 ? D().views.Get(index) : nullptr;
    return path && !path->views.empty() ? KX_OK : KX_ERR_NOT_FOUND;
}

// The curtain wizard's preview and capture roles. The pick target and the view parameter are
// settings of the window-bound renderer that the offscreen one has no use for.
int32_t SetPickTarget(int32_t pane) {
    return pane >= 0 && pane <= 3 ? KX_OK : KX_ERR_ARG;
}
int32_t SetViewParameter(const float* value) {
    return value ? KX_OK : KX_ERR_ARG;
}
// An image output renders afresh at the output size, and the pane afterwards at its own.
void DropPaneImages() {
    for (int pane = 0; pane < 4; ++pane)
        render::Image(pane).valid = false;
}
int32_t BeginImageOutput() {
    DropPaneImages();
    return KX_OK;
}
int32_t EndImageOutput() {
    DropPaneImages();
    return KX_OK;
}
int32_t SetMaskDrawing() {
    render::RequestMask();
    return KX_OK;
}
// Slot 5 is the background of every pane, which image outputs draw on; 0 to 3 are single panes.
int32_t SetBackgroundSlot(int32_t slot, int32_t color) {
    if (slot != 5)
        return Kxi_SetBackColor(slot, color);
    for (int32_t pane = 0; pane < 4; ++pane)
        Kxi_SetBackColor(pane, color);
    return KX_OK;
}
// Draws the pane when its kept image is stale; Kxi_Redraw alone only answers whether it is.
int32_t RedrawView(int32_t pane) {
    const int32_t stale = Kxi_Redraw(pane);
    if (stale <= 0)
        return stale;
    return Kxi_Draw(pane) < 0 ? KX_ERR_NO_GRAPHICS : KX_OK;
}

} // namespace

// Published as the suite's binders look for it (see tlos/dynlib.h).
TL_ORDINAL_TABLE(
    TL_ORDINAL(3, Kxi_Initialize), TL_ORDINAL(4, Kxi_Terminate), TL_ORDINAL(1202, RedrawView),
    TL_ORDINAL(1203, Kxi_TerminateDraw), TL_ORDINAL(1214, SetBackgroundSlot),
    TL_ORDINAL(1215, Kxi_GetBackColor), TL_ORDINAL(1219, SetPickTarget), TL_ORDINAL(1241, Kxi_InitDrawEx), TL_ORDINAL(1244, BeginImageOutput),
    TL_ORDINAL(1245, EndImageOutput),
    TL_ORDINAL(1246, Kxi_OutputRenderingImageToFile), TL_ORDINAL(1300, GetModelNum),
    TL_ORDINAL(1301, AcceptModelCount), TL_ORDINAL(1305, Kxi_GetShapeNum),
    TL_ORDINAL(1314, Kxi_GetModelName), TL_ORDINAL(1400, Kxi_GetShapeName),
    TL_ORDINAL(1402, IsShapeSmoothed), TL_ORDINAL(1405, Kxi_GetShapeColor),
    TL_ORDINAL(1408, Kxi_GetPrimitiveListNum), TL_ORDINAL(1409, GetGeometryName),
    TL_ORDINAL(1424, Kxi_GetPolygonParameter), TL_ORDINAL(1460, Kxi_GetPrimitiveDetail),
    TL_ORDINAL(1480, GetShapeAttribute), TL_ORDINAL(1484, Kxi_GetShapeExtendBlockData),
    TL_ORDINAL(1492, Kxi_GetPrimitiveType), TL_ORDINAL(1493, Kxi_GetPrimitiveArrange),
    TL_ORDINAL(1494, Kxi_GetPrimtivePolygon), TL_ORDINAL(1495, Kxi_GetPrimtivePolygonArrange),
    TL_ORDINAL(1500, Kxi_GetPartsName), TL_ORDINAL(1502, Kxi_GetPartsOffset),
    TL_ORDINAL(1507, Kxi_DeleteParts), TL_ORDINAL(1511, Kxi_GetChildPartsNum),
    TL_ORDINAL(1512, Kxi_GetChildPartsIndex), TL_ORDINAL(1513, Kxi_GetPartsModelIndex),
    TL_ORDINAL(1523, Kxi_GetPartsBoundary), TL_ORDINAL(1524, Kxi_GetPartsDisp),
    TL_ORDINAL(1525, Kxi_SetPartsDisp), TL_ORDINAL(1528, Kxi_CheckPartsIndex), TL_ORDINAL(1547, Kxi_GetTopPartsIndex),
    TL_ORDINAL(1580, Kxi_SetPartsDrawType), TL_ORDINAL(1598, Kxi_GetPartsVisibleGroup),
    TL_ORDINAL(1600, Kxi_GetMaxColorNum), TL_ORDINAL(1601, Kxi_GetTopColorIndex),
    TL_ORDINAL(1602, Kxi_GetNextColorIndex), TL_ORDINAL(1605, Kxi_GetColor), TL_ORDINAL(1611, GetTextureColor),
    TL_ORDINAL(1702, Kxi_GetViewNameTop), TL_ORDINAL(1703, Kxi_GetViewNameNext),
    TL_ORDINAL(1704, Kxi_GetView), TL_ORDINAL(1705, Kxi_GetView2), TL_ORDINAL(1706, Kxi_SetView),
    TL_ORDINAL(1707, Kxi_SetView2), TL_ORDINAL(1708, Kxi_WalkAlong),
    TL_ORDINAL(1710, Kxi_RotateViewAgainstSelection), TL_ORDINAL(1711, Kxi_ViewWholePerspective),
    TL_ORDINAL(1741, Kxi_SetProjectionMode), TL_ORDINAL(1742, Kxi_GetProjectionMode),
    TL_ORDINAL(1743, Kxi_SetViewExtent), TL_ORDINAL(1744, Kxi_GetViewExtent),
    TL_ORDINAL(1746, CheckViewIndex), TL_ORDINAL(1800, Kxi_GetVirtualCoordinates),
    TL_ORDINAL(1807, Kxi_GetFarClip), TL_ORDINAL(1809, Kxi_GetNearClip),
    TL_ORDINAL(1812, Kxi_GetClippingMode), TL_ORDINAL(1818, Kxi_SetClippingVolume),
    TL_ORDINAL(1822, Kxi_SetDragMode), TL_ORDINAL(1824, SetViewParameter), TL_ORDINAL(1833, AcceptStartupOption),
    TL_ORDINAL(1844, Kxi_SetScreenSize), TL_ORDINAL(1900, GetLightNum),
    TL_ORDINAL(1901, Kxi_GetTopLightIndex), TL_ORDINAL(1902, Kxi_GetNextLightIndex),
    TL_ORDINAL(1905, Kxi_GetLight), TL_ORDINAL(1910, Kxi_GetLightSwitch), TL_ORDINAL(1915, SetMaskDrawing),
    TL_ORDINAL(1919, GetLightCalcModeForRayTrace), TL_ORDINAL(1921, Kxi_GetShadeModeForRayTrace),
    TL_ORDINAL(2005, Kxi_GetTextureInfo), TL_ORDINAL(2006, Kxi_GetTextureFilename),
    TL_ORDINAL(2007, Kxi_GetShapeTexture), TL_ORDINAL(2028, Kxi_GetPrimitiveTexture),
    TL_ORDINAL(2031, Kxi_GetTextureBumpInfo), TL_ORDINAL(2041, Kxi_GetMaxTextureNum),
    TL_ORDINAL(2042, Kxi_CheckTextureIndex), TL_ORDINAL(2048, Kxi_GetTextureTransRefInfo),
    TL_ORDINAL(2102, Kxi_Select), TL_ORDINAL(2204, Kxi_GetBackInfo), TL_ORDINAL(2301, Kxi_LoadFile),
    TL_ORDINAL(2303, Kxi_SetSearchPath), TL_ORDINAL(2306, Kxi_DeleteSearchPath),
    TL_ORDINAL(2325, Kxi_SaveLightFile), TL_ORDINAL(4010, AcceptStartedOption),
    TL_ORDINAL(4100, Kxi_GetBmpSize), TL_ORDINAL(9036, Kxi_GetPartsExtendBlockEx),
    TL_ORDINAL(9037, Kxi_GetPartsExtendBlockDataEx),
    // The parts record library's roles (plan_roles.cpp): layer, floor word, definition,
    // catalogue record and field cut, maker, symbol elements and release, plan outline.
    TL_ORDINAL(9100, PlanGetPartsLayer), TL_ORDINAL(9101, PlanGetPartsFloorWord),
    TL_ORDINAL(9102, PlanGetPartsDefineIndex), TL_ORDINAL(9103, PlanGetCatalogRecord),
    TL_ORDINAL(9104, PlanCutCatalogField), TL_ORDINAL(9105, PlanGetDefineMaker),
    TL_ORDINAL(9106, PlanGetSymbolElementTop), TL_ORDINAL(9107, PlanGetSymbolElementNext),
    TL_ORDINAL(9108, PlanReleaseSymbolBlock), TL_ORDINAL(9110, PlanBeginOutline),
    TL_ORDINAL(9111, PlanComputeOutline), TL_ORDINAL(9112, PlanGetOutlineNum),
    TL_ORDINAL(9113, PlanGetOutlineTable), TL_ORDINAL(9114, PlanGetOutlinePoints),
    TL_ORDINAL(9115, PlanEndOutline));

KXAPI void* Kxi_ProcByOrdinal(int32_t ordinal) {
    for (const platform::OrdinalEntry* e = tl_ordinal_table; e->ordinal != 0; ++e)
        if (e->ordinal == ordinal)
            return e->address;
    return nullptr;
}

// The view layer of the main program: the four view panes, their layouts, mouse dispatch and
// the engine calls that draw them.
//
// ViewEngine is the one place where the view code reaches the engine's drawing, camera and
// grid calls. The default object forwards every call to the Kxi_* function of the same name;
// tests install their own (ScopedViewEngine) to watch the order of calls without a GPU.
#pragma once

#include <kx3d/kx3d_types.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <string>

namespace tessaline::view {

class ViewEngine {
public:
    virtual ~ViewEngine() = default;

    // Drawing
    virtual int32_t SetClippingVolume(const std::array<int32_t, 8>& sizes);
    virtual int32_t SetOtherSideViewFlag(int32_t pane, int32_t flag);
    virtual int32_t GetWizardPartsNumEx(int32_t kind);
    virtual int32_t SetPartsDispMode(int32_t mode);
    virtual int32_t Redraw(int32_t pane);
    virtual int32_t Draw(int32_t pane);
    virtual int32_t DoesContainParts(int32_t part, int32_t child);
    virtual int32_t SetDrawOption(int32_t option, int32_t value);
    virtual int32_t GetDrawOption(int32_t option);
    virtual int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t reserved,
                               int32_t mode);
    virtual int32_t OutputRenderingImageToFile(int32_t pane, const std::string& path);
    virtual int32_t SetScreenSize(int32_t pane, int32_t width, int32_t height);
    virtual int32_t GetShadingMode();
    virtual int32_t SetShadingMode(int32_t mode);
    virtual int32_t GetTextureMode();
    virtual int32_t SetTextureMode(int32_t mode);
    virtual int32_t SetDragMode(int32_t mode);
    virtual int32_t GetGridMode();
    virtual int32_t SetGridMode(int32_t mode);
    virtual int32_t SetZoomFactor(float& x, float& y);
    // Copies the pane's last rendered image into `image`; false when the engine has none.
    virtual bool ReadPaneImage(int32_t pane, QImage& image);
    // Gives the system back the heap that draws freed and the allocator kept for the next one
    // (the software rasteriser's binning of every frame, a load's scratch).
    virtual void ReturnDrawScratch();

    // Units, grid and coordinates
    virtual int32_t GetUnit(int32_t& unit);
    virtual int32_t GetGridInterval(float& interval);
    virtual int32_t AdjustToGrid(const KxVec3& point, float step, KxVec3& result);
    virtual int32_t GetPosInWindow(int32_t pane, const KxVec3& point, float& x, float& y);
    virtual int32_t GetVirtualCoordinates(int32_t pane, float x, float y, KxVec3& world);

    // Cameras
    virtual int32_t GetView(int32_t view1, int32_t view2, KxVec3& eye, KxVec3& direction,
                            float& value1, float& value2, float& distance, std::string& name);
    virtual int32_t SetView(int32_t view1, int32_t view2, const KxVec3& eye,
                            const KxVec3& direction, float value1, float value2, float distance,
                            const std::string& name);
    virtual int32_t SetView2(int32_t view1, int32_t view2, float tilt, float heading,
                             const KxVec3& target, float value1, float value2, float distance,
                             const std::string& name);
    virtual int32_t GetProjectionMode(int32_t view1, int32_t view2);
    virtual int32_t SetProjectionMode(int32_t view1, int32_t view2, int32_t mode);
    virtual int32_t GetViewExtent(int32_t view1, int32_t view2, float& width, float& height);
    virtual int32_t SetViewExtent(int32_t view1, int32_t view2, float width, float height);
    virtual int32_t GetClippingMode();
    virtual int32_t SetClippingMode(int32_t mode);
    virtual int32_t GetNearClip(int32_t which, float& value);
    virtual int32_t GetFarClip(int32_t which, float& value);
    virtual int32_t SetFixedNearClip(float value);
    virtual int32_t SetFixedFarClip(float value);
    virtual int32_t GetView2(int32_t view1, int32_t view2, float& tilt, float& heading,
                             KxVec3& target, float& fov, float& bank, float& distance);
    virtual int32_t GetTheCenter(KxVec3& centre);
    virtual int32_t GetVirtualWindowSize(int32_t pane, float& width, float& height);
    // Screen directions (dx, dy up) of the world x, y and z axes in the perspective pane.
    virtual int32_t GetAxisOnPersView(std::array<float, 6>& axes);
    virtual int32_t GetDragMode();

    // Diagrams: numbered line sets of a pane that the engine draws with it.
    virtual int32_t CreateDiagram(int32_t pane, int32_t number, int32_t visible);
    virtual int32_t AddLineToDiagram(int32_t pane, int32_t number, float x1, float y1, float x2,
                                     float y2, const std::array<float, 4>& rgba);
    virtual int32_t SetDiagramVisible(int32_t pane, int32_t number, int32_t visible);
    virtual int32_t DeleteDiagram(int32_t pane, int32_t number);

    // Sub-views: the pane's picture in parts (the two eyes of a side-by-side output).
    virtual int32_t SetSubViewExtent(int32_t pane, int32_t index, int32_t x, int32_t y,
                                     int32_t width, int32_t height);
    virtual int32_t SetSubViewOption(int32_t pane, int32_t index, int32_t option);
    virtual int32_t SetSubViewVisible(int32_t pane, int32_t index, int32_t visible);
};

// The engine calls of the view code: the installed object, else the forwarding default.
ViewEngine& Engine();

// Installs an engine object for the lifetime of this guard (tests).
class ScopedViewEngine {
public:
    explicit ScopedViewEngine(ViewEngine& engine);
    ~ScopedViewEngine();
    ScopedViewEngine(const ScopedViewEngine&) = delete;
    ScopedViewEngine& operator=(const ScopedViewEngine&) = delete;

private:
    ViewEngine* previous_;
};

} // namespace tessaline::view

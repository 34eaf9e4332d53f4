/*
 * Passes the program's view calls on to the kx3d engine, and lets another ViewEngine object take
 * over for a limited time. Callers ask Engine() for the object to use: it gives the one a
 * ScopedViewEngine has installed, or else a static one that forwards to the Kxi_ functions. The
 * installed pointer lives in the view state and is shared by all scopes, so nested scopes must end
 * in reverse order. Engine result codes go back to the caller as they are, except that
 * ReadPaneImage turns its code into a bool. EngineMessagesSilenced works in the same scoped way on
 * the engine's message switch.
 */
#include "view/ViewEngine.h"

#include "view/ViewState.h"

#include <kx3d/kx3d.h>

#include <cstring>


namespace tessaline::view {

// Holds the engine that stands in for the forwarding one, with null meaning that none is
// installed. The pointer is not owned: whoever installs an engine keeps it alive.
struct EngineValues {
    ViewEngine* g_installed = nullptr;
};

namespace {
// Engine() and both ends of ScopedViewEngine go through this one accessor, so they read and write
// the same pointer.
EngineValues& Installed() {
    return Made(View().EngineInUse);
}

// Out-texts of the engine come back in buffers of the engine's text capacity.
std::string TextFromBuffer(const char* buffer) {
    // Reads the full capacity whatever the text length, so the buffer must be at least
    // KX_TEXT_CAPACITY bytes long. Taking the length from the capacity also keeps the read in
    // bounds when the buffer holds no NUL.
    std::string text(buffer, KX_TEXT_CAPACITY);
    const auto nul = text.find('\0');
    // "Front" followed by zeros is cut to 5 characters; with no NUL at all the text keeps the
    // whole capacity.
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}
} // namespace

int32_t ViewEngine::SetClippingVolume(const std::array<int32_t, 8>& s) {
    return Kxi_SetClippingVolume(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}
int32_t ViewEngine::SetOtherSideViewFlag(int32_t pane, int32_t flag) {
    return Kxi_SetOtherSideViewFlag(pane, flag);
}
int32_t ViewEngine::GetWizardPartsNumEx(int32_t kind) {
    return Kxi_GetWizardPartsNumEx(kind);
}
int32_t ViewEngine::SetPartsDispMode(int32_t mode) {
    return Kxi_SetPartsDispMode(mode);
}
int32_t ViewEngine::Redraw(int32_t pane) {
    return Kxi_Redraw(pane);
}
int32_t ViewEngine::Draw(int32_t pane) {
    return Kxi_Draw(pane);
}
int32_t ViewEngine::DoesContainParts(int32_t part, int32_t child) {
    return Kxi_DoesContainParts(part, child);
}
int32_t ViewEngine::SetDrawOption(int32_t option, int32_t value) {
    return Kxi_SetDrawOption(option, value);
}
int32_t ViewEngine::GetDrawOption(int32_t option) {
    return Kxi_GetDrawOption(option);
}
int32_t ViewEngine::InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t reserved,
                               int32_t mode) {
    return Kxi_InitDrawEx(window, pane, flags, reserved, mode);
}
int32_t ViewEngine::OutputRenderingImageToFile(int32_t pane, const std::string& path) {
    return Kxi_OutputRenderingImageToFile(pane, path.c_str());
}
int32_t ViewEngine::SetScreenSize(int32_t pane, int32_t width, int32_t height) {
    return Kxi_SetScreenSize(pane, width, height);
}
int32_t ViewEngine::GetShadingMode() {
    return Kxi_GetShadingMode();
}
int32_t ViewEngine::SetShadingMode(int32_t mode) {
    return Kxi_SetShadingMode(mode);
}
int32_t ViewEngine::GetTextureMode() {
    return Kxi_GetTextureMode();
}
int32_t ViewEngine::SetTextureMode(int32_t mode) {
    return Kxi_SetTextureMode(mode);
}
int32_t ViewEngine::SetDragMode(int32_t mode) {
    return Kxi_SetDragMode(mode);
}
int32_t ViewEngine::GetGridMode() {
    return Kxi_GetGridMode();
}
int32_t ViewEngine::SetGridMode(int32_t mode) {
    return Kxi_SetGridMode(mode);
}
// Both factors go in by address, so the engine can write to the caller's own variables; pass
// copies if the old values are still needed.
int32_t ViewEngine::SetZoomFactor(float& x, float& y) {
    return Kxi_SetZoomFactor(&x, &y);
}
void ViewEngine::ReturnDrawScratch() {
    Kxi_ReturnDrawScratch();
}
// Copies the pane's drawn picture into image. On false the caller's image is left as it was, so an
// earlier picture survives a failed read.
bool ViewEngine::ReadPaneImage(int32_t pane, QImage& image) {
    int32_t width = 0, height = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    // Any code other than 0 counts as failure here, positive ones too, while GetView accepts every
    // code from 0 up.
    if (Kxi_GetDrawImage(pane, &width, &height, &stride, &pixels) != 0 || !pixels)
        return false;
    // The engine's pixels are 0xFFRRGGBB words; the copy outlives the engine's next draw. A
    // picture of the same size takes them in its own pixels, so that a drag's steps take no
    // fresh memory for their pictures; one shared with a holder is copied first, as ever.
    if (image.width() == width && image.height() == height &&
        image.format() == QImage::Format_RGB32) {
        uchar* to = image.bits();
        // The two line lengths may differ, so rows are copied one by one. With a width of 100 and
        // an engine stride of 512, each row copies 400 bytes, the source moves on by 512 and the
        // target by its own line length.
        const qsizetype line = image.bytesPerLine();
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(to + y * line, pixels + size_t(y) * size_t(stride), size_t(width) * 4);
        return true;
    }
    // A QImage built on a foreign buffer only refers to it, so copy() is what gives the picture
    // its own pixels. A default-made image comes this way too, as its format is not RGB32.
    image = QImage(pixels, width, height, stride, QImage::Format_RGB32).copy();
    return true;
}

int32_t ViewEngine::GetUnit(int32_t& unit) {
    return Kxi_GetUnit(&unit);
}
int32_t ViewEngine::GetGridInterval(float& interval) {
    return Kxi_GetGridInterval(&interval);
}
int32_t ViewEngine::AdjustToGrid(const KxVec3& point, float step, KxVec3& result) {
    KxVec3 in = point;
    return Kxi_AdjustToGrid(&in, static_cast<double>(step), &result);
}
int32_t ViewEngine::GetPosInWindow(int32_t pane, const KxVec3& point, float& x, float& y) {
    return Kxi_GetPosInWindow(pane, &point, &x, &y);
}
int32_t ViewEngine::GetVirtualCoordinates(int32_t pane, float x, float y, KxVec3& world) {
    return Kxi_GetVirtualCoordinates(pane, static_cast<double>(x), static_cast<double>(y), &world);
}

// The numeric results are written straight into the caller's variables, whatever the code; only
// name is held back until the code is known.
int32_t ViewEngine::GetView(int32_t view1, int32_t view2, KxVec3& eye, KxVec3& direction,
                            float& value1, float& value2, float& distance, std::string& name) {
    // Zeroed first, so that the name reads as empty if the engine succeeds without writing any
    // text.
    char buffer[KX_TEXT_CAPACITY] = {};
    const int32_t rc =
        Kxi_GetView(view1, view2, &eye, &direction, &value1, &value2, &distance, buffer);
    if (rc >= 0)
        name = TextFromBuffer(buffer);
    return rc;
}
int32_t ViewEngine::SetView(int32_t view1, int32_t view2, const KxVec3& eye,
                            const KxVec3& direction, float value1, float value2, float distance,
                            const std::string& name) {
    return Kxi_SetView(view1, view2, &eye, &direction, value1, value2, distance, name.c_str());
}
int32_t ViewEngine::SetView2(int32_t view1, int32_t view2, float tilt, float heading,
                             const KxVec3& target, float value1, float value2, float distance,
                             const std::string& name) {
    return Kxi_SetView2(view1, view2, tilt, heading, &target, value1, value2, distance,
                        name.c_str());
}
int32_t ViewEngine::GetProjectionMode(int32_t view1, int32_t view2) {
    return Kxi_GetProjectionMode(view1, view2);
}
int32_t ViewEngine::SetProjectionMode(int32_t view1, int32_t view2, int32_t mode) {
    return Kxi_SetProjectionMode(view1, view2, mode);
}
int32_t ViewEngine::GetViewExtent(int32_t view1, int32_t view2, float& width, float& height) {
    return Kxi_GetViewExtent(view1, view2, &width, &height);
}
int32_t ViewEngine::SetViewExtent(int32_t view1, int32_t view2, float width, float height) {
    return Kxi_SetViewExtent(view1, view2, width, height);
}
int32_t ViewEngine::GetClippingMode() {
    return Kxi_GetClippingMode();
}
int32_t ViewEngine::SetClippingMode(int32_t mode) {
    return Kxi_SetClippingMode(mode);
}
int32_t ViewEngine::GetNearClip(int32_t which, float& value) {
    return Kxi_GetNearClip(which, &value);
}
int32_t ViewEngine::GetFarClip(int32_t which, float& value) {
    return Kxi_GetFarClip(which, &value);
}
int32_t ViewEngine::SetFixedNearClip(float value) {
    return Kxi_SetFixedNearClip(value);
}
int32_t ViewEngine::SetFixedFarClip(float value) {
    return Kxi_SetFixedFarClip(value);
}
int32_t ViewEngine::GetView2(int32_t view1, int32_t view2, float& tilt, float& heading,
                             KxVec3& target, float& fov, float& bank, float& distance) {
    // The engine call wants a name buffer as well; its text is dropped here, and a caller who
    // needs the name uses GetView.
    char name[KX_TEXT_CAPACITY] = {};
    return Kxi_GetView2(view1, view2, &tilt, &heading, &target, &fov, &bank, &distance, name);
}
int32_t ViewEngine::GetTheCenter(KxVec3& centre) {
    return Kxi_GetTheCenter(&centre);
}
int32_t ViewEngine::GetVirtualWindowSize(int32_t pane, float& width, float& height) {
    return Kxi_GetVirtualWindowSize(pane, &width, &height);
}
int32_t ViewEngine::GetAxisOnPersView(std::array<float, 6>& a) {
    return Kxi_GetAxisOnPersView(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
}
int32_t ViewEngine::GetDragMode() {
    return Kxi_GetDragMode();
}
int32_t ViewEngine::CreateDiagram(int32_t pane, int32_t number, int32_t visible) {
    return Kxi_CreateDiagram(pane, number, visible);
}
int32_t ViewEngine::AddLineToDiagram(int32_t pane, int32_t number, float x1, float y1, float x2,
                                     float y2, const std::array<float, 4>& rgba) {
    return Kxi_AddLineToDiagram(pane, number, x1, y1, x2, y2, rgba.data());
}
int32_t ViewEngine::SetDiagramVisible(int32_t pane, int32_t number, int32_t visible) {
    return Kxi_SetDiagramVisible(pane, number, visible);
}
int32_t ViewEngine::DeleteDiagram(int32_t pane, int32_t number) {
    return Kxi_DeleteDiagram(pane, number);
}
int32_t ViewEngine::SetSubViewExtent(int32_t pane, int32_t index, int32_t x, int32_t y,
                                     int32_t width, int32_t height) {
    return Kxi_SetSubViewExtent(pane, index, x, y, width, height);
}
int32_t ViewEngine::SetSubViewOption(int32_t pane, int32_t index, int32_t option) {
    // The engine's fourth argument is fixed at 0, so callers cannot choose it.
    return Kxi_SetSubViewOption(pane, index, option, 0);
}
int32_t ViewEngine::SetSubViewVisible(int32_t pane, int32_t index, int32_t visible) {
    return Kxi_SetSubViewVisible(pane, index, visible);
}

// The choice is made anew on each call, so a reference kept past the end of a ScopedViewEngine may
// still name the engine that scope had installed.
ViewEngine& Engine() {
    static ViewEngine forwarding;
    return Installed().g_installed ? *Installed().g_installed : forwarding;
}

// Saves the current pointer before the body overwrites it, which is what makes nesting work: with
// A installed and then B, the end of B brings back A, and the end of A brings back null and so the
// forwarding engine. The engine passed in must outlive the scope.
ScopedViewEngine::ScopedViewEngine(ViewEngine& engine) : previous_(Installed().g_installed) {
    Installed().g_installed = &engine;
}
ScopedViewEngine::~ScopedViewEngine() {
    Installed().g_installed = previous_;
}

} // namespace tessaline::view

#include "view/EngineInterface.h"

namespace tessaline::view {

// Turns the switch to 0 and keeps the value the call returns for the destructor to put back. In a
// nested pair the inner object saves 0 and restores 0, so messages stay off until the outer one
// ends.
EngineMessagesSilenced::EngineMessagesSilenced() : previous_(Kxi_SetMessageSwitch(0)) {}

EngineMessagesSilenced::~EngineMessagesSilenced() {
    Kxi_SetMessageSwitch(previous_);
}

} // namespace tessaline::view

// Frees only the holder of the pointer; an engine still installed is not deleted with it.
template <>
void tessaline::StateDeleter<tessaline::view::EngineValues>::operator()(
    tessaline::view::EngineValues* p) const {
    delete p;
}

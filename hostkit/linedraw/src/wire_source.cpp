/*
 * Chooses the engine binder for scene queries and binds the hidden-line library's functions by
 * name. An installed binder takes precedence over the process-wide one until a null path removes
 * it.
 */
#include "wire_source.h"

#include <hostkit/HostkitWire.h>

#include <memory>

namespace {
// The engine binder SetWireDataSource installed; null while the process-wide one serves.
std::unique_ptr<IKX3DInterface>& Source() {
    static std::unique_ptr<IKX3DInterface> source;
    return source;
}
} // namespace

IKX3DInterface& GetWireSource() {
    // The reference to an installed binder lasts only until SetWireDataSource replaces or removes
    // it.
    if (Source())
        return *Source();
    return IKX3DInterface::GetInstance();
}

int KXWire::BindProcs() {
    // One missing name ends the binding: its exception is logged and becomes 0.
    try {
        Bind(Zri_CreateHLEObject, "Zri_CreateHLEObject");
        Bind(Zri_CreateHLEObjectEx, "Zri_CreateHLEObjectEx");
        Bind(Zri_ReleaseHLEObject, "Zri_ReleaseHLEObject");
        Bind(Zri_AddFaces, "Zri_AddFaces");
        Bind(Zri_AddFacesEx, "Zri_AddFacesEx");
        Bind(Zri_AddLines, "Zri_AddLines");
        Bind(Zri_SetView, "Zri_SetView");
        Bind(Zri_SetViewPort, "Zri_SetViewPort");
        Bind(Zri_SetClipPlane, "Zri_SetClipPlane");
        Bind(Zri_CreateLines, "Zri_CreateLines");
        Bind(Zri_ComputeLines, "Zri_ComputeLines");
        Bind(Zri_ReleaseLines, "Zri_ReleaseLines");
    } catch (const ELinkException& e) {
        platform::OutputDebugString("Error! GetProcAddress() - kxwire.dll:");
        platform::OutputDebugString(e.name);
        platform::OutputDebugString("\n");
        return 0;
    }
    return 1;
}

HKIT_WIRE_API int32_t SetWireDataSource(const char* path, int32_t) {
    if (!path) {
        Source().reset();
        return 0;
    }
    auto binder = std::make_unique<IKX3DInterface>();
    // Loaded before the swap, so a failed load leaves the current source in use.
    if (!binder->Load(path))
        return WIRE_ERR_LIBRARY;
    Source() = std::move(binder);
    return 0;
}

// This export and the next ignore their arguments and just report success.
HKIT_WIRE_API int32_t CreateWireDataTest(int32_t, int32_t) { return 0; }
HKIT_WIRE_API int32_t OutputWireImage(int32_t) { return 0; }

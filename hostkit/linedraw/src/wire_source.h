// The two outside libraries of the line drawings: the engine binder every scene query goes
// through (the one SetWireDataSource installed, else the process-wide one), and KXWire, the
// binder of the hidden-line library, loaded for one computation.
#pragma once

#include "binders.h"

#include <kxwire2/kxwire2.h>

IKX3DInterface& GetWireSource();

class KXWire : public DLLImportBase {
public:
    decltype(&::Zri_CreateHLEObject) Zri_CreateHLEObject = nullptr;
    decltype(&::Zri_CreateHLEObjectEx) Zri_CreateHLEObjectEx = nullptr;
    decltype(&::Zri_ReleaseHLEObject) Zri_ReleaseHLEObject = nullptr;
    decltype(&::Zri_AddFaces) Zri_AddFaces = nullptr;
    decltype(&::Zri_AddFacesEx) Zri_AddFacesEx = nullptr;
    decltype(&::Zri_AddLines) Zri_AddLines = nullptr;
    decltype(&::Zri_SetView) Zri_SetView = nullptr;
    decltype(&::Zri_SetViewPort) Zri_SetViewPort = nullptr;
    decltype(&::Zri_SetClipPlane) Zri_SetClipPlane = nullptr;
    decltype(&::Zri_CreateLines) Zri_CreateLines = nullptr;
    decltype(&::Zri_ComputeLines) Zri_ComputeLines = nullptr;
    decltype(&::Zri_ReleaseLines) Zri_ReleaseLines = nullptr;

    int BindProcs() override;
};

// Where the hidden-line library is loaded from.
inline constexpr const char* kHiddenLineLibrary = ".\\kxwire2.dll";

// The scene converter library ("Sceneconv.dll"), bound by ordinal as Rendrix binds it.
#pragma once

#include "sceneconv/sceneconv.h"

namespace rendrix {

struct SceneconvApi {
    decltype(&::UploadMI) UploadMI = nullptr;
    decltype(&::InitVardelloDLL) InitVardelloDLL = nullptr;
    decltype(&::ShutdownVardelloDLL) ShutdownVardelloDLL = nullptr;
    decltype(&::KillJob) KillJob = nullptr;
    decltype(&::GetStatusMessage) GetStatusMessage = nullptr;
    decltype(&::GetJobRenderImage) GetJobRenderImage = nullptr;
    decltype(&::ConvertK3D) ConvertK3D = nullptr;
    decltype(&::SendCameras) SendCameras = nullptr;
    decltype(&::LoadK3DCameras) LoadK3DCameras = nullptr;
    decltype(&::GetJobRenderProgress) GetJobRenderProgress = nullptr;
    decltype(&::GetJobQueuePosition) GetJobQueuePosition = nullptr;
    decltype(&::GetJobStatus) GetJobStatus = nullptr;
    decltype(&::GetJobRenderProgressImage) GetJobRenderProgressImage = nullptr;
    decltype(&::GetVLDllVersion) GetVLDllVersion = nullptr;
    decltype(&::SetProxyVL) SetProxyVL = nullptr;
    decltype(&::ConnectToServer) ConnectToServer = nullptr;
    decltype(&::SetSocketTimeout) SetSocketTimeout = nullptr;
    decltype(&::SetAoriMode) SetAoriMode = nullptr;
    decltype(&::SetAoriHosei) SetAoriHosei = nullptr;
    decltype(&::SetSpotLightRadius) SetSpotLightRadius = nullptr;
    decltype(&::SetSpotLightSampling) SetSpotLightSampling = nullptr;
    decltype(&::SetViewCeiling) SetViewCeiling = nullptr;
};

// Loads the library once and binds its 22 ordinals; null when it or any function is missing.
const SceneconvApi* Sceneconv();

} // namespace rendrix

#include "sceneconv_binding.h"

#include "tlos/dynlib.h"

namespace rendrix {

namespace {

template <class Fn> bool BindOrdinal(platform::HMODULE module, uint16_t ordinal, Fn& out) {
    out = reinterpret_cast<Fn>(platform::GetProcAddressByOrdinal(module, ordinal));
    return out != nullptr;
}

const SceneconvApi* Load() {
    static SceneconvApi api;
    platform::HMODULE module = platform::LoadLibrary("Sceneconv.dll");
    if (!module)
        return nullptr;
    bool ok = true;
    uint16_t n = 1;
    auto bind = [&](auto& fn) { ok = BindOrdinal(module, n++, fn) && ok; };
    bind(api.UploadMI), bind(api.InitVardelloDLL), bind(api.ShutdownVardelloDLL), bind(api.KillJob);
    bind(api.GetStatusMessage), bind(api.GetJobRenderImage), bind(api.ConvertK3D);
    bind(api.SendCameras), bind(api.LoadK3DCameras), bind(api.GetJobRenderProgress);
    bind(api.GetJobQueuePosition), bind(api.GetJobStatus), bind(api.GetJobRenderProgressImage);
    bind(api.GetVLDllVersion), bind(api.SetProxyVL), bind(api.ConnectToServer);
    bind(api.SetSocketTimeout), bind(api.SetAoriMode), bind(api.SetAoriHosei);
    bind(api.SetSpotLightRadius), bind(api.SetSpotLightSampling), bind(api.SetViewCeiling);
    return ok ? &api : nullptr;
}

} // namespace

const SceneconvApi* Sceneconv() {
    static const SceneconvApi* api = Load();
    return api;
}

} // namespace rendrix

// The rendering service's account library, reached through this library for programs that know
// only Corelink.
#include "CVD_Lib.h"

#include <corelink/mdRegEx.h>

#include <tlos/msgbox.h>
#include <tlos/registry.h>

namespace corelink {

using namespace platform;

int CVD_Lib::LoginRenderService(char* loginKey) {
    if (!renderLibrary) {
        std::string path;
        if (RegReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vardello\\Rendering Service", "Rendrix",
                          "InstallPath", "", path) &&
            !path.empty())
            path += "\\Updater\\Renderlink.dll";
        renderLibrary = path.empty() ? nullptr : LoadLibrary(path);
        if (!renderLibrary) {
            ShowMessageBox("連携している「Prismora」のバージョンが古いようです。\nPrismoraのオンライン"
                           "アップデートを実行してください。",
                           MB_OK, text::kErrorTitle, parent);
            // Without the rendering library nobody is logged in.
            return 0;
        }
    }
    auto login = GetProc<int32_t (*)(char*)>(renderLibrary, "PRSMR_MRLoginEx");
    const int32_t result = login ? login(loginKey) : 0;
    if (result != 0)
        return result;
    if (auto terminate = GetProc<void (*)()>(renderLibrary, "PRSMR_Terminate"))
        terminate();
    FreeLibrary(renderLibrary);
    renderLibrary = nullptr;
    return 0;
}

} // namespace corelink

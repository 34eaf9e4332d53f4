// Netconf: shows the connection (proxy) settings dialog of Corelink, loaded from the program's
// own folder, and ends when the dialog has closed. It reads no command line and stores nothing.
#include <qtforms/Application.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QCoreApplication>

#include <cstdint>

int main(int argc, char** argv) {
    rt::Application app(argc, argv);
    QCoreApplication::setApplicationName("Prismora Netconf 2");
    // The library beside this program, whatever the current folder.
    const std::string library = platform::JoinPath(platform::ExecutableDir(), "libcorelink.so");
    using ProxySet = int32_t (*)();
    platform::HMODULE lib = platform::LoadLibrary(library);
    ProxySet set = lib ? platform::GetProc<ProxySet>(lib, "VD_CRProxySet") : nullptr;
    if (set)
        set();
    else
        // A library without the dialog's export is as good as none.
        platform::ShowMessageBox("必要なファイルが見つかりません（corelink.dll）", platform::MB_OK,
                                 "CrProxySet", 0);
    if (lib)
        platform::FreeLibrary(lib);
    return 0;
}

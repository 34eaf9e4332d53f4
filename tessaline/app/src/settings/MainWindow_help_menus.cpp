// The help menu (manuals, web pages, about box and the developer menu switch) and the
// work-menu start switch of the settings menu.
#include "app/Env_MainForm.h"

#include "shell/MainWindow_menus.h"
#include "shell/QW_REG.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/Hlp_Main.h"

#include <qtforms/MenuItem.h>
#include <tlos/dynlib.h>

namespace tessaline::MainWindow {

namespace {
using AboutDialogEx = int32_t (*)(const char*, const char*, const char*, const char*, int32_t);

// The common dialogs library's about box, bound by name at its first use; without the library
// nothing is shown and the binder says why on the debugger channel.
int32_t ShowAboutBox(const QString& library) {
    static const AboutDialogEx fn = [] {
        platform::HMODULE module = platform::LoadLibrary("Dlgkit.dll");
        auto f = module ? platform::GetProc<AboutDialogEx>(module, "CasarelAboutDialogEx") : nullptr;
        if (!f)
            platform::OutputDebugString("Dlgkit.dll CasarelAboutDialogEx: " +
                                        platform::DynlibLastError());
        return f;
    }();
    if (!fn)
        return 0;
    return fn(library.toUtf8().constData(), "Software\\Vardello\\3D Tessalux", "258",
              Shell().AppProductName.toUtf8().constData(), 0);
}

QString LibraryName(int32_t type) {
    switch (type) {
    case 1:
        return QStringLiteral("OpenGL");
    case 2:
        return QStringLiteral("DirectX");
    case 3:
        return QStringLiteral("DirectX9c");
    default:
        return QStringLiteral("Unknown");
    }
}
} // namespace

void HelpHLPMenu_Click(int16_t index) { Hlp_Main::OpenHelpDocument(index); }

void OpenWebPageMenu_Click(int16_t index) { Hlp_Main::OpenWebPage(index); }

void VersionInfoMenu_Click() {
    if (Shell().LastKeyCtrlShiftAlt) {
        SetDeveloperMode(!Shell().DeveloperMode);
        Menu(QStringLiteral("ContentsMenu")).SetVisible(Shell().DeveloperMode);
        if (Shell().DeveloperMode)
            for (const char* name : {"StartPointMenu", "ThumbnailMenu", "RootPropertyMenu"})
                if (HasMenu(QString::fromLatin1(name)))
                    Menu(QString::fromLatin1(name)).SetEnabled(true);
        return;
    }
    ShowAboutBox(LibraryName(Shell().PerspectiveLibraryType));
}

void ShowWorkMenu_Click() {
    MenuItem& item = Menu(QStringLiteral("ShowWorkMenu"));
    item.SetChecked(!item.Checked());
    SetWorkMenuHidden(!item.Checked());
}

} // namespace tessaline::MainWindow

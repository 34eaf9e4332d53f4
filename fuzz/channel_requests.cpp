// The main program's command channel past the frame: a request of the menu or floor-plan program
// as it arrives on the channel, handed to the receive path of a started program (offscreen,
// direct start, the sample room open, the floor-plan wizard registered), so every handler reads
// its paths and parameters from the fuzzer's bytes with the program's state behind it.
//
// The input: two bytes of the channel's state, then the buffer as it arrives.
//   byte 0  bits 0-1  the peers masked out (the direct start masks both)
//           bit 2     the window in front (a failure is then told in a box)
//           bit 3     the request's sender: the menu program rather than the floor plan
//   byte 1  what the channel waits for and the request under way (kStates)
// Dialogs, boxes and pop-up menus take their default or are cancelled at the platform's own
// seams. The requests name paths anywhere; the process may write only inside its sandbox and
// the fuzzer's folders, and may start no program (tlfuzz::ConfineToSandbox).
#include "support.h"

#include "../tessaline/tests/channel/HouseScript.h"

#include "app/OpenningForm.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_requests.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/PopupMenu.h>
#include <qtforms/RunModal.h>
#include <tlos/registry.h>
#include <tltest/sandbox.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tessaline;

struct State {
    int32_t wait, type;
};
// Idle, in front, and each request that waits for an answer, with the answer it waits for.
constexpr State kStates[] = {
    {0, 0},      {9999, 0},   {1001, 3},   {1001, 103}, {1001, 106}, {1001, 109}, {1001, 4},
    {1001, 5},   {1001, 6},   {1001, 113}, {1001, 8},   {1001, 100}, {1001, 112}, {1001, 135},
    {1001, 102}, {1001, 110}, {1001, 114}, {1001, 118}, {1001, 115}, {2, 4},      {2, 6},
    {2, 135},    {7, 5},      {9, 8},      {114, 103},  {134, 133},  {132, 131},  {127, 126},
};

QString g_sample;
int g_argc = 1;
char g_arg0[] = "fuzz_channel_requests";
char* g_argv[] = {g_arg0, nullptr};
std::vector<std::string> g_fuzzerArgs;

void StartProgram() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // Never destroyed: the process ends with the fuzzer, past the window system's own ends.
    new QApplication(g_argc, g_argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // What a user would answer: every dialog cancelled, no menu item chosen.
    ui::SetModalPresenter([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    ui::SetPopupMenuPresenter([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    ui::SetCommonDialogPresenter([](const ui::CommonDialogRequest&) { return ui::CommonDialogReply{}; });

    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    const QString sandbox = QString::fromStdString(tltest::SandboxDir());
    const QString data = QDir(sandbox).filePath(QStringLiteral("common_data"));
    QDir().mkpath(data);
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                           "Software\\Vardello\\3D Tessalux\\Directories", "CommonDataDir",
                           QFile::encodeName(data).toStdString());
    house::RegisterFloorPlanWizard();
    Shell().CommandLineArgs = {QStringLiteral("/direct")};
    OpenningForm::Instance().Load();
    if (!MainWindowForm::IsLoaded()) {
        std::fprintf(stderr, "channel_requests: the program did not start\n");
        std::abort();
    }
    // The panes are not drawn (most of a run's time would be the software renderer's); what a
    // request asks of them is only owed, as during the start.
    QW_MAIN::SetPaneDrawsDeferred(true);
    // The requests name the sample by its name in the current folder (the sandbox).
    g_sample = QDir(sandbox).filePath(QStringLiteral("room.k3d"));
    if (!QFile::copy(QStringLiteral(TL_SAMPLE_MODEL), g_sample)) {
        std::fprintf(stderr, "channel_requests: cannot copy the sample model\n");
        std::abort();
    }
}

// The same program state before every request: the sample open, nothing under way.
void Reset(std::uint8_t flags, std::uint8_t state) {
    CommandForm::StopTermTimer();
    // The window as the start left it: shown, enabled, no wait cursor of a request before.
    MainWindowForm& w = MainWindowForm::Instance();
    w.setEnabled(true);
    if (!w.isVisible())
        w.show();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    CommandForm::SetModuleDisabled(3);
    Channel().m_MainActive = true;
    CommandForm::SetIdle();
    CommandForm::RebuildMode(false);
    CommandForm::Analyzer().ClearSendData();
    if (!CommandForm::OpenFile(g_sample)) {
        std::fprintf(stderr, "channel_requests: the sample does not open\n");
        std::abort();
    }
    CommandForm::SetModuleDisabled(flags & 3);
    Channel().m_MainActive = (flags & 4) != 0;
    CommandForm::SetIdle();
    const State& s = kStates[state % (sizeof kStates / sizeof kStates[0])];
    Channel().m_WaitCommand = s.wait;
    Channel().m_CmdType = s.type;
    Channel().m_CmdSender = (flags & 8) != 0 ? CommandForm::kPeerMenu : CommandForm::kPeerVidivi;
}

} // namespace

// The program loads some of its libraries by name and lets them go again; the fuzzer keeps
// counting into every library it saw loaded, so none may be unloaded while it runs.
extern "C" int dlclose(void*) {
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tlfuzz::Start();
    for (int i = 0; i < *argc; ++i)
        g_fuzzerArgs.emplace_back((*argv)[i]);
    StartProgram();
    return 0;
}

// The fuzzer's process that starts others (-fork, -jobs, -merge) runs no request of its own
// beyond the empty input; the processes it starts, and a fuzzer that runs alone, are confined.
bool StartsOtherFuzzers() {
    for (const std::string& a : g_fuzzerArgs)
        for (const char* flag : {"-fork=", "-jobs=", "-workers=", "-merge="})
            if (a.rfind(flag, 0) == 0 && a.substr(std::strlen(flag)) != "0")
                return true;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool parent = StartsOtherFuzzers();
    if (size < 2)
        return 0;
    if (parent) {
        std::fprintf(stderr, "channel_requests: a request in the process that starts fuzzers\n");
        std::abort();
    }
    static const bool confined = (tlfuzz::ConfineToSandbox(g_fuzzerArgs), true);
    (void)confined;
    Reset(data[0], data[1]);
    CommandForm::m_ComRecive_OnDataArrived(0, data + 2, static_cast<std::uint32_t>(size - 2));
    // What the request closed goes now; its timers (the end of a session) do not outlive it.
    CommandForm::StopTermTimer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

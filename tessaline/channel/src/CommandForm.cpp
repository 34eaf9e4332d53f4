#include "channel/CommandForm.h"

#include "shell/MainWindowForm.h"

#include <tlos/named_objects.h>

namespace tessaline::CommandForm {

namespace {
struct State {
    int32_t disabled = 0;
    platform::HANDLE initEvent = 0;
};
State& S() {
    static State s;
    return s;
}
} // namespace

int32_t InitCommandFom() {
    auto& s = S();
    if (!s.initEvent)
        s.initEvent = platform::CreateEvent("3DTessalux3DInit", true, false);
    if (!s.initEvent)
        return -1;
    platform::SetEvent(s.initEvent);
    return 0;
}

void TermCommandFom() {
    auto& s = S();
    if (s.initEvent) {
        platform::ResetEvent(s.initEvent);
        platform::CloseHandle(s.initEvent);
        s.initEvent = 0;
    }
}

void SetModuleDisabled(int32_t flags) { S().disabled = flags; }
int32_t GetModuleDisabled() { return S().disabled; }

void LoadMainDirect() { MainWindow::form().Load(); }

// least form: no peer to tell. Owner: channel/, the exchange with the suite's programs.
void QuitCmd() {}

void ReturnMenu() {}

// least form: with no peer the main window is the suite's active program when it is shown.
// Owner: channel/, the exchange with the menu program.
bool GetActive() {
    auto* f = MainWindowForm::InstanceIfLoaded();
    return f && f->isVisible();
}

} // namespace tessaline::CommandForm

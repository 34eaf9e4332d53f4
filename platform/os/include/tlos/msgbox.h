// Message boxes and the end of the process, as seams.
//
// Every message box of every program goes through ShowMessageBox with the Windows style bits and
// returns the Windows result codes. The Qt layer installs the presenter that shows a real box; a
// test installs a responder that answers instead, so no test ever waits for a person.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Button sets (style & 0x0F).
constexpr int32_t MB_OK = 0x0;
constexpr int32_t MB_OKCANCEL = 0x1;
constexpr int32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr int32_t MB_YESNOCANCEL = 0x3;
constexpr int32_t MB_YESNO = 0x4;
constexpr int32_t MB_RETRYCANCEL = 0x5;
constexpr int32_t MB_CANCELTRYCONTINUE = 0x6;
// Icons (style & 0xF0).
constexpr int32_t MB_ICONSTOP = 0x10;
constexpr int32_t MB_ICONQUESTION = 0x20;
constexpr int32_t MB_ICONEXCLAMATION = 0x30;
constexpr int32_t MB_ICONINFORMATION = 0x40;
// Default button (style & 0xF00).
constexpr int32_t MB_DEFBUTTON1 = 0x000;
constexpr int32_t MB_DEFBUTTON2 = 0x100;
constexpr int32_t MB_DEFBUTTON3 = 0x200;
// Modality and placement bits, kept for the presenter.
constexpr int32_t MB_SYSTEMMODAL = 0x1000;
constexpr int32_t MB_TOPMOST = 0x40000;
// Results.
constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDABORT = 3;
constexpr int32_t IDRETRY = 4;
constexpr int32_t IDIGNORE = 5;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;
constexpr int32_t IDTRYAGAIN = 10;
constexpr int32_t IDCONTINUE = 11;

struct MessageBoxRequest {
    std::string text;  // exact, with its line breaks ("\r", "\n", "\r\n" as the caller wrote them)
    std::string title;
    int32_t style = 0;
    uint32_t owner = 0; // window token of the owner (0 none)
};

using MessageBoxHandler = std::function<int32_t(const MessageBoxRequest&)>;

// The running program's title. A box asked for with an empty title has no title of its own and
// carries this one, as the runtime's and the class library's boxes carry the program's; each
// program sets it at start-up.
void SetProgramTitle(const std::string& title);
std::string ProgramTitle();

// Shows a box (or asks the responder) and returns the button code.
int32_t ShowMessageBox(const std::string& text, int32_t style, const std::string& title,
                       uint32_t owner = 0);

// The presenter shows real boxes; the Qt layer installs it. Without one, boxes are written to
// stderr and answered with their default button.
void SetMessageBoxPresenter(MessageBoxHandler presenter);

// A responder answers in place of the presenter while it is installed (tests). Responders nest:
// the guard puts the previous one back.
class ScopedMessageBoxResponder {
public:
    explicit ScopedMessageBoxResponder(MessageBoxHandler responder);
    ~ScopedMessageBoxResponder();
    ScopedMessageBoxResponder(const ScopedMessageBoxResponder&) = delete;
    ScopedMessageBoxResponder& operator=(const ScopedMessageBoxResponder&) = delete;

private:
    MessageBoxHandler previous_;
};

// True when a presenter or a responder is installed, so that a box reaches someone.
bool MessageBoxHandlerInstalled();

// The button code a box answers with when nobody presses anything (its default button).
int32_t DefaultButtonResult(int32_t style);

// Ending the process. The production handler flushes and calls std::_Exit; tests install one that
// throws ProcessEnded so the path can be asserted.
struct ProcessEnded {
    int code;
};
using ProcessEndHandler = std::function<void(int code)>;
[[noreturn]] void EndProcess(int code);
void SetProcessEndHandler(ProcessEndHandler handler);
// Called before the process ends, in order of registration (logs flush here).
void AddProcessEndHook(std::function<void()> hook);

} // namespace platform

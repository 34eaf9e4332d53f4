#include "tlos/msgbox.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {
namespace detail {
struct State {
    std::mutex mutex;
    MessageBoxHandler presenter;
    MessageBoxHandler responder;
    ProcessEndHandler endHandler;
    std::vector<std::function<void()>> endHooks;
    std::string programTitle;
};
State& S() {
    static State s;
    return s;
}
} // namespace detail

int32_t DefaultButtonResult(int32_t style) {
    static const int32_t sets[7][3] = {
        {IDOK, IDOK, IDOK},
        {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},
        {IDRETRY, IDCANCEL, IDCANCEL},
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    int set = style & 0x0F;
    if (set > 6) set = 0;
    int def = (style & 0xF00) >> 8;
    if (def > 2) def = 0;
    return sets[set][def];
}

void SetProgramTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    detail::S().programTitle = title;
}

std::string ProgramTitle() {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    return detail::S().programTitle;
}

int32_t ShowMessageBox(const std::string& text, int32_t style, const std::string& title,
                       uint32_t owner) {
    MessageBoxHandler handler;
    MessageBoxRequest req{text, title, style, owner};
    {
        std::lock_guard<std::mutex> lock(detail::S().mutex);
        handler = detail::S().responder ? detail::S().responder : detail::S().presenter;
        if (req.title.empty())
            req.title = detail::S().programTitle;
    }
    if (handler) return handler(req);
    std::fprintf(stderr, "[%s] %s\n", req.title.c_str(), text.c_str());
    return DefaultButtonResult(style);
}

bool MessageBoxHandlerInstalled() {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    return detail::S().responder || detail::S().presenter;
}

void SetMessageBoxPresenter(MessageBoxHandler presenter) {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    detail::S().presenter = std::move(presenter);
}

ScopedMessageBoxResponder::ScopedMessageBoxResponder(MessageBoxHandler responder) {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    previous_ = std::move(detail::S().responder);
    detail::S().responder = std::move(responder);
}

ScopedMessageBoxResponder::~ScopedMessageBoxResponder() {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    detail::S().responder = std::move(previous_);
}

void SetProcessEndHandler(ProcessEndHandler handler) {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    detail::S().endHandler = std::move(handler);
}

void AddProcessEndHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(detail::S().mutex);
    detail::S().endHooks.push_back(std::move(hook));
}

void EndProcess(int code) {
    ProcessEndHandler handler;
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> lock(detail::S().mutex);
        handler = detail::S().endHandler;
        hooks = detail::S().endHooks;
    }
    if (handler) handler(code); // a test handler throws ProcessEnded
    for (auto& h : hooks) h();
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace platform

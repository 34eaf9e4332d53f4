// Scripted answers for message boxes in tests. The mains install a strict responder that fails
// the test on any box nobody expected; a test that expects boxes installs a MessageBoxScript.
#pragma once

#include "tlos/msgbox.h"

#include <deque>
#include <vector>

namespace tltest {

class MessageBoxScript {
public:
    // Answers the next boxes with these codes, in order, and records every request.
    explicit MessageBoxScript(std::vector<int32_t> answers = {});
    void Push(int32_t answer) { answers_.push_back(answer); }
    const std::vector<platform::MessageBoxRequest>& requests() const { return requests_; }

private:
    std::deque<int32_t> answers_;
    std::vector<platform::MessageBoxRequest> requests_;
    platform::ScopedMessageBoxResponder guard_;
};

// Installed by the mains: any box fails the current test; process end throws ProcessEnded.
void InstallStrictResponders();

} // namespace tltest

// tlkeyring: secrets kept in the desktop's keyring through the Secret Service (QtKeychain), all
// under the suite's one service name. Each call does one thing and waits for the keyring's
// answer: the keyring's jobs are asynchronous, so the wait runs a local event loop on the calling
// thread (the main program has only one) that takes no user input meanwhile. A call from
// another thread runs on the application's thread and waits for it, so that thread must be in
// its event loop then (as behind a wait or progress dialog). A call needs the process's Qt
// application object; without one nothing can answer.
//
// The first time in a process that no keyring answers, one line on stderr says so and why, and
// the program's listener, when it set one, is told kNotice to show where its user looks. A
// keyring that leaves a call unanswered past the limit is taken as none from then on: later calls
// return at once, until the call it left behind ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::keyring {

enum class Result {
    kOk,        // done
    kNotFound,  // the keyring answered and holds no such secret
    kNoKeyring, // no keyring answered: none running, no session bus, refused, or no answer in time
};

// The longest wait for one answer: a keyring that hangs holds a dialog no longer than this.
inline constexpr int kAnswerLimitMs = 5000;

Result Read(std::string_view key, std::string& secret);
Result Write(std::string_view key, std::string_view secret);
// kNotFound when there was nothing to remove.
Result Remove(std::string_view key);

// What the user is told, once, when no keyring answers.
inline constexpr const char* kNotice =
    "デスクトップのキーリングが応答しません。記憶するパスワードは、このユーザーだけが読める設定に"
    "保存します。";

// Hears kNotice the first time no keyring answers, on the thread of the call (the application's,
// unless there is no application object). An empty function stops the telling.
void SetNoticeListener(std::function<void(const std::string& notice)> listener);

// What the keyring said when it last failed to answer ("" while it always answered).
std::string LastProblem();

// Forgets the problem and that it was told, as at the start of a process (for tests).
void ResetState();

} // namespace platform::keyring

/*
 * Answers message boxes from code: a script records each request and hands out its queued codes in
 * order, while the strict presenter fails the running test and cancels.
 */
#include "tltest/responders.h"

#include <gtest/gtest.h>

namespace tltest {

// The responder uses both lists through this, so guard_ is declared after them: built last,
// removed first.
MessageBoxScript::MessageBoxScript(std::vector<int32_t> answers)
    : answers_(answers.begin(), answers.end()),
      guard_([this](const platform::MessageBoxRequest& r) {
          requests_.push_back(r);
          if (answers_.empty()) {
              ADD_FAILURE() << "message box with no scripted answer: [" << r.title << "] "
                            << r.text;
              return platform::IDCANCEL;
          }
          int32_t a = answers_.front();
          answers_.pop_front();
          return a;
      }) {}

void InstallStrictResponders() {
    platform::SetMessageBoxPresenter([](const platform::MessageBoxRequest& r) {
        ADD_FAILURE() << "unexpected message box: [" << r.title << "] " << r.text;
        return platform::IDCANCEL;
    });
    platform::SetProcessEndHandler([](int code) { throw platform::ProcessEnded{code}; });
}

} // namespace tltest

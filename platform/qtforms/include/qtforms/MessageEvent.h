// Window messages inside a process: PostMessage queues a MessageEvent for the target's thread
// (the only way worker threads talk to the user interface); SendMessage on the user-interface
// thread is a direct call. A receiver handles MessageEvent::Type() in its event() and may set
// a result for SendMessage.
#pragma once

#include <QEvent>

#include <cstdint>

class QObject;

namespace ui {

class MessageEvent : public QEvent {
public:
    MessageEvent(uint32_t message, int32_t wParam, int32_t lParam);
    static QEvent::Type Type();

    uint32_t Message() const { return message_; }
    int32_t WParam() const { return wParam_; }
    int32_t LParam() const { return lParam_; }
    int32_t Result() const { return result_; }
    void SetResult(int32_t r) { result_ = r; }

private:
    uint32_t message_;
    int32_t wParam_, lParam_;
    int32_t result_ = 0;
};

// Thread-safe; false when there is no target.
bool PostMessage(QObject* target, uint32_t message, int32_t wParam, int32_t lParam);
// The receiver's result, 0 when there is no target or nobody handled it.
int32_t SendMessage(QObject* target, uint32_t message, int32_t wParam, int32_t lParam);

} // namespace ui

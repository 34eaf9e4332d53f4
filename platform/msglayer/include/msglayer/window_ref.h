// Windows handed from one program to another, over the message layer.
//
// A window another program may address gets a MessageWindow: a 32-bit token (`WindowRef`),
// a class name and a title that FindWindow looks up. Messages to the token reach the window's
// target object on its thread as WindowMessageEvent: posted ones through the event queue,
// sent ones at once with the result the target sets. The token, not a native window id, is
// what crosses between programs (and what message-box owners carry).
//
// RegisterWindowMessage gives every process the same number for a name: 0xC000 plus the
// 32-bit FNV-1a hash of the case-folded UTF-8 name modulo 0x4000. The number never changes
// between runs; two names may share one (16384 slots), so names should be distinctive.
#pragma once

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

class WindowRef {
public:
    constexpr WindowRef() = default;
    constexpr explicit WindowRef(std::uint32_t token) : token_(token) {}
    constexpr std::uint32_t Token() const { return token_; }
    constexpr bool IsNull() const { return token_ == 0; }
    constexpr explicit operator bool() const { return token_ != 0; }
    friend constexpr bool operator==(WindowRef, WindowRef) = default;

private:
    std::uint32_t token_ = 0;
};

class WindowMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();

    WindowMessageEvent(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                       QByteArray payload, bool sent, std::int64_t senderPid);

    std::uint32_t msg;
    std::int32_t wParam;
    std::int32_t lParam;
    QByteArray payload;
    bool sent; // SendMessage: the caller waits for `result`
    std::int64_t senderPid;
    std::int32_t result = 0;
    QByteArray replyPayload;
};

// Makes `target` reachable under a new token while this object lives.
class MessageWindow : public QObject {
public:
    MessageWindow(QObject* target, const QString& className, const QString& title);
    ~MessageWindow() override;

    WindowRef Ref() const;
    bool IsValid() const; // false when no socket could be opened
    const QString& ClassName() const;
    const QString& Title() const;
    void SetTitle(const QString& title);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// The newest living window whose class and title match without regard to case; an empty
// class or title matches any. Null when none.
WindowRef FindWindow(const QString& className, const QString& title = {});
// The same with a title that contains `part` (case-sensitive).
WindowRef FindWindowTitleContaining(const QString& className, const QString& part);
bool IsWindow(WindowRef window);
// The object behind a token of this process's own windows (null for another process's token,
// 0, or a window that has gone): a library handed its caller's window token reaches the widget.
QObject* LocalWindowTarget(WindowRef window);

// False when the window does not exist (any more).
bool PostMessage(WindowRef window, std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                 const QByteArray& payload = {});
// False when the window does not exist or did not answer in time; `result` and `reply` are
// left alone then.
bool SendMessage(WindowRef window, std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                 std::int32_t* result = nullptr, const QByteArray& payload = {},
                 QByteArray* reply = nullptr, int timeoutMs = 10000);

std::uint32_t RegisterWindowMessage(const QString& name);

} // namespace platform

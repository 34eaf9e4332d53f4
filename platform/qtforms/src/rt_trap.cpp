/*
 * Records a caught error and decides what follows it. Catch() stores the error in the shared Err,
 * which has to happen before HandleFatal(), since its message box reads the number and description
 * from there; an installed handler replaces both the box and the End(1).
 */
#include "qtforms/rt_trap.h"

#include "qtforms/rt_msgbox.h"

#include "tlos/msgbox.h"

namespace rt {
namespace detail {
namespace {
FatalErrorHandler& Handler() {
    static FatalErrorHandler h;
    return h;
}
} // namespace

Error Catch() {
    Error e = CaughtError();
    Err.Set(e);
    return e;
}
} // namespace detail

void SetFatalErrorHandler(FatalErrorHandler handler) {
    detail::Handler() = std::move(handler);
}

void HandleFatal(const QString& place) {
    // A copy, since a handler may install another while it runs.
    if (FatalErrorHandler h = detail::Handler()) {
        h(place);
        return;
    }
    QString text = QStringLiteral("実行時エラー ") + QString::number(Err.Number) + u'\r' +
                   Err.Description + u'[' + place + u']';
    MsgBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("エラー"));
    End(1);
}

bool GuardedSteps::GoOn() {
    if (trap_)
        return trap_(place_);
    // With no trap set, ErrObjectNotSet is the one error that lets the steps go on.
    return Err.Number == ErrObjectNotSet;
}

} // namespace rt

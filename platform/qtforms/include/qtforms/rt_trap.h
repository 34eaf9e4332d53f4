// Error traps as lambdas. A trapping procedure wraps its body:
//   rt::TrapFatal("FileSelectForm.CalcImgSize", [&] { ... });     // → the fatal handler
//   rt::TrapAndReport([&] { ... }, [&](const rt::Error& e) { ... }); // own report, go on
//   rt::GuardedSteps q(trap, "Mai_ExecuteQuit");                     // go on only on error 91
//   if (!q.Step([&] { ... })) return;
//   rt::IgnoreErrors([&] { ... });
// Every trap sets the pending error rt::Err before its handler runs. A process end
// (platform::ProcessEnded) is never trapped.
#pragma once

#include "qtforms/rt_error.h"

#include <QObject>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace rt {

// The fatal handler takes the place text ("Form.Procedure") and is not expected to return.
// The main program installs its own; the default shows the error and ends the process.
using FatalErrorHandler = std::function<void(const QString& place)>;
void SetFatalErrorHandler(FatalErrorHandler handler);
// Reports the error pending in rt::Err at `place` through the fatal handler.
void HandleFatal(const QString& place);

namespace detail {
// Inside a catch block: records the caught error in rt::Err and returns it.
Error Catch();
} // namespace detail

// Runs fn; an error goes to the fatal handler with the place. Returns fn's result, or a
// default value when the handler returns.
template <class F> auto TrapFatal(const QString& place, F&& fn) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    try {
        return fn();
    } catch (...) {
        detail::Catch();
    }
    HandleFatal(place);
    if constexpr (!std::is_void_v<R>)
        return R{};
}

// Runs fn; an error is handed to report and the caller goes on. True when fn succeeded.
template <class F, class Report> bool TrapAndReport(F&& fn, Report&& report) {
    try {
        fn();
        return true;
    } catch (...) {
        Error e = detail::Catch();
        report(e);
        return false;
    }
}

// Runs fn and swallows any error (it stays pending in rt::Err).
template <class F> void IgnoreErrors(F&& fn) {
    try {
        fn();
    } catch (...) {
        detail::Catch();
    }
}

// Shutdown steps under one shared trap: after an error the trap reports it (the place is
// passed on) and the steps go on only when the trap returns true; without a trap, only on
// error 91. Once a step stopped, later steps do not run.
class GuardedSteps {
public:
    using Trap = std::function<bool(const QString& place)>;
    explicit GuardedSteps(Trap trap, QString place)
        : trap_(std::move(trap)), place_(std::move(place)) {}
    explicit GuardedSteps(QString place) : place_(std::move(place)) {}

    template <class F> bool Step(F&& fn) {
        if (stopped_)
            return false;
        try {
            fn();
            return true;
        } catch (...) {
            detail::Catch();
        }
        stopped_ = !GoOn();
        return !stopped_;
    }
    template <class F> void Unguarded(F&& fn) {
        if (!stopped_)
            IgnoreErrors(std::forward<F>(fn));
    }
    bool Stopped() const { return stopped_; }

private:
    bool GoOn();
    Trap trap_;
    QString place_;
    bool stopped_ = false;
};

// The last-resort net for a Qt→handler connection: exceptions never unwind through the event
// loop; an error goes to the fatal handler with the handler's name as the place.
//   connect(button, &QPushButton::clicked, this, rt::Dispatch("OKCommand_Click", [this] {...}));
template <class F> class Dispatcher {
public:
    Dispatcher(QString place, F fn) : place_(std::move(place)), fn_(std::move(fn)) {}
    template <class... A>
    requires std::invocable<F&, A...>
    void operator()(A&&... args) {
        try {
            std::invoke(fn_, std::forward<A>(args)...);
            return;
        } catch (...) {
            detail::Catch();
        }
        HandleFatal(place_);
    }

private:
    QString place_;
    F fn_;
};
template <class F> Dispatcher<std::decay_t<F>> Dispatch(QString place, F&& fn) {
    return Dispatcher<std::decay_t<F>>(std::move(place), std::forward<F>(fn));
}

// connect() through Dispatch.
template <class Sender, class Signal, class F>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, const QObject* context,
                                QString place, F&& fn) {
    return QObject::connect(sender, signal, context,
                            Dispatch(std::move(place), std::forward<F>(fn)));
}

} // namespace rt

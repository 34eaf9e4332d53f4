// The shape every seam of the user interface shares: a process-wide presenter (the production
// one, or the strict one a test main installs) and scoped responders that answer while they
// live and nest. The slots live in tlplatform, so every library sees the same ones.
#pragma once

#include <utility>

namespace ui {

template <class F> struct SeamSlots {
    F presenter;
    F scoped;
    F Current() const { return scoped ? scoped : presenter; }
};

template <class F, SeamSlots<F>& (*Slots)()> class ScopedResponder {
public:
    explicit ScopedResponder(F responder)
        : previous_(std::exchange(Slots().scoped, std::move(responder))) {}
    ~ScopedResponder() { Slots().scoped = std::move(previous_); }
    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;

private:
    F previous_;
};

} // namespace ui

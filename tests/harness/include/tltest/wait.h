// Waiting for a condition in a GoogleTest case that runs an event loop. QtTest's QTRY_* macros
// report to QtTest's own result, which GoogleTest never reads, so a timed-out QTRY_* there ends
// the case silently as passed; assert on WaitUntil instead.
#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace tltest {

// Runs the event loop until `done` holds, at most `limitMs`; whether it came to hold. `done` is
// not asked again once it has held: a condition that acts (runs a client, clicks) acts no more
// than it had to.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 5000) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (done())
            return true;
        if (t.elapsed() >= limitMs)
            return false;
        QTest::qWait(10);
    }
}

} // namespace tltest

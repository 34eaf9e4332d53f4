// A program a test starts ends with the test, however the test leaves: a failed assertion must not
// leave it running.
#pragma once

#include <QProcess>

namespace tltest {

struct KillAtExit {
    QProcess& p;
    ~KillAtExit() {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
};

} // namespace tltest

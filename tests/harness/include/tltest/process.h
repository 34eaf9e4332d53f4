// A program a test starts ends with the test, however the test leaves: a failed assertion must not
// leave it running.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>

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

// Starts `program` with arguments given as bytes, as a shell hands them over: a name that is no
// UTF-8 reaches the program unchanged, which a QString argument cannot carry. Each argument is
// rebuilt by printf from octal escapes (so none may end in a line feed).
inline void StartWithArgumentBytes(QProcess& p, const QString& program,
                                   const QList<QByteArray>& args) {
    QStringList shell{QStringLiteral("-c"),
                      QStringLiteral("prog=$0; n=$#; while [ $n -gt 0 ]; do "
                                     "set -- \"$@\" \"$(printf '%b' \"$1\")\"; shift; n=$((n-1)); "
                                     "done; exec \"$prog\" \"$@\""),
                      program};
    for (const QByteArray& a : args) {
        QString escaped;
        for (const char c : a)
            escaped += QString::asprintf("\\0%03o", static_cast<unsigned char>(c));
        shell << escaped;
    }
    p.start(QStringLiteral("/bin/sh"), shell);
}

} // namespace tltest

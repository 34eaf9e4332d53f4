/*
 * Runs one external program at a time and emits ThreadEnd with its exit code when it finishes.
 */
#include "controls/KxThread.h"

#include <QProcess>

namespace controls {

KxThread::KxThread(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
}

KxThread::~KxThread() {
    if (Running()) {
        // The program goes on by itself; only our watch over it ends.
        process_->disconnect(this);
        // A QProcess kills its program when destroyed, so it must not go down with this parent; it
        // deletes itself once the program ends.
        process_->setParent(nullptr);
        QObject::connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
    }
}

bool KxThread::Running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

bool KxThread::Run(const QString& program, const QStringList& arguments) {
    if (Running())
        return false;
    delete process_;
    process_ = new QProcess(this);
    connect(process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // A crash has no usable exit code and is reported as -1.
        emit ThreadEnd(status == QProcess::NormalExit ? code : -1);
    });
    process_->start(program, arguments);
    // Blocks until the program has started or failed to; a failed start returns false and emits no
    // ThreadEnd.
    return process_->waitForStarted();
}

} // namespace controls

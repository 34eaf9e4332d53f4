// The program runner: starts an outside program without waiting for it and raises ThreadEnd
// with its exit code when it has ended. One program at a time per runner.
#pragma once

#include <QObject>
#include <QStringList>

#include <cstdint>

class QProcess;

namespace controls {

class KxThread : public QObject {
    Q_OBJECT
public:
    explicit KxThread(QObject* parent = nullptr, const QString& name = QString());
    ~KxThread() override;

    // Starts the program with its arguments; false when one is still running or it cannot start.
    bool Run(const QString& program, const QStringList& arguments);
    bool Running() const;

signals:
    void ThreadEnd(int32_t ExitCode);

private:
    QProcess* process_ = nullptr;
};

} // namespace controls

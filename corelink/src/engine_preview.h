// The engine's turning drawing of a part model for the product window's preview. The engine runs
// in a process of its own (corelink_preview), since it holds a single scene per process and the
// library may live inside a host program whose scene and session must stay as they are.
#pragma once

#include <QImage>
#include <QObject>
#include <QProcess>
#include <QSize>

#include <functional>
#include <string>

namespace corelink {

class EnginePreview : public QObject {
public:
    // The program that draws; empty: corelink_preview beside the library, else beside the
    // running program.
    explicit EnginePreview(std::function<void()> changed);
    ~EnginePreview() override;

    void SetProgram(const QString& program) { program_ = program; }
    // Starts drawing the model at the size; the first frame follows at the angle.
    void Start(const std::string& model, QSize size, double angle);
    // Asks for the model turned to the angle; a request still out is replaced, never queued.
    void Turn(double angle);
    // Ends the drawing and the preview's engine session; the last frame is dropped.
    void Stop();

    bool Running() const { return process_.state() != QProcess::NotRunning; }
    const QImage& Frame() const { return frame_; }
    // The last exit: 3 when no graphics could be made, 4 when the model cannot be read.
    int ExitCode() const { return exitCode_; }

private:
    void Request(double angle);
    void Read();
    QString Program() const;

    std::function<void()> changed_;
    QProcess process_;
    QString program_;
    QByteArray pending_;
    QImage frame_;
    double wanted_ = 0;
    bool awaiting_ = false, turnWaiting_ = false;
    int exitCode_ = 0;
};

} // namespace corelink

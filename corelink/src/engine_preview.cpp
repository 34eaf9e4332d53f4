#include "engine_preview.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

namespace corelink {
namespace {

constexpr int kFrameHeader = 8;
constexpr int kCleanEndWait = 10000; // ms

// The folder of the module this code is linked into: the library, or a program that holds it.
QString ModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

} // namespace

EnginePreview::EnginePreview(std::function<void()> changed) : changed_(std::move(changed)) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, this, [this] { Read(); });
    QObject::connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus) {
        exitCode_ = code;
        awaiting_ = false;
    });
}

EnginePreview::~EnginePreview() {
    Stop();
}

QString EnginePreview::Program() const {
    if (!program_.isEmpty())
        return program_;
    const QString beside = ModuleFolder() + QStringLiteral("/corelink_preview");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/corelink_preview");
}

void EnginePreview::Start(const std::string& model, QSize size, double angle) {
    Stop();
    exitCode_ = 0;
    process_.start(Program(), {QString::fromStdString(model), QString::number(size.width()),
                               QString::number(size.height())});
    Request(angle);
}

void EnginePreview::Turn(double angle) {
    if (!Running())
        return;
    if (awaiting_) {
        wanted_ = angle;
        turnWaiting_ = true;
        return;
    }
    Request(angle);
}

void EnginePreview::Request(double angle) {
    awaiting_ = true;
    turnWaiting_ = false;
    process_.write(QByteArray::number(angle, 'f', 2) + '\n');
}

void EnginePreview::Read() {
    pending_ += process_.readAllStandardOutput();
    bool got = false;
    while (pending_.size() >= kFrameHeader) {
        int32_t w = 0, h = 0;
        std::memcpy(&w, pending_.constData(), 4);
        std::memcpy(&h, pending_.constData() + 4, 4);
        if (w < 1 || h < 1 || w > 4096 || h > 4096) {
            // Not a frame: the drawing is of no use any more.
            Stop();
            return;
        }
        const qsizetype bytes = qsizetype(w) * h * 4;
        if (pending_.size() < kFrameHeader + bytes)
            break;
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), pending_.constData() + kFrameHeader + qsizetype(y) * w * 4,
                        std::size_t(w) * 4);
        frame_ = image;
        pending_.remove(0, kFrameHeader + bytes);
        got = true;
    }
    if (!got)
        return;
    awaiting_ = false;
    if (turnWaiting_)
        Request(wanted_);
    if (changed_)
        changed_();
}

void EnginePreview::Stop() {
    if (Running()) {
        process_.closeWriteChannel();
        // The program closes its engine session when its input ends, in well under a second
        // on an idle machine and in seconds on a loaded one; only one that has not ended by then
        // is taken for hung and killed.
        if (!process_.waitForFinished(kCleanEndWait)) {
            // A killed program always ends, but a loaded machine may take seconds to tear a large
            // one down: no bound here, so no drawing is left running for the next start to meet.
            process_.kill();
            process_.waitForFinished(-1);
        }
    }
    pending_.clear();
    frame_ = QImage();
    awaiting_ = turnWaiting_ = false;
}

} // namespace corelink

/*
 * Turns each buffer that arrives at the endpoint into a kept command, and builds and sends buffers
 * to the 3D program. The waits run the event loop and search the kept commands, so a handler set
 * in OnCommand can answer while a test is waiting. Sending opens a connection of its own for each
 * call.
 */
#include "standins/channel_peer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace standins {

bool ChannelCommand::ReadItems(relaybus::DataAnalyzer& an) const {
    an.SetData(buffer.constData(), static_cast<uint32_t>(buffer.size()));
    int32_t reserved = 0, type = 0, ok = 0, cmd = 0, from = 0, par = 0;
    an.CheckData(reserved, type, ok);
    if (ok == 1)
        an.GetCommand(cmd, from, par, ok);
    return ok == 1;
}

ChannelPeer::ChannelPeer(const QString& endpoint, int32_t self) : self_(self) {
    receiver_.OnDataArrived = [this](std::uint32_t, const std::uint8_t* data, std::uint32_t size) {
        relaybus::DataAnalyzer an;
        an.SetData(data, size);
        int32_t reserved = 0, type = 0, ok = 0;
        an.CheckData(reserved, type, ok);
        ChannelCommand c;
        c.buffer = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        // A buffer that fails the check is kept too, with command, sender and parameter left at 0.
        if (ok == 1)
            an.GetCommand(c.command, c.sender, c.param, ok);
        received_.push_back(c);
        if (OnCommand)
            OnCommand(received_.back());
    };
    // Comes after the handler is set, so that no arrival meets an empty one.
    listening_ = receiver_.Initialize(endpoint, QStringLiteral("TESSALUX")) == 0;
}

ChannelPeer::~ChannelPeer() { receiver_.Terminate(); }

bool ChannelPeer::WaitFor(int32_t command, int ms) {
    return WaitForNew(command, 0, ms);
}

bool ChannelPeer::WaitForNew(int32_t command, size_t after, int ms) {
    QDeadlineTimer deadline(ms);
    auto seen = [&] {
        for (size_t i = after; i < received_.size(); ++i)
            if (received_[i].command == command)
                return true;
        return false;
    };
    while (!seen() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // Looks once more, since the last round of events may have brought the command just as the
    // time ran out.
    return seen();
}

int32_t ChannelPeer::SendTo3D(int32_t command, int32_t param,
                              const std::function<void(relaybus::DataAnalyzer&)>& items) {
    relaybus::DataAnalyzer an;
    an.SetCommand(command, self_, param);
    if (items)
        items(an);
    const std::uint8_t* buffer = nullptr;
    int32_t size = 0, ok = 0;
    an.GetSendData(buffer, size, ok);
    // A buffer that cannot be built gives -1 before any connection is tried; otherwise the result
    // of Connect, if nonzero, or of Send is returned.
    if (ok != 1)
        return -1;
    relaybus::DataSender sender;
    sender.RetryCount(3);
    if (const int32_t r = sender.Connect(QStringLiteral("TESSALUX"), QString(),
                                         QString::fromLatin1(kThreeD), 1))
        return r;
    sender.CommandType(command);
    return sender.Send(buffer, static_cast<std::uint32_t>(size));
}

} // namespace standins

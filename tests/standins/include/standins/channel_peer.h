// A stand-in peer of the 3D program's command channel: listens under a peer's endpoint, keeps
// every buffer that arrives and can answer through a handler, all through the exchange objects.
#pragma once

#include <relaybus/relaybus.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace standins {

struct ChannelCommand {
    int32_t command = 0, sender = 0, param = 0;
    QByteArray buffer; // the whole buffer, to read its items with a DataAnalyzer

    // Sets `an` on the buffer past its header and command, at the first item; false when the
    // buffer does not read. The command must outlive the reading.
    bool ReadItems(relaybus::DataAnalyzer& an) const;
};

class ChannelPeer {
public:
    // Endpoints of the suite's programs.
    static constexpr const char* kMenu = "3DTessaluxMenu";
    static constexpr const char* kFloorPlan = "3DTessaluxVidivi";
    static constexpr const char* kThreeD = "3DTessalux3D";

    // `self` is the peer number this stand-in writes as the sender of what it sends.
    ChannelPeer(const QString& endpoint, int32_t self);
    ~ChannelPeer();
    bool Listening() const { return listening_; }

    // Runs for every arrival after it was kept.
    std::function<void(const ChannelCommand&)> OnCommand;

    const std::vector<ChannelCommand>& Received() const { return received_; }
    // Runs the event loop until a buffer of `command` has arrived or `ms` passed. The bound only
    // ends a wait for an answer that never comes: a deferred save on a loaded machine took more
    // than 5 s to answer.
    bool WaitFor(int32_t command, int ms = 30000);
    // As WaitFor, counting only arrivals after the first `after` kept ones: a second answer of
    // the same command is not mistaken for the first.
    bool WaitForNew(int32_t command, size_t after, int ms = 30000);

    // Sends a buffer to the 3D program: command, parameter, then items added by `items`.
    int32_t SendTo3D(int32_t command, int32_t param,
                     const std::function<void(relaybus::DataAnalyzer&)>& items = {});

private:
    relaybus::DataReceiver receiver_;
    int32_t self_;
    bool listening_ = false;
    std::vector<ChannelCommand> received_;
};

} // namespace standins

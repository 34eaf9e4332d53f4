// What the endpoints and the senders of one process share.
#pragma once

#include "msglayer/msglayer.h"

#include <sys/socket.h>
#include <sys/un.h>

namespace msglayer::detail {

QString FoldName(const QString& name);

// Where the socket folder is to be, whether or not it can be made safely; "" without a runtime
// folder.
QString WantedSocketDir();

// The address of a socket at `path`, whatever the length of its folder's path. Ok() is false
// when the folder cannot be opened.
class SocketAddress {
public:
    explicit SocketAddress(const QString& path);
    ~SocketAddress();
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;
    bool Ok() const { return ok_; }
    const sockaddr* Addr() const { return reinterpret_cast<const sockaddr*>(&addr_); }
    socklen_t Size() const { return sizeof addr_; }

private:
    sockaddr_un addr_{};
    int dirFd_ = -1; // held while the address is in use
    bool ok_ = false;
};

// The listening endpoint of this process under the folded name, if any; kept alive by
// `guard`, the endpoint itself, for queued calls.
Endpoint::Impl* FindLocal(const QString& folded, Endpoint** guard);

// Delivers to a local endpoint (queued for Post, direct or blocking-queued for Send).
void PostLocal(Endpoint* guard, Endpoint::Impl* impl, const Message& m);
Reply SendLocal(Endpoint* guard, Endpoint::Impl* impl, const Message& m);

// Answers messages sent to this thread's endpoints while the thread waits for a reply.
void PumpIncomingSends();
// Resumes posted messages held back during a wait.
void ResumeDeferred();
// Depth of Send() waits on this thread.
int& SendWaitDepth();

} // namespace msglayer::detail

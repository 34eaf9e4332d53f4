// What the endpoints and the senders of one process share.
#pragma once

#include "msglayer/msglayer.h"

namespace msglayer::detail {

QString FoldName(const QString& name);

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

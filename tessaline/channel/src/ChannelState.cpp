/*
 * Deletes the channel state where its full type is known.
 */
#include "channel/ChannelState.h"

namespace tessaline {

template <> void StateDeleter<ChannelState>::operator()(ChannelState* p) const {
    delete p;
}

} // namespace tessaline

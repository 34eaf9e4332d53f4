// The channel folder's program-wide values in one object, kept for the whole run:
// Channel().m_WaitCommand. Each group of values is declared beside what it belongs to;
// ResetChannelState() puts them all back to the values the program starts with.
#pragma once

#include "channel/CommandForm.h"
#include "channel/CommandForm_board.h"
#include "channel/CommandForm_build.h"
#include "channel/CommandForm_furniture.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "channel/CommandForm_styles.h"
#include "shell/SubsystemState.h"

namespace tessaline {

// The values that single source files keep to themselves (each file defines its type).
namespace AppState {
struct LifeValues;
} // namespace AppState
namespace CommandForm {
struct ItemValues;
struct RequestValues;
} // namespace CommandForm
template <> void StateDeleter<AppState::LifeValues>::operator()(AppState::LifeValues* p) const;
template <>
void StateDeleter<CommandForm::ItemValues>::operator()(CommandForm::ItemValues* p) const;
template <>
void StateDeleter<CommandForm::RequestValues>::operator()(CommandForm::RequestValues* p) const;

namespace CommandForm {
struct ConnectionValues;
class ChannelObject;
} // namespace CommandForm
template <>
void StateDeleter<CommandForm::ConnectionValues>::operator()(
    CommandForm::ConnectionValues* p) const;
template <>
void StateDeleter<CommandForm::ChannelObject>::operator()(CommandForm::ChannelObject* p) const;

struct ChannelState : CommandForm::CommandFormValues,
                      CommandForm::CommandFormBoardValues,
                      CommandForm::CommandFormBuildValues,
                      CommandForm::CommandFormFurnitureValues,
                      CommandForm::CommandFormLightsValues,
                      CommandForm::CommandFormPendingValues,
                      CommandForm::CommandFormRequestsValues,
                      CommandForm::CommandFormStylesValues {
    SubsystemState<AppState::LifeValues> AppLife;
    SubsystemState<CommandForm::ItemValues> CommandItems;
    SubsystemState<CommandForm::RequestValues> CommandRequests;
    SubsystemState<CommandForm::ConnectionValues> Connection;
    // What the waiting windows attach to.
    SubsystemState<CommandForm::ChannelObject> WaitingWindowsChannel;
};

template <> void StateDeleter<ChannelState>::operator()(ChannelState* p) const;

inline ChannelState& Channel() {
    return FolderState<ChannelState>::Get();
}
inline void ResetChannelState() {
    FolderState<ChannelState>::Reset();
}

} // namespace tessaline

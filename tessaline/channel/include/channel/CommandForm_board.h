// The board request of the menu: the board runner lets the user pick the board program and
// names its data folder, the board pictures are made there, and the program is told: at once,
// or, for a model with a floor-plan house, after the floor-plan program has taken the changed
// parts and the board request 113.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::CommandForm {

// Kept in the channel folder's state (channel/ChannelState.h).
struct CommandFormBoardValues {
    // The board program chosen (0 to 2; outside that range the choice was cancelled).
    int32_t m_XQVSelectedApp = -1;
    // The data name typed for board program 2, handed to the floor-plan program with request 113.
    QString m_XQVVidiviName;
};

// Starts the chosen board program ("/T"); false when it could not be started.
bool RunXQVApp();

} // namespace tessaline::CommandForm

// What the lighting folder asks of the folders above it. Of the command channel: the model's
// background as the undo history records it (the scene presets), the floor-plan program told of
// a part's lights, and the house's north direction (the sun). Of the start-up: the spot lights'
// fall-off read again from the environment. Each table is filled by the folder that owns what
// it does, from its connect function in the start-up's list, before any window exists; an entry
// left empty is skipped.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::lighting {

struct ChannelRequests {
    // AppState::GetBGInfo and AppState::SetBGInfo: the views' background as the engine has it,
    // and a background applied and recorded in the undo history.
    void (*GetBGInfo)(int32_t& nType, int32_t& nColor, int32_t& nMode, QString& sPath) = nullptr;
    bool (*SetBGInfo)(int32_t nType, int32_t nColor, int32_t nMode, const QString& sPath) = nullptr;
    // CommandForm::QueryLightPartsTable: the floor-plan program asked for the light-parts table
    // of a part (-1 every part).
    void (*QueryLightPartsTable)(int32_t part) = nullptr;
    // MainWindow::GetDirection: the north direction while the model holds the floor-plan
    // program's house, else 0.
    double (*GetDirection)() = nullptr;
};
inline ChannelRequests& ChannelRequestsTable() {
    static ChannelRequests table;
    return table;
}

struct StartupRequests {
    // MainWindow::Mai_InitializeSpotLightSetting: the engine's spot-light fall-off and cone from
    // the environment key.
    void (*Mai_InitializeSpotLightSetting)(int32_t key) = nullptr;
};
inline StartupRequests& StartupRequestsTable() {
    static StartupRequests table;
    return table;
}

// The north direction the sun is placed by (0 without a channel).
inline double NorthDirection() {
    const auto direction = ChannelRequestsTable().GetDirection;
    return direction ? direction() : 0.0;
}

} // namespace tessaline::lighting

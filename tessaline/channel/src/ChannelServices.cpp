// What the channel fills in the tables of what the folders below it ask of it: the floor plan's
// rooms and lights for the view, the background, the light-parts table and the north for the lighting.
#include "channel/AppState.h"
#include "channel/ChannelRequests.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_nwid.h"
#include "lighting/LightingRequests.h"
#include "view/ViewRequests.h"

namespace tessaline::MainWindow {

void ConnectChannelServices() {
    auto& floorPlan = view::FloorPlanRequestsTable();
    floorPlan.CheckRoomInside = &CheckRoomInside;
    floorPlan.QueryLightPartsTable = &CommandForm::QueryLightPartsTable;

    auto& lights = lighting::ChannelRequestsTable();
    lights.GetBGInfo = &AppState::GetBGInfo;
    lights.SetBGInfo = &AppState::SetBGInfo;
    lights.QueryLightPartsTable = &CommandForm::QueryLightPartsTable;
    lights.GetDirection = &GetDirection;
}

} // namespace tessaline::MainWindow

// What the channel fills in the tables of what the folders below it ask of it: the floor plan's
// rooms and lights for the view, the background, the light-parts table and the north for the lighting,
// the parts' floor-plan ids and peers for the ui, the id table for the parts' editing.
#include "channel/AppState.h"
#include "channel/ChannelRequests.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_requests.h"
#include "parts/PartServices.h"
#include "ui/FeatureSteps.h"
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

    auto& channel = MainWindow::ChannelQueriesTable();
    channel.GetNWizID = &CommandForm::GetNWizID;
    channel.GetModuleDisabled = static_cast<bool (*)(int32_t)>(&CommandForm::GetModuleDisabled);
    channel.ForceForegroundWindow = &CommandForm::ForceForegroundWindow;
    auto& link = parts::FloorPlanLinkTable();
    link.SetNewNWID = &CommandForm::SetNewNWID;
    link.SetupNWID = &CommandForm::SetupNWID;
    link.QueryLightPartsTable = &CommandForm::QueryLightPartsTable;
}

} // namespace tessaline::MainWindow

// The plan pane of a house with floors shows the current floor's exterior walls only while it is
// drawn; a floor chosen by its floor-plan object identifier; the image menus that follow the
// panes the split layout shows.
#include "ui/QW_UICTL_floordisplay.h"

#include "ui/CurrentSelection.h"
#include "ui/FeatureSteps.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <array>

namespace tessaline::QW_UICTL {

// Slot i holds the display state of FloorExteriorParts[i], from SaveFloorDisplay until
// RestoreFloorDisplay.
struct FloorDisplayValues {
    std::array<int32_t, 5> SavedFloorStates{};
};

namespace {
FloorDisplayValues& Display() {
    return Made(Ui().FloorDisplay);
}

// The floor tables are kept in both modes of the lists; only floor mode draws a floor alone.
bool FloorMode() {
    return Ui().PartsLayerMode == 1;
}

} // namespace

// Must run before IsolateFloorInPlan, which overwrites the display state of every exterior wall.
// Entries of -1 have no part and are skipped.
void SaveFloorDisplay() {
    if (!FloorMode())
        return;
    for (size_t i = 0; i < Ui().FloorExteriorParts.size(); ++i)
        if (Ui().FloorExteriorParts[i] >= 0)
            Kxi_GetPartsDisp(Ui().FloorExteriorParts[i], &Display().SavedFloorStates[i]);
}

// Pairs slots with parts by index, so the floor tables must not be refilled between the save and
// this call.
void RestoreFloorDisplay() {
    if (!FloorMode())
        return;
    for (size_t i = 0; i < Ui().FloorExteriorParts.size(); ++i)
        if (Ui().FloorExteriorParts[i] >= 0)
            Kxi_SetPartsDisp(Ui().FloorExteriorParts[i], Display().SavedFloorStates[i]);
}

bool IsolateFloorInPlan(int32_t part) {
    // Unused table entries also hold -1, so a part of -1 would otherwise match a floor that does
    // not exist.
    if (part == -1 || !FloorMode())
        return false;
    for (size_t i = 0; i < Ui().FloorExteriorParts.size(); ++i) {
        // A roof, exterior or interior part identifies its floor equally well: a part found in
        // FloorRoofParts[2] leaves FloorExteriorParts[2] as the one wall in state 1.
        if (part != Ui().FloorRoofParts[i] && part != Ui().FloorExteriorParts[i] &&
            part != Ui().FloorInteriorParts[i])
            continue;
        // All walls get state 2 first and the chosen one is set to 1 afterwards; in the other
        // order the loop would undo the choice.
        for (int32_t wall : Ui().FloorExteriorParts)
            if (wall >= 0)
                Kxi_SetPartsDisp(wall, 2);
        if (Ui().FloorExteriorParts[i] >= 0)
            Kxi_SetPartsDisp(Ui().FloorExteriorParts[i], 1);
        return true;
    }
    return false;
}

bool SelectFloorByObjectId(int32_t objectId) {
    if (objectId == -1 || !FloorMode())
        return false;
    int32_t found = -1;
    // Identifier 0 stands for part 0, the fixed first entry of the floor list, and needs no
    // lookup.
    if (objectId == 0) {
        found = 0;
    } else {
        auto matches = [objectId](int32_t part) {
            int32_t id = 0;
            return part >= 0 && MainWindow::ChannelQueriesTable().GetNWizID &&
                   MainWindow::ChannelQueriesTable().GetNWizID(part, id) && id == objectId;
        };
        // The break leaves only the inner loop; the test on found ends the outer one.
        for (size_t i = 0; i < Ui().FloorExteriorParts.size() && found < 0; ++i)
            for (int32_t part :
                 {Ui().FloorExteriorParts[i], Ui().FloorRoofParts[i], Ui().FloorInteriorParts[i]})
                if (matches(part)) {
                    found = part;
                    break;
                }
        if (found < 0 && matches(Ui().SitePart))
            found = Ui().SitePart;
    }
    if (found < 0)
        return false;
    // SelectAllocateFloor moves only the list and the tab, so the selection and the model are set
    // here.
    CurrentSelection().LayerPart = found;
    Kxi_SetAllocateLayer(found);
    SelectAllocateFloor(found);
    return true;
}

QString ChangeFileExtension(const QString& path, const QString& extension) {
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    // A dot counts only after the last separator of either kind: "a.b/plan" with "txt" becomes
    // "a.b/plan.txt", not "a.txt".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        return path.left(dot) + ext;
    return path + ext;
}

} // namespace tessaline::QW_UICTL

template <>
void tessaline::StateDeleter<tessaline::QW_UICTL::FloorDisplayValues>::operator()(
    tessaline::QW_UICTL::FloorDisplayValues* p) const {
    delete p;
}

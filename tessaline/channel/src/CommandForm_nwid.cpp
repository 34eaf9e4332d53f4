// The floor-plan object ids of the whole model: new ids, the renumbering and the id table; and
// the north direction the main window shows.
#include "channel/CommandForm_nwid.h"
#include "channel/AppState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "view/clsVidiviViews.h"

#include "channel/ChannelState.h"
#include "shell/HostkitImports.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

#include <string>

namespace tessaline::CommandForm {

// A part that may not carry an id, or any part while FindWizardIndex(2, -1) finds nothing, loses
// its id. Otherwise an existing id is kept unless Overwrite is nonzero.
void SetNewNWID(int32_t part, int16_t Overwrite) {
    if (!MayCarryId(part) || FindWizardIndex(2, -1) == -1) {
        DeleteNWID(part);
        return;
    }
    int32_t id = 0;
    if (GetNWizID(part, id) && !Overwrite)
        return;
    IdGenerator().GenerateID(id);
    SetNWizID(part, id);
}

bool SetupNWID(int32_t part, int16_t Overwrite) {
    StripNWIDs(part);
    SetNewNWID(part, Overwrite);
    return true;
}

void ClearAllNWIDTable() {
    IdGenerator().ClearAll();
}

// Both tables are emptied first because the walk fills them again; -1 starts it at the top part.
void ReloadNWIDs(int32_t part) {
    IdGenerator().ClearAll();
    clsVidiviViews::Clear();
    bool goOn = true;
    RegisterNWIDs(part == -1 ? Kxi_GetTopPartsIndex() : part, goOn);
}

void RegisterNWIDs(int32_t part, bool& goOn) {
    if (part < 0 || !goOn)
        return;
    auto& gen = IdGenerator();
    int32_t work = -1, flags = 0;
    WorkId(part, work, flags);
    int32_t id = 0, taken = 0;
    if (part == 0) {
        gen.RegisterID(0, taken);
        SetNWizID(0, 0);
    } else if (GetNWizID(part, id)) {
        gen.RegisterID(id, taken);
        // With taken still 0 the part gets a fresh id, written back before AddPartsView so that
        // the view is filed under the id the part now carries.
        if (taken == 0) {
            gen.GenerateID(id);
            SetNWizID(part, id);
        }
        AddPartsView(part, id);
    } else if (work != -1) {
        gen.GenerateWorkID(work, flags, id);
        // A work id of 0 counts as none, so an ordinary id takes its place.
        if (id == 0)
            gen.GenerateID(id);
        SetNWizID(part, id);
    } else if (MayCarryId(part)) {
        gen.GenerateID(id);
        SetNWizID(part, id);
    }
    // The walk goes below part 0 and below work parts without kWorkPlaced; a part with work -1
    // ends its branch even when it has an id.
    if (part == 0 || (work != -1 && (flags & kWorkPlaced) == 0))
        ForEachChild(part, [&](int32_t child) { RegisterNWIDs(child, goOn); });
}

void AddPartsView(int32_t part, int32_t id) {
    float first[3] = {}, second[3] = {}, a = 0, b = 0, c = 0;
    std::string name;
    static auto fn = HOSTKIT_FN(GetPartsView);
    // Nonzero is success here, unlike the Kxi calls, where 0 is.
    if (fn && fn(part, first, second, &a, &b, &c, &name) != 0)
        clsVidiviViews::Add(id, first, second, a, b, c, QString::fromStdString(name));
}

void AddNWIDTable() {
    // An old file's ids are left out, but the table is still ended below.
    if (!Channel().m_OldFileRebuild) {
        bool goOn = true;
        AddNWIDEntries(Kxi_GetTopPartsIndex(), goOn);
    }
    int32_t r = 0;
    Analyzer().EndNWIDTable(r);
}

void AddNWIDEntries(int32_t part, bool& goOn) {
    if (part < 0 || !goOn)
        return;
    int32_t work = -1, flags = 0;
    WorkId(part, work, flags);
    // Part 0 passes without a work id and its children are still visited; any other part without
    // one ends its branch.
    if (part != 0 || work != -1) {
        if (work == -1)
            return;
        int32_t id = 0, r = 0;
        // A work part without an id adds no entry, yet its children may.
        if (GetNWizID(part, id))
            Analyzer().AddNWIDEntry(id, work, flags, r);
    }
    if (part == 0 || (flags & kWorkPlaced) == 0)
        ForEachChild(part, [&](int32_t child) { AddNWIDEntries(child, goOn); });
}

} // namespace tessaline::CommandForm

namespace tessaline::MainWindow {

double GetDirection() {
    // Without a plan the answer is 0.0, whatever angle NorthAngle still holds.
    return CommandForm::FindWizardIndex(2, -1) != -1 ? View().NorthAngle : 0.0;
}

void SetDirection(double angle) {
    View().NorthAngle = angle;
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow

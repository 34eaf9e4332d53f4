// The floor-plan object ids of the parts and the channel's values in the model's extension
// blocks. A read counts only when both the size and the data call succeed, so an absent or
// damaged block reads as absent.
#include "channel/CommandForm_nwid.h"
#include "channel/AppState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_pending.h"
#include "view/clsVidiviViews.h"

#include "channel/ChannelState.h"
#include "shell/HostkitImports.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

#include <cstring>
#include <string>

namespace tessaline::CommandForm {

namespace {
constexpr int32_t kBlockProduct = 4, kBlockSaveApp = 300, kBlockDirection = 301, kBlockNWID = 302,
                  kBlockCopyNWID = 304, kBlockFloorNWID = 310;

// The engine name of the elevation grid, compared byte for byte.
constexpr char kElevationGrid[] = "エレベーショングリッド１";

template <typename T> bool ReadHeader(int32_t part, int32_t number, T& value) {
    int32_t size = 0;
    if (Kxi_GetExtendBlockEx(part, number, &size) != 0 ||
        size != static_cast<int32_t>(sizeof value))
        return false;
    T v{};
    if (Kxi_GetExtendBlockDataEx(part, number, &v) != 0)
        return false;
    value = v;
    return true;
}

template <typename T> bool ReadPart(int32_t part, int32_t number, T& value) {
    int32_t size = 0;
    if (Kxi_GetPartsExtendBlockEx(part, number, &size) != 0 ||
        size != static_cast<int32_t>(sizeof value))
        return false;
    T v{};
    if (Kxi_GetPartsExtendBlockDataEx(part, number, &v) != 0)
        return false;
    value = v;
    return true;
}

void WorkId(int32_t part, int32_t& id, int32_t& flags) {
    id = -1;
    flags = 0;
    if (Kxi_GetWorkPartsID(part, &id, &flags) != 0) {
        id = -1;
        flags = 0;
    }
}

bool IsWorkKind(int32_t part, int32_t kind) {
    int32_t id = -1, flags = 0;
    WorkId(part, id, flags);
    return id != -1 && (id & kWorkPartBit) != 0 && (id & 0xFFFF) == kind;
}

bool EligibleParent(int32_t parent) {
    if (parent == -1)
        return false;
    bool top = false;
    IsTopParts(parent, top);
    return top || CheckInterior(parent) || CheckRoof(parent);
}

// Whether the part may carry an id of its own.
bool MayCarryId(int32_t part) {
    return !CheckExceptCoop(part) && EligibleParent(Kxi_GetParentPartsIndex(part));
}

void DeleteNWID(int32_t part) {
    int32_t id = 0;
    if (GetNWizID(part, id))
        Kxi_DeletePartsExtendBlockEx(part, kBlockNWID);
}

template <typename F> void ForEachChild(int32_t part, F&& f) {
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(part, i);
        if (child >= 0)
            f(child);
    }
}
} // namespace

void SetSaveApp(int32_t part, int32_t code) {
    Kxi_SetExtendBlockDataEx(part, kBlockSaveApp, &code, 4);
}
int32_t GetSaveApp() {
    int32_t app = 4;
    ReadHeader(0, kBlockSaveApp, app);
    return app;
}
void SetSaveProduct(int32_t part, int32_t code) {
    Kxi_SetExtendBlockDataEx(part, kBlockProduct, &code, 4);
}
int32_t GetSaveProduct() {
    int32_t product = -1;
    ReadHeader(0, kBlockProduct, product);
    return product;
}
void SetSaveDirection(int32_t part, double direction) {
    Kxi_SetExtendBlockDataEx(part, kBlockDirection, &direction, 8);
}
double GetSaveDirection() {
    double direction = 0;
    ReadHeader(0, kBlockDirection, direction);
    return direction;
}
void SetCopyNWID(int32_t part, int32_t id) {
    Kxi_SetExtendBlockDataEx(part, kBlockCopyNWID, &id, 4);
}
void GetCopyNWID(int32_t part, int32_t& id) {
    id = -1;
    ReadHeader(part, kBlockCopyNWID, id);
}
void SetSaveFloorNWID(int32_t nFLoorNWID, int32_t part) {
    Kxi_SetPartsExtendBlockDataEx(part, kBlockFloorNWID, &nFLoorNWID, 4);
}
bool GetSaveFloorNWID(int32_t& nFLoorNWID, int32_t part) {
    return ReadPart(part, kBlockFloorNWID, nFLoorNWID);
}

bool CheckExceptCoop(int32_t part) {
    if (Kxi_GetWizardID(part) > 0)
        return true;
    char name[260] = {};
    if (Kxi_GetPartsName(part, name) != 0)
        return false;
    name[sizeof name - 1] = '\0';
    return std::strcmp(name, kElevationGrid) == 0;
}
bool CheckInterior(int32_t part) {
    return IsWorkKind(part, kWorkInterior);
}
bool CheckRoof(int32_t part) {
    return IsWorkKind(part, kWorkRoof);
}
void IsTopParts(int32_t part, bool& top) {
    top = part == 0;
}
bool GetNWizID(int32_t part, int32_t& id) {
    return ReadPart(part, kBlockNWID, id);
}
void SetNWizID(int32_t part, int32_t id) {
    Kxi_SetPartsExtendBlockDataEx(part, kBlockNWID, &id, 4);
}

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

void StripNWIDs(int32_t part) {
    DeleteNWID(part);
    int32_t copied = -1;
    GetCopyNWID(part, copied);
    if (copied != -1)
        Kxi_DeletePartsExtendBlockEx(part, kBlockCopyNWID);
    ForEachChild(part, [](int32_t child) { StripNWIDs(child); });
}

bool SetupNWID(int32_t part, int16_t Overwrite) {
    StripNWIDs(part);
    SetNewNWID(part, Overwrite);
    return true;
}

void ClearAllNWIDTable() {
    IdGenerator().ClearAll();
}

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
        if (taken == 0) {
            gen.GenerateID(id);
            SetNWizID(part, id);
        }
        AddPartsView(part, id);
    } else if (work != -1) {
        gen.GenerateWorkID(work, flags, id);
        if (id == 0)
            gen.GenerateID(id);
        SetNWizID(part, id);
    } else if (MayCarryId(part)) {
        gen.GenerateID(id);
        SetNWizID(part, id);
    }
    if (part == 0 || (work != -1 && (flags & kWorkPlaced) == 0))
        ForEachChild(part, [&](int32_t child) { RegisterNWIDs(child, goOn); });
}

void AddPartsView(int32_t part, int32_t id) {
    float first[3] = {}, second[3] = {}, a = 0, b = 0, c = 0;
    std::string name;
    static auto fn = HOSTKIT_FN(GetPartsView);
    if (fn && fn(part, first, second, &a, &b, &c, &name) != 0)
        clsVidiviViews::Add(id, first, second, a, b, c, QString::fromStdString(name));
}

void AddNWIDTable() {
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
    if (part != 0 || work != -1) {
        if (work == -1)
            return;
        int32_t id = 0, r = 0;
        if (GetNWizID(part, id))
            Analyzer().AddNWIDEntry(id, work, flags, r);
    }
    if (part == 0 || (flags & kWorkPlaced) == 0)
        ForEachChild(part, [&](int32_t child) { AddNWIDEntries(child, goOn); });
}

} // namespace tessaline::CommandForm

namespace tessaline::MainWindow {

double GetDirection() {
    return CommandForm::FindWizardIndex(2, -1) != -1 ? View().NorthAngle : 0.0;
}

} // namespace tessaline::MainWindow

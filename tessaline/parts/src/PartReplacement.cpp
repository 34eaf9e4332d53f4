// Part replacement: another library part takes the selected part's place, offset, work-part
// flags and display group, and the old part goes, as one undo step.
#include "parts/DragFile.h"
#include "parts/MainWindow_replace.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartAnimations.h"
#include "parts/PartsState.h"
#include "parts/QW_MAIN_editsteps.h"
#include "parts/PartServices.h"
#include "parts/PartLights.h"
#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/UserStore.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>

#include <QDir>

#include <utility>

namespace tessaline::MainWindow {

// Answers 1 to 9 for the named library folders, shares 2 and 4 with some lights, gives 0 for other
// lights and -1 for paths outside the library. A path under PARTS/DOOR/ gives 7.
int32_t GetPartsCategory(const QString& path) {
    const QString data = KxRegist().DataDir();
    if (data.isEmpty())
        return -1;
    // Folder names are compared whatever their letter case and separators.
    const auto upper = [](const QString& s) { return QDir::fromNativeSeparators(s).toUpper(); };
    QString p = upper(SharedPathOf(path));
    // The closing slash lets a path that is the folder itself match, while a longer folder name
    // beginning with the same letters does not.
    if (!p.endsWith(u'/'))
        p += u'/';
    // The data folder has to end with a separator, as PARTS/ is joined straight onto it.
    const QString prefix = upper(data + QStringLiteral("PARTS/"));
    if (!p.startsWith(prefix))
        return -1;
    const QString rest = p.mid(prefix.size());
    static const std::pair<const char*, int32_t> names[] = {
        {"SETSUBI/", 1}, {"ZORE/", 2},   {"KOMONO/", 3}, {"TENJO/", 4},  {"EXTERIOR/", 5},
        {"KIGO/", 6},    {"DOOR/", 7},   {"WINDOW/", 8}, {"STAIRS/", 9}};
    for (const auto& [name, number] : names)
        if (rest.startsWith(QLatin1String(name)))
            return number;
    // Lights are sorted by how they are mounted: floor and wall lights share number 2, ceiling and
    // hanging ones share 4.
    if (!rest.startsWith(QLatin1String("SHOMEI/")))
        return -1;
    // Seven is the length of SHOMEI/, already matched above.
    const QString light = rest.mid(7);
    for (const char* s : {"06床置き/", "05壁付け/"})
        if (light.contains(QString::fromUtf8(s).toUpper()))
            return 2;
    for (const char* s : {"01天井直付け/", "02吊ﾗｲﾄ/", "03ｼｬﾝﾃﾞﾘｱ/", "04ｽﾎﾟｯﾄ･ﾀﾞｳﾝﾗｲﾄ/"})
        if (light.contains(QString::fromUtf8(s).toUpper()))
            return 4;
    return 0;
}

// Doors, windows and stairs (7, 8, 9) go to group 0 and unknown paths to group 2. Other categories
// use their own number, so a part under KOMONO/ gets group 3.
void SetPartsVisibleGroupFromPath(int32_t part, const QString& path) {
    const int32_t c = GetPartsCategory(path);
    Kxi_SetPartsVisibleGroup(part, c == 7 || c == 8 || c == 9 ? 0 : c == -1 ? 2 : c);
}

// Loads the new part, copies what it needs from the old one, deletes the old one, then refreshes
// the views. Folder and name are outputs, filled as soon as a dropped file is known, even if the
// replacement is then given up.
void Mai_ChangeParts(QString& folder, QString& name) {
    DragFile file;
    if (!parts::DroppedItemsTable().DragFileInfo ||
        parts::DroppedItemsTable().DragFileInfo(file) != 1)
        return;
    folder = file.folder;
    name = file.name;
    const auto& s = CurrentSelection();
    const int32_t old = s.SelectedPart;
    // Part 0 is refused along with -1.
    if (old <= 0)
        return;
    // From here on, each way out has to cancel or end the recording, or the undo step stays open.
    Undo().BeginRecording(19, QStringLiteral("パーツ入れ替え"),
                          QStringLiteral("MainWindow.Mai_ChangeParts"));
    KxVec3 p{}, r{}, z{};
    Kxi_GetPartsOffset(old, &p, &r, &z);
    QString nameBuffer;
    int32_t loaded = -1, value = 0;
    // A missing loader, a result of -1 and a negative part number all count as a failed load; the
    // old part has not been touched yet.
    if (!parts::DroppedItemsTable().LoadReplacementParts ||
        parts::DroppedItemsTable().LoadReplacementParts(
            file.kind, file.folder, file.name, nameBuffer, loaded, file.length, value) == -1 ||
        loaded < 0) {
        Undo().CancelRecording();
        return;
    }
    Kxi_SetPartsOffset(loaded, &p, &r, &z);
    int32_t id = 0, flags = 0, group = 0, reserved = 0;
    // Taken while the old part still exists and given to the new one after the deletion.
    Kxi_GetWorkPartsID(old, &id, &flags);
    Kxi_GetPartsVisibleGroup(old, &group, &reserved);
    // DeleteSelection takes no part number, so the old part is made the selection first.
    SelectPart(old);
    if (!QW_MAIN::DeleteSelection()) {
        // The user kept the locked old part: the new one must not stay beside it.
        Kxi_DeleteParts(loaded);
        Undo().CancelRecording();
        SelectPart(old);
        Kxi_SelectParts(old);
        return;
    }
    if (parts::FloorPlanLinkTable().SetupNWID)
        parts::FloorPlanLinkTable().SetupNWID(loaded, -1);
    Kxi_SetWorkPartsID(loaded, id, flags);
    Kxi_SetPartsVisibleGroup(loaded, group);
    SelectPart(loaded);
    QString partName = file.name;
    // Drops a dot and a three-letter extension, so desk.abc becomes desk. The name must end in
    // that form.
    partName.chop(4);
    Kxi_SetPartsName(loaded, partName.toLocal8Bit().constData());
    if (Parts().TreeWindowOpen == -1) {
        int32_t layer = MDL_MAIN::GetAllocateLayer();
        LEV_PRT::RebuildLevelTreeFor(layer);
        LEV_PRT::MarkCurrentLevelNodes(s.LevelPart, s.SelectedPart);
    }
    // s refers to the live selection, so the level is kept in a local before the combo refresh,
    // and the test below can tell whether it changed.
    const int32_t level = s.LevelPart;
    QW_UICTL::RefreshLayerComboWithoutRedraw();
    if (Ui().PartsLayerMode != 0 && s.LevelPart == level) {
        QW_UICTL::SelectAllocateFloor(MDL_MAIN::GetAllocateLayer());
    } else {
        // Returns to the level the replacement took place in when the layer mode is off or the
        // refresh has moved the selection elsewhere.
        Mai_DispSelectLevel(level, 0);
        QW_UICTL::SelectAllocateLayer(level);
    }
    // Selected again because the level steps above may have changed the selection.
    SelectPart(loaded);
    int32_t lights = loaded;
    if (parts::PartLightsTable().RefreshPartsLights)
        parts::PartLightsTable().RefreshPartsLights(lights, false);
    if (parts::FloorPlanLinkTable().QueryLightPartsTable)
        parts::FloorPlanLinkTable().QueryLightPartsTable(loaded);
    if (auto copyHead = HOSTKIT_FN(copyExPartsInfoHeadToParts))
        copyHead(loaded);
    if (auto copyHeadEx = HOSTKIT_FN(copyExPartsInfoHeadToPartsEx))
        for (int32_t n : {320, 322, 323})
            copyHeadEx(loaded, n);
    MarkModified();
    // A replacement ends a walk or its playback through that mode's own exit, before the mode test
    // below reads CommandMode.
    if (Shell().CommandMode == CommandMode::WalkThrough) {
        if (parts::WalkExitsTable().ExitWalkThrough_Click)
            parts::WalkExitsTable().ExitWalkThrough_Click();
    } else if (Shell().CommandMode == CommandMode::WalkPlayback) {
        if (parts::WalkExitsTable().ExitPlay_Click)
            parts::WalkExitsTable().ExitPlay_Click();
    }
    // The recording closes before the mode, handles and palette are updated, so those stay outside
    // the undo step.
    Undo().EndRecording();
    if (!KeepsModeOnDrop(Shell().CommandMode))
        QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    // The kernel's selection and the handles are set last, on the part that is now in place.
    Kxi_SelectParts(loaded);
    QW_MAIN::SetPartHandles(loaded);
    if (parts::DroppedItemsTable().Mai_UpdatePalette)
        parts::DroppedItemsTable().Mai_UpdatePalette();
    if (parts::DroppedItemsTable().QueryMissingTextures)
        parts::DroppedItemsTable().QueryMissingTextures();
}

} // namespace tessaline::MainWindow

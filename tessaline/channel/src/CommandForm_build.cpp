// The floor-plan build: the script of a build buffer loaded as a new floor-plan part, or merged
// into the old one.
#include "channel/CommandForm_build.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_merge.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"

#include "channel/ChannelState.h"
#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/DBG_UTIL.h"
#include "ui/QW_UICTL.h"

#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

namespace tessaline::CommandForm {

namespace {
constexpr int32_t kWizardFloorPlan = 2;
// A work part with flag value 8 (a fitting) is closed to the search, as to the other walks
// through the floor-plan parts.
constexpr int32_t kWorkNotSearched = 8;

void ReplaceLocusPath() {
    QW_UICTL::DeleteLocusPath();
    QW_UICTL::CreateLocusPath(0);
}

// A refused script: reported, and the build ends.
void ReportRefusedScript() {
    Channel().m_ScriptRefused = true;
    ErrorProc(QStringLiteral("ProcScript スクリプトのロードに失敗しました。"));
}

// Zero from the loader means success; the raw code goes back through result so that callers can
// trace it.
bool LoadScript(int32_t part, const QByteArray& script, int32_t& result) {
    result = Kxi_LoadScriptFromMemory(part, script.constData(),
                                      static_cast<int32_t>(script.size()), 0);
    return result == 0;
}

// The part and its children by wizard id; work parts whose children are not searched and
// ordinary parts below the top are not entered.
int32_t FindBelow(int32_t id, int32_t part, int32_t top) {
    // The id is compared before the entry test, so a part closed to the search can itself be
    // found; only its children are skipped.
    if (Kxi_GetWizardID(part) == id)
        return part;
    int32_t work = -1, flags = 0;
    // A failed query makes the part an ordinary one, whatever was written to the two outputs.
    if (Kxi_GetWorkPartsID(part, &work, &flags) != 0) {
        work = -1;
        flags = 0;
    }
    // The top is exempt, since it need not be a work part. Below it, flags 12 closes a work part
    // (12 & 8 = 8), while flags 4 leaves it open.
    if (part != top && (work == -1 || (flags & kWorkNotSearched) != 0))
        return -1;
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(part, i);
        if (child < 0)
            continue;
        if (const int32_t found = FindBelow(id, child, top); found != -1)
            return found;
    }
    return -1;
}

// Loads straight into part 0. m_BuildKind is set only at the end, so a refused script leaves it at
// kBuildNone and ProcScript returns false.
void NewBuild(const QByteArray& script) {
    int32_t result = 0;
    const bool loaded = LoadScript(0, script, result);
    DBG_UTIL::Trace(QStringLiteral("　スクリプトロード終了 ret=") + QString::number(result) +
                    QStringLiteral(" size=") + QString::number(script.size()));
    if (!loaded) {
        ReportRefusedScript();
        return;
    }
    CopyNewBuildPartsInfo();
    ReloadNWIDs(-1);
    DBG_UTIL::Trace(QStringLiteral("　新規立体化パーツ拡張領域コピー"));
    Kxi_SetOrgMaterial();
    Kxi_SetPartsLightStatus(0);
    int32_t all = -1;
    LIT_MAIN::RefreshPartsLights(all, true);
    DBG_UTIL::Trace(QStringLiteral("　光源パーツの光源を一括作成"));
    ReplaceLocusPath();
    Channel().m_BuildKind = kBuildNew;
}

// Loads the script into a temporary child beside the old plan, so that old and new parts exist
// together while the two tables are matched. What is kept is then moved out or merged, and the
// temporary child is deleted last.
void Rebuild(int32_t target, int32_t kind, const QByteArray& script) {
    const int32_t parent = Kxi_GetParentPartsIndex(target);
    Kxi_SelectParts(-1);
    const int32_t handles = CurrentSelection().SizeTiltByMouse != 0 ? 7 : 0;
    Kxi_SetHandleControlSW(handles, handles, handles);
    // Collected before the new child is created under the same parent; later, the table would take
    // in the new parts as well.
    NWIDTable olds;
    CollectNWIDTable(parent, olds, true);
    DBG_UTIL::Trace(QStringLiteral("　ウィザードテーブル作成(1)"));
    SelectPart(-1);
    ClearShapeSelection();
    SetLayerPart(0);
    SetDragKind(-1);
    PRT_ALOC::ClearSelection();

    // The old place among the siblings has to be read now, because the old parts are deleted
    // before the walls are moved there.
    int32_t position = -1;
    GetChildPosition(parent, target, position);
    const int32_t fresh = Kxi_CreateChildParts(parent);
    int32_t result = 0;
    // If no child could be created the load is skipped and result stays 0, so a trace of ret=0
    // with a negative index is not a success.
    const bool loaded = fresh >= 0 && LoadScript(fresh, script, result);
    DBG_UTIL::Trace(QStringLiteral("　スクリプト読み込み ret=") + QString::number(result) +
                    QStringLiteral(" index=") + QString::number(fresh) + QStringLiteral(" size=") +
                    QString::number(script.size()));
    if (!loaded) {
        // The refused script's part is empty; left behind it would stay in the model for good.
        if (fresh >= 0)
            Kxi_DeleteParts(fresh);
        ReportRefusedScript();
        return;
    }
    int32_t house = -1;
    FindPlanWallsChild(fresh, house);
    NWIDTable news;
    CollectNWIDTable(fresh, news, true);
    DBG_UTIL::Trace(QStringLiteral("　ウィザードテーブル作成(2)"));

    // A full script replaces the old plan, so the selection goes to the new walls part; a parts
    // script keeps the old target selected. If no walls part was found, current is -1 and nothing
    // is selected in the engine.
    const int32_t current = kind == relaybus::kScript ? house : target;
    SelectPart(current);
    if (current >= 0)
        Kxi_SelectParts(current);
    PRT_ALOC::LoadCurrentOffset();

    CopyUnmatchedPartsInfo(olds, news);
    ApplyCopiedParts(olds, news);
    if (kind == relaybus::kScript) {
        DBG_UTIL::Trace(QStringLiteral("　通常立体化開始"));
        Channel().m_BuildKind = kBuildNormal;
        MergeRebuiltParts(olds, news);
        // Counting down keeps a deletion from shifting the children still to be visited. Children
        // without a wizard id survive, and fresh is spared because its contents are moved out
        // next.
        for (int32_t i = Kxi_GetChildPartsNum(parent) - 1; i >= 0; --i) {
            const int32_t child = Kxi_GetChildPartsIndex(parent, i);
            int32_t id = 0;
            if (child >= 0 && child != fresh && GetNWizID(child, id))
                Kxi_DeleteParts(child);
        }
        DBG_UTIL::Trace(QStringLiteral("　旧立体化パーツ削除終了"));
        for (int32_t i = Kxi_GetChildPartsNum(fresh) - 1; i >= 0; --i) {
            const int32_t child = Kxi_GetChildPartsIndex(fresh, i);
            // The walls part stays behind here, as it must go to the saved position and not just
            // under the parent.
            if (child >= 0 && child != house)
                Kxi_MoveParts(child, parent);
        }
        DBG_UTIL::Trace(QStringLiteral("　エクステリア階層パーツ移動終了"));
        if (house >= 0)
            MoveWallsToPosition(house, parent, position);
    } else {
        DBG_UTIL::Trace(QStringLiteral("　パーツ立体化開始"));
        Channel().m_BuildKind = kBuildParts;
        MergeRebuiltPlacedParts(olds, news, parent, fresh);
    }
    DBG_UTIL::Trace(QStringLiteral("　パーツ再配置処理終了"));
    // The merge may have removed the selected part, so its index is checked again before the
    // offset is reset to zeros and ones.
    if (current >= 0 && Kxi_CheckPartsIndex(current) >= 0) {
        const KxVec3 zero{0, 0, 0}, one{1, 1, 1};
        Kxi_SetPartsOffset(current, &zero, &zero, &one);
    }
    // Has to follow all the moves and merges: whatever is still under fresh goes with it.
    Kxi_DeleteParts(fresh);
    Kxi_DeleteNonPartsID_inLead(-1);
    DBG_UTIL::Trace(QStringLiteral("　家階層移動終了"));
    // Parts have been moved and deleted by now, so the ids are read again for the whole model.
    ReloadNWIDs(-1);
    DBG_UTIL::Trace(QStringLiteral("　ウィザードＩＤ再ロード終了"));
    Kxi_SetOrgMaterial();
    DBG_UTIL::Trace(QStringLiteral("　チェンジャーセット終了"));
    ReplaceLocusPath();
}
} // namespace

// A start of -1 is replaced by the top part, and the caller sees that index afterwards; other
// negative values find nothing. The top given to FindBelow is the model's own, so a search started
// at an ordinary part lower down tests that part alone.
int32_t FindWizardIndex(int32_t wizdataid, int32_t& iPartsIdx) {
    if (iPartsIdx == -1)
        iPartsIdx = Kxi_GetTopPartsIndex();
    if (iPartsIdx < 0)
        return -1;
    return FindBelow(wizdataid, iPartsIdx, Kxi_GetTopPartsIndex());
}

// Lets callers pass a literal such as -1; the resolved start index is dropped.
int32_t FindWizardIndex(int32_t wizdataid, int32_t&& iPartsIdx) {
    int32_t part = iPartsIdx;
    return FindWizardIndex(wizdataid, part);
}

// Returns true only if a build ran to the point of setting m_BuildKind. On false, m_ScriptRefused
// tells a script that failed to load from an item that held no usable script.
bool ProcScript(int32_t index) {
    DBG_UTIL::TraceSection(QStringLiteral("　立体化(ProcScript)の開始"));
    Channel().m_BuildKind = kBuildNone;
    Channel().m_ScriptRefused = false;
    relaybus::DataAnalyzer& an = Analyzer();
    int32_t size = 0, kind = 0, r = 0;
    an.GetItemHeader(size, kind, r);
    QByteArray script;
    if (r == 1 && (kind == relaybus::kScript || kind == relaybus::kPartsScript)) {
        DBG_UTIL::Trace(QStringLiteral("　ヘッダ取得成功"));
        an.GetScript(kind, script, r);
    } else {
        // Clearing r makes an item of another kind skip the build, even when its header was read
        // successfully.
        r = 0;
    }
    if (r == 1) {
        DBG_UTIL::Trace(QStringLiteral("　データ取得成功"));
        // The given index is used only if its wizard id is 2; otherwise the first floor plan found
        // from the top is taken, or -1.
        int32_t target = index != -1 && Kxi_GetWizardID(index) == kWizardFloorPlan
                             ? index
                             : FindWizardIndex(kWizardFloorPlan, -1);
        // Part 0 is where NewBuild loads, so a plan found there is built anew and not merged.
        if (target == 0)
            target = -1;
        // The old plan is dropped and the script takes the new-build path. The flag is used up
        // here, but stays set when there was no plan to delete.
        if (target != -1 && Channel().m_OldFileRebuild) {
            Kxi_DeleteParts(target);
            target = -1;
            Channel().m_OldFileRebuild = false;
        }
        // The mode is never switched on here: if it was on, it stays on only when there is a plan
        // to rebuild.
        if (RebuildMode())
            RebuildMode(target != -1);
        DBG_UTIL::Trace(QStringLiteral("　対応パーツ index=") + QString::number(target));
        if (target == -1)
            NewBuild(script);
        else
            Rebuild(target, kind, script);
    }
    DBG_UTIL::TraceSection(QStringLiteral("　立体化(ProcScript)の終了"));
    return Channel().m_BuildKind != kBuildNone;
}

} // namespace tessaline::CommandForm

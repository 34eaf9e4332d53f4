// The rebuild merge of an old and a new floor-plan part by floor-plan object id, and the
// replacement of the exterior shapes after a batch exterior change.
#include "channel/CommandForm_merge.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"

#include "lighting/LIT_MAIN.h"
#include "shell/DBG_UTIL.h"
#include "shell/HostkitImports.h"
#include "shell/qw_main/app_log.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>

#include <cstring>
#include <string>

namespace tessaline::CommandForm {

namespace {
// Numbers of the extension blocks of a part. The last three are copied together by
// CopyPartsAttributes; the first goes through the host library's own head copy.
constexpr int32_t kBlockExtendedInfo = 320, kBlockAttributes = 321, kBlockAttributeRecord = 322,
                  kBlockAttributeRaw = 323;

// Shape names of the building structure and of the stairs, compared whole.
const char* const kStructureShapes[] = {
    "外壁上部", "外壁", "幕板", "底板", "外壁バルコニー", "柱壁", "柱断面", "天井",
    "屋根",     "屋根面", "軒天", "破風", "パラペット", "陸屋根", "笠木", "床",
    "基礎",     "柱基礎", "敷地", "敷地側面", "壁"};
const char* const kStairShapes[] = {"階段蹴込板", "階段踏み面", "階段フレーム", "階段パネル",
                                    "階段手すり(側桁)"};
// Also in the structure list above; named apart because mode 10 of DeleteStructureShapes removes
// this shape and no other.
constexpr char kCoping[] = "笠木";

// A failed read is turned into id -1 and flags 0, the same as a part without a work id. IsKeptPart
// therefore counts such a part as kept.
void WorkOf(int32_t part, int32_t& id, int32_t& flags) {
    if (Kxi_GetWorkPartsID(part, &id, &flags) != 0) {
        id = -1;
        flags = 0;
    }
}

// If the offset of the source cannot be read the target stays where it is, and is not thrown to
// the origin by the zeroed vectors.
void TakePlacement(int32_t from, int32_t to) {
    KxVec3 pos{}, rot{}, size{};
    if (Kxi_GetPartsOffset(from, &pos, &rot, &size) == 0)
        Kxi_SetPartsOffset(to, &pos, &rot, &size);
}

void DeleteLights(int32_t part) {
    LIT_MAIN::DeletePartsLights(part);
}

void SyncLights(int32_t part) {
    LIT_MAIN::RefreshPartsLights(part, false);
}

bool NameIn(const char* name, const char* const* list, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (std::strcmp(name, list[i]) == 0)
            return true;
    return false;
}

// Without the block copy of the host library the attributes go item by item.
void CopyAttributesByItem(int32_t from, int32_t to) {
    auto read = HOSTKIT_FN(ReadExtendPartsInfo);
    auto get = HOSTKIT_FN(GetExtendPartsInfo);
    auto add = HOSTKIT_FN(SetExtendPartsInfoData);
    auto write = HOSTKIT_FN(SetExtendPartsInfo);
    auto clear = HOSTKIT_FN(ClearExtendPartsInfo);
    // These five work as one chain of read, get, add, write and clear, so nothing is started
    // unless the whole chain is there. The attribute block functions below are tested on their
    // own.
    if (!read || !get || !add || !write || !clear)
        return;
    if (read(from) > 0) {
        for (int32_t item = 1; item <= 15; ++item) {
            std::string text;
            get(item, &text);
            // Cuts the text at its first zero character; without one, find gives npos and substr
            // takes the whole text.
            add(text.substr(0, text.find('\0')).c_str());
        }
        write(to);
    }
    auto block = HOSTKIT_FN(GetPartsAttributeBlock);
    auto value = HOSTKIT_FN(GetPartsAttribute);
    auto set = HOSTKIT_FN(SetPartsAttribute);
    auto update = HOSTKIT_FN(UpdatePartsAttributeBlock);
    auto release = HOSTKIT_FN(ReleasePartsAttributBlock);
    if (block && value && set && update && release) {
        PartsAttributeBlock* source = block(from, 0, 0);
        PartsAttributeBlock* target = block(to, 0, 0);
        if (source && target) {
            for (int32_t id : {0x1420002, 0x1420003, 0x1420004, 0x1420005, 0x1420006, 0x1420007,
                               0x1420001}) {
                // A new string for each id, so that a value which cannot be read goes over empty
                // and not as the text of the id before it.
                std::string text;
                value(source, id, &text);
                // The setter wants the address of a pointer to the text, hence the named pointer;
                // text has to live until the call is over.
                const char* p = text.c_str();
                set(target, id, &p);
            }
            update(target, kBlockAttributeRecord, 0);
        }
        // Tested one by one, since one block may have been opened while the other was not.
        if (source)
            release(source);
        if (target)
            release(target);
    }
    int32_t size = 0;
    if (Kxi_GetPartsExtendBlockEx(from, kBlockAttributeRaw, &size) == 0 && size > 0) {
        std::string raw(static_cast<std::size_t>(size), '\0');
        if (Kxi_GetPartsExtendBlockDataEx(from, kBlockAttributeRaw, raw.data()) == 0)
            Kxi_SetPartsExtendBlockDataEx(to, kBlockAttributeRaw, raw.data(), size);
    }
    clear();
}
} // namespace

// Gives the position in the table, not the part index. The search stops at count because the
// vectors hold spare zeroed slots behind it, which would otherwise match an id of 0. With
// duplicate ids the first entry wins.
int32_t NWIDTable::Find(int32_t id) const {
    for (int32_t i = 0; i < count; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

// A kept part survives a rebuild itself and only takes over data from its new twin; the others are
// replaced by the twin. Kept are parts without a work id and those with the kWorkPlaced flag.
bool IsKeptPart(int32_t part) {
    int32_t id = -1, flags = 0;
    WorkOf(part, id, flags);
    return id == -1 || (flags & kWorkPlaced) != 0;
}

// Walks the tree from the part downwards, parents before children. A kept part is entered but its
// children are not, as they travel with it; root lifts this for the starting part, whose children
// are wanted in any case.
void CollectNWIDTable(int32_t part, NWIDTable& table, bool root) {
    if (part < 0)
        return;
    int32_t id = 0;
    if (GetNWizID(part, id)) {
        // Grows both vectors together and in steps, leaving at least one spare slot: with 11 slots
        // and a count of 10, 10 < 11 holds and they go to 21. The cast to a signed type keeps an
        // empty vector at -1 instead of wrapping round.
        if (static_cast<int32_t>(table.ids.size()) - 1 < table.count + 1) {
            table.ids.resize(table.count + 11, 0);
            table.parts.resize(table.count + 11, 0);
        }
        table.ids[table.count] = id;
        table.parts[table.count] = part;
        ++table.count;
    }
    if (!root && IsKeptPart(part))
        return;
    ForEachChild(part, [&](int32_t child) { CollectNWIDTable(child, table, false); });
}

// Path actions refer to parts by index, so those on a replaced part are moved to the new part with
// the same id. An action whose part is not in the old table, or has no new twin, stays as it is.
void RemapPathActions(const NWIDTable& olds, const NWIDTable& news) {
    char name[1024] = {};
    for (int32_t path = Kxi_GetViewNameTop(2, name); path != -1;
         path = Kxi_GetViewNameNext(2, name)) {
        const int32_t n = Kxi_GetPathActionNum(path);
        for (int32_t a = 0; a < n; ++a) {
            double value = 0;
            int32_t part = -1;
            if (Kxi_GetPathAction(path, a, &value, &part) != 0 || part == -1)
                continue;
            for (int32_t b = 0; b < olds.count; ++b) {
                if (olds.parts[b] != part)
                    continue;
                // A kept part stays and its new twin is deleted by the merge: an action moved
                // onto the twin would go with it, and the path would no longer open the door.
                if (IsKeptPart(part))
                    break;
                if (const int32_t j = news.Find(olds.ids[b]); j >= 0)
                    Kxi_SetPathAction(path, a, value, news.parts[j]);
                // A part's first entry in the old table settles the matter, whether or not a twin
                // was found.
                break;
            }
        }
    }
}

// Joins the two builds id by id. Either the old part or its new twin survives, depending on
// IsKeptPart, and takes what it needs from the other. New parts without an old twin are not
// touched here.
void MergeRebuiltParts(const NWIDTable& olds, const NWIDTable& news) {
    // Must come before the loop, while both builds are still whole: the loop deletes new twins and
    // moves parts about.
    RemapPathActions(olds, news);
    for (int32_t b = 0; b < olds.count; ++b) {
        const int32_t old = olds.parts[b];
        if (old == 0)
            continue;
        const int32_t j = news.Find(olds.ids[b]);
        if (j < 0) {
            DeleteLights(old); // the part itself goes with the old build
            continue;
        }
        const int32_t fresh = news.parts[j];
        if (IsKeptPart(old)) {
            // The old part takes place, attributes and parent from its twin. The twin is deleted
            // last because its parent is still asked for in the move.
            TakePlacement(fresh, old);
            CopyPartsAttributes(fresh, old);
            Kxi_MoveParts(old, Kxi_GetParentPartsIndex(fresh));
            Kxi_DeleteParts(fresh);
        } else {
            // Here the new part stays, so textures, actions and the children without a twin of
            // their own are brought over to it from the old one.
            CopyPartsTextures(old, fresh);
            CopyPartsActions(old, fresh);
            // Children with ids are matched by their own entries.
            for (int32_t i = Kxi_GetChildPartsNum(old) - 1; i >= 0; --i) {
                // Counted from the end, because a moved child leaves the old part's list and those
                // behind it close up.
                const int32_t child = Kxi_GetChildPartsIndex(old, i);
                int32_t id = 0;
                if (child >= 0 && (CheckExceptCoop(child) || !GetNWizID(child, id)))
                    Kxi_MoveParts(child, fresh);
            }
        }
    }
}

// The variant for placed parts: first the kept old parts are updated or removed, then new parts
// that the old build lacks are moved over from the temporary part. Old parts that are not kept are
// left alone.
void MergeRebuiltPlacedParts(const NWIDTable& olds, const NWIDTable& news, int32_t oldParent,
                             int32_t tempPart) {
    for (int32_t b = 0; b < olds.count; ++b) {
        int32_t old = olds.parts[b];
        if (old == 0 || !IsKeptPart(old))
            continue;
        // A placed part that the new build no longer knows is deleted, its lights before it while
        // its index still stands for it.
        if (const int32_t j = news.Find(olds.ids[b]); j >= 0) {
            TakePlacement(news.parts[j], old);
            CopyPartsAttributes(news.parts[j], old);
        } else {
            DeleteLights(old);
            Kxi_DeleteParts(old);
        }
    }
    for (int32_t i = 0; i < news.count; ++i) {
        const int32_t part = news.parts[i];
        int32_t work = -1, flags = 0;
        WorkOf(part, work, flags);
        // Left over are new parts without a work id whose id is unknown to the old build; the
        // others have been dealt with above or are not placed parts.
        if (part == 0 || work != -1 || olds.Find(news.ids[i]) >= 0)
            continue;
        const int32_t parent = Kxi_GetParentPartsIndex(part);
        // Directly below the temporary part means top level, so the part goes straight to the old
        // parent.
        if (parent == tempPart) {
            Kxi_MoveParts(part, oldParent);
            continue;
        }
        int32_t parentId = 0;
        const bool hasId = GetNWizID(parent, parentId);
        // Otherwise the parent is looked up by id in the old build. A new part below id 20 goes
        // under the old part that carries id 20. Without such a parent it stays where it is and
        // the reason is logged.
        const int32_t k = hasId ? olds.Find(parentId) : -1;
        if (k >= 0) {
            Kxi_MoveParts(part, olds.parts[k]);
            continue;
        }
        const QString why =
            hasId ? QStringLiteral("パーツ再配置に失敗:親階層のNWIDが旧階層に見つかりませんでした。")
                  : QStringLiteral("パーツ再配置に失敗:親階層にNWIDが設定されていません。");
        DBG_UTIL::Trace(why);
        QW_MAIN::AppLog(why);
    }
}

// A new part may be marked as a copy of an old one by the id in its copy mark. A copy of the old
// part then takes its place, with the id, placement, parent and work id of the new part. The table
// is changed along with it, so it has to run before a merge that uses news.
void ApplyCopiedParts(const NWIDTable& olds, NWIDTable& news) {
    for (int32_t i = 0; i < news.count; ++i) {
        int32_t copied = -1;
        GetCopyNWID(news.parts[i], copied);
        if (copied == -1)
            continue;
        if (const int32_t j = olds.Find(copied); j >= 0) {
            const int32_t copy = Kxi_CopyParts(olds.parts[j], 2);
            if (copy != -1) {
                const int32_t fresh = news.parts[i];
                Kxi_MoveParts(copy, Kxi_GetParentPartsIndex(fresh));
                SetNWizID(copy, news.ids[i]);
                TakePlacement(fresh, copy);
                int32_t work = -1, flags = 0;
                WorkOf(fresh, work, flags);
                Kxi_SetWorkPartsID(copy, work, flags);
                SyncLights(copy);
                // Deleted only now, since parent, placement and work id were read from it above.
                Kxi_DeleteParts(fresh);
                // Later lookups by this id must find the copy, because the part entered before is
                // gone.
                news.parts[i] = copy;
            }
        }
        // The mark is taken off whichever part now stands in the table, even if no copy was made,
        // so that the next pass does not copy again.
        SetCopyNWID(news.parts[i], -1);
    }
}

// For kept parts new in this build, which have no old twin to take data from. The lights are
// refreshed even if the host library lacks the copy function.
void CopyUnmatchedPartsInfo(const NWIDTable& olds, const NWIDTable& news) {
    auto copy = HOSTKIT_FN(copyExPartsInfoHeadToPartsEx);
    for (int32_t i = 0; i < news.count; ++i) {
        const int32_t part = news.parts[i];
        if (part == 0 || !IsKeptPart(part) || olds.Find(news.ids[i]) >= 0)
            continue;
        if (copy)
            copy(part, kBlockExtendedInfo);
        SyncLights(part);
    }
}

// The same block copy for a first build: with no old table to compare, it goes to each kept part
// below part 0, and part 0 itself is passed over.
void CopyNewBuildPartsInfo() {
    NWIDTable table;
    CollectNWIDTable(0, table, true);
    auto copy = HOSTKIT_FN(copyExPartsInfoHeadToPartsEx);
    if (!copy)
        return;
    for (int32_t i = 0; i < table.count; ++i)
        if (table.parts[i] != 0 && IsKeptPart(table.parts[i]))
            copy(table.parts[i], kBlockExtendedInfo);
}

void CopyPartsTextures(int32_t from, int32_t to) {
    Kxi_PartsTexCopy(from, to);
}

// Carries the animation of a part over to its new twin. A source without a model, or for which
// Kxi_CheckAction gives anything but 0, leaves the target as it is.
void CopyPartsActions(int32_t from, int32_t to) {
    const int32_t source = Kxi_GetPartsModelIndex(from);
    if (source < 0 || Kxi_CheckAction(source) != 0)
        return;
    int32_t target = Kxi_GetPartsModelIndex(to);
    // Actions hang on the model, so a target without one gets an empty model first.
    if (target < 0) {
        target = Kxi_CreateModel();
        if (target < 0)
            return;
        Kxi_AddModel(to, target);
    }
    if (Kxi_CheckAction(target) == 1)
        Kxi_CreateNewAction(target);
    const int32_t keys = Kxi_GetActionNum(source);
    // The number of keys is set before the loop, so that each key written has its slot; surplus
    // keys the target had before do not outlive the shorter source.
    Kxi_SetActionNum(target, keys);
    for (int32_t k = 0; k < keys; ++k) {
        float time = 0;
        KxVec3 pos{}, rot{}, size{};
        if (Kxi_GetActionOffset(source, k, &time, &pos, &rot, &size) == 0)
            Kxi_SetActionOffset(target, k, time, &pos, &rot, &size);
    }
    int32_t type = 0, loops = 0;
    Kxi_GetActionType(source, &type, &loops); // gives the type, not a status
    Kxi_SetActionType(target, type, loops);
    Kxi_SetSoundSwitch(target, Kxi_GetSoundSwitch(source));
}

// Copies the three attribute blocks whole if the host library can do it, and falls back to the
// copy by item if not.
void CopyPartsAttributes(int32_t from, int32_t to) {
    auto copy = HOSTKIT_FN(copyPartsExtendBlockDataEx);
    if (!copy) {
        CopyAttributesByItem(from, to);
        return;
    }
    for (int32_t number : {kBlockAttributes, kBlockAttributeRecord, kBlockAttributeRaw}) {
        int32_t size = 0;
        copy(number, from, to, &size);
    }
}

// The position is -1 if the part is not a child of this parent, which MoveWallsToPosition takes as
// "leave it at the end".
void GetChildPosition(int32_t parent, int32_t child, int32_t& position) {
    position = -1;
    const int32_t n = Kxi_GetChildPartsNum(parent);
    for (int32_t i = 0; i < n; ++i)
        if (Kxi_GetChildPartsIndex(parent, i) == child) {
            position = i;
            return;
        }
}

void FindPlanWallsChild(int32_t part, int32_t& child) {
    child = -1;
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t c = Kxi_GetChildPartsIndex(part, i);
        int32_t work = -1, flags = 0;
        WorkOf(c, work, flags);
        // A work id holds flag bits above and the group number in its low 16 bits. The test
        // against -1 is needed since -1 has all bits set and would pass the test for kWorkPartBit.
        if (c >= 0 && work != -1 && (work & kWorkPartBit) != 0 && (work & 0xFFFF) == kWorkWallGroup) {
            child = c;
            return;
        }
    }
}

// Relies on Kxi_MoveParts putting a part last among the children, even under the same parent. With
// A B C and the walls W for position 1, the move gives A B C W and turns is 4 - 1 - 1 = 2; moving
// the first child to the end twice gives B C W A and then C W A B, with W at 1. A position at or
// past the end gives no turns.
void MoveWallsToPosition(int32_t wallGroup, int32_t parent, int32_t position) {
    Kxi_MoveParts(wallGroup, parent);
    if (position == -1)
        return;
    const int32_t turns = Kxi_GetChildPartsNum(parent) - 1 - position;
    for (int32_t i = 0; i < turns; ++i)
        Kxi_MoveParts(Kxi_GetChildPartsIndex(parent, 0), parent);
}

void ProcShapeReplace(int32_t part) {
    relaybus::DataAnalyzer& an = Analyzer();
    int32_t size = 0, kind = 0, r = 0;
    an.GetItemHeader(size, kind, r);
    if (r != 1 || kind != relaybus::kScript)
        return;
    QByteArray script;
    an.GetScript(kind, script, r);
    if (r != 1)
        return;
    // The part passed in counts only if it still has wizard id 2; otherwise it is searched for.
    // Index 0 is refused as well as a failed search.
    if (part < 0 || Kxi_GetWizardID(part) != 2)
        part = FindWizardIndex(2, -1);
    if (part <= 0)
        return;
    const int32_t parent = Kxi_GetParentPartsIndex(part);
    NWIDTable olds;
    // Collected before the script is loaded under the same parent, or the new parts would turn up
    // in the old table too.
    CollectNWIDTable(parent, olds, true);
    const int32_t temp = Kxi_CreateChildParts(parent);
    if (temp < 0)
        return;
    if (Kxi_LoadScriptFromMemory(temp, script.constData(), static_cast<int32_t>(script.size()),
                                 0) != 0) {
        // The refused script's empty part would stay in the model for good.
        Kxi_DeleteParts(temp);
        ErrorProc(QStringLiteral("ProcScript スクリプトのロードに失敗しました。"));
        return;
    }
    NWIDTable news;
    CollectNWIDTable(temp, news, true);
    // Moves the shapes out of the temporary part, so it must come before that part is deleted.
    ReplaceStructureShapes(olds, news);
    Kxi_DeleteParts(temp);
}

// Swaps shapes part by part and leaves the parts themselves, with their place and children,
// untouched. Old parts whose id is missing from the new build keep their shapes.
void ReplaceStructureShapes(const NWIDTable& olds, const NWIDTable& news) {
    for (int32_t b = 0; b < olds.count; ++b) {
        const int32_t old = olds.parts[b];
        if (old == 0)
            continue;
        const int32_t j = news.Find(olds.ids[b]);
        if (j < 0)
            continue;
        const int32_t model = Kxi_GetPartsModelIndex(old);
        int32_t work = -1, flags = 0;
        WorkOf(old, work, flags);
        // The top byte of the flags chooses the mode: 0x0A000000 shifted by 24 gives 10, and only
        // the coping is replaced. The unsigned cast keeps the sign bit out of the shift.
        const int32_t mode = flags != -1 && ((uint32_t(flags) >> 24) & 0xFF) == 0x0A ? 10 : -1;
        if (model >= 0)
            DeleteStructureShapes(model, mode);
        // Read after the old shapes were deleted, so the new ones, which bear the same names,
        // cannot fall victim to the deletion.
        const int32_t source = Kxi_GetPartsModelIndex(news.parts[j]);
        if (source < 0 || model < 0)
            continue;
        // From the end, since each moved shape leaves the source and the shapes behind it move up.
        for (int32_t s = Kxi_GetShapeNum(source) - 1; s >= 0; --s)
            Kxi_MoveShape(source, s, model);
    }
}

// Removes shapes by name: in mode 10 the coping alone, otherwise those in the structure and stair
// lists. Shapes with another name, or whose name cannot be read, stay on the model. It runs from
// the end so that a deletion does not shift the shapes still to be looked at.
void DeleteStructureShapes(int32_t model, int32_t mode) {
    for (int32_t s = Kxi_GetShapeNum(model) - 1; s >= 0; --s) {
        char name[1024] = {};
        if (Kxi_GetShapeName(model, s, name) != 0)
            continue;
        name[sizeof name - 1] = '\0';
        const bool gone =
            mode == 10 ? std::strcmp(name, kCoping) == 0
                       : NameIn(name, kStructureShapes, std::size(kStructureShapes)) ||
                             NameIn(name, kStairShapes, std::size(kStairShapes));
        if (gone)
            Kxi_DeleteShape(model, s);
    }
}

} // namespace tessaline::CommandForm

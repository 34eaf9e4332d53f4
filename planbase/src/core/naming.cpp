/*
 * Finds display names for rooms and for the parts of an object, preferring names stored on objects
 * over two built-in default tables. Room names are looked up on the root instance, then in the
 * defaults. Part names are searched from the object up through its parents before the defaults are
 * tried. The default tables are static and filled by the first call that needs them.
 */
#include "planbase/naming.h"

#include <string>
#include <utility>

#include "planbase/object_queries.h"
#include "planbase/object_table.h"

namespace planbase {
namespace {

using Row = std::pair<std::int32_t, const char*>;

void Fill(MDNameTable& table, std::initializer_list<Row> rows) {
    // The getters call this every time, so the check makes later calls leave the filled table
    // alone.
    if (!table.Empty())
        return;
    for (const Row& r : rows)
        table.Set(r.first, r.second, false);
}

} // namespace

const MDNameTable& GetDefaultRoomNames() {
    static MDNameTable table;
    Fill(table, {{0, "部屋"},
                 {1, "玄関"},
                 {2, "廊下"},
                 {3, "吹抜"},
                 {4, "リビング"},
                 {5, "ダイニング"},
                 {6, "キッチン"},
                 {7, "ＬＤ"},
                 {8, "浴室"},
                 {9, "洗面室"},
                 {10, "ランドリースペース"},
                 {11, "トイレ"},
                 {12, "洋室"},
                 {13, "寝室"},
                 {14, "子供室"},
                 {15, "和室"},
                 {16, "床の間"},
                 {17, "押入"},
                 {18, "クロゼット"},
                 {19, "納戸"},
                 {20, "ポーチ"},
                 {21, "バルコニー"},
                 {22, "インナーガレージ"},
                 {23, "ホール"},
                 {24, "家事室"},
                 {25, "書斎"},
                 {26, "仏間"},
                 {27, "広縁"},
                 {28, "物入"},
                 {29, "土間"},
                 {32767, "ドライエリア"},
                 {30, "造作出窓"}});
    return table;
}

const MDNameTable& GetDefaultPartNames() {
    // Keys 32 to 49 have no default, so a lookup there succeeds only if an object in the parent
    // chain names the slot.
    static MDNameTable table;
    Fill(table, {{0, "デフォルト"},  {1, "敷地"},
                 {2, "敷地側面"},    {3, "壁"},
                 {4, "壁"},          {5, "壁"},
                 {6, "壁"},          {7, "幅木"},
                 {8, "廻り縁"},      {9, "腰板"},
                 {10, "腰板見切"},   {11, "幕板"},
                 {12, "基礎"},       {13, "笠木"},
                 {14, "天井"},       {15, "天井"},
                 {16, "床"},         {17, "かまち"},
                 {18, "柱"},         {19, "柱断面"},
                 {20, "梁"},         {21, "梁断面"},
                 {22, "階段踏み面"}, {23, "階段手すり"},
                 {24, "階段蹴込板"}, {25, "屋根"},
                 {26, "軒天"},       {27, "底板"},
                 {28, "敷居"},       {29, "破風"},
                 {30, "パラペット"}, {31, "柱壁"},
                 {50, "折上げ天井"}, {51, "折上げ天井飾り縁"},
                 {52, "天井"},       {53, "天井"}});
    return table;
}

std::string GetRoomPartName(MdiObjectHandle object, std::int32_t roomType,
                            std::int32_t floorIndex) {
    std::string result;
    const MDInstance* root = FindRootObject(GetObjectTable().Find(object));
    // Contains is tested first so that a room type the root does not name falls back to the
    // default, as it does when no root is found.
    const std::string& name = (root && root->roomNames.Contains(roomType))
                                  ? root->roomNames.Get(roomType)
                                  : GetDefaultRoomNames().Get(roomType);
    if (floorIndex != kNoFloorIndex) {
        if (floorIndex < 0)
            result += "　地下";
        else
            result += "　" + std::to_string(static_cast<std::int64_t>(floorIndex) + 1) + "階";
    }
    result += name;
    return result;
}

// Returns false without touching name when nothing is found. With inherit off, only the object's
// own table counts, not its parents or the defaults.
bool FindPartName(MdiObjectHandle object, std::int32_t slot, bool inherit, std::string& name) {
    const MDObjectTable& table = GetObjectTable();
    if (!inherit) {
        const MDObject* o = table.Find(object);
        if (!o || !o->partNames.Contains(slot))
            return false;
        name = o->partNames.Get(slot);
        return true;
    }
    // The nearest name wins: a slot named on both a room and its floor gives the room's. A handle
    // that does not resolve ends the climb but still leaves the defaults to try.
    for (MdiObjectHandle h = object; h != 0;) {
        const MDObject* o = table.Find(h);
        if (!o)
            break;
        if (o->partNames.Contains(slot)) {
            name = o->partNames.Get(slot);
            return true;
        }
        h = o->parent;
    }
    const MDNameTable& defaults = GetDefaultPartNames();
    if (!defaults.Contains(slot))
        return false;
    name = defaults.Get(slot);
    return true;
}

std::string GetSurfacePartName(MdiObjectHandle object, std::int32_t slot, std::int32_t ownerCode) {
    // Slots 3 to 6 share one key when the owner is a pillar, so slot 4 is looked up as
    // kPillarWallKey there and as 4 for other owners.
    const std::int32_t key =
        (slot >= 3 && slot <= 6 && ownerCode == kPillarOwnerCode) ? kPillarWallKey : slot;
    std::string name;
    if (!FindPartName(object, key, true, name))
        return "形状";
    return name;
}

} // namespace planbase

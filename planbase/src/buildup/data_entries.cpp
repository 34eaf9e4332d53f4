/*
 * Packs small little-endian records and attaches them to meshbase shapes as keyed data entries.
 * Both shape records start as a zero-filled buffer, get their fields written at fixed offsets, and
 * leave through one shared helper that reports success as a bool. A separate routine copies an
 * object's own entries to a part byte for byte, limited to a key range.
 */
#include "planbase/buildup/data_entries.h"

#include <cstring>

#include "meshbase/meshbase.h"

namespace planbase::buildup {

namespace {
// Shifting the bytes out one by one fixes the layout whatever the host's byte order: 56 becomes 38
// 00 00 00 in hex. The buffer must already hold at + 4 bytes, as nothing here grows it.
void PutInt(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
void PutDouble(std::vector<std::uint8_t>& b, std::size_t at, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
bool AddEntry(std::int32_t part, std::int32_t shape, std::int32_t key,
              const std::vector<std::uint8_t>& bytes) {
    const MbsDataEntry entry{key, static_cast<std::int32_t>(bytes.size()), bytes.data()};
    return Mbs_AddShapeDataEntry(part, shape, &entry) >= 0;
}
} // namespace

bool AddShapeOwnerEntry(std::int32_t partId, std::int32_t shapeIndex, std::int32_t ownerId,
                        std::int32_t slot, std::int32_t third) {
    std::vector<std::uint8_t> rec(24, 0);
    PutInt(rec, 0, 24);
    PutInt(rec, 8, ownerId);
    PutInt(rec, 12, slot);
    PutInt(rec, 16, third);
    return AddEntry(partId, shapeIndex, kOwnerEntryKey, rec);
}

bool AddShapeOpeningsEntry(std::int32_t partId, std::int32_t shapeIndex,
                           std::int32_t neighbourValue, std::int32_t neighbourRoom,
                           std::int32_t neighbourKind, std::int32_t reserved,
                           const MDVector3& normal, const std::vector<MDOpeningRef>& openings) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const MDOpeningRef& o : openings) {
        // Only openings with a negative kind are recorded.
        if (o.kind >= 0)
            continue;
        std::uint8_t hole[MDI_SIZE_HOLE_INFO] = {};
        // The id stays -1 when the hole info can't be read, but the pair is still stored, so the
        // count covers each opening kept.
        std::int32_t id = -1;
        if (Mdi_GetHoleInfo(o.object, hole) >= 0) {
            std::uint32_t handle = 0;
            std::memcpy(&handle, hole + 56, 4);
            id = Mdi_GetObjectNWID(handle);
        }
        pairs.emplace_back(o.kind, id);
    }
    std::vector<std::uint8_t> rec(56 + 8 * pairs.size(), 0);
    // The leading integer is the size of the fixed part, not of the whole record: two pairs give
    // 72 bytes, yet 56 stands here and the pairs start there.
    PutInt(rec, 0, 56);
    PutInt(rec, 4, neighbourValue);
    PutInt(rec, 8, reserved);
    PutDouble(rec, 16, normal.x);
    PutDouble(rec, 24, normal.y);
    PutDouble(rec, 32, normal.z);
    PutInt(rec, 40, neighbourRoom);
    PutInt(rec, 44, neighbourKind);
    PutInt(rec, 48, static_cast<std::int32_t>(pairs.size()));
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        PutInt(rec, 56 + 8 * k, pairs[k].first);
        PutInt(rec, 60 + 8 * k, pairs[k].second);
    }
    return AddEntry(partId, shapeIndex, kWallFaceEntryKey, rec);
}

int CopyObjectDataEntries(std::int32_t partId, MdiObjectHandle object, std::uint32_t lowest,
                          std::uint32_t highest) {
    int copied = 0;
    std::int32_t key = 0, cursor = 0;
    while (Mdi_EnumObjectDataEntry(object, &key, &cursor) == 0) {
        // The range test is unsigned and inclusive at both ends, so a negative key counts as a
        // very large one: -1 compares as 4294967295.
        const std::uint32_t k = static_cast<std::uint32_t>(key);
        if (k < lowest || k > highest)
            continue;
        const std::int32_t length = Mdi_GetObjectData(object, key, nullptr);
        if (length < 0)
            continue;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        // An entry of length zero skips this read and is still copied; one whose second read
        // returns another length is left out.
        if (length > 0 && Mdi_GetObjectData(object, key, bytes.data()) != length)
            continue;
        const MbsDataEntry entry{key, length, bytes.data()};
        if (Mbs_AddDataEntry(partId, &entry) >= 0)
            ++copied;
    }
    return copied;
}

} // namespace planbase::buildup

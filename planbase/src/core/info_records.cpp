/*
 * Converts the record structs to and from fixed little-endian byte layouts, with a Read and a
 * Write for each. Both go through le::Reader and le::Writer at literal offsets, so the two halves
 * of a pair must name the same offsets and widths. No length is checked, so the caller must supply
 * a buffer covering the whole record. The host arrays, named after their byte offset, are not
 * interpreted here: Read keeps them and Write puts them back, so they survive a round trip.
 * SiteInfoEx also has a second, shorter view layout, and PillarInfo and BeamInfo share one pair of
 * templates.
 */
#include "planbase/info_records.h"

#include <cstring>

#include "le_codec.h"

namespace planbase {
namespace {

MDPoint2D P2(const le::Reader& r, std::size_t off) {
    return {r.F64(off), r.F64(off + 8)};
}
// A 3D point takes 24 bytes: at offset 8 it reads 8, 16 and 24, so the next field can start at 32.
// The 2D form takes 16.
MDPoint3D P3(const le::Reader& r, std::size_t off) {
    return {r.F64(off), r.F64(off + 8), r.F64(off + 16)};
}
// Overloads the reading helper of the same name; the Reader or Writer argument selects the
// direction.
void P2(const le::Writer& w, std::size_t off, const MDPoint2D& p) {
    w.F64(off, p.x);
    w.F64(off + 8, p.y);
}
void P3(const le::Writer& w, std::size_t off, const MDPoint3D& p) {
    w.F64(off, p.x);
    w.F64(off + 8, p.y);
    w.F64(off + 16, p.z);
}

} // namespace

void InstanceInfo::Read(const void* src) {
    le::Reader r(src);
    id = r.I32(0);
    // The byte count must equal the size of the array field, since std::array types of different
    // sizes do not convert. Write deduces its count from the field, so the two cannot drift apart.
    // The record is 4 + 12 = 16 bytes.
    host4 = r.Bytes<12>(4);
}
void InstanceInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, id);
    w.Bytes(4, host4);
}

// Full 48-byte layout. siteAttr sits at 40 here but at 24 in the view form, so the two layouts
// must not be mixed.
void SiteInfoEx::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    partRef1 = r.I32(4);
    partRef2 = r.I32(8);
    // Fills the gap between the integer ending at 12 and the double at 16, keeping the doubles on
    // multiples of 8.
    host12 = r.Bytes<4>(12);
    depth = r.F64(16);
    groundLevel = r.F64(24);
    host32 = r.Bytes<8>(32);
    siteAttr = r.I32(40);
    host44 = r.Bytes<4>(44);
}
void SiteInfoEx::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.I32(4, partRef1);
    w.I32(8, partRef2);
    w.Bytes(12, host12);
    w.F64(16, depth);
    w.F64(24, groundLevel);
    w.Bytes(32, host32);
    w.I32(40, siteAttr);
    w.Bytes(44, host44);
}
void SiteInfoEx::ReadView(const void* src) {
    // The view carries no groundLevel and no host bytes: they all start from zero.
    *this = SiteInfoEx{};
    le::Reader r(src);
    nwid = r.I32(0);
    partRef1 = r.I32(4);
    partRef2 = r.I32(8);
    depth = r.F64(16);
    // Offset 24 holds groundLevel in the full layout. Reading a full record through this method
    // would take the low half of that double as siteAttr.
    siteAttr = r.I32(24);
}
// Writes only the view's own fields, ending at byte 28. Bytes 12 to 15 are not written and keep
// whatever the destination held.
void SiteInfoEx::WriteView(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.I32(4, partRef1);
    w.I32(8, partRef2);
    w.F64(16, depth);
    w.I32(24, siteAttr);
}

// Two integers and three consecutive 24-byte points fill bytes 0 to 79, and the 16 host bytes
// bring the record to 96.
void SiteRegionInfo::Read(const void* src) {
    le::Reader r(src);
    regionType = r.I32(0);
    regionFlags = r.I32(4);
    pointA = P3(r, 8);
    pointB = P3(r, 32);
    pointC = P3(r, 56);
    host80 = r.Bytes<16>(80);
}
void SiteRegionInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, regionType);
    w.I32(4, regionFlags);
    P3(w, 8, pointA);
    P3(w, 32, pointB);
    P3(w, 56, pointC);
    w.Bytes(80, host80);
}

void HouseInfo::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    host4 = r.Bytes<12>(4);
}
void HouseInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.Bytes(4, host4);
}

void FloorInfo::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    // Eight bytes, not twelve as in HouseInfo, because level takes the last four before the
    // doubles begin at 16.
    host4 = r.Bytes<8>(4);
    level = r.I32(12);
    elevation = r.F64(16);
    baseLevel = r.F64(24);
    storeyHeight = r.F64(32);
    host40 = r.Bytes<8>(40);
}
void FloorInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.Bytes(4, host4);
    w.I32(12, level);
    w.F64(16, elevation);
    w.F64(24, baseLevel);
    w.F64(32, storeyHeight);
    w.Bytes(40, host40);
}

// Made of 4-byte fields and host bytes only, so the record ends at 20 and needs no filler for
// doubles.
void ExternalWallInfo::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    partRef1 = r.I32(4);
    partRef2 = r.I32(8);
    host12 = r.Bytes<8>(12);
}
void ExternalWallInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.I32(4, partRef1);
    w.I32(8, partRef2);
    w.Bytes(12, host12);
}

void ExpansionWallInfo::Read(const void* src) {
    le::Reader r(src);
    expansionType = r.I32(0);
    host4 = r.Bytes<4>(4);
    level = r.F64(8);
    // Each 2D point spans 16 bytes, so start covers 16 to 31 and end 32 to 47, with host48
    // following directly.
    start = P2(r, 16);
    end = P2(r, 32);
    host48 = r.Bytes<8>(48);
}
void ExpansionWallInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, expansionType);
    w.Bytes(4, host4);
    w.F64(8, level);
    P2(w, 16, start);
    P2(w, 32, end);
    w.Bytes(48, host48);
}

// Same 56-byte size as ExpansionWallInfo but a different order: the points come first and the type
// near the end, so the two records are not interchangeable.
void WallDivisionInfo::Read(const void* src) {
    le::Reader r(src);
    start = P2(r, 0);
    end = P2(r, 16);
    level = r.F64(32);
    height = r.F64(40);
    divisionType = r.I32(48);
    host52 = r.Bytes<4>(52);
}
void WallDivisionInfo::Write(void* dst) const {
    le::Writer w(dst);
    P2(w, 0, start);
    P2(w, 16, end);
    w.F64(32, level);
    w.F64(40, height);
    w.I32(48, divisionType);
    w.Bytes(52, host52);
}

// The 144-byte layout mixes integers and doubles. Wherever a single integer precedes a double,
// four host bytes follow it, as at 28, 52 and 100; a new integer field has to keep that spacing.
void RoomInfo::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    partRef1 = r.I32(4);
    partRef2 = r.I32(8);
    roomType = r.I32(12);
    host16 = r.Bytes<8>(16);
    extentFlags = r.I32(24);
    host28 = r.Bytes<4>(28);
    extentBottom = r.F64(32);
    extentHeight = r.F64(40);
    attribute1 = r.I32(48);
    host52 = r.Bytes<4>(52);
    floorLevel = r.F64(56);
    value64 = r.F64(64);
    attribute2 = r.I32(72);
    // Together with attribute2, the three second-part integers fill 72 to 87 exactly, so
    // ceilingLevel at 88 needs no filler before it.
    secondPartId = r.I32(76);
    secondPartRef1 = r.I32(80);
    secondPartRef2 = r.I32(84);
    ceilingLevel = r.F64(88);
    spanKind = r.I32(96);
    host100 = r.Bytes<4>(100);
    spanBottom = r.F64(104);
    spanHeight = r.F64(112);
    host120 = r.Bytes<24>(120);
}
void RoomInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.I32(4, partRef1);
    w.I32(8, partRef2);
    w.I32(12, roomType);
    w.Bytes(16, host16);
    w.I32(24, extentFlags);
    w.Bytes(28, host28);
    w.F64(32, extentBottom);
    w.F64(40, extentHeight);
    w.I32(48, attribute1);
    w.Bytes(52, host52);
    w.F64(56, floorLevel);
    w.F64(64, value64);
    w.I32(72, attribute2);
    w.I32(76, secondPartId);
    w.I32(80, secondPartRef1);
    w.I32(84, secondPartRef2);
    w.F64(88, ceilingLevel);
    w.I32(96, spanKind);
    w.Bytes(100, host100);
    w.F64(104, spanBottom);
    w.F64(112, spanHeight);
    w.Bytes(120, host120);
}

void CovedCeilingInfo::Read(const void* src) {
    le::Reader r(src);
    // Both integers are stored without interpretation, but as numbers rather than raw bytes, so
    // their values are the same on hosts of either byte order.
    hostData = {r.I32(0), r.I32(4)};
}
void CovedCeilingInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, hostData[0]);
    w.I32(4, hostData[1]);
}

void SlopeCeilingInfo::Read(const void* src) {
    host0 = le::Reader(src).Bytes<16>(0);
}
void SlopeCeilingInfo::Write(void* dst) const {
    le::Writer(dst).Bytes(0, host0);
}

// Pillars and beams share one layout; only the meaning of the doubles at 32 and 40 differs.
template <class Rec> void ReadFrame(Rec& rec, const void* src, double& at32, double& at40) {
    // The two doubles are passed as references to members of rec itself, so the caller decides
    // which member receives each offset. Everything else is filled by name, so Rec must have the
    // members used here.
    le::Reader r(src);
    rec.nwid = r.I32(0);
    rec.host4 = r.Bytes<8>(4);
    rec.sectionType = r.I32(12);
    rec.position = P2(r, 16);
    at32 = r.F64(32);
    at40 = r.F64(40);
    rec.width = r.F64(48);
    rec.depth = r.F64(56);
    rec.height = r.F64(64);
    rec.fitFlags = r.I32(72);
    rec.host76 = r.Bytes<4>(76);
}
template <class Rec> void WriteFrame(const Rec& rec, void* dst, double at32, double at40) {
    // Mirror of ReadFrame. The caller must pass the two doubles in the same order as its Read
    // does, or they swap places on a round trip. The record is 80 bytes.
    le::Writer w(dst);
    w.I32(0, rec.nwid);
    w.Bytes(4, rec.host4);
    w.I32(12, rec.sectionType);
    P2(w, 16, rec.position);
    w.F64(32, at32);
    w.F64(40, at40);
    w.F64(48, rec.width);
    w.F64(56, rec.depth);
    w.F64(64, rec.height);
    w.I32(72, rec.fitFlags);
    w.Bytes(76, rec.host76);
}

void PillarInfo::Read(const void* src) {
    // Pillars keep angle at 32 and bottom at 40.
    ReadFrame(*this, src, angle, bottom);
}
void PillarInfo::Write(void* dst) const {
    WriteFrame(*this, dst, angle, bottom);
}
void BeamInfo::Read(const void* src) {
    // Reversed from pillars: bottom is at 32 and angle at 40. A beam with bottom 2400 and angle 90
    // read as a pillar would give angle 2400 and bottom 90.
    ReadFrame(*this, src, bottom, angle);
}
void BeamInfo::Write(void* dst) const {
    WriteFrame(*this, dst, bottom, angle);
}

void StairsInfo::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    host4 = r.Bytes<8>(4);
    shape = r.I32(12);
    origin = P3(r, 16);
    host40 = r.Bytes<16>(40);
    placement = r.F64(56);
    rise = r.F64(64);
    hand = r.I32(72);
    host76 = r.Bytes<4>(76);
    width = r.F64(80);
    treadOffset = r.F64(88);
    // The first two options are single bytes, while option3 and option4 are 32-bit integers. The
    // two host bytes at 98 bring the offset back to a multiple of four.
    option1 = r.U8(96);
    option2 = r.U8(97);
    host98 = r.Bytes<2>(98);
    option3 = r.I32(100);
    option4 = r.I32(104);
    host108 = r.Bytes<4>(108);
}
void StairsInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.Bytes(4, host4);
    w.I32(12, shape);
    P3(w, 16, origin);
    w.Bytes(40, host40);
    w.F64(56, placement);
    w.F64(64, rise);
    w.I32(72, hand);
    w.Bytes(76, host76);
    w.F64(80, width);
    w.F64(88, treadOffset);
    w.U8(96, option1);
    w.U8(97, option2);
    w.Bytes(98, host98);
    w.I32(100, option3);
    w.I32(104, option4);
    w.Bytes(108, host108);
}

void HoleInfo::Read(const void* src) {
    le::Reader r(src);
    holeType = r.I32(0);
    host4 = r.Bytes<4>(4);
    start = P2(r, 8);
    end = P2(r, 24);
    firstHeight = r.F64(40);
    secondHeight = r.F64(48);
    // Read unsigned, so a set top bit does not turn the value negative.
    fittingParts = r.U32(56);
    host60 = r.Bytes<4>(60);
}
void HoleInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, holeType);
    w.Bytes(4, host4);
    P2(w, 8, start);
    P2(w, 24, end);
    w.F64(40, firstHeight);
    w.F64(48, secondHeight);
    w.U32(56, fittingParts);
    w.Bytes(60, host60);
}

void FittingInfo::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    // Only the leading nwid is interpreted; the remaining 324 bytes are carried as they are, for a
    // record of 328.
    host4 = r.Bytes<324>(4);
}
void FittingInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.Bytes(4, host4);
}

void RoofGroupInfo::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    host4 = r.Bytes<40>(4);
}
void RoofGroupInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.Bytes(4, host4);
}

// Has no nwid: the record opens with a double, so code that expects an integer number at offset 0
// must not be pointed at it.
void RoofInfo::Read(const void* src) {
    le::Reader r(src);
    eaveLevel = r.F64(0);
    host8 = r.Bytes<8>(8);
    slope = r.F64(16);
    inset = r.F64(24);
    host32 = r.Bytes<48>(32);
}
void RoofInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.F64(0, eaveLevel);
    w.Bytes(8, host8);
    w.F64(16, slope);
    w.F64(24, inset);
    w.Bytes(32, host32);
}

void SkylightInfo::Read(const void* src) {
    le::Reader r(src);
    host0 = r.Bytes<8>(0);
    // Three 24-byte vectors in a row occupy 8 to 79, and frameData starts right after them.
    origin = P3(r, 8);
    axisU = P3(r, 32);
    axisV = P3(r, 56);
    frameData = r.Bytes<32>(80);
    host112 = r.Bytes<8>(112);
}
void SkylightInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.Bytes(0, host0);
    P3(w, 8, origin);
    P3(w, 32, axisU);
    P3(w, 56, axisV);
    w.Bytes(80, frameData);
    w.Bytes(112, host112);
}

void PartsInfoHead::Read(const void* src) {
    le::Reader r(src);
    nwid = r.I32(0);
    host4 = r.Bytes<28>(4);
    openingBottom = r.F64(32);
    host40 = r.Bytes<24>(40);
    // Three doubles at 64, 72 and 80, in index order; Write must keep that order.
    factors = {r.F64(64), r.F64(72), r.F64(80)};
    openingFlag = r.I32(88);
    host92 = r.Bytes<4>(92);
}
void PartsInfoHead::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, nwid);
    w.Bytes(4, host4);
    w.F64(32, openingBottom);
    w.Bytes(40, host40);
    w.F64(64, factors[0]);
    w.F64(72, factors[1]);
    w.F64(80, factors[2]);
    w.I32(88, openingFlag);
    w.Bytes(92, host92);
}

// Extends PartsInfoHead: the first 96 bytes are exactly that record, so code needing only the head
// can read it from the same address. The 256 bytes after it make 352 in all.
void FilePartsInfo::Read(const void* src) {
    head.Read(src);
    host96 = le::Reader(src).Bytes<256>(96);
}
void FilePartsInfo::Write(void* dst) const {
    // The head ends at 95 and the tail begins at 96, so the two writes do not overlap and their
    // order does not matter.
    head.Write(dst);
    le::Writer(dst).Bytes(96, host96);
}

void AppObjectInfo::Read(const void* src) {
    le::Reader r(src);
    hostData = {r.I32(0), r.I32(4)};
}
void AppObjectInfo::Write(void* dst) const {
    le::Writer w(dst);
    w.I32(0, hostData[0]);
    w.I32(4, hostData[1]);
}

} // namespace planbase

/*
 * Reads one part through the engine's function table and fills a record from it. A layout climbs
 * the parent chain twice, once for the floor and roof flag and once for the summed heights. A
 * symbol comes from a plain box, the engine's outline or its stored elements, and the stored
 * elements are stretched to the bounds that the layout reports. An object id is turned into a part
 * index by walking the engine's parts. The engine's pointers are called only once the table is
 * complete.
 */
#include "collector.h"

#include "engine.h"

#include <tlos/paths.h>
#include <tlos/run_folders.h>

#include <cstring>
#include <fstream>
#include <vector>

using partsrec::E;

namespace {

constexpr int32_t kNwidBlock = 302;
constexpr int32_t kMaxDepth = 1 << 20; // no part tree is deeper; ends a walk over a broken one

// The size must be exactly four bytes because the data call is given no buffer size and writes
// straight into one int32_t. Anything else counts as a part without an id.
bool ReadNwid(int32_t part, int32_t& value) {
    const auto& e = E();
    int32_t size = 0;
    if (!e.complete || e.GetPartsExtendBlockEx(part, kNwidBlock, &size) != 0 || size != 4)
        return false;
    return e.GetPartsExtendBlockDataEx(part, kNwidBlock, &value) >= 0;
}

int32_t FloorOfWord(int32_t word) {
    // Bits 16 to 23 are taken as a signed byte: 0x00020000 gives floor 2, 0x00FF0000 gives -1.
    return (int8_t)((word >> 16) & 0xFF);
}

// Stops at cap when the engine left no terminator, so the buffer is not read past its end.
std::string ToNul(const char* buf, size_t cap) {
    return std::string(buf, ::strnlen(buf, cap));
}

// Appends one element built here (bounds, colour or polyline).
void AddBounds(CTRZPartsSymbol& r, double lx, double ly, double hx, double hy) {
    // The four doubles sit at offsets 8 to 39 and the other bytes stay zero. CollectSymbol reads
    // the bounds of an engine element at the same offset.
    uint8_t b[56] = {};
    const double v[4] = {lx, ly, hx, hy};
    std::memcpy(b + 8, v, sizeof v);
    r.AddSymbol(new CTRZSymbolObj(1, 56, b));
}
void AddColour(CTRZPartsSymbol& r) {
    const uint8_t b[8] = {192, 192, 192, 0, 0, 0, 0, 0};
    r.AddSymbol(new CTRZSymbolObj(9, 8, b));
}
// Builds a 16-byte head with the point count at offset 8, then x, y and a zero z for each point.
// Four points give 16 + 4 * 24 = 112 bytes, the size ElementSize computes for kind 2.
CTRZSymbolObj* MakePolyline(const std::vector<std::pair<double, double>>& pts) {
    const int32_t n = (int32_t)pts.size();
    std::vector<uint8_t> b(16 + 24 * (size_t)n, 0);
    b[0] = 1;
    b[1] = 1;
    std::memcpy(b.data() + 8, &n, 4);
    for (int32_t i = 0; i < n; ++i) {
        const double xyz[3] = {pts[i].first, pts[i].second, 0.0};
        std::memcpy(b.data() + 16 + 24 * i, xyz, 24);
    }
    return new CTRZSymbolObj(2, (int32_t)b.size(), b.data());
}

// Copies instead of casting because the offset in a byte buffer need not be aligned. The caller
// must know that four bytes are there.
int32_t I32At(const uint8_t* p, size_t at) {
    int32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}
void ScaleDouble(uint8_t* p, size_t at, double f) {
    double v;
    std::memcpy(&v, p + at, 8);
    v *= f;
    std::memcpy(p + at, &v, 8);
}

// The byte count of an engine symbol element by its kind, or -1 when the kind is not carried
// or the element is smaller than its kind says.
int64_t ElementSize(int32_t kind, const uint8_t* d, int64_t available) {
    int64_t n = -1;
    switch (kind) {
    case 1:
        n = 56;
        break;
    case 2:
        if (available < 12)
            return -1;
        // The 64-bit arithmetic keeps a huge count from wrapping. Three points need 88 bytes; a
        // count of -1 gives -8, which the final check refuses.
        n = 16 + 24 * (int64_t)I32At(d, 8);
        break;
    case 3:
        n = 64;
        break;
    case 4:
        n = 80;
        break;
    case 5:
        if (available < 28)
            return -1;
        // The word at offset 24 counts single bytes here, so a value of 5 makes an element of 44
        // bytes.
        n = 39 + (int64_t)I32At(d, 24);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
        n = 8;
        break;
    case 11:
        if (available < 4)
            return -1;
        n = 11 + (int64_t)I32At(d, 0);
        break;
    default:
        return -1;
    }
    // An element longer than its kind needs is accepted, and CollectSymbol then copies only the
    // first n bytes of it.
    return n > 0 && n <= available ? n : -1;
}

} // namespace

namespace partsrec {

// Codes outside 1 to 4 leave lengths unchanged, including the 0 that CollectLayout starts with in
// case the engine sets no unit.
double UnitFactor(int32_t unitCode) {
    switch (unitCode) {
    case 1:
        return 10;
    case 2:
        return 1000;
    case 3:
        return 25.3995;
    case 4:
        return 303.03;
    default:
        return 1;
    }
}

std::string Temp3DDataPath() {
    // The current directory of the host may be anywhere; the run's own folder is ours to use,
    // where no other user or run can plant or take the file.
    const std::string& run = platform::RunFolder("~partsrec");
    return run.empty() ? std::string() : platform::JoinPath(run, "_TEMP_3DDATA_SAVE_FILE");
}

} // namespace partsrec

// The engine keeps the position of the walk, since the next call takes no argument; nothing else
// may restart the walk inside the loop. The part count ends a walk that never reports -1. The
// first part with the id wins, and -1 means none has it.
int32_t CTRZPartsInfoCollector::FindPartsByNWID(int32_t nwid) {
    const auto& e = E();
    if (!e.complete)
        return -1;
    const int32_t n = e.GetPartsNum();
    int32_t q = e.GetTopPartsIndex();
    for (int32_t i = 0; i < n && q != -1; ++i) {
        int32_t v = 0;
        if (ReadNwid(q, v) && v == nwid)
            return q;
        q = e.GetNextPartsIndex();
    }
    return -1;
}

// Adds the z offsets of the ancestors only, leaving out the part itself and the root. For part 7
// under part 4 under the root, the sum is the z of part 4. The result is in engine units;
// CollectLayout converts it.
void CTRZPartsInfoCollector::SumParentHeights(int32_t partsIdx, float& sum) {
    sum = 0;
    const auto& e = E();
    if (!e.complete || partsIdx == 0)
        return;
    // A negative parent (a part that is gone) ends the chain as the root does.
    int32_t q = e.GetParentPartsIndex(partsIdx);
    for (int32_t depth = 0; q > 0 && depth < kMaxDepth; ++depth) {
        // Zeroed for each ancestor, so a call that writes nothing adds 0 instead of the previous
        // height.
        KxVec3 pos{}, rot{}, size{};
        e.GetPartsOffset(q, &pos, &rot, &size);
        sum += pos.z;
        q = e.GetParentPartsIndex(q);
    }
}

// A part is named by its index with w zero, or by a nonzero id with a negative index. Both
// together return -1 before the record is touched. With the engine incomplete, just the index and
// id are set and the result is still 0.
int32_t CTRZPartsInfoCollector::CollectLayout(int32_t p, int32_t w, CTRZPartsLayout& r) {
    const auto& e = E();
    if (w != 0) {
        if (p >= 0)
            return -1;
        p = FindPartsByNWID(w);
    } else if (int32_t v = 0; ReadNwid(p, v)) {
        w = v;
    }
    r.SetPartsIdx(p);
    r.SetPartsNWID(w);
    if (!e.complete)
        return 0;
    int32_t layer = 0;
    e.GetPartsLayer(p, &layer);
    r.SetLayer(layer);

    int32_t floor = 0;
    bool roof = false;
    if (p != 0) {
        // Climbs until something decides the floor. Reaching the root gives 0, a negative parent
        // falls back on the part's own floor word, and an ancestor without an id supplies its own
        // floor word.
        int32_t prev = p;
        for (int32_t depth = 0; depth < kMaxDepth; ++depth) {
            const int32_t q = e.GetParentPartsIndex(prev);
            if (q == 0) {
                floor = 0;
                break;
            }
            if (q < 0) {
                floor = FloorOfWord(e.GetPartsFloorWord(p));
                break;
            }
            int32_t v = 0;
            if (!ReadNwid(q, v)) {
                floor = FloorOfWord(e.GetPartsFloorWord(q));
                break;
            }
            // Only an id whose top four bits are 1 carries a floor; an ancestor with another id is
            // passed over and the climb goes on.
            if (((uint32_t)v >> 28) != 1) {
                prev = q;
                continue;
            }
            // For the id 0x10020004 the floor is 2 and, with bit 2 set, roof is true. For
            // 0x1FFF0000 the twelve bits are 0xFFF, which becomes floor -1, and roof is false.
            floor = (v >> 16) & 0xFFF;
            if (floor == 0xFFF)
                floor = -1;
            roof = (v & 4) != 0;
            break;
        }
    }
    r.SetFloor(floor);
    r.SetRoof(roof);

    char name[1024] = {};
    e.GetPartsName(p, name);
    r.SetPartsName(ToNul(name, sizeof name));

    int32_t unit = 0;
    e.GetUnit(&unit);
    const double f = partsrec::UnitFactor(unit);
    KxVec3 pos{}, rot{}, size{};
    e.GetPartsOffset(p, &pos, &rot, &size);
    // Lengths are multiplied in double and then narrowed, so a z of 2 under unit code 2 becomes
    // 2000. Rotation and scale are not lengths and go in unconverted.
    r.SetPosition((float)(pos.x * f), (float)(pos.y * f), (float)(pos.z * f));
    r.SetRotate(rot.x, rot.y, rot.z);
    r.SetScale(size.x, size.y, size.z);
    KxVec3 lo{}, hi{};
    e.GetPartsBoundary(p, 2, &lo);
    e.GetPartsBoundary(p, 3, &hi);
    r.SetBoundaryLow((float)(lo.x * f), (float)(lo.y * f), (float)(lo.z * f));
    r.SetBoundaryHigh((float)(hi.x * f), (float)(hi.y * f), (float)(hi.z * f));
    float base = 0;
    SumParentHeights(p, base);
    r.SetPositionZfromGL((float)(base * f));

    const int32_t d = e.GetPartsDefineIndex(p);
    // The values -1 and -2 stand for no catalogue entry, so no attribute is set for them.
    if (d != -1 && d != -2) {
        std::vector<char> record(4096, 0);
        int32_t unused = 0;
        e.GetCatalogRecord(d, record.data(), &unused);
        // CutCatalogField is not told how long the record is, so the last byte is forced to end
        // the text.
        record[4095] = '\0';
        struct Field {
            const char* key;
            int32_t start, length;
        };
        // The fields lie back to back: 0 + 48 = 48, 48 + 48 = 96, 96 + 16 = 112, and the last one
        // ends at 256.
        static const Field fields[] = {
            {"Name", 0, 48}, {"ModelNo", 48, 48}, {"Amount", 96, 16}, {"Note", 112, 144}};
        CTRZPartsAttribute* a = r.GetAttribute();
        for (const Field& fd : fields) {
            char out[1024] = {};
            e.CutCatalogField(record.data(), fd.start, fd.length, 1, out);
            a->SetAttribute(fd.key, ToNul(out, sizeof out));
        }
        char maker[1024] = {};
        e.GetDefineMaker(d, maker);
        a->SetAttribute("Maker", ToNul(maker, sizeof maker));
    }
    return 0;
}

int32_t CTRZPartsInfoCollector::CollectDefine(int32_t p, CTRZPartsDefine& r) {
    const auto& e = E();
    uint8_t def[344] = {};
    if (e.complete)
        e.GetPartsDefInfoEx(p, def);
    // Block 0 is stored even when the engine is incomplete; it is then 344 zero bytes.
    r.SetData(0, sizeof def, def);
    if (!e.complete)
        return 0;
    for (int32_t id : {321, 320, 322, 323, 327}) {
        int32_t size = 0;
        if (e.GetPartsExtendBlockEx(p, id, &size) != 0 || size <= 0)
            continue;
        std::vector<uint8_t> b((size_t)size, 0);
        // A block whose data cannot be read is left out, not stored as zeros.
        if (e.GetPartsExtendBlockDataEx(p, id, b.data()) >= 0)
            r.SetData((uint16_t)id, size, b.data());
    }
    return 0;
}

// The engine can only save to a file, so the data takes a detour over the disk. One path serves
// every part, which means a save must be read back before the next one starts.
int32_t CTRZPartsInfoCollector::Collect3DData(int32_t p, CTRZParts3DData& r) {
    const auto& e = E();
    if (!e.complete)
        return TRZ_ERR_BAD_ARG;
    const std::string path = partsrec::Temp3DDataPath();
    if (e.SaveFile(p, path.c_str(), path.c_str(), 0, 0) != 0)
        return TRZ_ERR_BAD_ARG;
    try {
        std::ifstream f(path, std::ios::binary | std::ios::ate);
        if (!f)
            return -5;
        const std::streamoff length = f.tellg();
        // The buffer size is an int32_t, so a longer file is refused before the cast could cut its
        // length.
        if (length < 0 || length > INT32_MAX)
            return -5;
        f.seekg(0);
        uint8_t* data = r.AllocDataBuff((int32_t)length);
        // An empty file skips the read and succeeds with a buffer of length 0.
        if (length > 0 && !f.read(reinterpret_cast<char*>(data), length))
            return -5;
        return 0;
    } catch (const std::exception&) {
        return TRZ_ERR_BAD_ARG;
    }
}

// The corners go in as the engine gives them, without the unit factor. The polyline has four
// points and does not repeat the first. With the engine incomplete every corner is 0.
int32_t CTRZPartsInfoCollector::CollectBoxSymbol(int32_t p, CTRZPartsSymbol& r) {
    const auto& e = E();
    KxVec3 lo{}, hi{};
    if (e.complete) {
        e.GetPartsBoundary(p, 2, &lo);
        e.GetPartsBoundary(p, 3, &hi);
    }
    AddBounds(r, lo.x, lo.y, hi.x, hi.y);
    AddColour(r);
    r.AddSymbol(MakePolyline({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}));
    return 0;
}

int32_t CTRZPartsInfoCollector::CollectOutlineSymbol(int32_t p, int32_t a, int32_t b,
                                                     CTRZPartsSymbol& r) {
    const auto& e = E();
    if (!e.complete)
        return CollectBoxSymbol(p, r);
    KxVec3 lo{}, hi{};
    e.GetPartsBoundary(p, 2, &lo);
    e.GetPartsBoundary(p, 3, &hi);
    // Held back until the bounds and colour are in the record, so that those two come first. If no
    // outline can be started, the record ends up with just them.
    std::vector<CTRZSymbolObj*> polylines;
    if (e.BeginOutline(p, a, b) >= 0) {
        e.ComputeOutline();
        int16_t n = 0;
        e.GetOutlineNum(&n);
        if (n > 0) {
            std::vector<int32_t> first(n), second(n);
            std::vector<int16_t> counts(n);
            int16_t total = 0;
            e.GetOutlineTable(first.data(), second.data(), counts.data(), &total);
            std::vector<float> xy(2 * (size_t)std::max<int16_t>(total, 0));
            if (total > 0)
                e.GetOutlinePoints(xy.data());
            // All outlines share one point array, and this position runs on across them. With
            // counts of 3 and 4, the second outline starts at point 3, which is xy[6]. Stopping at
            // the total cuts an outline short if the counts add up to more points than were
            // fetched.
            size_t at = 0;
            for (int16_t i = 0; i < n; ++i) {
                std::vector<std::pair<double, double>> pts;
                for (int16_t k = 0; k < counts[i] && at < (size_t)std::max<int16_t>(total, 0);
                     ++k, ++at)
                    pts.push_back({xy[2 * at], xy[2 * at + 1]});
                polylines.push_back(MakePolyline(pts));
            }
        }
        e.EndOutline();
    }
    AddBounds(r, lo.x, lo.y, hi.x, hi.y);
    AddColour(r);
    // Added back to front: the engine's last outline comes first in the record.
    for (auto it = polylines.rbegin(); it != polylines.rend(); ++it)
        r.AddSymbol(*it);
    return 0;
}

// A negative index is looked up by id, and an unknown id gives -3. Source 1 is the box and source
// 2 the outline. Any other value takes the engine's stored symbol, and the box replaces it when
// there is no engine, no symbol block or nothing in it that draws.
int32_t CTRZPartsInfoCollector::CollectSymbol(int32_t p, int32_t w, int32_t, int32_t s,
                                              int32_t a, int32_t b, CTRZPartsSymbol& r) {
    const auto& e = E();
    if (p < 0) {
        p = FindPartsByNWID(w);
        if (p < 0)
            return -3;
    }
    if (s == 1)
        return CollectBoxSymbol(p, r);
    if (s == 2)
        return CollectOutlineSymbol(p, a, b, r);
    if (!e.complete)
        return CollectBoxSymbol(p, r);

    CTRZPartsLayout layout;
    // The id is passed as 0 because CollectLayout refuses a valid index together with an id.
    CollectLayout(p, 0, layout);
    float lx, ly, lz, hx, hy, hz;
    layout.GetBoundaryLow(lx, ly, lz);
    layout.GetBoundaryHigh(hx, hy, hz);
    const double dx = (double)hx - lx, dy = (double)hy - ly;

    intptr_t handle = 0;
    e.GetSymbolBlockHandleEx2(p, &handle);
    if (!handle)
        return CollectBoxSymbol(p, r);

    // The engine's element walk: each element's kind, bytes and byte count.
    struct Element {
        int32_t kind;
        std::vector<uint8_t> bytes;
    };
    // The bytes are copied because the block is released before they are used. A negative byte
    // count becomes an empty element, which ElementSize then rejects.
    std::vector<Element> elements;
    int32_t value = 0, kind = 0;
    uint8_t* data = nullptr;
    for (int32_t rc = e.GetSymbolElementTop(handle, &value, &kind, &data); rc >= 0 && data;
         rc = e.GetSymbolElementNext(handle, &value, &kind, &data))
        elements.push_back({kind, std::vector<uint8_t>(data, data + std::max(value, 0))});
    e.ReleaseSymbolBlock(handle);

    // Bounds, colours and polylines or kind 5 elements with a zero count leave nothing to see, so
    // a symbol made only of those is replaced by the box.
    bool draws = false;
    for (const Element& el : elements) {
        const int64_t n = ElementSize(el.kind, el.bytes.data(), (int64_t)el.bytes.size());
        if ((el.kind == 3 || el.kind == 4) && n > 0)
            draws = true;
        if (el.kind == 2 && n > 0 && I32At(el.bytes.data(), 8) != 0)
            draws = true;
        if (el.kind == 5 && n > 0 && I32At(el.bytes.data(), 24) != 0)
            draws = true;
    }
    if (!draws)
        return CollectBoxSymbol(p, r);

    // The factors stay 1 until a bounds element is met, so the order of the elements matters: each
    // one is scaled by the last bounds before it.
    double sx = 1, sy = 1;
    for (Element& el : elements) {
        const int64_t n = ElementSize(el.kind, el.bytes.data(), (int64_t)el.bytes.size());
        if (n <= 0)
            continue;
        uint8_t* d = el.bytes.data();
        switch (el.kind) {
        case 1: {
            double v[4];
            std::memcpy(v, d + 8, sizeof v);
            // The bounds are kept in the record unscaled and not added as an element. For bounds
            // 500 wide and a part 1000 wide, sx is 2 and a later x of 250 becomes 500.
            r.SetSymbolBound(v[0], v[1], v[2], v[3]);
            // A bounds element of no width or depth leaves that axis unscaled.
            sx = v[2] != v[0] ? dx / (v[2] - v[0]) : 1;
            sy = v[3] != v[1] ? dy / (v[3] - v[1]) : 1;
            continue;
        }
        case 2: {
            const int32_t pts = I32At(d, 8);
            for (int32_t i = 0; i < pts; ++i) {
                // Each point takes 24 bytes from offset 16. Its third double is not scaled.
                ScaleDouble(d, 16 + 24 * (size_t)i, sx);
                ScaleDouble(d, 24 + 24 * (size_t)i, sy);
            }
            break;
        }
        case 3:
        case 4:
            // These kinds hold two x and y pairs, at 16 and 24 and at 40 and 48; the doubles after
            // each pair keep their values.
            ScaleDouble(d, 16, sx);
            ScaleDouble(d, 24, sy);
            ScaleDouble(d, 40, sx);
            ScaleDouble(d, 48, sy);
            break;
        case 5:
            ScaleDouble(d, 0, sx);
            ScaleDouble(d, 8, sy);
            break;
        default:
            break;
        }
        r.AddSymbol(new CTRZSymbolObj(el.kind, (int32_t)n, d));
    }
    return 0;
}

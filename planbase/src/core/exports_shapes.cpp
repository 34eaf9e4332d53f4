// Outline and element-list exports.
#include <numeric>

#include "export_util.h"

using namespace planbase;
using planbase::exports::Guard;
using planbase::exports::WithObject;

namespace {

// Outline setters treat a null pointer and a zero count alike: the list is emptied.
template <class Rec>
int32_t AssignList(std::vector<Rec>& list, const void* records, int32_t count) {
    // Refused before the list is touched, so a bad count keeps the earlier contents.
    if (count < 0)
        return MDI_E_SIZE;
    if (records && count != 0)
        list = ReadRecords<Rec>(records, static_cast<std::size_t>(count));
    else
        list.clear();
    // Reports what was stored, not what was asked for: a null pointer with count 5 returns 0.
    return static_cast<int32_t>(list.size());
}

// Follows the rules of AssignList for points, which are read as 16-byte pairs of doubles.
int32_t AssignPoints(std::vector<MDPoint2D>& list, const void* points, int32_t count) {
    if (count < 0)
        return MDI_E_SIZE;
    if (points && count != 0)
        list = ReadPoints(points, static_cast<std::size_t>(count));
    else
        list.clear();
    return static_cast<int32_t>(list.size());
}

// Arrays that refuse a null pointer with a positive count (-1) and take count 0 as empty.
template <class Rec>
int32_t ReplaceArray(std::vector<Rec>& list, const void* records, int32_t count) {
    if (count < 0)
        return MDI_E_SIZE;
    if (!records && count > 0)
        return MDI_E_STORE;
    // Count 0 must not reach ReadRecords, as the pointer may be null then. The new list is
    // complete before it replaces the old one.
    list = count == 0 ? std::vector<Rec>{}
                      : ReadRecords<Rec>(records, static_cast<std::size_t>(count));
    return count;
}

// Returns the element count whether or not a buffer is given, so callers ask with null first and
// then pass a buffer large enough for that many records.
template <class Rec> int32_t CopyOut(const std::vector<Rec>& list, void* buffer) {
    if (buffer)
        WriteRecords(buffer, list);
    return static_cast<int32_t>(list.size());
}

int32_t CopyPointsOut(const std::vector<MDPoint2D>& list, void* buffer) {
    if (buffer)
        WritePoints(buffer, list);
    return static_cast<int32_t>(list.size());
}

// Serves the classes that have an outline member. Roofs and holes store their points under other
// names and have their own exports further down.
template <class T> int32_t SetOutline(MdiObjectHandle h, const void* points, int32_t count) {
    return WithObject<T>(h, [&](T& o) { return AssignPoints(o.outline, points, count); });
}
template <class T> int32_t GetOutline(MdiObjectHandle h, void* buffer) {
    return WithObject<T>(h, [&](T& o) { return CopyPointsOut(o.outline, buffer); });
}

// Fills in the class of every segment that comes without one and returns the main top: the top
// of the last full segment.
double DeriveSegmentClasses(std::vector<MDWallSegment>& segments) {
    // Stays 0 when no segment counts as full.
    double mainTop = 0.0;
    for (MDWallSegment& s : segments) {
        // Only class 0 is filled in; a class supplied by the caller is kept even if it disagrees
        // with the type. Types 0 to 3 become full and the rest partial.
        if (s.segmentClass == 0)
            s.segmentClass = (s.type >= 0 && s.type <= 3) ? MDWallSegment::kClassFull
                                                          : MDWallSegment::kClassPartial;
        // Tests the lowest bit, so any odd class counts. A later match overwrites an earlier one
        // even if it is lower: tops of 2500 and then 2400 give 2400.
        if (s.segmentClass & 1)
            mainTop = s.height + s.base;
    }
    return mainTop;
}

template <class T>
int32_t SetClassifiedWalls(MdiObjectHandle h, const void* segments, int32_t count,
                           std::vector<MDWallSegment> T::*member, bool stackOnMainTop) {
    // Zero is refused too, and before the handle is looked at. To empty the list, callers pass
    // null segments with a count of at least 1.
    if (count < 1)
        return MDI_E_ARGUMENT;
    return WithObject<T>(h, [&](T& o) -> int32_t {
        if (!segments) {
            (o.*member).clear();
            return 0;
        }
        const auto given = ReadRecords<MDWallSegment>(segments, static_cast<std::size_t>(count));
        std::vector<MDWallSegment> work = given;
        // Has to run over the whole list before any stacking, because a full segment may come
        // after the stacked part that rests on it.
        const double mainTop = DeriveSegmentClasses(work);
        if (stackOnMainTop) {
            // Stacked parts given from 0 start on top of the full walls.
            for (std::size_t i = 0; i < given.size(); ++i) {
                if (given[i].type == MDWallSegment::kTypeStacked && given[i].base == 0.0) {
                    work[i].base = mainTop;
                    // The height shrinks by as much as the base rises, so the top stays put: a
                    // part given as base 0 and height 3000 over a main top of 2400 becomes base
                    // 2400 and height 600.
                    work[i].height = given[i].height - mainTop;
                }
            }
        }
        // The object's list is replaced only after all the work is done, so an exception on the
        // way leaves the old walls in place.
        o.*member = std::move(work);
        return static_cast<int32_t>((o.*member).size());
    });
}

template <class T>
int32_t SetSection(MdiObjectHandle h, const void* points, const uint8_t* flags, int32_t count) {
    return WithObject<T>(h, [&](T& o) -> int32_t {
        if (count < 0)
            return MDI_E_SIZE;
        // After this test null points can only come with count 0.
        if (!points && count > 0)
            return MDI_E_STORE;
        std::vector<MDPoint2D> p;
        if (points)
            p = ReadPoints(points, static_cast<std::size_t>(count));
        // Null points are passed on as a null list, distinct from an empty one, so the object can
        // tell the two apart. The flags go through unchecked along with the count.
        o.SetSection(points ? &p : nullptr, flags, static_cast<std::size_t>(count));
        return count;
    });
}

template <class T> int32_t GetSection(MdiObjectHandle h, void* buffer) {
    return WithObject<T>(h, [&](T& o) { return CopyPointsOut(o.sectionPoints, buffer); });
}

template <class T> int32_t GetSectionFlags(MdiObjectHandle h, uint8_t* buffer) {
    return WithObject<T>(h, [&](T& o) {
        if (buffer)
            std::copy(o.sectionFlags.begin(), o.sectionFlags.end(), buffer);
        // The result is the number of section points, the same figure GetSection returns.
        return static_cast<int32_t>(o.sectionPoints.size());
    });
}

} // namespace

extern "C" {

int32_t Mdi_SetSiteShape(MdiObjectHandle h, const void* p, int32_t n) {
    return SetOutline<MDSite>(h, p, n);
}
int32_t Mdi_GetSiteShape(MdiObjectHandle h, void* b) {
    return GetOutline<MDSite>(h, b);
}
int32_t Mdi_SetSiteRegionShape(MdiObjectHandle h, const void* p, int32_t n) {
    return SetOutline<MDSiteRgn>(h, p, n);
}
int32_t Mdi_GetSiteRegionShape(MdiObjectHandle h, void* b) {
    return GetOutline<MDSiteRgn>(h, b);
}
int32_t Mdi_SetRoomShape(MdiObjectHandle h, const void* p, int32_t n) {
    return SetOutline<MDRoom>(h, p, n);
}
int32_t Mdi_GetRoomShape(MdiObjectHandle h, void* b) {
    return GetOutline<MDRoom>(h, b);
}
int32_t Mdi_SetCovedCeilingShape(MdiObjectHandle h, const void* p, int32_t n) {
    return SetOutline<MDCovedCeiling>(h, p, n);
}
int32_t Mdi_GetCovedCeilingShape(MdiObjectHandle h, void* b) {
    return GetOutline<MDCovedCeiling>(h, b);
}
int32_t Mdi_SetSlopeCeilingShape(MdiObjectHandle h, const void* p, int32_t n) {
    return SetOutline<MDSlopeCeiling>(h, p, n);
}
int32_t Mdi_GetSlopeCeilingShape(MdiObjectHandle h, void* b) {
    return GetOutline<MDSlopeCeiling>(h, b);
}

int32_t Mdi_SetExternalWalls(MdiObjectHandle h, const void* s, int32_t n) {
    // External walls are the ones that lift stacked parts onto the main top.
    return SetClassifiedWalls<MDExteriorWall>(h, s, n, &MDExteriorWall::wallSegments, true);
}
int32_t Mdi_GetExternalWalls(MdiObjectHandle h, void* b) {
    return WithObject<MDExteriorWall>(h, [&](auto& o) { return CopyOut(o.wallSegments, b); });
}
int32_t Mdi_SetRoomWall(MdiObjectHandle h, const void* s, int32_t n) {
    // Room walls get their missing classes filled in, but bases and heights are stored as given.
    return SetClassifiedWalls<MDRoom>(h, s, n, &MDRoom::roomWalls, false);
}
int32_t Mdi_GetRoomWall(MdiObjectHandle h, void* b) {
    return WithObject<MDRoom>(h, [&](auto& o) { return CopyOut(o.roomWalls, b); });
}
int32_t Mdi_SetExpansionWalls(MdiObjectHandle h, const void* s, int32_t n) {
    return WithObject<MDWallExpansion>(h,
                                       [&](auto& o) { return ReplaceArray(o.wallSegments, s, n); });
}
int32_t Mdi_GetExpansionWalls(MdiObjectHandle h, void* b) {
    return WithObject<MDWallExpansion>(h, [&](auto& o) { return CopyOut(o.wallSegments, b); });
}

int32_t Mdi_SetCovedCeilingLevels(MdiObjectHandle h, const void* l, int32_t n) {
    // A null pointer empties the levels whatever the positive count, where the expansion wall and
    // stairs block setters would refuse it.
    return WithObject<MDCovedCeiling>(h, [&](auto& o) { return AssignList(o.levels, l, n); });
}
int32_t Mdi_GetCovedCeilingLevels(MdiObjectHandle h, void* b) {
    return WithObject<MDCovedCeiling>(h, [&](auto& o) { return CopyOut(o.levels, b); });
}

int32_t Mdi_SetPillarShape(MdiObjectHandle h, const void* p, const uint8_t* f, int32_t n) {
    return SetSection<MDPillar>(h, p, f, n);
}
int32_t Mdi_GetPillarShape(MdiObjectHandle h, void* b) {
    return GetSection<MDPillar>(h, b);
}
int32_t Mdi_GetPillarShapeFlags(MdiObjectHandle h, uint8_t* b) {
    return GetSectionFlags<MDPillar>(h, b);
}
int32_t Mdi_SetBeamShape(MdiObjectHandle h, const void* p, const uint8_t* f, int32_t n) {
    return SetSection<MDBeam>(h, p, f, n);
}
int32_t Mdi_GetBeamShape(MdiObjectHandle h, void* b) {
    return GetSection<MDBeam>(h, b);
}
int32_t Mdi_GetBeamShapeFlags(MdiObjectHandle h, uint8_t* b) {
    return GetSectionFlags<MDBeam>(h, b);
}

int32_t Mdi_SetStairsBlocks(MdiObjectHandle h, const void* s, int32_t n) {
    return WithObject<MDStair>(h, [&](auto& o) { return ReplaceArray(o.blocks, s, n); });
}
int32_t Mdi_GetStairsBlocks(MdiObjectHandle h, void* b) {
    return WithObject<MDStair>(h, [&](auto& o) { return CopyOut(o.blocks, b); });
}

// Type 1 sets the front outline, type 2 the back, and type 0 sets the front and derives the back
// from it. Types 1 and 2 leave the other side alone.
int32_t Mdi_SetHoleShape2(MdiObjectHandle h, const void* points, int32_t count, int32_t type) {
    return WithObject<MDHole>(h, [&](MDHole& o) -> int32_t {
        switch (type) {
        case 1:
            return AssignPoints(o.holeOutlines[MDHole::kFront], points, count);
        case 2:
            return AssignPoints(o.holeOutlines[MDHole::kBack], points, count);
        case 0: {
            // Checked ahead of the clearing below, so a negative count leaves both outlines
            // intact.
            if (count < 0)
                return MDI_E_SIZE;
            auto& front = o.holeOutlines[MDHole::kFront];
            auto& back = o.holeOutlines[MDHole::kBack];
            front.clear();
            back.clear();
            AssignPoints(front, points, count);
            if (!front.empty() && points) {
                back.reserve(front.size());
                // Mirrors x within a unit width and keeps y, so (0.25, 0.5) becomes (0.75, 0.5).
                // The points keep their order, which means the back outline winds the opposite
                // way.
                for (const MDPoint2D& p : front)
                    back.push_back({1.0 - p.x, p.y});
            }
            // Equals the front's size, since the back gets one point for each front point, and is
            // 0 when the input was empty.
            return static_cast<int32_t>(back.size());
        }
        default:
            return MDI_E_ARGUMENT;
        }
    });
}

int32_t Mdi_GetHoleShape2(MdiObjectHandle h, void* buffer, int32_t type) {
    return WithObject<MDHole>(h, [&](MDHole& o) -> int32_t {
        // Type 0 has no meaning for reading, because the two sides can have been set separately.
        if (type != 1 && type != 2)
            return MDI_E_ARGUMENT;
        return CopyPointsOut(o.holeOutlines[type == 1 ? MDHole::kFront : MDHole::kBack], buffer);
    });
}

int32_t Mdi_SetHoleShape(MdiObjectHandle h, const void* p, int32_t n) {
    return Mdi_SetHoleShape2(h, p, n, 0);
}
int32_t Mdi_GetHoleShape(MdiObjectHandle h, void* b) {
    // Reads the front only, which is the outline Mdi_SetHoleShape stored unmirrored.
    return Mdi_GetHoleShape2(h, b, 1);
}

int32_t Mdi_SetRoofShape(MdiObjectHandle h, const void* p, int32_t n) {
    return WithObject<MDRoof>(h, [&](auto& o) { return AssignPoints(o.roofOutline, p, n); });
}
int32_t Mdi_GetRoofShape(MdiObjectHandle h, void* b) {
    return WithObject<MDRoof>(h, [&](auto& o) { return CopyPointsOut(o.roofOutline, b); });
}
int32_t Mdi_SetRoofWall(MdiObjectHandle h, const void* r, int32_t n) {
    // Null records or count 0 empty the list, in contrast to the edge flags below, which refuse
    // null with a positive count.
    return WithObject<MDRoof>(h, [&](auto& o) { return AssignList(o.roofWalls, r, n); });
}
int32_t Mdi_GetRoofWall(MdiObjectHandle h, void* b) {
    return WithObject<MDRoof>(h, [&](auto& o) { return CopyOut(o.roofWalls, b); });
}

int32_t Mdi_SetRoofEdgeFlags(MdiObjectHandle h, const int32_t* flags, int32_t count) {
    return WithObject<MDRoof>(h, [&](MDRoof& o) -> int32_t {
        if (count < 0)
            return MDI_E_SIZE;
        if (!flags && count > 0)
            return MDI_E_STORE;
        // With null flags the count is 0 here, so the range is empty and the flags are cleared.
        o.edgeFlags.assign(flags, flags + count);
        return count;
    });
}
int32_t Mdi_GetRoofEdgeFlags(MdiObjectHandle h, int32_t* buffer) {
    return WithObject<MDRoof>(h, [&](MDRoof& o) {
        if (buffer)
            std::copy(o.edgeFlags.begin(), o.edgeFlags.end(), buffer);
        return static_cast<int32_t>(o.edgeFlags.size());
    });
}

// Appends one shape made of faceCount faces, whose vertices lie one after another in the arrays.
// Normals and texture coordinates are optional.
int32_t Mdi_AddObjectShape(MdiObjectHandle h, int32_t materialKey, const double* vertices,
                           const double* normals, const double* textureCoords,
                           const int32_t* faceCounts, int32_t faceCount) {
    if (!vertices || !faceCounts || faceCount < 1)
        return MDI_E_ARGUMENT;
    return WithObject<MDObject>(h, [&](MDObject& o) -> int32_t {
        // Summed in 64 bits because the counts could overflow 32 bits before the limit test below:
        // two faces of 2000000000 vertices already would.
        std::int64_t total = 0;
        for (int32_t i = 0; i < faceCount; ++i) {
            // A negative face count would make the vertex total meaningless.
            if (faceCounts[i] < 0)
                return MDI_E_ARGUMENT;
            total += faceCounts[i];
        }
        if (total > INT32_MAX)
            return MDI_E_STORE;
        // Sets how much is read from the caller's arrays: face counts of 4 and 3 give 7 vertices,
        // so 21 doubles each for vertices and normals and 14 for texture coordinates.
        const auto n = static_cast<std::size_t>(total);
        MDObjectShape shape;
        shape.faceCount = faceCount;
        shape.vertexTotal = static_cast<std::int32_t>(total);
        shape.faceCounts.assign(faceCounts, faceCounts + faceCount);
        shape.vertices.assign(vertices, vertices + 3 * n);
        if (normals)
            shape.normals.assign(normals, normals + 3 * n);
        if (textureCoords)
            shape.textureCoords.assign(textureCoords, textureCoords + 2 * n);
        shape.materialKey = materialKey;
        // Added only once it is fully built, so a failed allocation leaves no partial shape
        // behind.
        o.shapes.push_back(std::move(shape));
        // The index of the new shape, so the first one added returns 0.
        return static_cast<int32_t>(o.shapes.size() - 1);
    });
}

// The dormer family is kept for the binary interface only.
int32_t Mdi_SetDormerShape(MdiObjectHandle, const void*, int32_t) {
    // The handle is never looked up, so this code comes back even for an unknown one; the same
    // holds for the rest of the dormer functions.
    return MDI_E_DORMER;
}
int32_t Mdi_GetDormerShape(MdiObjectHandle, void*) {
    return MDI_E_DORMER;
}
int32_t Mdi_SetDormerInfo(MdiObjectHandle, const void*, int32_t) {
    return MDI_E_DORMER;
}
int32_t Mdi_GetDormerInfo(MdiObjectHandle, void*) {
    return MDI_E_DORMER;
}
int32_t Mdi_SetDormerRoofEdge(MdiObjectHandle, const void*, int32_t) {
    return MDI_E_DORMER;
}
int32_t Mdi_GetDormerRoofEdge(MdiObjectHandle, void*) {
    return MDI_E_DORMER;
}
int32_t Mdi_SetDormerWallEdge(MdiObjectHandle, const void*, int32_t) {
    return MDI_E_DORMER;
}
int32_t Mdi_GetDormerWallEdge(MdiObjectHandle, void*) {
    return MDI_E_DORMER;
}

} // extern "C"

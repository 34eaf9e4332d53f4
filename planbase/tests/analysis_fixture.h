// Plans for the analysis tests, built straight into the object table with typed records.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/mdi.h"
#include "planbase/object_table.h"

namespace plan {

using namespace planbase;

// The table holds each object through its own pointer, so the reference survives further creation
// and ends with the object's deletion.
template <class T> T& Obj(MdiObjectHandle h) {
    T* o = GetObjectTable().FindAs<T>(h);
    EXPECT_NE(o, nullptr);
    return *o;
}

// Counter-clockwise with y up when x0 < x1 and y0 < y1.
inline std::vector<MDPoint2D> Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Writes into the global table, which should be empty beforehand; AnalysisTest sees to that. Ids
// count up in call order: the house gets 100, the first floor 101, its node 102 and a room made
// next 103.
class PlanBuilder {
public:
    PlanBuilder() : root(Mdi_CreateInstance()), house(Mdi_CreateHouse(root)) {
        Obj<MDHouse>(house).info.nwid = nextNwid++;
    }

    MdiObjectHandle Floor(int level, double elevation, double base, double height) {
        const MdiObjectHandle f = Mdi_CreateFloor(house);
        auto& info = Obj<MDFloor>(f).info;
        info.nwid = nextNwid++;
        info.level = level;
        info.elevation = elevation;
        info.baseLevel = base;
        info.storeyHeight = height;
        // Room hangs its rooms under this node, not under the floor itself, so a floor made
        // without it could not take any.
        const MdiObjectHandle node = Mdi_CreateObject(f, MDI_KIND_NODE_PARTS);
        Obj<MDNodeParts>(node).info.head.nwid = nextNwid++;
        return f;
    }
    static MdiObjectHandle NodeOf(MdiObjectHandle floor) {
        for (MdiObjectHandle c : Obj<MDFloor>(floor).children)
            if (GetObjectTable().GetKind(c) == MDI_KIND_NODE_PARTS)
                return c;
        return 0;
    }
    MdiObjectHandle Room(MdiObjectHandle floor, std::vector<MDPoint2D> outline, int type = 1,
                         double floorLevel = 0.0, double ceilingLevel = 2400.0,
                         double wallHeight = 2400.0) {
        const MdiObjectHandle r = Mdi_CreateRoom(NodeOf(floor));
        auto& room = Obj<MDRoom>(r);
        room.info.nwid = nextNwid++;
        // The offset keeps second ids apart from the counted ones: room 103 gets 100103.
        room.info.secondPartId = room.info.nwid + 100000;
        room.info.roomType = type;
        room.info.floorLevel = floorLevel;
        room.info.ceilingLevel = ceilingLevel;
        room.outline = std::move(outline);
        MDWallSegment s;
        s.type = 0;
        s.height = wallHeight;
        room.roomWalls.push_back(s);
        return r;
    }
    MdiObjectHandle ExteriorWall(MdiObjectHandle parent, double wallHeight) {
        const MdiObjectHandle w = Mdi_CreateExternalWall(parent);
        auto& wall = Obj<MDExteriorWall>(w);
        wall.info.nwid = nextNwid++;
        MDWallSegment s;
        s.type = 0;
        s.height = wallHeight;
        // A recognisable key, which the tests look for again in the bands of outer wall faces.
        s.materialKey = 7;
        wall.wallSegments.push_back(s);
        return w;
    }
    // What the two heights mean depends on the type. The tests expect type 2 with 900 and 1100 to
    // open from 900 to 2000, type 1 with 900 to reach from there to the storey's top, and type 0
    // to span the storey.
    MdiObjectHandle Hole(MdiObjectHandle parent, MDPoint2D a, MDPoint2D b, int type,
                         double first = 0.0, double second = 0.0) {
        const MdiObjectHandle h = Mdi_CreateHole(parent);
        auto& info = Obj<MDHole>(h).info;
        info.holeType = type;
        info.start = a;
        info.end = b;
        info.firstHeight = first;
        info.secondHeight = second;
        return h;
    }
    // Slope is rise per unit of plan distance: in the hipped roof test 0.5 lifts the plane by 500
    // at 1000 in from the eave.
    MdiObjectHandle Roof(MdiObjectHandle group, std::vector<MDPoint2D> outline, double eave,
                         double slope, double inset = 0.0) {
        const MdiObjectHandle r = Mdi_CreateRoof(group);
        auto& roof = Obj<MDRoof>(r);
        roof.roofOutline = std::move(outline);
        roof.info.eaveLevel = eave;
        roof.info.slope = slope;
        roof.info.inset = inset;
        return r;
    }
    int Nwid(MdiObjectHandle h) const { return Mdi_GetObjectNWID(h); }

    // Keep root declared before house: members are initialised in this order, and the house is
    // created under the root.
    MdiObjectHandle root;
    MdiObjectHandle house;
    int nextNwid = 100;
};

// The table outlives each test, so it is emptied on both sides; a derived fixture that overrides
// either method has to call this one.
class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override { GetObjectTable().DeleteAll(); }
    void TearDown() override { GetObjectTable().DeleteAll(); }
};

// The regions of an analysis whose header names the object.
inline std::vector<const MDFloorRegion*> RegionsOf(const MDFloorAnalysis& a, MdiObjectHandle obj) {
    // One object can own several regions, as when a roof of four planes cuts a room into four. The
    // pointers refer into the analysis and must not outlive it.
    std::vector<const MDFloorRegion*> out;
    std::uint32_t c = 0;
    while (const MDFloorRegion* r = a.regions.Next(c))
        if (r->header.object == obj)
            out.push_back(r);
    return out;
}

// Points inserted along a straight side leave the area unchanged: a 1000 by 1000 room with six
// loop points still gives 1e6.
inline double LoopArea(const MDFloorAnalysis& a, const MDFloorRegion* r) {
    std::vector<MDPoint2D> pts;
    a.GetLoopPoints(r, &pts);
    return PolygonArea(pts.data(), static_cast<int>(pts.size()));
}

} // namespace plan

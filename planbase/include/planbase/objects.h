// The object classes of the floor-plan store: one class per kind, on a common base that carries
// the tree links and the attached data (data entries, material slots, part names, free 3D
// shapes). Objects live in the object table (planbase/object_table.h), which owns them; callers
// outside the library hold only handles.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "planbase/data_table.h"
#include "planbase/elements.h"
#include "planbase/info_records.h"
#include "planbase/types.h"

namespace planbase {

template <class T> class MDItems;
class MDObject;

struct MDNode {
    MdiObjectHandle parent = 0;            // 0 for none
    std::vector<MdiObjectHandle> children; // in attachment order
};

// A free 3D shape attached to an object.
struct MDObjectShape {
    std::int32_t faceCount = 0;
    std::int32_t vertexTotal = 0;         // sum of faceCounts
    std::vector<double> vertices;         // vertexTotal * 3
    std::vector<double> normals;          // vertexTotal * 3, or empty
    std::vector<double> textureCoords;    // vertexTotal * 2, or empty
    std::vector<std::int32_t> faceCounts; // faceCount
    std::int32_t materialKey = 0;         // the owner's material slot
};

class MDObject : public MDNode {
public:
    explicit MDObject(MDItems<MDObject>* table = nullptr) : table(table) {}
    virtual ~MDObject() = default;
    MDObject(const MDObject&) = delete;
    MDObject& operator=(const MDObject&) = delete;

    virtual int GetKind() const { return -1; }
    // -1 when the kind has no NWID.
    virtual std::int32_t GetNWID() const { return -1; }

    MDItems<MDObject>* table;
    MdiObjectHandle handle = 0; // set when the table stores the object
    MDDataTable dataEntries;
    MDDataTable materials; // one 8-byte MaterialRecord per key
    MDNameTable partNames;
    std::vector<MDObjectShape> shapes;
};

// Second base of the kinds with a plan outline.
class MD2DShape {
public:
    virtual ~MD2DShape() = default;
    // Copies every outline point into the destination when one is given; the point count.
    int GetPoints(MDPoint2D* destination) const {
        if (destination)
            std::copy(outline.begin(), outline.end(), destination);
        return static_cast<int>(outline.size());
    }
    std::vector<MDPoint2D> outline;
};

// An object of one kind with its Info record; HasNwid marks the kinds whose record starts with
// their NWID.
template <int Kind, class Info, bool HasNwid> class MDInfoObject : public MDObject {
public:
    static constexpr int kKind = Kind;
    using InfoType = Info;
    using MDObject::MDObject;
    int GetKind() const override { return Kind; }
    std::int32_t GetNWID() const override {
        if constexpr (!HasNwid)
            return -1;
        else if constexpr (requires { info.head.nwid; })
            return info.head.nwid;
        else
            return info.nwid;
    }
    Info info;
};

class MDInstance : public MDInfoObject<MDI_KIND_INSTANCE, InstanceInfo, false> {
public:
    using MDInfoObject::MDInfoObject;
    MDDataTable colors;   // 292-byte colour records
    MDDataTable textures; // 272-byte TextureRecords
    MDNameTable roomNames;
};

class MDSite : public MDInfoObject<MDI_KIND_SITE, SiteInfoEx, true>, public MD2DShape {
public:
    using MDInfoObject::MDInfoObject;
};

class MDSiteRgn : public MDInfoObject<MDI_KIND_SITE_REGION, SiteRegionInfo, false>,
                  public MD2DShape {
public:
    using MDInfoObject::MDInfoObject;
};

class MDHouse : public MDInfoObject<MDI_KIND_HOUSE, HouseInfo, true> {
public:
    using MDInfoObject::MDInfoObject;
};

class MDFloor : public MDInfoObject<MDI_KIND_FLOOR, FloorInfo, true> {
public:
    using MDInfoObject::MDInfoObject;
};

class MDExteriorWall : public MDInfoObject<MDI_KIND_EXTERIOR_WALL, ExternalWallInfo, true>,
                       public MD2DShape {
public:
    using MDInfoObject::MDInfoObject;
    std::vector<MDWallSegment> wallSegments;
};

class MDWallExpansion : public MDInfoObject<MDI_KIND_WALL_EXPANSION, ExpansionWallInfo, false> {
public:
    using MDInfoObject::MDInfoObject;
    std::vector<MDWallSegment> wallSegments;
};

class MDWallDivision : public MDInfoObject<MDI_KIND_WALL_DIVISION, WallDivisionInfo, false> {
public:
    using MDInfoObject::MDInfoObject;
};

class MDRoom : public MDInfoObject<MDI_KIND_ROOM, RoomInfo, true>, public MD2DShape {
public:
    using MDInfoObject::MDInfoObject;
    std::vector<MDWallSegment> roomWalls;
};

class MDCovedCeiling : public MDInfoObject<MDI_KIND_COVED_CEILING, CovedCeilingInfo, false>,
                       public MD2DShape {
public:
    using MDInfoObject::MDInfoObject;
    std::vector<MDCovedCeilingLevel> levels;
};

class MDSlopeCeiling : public MDInfoObject<MDI_KIND_SLOPE_CEILING, SlopeCeilingInfo, false>,
                       public MD2DShape {
public:
    using MDInfoObject::MDInfoObject;
};

// The section of a pillar or beam: its outline in plan about its own axis, one flag per point.
class MDFrameParts {
public:
    virtual ~MDFrameParts() = default;
    // Replaces the section by count points (copied when given) and flags (zeros when not given).
    virtual void SetSection(const std::vector<MDPoint2D>* points, const std::uint8_t* flags,
                            std::size_t count);
    // Rebuilds the standard section of a section type: 1 a rectangle of four points (flags 0),
    // 2 an ellipse of 16 points (flags 1); other types leave the section as it is.
    void BuildStandardSection(std::int32_t sectionType, double width, double depth);
    std::vector<MDPoint2D> sectionPoints;
    std::vector<std::uint8_t> sectionFlags;
};

class MDPillar : public MDInfoObject<MDI_KIND_PILLAR, PillarInfo, true>, public MDFrameParts {
public:
    using MDInfoObject::MDInfoObject;
    // A section set point by point is a custom one.
    void SetSection(const std::vector<MDPoint2D>* points, const std::uint8_t* flags,
                    std::size_t count) override;
};

class MDBeam : public MDInfoObject<MDI_KIND_BEAM, BeamInfo, true>, public MDFrameParts {
public:
    using MDInfoObject::MDInfoObject;
    void SetSection(const std::vector<MDPoint2D>* points, const std::uint8_t* flags,
                    std::size_t count) override;
};

class MDStair : public MDInfoObject<MDI_KIND_STAIRS, StairsInfo, true> {
public:
    using MDInfoObject::MDInfoObject;
    std::vector<MDStairsBlock> blocks;
};

class MDFitting : public MDInfoObject<MDI_KIND_FITTING, FittingInfo, true> {
public:
    using MDInfoObject::MDInfoObject;
};

class MDHole : public MDInfoObject<MDI_KIND_HOLE, HoleInfo, false> {
public:
    using MDInfoObject::MDInfoObject;
    static constexpr int kFront = 0;
    static constexpr int kBack = 1;
    // x as fractions of the hole's width; the back outline mirrors the front about 0.5.
    std::array<std::vector<MDPoint2D>, 2> holeOutlines;
};

class MDRoofGroup : public MDInfoObject<MDI_KIND_ROOF_GROUP, RoofGroupInfo, true> {
public:
    using MDInfoObject::MDInfoObject;
};

class MDRoof : public MDInfoObject<MDI_KIND_ROOF, RoofInfo, false> {
public:
    using MDInfoObject::MDInfoObject;
    std::vector<MDPoint2D> roofOutline;
    std::vector<MDRoofWallRecord> roofWalls;
    std::vector<std::int32_t> edgeFlags;
};

class MDSkylight : public MDInfoObject<MDI_KIND_SKYLIGHT, SkylightInfo, false>, public MD2DShape {
public:
    using MDInfoObject::MDInfoObject;
};

class MDNodeParts : public MDInfoObject<MDI_KIND_NODE_PARTS, NodePartsInfo, true> {
public:
    using MDInfoObject::MDInfoObject;
};

class MDFileParts : public MDInfoObject<MDI_KIND_FILE_PARTS, FilePartsInfo, true> {
public:
    using MDInfoObject::MDInfoObject;
};

// The application object: an 8-byte record and the host's own attached data.
template <class Record, int Kind> class MDGenericObject : public MDInfoObject<Kind, Record, false> {
public:
    using MDInfoObject<Kind, Record, false>::MDInfoObject;
};
using MDTAPPOBJ = AppObjectInfo;
using MDAppObject = MDGenericObject<MDTAPPOBJ, MDI_KIND_APP_OBJECT>;

// The outline of an object that has one (sites, site regions, exterior walls, rooms, coved and
// slope ceilings, skylights), or null.
const std::vector<MDPoint2D>* OutlineOf(const MDObject* object);

} // namespace planbase

// Typed forms of the fixed Info records that the host writes and reads whole through the
// Mdi_Set...Info / Mdi_Get...Info pairs. Each record converts from and to its little-endian byte
// layout field by field (Read, Write); bytes that belong to the host are kept verbatim in the
// host* members, named after their offset, so a record read back is the record written, byte for
// byte. Lengths and levels are millimetres, angles radians. Default member values are the values
// of a newly created object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "planbase/types.h"

namespace planbase {

template <std::size_t N> using HostBytes = std::array<std::uint8_t, N>;

// Kind 1.
struct InstanceInfo {
    static constexpr std::size_t kSize = MDI_SIZE_INSTANCE_INFO;
    std::int32_t id = -1; // host data; a root has no NWID whatever this holds
    HostBytes<12> host4{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 2, the full site record.
struct SiteInfoEx {
    static constexpr std::size_t kSize = MDI_SIZE_SITE_INFO_EX;
    std::int32_t nwid = -1;
    std::int32_t partRef1 = 0;
    std::int32_t partRef2 = 0;
    HostBytes<4> host12{};
    double depth = 0.0;       // groundLevel - depth is the site's bottom level
    double groundLevel = 0.0; // added to the heights of the site-region points
    HostBytes<8> host32{};
    std::int32_t siteAttr = 0;
    HostBytes<4> host44{};
    void Read(const void* src);
    void Write(void* dst) const;
    // The older 32-byte view: setting zeroes everything first; reading writes only the mapped
    // fields of the caller's buffer (its padding bytes 12-15 and 28-31 stay as they were).
    void ReadView(const void* src);
    void WriteView(void* dst) const;
};

// Kind 19.
struct SiteRegionInfo {
    static constexpr std::size_t kSize = MDI_SIZE_SITE_REGION_INFO;
    static constexpr std::int32_t kLevelRegion = 0x8;
    std::int32_t regionType = 0;
    std::int32_t regionFlags = 0; // kLevelRegion: horizontal through pointA, else through A, B, C
    MDPoint3D pointA;             // z measured from the site's groundLevel
    MDPoint3D pointB;
    MDPoint3D pointC;
    HostBytes<16> host80{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 3.
struct HouseInfo {
    static constexpr std::size_t kSize = MDI_SIZE_HOUSE_INFO;
    std::int32_t nwid = -1;
    HostBytes<12> host4{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 4.
struct FloorInfo {
    static constexpr std::size_t kSize = MDI_SIZE_FLOOR_INFO;
    std::int32_t nwid = -1;
    HostBytes<8> host4{};
    std::int32_t level = 0;    // storey number: 0 first floor, negative basements
    double elevation = 0.0;    // of the floor's height frame in the house frame
    double baseLevel = 0.0;    // in the floor's own frame
    double storeyHeight = 0.0; // baseLevel + storeyHeight is the top level
    HostBytes<8> host40{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 5.
struct ExternalWallInfo {
    static constexpr std::size_t kSize = MDI_SIZE_EXTERNAL_WALL_INFO;
    std::int32_t nwid = -1;
    std::int32_t partRef1 = 0;
    std::int32_t partRef2 = 0;
    HostBytes<8> host12{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 21.
struct ExpansionWallInfo {
    static constexpr std::size_t kSize = MDI_SIZE_EXPANSION_WALL_INFO;
    std::int32_t expansionType = 0; // 1 sets the wall height to level, 2 adds its segments
    HostBytes<4> host4{};
    double level = 0.0;
    MDPoint2D start;
    MDPoint2D end;
    HostBytes<8> host48{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 22; no export moves it, the floor analysis reads it in place.
struct WallDivisionInfo {
    static constexpr std::size_t kSize = MDI_SIZE_WALL_DIVISION_INFO;
    MDPoint2D start;
    MDPoint2D end;
    double level = 0.0;
    double height = 0.0;
    std::int32_t divisionType = 0;
    HostBytes<4> host52{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 6.
struct RoomInfo {
    static constexpr std::size_t kSize = MDI_SIZE_ROOM_INFO;
    static constexpr std::int32_t kOwnExtent = 0x1;
    std::int32_t nwid = -1;
    std::int32_t partRef1 = 0;
    std::int32_t partRef2 = 0;
    std::int32_t roomType = 0; // key of the room's name in the root's room-name registry
    HostBytes<8> host16{};
    std::int32_t extentFlags = 0; // kOwnExtent: extentBottom and extentHeight apply
    HostBytes<4> host28{};
    double extentBottom = 0.0;
    double extentHeight = 0.0; // 0 or less: up to the storey's top
    std::int32_t attribute1 = 0;
    HostBytes<4> host52{};
    double floorLevel = 0.0;
    double value64 = 0.0; // host value; the shape generation tests it for a positive value
    std::int32_t attribute2 = 0;
    std::int32_t secondPartId = 0;
    std::int32_t secondPartRef1 = 0;
    std::int32_t secondPartRef2 = 0;
    double ceilingLevel = 0.0;
    std::int32_t spanKind = 0; // 0 none, 1 first kind, other second kind
    HostBytes<4> host100{};
    double spanBottom = 0.0;
    double spanHeight = 0.0;
    HostBytes<24> host120{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 23: host data only.
struct CovedCeilingInfo {
    static constexpr std::size_t kSize = MDI_SIZE_COVED_CEILING_INFO;
    std::array<std::int32_t, 2> hostData{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 24: host data only.
struct SlopeCeilingInfo {
    static constexpr std::size_t kSize = MDI_SIZE_SLOPE_CEILING_INFO;
    HostBytes<16> host0{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Section types of pillars and beams.
enum SectionType : std::int32_t { kSectionCustom = 0, kSectionRectangle = 1, kSectionEllipse = 2 };

// Kind 7.
struct PillarInfo {
    static constexpr std::size_t kSize = MDI_SIZE_PILLAR_INFO;
    static constexpr std::int32_t kFitFloor = 0x1;
    static constexpr std::int32_t kFitCeiling = 0x2;
    std::int32_t nwid = -1;
    HostBytes<8> host4{};
    std::int32_t sectionType = kSectionCustom;
    MDPoint2D position; // plan position of the axis
    double angle = 0.0; // counter-clockwise rotation of the section
    double bottom = 0.0;
    double width = 0.0; // section size along x (types 1, 2)
    double depth = 0.0; // section size along y (types 1, 2)
    double height = 0.0;
    std::int32_t fitFlags = 0;
    HostBytes<4> host76{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 8: as PillarInfo with bottom and angle swapped.
struct BeamInfo {
    static constexpr std::size_t kSize = MDI_SIZE_BEAM_INFO;
    static constexpr std::int32_t kHangFromCeiling = 0x2;
    std::int32_t nwid = -1;
    HostBytes<8> host4{};
    std::int32_t sectionType = kSectionCustom;
    MDPoint2D position;
    double bottom = 0.0; // underside above the floor level of the region below
    double angle = 0.0;
    double width = 0.0;
    double depth = 0.0;
    double height = 0.0; // the beam's depth
    std::int32_t fitFlags = 0;
    HostBytes<4> host76{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 9.
struct StairsInfo {
    static constexpr std::size_t kSize = MDI_SIZE_STAIRS_INFO;
    std::int32_t nwid = -1;
    HostBytes<8> host4{};
    std::int32_t shape = 0; // 0 straight .. 5 S-shaped
    MDPoint3D origin;
    HostBytes<16> host40{};
    double placement = 0.0;
    double rise = 0.0;
    std::int32_t hand = 0; // 1 as drawn, else mirrored
    HostBytes<4> host76{};
    double width = 0.0;
    double treadOffset = 0.0;
    std::uint8_t option1 = 0;
    std::uint8_t option2 = 0;
    HostBytes<2> host98{};
    std::int32_t option3 = 0;
    std::int32_t option4 = 0;
    HostBytes<4> host108{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 10.
struct HoleInfo {
    static constexpr std::size_t kSize = MDI_SIZE_HOLE_INFO;
    std::int32_t holeType = 0; // low byte: vertical rule; bit 31: firstHeight relative
    HostBytes<4> host4{};
    MDPoint2D start;
    MDPoint2D end;
    double firstHeight = 0.0;
    double secondHeight = 0.0;
    MdiObjectHandle fittingParts = 0; // file-parts object placed in the hole, or 0
    HostBytes<4> host60{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 11.
struct FittingInfo {
    static constexpr std::size_t kSize = MDI_SIZE_FITTING_INFO;
    std::int32_t nwid = -1;
    HostBytes<324> host4{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 12.
struct RoofGroupInfo {
    static constexpr std::size_t kSize = MDI_SIZE_ROOF_GROUP_INFO;
    std::int32_t nwid = -1;
    HostBytes<40> host4{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 13.
struct RoofInfo {
    static constexpr std::size_t kSize = MDI_SIZE_ROOF_INFO;
    double eaveLevel = 0.0; // level of the reference line at inset from the first outline edge
    HostBytes<8> host8{};
    double slope = 0.0; // rise per unit of run, across the first outline edge
    double inset = 0.0;
    HostBytes<48> host32{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 15.
struct SkylightInfo {
    static constexpr std::size_t kSize = MDI_SIZE_SKYLIGHT_INFO;
    HostBytes<8> host0{};
    MDPoint3D origin;
    MDPoint3D axisU;
    MDPoint3D axisV;
    HostBytes<32> frameData{};
    HostBytes<8> host112{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kinds 16 and 17 share this 96-byte head.
struct PartsInfoHead {
    std::int32_t nwid = 0;
    HostBytes<28> host4{};
    double openingBottom = 0.0; // written by the floor analysis for a file part in a hole
    HostBytes<24> host40{};
    std::array<double, 3> factors{1.0, 1.0, 1.0};
    std::int32_t openingFlag = 0; // set to 0 with openingBottom
    HostBytes<4> host92{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 16.
struct NodePartsInfo {
    static constexpr std::size_t kSize = MDI_SIZE_NODE_PARTS_INFO;
    PartsInfoHead head;
    void Read(const void* src) { head.Read(src); }
    void Write(void* dst) const { head.Write(dst); }
};

// Kind 17.
struct FilePartsInfo {
    static constexpr std::size_t kSize = MDI_SIZE_FILE_PARTS_INFO;
    PartsInfoHead head;
    HostBytes<256> host96{};
    void Read(const void* src);
    void Write(void* dst) const;
};

// Kind 18 (MDTAPPOBJ).
struct AppObjectInfo {
    static constexpr std::size_t kSize = MDI_SIZE_APP_OBJECT_INFO;
    std::array<std::int32_t, 2> hostData{};
    void Read(const void* src);
    void Write(void* dst) const;
};

} // namespace planbase

// The drawing: primitives in drawing order (the head lies at the bottom), with the selection,
// bounds, picking, snap collection, the edit commands that replace primitives by changed copies
// in the current undo generation, and the drawing of the whole list and of the drag image.
// Every query considers living primitives only.
#pragma once

#include "polyplug/data.h"
#include "polyplug/geometry.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <functional>

class QPainter;

namespace polyplug {

class mdCeiling;
class mdDoor;
class mdFloor;
class mdPillar;
class mdWall;
struct mdDimensionChanges;
class mdDimension;
struct mdStringChanges;
struct PartChangeRecord;

// What the polygon property dialogs change on several polygons at once.
struct mdPolygonChanges {
    std::int32_t setLineStyle = 0;
    std::uint8_t lineStyle = 0;
    std::int32_t setLineWidth = 0;
    std::uint8_t lineWidth = 0;
    std::int32_t setLineColor = 0;
    std::uint32_t lineColor = 0;
    std::int32_t setHatchStyle = 0;
    std::uint8_t hatchStyle = 0;
    std::int32_t setHatchWidth = 0;
    std::uint8_t hatchWidth = 0;
    std::int32_t setHatchColor = 0;
    std::uint32_t hatchColor = 0;
    std::int32_t setThickness = 0;
    double thickness = 0.0;
    std::int32_t setZPosition = 0;
    double zPosition = 0.0;
    // Chamfer mode, chamfer edges, chamfer face size and bevel width go together.
    std::int32_t setChamfer = 0;
    std::int32_t chamferMode = 0;
    std::int32_t chamferEdges = 0;
    double chamferSize = 0.0;
    double bevelWidth = 0.0;
    std::int32_t setSmooth = 0;
    std::int32_t smooth = 0;
};

class mdPrimitive;
class mdSnapCandidates;
class mdViewport;

class mdPrimitiveList : public mdDataList {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // Kind bits of GetSelectedKinds.
    enum Kind : int {
        kKindPolyline = 1,
        kKindPolygon = 2,
        kKindWall = 4,
        kKindFloor = 8,
        kKindPillar = 16,
        kKindText = 32,
        kKindPart = 64,
        kKindDoor = 128,
        kKindDimension = 256,
        kKindGroup = 512,
        kKindCeiling = 1024,
    };
    // Kinds of GetFirstSelected.
    enum class Select {
        OpenOutline,
        PlainPolyline,
        Polygon,
        PlainOrCeilingPolygon,
        Wall,
        Floor,
        Ceiling,
        Pillar,
        Text,
        Part,
        Door,
        Dimension,
    };

    mdPrimitiveList() = default;

    // Appending a plain list or a data list points the groups among the objects at this list.
    void AppendList(std::list<mdData*>& objects) override;
    void AppendDataList(mdDataList& other) override;
    void AppendObject(mdData* obj) override;
    void Append(mdPrimitive* prim);

    // One object record that must be a primitive list (the archive's bad-class error otherwise).
    static mdPrimitiveList* ReadPrimitiveList(classlib::CArchive& ar);

    // Every primitive in list order, alive or not.
    void ForEach(const std::function<void(mdPrimitive&)>& f) const;
    // Living primitives only.
    void ForEachAlive(const std::function<void(mdPrimitive&)>& f) const;

    // Selection.
    int DeselectAll(mdRect* rect);
    int SelectAll();
    int SelectInRect(const mdRect& r);
    int KeepSelectedInRect(const mdRect& r);
    void SelectTouched();
    void ClearPrimaryMarks();
    void MarkFirstSelectedPrimary();
    mdPrimitive* GetPrimarySelection() const;
    int CountAlive() const;
    int CountSelectedTopLevel() const;
    int GetSelectedKinds(int* count) const;
    mdPrimitive* GetFirstSelected(Select kind) const;
    double GetSelectedLengthSum() const;
    double GetSelectedAreaSum() const;

    // Bounds.
    int GetSelectedBounds(mdRect& out) const;
    int GetSelectedBoundsEx(mdRect& stored, mdRect* extent) const;
    int GetVisibleBounds(mdRect& out) const;

    // Picking at a world point with a world tolerance.
    mdPrimitive* HitTestHandles(const mdViewport& vp, QPainter* dc, const QPoint& p, int& index);
    mdPrimitive* FindAt(const mdPoint& p, double t) const;
    bool PickAt(const mdPoint& p, double t, mdPrimitive*& out) const;
    mdPrimitive* CycleAt(const mdPoint& p, double t) const;
    mdPrimitive* FindNextSelectable(const mdPoint& p, double t) const;
    mdPrimitive* FindPrevSelectable(const mdPoint& p, double t) const;

    // Snap candidates within r of p: 0 none, 1 some, 2 the table is full.
    int CollectSegmentSnapCandidates(mdSnapCandidates& store, const mdPoint& p, double r,
                                     bool excludeSelected);
    int CollectPointSnapCandidates(mdSnapCandidates& store, const mdPoint& p, double r,
                                   bool excludeSelected);

    // Edit commands; the caller opens the undo generation. Mode 0 moves (replaces), 1 copies
    // (touched copies), any other adds plain copies.
    void TransformSelected(double dx, double dy, int mode);
    void MoveSelectedFromTo(const mdPoint& from, const mdPoint& to, int mode);
    void RotateSelected(double angle, const mdPoint& centre, int mode);
    void RotateSelectedEach(double angle, int mode);
    void MirrorSelectedAboutLine(const mdPoint& p1, const mdPoint& p2, int mode);
    void MirrorSelectedX(double x, int mode);
    void MirrorSelectedY(double y, int mode);
    void ScaleSelected(double fx, double fy, const mdPoint& centre, int mode);
    void MoveSelectedToLayer(int layer);
    void MoveVertex(mdPrimitive* prim, int index, const mdPoint& p);
    void AlignSelectedLeft();
    void AlignSelectedHCenter();
    void AlignSelectedRight();
    void AlignSelectedTop();
    void AlignSelectedVCenter();
    void AlignSelectedBottom();
    void CopySelectedToLayers(const std::array<bool, 12>& layers);
    void DistributeSelectedX();
    void DistributeSelectedY();
    int DeleteSelected(mdRect* rect);
    void OffsetAll(const mdPoint& v);
    void ScaleAll(double fx, double fy, const mdPoint& centre);
    void RemapLayers(int fileVersion);

    // Attribute changes of the property dialogs: every living selected primitive of the kind
    // is replaced by a changed clone, appended at the tail; the caller opens the generation.
    void ChangeSelectedPolylines(int setStyle, std::uint8_t style, int setWidth,
                                 std::uint8_t width, int setColor, std::uint32_t color);
    // Polygons that are neither floors nor pillars (ceilings included).
    void ChangeSelectedPolygons(const mdPolygonChanges& changes);
    // Each clone is handed to `apply`, which calls the class's attribute setter.
    void ChangeSelectedFloors(const std::function<void(mdFloor&)>& apply);
    void ChangeSelectedCeilings(const std::function<void(mdCeiling&)>& apply);
    void ChangeSelectedWalls(const std::function<void(mdWall&)>& apply);
    void ChangeSelectedPillars(const std::function<void(mdPillar&)>& apply);
    void ChangeSelectedDoors(const std::function<void(mdDoor&)>& apply);
    void ChangeSelectedTexts(const mdStringChanges& changes);
    void ChangeSelectedDimensions(const mdDimensionChanges& changes);
    void ChangeSelectedDimensions(const std::function<void(mdDimension&)>& apply);
    void ChangeSelectedParts(const PartChangeRecord& changes);
    // After a document is read: joins the walls, builds their outlines and tests every door.
    void RebuildWallJoints();

    // The native clipboard payload ("YB_Native"): storing writes the selection with `mode` as
    // its kind; loading places the payload into the drawing or, for kind 3 with a buffer, into
    // the paste buffer. A damaged payload raises the archive's error and changes nothing.
    bool ExchangeClipboard(classlib::CArchive& ar, int mode, const mdPoint* point,
                           mdPrimitiveList* pasteBuffer, mdPoint* anchor);

    // Drawing through the view's mapping; false without an application or a document.
    bool DrawAll(const mdViewport& vp, QPainter* dc, const mdRect& visible, int currentLayer,
                 bool fade);
    bool DrawSelected(const mdViewport& vp, QPainter* dc, int currentLayer, bool fade, bool plain);
    bool DrawDragImage(const mdViewport& vp, QPainter* dc, int currentLayer, bool fade,
                       const mdPoint& offset, bool all);

protected:
    const classlib::CRuntimeClass* ElementClass() const override;

private:
    using MakeCopyFn = std::function<mdPrimitive*(const mdPrimitive&)>;
    // The replace-by-copy pattern over the living selected primitives that `accept` takes.
    void ReplaceSelected(int mode, const std::function<bool(const mdPrimitive&)>& accept,
                         const MakeCopyFn& make);
    void TransformSelectedWithMode(int mode, const MakeCopyFn& make);
    void AlignSelected(const MakeCopyFn& make);
    void Distribute(bool horizontal);
    void PointGroupsHere(const std::list<mdData*>& objects);
    mdPrimitive* Pick(const mdPoint& p, double t, bool selectedOnly) const;
};

} // namespace polyplug

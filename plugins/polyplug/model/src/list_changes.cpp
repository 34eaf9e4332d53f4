// The list's attribute changes, which need the individual primitive classes, and the wall and
// door maintenance after a document is read.
#include "polyplug/ceiling.h"
#include "polyplug/dimension.h"
#include "polyplug/door.h"
#include "polyplug/floor.h"
#include "polyplug/kinds.h"
#include "polyplug/part.h"
#include "polyplug/pillar.h"
#include "polyplug/primitive_list.h"
#include "polyplug/text.h"
#include "polyplug/wall.h"

#include <vector>

namespace polyplug {

namespace {
// True for classes derived from T as well, which is why the callers below have to exclude
// subclasses by name.
template <class T> bool Is(const mdPrimitive& p) {
    return p.IsKindOf(&T::runtimeClass);
}
} // namespace

// Polygons and walls would pass the polyline test too, so they are ruled out here and keep their
// style.
void mdPrimitiveList::ChangeSelectedPolylines(int setStyle, std::uint8_t style, int setWidth,
                                              std::uint8_t width, int setColor,
                                              std::uint32_t color) {
    ReplaceSelected(
        0,
        [](const mdPrimitive& p) {
            return Is<mdPolyline>(p) && !Is<mdPolygon>(p) && !Is<mdWall>(p);
        },
        [&](const mdPrimitive& p) {
            // The cast relies on the filter above having admitted nothing but polylines. The
            // change is made to a clone, and the selected primitive itself stays as it was.
            auto* c = static_cast<mdPolyline*>(p.Clone());
            c->SetLineStyle(setStyle, style, setWidth, width, setColor, color);
            return c;
        });
}

// Floors and pillars count as polygons for the class test but have their own change methods, so
// they are left out.
void mdPrimitiveList::ChangeSelectedPolygons(const mdPolygonChanges& ch) {
    ReplaceSelected(
        0,
        [](const mdPrimitive& p) {
            return Is<mdPolygon>(p) && !Is<mdFloor>(p) && !Is<mdPillar>(p);
        },
        [&](const mdPrimitive& p) {
            auto* c = static_cast<mdPolygon*>(p.Clone());
            c->SetStyle(ch.setLineStyle, ch.lineStyle, ch.setLineWidth, ch.lineWidth,
                        ch.setLineColor, ch.lineColor, ch.setHatchStyle, ch.hatchStyle,
                        ch.setHatchWidth, ch.hatchWidth, ch.setHatchColor, ch.hatchColor);
            // Each value is copied just when its flag is set; the clone otherwise keeps what the
            // original had.
            if (ch.setThickness)
                c->thickness = ch.thickness;
            if (ch.setZPosition)
                c->zPosition = ch.zPosition;
            // The four chamfer values share one flag and are replaced as a set.
            if (ch.setChamfer) {
                c->chamferMode = ch.chamferMode;
                c->chamferEdges = ch.chamferEdges;
                c->chamferSize = ch.chamferSize;
                c->bevelWidth = ch.bevelWidth;
            }
            if (ch.setSmooth)
                c->smooth = ch.smooth;
            return c;
        });
}

namespace {
// The replace-by-copy of one class with the dialog's setter applied to each clone.
template <class T> auto ChangeOf(const std::function<void(T&)>& apply) {
    // The returned function holds a reference to apply, not a copy, so the setter has to outlive
    // the ReplaceSelected call that uses it. The cast to T relies on being paired with the Is<T>
    // filter.
    return [&apply](const mdPrimitive& p) {
        auto* c = static_cast<T*>(p.Clone());
        apply(*c);
        return static_cast<mdPrimitive*>(c);
    };
}
} // namespace

void mdPrimitiveList::ChangeSelectedFloors(const std::function<void(mdFloor&)>& apply) {
    ReplaceSelected(0, Is<mdFloor>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedCeilings(const std::function<void(mdCeiling&)>& apply) {
    ReplaceSelected(0, Is<mdCeiling>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedWalls(const std::function<void(mdWall&)>& apply) {
    ReplaceSelected(0, Is<mdWall>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedPillars(const std::function<void(mdPillar&)>& apply) {
    ReplaceSelected(0, Is<mdPillar>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedDoors(const std::function<void(mdDoor&)>& apply) {
    ReplaceSelected(0, Is<mdDoor>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedTexts(const mdStringChanges& changes) {
    // Spelled out as a std::function because ChangeOf deduces T from that type, which it can't do
    // from a bare lambda.
    const std::function<void(mdString&)> apply = [&](mdString& t) { t.ApplyChanges(changes); };
    ReplaceSelected(0, Is<mdString>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedDimensions(const std::function<void(mdDimension&)>& apply) {
    ReplaceSelected(0, Is<mdDimension>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedDimensions(const mdDimensionChanges& changes) {
    const std::function<void(mdDimension&)> apply = [&](mdDimension& d) {
        d.ApplyChanges(changes);
    };
    ReplaceSelected(0, Is<mdDimension>, ChangeOf(apply));
}

void mdPrimitiveList::ChangeSelectedParts(const PartChangeRecord& changes) {
    const std::function<void(mdPart&)> apply = [&](mdPart& p) { p.ApplyChange(changes); };
    ReplaceSelected(0, Is<mdPart>, ChangeOf(apply));
}

// Works in strict stages over all walls: prepare, join in pairs, build outlines, then test the
// doors. The vectors hold plain pointers into the list and own nothing.
void mdPrimitiveList::RebuildWallJoints() {
    std::vector<mdWall*> walls;
    std::vector<mdDoor*> doors;
    ForEachAlive([&](mdPrimitive& p) {
        if (Is<mdWall>(p))
            walls.push_back(static_cast<mdWall*>(&p));
        else if (Is<mdDoor>(p))
            doors.push_back(static_cast<mdDoor*>(&p));
    });
    // Every wall is prepared before the first pair is joined, since a join involves two walls and
    // either may come later in the list.
    for (mdWall* w : walls)
        w->PrepareJoints();
    for (std::size_t i = 0; i < walls.size(); ++i) {
        mdWall* a = walls[i];
        if (a->IsClosed() || a->IsJoinedAtBothEnds())
            continue;
        // Starting at i + 1 visits each pair once and never pairs a wall with itself: three walls
        // give 0-1, 0-2 and 1-2. Closed walls and walls already joined at both ends are passed
        // over.
        for (std::size_t j = i + 1; j < walls.size(); ++j) {
            mdWall* b = walls[j];
            if (b->IsClosed() || b->IsJoinedAtBothEnds())
                continue;
            a->JoinWith(*b);
        }
    }
    // Outlines wait until all the pairs are done, because a later pair can still add a joint to an
    // earlier wall.
    for (mdWall* w : walls)
        w->BuildOutline();
    // One matching wall is enough for a door. A door that matches none is explicitly set to false,
    // so an earlier true does not linger.
    for (mdDoor* d : doors) {
        bool on = false;
        for (const mdWall* w : walls) {
            if (w->TestDoorOnWall(*d)) {
                on = true;
                break;
            }
        }
        d->SetOnWall(on);
    }
}

} // namespace polyplug

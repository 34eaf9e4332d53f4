/*
 * Deletes parts and shapes that lie far from their neighbours in the same parent part.
 * DeleteFarPartsAndShapes first checks that the drawing is wider than the gap on some axis, then
 * goes through the floor plan's placement parts, the site and the root. For each of them
 * DeleteFarChildren compares boxes, child parts first and the part's own shapes after, so the
 * shapes are measured only against the children that remain.
 */
#include "documents/qw_main_far_objects.h"

#include "lighting/LIT_MAIN.h"
#include "parts/MainWindow_levels.h"
#include "shell/qw_main/app_log.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessaline::QW_MAIN {

namespace {

// Such a part is never deleted by DeleteFarChildren but still counts as a neighbour for the
// others.
bool IsWorkPart(int32_t part) {
    int32_t id = -1, flags = 0;
    return Kxi_GetWorkPartsID(part, &id, &flags) >= 0 && id != -1;
}

bool PartBox(int32_t part, Box& b) {
    return Kxi_GetPartsBoundary(part, 0, &b.min) == 0 && Kxi_GetPartsBoundary(part, 1, &b.max) == 0;
}

bool ShapeBox(int32_t model, int32_t shape, Box& b) {
    return Kxi_GetShapeBoundary(model, shape, 0, &b.min) == 0 &&
           Kxi_GetShapeBoundary(model, shape, 1, &b.max) == 0;
}

float Axis(const KxVec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

void Log(const QString& line) {
    QString text = line;
    WriteAppLog(text);
}

} // namespace

// One axis is enough to be far. With a from 0 to 10, b from 25 to 30 and a gap of 15, the nearest
// edges are 15 apart, which already counts.
bool IsBoxFarFrom(const Box& a, const Box& b, int32_t gap) {
    for (int i = 0; i < 3; ++i) {
        const double amin = Axis(a.min, i), amax = Axis(a.max, i);
        const double bmin = Axis(b.min, i), bmax = Axis(b.max, i);
        double d = std::min({std::fabs(bmin - amax), std::fabs(bmin - amin), std::fabs(bmax - amin),
                             std::fabs(bmax - amax)});
        // Edge distances alone would mislead for boxes that overlap: with a from 0 to 100 and b
        // from 40 to 60 the nearest edges are 40 apart though b lies inside a. Equal lower edges
        // pass both tests, but their distance is 0 anyway.
        if ((bmax > amin && amin > bmin) || (amax > bmin && amin < bmin))
            d = 0;
        if (d >= gap)
            return true;
    }
    return false;
}

bool DeleteFarChildren(int32_t part, int32_t gap) {
    // Only the root and marked work parts are searched; other numbers are turned away before the
    // engine is asked.
    if (part < 0 || (part != 0 && !QW_UICTL::IsMarkedWorkParts(part)))
        return false;
    // The engine's messages are off only for the count, and the former setting is put back at
    // once.
    const int32_t messages = Kxi_SetMessageSwitch(0);
    const int32_t childCount = std::max(0, Kxi_GetChildPartsNum(part));
    Kxi_SetMessageSwitch(messages);
    const int32_t model = Kxi_GetPartsModelIndex(part);
    int32_t shapes = model >= 0 ? std::max(0, Kxi_GetShapeNum(model)) : 0;
    // A single object has no neighbour to be far from.
    if (childCount + shapes < 2)
        return false;
    struct Child {
        int32_t part;
        bool work;
        bool present = true;
        Box box;
        bool boxed;
    };
    std::vector<Child> children;
    for (int32_t i = 0; i < childCount; ++i) {
        Child c{};
        // The part numbers are gathered before the first deletion, so the loop below doesn't
        // depend on a child list that changes under it.
        c.part = Kxi_GetChildPartsIndex(part, i);
        c.work = IsWorkPart(c.part);
        c.boxed = PartBox(c.part, c.box);
        children.push_back(c);
    }
    // Far: compared at least once and never found near.
    const auto farFromChildren = [&](const Box& box, size_t self, bool& compared) {
        for (size_t j = 0; j < children.size(); ++j) {
            if (j == self || !children[j].present || !children[j].boxed)
                continue;
            compared = true;
            if (!IsBoxFarFrom(box, children[j].box, gap))
                return false;
        }
        return true;
    };
    bool deleted = false;
    for (size_t i = 0; i < children.size(); ++i) {
        Child& c = children[i];
        if (!c.boxed)
            continue;
        // Far takes a neighbour to be far from: the last one left of a pair stays, or a model
        // of two objects far apart would lose both.
        bool compared = false;
        if (!farFromChildren(c.box, i, compared) || !compared || c.work)
            continue;
        // The level the user works in may lie inside the part, and its lights would outlive it.
        MainWindow::MoveUpMenu_Click(1);
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetPartsName(c.part, name);
        Log(QStringLiteral("遠くのパーツを削除 index = ") + QString::number(c.part) +
            QStringLiteral(" name = ") + QString::fromUtf8(name));
        LIT_MAIN::DeletePartsLights(c.part);
        Kxi_DeleteParts(c.part);
        // Keeps later children and the shapes from being measured against a part that no longer
        // exists.
        c.present = false;
        deleted = true;
    }
    for (int32_t s = 0; s < shapes;) {
        Box box;
        if (!ShapeBox(model, s, box)) {
            ++s;
            continue;
        }
        bool compared = false;
        // An index past the last child matches none of them, so the shape is compared with each
        // child that is left and has a box.
        bool far = farFromChildren(box, children.size(), compared);
        for (int32_t t = 0; far && t < shapes; ++t) {
            Box other;
            if (t == s || !ShapeBox(model, t, other))
                continue;
            compared = true;
            far = IsBoxFarFrom(box, other, gap);
        }
        if (!far || !compared) {
            ++s;
            continue;
        }
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetShapeName(model, s, name);
        Log(QStringLiteral("遠くの形状を削除 modelindex = ") + QString::number(model) +
            QStringLiteral(" shapeno = ") + QString::number(s) + QStringLiteral(" name = ") +
            QString::fromUtf8(name));
        Kxi_DeleteShape(model, s);
        // s stays where it is because the next shape moves into the freed number: after shape 2 of
        // 5 is deleted, the former 3 is looked at as 2.
        --shapes;
        deleted = true;
    }
    return deleted;
}

int32_t FarGapInDisplayUnit() {
    float gap = kFarGap;
    return static_cast<int32_t>(std::lround(ToDisplayUnit(gap)));
}

bool DeleteFarPartsAndShapes() {
    Box all;
    if (!PartBox(0, all))
        return false;
    const int32_t gap = FarGapInDisplayUnit();
    // With a gap of 0 even overlapping boxes would count as far, since their distance of 0 reaches
    // it.
    if (gap <= 0)
        return false;
    bool wide = false;
    for (int i = 0; i < 3; ++i)
        wide = wide || Axis(all.max, i) - Axis(all.min, i) > gap;
    if (!wide)
        return false;
    bool deleted = false;
    // The placement parts of the floor plan, floor by floor, then the site; the tables are
    // copied because a deletion rebuilds them below.
    const auto exterior = Ui().FloorExteriorParts, roof = Ui().FloorRoofParts,
               interior = Ui().FloorInteriorParts;
    // The three tables are read with one index, so roof and interior must be at least as long as
    // exterior. The call stands left of the || so that it still runs after an earlier deletion.
    for (size_t f = 0; f < exterior.size(); ++f)
        for (int32_t p : {exterior[f], roof[f], interior[f]})
            deleted = DeleteFarChildren(p, gap) || deleted;
    deleted = DeleteFarChildren(Ui().SitePart, gap) || deleted;
    deleted = DeleteFarChildren(0, gap) || deleted;
    if (deleted) {
        // The lists are rebuilt once, after all the parts are done, and only if something went.
        QW_UICTL::RefreshLayerCombo();
        QW_UICTL::RefreshFloorCombo();
    }
    return deleted;
}

} // namespace tessaline::QW_MAIN

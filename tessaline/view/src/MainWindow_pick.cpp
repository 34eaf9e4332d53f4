/*
 * Turns a point in a pane into a ray, finds the handle, shape or part it hits and makes that the
 * current selection. SelectAtPoint builds on PickHandleOrObject, which tries the handles of the
 * selected object first and then walks the hits in the current level, passing through faint
 * shapes, fittings and some plan parts. The hit list is kept by the library between calls, so
 * SelectAt has to run before the list is stepped. A result of 0 means an object was hit, and 1
 * from the handle test means a handle was.
 */
#include "view/MainWindow_pick.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "view/ViewRequests.h"
#include "shell/AppInfo.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include "parts/PartsState.h"
#include "shell/ShellState.h"
#include "view/QW_SELECT.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>

#include <cmath>

namespace tessaline::MainWindow {

using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
// The next entry of the pick list, the one Space steps through, so that after a pick the list
// stands just behind the hit that was taken.
int32_t NextPick(PickHit& h) {
    int32_t parent = 0;
    return QW_SELECT::GetNextPick(h.part, h.model, h.shape, h.face, h.b, h.c, parent, h.distance);
}

bool SameHit(const PickHit& a, const PickHit& b) {
    return a.part == b.part && a.model == b.model && a.shape == b.shape && a.face == b.face &&
           a.b == b.b && a.distance == b.distance;
}

bool IsSwitchPart(int32_t part) {
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetPartsName(part, name);
    return IsTransparentSwitchName(QString::fromUtf8(name));
}

// Returns 0 with the chosen hit, the status of a failed first pick, or -1 when nothing acceptable
// is found; after -1 the hit has been overwritten and must not be used. With hits A and B where
// the list repeats A, pass 0 looks at A, NextPick gives B, and pass 1 looks at B. If the list
// begins with B instead, B waits in first and is taken after A.
int32_t Pick(int32_t level, const Vector3D& origin, const Vector3D& direction, int32_t mode,
             PickHit& hit, bool passFittings, bool passSwitches) {
    int32_t status = QW_SELECT::SelectAt(level, origin, direction, mode, hit.part, hit.model,
                                         hit.shape, hit.face, hit.b, hit.c, hit.distance, 1, 0);
    if (status != 0)
        return status;
    const int32_t count = Kxi_SelectNum();
    // The list starts at the nearest hit, which the pick has already written: step over it so
    // that every hit is looked at once. A list that does not repeat it is looked at from its
    // first entry on.
    PickHit first;
    bool firstPending = NextPick(first) == 0 && !SameHit(first, hit);
    bool remembered = false;
    PickHit plan;
    for (int32_t pass = 0; pass < count; ++pass) {
        // Two ways to see through a shape. Opacity below 0.3 within distance 500 is passed for all
        // callers; opacity below 1 is passed at any distance, but only with passFittings and
        // inside a flagged branch. A shape of opacity 0.2 at distance 600 therefore stops the ray
        // unless it belongs to a fitting.
        const bool faint = hit.distance <= 500 && ChkAlphaShape(hit.model, hit.shape, 0.3f);
        const bool glass = !faint && passFittings && ChkAlphaShape(hit.model, hit.shape, 1.0f) &&
                           ChkFixtursParts(hit.part, level);
        if (!faint && !glass) {
            // An ordinary hit ends the search, unless it is a switch part the caller wants passed.
            // A plan part is put aside while the search goes on, and just the first of them is
            // remembered.
            if (!IsPassThroughPlanPart(hit.part)) {
                if (!passSwitches || !IsSwitchPart(hit.part))
                    return status;
            } else if (!remembered) {
                plan = hit;
                remembered = true;
            }
        }
        if (firstPending) {
            hit = first;
            firstPending = false;
            status = 0;
        } else {
            status = NextPick(hit);
        }
        if (status != 0)
            break;
    }
    // Nothing ordinary lay behind the plan part, so the plan part itself is the answer.
    if (remembered) {
        hit = plan;
        return 0;
    }
    return -1;
}

} // namespace

// The group part being moved has handles to hit only while the property sheet edits it; in a
// plain multiple selection a press goes to the objects.
bool HasHandleTarget() {
    const auto& s = CurrentSelection();
    return s.SelectedPart != -1 || (s.GroupPart != -1 && s.OpenDialog == 1) || s.HasShape();
}

int32_t PickObjectInLevel(int32_t level, const Vector3D& origin, const Vector3D& direction,
                          int32_t mode, PickHit& hit, bool passFittings) {
    return Pick(level, origin, direction, mode, hit, passFittings, false);
}

int32_t PickObjectInLevelEx(int32_t level, const Vector3D& origin, const Vector3D& direction,
                            int32_t mode, PickHit& hit, bool passFittings) {
    return Pick(level, origin, direction, mode, hit, passFittings, App().IsTessaform());
}

// A negative index or an unreadable colour answers false, so the shape counts as solid. The
// comparison is strict: a threshold of 1 catches whatever is not fully opaque, while opacity equal
// to the threshold does not count.
bool ChkAlphaShape(int32_t model, int32_t shape, float threshold) {
    if (model < 0 || shape < 0)
        return false;
    const int32_t color = Kxi_GetShapeColor(model, shape);
    KxColorInfo info{};
    char name[KX_TEXT_CAPACITY + 4] = {};
    if (color < 0 || Kxi_GetColor(color, &info, name) < 0)
        return false;
    return info.opacity < threshold;
}

bool ChkFixtursParts(int32_t part, int32_t level) {
    // Climbs from the part towards the level, so a part inside a flagged parent counts too. The
    // level itself is not tested, and a negative parent or a part that is its own parent ends the
    // climb.
    for (int32_t p = part; p >= 0 && p != level;) {
        if (QW_MAIN::IsWorkPartFlagged(p))
            return true;
        const int32_t parent = Kxi_GetParentPartsIndex(p);
        if (parent == p)
            break;
        p = parent;
    }
    return false;
}

// The entry the navigation info holds: forgetting the navigation key (the palette put back)
// leaves it as it was.
bool IsFloorOrCeilingNavi() {
    const QString c = NaviInfo().CurrentCommand();
    return c == QStringLiteral("PRTS_CEIL") || c == QStringLiteral("PRTS_FLOR");
}

bool IsPassThroughPlanPart(int32_t part) {
    // The mode tests and part >= 0 come first, so the plan test is not called with a negative
    // index.
    return View().DropInOrthoPane && IsFloorOrCeilingNavi() && part >= 0 &&
           Viw_TwoPnt::IsPlanInteriorPart(part);
}

bool IsTransparentSwitchName(const QString& name) {
    // The prefix is six UTF-16 units, two kanji and four half-width kana, so the count must change
    // with the literal. A name written with full-width kana does not match.
    return name.left(6) == QStringLiteral("透明ｽｲｯﾁ");
}

// pickMode decides how handles and objects compete. At 0 or below handles are not tried; at 1 a
// missed handle returns -1 without looking at objects; at 2 a miss goes on to the objects. Without
// a handle target the objects are tried in each mode. A return of 1 leaves the handle kind and its
// number recorded, and an object pick resets the kind to 0.
int32_t PickHandleOrObject(int16_t pane, float x, float y, PickHit& hit, float pickMode,
                           int16_t handleFilter, bool passFittings) {
    Vector3D world, direction, origin;
    QW_MAIN::GetViewRay(pane, x, y, world, direction, origin);
    bool bodyHandle = false;
    if (pickMode > 0 && HasHandleTarget()) {
        const KxVec3 o = ToKx(origin), d = ToKx(direction);
        int32_t kind = -1, number = -1;
        if (Kxi_SelectHandle(&o, &d, handleFilter, &kind, &number) == 0 && kind > 0) {
            SetPickedHandle(static_cast<int16_t>(kind));
            View().PickedHandleAxis = static_cast<int16_t>(number);
            // In mode 2 a handle of kind 3 does not win at once, unless handleFilter is 1: the
            // object under the pointer is looked up first and may take the press.
            if (pickMode != 2.0f || kind != 3 || handleFilter == 1)
                return 1;
            bodyHandle = true;
        } else if (pickMode == 1.0f) {
            SetPickedHandle(-1);
            return -1;
        }
    }
    const int32_t level = CurrentSelection().LevelPart;
    const int32_t r = App().IsTessaform()
                          ? PickObjectInLevelEx(level, origin, direction, 0, hit, passFittings)
                          : PickObjectInLevel(level, origin, direction, 0, hit, passFittings);
    if (bodyHandle) {
        // A shape lying directly in the level has its own lock; for other hits the lock of the
        // part decides. If the object is locked or belongs to a fitting, the handle keeps the
        // press and 1 is returned. Otherwise the handle is given up and the object can be
        // selected.
        const bool locked = hit.shape != -1 && hit.part == level
                                ? MDL_MAIN::IsShapeLocked(hit.model, hit.shape)
                                : PRT_ALOC::GetHandleLockState(hit.part) == 1;
        if (r == 0 && (locked || ChkFixtursParts(hit.part, level)))
            return 1;
        // Nothing behind the handle: the press keeps the handle rather than dropping the
        // selection the user pointed at.
        if (r != 0)
            return 1;
        SetPickedHandle(0);
        return r;
    }
    SetPickedHandle(0);
    return r;
}

int32_t SelectAtPoint(int16_t pane, float x, float y, float pickMode, int16_t shift) {
    PickHit hit;
    const int32_t result = PickHandleOrObject(pane, x, y, hit, pickMode, shift, false);
    const auto& s = CurrentSelection();
    // With the timeline editor open the pick is only reported: the selection stays as it is, and a
    // negative handle is put back to 0.
    if (View().TimelineEditorOpen) {
        if (Parts().PickedHandle < 0)
            SetPickedHandle(0);
        return result;
    }
    // keep holds back the change of command mode and the redraw; the new shape or part is still
    // selected.
    const bool keep = (shift & 1) != 0 || Shell().CommandMode == CommandMode::MultipleSelection;
    if (result == 0) {
        // The reference is the part whose direct children can be selected as parts. A hit on the
        // level itself, or on the layer in mode 1, has no such child to offer, so the shape is
        // selected instead.
        const int32_t reference = Ui().PartsLayerMode != 0 ? s.LayerPart : s.LevelPart;
        if (hit.part == s.LevelPart || (Ui().PartsLayerMode == 1 && hit.part == s.LayerPart)) {
            if (s.ShapeNumber != hit.shape) {
                PRT_ALOC::ClearSelection();
                SetPickedHandle(0);
                SelectShape(hit.model, hit.shape);
                SetPickedFace(hit.face);
                Kxi_SelectShape(hit.model, hit.shape);
                int32_t m = 7, r = 7, z = 7;
                Kxi_GetShapeHandleControlSW(hit.model, hit.shape, &m, &r, &z);
                Kxi_SetHandleControlSW(m, r, z);
                SetSelectedShapeKind(Kxi_GetShapeType(hit.model, hit.shape));
                if (keep) {
                    SelectPart(-1);
                } else {
                    QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
                    QW_MAIN::RedrawAllViews();
                }
                if (Parts().TreeWindowOpen)
                    LEV_PRT::SelectFromTreeNode();
                View().SelectionChangedByPress = true;
            }
        } else {
            // Climb to the reference part's child; a hit outside its branch stops at the top
            // of the tree and selects nothing.
            int32_t candidate = hit.part;
            // With reference 10 and the chain 42, 30, 10, a hit on 42 climbs to 30 and stops
            // there, because the parent of 30 is the reference. Part 30 is then selected, not the
            // small piece that was hit.
            while (candidate >= 0) {
                const int32_t parent = Kxi_GetParentPartsIndex(candidate);
                if (parent == reference)
                    break;
                candidate = parent;
            }
            if (candidate < 0) {
                if (pickMode == 2.0f) {
                    PRT_ALOC::ClearSelection();
                    QW_UICTL::SetCommandMode(CommandMode::Select);
                    QW_MAIN::RedrawAllViews();
                }
                return -1;
            }
            // Pressing the part that is already selected changes nothing here, so
            // SelectionChangedByPress is not set and the handles are not built again.
            if (candidate != s.SelectedPart) {
                // A click on the group being moved keeps the group: clearing would dissolve it.
                if (candidate != s.GroupPart)
                    PRT_ALOC::ClearSelection();
                SelectPart(candidate);
                Kxi_SelectParts(candidate);
                QW_MAIN::SetPartHandles(candidate);
                if (keep) {
                    ClearShapeSelection();
                } else {
                    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
                    QW_MAIN::RedrawAllViews();
                }
                if (Parts().TreeWindowOpen)
                    LEV_PRT::MarkCurrentLevelNodes(s.LevelPart, s.SelectedPart);
                View().SelectionChangedByPress = true;
            }
        }
        SetSelectedByPress(1);
    } else if (result < 0 && pickMode == 2.0f) {
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetCommandMode(CommandMode::Select);
        QW_MAIN::RedrawAllViews();
    }
    return result;
}

bool ShowRotateHandleCursor(int16_t pane, float x, float y) {
    if (!HasHandleTarget())
        return false;
    Vector3D world, direction, origin;
    QW_MAIN::GetViewRay(pane, x, y, world, direction, origin);
    const KxVec3 o = ToKx(origin), d = ToKx(direction);
    int32_t kind = -1, number = -1;
    // Kind 2 is the rotate handle. This is a probe for hovering: it does not record the picked
    // handle, so a press still decides that for itself.
    if (Kxi_SelectHandle(&o, &d, 0, &kind, &number) == 0 && kind == 2) {
        View().RotateCursorShown = true;
        return true;
    }
    View().RotateCursorShown = false;
    return false;
}

int32_t PickPointOnObject(int16_t pane, float x, float y, PickHit& hit, Vector3D& point,
                          bool passFittings) {
    Vector3D world, direction, origin;
    QW_MAIN::GetViewRay(pane, x, y, world, direction, origin);
    const int32_t level = CurrentSelection().LevelPart;
    const int32_t r = App().IsTessaform()
                          ? PickObjectInLevelEx(level, origin, direction, 0, hit, passFittings)
                          : PickObjectInLevel(level, origin, direction, 0, hit, passFittings);
    // point is written only on a hit; otherwise the caller's value stays.
    if (r == 0)
        point = PointAlongRay(origin, direction, hit.distance);
    return r;
}

int32_t PickPanePoint(int16_t pane, float x, float y, Vector3D& point) {
    Vector3D world, dir, origin;
    QW_MAIN::GetViewRay(pane, x, y, world, dir, origin);
    QW_UTIL::VectorNormalize(dir);
    PickHit hit;
    const int32_t result = PickObjectInLevel(CurrentSelection().LevelPart, origin, dir, 0, hit, true);
    if (result == 0) {
        point = PointAlongRay(origin, dir, hit.distance);
        return result;
    }
    // With nothing hit, the point is taken on the plane that faces the drag-start view at its
    // Distance, while the nonzero result still reports the miss. The step along the ray grows as
    // it leans away: Distance 1000 and a dot product of 0.5 give t = 2000. A ray parallel to that
    // plane leaves point unchanged.
    const auto& c = View().DragStartView;
    Vector3D d = c.Direction;
    QW_UTIL::VectorNormalize(d);
    const float rd = QW_UTIL::VectorDot(dir, d);
    if (rd != 0) {
        const float t = c.Distance / rd;
        point = {c.Eye.x + dir.x * t, c.Eye.y + dir.y * t, c.Eye.z + dir.z * t};
    }
    return result;
}

Vector3D PointAlongRay(const Vector3D& origin, const Vector3D& direction, float distance) {
    // Dividing by the length lets callers pass a direction that is not normalised: (0, 0, 2) with
    // distance 10 moves z by 10, not 20. A zero direction gives the origin back.
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y +
                                direction.z * direction.z);
    if (!(len > 0))
        return origin;
    return {origin.x + direction.x * distance / len, origin.y + direction.y * distance / len,
            origin.z + direction.z * distance / len};
}

} // namespace tessaline::MainWindow

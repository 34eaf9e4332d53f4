/*
 * Runs edits, selections and view changes on a small in-memory drawing and reads back what is left
 * alive. An edit opens a step with NewGeneration, then the list kills the selected primitives and
 * appends replacements or copies, so Undo and Redo only move the current generation and bring back
 * the very same objects. That is why many tests compare pointers as well as coordinates. Group
 * numbering and the copy mode are static in mdGroup, so group tests read or set the next number
 * before they build a group. The vertex and viewport tests near the end need no drawing.
 */
#include "fixture.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace polyplug::test {
namespace {

constexpr double kPi = 3.141592653589793;

using GenerationTest = ModelTest;

TEST_F(GenerationTest, UndoAndRedoMoveTheCurrentGenerationOnly) {
    EXPECT_FALSE(list().Undo());
    EXPECT_FALSE(list().Redo());
    // A step has to be opened before the change it is to hold. Here a is born in step 1 and
    // deleted in step 2, so going back to step 1 makes it alive again.
    list().NewGeneration();
    mdPolygon* a = AddSquare(0, 0, 10);
    list().NewGeneration();
    a->Select();
    EXPECT_EQ(list().DeleteSelected(nullptr), 1);
    EXPECT_FALSE(a->IsAlive(list()));
    EXPECT_TRUE(list().Undo());
    EXPECT_TRUE(a->IsAlive(list()));
    EXPECT_TRUE(list().CanRedo());
    // A new step after an undo forgets the redo: the deletion is cancelled for good.
    list().NewGeneration();
    mdPolygon* b = AddSquare(20, 0, 10);
    EXPECT_EQ(list().GetCurrentGeneration(), 2u);
    EXPECT_FALSE(list().CanRedo());
    // 0xFFFFFFFF means that no death is recorded. Had a kept its death in step 2, it would vanish
    // again now, because the new step, in which b is born, is numbered 2 as well.
    EXPECT_EQ(a->GetDied(), 0xFFFFFFFFu);
    EXPECT_EQ(b->GetBorn(), 2u);
    EXPECT_TRUE(list().Undo());
    EXPECT_TRUE(a->IsAlive(list()));
    EXPECT_FALSE(b->IsAlive(list()));
}

TEST_F(GenerationTest, UndoneCreationsNeverComeBackAndCompactDropsThem) {
    list().NewGeneration();
    mdPolygon* a = AddSquare(0, 0, 10);
    list().Undo();
    // The undo went back to step 0 and this call reaches step 1 again, the step a was born in. Its
    // birth must therefore be wiped to 0xFFFFFFFF, or the undone square would reappear beside the
    // new one.
    list().NewGeneration();
    EXPECT_EQ(a->GetBorn(), 0xFFFFFFFFu);
    AddSquare(5, 5, 1);
    // Only the 5, 5 square survives. Compacting gives up the undo history, and doing it a second
    // time removes nothing more.
    list().Compact();
    EXPECT_EQ(list().GetCount(), 1u);
    EXPECT_FALSE(list().CanUndo());
    EXPECT_FALSE(list().CanRedo());
    list().Compact();
    EXPECT_EQ(list().GetCount(), 1u);
    // Killed in the step it was born in: never alive.
    list().NewGeneration();
    mdPolygon* c = AddSquare(0, 0, 1);
    c->Kill(list());
    EXPECT_FALSE(c->IsAlive(list()));
    list().Undo();
    EXPECT_FALSE(c->IsAlive(list()));
}

TEST_F(GenerationTest, IterationPastTheEndRaisesInvalidArgument) {
    auto pos = list().GetHeadPosition();
    // The list is empty, so its head position is already past the end.
    EXPECT_THROW(list().GetNext(pos), CInvalidArgException);
}

using SelectionTest = ModelTest;

TEST_F(SelectionTest, SelectAllMarksTheFirstSelectableAndSkipsGroupMembers) {
    doc.m_layers[0]->m_selectable = 0;
    AddSquare(0, 0, 10, 0);
    mdPolygon* b = AddSquare(20, 0, 10);
    mdPolyline* member = AddLine({{0, 50}, {10, 50}});
    // GetNextGroupId only reads the counter; the mdGroup built next takes this same number. The
    // member must carry it first so that the group finds it.
    member->SetGroup(mdGroup::GetNextGroupId());
    auto* g = new mdGroup(&list(), 1, "");
    Finish(g);
    // The two are b and the group: the first square lies on the unselectable layer 0, and the line
    // is represented by its group.
    EXPECT_EQ(list().SelectAll(), 2);
    EXPECT_TRUE(b->IsMarked());
    EXPECT_FALSE(member->IsSelected());
    EXPECT_TRUE(g->IsSelected());
    mdRect r;
    // DeselectAll also reports the area to repaint as the union of what it deselected, here b at
    // 20 to 30 and the group reaching up to y = 50. With nothing selected the rectangle is set to
    // zero.
    EXPECT_EQ(list().DeselectAll(&r), 2);
    EXPECT_EQ(r, mdRect(0, 0, 30, 50));
    EXPECT_EQ(list().DeselectAll(&r), 0);
    EXPECT_TRUE(r.IsZero());
}

TEST_F(SelectionTest, RectangleSelectionAndKinds) {
    mdPolygon* a = AddSquare(0, 0, 10);
    mdPolyline* l = AddLine({{100, 0}, {100, 100}});
    AddSquare(500, 500, 10);
    // The line runs up to y = 100 and the rectangle ends at 50, so a primitive need not lie wholly
    // inside to be selected.
    EXPECT_EQ(list().SelectInRect(mdRect(-5, -5, 105, 50)), 2);
    int count = 0;
    EXPECT_EQ(list().GetSelectedKinds(&count), 0); // mixed
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list().GetFirstSelected(mdPrimitiveList::Select::OpenOutline), l);
    EXPECT_EQ(list().GetFirstSelected(mdPrimitiveList::Select::Polygon), a);
    // Only the open line adds to the length; the square's perimeter of 40 is left out. The area
    // sum, 10 by 10, comes from the square alone.
    EXPECT_DOUBLE_EQ(list().GetSelectedLengthSum(), 100);
    EXPECT_DOUBLE_EQ(list().GetSelectedAreaSum(), 100);
    EXPECT_EQ(list().KeepSelectedInRect(mdRect(-1, -1, 1, 1)), 1);
    EXPECT_EQ(list().GetSelectedKinds(nullptr), mdPrimitiveList::kKindPolygon);
    doc.m_layers[1]->m_shown = 0;
    list().DeselectAll(nullptr);
    EXPECT_EQ(list().SelectInRect(mdRect(-5, -5, 105, 50)), 0);
    mdRect vis;
    EXPECT_EQ(list().GetVisibleBounds(vis), 0);
    EXPECT_TRUE(vis.IsZero());
}

TEST_F(SelectionTest, PickingByPointPrefersSelectedAndCycles) {
    mdPolygon* low = AddSquare(0, 0, 100);
    mdPolygon* high = AddSquare(0, 0, 100);
    // Among equal hits the one lying lowest in the drawing wins.
    EXPECT_EQ(list().FindAt({50, 50}, 1), low);
    low->SelectMarked();
    EXPECT_EQ(list().FindAt({50, 50}, 1), low);
    mdPrimitive* picked = nullptr;
    EXPECT_TRUE(list().PickAt({50, 50}, 1, picked));
    EXPECT_EQ(picked, low);
    // The selected one lies below: the walk passes the bottom and starts again from the top.
    EXPECT_EQ(list().CycleAt({50, 50}, 1), high);
    EXPECT_EQ(list().FindNextSelectable({50, 50}, 1), high);
    // Nothing lies below low, and this search then gives nullptr, where CycleAt goes round to the
    // top.
    EXPECT_EQ(list().FindPrevSelectable({50, 50}, 1), nullptr);
    low->Deselect();
    high->Select();
    EXPECT_EQ(list().CycleAt({50, 50}, 1), low);
    EXPECT_EQ(list().CycleAt({500, 500}, 1), nullptr);
    // A miss also clears the output pointer, which still held low from the pick above.
    EXPECT_FALSE(list().PickAt({500, 500}, 1, picked));
    EXPECT_EQ(picked, nullptr);
}

// A pillar under the click wins over every other hit, wherever it lies in the drawing; a
// selected primitive is looked at first.
TEST_F(SelectionTest, APillarUnderTheClickIsPicked) {
    // The lambdas capture x by reference and so build at its value when they are called. Moving it
    // on by 1000 for each case keeps the shapes of earlier cases, which stay in the list, away
    // from the click.
    double x = 0; // each case at its own place
    auto square = [&](mdPolygon* p) {
        for (const mdPoint& v :
             {mdPoint(x, 0), mdPoint(x + 100, 0), mdPoint(x + 100, 100), mdPoint(x, 100)})
            p->AddVertex(v);
        return static_cast<mdPrimitive*>(p);
    };
    struct Case {
        const char* what;
        std::function<mdPrimitive*()> other;
    } cases[] = {{"wall",
                  [&] {
                      auto* w = new mdWall;
                      w->AddVertex(x, 50);
                      w->AddVertex(x + 100, 50);
                      w->m_thicknessL = w->m_thicknessR = 10;
                      // The outline is built from the prepared joints, so the order of these two
                      // calls matters; both must come before the hit test.
                      w->PrepareJoints();
                      w->BuildOutline();
                      return static_cast<mdPrimitive*>(w);
                  }},
                 {"floor", [&] { return square(new mdFloor); }},
                 {"ceiling", [&] { return square(new mdCeiling); }},
                 {"polygon", [&] { return square(new mdPolygon); }},
                 {"line", [&] {
                      auto* l = new mdPolyline;
                      l->AddVertex(x, 50);
                      l->AddVertex(x + 100, 50);
                      return static_cast<mdPrimitive*>(l);
                  }}};
    for (const Case& c : cases)
        for (bool pillarFirst : {true, false}) {
            x += 1000;
            const mdPoint at(x + 50, 50);
            mdPrimitive* other = nullptr;
            // This is the order that proves the rule: the other shape lies lower and would win
            // among equal hits, so the pillar can be found only because pillars come first.
            if (!pillarFirst) {
                other = c.other();
                other->SetLayer(1);
                Finish(other);
            }
            mdPrimitive* pillar = square(new mdPillar);
            pillar->SetLayer(1);
            Finish(pillar);
            if (pillarFirst) {
                other = c.other();
                other->SetLayer(1);
                Finish(other);
            }
            // Without this check a shape that the click misses would let the pillar win for the
            // wrong reason.
            ASSERT_TRUE(other->HitTest(at, 1)) << c.what;
            EXPECT_EQ(list().FindAt(at, 1), pillar) << c.what << pillarFirst;
            other->SelectMarked();
            EXPECT_EQ(list().FindAt(at, 1), other) << c.what << ": the selected one first";
            other->Deselect();
            pillar->SelectMarked();
            EXPECT_EQ(list().FindAt(at, 1), pillar) << c.what << pillarFirst;
            pillar->Deselect();
        }
}

TEST_F(SelectionTest, SnapCandidatesSkipLayerFiveAndFillUp) {
    AddLine({{0, 0}, {100, 0}, {100, 100}});
    AddLine({{0, 5}, {100, 5}}, 5);
    mdSnapCandidates store;
    // Both lines pass within 10 of the point, but the second lies on layer 5 and is skipped. The
    // upright segment at x = 100 is 50 away, which leaves one candidate.
    EXPECT_EQ(list().CollectSegmentSnapCandidates(store, {50, 0}, 10, false), kSnapAdded);
    EXPECT_EQ(store.segments.count, 1);
    EXPECT_EQ(store.segments.kindCounts[0], 1);
    EXPECT_EQ(list().CollectPointSnapCandidates(store, {100, 100}, 1, false), kSnapAdded);
    EXPECT_EQ(store.points.entries[0].p, mdPoint(100, 100));
    EXPECT_EQ(list().CollectPointSnapCandidates(store, {50, 50}, 1, false), kSnapNone);

    mdPolyline line(0, 1, 0, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 1, 0);
    store.segments.Clear();
    // One free place is left for a line of three segments: the first segment takes it, the others
    // no longer fit, and the result is kSnapFull with the count held at the maximum.
    for (int i = 0; i < mdSnapCandidates::kMaxEntries - 1; ++i)
        store.AddSegment(nullptr, {}, {}, 0, 2);
    EXPECT_EQ(line.CollectSegmentSnaps(store, mdRect(-1, -1, 31, 1)), kSnapFull);
    EXPECT_EQ(store.segments.count, mdSnapCandidates::kMaxEntries);
}

using EditTest = ModelTest;

TEST_F(EditTest, MoveReplacesAndOneUndoRestoresExactly) {
    mdPolygon* a = AddSquare(0, 0, 10);
    mdPolygon* b = AddSquare(20, 0, 10);
    a->SelectMarked();
    b->Select();
    list().NewGeneration();
    // The last argument 0 moves the selection instead of copying it. The two originals die and two
    // replacements are appended, which gives four primitives in the list and two alive, with
    // marked and selected carried over.
    list().TransformSelected(5, -2, 0);
    auto alive = Alive();
    ASSERT_EQ(alive.size(), 2u);
    auto* a2 = static_cast<mdPolygon*>(alive[0]);
    EXPECT_TRUE(a2->IsMarked());
    EXPECT_TRUE(alive[1]->IsSelected());
    EXPECT_EQ(a2->GetVertex(0), mdPoint(5, -2));
    EXPECT_EQ(a2->StoredBounds(), mdRect(5, -2, 15, 8));
    EXPECT_EQ(list().GetCount(), 4u);
    list().Undo();
    alive = Alive();
    ASSERT_EQ(alive.size(), 2u);
    EXPECT_EQ(alive[0], a);
    EXPECT_EQ(a->GetVertex(0), mdPoint(0, 0));
    // The selection went to the replacements, so the originals come back unselected.
    EXPECT_EQ(list().CountSelectedTopLevel(), 0);
    list().Redo();
    EXPECT_EQ(Alive()[0], a2);
}

TEST_F(EditTest, CopyModeTouchesCopiesThatBecomeTheSelection) {
    mdPolygon* a = AddSquare(0, 0, 10);
    a->SelectMarked();
    list().NewGeneration();
    // With 1 as the last argument the original lives on and stays selected, while the copy is only
    // touched. SelectTouched then hands the selection over to the copy.
    list().RotateSelected(kPi / 2, {0, 0}, 1);
    auto alive = Alive();
    ASSERT_EQ(alive.size(), 2u);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(alive[1]->IsTouched());
    EXPECT_FALSE(alive[1]->IsSelected());
    list().SelectTouched();
    EXPECT_EQ(list().GetPrimarySelection(), alive[1]);
    EXPECT_FALSE(a->IsSelected());
    // Vertex 1 of the square is (10, 0); a quarter turn about the origin takes it to (0, 10).
    const mdPoint v = static_cast<mdPolygon*>(alive[1])->GetVertex(1);
    EXPECT_NEAR(v.x, 0, 1e-12);
    EXPECT_NEAR(v.y, 10, 1e-12);
}

TEST_F(EditTest, MirrorScaleAndDeleteAreEachOneStep) {
    mdPolyline* l = AddLine({{10, 0}, {20, 5}});
    l->Select();
    list().NewGeneration();
    list().MirrorSelectedX(0, 0);
    list().NewGeneration();
    list().MirrorSelectedAboutLine({0, 0}, {1, 1}, 0);
    list().NewGeneration();
    list().ScaleSelected(2, 3, {0, 0}, 0);
    // The first vertex goes from (10, 0) to (-10, 0) by the mirror in x, to (0, -10) by the mirror
    // in y = x, and to (0, -30) by the scaling.
    auto* now = static_cast<mdPolyline*>(Alive()[0]);
    EXPECT_NEAR(now->GetVertex(0).x, 0, 1e-12);
    EXPECT_NEAR(now->GetVertex(0).y, -30, 1e-12);
    list().NewGeneration();
    mdRect r;
    EXPECT_EQ(list().DeleteSelected(&r), 1);
    EXPECT_EQ(list().CountAlive(), 0);
    // Three transforms and one deletion make four steps. After four undos l itself is alive, with
    // its old vertices, because the edits worked on replacements.
    for (int i = 0; i < 4; ++i)
        list().Undo();
    ASSERT_EQ(Alive().size(), 1u);
    EXPECT_EQ(Alive()[0], l);
    EXPECT_EQ(l->GetVertex(1), mdPoint(20, 5));
}

TEST_F(EditTest, AlignDistributeAndVertexMoves) {
    auto rect = [&](double l, double w) {
        auto* p = new mdPolygon(0, 1, 0, 0, 0, 0, {{l, 0}, {l + w, 0}, {l + w, 10}, {l, 10}}, 1, 0);
        Finish(p);
        p->Select();
        return p;
    };
    mdPolygon* a = rect(100, 30);
    rect(0, 10);
    rect(50, 20);
    a->SelectMarked();
    list().NewGeneration();
    // The shapes were added out of order, but they are packed by their left sides without gaps:
    // widths of 10, 20 and 30 start at 0, 10 and 30.
    list().DistributeSelectedX();
    std::vector<mdRect> bounds;
    for (mdPrimitive* p : Alive())
        bounds.push_back(p->StoredBounds());
    ASSERT_EQ(bounds.size(), 3u);
    EXPECT_EQ(bounds[0].left, 0);  // the first stays
    EXPECT_EQ(bounds[1].left, 10); // 50–70 moves to 10–30
    EXPECT_EQ(bounds[2].left, 30); // 100–130 moves to 30–60
    EXPECT_EQ(bounds[2].right, 60);

    list().NewGeneration();
    list().AlignSelectedRight();
    mdPrimitive* primary = list().GetPrimarySelection();
    ASSERT_NE(primary, nullptr);
    // The marked shape, a, already ends at 60 after the distribution, so the other two have to
    // come to that side.
    list().ForEachAlive([&](mdPrimitive& p) { EXPECT_EQ(p.StoredBounds().right, 60); });

    auto* target = static_cast<mdPolygon*>(Alive()[0]);
    list().NewGeneration();
    target->Deselect();
    list().MoveVertex(target, 0, {-5, -5});
    EXPECT_TRUE(target->IsAlive(list())); // not selected: nothing changes
    target->Select();
    // Moving a vertex replaces the whole polygon too; the replacement goes to the end of the list,
    // where the check below looks for it.
    list().MoveVertex(target, 0, {-5, -5});
    EXPECT_FALSE(target->IsAlive(list()));
    EXPECT_EQ(static_cast<mdPolygon*>(Alive().back())->GetVertex(0), mdPoint(-5, -5));
}

TEST_F(EditTest, LayerCopiesAndRemapping) {
    mdPolygon* a = AddSquare(0, 0, 10);
    a->Select();
    std::array<bool, 12> layers{};
    layers[0] = layers[3] = true;
    list().NewGeneration();
    // The array index is the layer number, so entries 0 and 3 give one unselected copy on each of
    // these layers and leave the original selected where it is.
    list().CopySelectedToLayers(layers);
    auto alive = Alive();
    ASSERT_EQ(alive.size(), 3u);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(alive[1]->GetLayer(), 0);
    EXPECT_EQ(alive[2]->GetLayer(), 3);
    EXPECT_FALSE(alive[2]->IsSelected());

    struct {
        int version, layer, expected;
    } cases[] = {{3, 1, 6}, {3, 12, 6}, {3, -1, 6}, {11, 5, 6}, {11, 8, 3}, {12, 5, 5}};
    // The new layer depends on the version passed in. For 3, the tried layers 1, 12 and -1 all
    // become 6, even those outside the twelve layers; for 11, layer 5 becomes 6 and 8 becomes 3;
    // for 12, layer 5 stays.
    for (const auto& c : cases) {
        a->SetLayer(c.layer);
        mdPrimitiveList& l = list();
        // Only a is renumbered here; the copies are put back each time.
        alive[1]->SetLayer(0);
        alive[2]->SetLayer(3);
        l.RemapLayers(c.version);
        EXPECT_EQ(a->GetLayer(), c.expected) << c.version << ":" << c.layer;
    }
}

using GroupTest = ModelTest;

TEST_F(GroupTest, MovingACopyOfAGroupRenumbersItsMembers) {
    const int number = mdGroup::GetNextGroupId();
    mdPolygon* m1 = AddSquare(0, 0, 10);
    mdPolyline* m2 = AddLine({{20, 0}, {30, 0}});
    m1->SetGroup(number);
    m2->SetGroup(number);
    auto* g = new mdGroup(&list(), 1, "walls");
    Finish(g);
    EXPECT_EQ(g->StoredBounds(), mdRect(0, 0, 30, 10));
    g->SelectMarked();

    list().NewGeneration();
    list().TransformSelected(100, 0, 1);
    EXPECT_TRUE(m1->IsAlive(list()));
    // The group and its two members live on beside a copy of each, which makes six.
    EXPECT_EQ(list().CountAlive(), 6);
    // The copy mode is one static value for all groups, so an edit that raises it has to put it
    // back to 0 or the next edit would inherit it.
    EXPECT_EQ(mdGroup::GetCopyMode(), 0);

    list().NewGeneration();
    list().TransformSelected(0, 50, 0);
    EXPECT_FALSE(m1->IsAlive(list()));
    EXPECT_FALSE(g->IsAlive(list()));
    mdGroup* moved = nullptr;
    int members = 0;
    list().ForEachAlive([&](mdPrimitive& p) {
        if (p.IsKindOf(&mdGroup::runtimeClass) && p.IsSelected())
            moved = static_cast<mdGroup*>(&p);
    });
    ASSERT_NE(moved, nullptr);
    // The replacement group takes a fresh number and its members must follow it, since the number
    // is all that ties them together. The name "walls" is not carried over.
    EXPECT_NE(moved->GetGroup(), number);
    EXPECT_TRUE(moved->GetName().empty());
    EXPECT_EQ(moved->StoredBounds(), mdRect(0, 50, 30, 60));
    list().ForEachAlive([&](mdPrimitive& p) {
        if (p.GetGroup() == moved->GetGroup() && &p != moved)
            ++members;
    });
    EXPECT_EQ(members, 2);
    EXPECT_TRUE(moved->HitTest({5, 55}, 0.1));
    EXPECT_FALSE(moved->HitTest({15, 59}, 0.1)); // inside the frame, on no member
    // The rectangle test goes by the frame, unlike the hit test: this one touches neither the
    // square nor the line, yet counts as meeting the group.
    EXPECT_TRUE(moved->IntersectsRect(mdRect(14, 58, 16, 59)));

    list().NewGeneration();
    // A group counts as one deletion although its two members go with it, so six alive become
    // three.
    EXPECT_EQ(list().DeleteSelected(nullptr), 1);
    EXPECT_EQ(list().CountAlive(), 3); // the copy made first and its two members
    list().Undo();
    EXPECT_EQ(list().CountAlive(), 6);
}

TEST_F(GroupTest, CloneKeepsTheNumberAndRenumberCompacts) {
    for (const int n : {5, 9, 12}) {
        mdPolygon* m = AddSquare(n, 0, 1);
        m->SetGroup(n);
        // The counter is set to n so that the group built next takes the number its member already
        // has.
        mdGroup::SetNextGroupId(n);
        Finish(new mdGroup(&list(), 1, ""));
    }
    std::unique_ptr<mdPrimitive> clone(Alive()[1]->Clone());
    EXPECT_EQ(clone->GetGroup(), 5);
    // The numbers 5, 9 and 12 become 1, 2 and 3 on groups and members alike, and the counter goes
    // to the first unused number. An empty list sets it back to 1.
    RenumberGroups(&list());
    std::vector<int> numbers;
    list().ForEachAlive([&](mdPrimitive& p) { numbers.push_back(p.GetGroup()); });
    EXPECT_EQ(numbers, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(mdGroup::GetNextGroupId(), 4);
    mdPrimitiveList empty;
    RenumberGroups(&empty);
    EXPECT_EQ(mdGroup::GetNextGroupId(), 1);
}

// Numbers taken from a file need not be positive: renumbering one group must never give it a
// number another group still carries, or the two groups would share each other's members.
TEST_F(GroupTest, RenumberingKeepsGroupsOfAnyNumbersApart) {
    struct Case {
        std::vector<int> numbers;
        std::vector<int> renumbered;
    } cases[] = {{{-5, 1}, {1, 2}}, {{3, -1, 0, 2}, {3, 1, 0, 2}}, {{7, 7, 2}, {2, 2, 1}}};
    // New numbers follow the ascending order of the old ones, and 0, which means no group, stays.
    // In the first case -5 becomes 1 and 1 becomes 2; changing -5 first would merge it with the
    // group that still carries 1. In the last case 2 becomes 1 and both 7s become 2.
    for (const Case& c : cases) {
        list().DeleteAll();
        for (const int n : c.numbers)
            AddSquare(0, 0, 1)->SetGroup(n);
        RenumberGroups(&list());
        std::vector<int> got;
        list().ForEachAlive([&](mdPrimitive& p) { got.push_back(p.GetGroup()); });
        EXPECT_EQ(got, c.renumbered) << c.numbers.front();
    }
}

TEST_F(GroupTest, CornerHandleTurnsSnapToTheClickAngle) {
    const int number = mdGroup::GetNextGroupId();
    auto* m =
        new mdPolygon(0, 1, 0, 0, 0, 0, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}, 1, number);
    Finish(m);
    auto* g = new mdGroup(&list(), 1, "");
    Finish(g);
    struct {
        int corner;
        mdPoint to;
        double degrees;
    } cases[] = {{2, {1000, 1000}, 30},
                 {2, {900, 600}, 15},
                 {2, {1000, 520}, 0},
                 {0, {0, 600}, -60},
                 {1, {1000, -100}, -15}};
    for (const auto& c : cases) {
        // Dragging the group's corner turns m in place, without a new step, so its vertices have
        // to be saved beforehand.
        std::unique_ptr<mdPolygon> copy(static_cast<mdPolygon*>(m->Clone()));
        g->SetVertex(c.corner, c.to);
        mdPoint expected(1000, 0);
        // The turn is the corner's change of angle about the centre (500, 250), rounded to steps
        // of 15 degrees. For corner 2 dragged to (1000, 1000) the angle goes from about 26.6 to
        // 56.3, a change of 29.7, which gives 30. Corner 1 dragged to (1000, -100) changes by
        // about -8.4, which gives -15.
        expected.Rotate(c.degrees * kPi / 180, {500, 250});
        const mdPoint got = m->GetVertex(1);
        EXPECT_NEAR(got.x, expected.x, 1e-9) << c.corner << " " << c.degrees;
        EXPECT_NEAR(got.y, expected.y, 1e-9);
        // Turn back by putting the vertices back.
        for (int i = 0; i < 4; ++i)
            m->PutVertex(i, copy->GetVertex(i));
        m->SetVertex(0, copy->GetVertex(0));
        // The frame is put back as well, because the next case expects to turn about its centre.
        g->SetBoundRect(mdRect(0, 0, 1000, 500));
    }
    app.m_clickAngle = 0;
    // The drag that turned the group by 30 degrees above does nothing when the click angle is 0.
    g->SetVertex(2, {1000, 1000});
    EXPECT_EQ(m->GetVertex(1), mdPoint(1000, 0));
}

} // namespace
} // namespace polyplug::test

namespace polyplug::test {
namespace {

using HandleTest = ModelTest;

TEST_F(HandleTest, HandleRectanglesAndTheLowestIndexWins) {
    // The handle reaches its size plus one to each side: size 3 covers 6 to 14 around 10, and size
    // 5 starts at -6 around 0.
    const QRect r = mdPrimitive::MakeHandleRect({10, 10});
    EXPECT_EQ(r.left(), 6);
    EXPECT_EQ(r.top(), 6);
    EXPECT_EQ(r.left() + r.width(), 15); // right side exclusive
    EXPECT_TRUE(r.contains(QPoint(14, 14)));
    EXPECT_FALSE(r.contains(QPoint(15, 10)));
    app.m_handleSize = 5;
    EXPECT_EQ(mdPrimitive::MakeHandleRect({0, 0}).left(), -6);
    app.m_handleSize = 3;

    const mdViewport vp(0, 0, 10); // 10 mm per logical unit
    mdPolyline* l = AddLine({{0, 0}, {40, 0}, {1000, 0}});
    int index = -1;
    EXPECT_EQ(list().HitTestHandles(vp, nullptr, {3, 0}, index), nullptr); // not selected
    l->Select();
    EXPECT_EQ(list().HitTestHandles(vp, nullptr, {3, 0}, index), l);
    // At 10 mm per unit these vertices lie at 0 and 4, and their handles reach 4 units each way.
    EXPECT_EQ(index, 0); // vertices 0 and 1 both cover (3, 0)
    EXPECT_EQ(list().HitTestHandles(vp, nullptr, {99, 1}, index), l);
    EXPECT_EQ(index, 2);
    QBrush brush;
    l->Deselect();
    EXPECT_FALSE(l->CreateHandleBrush(brush));
}

TEST_F(HandleTest, ViewportTruncatesTowardZero) {
    const mdViewport vp(100, -50, 4);
    EXPECT_EQ(vp.WorldToDevice({110, -50}), QPoint(2, 0));
    // The exact values are -2.5 and -1.75; rounding down would have given -3 and -2.
    EXPECT_EQ(vp.WorldToDevice({90, -57}), QPoint(-2, -1));
    EXPECT_EQ(vp.WorldToDeviceLength(-9), -2);
    mdRect w;
    // The right side comes from left plus width, 100 + 10 * 4 = 140, not from QRect::right(),
    // which would be one less. Device y = 20 becomes the bottom, -50 + 80 = 30, and device y = 0
    // the top, so bottom lies above top.
    vp.DeviceToWorldRect(nullptr, QRect(0, 0, 10, 20), w);
    EXPECT_EQ(w, mdRect(100, 30, 140, -50)); // not normalised
    DeviceRect d;
    vp.WorldToDeviceRect(nullptr, mdRect(100, -50, 140, 30), d);
    EXPECT_EQ(d.left, 0);
    EXPECT_EQ(d.top, 20);
    EXPECT_EQ(d.right, 10);
    EXPECT_EQ(d.bottom, 0);
}

TEST(PolylineVertexTest, InsertBeforeAnyIndexUpToTheCountAndRemoveInside) {
    mdPolyline l(0, 0, 0, {{0, 0}, {10, 0}}, 1, 0);
    l.InsertVertex(0, {-5, 0});  // before the first
    l.InsertVertex(3, {20, 0});  // at the count: appended
    l.InsertVertex(2, {5, 5});   // between
    ASSERT_EQ(l.GetVertexCount(), 5);
    const std::vector<mdPoint> want = {{-5, 0}, {0, 0}, {5, 5}, {10, 0}, {20, 0}};
    EXPECT_EQ(l.Vertices(), want);
    l.RemoveVertex(2);
    l.RemoveVertex(0);
    const std::vector<mdPoint> left = {{0, 0}, {10, 0}, {20, 0}};
    EXPECT_EQ(l.Vertices(), left);
    // Outside the array nothing changes and the caller hears of it.
    for (int bad : {-1, 4})
        EXPECT_THROW(l.InsertVertex(bad, {1, 1}), CInvalidArgException) << bad;
    // Three vertices are left. Index 3 may still be inserted at, which appends, but there is
    // nothing there to remove.
    for (int bad : {-1, 3})
        EXPECT_THROW(l.RemoveVertex(bad), CInvalidArgException) << bad;
    EXPECT_EQ(l.Vertices(), left);
}

TEST(ViewportServiceTest, ZoomStepsWalkTheTableAndStopAtItsEnds) {
    const auto& t = mdViewport::ZoomTable();
    EXPECT_EQ(t.size(), 30u);
    EXPECT_EQ(t.front(), 0.5);
    EXPECT_EQ(t.back(), 100000.0);
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    mdViewport vp(7, 9, 100);
    // Zooming in means a smaller scale, as each logical unit then covers less of the world.
    vp.ZoomInStep();
    EXPECT_EQ(vp.m_scale, 75);
    EXPECT_EQ(vp.m_originX, 7); // no centre: the origin stays
    vp.ZoomOutStep();
    vp.ZoomOutStep();
    EXPECT_EQ(vp.m_scale, 150);
    // A scale between two entries goes to the neighbour in the step's direction.
    vp.m_scale = 120;
    vp.ZoomInStep();
    EXPECT_EQ(vp.m_scale, 100);
    vp.m_scale = 120;
    vp.ZoomOutStep();
    EXPECT_EQ(vp.m_scale, 150);
    const mdPoint c(-40, 60);
    vp.m_scale = 0.5;
    // At the end of the table the scale stays, but the origin still moves to the given centre.
    vp.ZoomInStep(&c);
    EXPECT_EQ(vp.m_scale, 0.5);
    EXPECT_EQ(vp.m_originX, -40);
    EXPECT_EQ(vp.m_originY, 60);
    vp.m_scale = 100000;
    vp.ZoomOutStep();
    EXPECT_EQ(vp.m_scale, 100000);
}

TEST(ViewportServiceTest, ZoomToRectCentresFitsWithTheFactorAndKeepsTheLimits) {
    mdViewport vp(0, 0, 10);
    // A client of 400 by 300 pixels at scale 10.
    const mdRect client(-2000, 1500, 2000, -1500);
    // The width needs 8000 / 400 = 20 and the height only 1000 / 300, about 3.3. The larger scale
    // has to win for the whole rectangle to fit, and the factor 1.05 makes it 21.
    vp.ZoomToRect(nullptr, mdRect(1000, 500, 9000, -500), client, 1.05);
    EXPECT_DOUBLE_EQ(vp.m_originX, 5000);
    EXPECT_DOUBLE_EQ(vp.m_originY, 0);
    EXPECT_DOUBLE_EQ(vp.m_scale, 8000.0 / 400 * 1.05); // the width decides
    struct Case {
        mdRect world;
        double scale;
    } cases[] = {
        {mdRect(0, 1, 1, 0), 0.5},                   // tiny: held at the smallest scale
        {mdRect(0, 1e9, 1e9, 0), 100000},            // huge: held at the largest
        {mdRect(10, 10, 10, 10), 0.5},               // a point: smallest
    };
    for (const Case& c : cases) {
        // Each case starts again at scale 10, because the client rectangle is in world units and
        // stands for 400 by 300 pixels only at that scale.
        mdViewport v(0, 0, 10);
        v.ZoomToRect(nullptr, c.world, client, 1.0);
        EXPECT_DOUBLE_EQ(v.m_scale, c.scale);
    }
}

TEST(ViewportServiceTest, ScrollsMoveByAShareOfTheVisibleSizeAtLeastOne) {
    mdViewport vp(0, 0, 10);
    // The height is negative, but its size alone counts: 20 percent of 3000 moves the origin by
    // 600, upwards for ScrollUp.
    const mdPoint visible(4000, -3000);
    vp.ScrollLeft(visible, 20);
    EXPECT_EQ(vp.m_originX, -800);
    vp.ScrollRight(visible, 20);
    EXPECT_EQ(vp.m_originX, 0);
    vp.ScrollUp(visible, 20);
    EXPECT_EQ(vp.m_originY, 600);
    vp.ScrollDown(visible, 20);
    EXPECT_EQ(vp.m_originY, 0);
    vp.ScrollRight({2, 2}, 20); // 0.4 of a unit: one unit
    vp.ScrollUp({2, 2}, 20);
    EXPECT_EQ(vp.m_originX, 1);
    EXPECT_EQ(vp.m_originY, 1);
}

TEST(ViewportServiceTest, HistoryKeepsTheLastSixteenStates) {
    mdViewport vp(0, 0, 100);
    EXPECT_FALSE(vp.PopHistory());
    for (int i = 1; i <= 20; ++i) {
        // The push comes before the assignments, so push i saves an origin of i - 1 and the fifth
        // one saves 4.
        vp.PushHistory();
        vp.m_originX = i;
        vp.m_scale = i;
    }
    int pops = 0;
    while (vp.PopHistory())
        ++pops;
    EXPECT_EQ(pops, 16);
    // The oldest four states went; the oldest kept is the one pushed fifth.
    EXPECT_EQ(vp.m_originX, 4);
    EXPECT_EQ(vp.m_scale, 4);
}

TEST(ViewportServiceTest, DeviceToWorldPointsGoesThroughThePaintersMapping) {
    const mdViewport vp(100, -50, 4);
    const QPoint device[2] = {{0, 0}, {10, -5}};
    mdPoint world[2];
    // Without a painter only the viewport counts: (10, -5) becomes 100 + 10 * 4 = 140 and -50 - 5
    // * 4 = -70.
    vp.DeviceToWorldPoints(nullptr, device, world, 2);
    EXPECT_EQ(world[0], mdPoint(100, -50));
    EXPECT_EQ(world[1], mdPoint(140, -70));
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    p.translate(5, 5); // logical (0, 0) at device (5, 5)
    // The painter's mapping is undone first: device (0, 0) is logical (-5, -5), which gives 100 -
    // 20 = 80 and -50 - 20 = -70.
    vp.DeviceToWorldPoints(&p, device, world, 1);
    EXPECT_EQ(world[0], mdPoint(80, -70));
}

TEST_F(HandleTest, ClonesStartUnselectedAndReplacementTakesTheSelection) {
    mdPolygon* a = AddSquare(0, 0, 10);
    a->SelectMarked();
    std::unique_ptr<mdPrimitive> c(a->Clone());
    EXPECT_FALSE(c->IsSelected());
    list().NewGeneration();
    mdPrimitive* r = a->Clone();
    // The replacement is stamped with the current step, takes over the selection while a dies in
    // that step, and is then appended to the list. The clone c above is never appended, so it has
    // to be freed here.
    r->SetBorn(list());
    a->ReplaceWith(list(), r);
    list().Append(r);
    EXPECT_TRUE(r->IsMarked());
    EXPECT_FALSE(a->IsAlive(list()));
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(HandleTest, AGroupMovesToAnotherLayerWithItsMembers) {
    const int number = mdGroup::GetNextGroupId();
    AddSquare(0, 0, 10)->SetGroup(number);
    auto* g = new mdGroup(&list(), 1, "");
    Finish(g);
    g->Select();
    list().NewGeneration();
    list().MoveSelectedToLayer(4);
    int onFour = 0;
    list().ForEachAlive([&](mdPrimitive& p) { onFour += p.GetLayer() == 4; });
    EXPECT_EQ(onFour, 2);
    EXPECT_EQ(list().CountAlive(), 2);
    list().Undo();
    EXPECT_EQ(list().CountAlive(), 2);
    EXPECT_TRUE(g->IsAlive(list()));

    // Copying the group to two layers keeps it whole and adds two whole copies.
    std::array<bool, 12> layers{};
    layers[2] = layers[3] = true;
    // The undo brought the original group back without its selection, so it must be selected again
    // before the copy.
    g->Select();
    list().NewGeneration();
    list().CopySelectedToLayers(layers);
    EXPECT_EQ(list().CountAlive(), 6);
    std::map<int, int> membersPerGroup;
    list().ForEachAlive([&](mdPrimitive& p) {
        if (!p.IsKindOf(&mdGroup::runtimeClass))
            ++membersPerGroup[p.GetGroup()];
    });
    // Each copy has a group number of its own; with a shared number the members would be counted
    // under fewer than three groups.
    EXPECT_EQ(membersPerGroup.size(), 3u);
    EXPECT_EQ(membersPerGroup[number], 1);
    EXPECT_EQ(mdGroup::GetCopyMode(), 0);
}

TEST_F(HandleTest, PasteBufferStampsAndMovesItsObjects) {
    mdPrimitiveList& buffer = doc.m_pasteBuffer;
    auto* p = new mdPolyline(0, 1, 0, {{0, 0}, {1, 1}}, 1, 0);
    buffer.Append(p);
    list().NewGeneration();
    list().NewGeneration();
    // The buffer counts its own generations, so it takes over the drawing's before its objects are
    // stamped. That gives p a birth in step 2, the open step, and one undo hides it.
    buffer.CopyGenerations(list());
    buffer.StampAllBorn(list());
    buffer.OffsetAll({10, 0});
    list().AppendDataList(buffer);
    // Both lists hold p at this point. Emptying the buffer leaves the object itself alone, and
    // from here on it belongs to the drawing.
    buffer.RemoveAll();
    EXPECT_EQ(p->GetBorn(), 2u);
    EXPECT_EQ(p->GetVertex(1), mdPoint(11, 1));
    list().Undo();
    EXPECT_FALSE(p->IsAlive(list()));
}

} // namespace
} // namespace polyplug::test

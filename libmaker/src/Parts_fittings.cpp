// Kitchen and bath fittings, lights, doors and windows, plants and small things, the garden and
// stairs.
#include "libmaker/ModelKit.h"
#include "libmaker/PartCatalogue.h"

#include <kx3d/kx3d.h>

#include <cmath>

namespace libmaker {

namespace {

void SystemKitchen(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    const float w = 2550, d = 650;
    // The plinth is 60 shallower than the cabinet and moved back by 30, so its back is flush at y
    // = 325 while its front sits 60 behind the doors as a toe space.
    k.Box("charcoal", 0, 30, 0, w, d - 60, 100); // plinth
    k.Box("white", 0, 0, 100, w, d, 740);
    // Five fronts on a 510 pitch, centred at -1020, -510, 0, 510 and 1020; at 500 wide they leave
    // 10 between neighbours. The cabinet front is y = -325, so a 4 thick panel centred at -327
    // lies right on it.
    for (int i = 0; i < 5; ++i)
        k.Box("ivory", -w / 2 + 255 + i * 510, -327, 120, 500, 4, 700);
    k.Box("marble", 0, 0, 840, w + 20, d + 20, 30);
    // Nothing is cut out of the worktop, whose top is at 870. The steel ends at 872 and the dark
    // bowl at 874, and those steps of 2 are what make them visible from above.
    k.Box("steel", -500, -20, 820, 700, 450, 52);    // sink
    k.Box("charcoal", -500, -20, 840, 640, 390, 34); // its bowl, darker
    k.Cylinder("chrome", -500, 210, 870, 40, 40, 260);
    k.Box("chrome", -500, 150, 1110, 30, 140, 30);
    k.Box("black", 650, -20, 870, 600, 500, 8); // hob
    // Four rings round the hob's centre (650, -20), resting on its top at 870 + 8 = 878.
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            k.Cylinder("charcoal", 650 + sx * 150, -20 + sy * 120, 878, 180, 180, 4);
}

// The front faces -y. The body ends at y = -350, the two door panels cover -350 to -354, and the
// handles start at -354, so the layers touch without sharing space. The doors meet with a gap of
// 20, from 1160 to 1180.
void Fridge(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("steel", 0, 0, 0, 685, 700, 1820);
    k.Box("chrome", 0, -352, 1180, 660, 4, 620);
    k.Box("chrome", 0, -352, 20, 660, 4, 1140);
    for (float z : {1220.0f, 900.0f})
        k.Box("black", 250, -362, z, 30, 16, 260);
}

void Cupboard(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("oak", 0, 0, 0, 1200, 450, 850);
    k.Box("marble", 0, 0, 850, 1220, 470, 25);
    k.Box("oak", 0, 100, 875, 1200, 250, 1100);
    k.Box("glass", 0, -26, 900, 1160, 4, 1050);
    for (int i = 0; i < 4; ++i)
        k.Box("ivory", -450 + i * 300, -227, 40, 290, 4, 780);
    // Plates on the glass shelves.
    for (int i = 0; i < 5; ++i)
        k.Cylinder("ceramic", -400 + i * 200, 90, 1300, 180, 180, 30);
}

void KitchenIsland(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("walnut", 0, 0, 0, 1800, 900, 870);
    // The top is 200 deeper than the base and shifted by -100, so the overhang is 200 at the front
    // and none at the back. It also stands 50 out at either end, which gives the 1900 quoted in
    // the catalogue.
    k.Box("marble", 0, -100, 870, 1900, 1100, 30);
}

void Bathtub(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("ceramic", 0, 0, 0, 1600, 800, 550);
    k.Box("glass", 0, 0, 360, 1440, 640, 190); // the water
    k.Box("chrome", 650, 330, 550, 60, 60, 120);
}

void ShowerUnit(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("ceramic", 0, 0, 0, 900, 900, 120);
    // Glass closes the -y and -x sides; the other two are left open for the walls of a corner.
    k.Box("glass", 0, -445, 120, 900, 10, 1900);
    k.Box("glass", -445, 0, 120, 10, 900, 1900);
    k.Cylinder("chrome", 300, 420, 120, 30, 30, 1800);
    k.Cylinder("chrome", 300, 350, 1900, 200, 200, 20);
}

void Washstand(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("white", 0, 0, 0, 750, 550, 780);
    k.Box("ivory", 0, -277, 40, 710, 4, 700);
    k.Box("ceramic", 0, 0, 780, 770, 570, 60);
    // This section runs from the rim down, while others here run upwards. The bowl is 70 high from
    // 780, so its rim at 850 stands 10 above the counter top at 840.
    k.Revolve("ceramic", 0, -20, 780, 480, 380, 70, {{1.0f, 1.0f}, {0.9f, 0.3f}, {0.3f, 0}});
    k.Cylinder("chrome", 0, 210, 840, 40, 40, 180);
    k.Box("mirror", 0, 265, 1000, 700, 10, 800);
}

void Toilet(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // Different width and depth make the bowl an oval, 380 by 560. The seat is 20 larger both ways
    // and lies on the rim at 400.
    k.Revolve("ceramic", 0, -60, 0, 380, 560, 400,
              {{0.55f, 0}, {0.6f, 0.35f}, {1.0f, 0.9f}, {1.0f, 1.0f}});
    k.Cylinder("ceramic", 0, -60, 400, 400, 580, 20, 1.0f, 48); // seat
    k.Box("ceramic", 0, 230, 300, 480, 200, 500);                 // tank
    k.Box("chrome", 150, 130, 700, 60, 30, 20);
}

// The origin is the ceiling, so the fitting is built downwards into negative z: plate from 0 to
// -30, shade from there to -140. The light sits at -200, clear of the shade's underside.
void CeilingLight(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("white", 0, 0, -30, 560, 560, 30, 1.0f, 48);
    k.Revolve("shade", 0, 0, -140, 520, 520, 110, {{1.0f, 1.0f}, {0.9f, 0.4f}, {0.6f, 0}});
    AddPartLight(k.part(), 0, 0, -200);
}

// Unlike the ceiling light, the origin here is the bottom of the shade. The cord runs from 220 to
// 900 and the cap ends at 930, so the part has to be placed 930 below the ceiling to touch it.
void Pendant(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("shade", 0, 0, 0, 420, 420, 220, 0.45f, 48);
    k.Sphere("bulb", 0, 0, 60, 120, 120, 120);
    k.Cylinder("black", 0, 0, 220, 12, 12, 680);
    k.Cylinder("black", 0, 0, 900, 120, 120, 30);
    AddPartLight(k.part(), 0, 0, 100);
}

void GlassPendant(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Sphere("glass", 0, 0, 0, 300, 300, 300);
    k.Sphere("bulb", 0, 0, 100, 100, 100, 100);
    // The cap starts 20 below the top of the 300 high globe, because the globe narrows to a point
    // there and would otherwise barely touch it.
    k.Cylinder("brass", 0, 0, 280, 60, 60, 60);
    k.Cylinder("black", 0, 0, 340, 10, 10, 560);
    AddPartLight(k.part(), 0, 0, 150, 0.7f);
}

void Downlight(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("white", 0, 0, -10, 150, 150, 10, 1.0f, 32);
    // The disc covers -12 to -8 and so shows 2 below the white ring, which ends at -10.
    k.Cylinder("bulb", 0, 0, -12, 90, 90, 4, 1.0f, 32);
    AddPartLight(k.part(), 0, 0, -20, 0.8f, true);
}

void Spotlight(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("white", 0, 0, -30, 1000, 40, 30); // rail
    for (int s : {-1, 0, 1}) {
        k.Cylinder("white", s * 350, 0, -90, 20, 20, 60);
        k.Cylinder("black", s * 350, 0, -230, 110, 110, 140, 0.8f);
    }
    // The three heads share one spot light, placed in the middle and 20 below their lower ends at
    // -230.
    AddPartLight(k.part(), 0, 0, -250, 0.8f, true);
}

// The mounting height is built into the shapes: they begin at z = 1600, so the part is placed at
// floor level. The wall is on the +y side, and the arm reaches from the plate to the shade's
// centre at y = -60.
void Bracket(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("brass", 0, 60, 1600, 120, 20, 200);
    k.Box("brass", 0, 0, 1690, 20, 120, 20);
    k.Cylinder("shade", 0, -60, 1600, 200, 200, 240, 0.7f);
    AddPartLight(k.part(), 0, -60, 1700, 0.5f);
}

void FloorLamp(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("black", 0, 0, 0, 300, 300, 25, 1.0f, 48);
    k.Cylinder("brass", 0, 0, 25, 24, 24, 1375);
    // The shade ends at 1300 + 320 = 1620, the height given in the catalogue row. The pole goes
    // 100 up into it, and the light at 1420 is inside the shade.
    k.Cylinder("shade", 0, 0, 1300, 420, 420, 320, 0.7f, 48);
    AddPartLight(k.part(), 0, 0, 1420, 0.7f);
}

void TableLamp(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // Fractions apply to half the width: radius 27 at the foot, 90 at height 112, 54 at 238 and 18
    // at the neck, where the brass stem of radius 8 takes over.
    k.Revolve("ceramic", 0, 0, 0, 180, 180, 280,
              {{0.3f, 0}, {1.0f, 0.4f}, {0.6f, 0.85f}, {0.2f, 1.0f}});
    k.Cylinder("brass", 0, 0, 280, 16, 16, 100);
    k.Cylinder("shade", 0, 0, 340, 320, 320, 220, 0.7f, 48);
    AddPartLight(k.part(), 0, 0, 420, 0.5f);
}

// A door leaf in its frame, front at -y; the frame's opening is w x h.
void DoorFrame(ModelKit& k, float w, float h, float t) {
    // The frame adds its thickness outside the opening. For w = 780 the posts run from 390 to 430
    // on either side, and the head is 860 wide to cover both.
    const float f = 40;
    for (int s : {-1, 1})
        k.Box("white", s * (w / 2 + f / 2), 0, 0, f, t, h + f);
    k.Box("white", 0, 0, h, w + 2 * f, t, f);
}

// The second kit is built under k.part() and not under p, so the parent still gains a single
// child, as BuildPart requires.
void HingedDoor(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    DoorFrame(k, 780, 2000, 140);
    // The leaf is a part of its own hung at its hinge, with a motion that swings it a quarter
    // turn open toward the front once and stays open (played again it closes): the frame stays,
    // and the door can be shown part or wholly open.
    ModelKit leaf(k.part(), "扉");
    // The leaf's origin is the hinge edge, since rotation turns about the origin. The box centred
    // at 388 therefore spans 0 to 776 from the hinge, or -388 to 388 in the frame, leaving 2 on
    // either side of the 780 opening. The handle at 718 ends up at x = 330.
    const KxVec3 hinge{-388, 0, 0}, still{0, 0, 0}, one{1, 1, 1}, open{0, 0, -90};
    Kxi_SetPartsOffset(leaf.part(), &hinge, &still, &one);
    leaf.Box("oak", 388, 0, 0, 776, 36, 1996);
    leaf.Cylinder("chrome", 718, -40, 950, 24, 24, 40);
    leaf.Box("chrome", 688, -60, 960, 110, 20, 20);
    Kxi_CreateNewAction(leaf.model());
    // Two keys: key 0 at time 0 holds the closed pose, key 1 at time 2 the leaf turned by -90
    // about z. Offset and scale are equal in both, so nothing but the angle changes.
    Kxi_SetActionNum(leaf.model(), 2);
    Kxi_SetActionOffset(leaf.model(), 0, 0, &still, &still, &one);
    Kxi_SetActionOffset(leaf.model(), 1, 2, &still, &open, &one);
    Kxi_SetActionType(leaf.model(), 3, 1);
}

void SlidingDoor(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    DoorFrame(k, 1640, 2000, 140);
    // The leaves span -820 to 20 and -20 to 820: together they fill the 1640 opening and overlap
    // by 40 in the middle. Standing at y = -20 and 20 with a thickness of 30, they pass each other
    // with 10 to spare.
    k.Box("white", -400, -20, 0, 840, 30, 1996);
    k.Box("white", 400, 20, 0, 840, 30, 1996);
    for (int s : {-1, 1})
        k.Box("glass", s * 400, s * 20 - 16 * s - 8, 1200, 500, 4, 600);
    k.Box("charcoal", 700, -40, 900, 20, 12, 200);
}

void DoubleDoor(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    DoorFrame(k, 1400, 2000, 140);
    for (int s : {-1, 1}) {
        // Leaves 698 wide centred at 350 leave 1 at the frame and 2 where they meet.
        k.Box("walnut", s * 350, 0, 0, 698, 36, 1996);
        k.Box("glass", s * 350, -20, 500, 400, 6, 1200);
        k.Box("brass", s * 60, -50, 950, 24, 24, 300);
    }
}

void EntranceDoor(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    DoorFrame(k, 900, 2300, 180);
    k.Box("navy", 0, 0, 0, 896, 60, 2296);
    // Three raised panels start at 300, 950 and 1600, with 150 between them; the last ends at
    // 2100, well inside the leaf.
    for (int i = 0; i < 3; ++i)
        k.Box("charcoal", 0, -32, 300 + i * 650, 700, 6, 500);
    k.Box("chrome", 360, -60, 800, 24, 24, 600);
}

// A window frame with its panes: w x h, sill at `sill` above the floor.
void Frame(ModelKit& k, float w, float h, float sill, float t) {
    // Here the frame's thickness is taken from w and h, the reverse of DoorFrame. A frame 1690 by
    // 1170 with its sill at 900 leaves an opening 1590 wide from 950 to 2020.
    const float f = 50;
    for (int s : {-1, 1})
        k.Box("grey", s * (w / 2 - f / 2), 0, sill, f, t, h);
    k.Box("grey", 0, 0, sill, w, t, f);
    k.Box("grey", 0, 0, sill + h - f, w, t, f);
}

void SlidingWindow(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    Frame(k, 1690, 1170, 900, 100);
    // The panes stand on two tracks, y = -15 and 15. Their base of 950 and height of 1070 are
    // worked out by hand from the Frame call (sill + 50, height - 100), so a change there has to
    // be repeated here.
    for (int s : {-1, 1}) {
        k.Box("glass", s * 410, s * 15, 950, 790, 8, 1070);
        k.Box("grey", s * 20, s * 15, 950, 40, 30, 1070);
    }
}

void HighWindow(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    Frame(k, 1690, 570, 1500, 100);
    // Same rule as in the sliding window: 1500 + 50 = 1550 and 570 - 100 = 470.
    for (int s : {-1, 1})
        k.Box("glass", s * 410, s * 15, 1550, 790, 8, 470);
}

void FixWindow(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    Frame(k, 600, 1800, 300, 100);
    k.Box("glass", 0, 0, 350, 500, 8, 1700);
}

void FrenchWindow(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // A sill of 0 puts the bottom rail on the floor, so the glass begins at 50.
    Frame(k, 1690, 2000, 0, 100);
    for (int s : {-1, 1}) {
        k.Box("glass", s * 410, s * 15, 50, 790, 8, 1900);
        k.Box("grey", s * 20, s * 15, 50, 40, 30, 1900);
    }
}

void BayWindow(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // Board, frame and top stack without gaps: 800 to 860, 860 to 1960, 1960 to 2020. The bay
    // projects 400 towards -y from the frame's plane.
    k.Box("white", 0, -200, 800, 1800, 400, 60); // board
    Frame(k, 1800, 1100, 860, 100);
    k.Box("glass", 0, -380, 910, 1700, 8, 1000);
    for (int s : {-1, 1})
        k.Box("glass", s * 880, -200, 910, 8, 380, 1000);
    k.Box("white", 0, -200, 1960, 1800, 400, 60);
}

// A potted plant: a pot of `pot` wide and a crown of leaves.
void PottedPlant(ModelKit& k, float pot, float stem, float crown, const char* leaf) {
    // Sizes follow from the pot, so one recipe serves the floor and the table plant. With a pot of
    // 380, the pot is 342 high, the soil shows at 323 to 333, and the trunk starts at 304, hidden
    // under the soil.
    k.Revolve("terracotta", 0, 0, 0, pot, pot, pot * 0.9f,
              {{0.7f, 0}, {1.0f, 0.9f}, {1.0f, 1.0f}});
    k.Cylinder("soil", 0, 0, pot * 0.85f, pot * 0.9f, pot * 0.9f, 10);
    k.Cylinder("trunk", 0, 0, pot * 0.8f, 30, 30, stem);
    const float top = pot * 0.8f + stem;
    // The main crown starts 0.3 of its size below the trunk's end, which buries the end in leaves.
    // The two smaller balls are shifted to break the round outline.
    k.Sphere(leaf, 0, 0, top - crown * 0.3f, crown, crown, crown * 0.9f);
    // Converting to std::string compares the text; two char pointers would be compared by address.
    // The second ball takes the other green, whichever one the caller passed.
    k.Sphere(leaf == std::string("leaf") ? "leaf_light" : "leaf", crown * 0.25f, -crown * 0.2f,
             top - crown * 0.1f, crown * 0.6f, crown * 0.6f, crown * 0.55f);
    k.Sphere(leaf, -crown * 0.3f, crown * 0.1f, top + crown * 0.2f, crown * 0.55f, crown * 0.55f,
             crown * 0.5f);
}

void FloorPlantImpl(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    PottedPlant(k, 380, 900, 700, "leaf");
}

void SmallPlant(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    PottedPlant(k, 200, 120, 320, "leaf_light");
}

void Cactus(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Revolve("ceramic", 0, 0, 0, 200, 200, 180, {{0.7f, 0}, {1.0f, 1.0f}});
    k.Cylinder("soil", 0, 0, 170, 180, 180, 10);
    k.Cylinder("leaf", 0, 0, 170, 110, 110, 420, 0.8f, 12);
    // The ball rounds off the flat top of the stem, which ends at 170 + 420 = 590.
    k.Sphere("leaf", 0, 0, 540, 90, 90, 90);
    k.Cylinder("leaf", 80, 0, 330, 60, 60, 160, 0.8f, 10);
    k.Sphere("flower", 0, 0, 620, 50, 50, 40);
}

void FlowerVase(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Revolve("glass", 0, 0, 0, 160, 160, 300,
              {{0.6f, 0}, {1.0f, 0.3f}, {0.5f, 0.8f}, {0.6f, 1.0f}});
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn in radians, so the five flowers stand evenly on a
        // circle of 60. Stems stand at half that radius.
        const float a = i * 1.2566f;
        const float x = 60 * std::cos(a), y = 60 * std::sin(a);
        // Stems end at 450 + 20i and heads begin at 430 + 20i, so stem and flower overlap by 20 at
        // every height. Changing one formula means changing the other.
        k.Cylinder("leaf", x * 0.5f, y * 0.5f, 250, 8, 8, 200 + i * 20);
        k.Sphere(i % 2 ? "flower" : "white", x, y, 430 + i * 20, 90, 90, 70);
    }
}

void Rug(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // Layers of equal thickness are lifted by 1 in turn, so their tops lie at 10, 11 and 12. On a
    // common plane the inner patterns would fight with the outer one for the same surface.
    k.Box("rug", 0, 0, 0, 2000, 1400, 10);
    k.Box("terracotta_fabric", 0, 0, 1, 1700, 1100, 10);
    k.Box("rug", 0, 0, 2, 1400, 800, 10);
}

void WallClock(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // Hung at eye height, its face towards -y.
    k.Box("walnut", 0, 0, 1600, 340, 40, 340);
    // Case, face and hands are stacked towards the viewer: the case ends at y = -20, the face at
    // -24, the hands at -28.
    k.Box("white", 0, -22, 1620, 300, 4, 300);
    k.Box("black", 0, -26, 1765, 10, 4, 120);
    k.Box("black", 40, -26, 1765, 90, 4, 10);
}

void CushionSet(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("mustard", -260, 0, 0, 450, 150, 450);
    // The middle cushion stands 40 further forward because it overlaps its neighbours by 190 in
    // width.
    k.Box("sofa_blue", 0, -40, 0, 450, 150, 450);
    k.Box("linen", 260, 0, 0, 450, 150, 450);
}

void GardenTree(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // The trunk rises to 1600 while the large crown begins at 1300, so its end stays hidden.
    k.Cylinder("trunk", 0, 0, 0, 160, 160, 1600, 0.7f, 16);
    k.Sphere("leaf", 0, 0, 1300, 1600, 1600, 1500);
    k.Sphere("leaf_light", 300, -300, 1900, 900, 900, 800);
    k.Sphere("leaf", -400, 200, 2100, 900, 900, 800);
}

void GardenBench(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    for (int s : {-1, 1}) {
        k.Box("black", s * 700, 0, 0, 50, 500, 420);
        k.Box("black", s * 700, 220, 420, 50, 60, 420);
    }
    // Seat slats 90 deep on a 110 pitch leave gaps of 20. They lie on the side frames, which end
    // at 420.
    for (int i = 0; i < 4; ++i)
        k.Box("teak", 0, -180 + i * 110, 420, 1500, 90, 30);
    for (int i = 0; i < 3; ++i)
        k.Box("teak", 0, 240, 520 + i * 110, 1500, 30, 80);
}

void Fence(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    for (int s : {-1, 1})
        k.Box("charcoal", s * 950, 0, 0, 60, 60, 1200);
    // Boards start at 100 and repeat every 150, leaving 40 open between them; the seventh ends at
    // 1110, below the post tops at 1200.
    for (int i = 0; i < 7; ++i)
        k.Box("teak", 0, 0, 100 + i * 150, 1900, 20, 110);
}

void Planter(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("concrete", 0, 0, 0, 1200, 400, 450);
    k.Box("soil", 0, 0, 440, 1120, 320, 10);
    // Balls 340 wide at a spacing of 280 overlap by 60 and read as one hedge.
    for (int i = 0; i < 4; ++i)
        k.Sphere(i % 2 ? "leaf" : "leaf_light", -420 + i * 280, 0, 400, 340, 340, 300);
}

void StraightStairs(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    const int steps = 14;
    const float rise = 200, run = 230, w = 900;
    // Each step is 20 deeper than the run, so neighbours overlap and no slit shows. The last tread
    // is at 14 * 200 = 2800.
    for (int i = 0; i < steps; ++i)
        k.Box("oak", 0, i * run, i * rise, w, run + 20, rise);
    // Step 0 is centred on y = 0, so the side boards are pulled back by half a run to cover -115
    // to 3105.
    for (int s : {-1, 1})
        k.Box("white", s * (w / 2 + 20), steps * run / 2 - run / 2, 0, 40, steps * run, 200);
    k.Box("walnut", w / 2 + 20, steps * run / 2, steps * rise / 2 + 400, 40, steps * run * 1.05f,
          60);
}

void SpiralStairs(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("steel", 0, 0, 0, 120, 120, 2900);
    const int steps = 13;
    for (int i = 0; i < steps; ++i) {
        // 26 degrees a step, turned into radians; the thirteenth step stands at 312 degrees with
        // its top at 2760, under the pole's end at 2900. The treads move round the pole without
        // turning, as Shape passes a zero rotation.
        const float a = i * 26.0f * 3.14159265f / 180.0f;
        const float x = 380 * std::cos(a), y = 380 * std::sin(a);
        k.Box("oak", x, y, 200 + i * 210, 280, 280, 40);
    }
}

} // namespace

// The builders above have internal linkage; these two wrappers let other source files build the
// part without going through the catalogue.
void BuildPendantLight(int32_t parent, const std::string& name) { Pendant(parent, name); }
void BuildFloorPlant(int32_t parent, const std::string& name) { FloorPlantImpl(parent, name); }

// Appends the rows of this file to the list. A row gives the folder path, the name, a short
// specification and the builder. Sizes in the texts are typed by hand and do not follow the
// numbers in the builders. The start of a path matches a key in PartTabCaptions, so rename both
// together.
void AddFittings(std::vector<PartEntry>& out) {
    const std::vector<PartEntry> parts = {
        {"Setsubi/05キッチン", "システムキッチン", "I型 2550", SystemKitchen},
        {"Setsubi/05キッチン", "冷蔵庫", "2ドア 幅685", Fridge},
        {"Zore/05キッチン", "食器棚", "ガラス扉 幅1200", Cupboard},
        {"Zore/05キッチン", "キッチンカウンター", "アイランド 1900", KitchenIsland},
        {"Setsubi/06バス・トイレ/01浴室", "浴槽", "1600×800", Bathtub},
        {"Setsubi/06バス・トイレ/01浴室", "シャワーユニット", "900角", ShowerUnit},
        {"Setsubi/06バス・トイレ/02洗面", "洗面台", "ミラー付き 幅750", Washstand},
        {"Setsubi/06バス・トイレ/03トイレ", "トイレ", "タンク付き", Toilet},
        {"Shomei/07照明/01天井直付け", "シーリングライト", "φ560", CeilingLight},
        {"Shomei/07照明/02吊ﾗｲﾄ", "ペンダントライト", "シェード φ420", Pendant},
        {"Shomei/07照明/02吊ﾗｲﾄ", "ガラスペンダント", "ガラス球 φ300", GlassPendant},
        {"Shomei/07照明/04ｽﾎﾟｯﾄ･ﾀﾞｳﾝﾗｲﾄ", "ダウンライト", "埋込 φ150", Downlight},
        {"Shomei/07照明/04ｽﾎﾟｯﾄ･ﾀﾞｳﾝﾗｲﾄ", "スポットライト", "レール 3灯", Spotlight},
        {"Shomei/07照明/05壁付け", "ブラケット", "壁付け", Bracket},
        {"Shomei/07照明/06床置き", "フロアスタンド", "高さ1620", FloorLamp},
        {"Shomei/07照明/06床置き", "テーブルスタンド", "陶器ベース", TableLamp},
        {"Door/08ドア", "片開きドア", "780×2000", HingedDoor},
        {"Door/08ドア", "引き戸", "2枚引き違い", SlidingDoor},
        {"Door/08ドア", "両開きドア", "ガラス入り 1400", DoubleDoor},
        {"Door/08ドア", "玄関ドア", "900×2300", EntranceDoor},
        {"Window/09窓", "引き違い窓", "1690×1170", SlidingWindow},
        {"Window/09窓", "高窓", "1690×570", HighWindow},
        {"Window/09窓", "FIX窓", "600×1800", FixWindow},
        {"Window/09窓", "掃き出し窓", "1690×2000", FrenchWindow},
        {"Window/09窓", "出窓", "幅1800", BayWindow},
        {"Komono/10植物・小物/01観葉植物", "観葉植物", "高さ1500", FloorPlantImpl},
        {"Komono/10植物・小物/01観葉植物", "鉢植え", "卓上", SmallPlant},
        {"Komono/10植物・小物/01観葉植物", "サボテン", "陶器鉢", Cactus},
        {"Komono/10植物・小物/02雑貨", "花瓶", "ガラス 花付き", FlowerVase},
        {"Komono/10植物・小物/02雑貨", "ラグ", "2000×1400", Rug},
        {"Komono/10植物・小物/02雑貨", "掛け時計", "壁掛け", WallClock},
        {"Komono/10植物・小物/02雑貨", "クッション", "3個組", CushionSet},
        {"Exterior/11エクステリア", "庭木", "高さ2500", GardenTree},
        {"Exterior/11エクステリア", "ガーデンベンチ", "チーク 幅1500", GardenBench},
        {"Exterior/11エクステリア", "フェンス", "幅1900", Fence},
        {"Exterior/11エクステリア", "プランター", "コンクリート", Planter},
        {"Stairs/12階段", "直階段", "14段 幅900", StraightStairs},
        {"Stairs/12階段", "らせん階段", "13段", SpiralStairs},
    };
    out.insert(out.end(), parts.begin(), parts.end());
}

// The list is filled once, on the first call, with furniture ahead of fittings, and later calls
// return the same vector. References to its entries therefore stay valid.
const std::vector<PartEntry>& PartCatalogue() {
    static const std::vector<PartEntry> all = [] {
        std::vector<PartEntry> v;
        AddFurniture(v);
        AddFittings(v);
        return v;
    }();
    return all;
}

const std::vector<std::pair<std::string, std::string>>& PartTabCaptions() {
    // A vector of pairs keeps the written order, which a map would sort away. The kitchen has two
    // keys with the same caption, because its fittings and its furniture live under different top
    // folders.
    static const std::vector<std::pair<std::string, std::string>> captions = {
        {"Zore/01リビング", "リビング"},       {"Zore/02ダイニング", "ダイニング"},
        {"Zore/03寝室", "寝室"},               {"Zore/04書斎", "書斎"},
        {"Setsubi/05キッチン", "キッチン"}, {"Zore/05キッチン", "キッチン"},     {"Setsubi/06バス・トイレ", "バス・トイレ"},
        {"Shomei/07照明", "照明"},             {"Door/08ドア", "ドア"},
        {"Window/09窓", "窓"},                 {"Komono/10植物・小物", "植物・小物"},
        {"Exterior/11エクステリア", "エクステリア"}, {"Stairs/12階段", "階段"},
    };
    return captions;
}

// Works only while a builder adds exactly one direct child to the parent. Extra parts, such as the
// leaf of the hinged door, must go under the builder's own part, or the wrong index comes back.
// With three children beforehand, the new part is number 3, counting from 0.
int32_t BuildPart(const PartEntry& entry, int32_t parent) {
    const int32_t before = parent;
    entry.build(parent, entry.name);
    // The builder made one part: the last child of the parent.
    return Kxi_GetChildPartsIndex(before, Kxi_GetChildPartsNum(before) - 1);
}

} // namespace libmaker

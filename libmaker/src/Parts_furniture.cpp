// Furniture of the living room, dining room, bedroom and study.
#include "libmaker/ModelKit.h"
#include "libmaker/PartCatalogue.h"

#include <cmath>

namespace libmaker {

namespace {

// A sofa of `seats` cushions, each `seat` wide, in one fabric.
void Sofa(int32_t parent, const std::string& name, int seats, float seat, const char* fabric) {
    ModelKit k(parent, name);
    // The arms are added to the seats: three seats of 600 give 3 * 600 + 2 * 160 = 2120, the width
    // printed in the catalogue row. Change a seat width and that text has to follow.
    const float arm = 160, w = seats * seat + 2 * arm, d = 880;
    k.Legs("walnut", w, d, 40, 50, 120);
    k.Box(fabric, 0, 0, 120, w, d, 180);                       // base
    k.Box(fabric, 0, d / 2 - 100, 300, w - 2 * arm, 200, 420); // back
    for (int s : {-1, 1})
        k.Box(fabric, s * (w / 2 - arm / 2), 0, 300, arm, d, 300); // arms
    for (int i = 0; i < seats; ++i) {
        // Centre of seat i, counted from the inner face of the left arm. For three seats of 600
        // this gives -600, 0 and 600.
        const float x = -w / 2 + arm + seat * (i + 0.5f);
        // Cushions are a little narrower than the seat so that the joints show. The back cushion
        // begins at 400, inside the seat cushion that ends at 430, and leans 35 into the back,
        // which hides the joins.
        k.Box(fabric, x, -100, 300, seat - 16, d - 240, 130);   // seat cushion
        k.Box(fabric, x, d / 2 - 230, 400, seat - 20, 130, 330); // back cushion
    }
}

// These wrappers fix the seats and fabric and leave the (parent, name) signature that a catalogue
// row needs.
void Sofa3(int32_t p, const std::string& n) { Sofa(p, n, 3, 600, "sofa_grey"); }
void Sofa2(int32_t p, const std::string& n) { Sofa(p, n, 2, 620, "sofa_blue"); }
void Armchair(int32_t p, const std::string& n) { Sofa(p, n, 1, 640, "mustard"); }

void Ottoman(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Legs("walnut", 600, 600, 30, 40, 100);
    k.Box("mustard", 0, 0, 100, 600, 600, 320);
}

void LeatherSofa(int32_t p, const std::string& n) { Sofa(p, n, 2, 640, "leather"); }

void CentreTable(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Legs("oak", 1100, 600, 30, 45, 380);
    k.Box("oak", 0, 0, 380, 1100, 600, 30);
    // The shelf reaches x = 500 and the legs' inner faces are at 475, so it runs 25 into them and
    // looks carried by the legs.
    k.Box("oak", 0, 0, 120, 1000, 500, 20); // shelf
}

void SideTable(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("brass", 0, 0, 0, 360, 360, 15);
    k.Cylinder("brass", 0, 0, 15, 30, 30, 520);
    k.Cylinder("marble", 0, 0, 535, 450, 450, 20);
}

void TvBoard(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Legs("black", 1800, 420, 40, 30, 100);
    k.Box("walnut", 0, 0, 100, 1800, 420, 380);
    // Doors 560 wide on a 600 pitch, 40 apart, lying on the cabinet front at y = -210.
    for (int i = 0; i < 3; ++i)
        k.Box("oak", -600 + i * 600, -212, 130, 560, 4, 320); // doors
    // A television on top.
    k.Box("black", 0, 0, 480, 300, 200, 20);
    k.Box("black", 0, 0, 500, 60, 40, 80);
    k.Box("charcoal", 0, 0, 580, 1220, 50, 700);
}

void BookshelfImpl(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    const float w = 900, d = 320, h = 1800, t = 20;
    for (int s : {-1, 1})
        k.Box("white", s * (w / 2 - t / 2), 0, 0, t, d, h);
    k.Box("white", 0, d / 2 - 3, 0, w, 6, h); // back
    // Six boards for five compartments, hence the <=. The pitch is (1800 - 20) / 5 = 356, so the
    // last board starts at 1780 and ends flush with the sides at 1800.
    for (int i = 0; i <= 5; ++i)
        k.Box("white", 0, 0, i * (h - t) / 5, w - 2 * t, d, t);
    // Books on the shelves, a few colours each.
    const char* covers[] = {"navy", "red", "sage", "mustard", "charcoal"};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // x is the left edge of the next book, starting 20 from the side board. Box wants centres,
        // which is why half the width is added below.
        float x = -w / 2 + t + 20;
        for (int b = 0; b < 10 + shelf; ++b) {
            // Sizes come from remainders and not from random numbers, so the shelf looks the same
            // each time it is built. Widths run from 28 to 47 and heights from 220 to 279, which
            // fits the 336 between boards. Book 1 on shelf 0 is 35 wide and 233 high.
            const float bw = 28 + (b * 7 + shelf * 3) % 20;
            const float bh = 220 + (b * 13 + shelf * 11) % 60;
            // A book whose right edge would pass 450 - 20 - 160 = 270 ends the row, keeping free
            // space at the right.
            if (x + bw > w / 2 - t - 160)
                break;
            // shelf + 1 skips the lowest compartment, which stays empty. Adding the shelf to the
            // colour index starts each row on a different cover.
            k.Box(covers[(b + shelf) % 5], x + bw / 2, -10, (shelf + 1) * (h - t) / 5 + t, bw, 220,
                  bh);
            x += bw + 2;
        }
    }
}

void DisplayCabinet(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Legs("walnut", 900, 420, 30, 40, 150);
    k.Box("walnut", 0, 0, 150, 900, 420, 1100);
    k.Box("glass", 0, -212, 180, 840, 6, 1040);
    // The shelves lie at 510 and 870 and are 8 thick. The vase at 520 and the ball at 880 are
    // placed just above them by hand, so they must move with the shelves.
    for (int i = 1; i <= 2; ++i)
        k.Box("glass", 0, 0, 150 + i * 360, 840, 380, 8);
    k.Revolve("ceramic", -200, -20, 520, 140, 140, 260,
              {{0.4f, 0}, {0.6f, 0.3f}, {0.5f, 0.7f}, {0.25f, 0.85f}, {0.3f, 1}});
    k.Sphere("brass", 200, -20, 880, 160, 160, 160);
}

void DiningTableImpl(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("walnut", 0, 0, 690, 1400, 800, 30);
    // Legs end at 690, the underside of the top, giving a table height of 720. The inset of 60
    // puts their centres at x = -610 and 610.
    k.Legs("walnut", 1400, 800, 60, 60, 690);
}

void RoundTable(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("white", 0, 0, 0, 500, 500, 20, 1.0f, 48);
    k.Cylinder("white", 0, 0, 20, 80, 80, 670, 1.0f, 24);
    k.Cylinder("oak", 0, 0, 690, 1000, 1000, 30, 1.0f, 64);
}

void DiningChairImpl(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Legs("walnut", 440, 420, 20, 36, 420);
    k.Box("linen", 0, 0, 420, 440, 420, 50);
    // Posts are centred at y = 192 with a depth of 36, so their backs are flush with the seat's
    // rear edge at 210.
    for (int s : {-1, 1})
        k.Box("walnut", s * 190, 192, 470, 36, 36, 420); // back posts
    k.Box("walnut", 0, 192, 700, 420, 30, 160);          // back rail
}

void Bench(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    for (int s : {-1, 1})
        k.Box("oak", s * 560, 0, 0, 50, 320, 400);
    k.Box("oak", 0, 0, 400, 1300, 360, 40);
}

void CounterStool(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Cylinder("steel", 0, 0, 0, 420, 420, 20, 1.0f, 48);
    k.Cylinder("chrome", 0, 0, 20, 50, 50, 620);
    k.Cylinder("steel", 0, 0, 250, 360, 360, 12, 1.0f, 32); // foot ring
    // The seat's top is 640 + 70 = 710, the seat height stated in the catalogue.
    k.Cylinder("leather", 0, 0, 640, 380, 380, 70, 0.95f, 48);
}

void SingleBed(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    const float w = 1000, d = 2050;
    k.Legs("oak", w, d, 20, 60, 220);
    k.Box("oak", 0, 0, 220, w, d, 100);
    k.Box("bedding", 0, 0, 320, w - 40, d - 80, 200);              // mattress
    // The cover is 20 wider than the mattress and starts 20 below its top, so it seems to fold
    // over the sides. Its shift towards the foot leaves the pillow end bare.
    k.Box("blanket", 0, -150, 500, w - 20, d - 420, 50);             // cover
    k.Box("bedding", 0, d / 2 - 250, 520, w - 300, 350, 120);        // pillow
    // The headboard stands behind the frame, not within it, and so adds 50 to the 2050 length.
    k.Box("oak", 0, d / 2 + 25, 0, w + 40, 50, 900);                 // headboard
}

void DoubleBed(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    const float w = 1400, d = 2050;
    k.Legs("walnut", w, d, 20, 60, 220);
    k.Box("walnut", 0, 0, 220, w, d, 100);
    k.Box("bedding", 0, 0, 320, w - 40, d - 80, 200);
    k.Box("linen", 0, -200, 500, w - 10, d - 520, 50);
    // Two pillows from 40 to 600 on either side of the middle, 80 apart and inside the mattress
    // edge at 680.
    for (int s : {-1, 1})
        k.Box("bedding", s * 320, d / 2 - 250, 520, 560, 350, 120);
    k.Box("sofa_grey", 0, d / 2 + 40, 0, w + 60, 80, 1050);
}

void NightTable(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Legs("oak", 450, 400, 20, 30, 150);
    k.Box("oak", 0, 0, 150, 450, 400, 400);
    k.Box("white", 0, -202, 380, 410, 4, 140);
    k.Box("brass", 0, -210, 440, 80, 12, 16);
}

void Chest(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("maple", 0, 0, 0, 1000, 450, 80);
    k.Box("maple", 0, 0, 80, 1000, 450, 920);
    // Drawers repeat every 225 and are 205 high, leaving 20 between them; the fourth ends at 980,
    // under the top at 1000. The handles use the same pitch and must keep it.
    for (int i = 0; i < 4; ++i) {
        k.Box("white", 0, -227, 100 + i * 225, 960, 4, 205);
        k.Box("brass", 0, -233, 190 + i * 225, 160, 12, 18);
    }
}

void Wardrobe(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("white", 0, 0, 0, 1200, 600, 2000);
    // The doors are mirrored about the middle with 10 between them, and the handles sit beside
    // that gap.
    for (int s : {-1, 1}) {
        k.Box("ivory", s * 300, -302, 20, 590, 4, 1960);
        k.Box("chrome", s * 40, -310, 900, 20, 16, 300);
    }
}

void Dresser(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    // The legs are as tall as the table's top at 720 and pass through the box above 600, which
    // hides their upper ends.
    k.Legs("walnut", 900, 420, 20, 40, 720);
    k.Box("walnut", 0, 0, 600, 900, 420, 120);
    k.Box("walnut", 0, 180, 720, 600, 30, 60);
    k.Box("mirror", 0, 190, 780, 560, 10, 700);
    k.Box("walnut", 0, 190, 1480, 600, 30, 30);
}

void Desk(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    k.Box("oak", 0, 0, 700, 1200, 600, 30);
    for (int s : {-1, 1})
        k.Box("steel", s * 570, 0, 0, 40, 560, 700);
    // The drawer hangs from the desk top: 520 + 180 = 700. Its outer side runs into the right leg
    // panel, so no gap shows.
    k.Box("white", 380, 0, 520, 400, 560, 180); // drawer
    k.Box("charcoal", -200, 150, 730, 560, 220, 20);   // keyboard base
    k.Box("black", -200, 200, 750, 520, 30, 340);      // screen
}

void OfficeChair(int32_t p, const std::string& n) {
    ModelKit k(p, n);
    for (int i = 0; i < 5; ++i) {
        // Five feet as short spokes round the column.
        const float a = i * 72.0f * 3.14159265f / 180.0f;
        k.Box("black", 220 * std::sin(a), 220 * std::cos(a), 40, 60, 60, 30);
        k.Sphere("black", 280 * std::sin(a), 280 * std::cos(a), 0, 50, 50, 50);
    }
    // The last argument is the number of sides, so this hub is a pentagon that ties the five feet
    // together.
    k.Cylinder("black", 0, 0, 40, 460, 460, 30, 1.0f, 5);
    k.Cylinder("chrome", 0, 0, 70, 50, 50, 360);
    k.Box("charcoal", 0, 0, 430, 500, 480, 80);
    k.Box("charcoal", 0, 230, 520, 460, 60, 560);
    for (int s : {-1, 1})
        k.Box("black", s * 240, 0, 510, 40, 300, 200);
}

void Bookcase(int32_t p, const std::string& n) { BookshelfImpl(p, n); }

} // namespace

// Entry points for other source files, which cannot see the builders in the unnamed namespace.
// BuildSofa gives the three-seat version.
void BuildDiningTable(int32_t parent, const std::string& name) { DiningTableImpl(parent, name); }
void BuildDiningChair(int32_t parent, const std::string& name) { DiningChairImpl(parent, name); }
void BuildSofa(int32_t parent, const std::string& name) { Sofa3(parent, name); }
void BuildBookshelf(int32_t parent, const std::string& name) { Bookcase(parent, name); }

void AddFurniture(std::vector<PartEntry>& out) {
    const std::vector<PartEntry> parts = {
        {"Zore/01リビング/01ソファ", "3人掛けソファ", "ファブリック 幅2120", Sofa3},
        {"Zore/01リビング/01ソファ", "2人掛けソファ", "ファブリック 幅1560", Sofa2},
        {"Zore/01リビング/01ソファ", "革張りソファ", "本革 幅1600", LeatherSofa},
        {"Zore/01リビング/01ソファ", "1人掛けチェア", "ファブリック 幅960", Armchair},
        {"Zore/01リビング/01ソファ", "オットマン", "600角", Ottoman},
        {"Zore/01リビング/02テーブル", "センターテーブル", "オーク 1100×600", CentreTable},
        {"Zore/01リビング/02テーブル", "サイドテーブル", "大理石天板 φ450", SideTable},
        {"Zore/01リビング/03収納", "テレビボード", "ウォルナット 幅1800", TvBoard},
        {"Zore/01リビング/03収納", "本棚", "5段 幅900", Bookcase},
        {"Zore/01リビング/03収納", "飾り棚", "ガラス扉 幅900", DisplayCabinet},
        {"Zore/02ダイニング/01テーブル", "ダイニングテーブル", "ウォルナット 1400×800",
         DiningTableImpl},
        {"Zore/02ダイニング/01テーブル", "丸テーブル", "オーク φ1000", RoundTable},
        {"Zore/02ダイニング/02チェア", "ダイニングチェア", "座面ファブリック", DiningChairImpl},
        {"Zore/02ダイニング/02チェア", "ベンチ", "オーク 幅1300", Bench},
        {"Zore/02ダイニング/02チェア", "カウンタースツール", "座面高710", CounterStool},
        {"Zore/03寝室/01ベッド", "シングルベッド", "1000×2050", SingleBed},
        {"Zore/03寝室/01ベッド", "ダブルベッド", "1400×2050", DoubleBed},
        {"Zore/03寝室/02収納", "ナイトテーブル", "引出し付き", NightTable},
        {"Zore/03寝室/02収納", "チェスト", "4段 幅1000", Chest},
        {"Zore/03寝室/02収納", "ワードローブ", "両開き 幅1200", Wardrobe},
        {"Zore/03寝室/02収納", "ドレッサー", "ミラー付き", Dresser},
        {"Zore/04書斎", "デスク", "1200×600", Desk},
        {"Zore/04書斎", "オフィスチェア", "キャスター付き", OfficeChair},
    };
    // Appended, so rows already in the list stay ahead of these. The row order above is the order
    // in PartCatalogue.
    out.insert(out.end(), parts.begin(), parts.end());
}

} // namespace libmaker

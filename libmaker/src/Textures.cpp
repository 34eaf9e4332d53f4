// Textures drawn by rule. Every pattern repeats on the picture's side, and the noise that gives
// wood, stone and cloth their grain wraps round, so the pictures tile without a seam.
#include "libmaker/Materials.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace libmaker {

namespace {

// Computes square pictures pixel by pixel from formulas and lists them in a catalogue. Where a
// pattern needs chance it hashes pixel, tile or board numbers with a seed, so a rerun paints the
// same picture and the patterns share no changing state. Paint walks the picture and asks a small
// function for the colour at x, y. The pattern functions supply that function directly or through
// the shared builders for boards, tiles, weaves and carpet, and two fabrics recolour a finished
// weave. TextureCatalogue then ties the pattern functions to folders and names.
constexpr int N = kTextureSize;

// Channels run on the 0 to 255 scale but stay floats, so shading may push them past 255 on the
// way; Paint brings them back into range.
struct Rgb {
    float r, g, b;
};

// t = 0 gives a and t = 1 gives b. Nothing limits t here, so callers keep it between 0 and 1.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// The casts to unsigned make negative coordinates and overflowing products well defined: they wrap
// modulo 2^32. The shifts carry high bits down into the low ones, which Rand uses. Changing a
// constant redraws the patterns built on it.
uint32_t Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Uses the low 16 bits, so the result runs from 0 to 1 with both ends possible. Code that scales
// it to an index must allow for exactly 1.
float Rand(int x, int y, int seed) { return float(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

// Smooth value noise on a lattice of `cells` per side, wrapping at the picture's side.
float Noise(float x, float y, int cells, int seed) {
    // From here on positions count in lattice cells: the picture's full side spans `cells` of
    // them, so x = N lands on lattice point `cells`, which wraps to 0.
    const float fx = x * cells / N, fy = y * cells / N;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int i, int j) {
        // The second modulo handles negative indices, as C++ remainders keep the sign. With 4
        // cells, 4 becomes 0 and -1 becomes 3.
        return Rand(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
    };
    // Eases the blend so its slope is zero at both lattice points, which hides creases along cell
    // borders: 0.25 becomes about 0.16, while 0.5 stays 0.5.
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * s(tx);
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * s(tx);
    return a + (b - a) * s(ty);
}
// Adds three octaves, each twice as fine as the last and with its own seed. The weights sum to 1,
// so the result stays between 0 and 1, and whole multiples of `cells` keep every octave wrapping.
float Fractal(float x, float y, int cells, int seed) {
    return 0.55f * Noise(x, y, cells, seed) + 0.3f * Noise(x, y, cells * 2, seed + 1) +
           0.15f * Noise(x, y, cells * 4, seed + 2);
}

// Calls pixel(x, y) once for each pixel, row by row; the callable must return an Rgb.
template <typename F>
QImage Paint(F pixel) {
    QImage img(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const Rgb c = pixel(x, y);
            // qRgb keeps just the low eight bits of a channel, so an unclamped 259 would turn
            // almost black. WallpaperLinen reaches that: 236 at full roundness and fibre 1.1.
            img.setPixel(x, y,
                         qRgb(std::clamp(int(c.r), 0, 255), std::clamp(int(c.g), 0, 255),
                              std::clamp(int(c.b), 0, 255)));
        }
    return img;
}

// Floor boards running along y, `boards` across, each with its own shade and grain, and a dark
// joint between them; the butt joints are staggered from board to board.
QImage Boards(Rgb light, Rgb dark, int boards, int seed) {
    const int bw = N / boards;
    return Paint([=](int x, int y) {
        const int b = x / bw;
        const int shift = int(Rand(b, 0, seed) * N);
        // Sliding each board by its own shift moves its butt joint, drawn where yy is 0. The
        // modulo also covers a shift of exactly N, which Rand can give.
        const int yy = (y + shift) % N;
        // Doubling yy keeps the grain wrapping lengthwise: yy = N would land on lattice point 8,
        // which is 0 again on a lattice of 4. Adding b to the seed gives each board separate
        // grain.
        const float grain = Fractal(x * 0.25f + b * 31.0f, float(yy) * 2.0f, 4, seed + b);
        // The noise moves the sine's phase by up to 9 radians, bending straight stripes into wood
        // figure.
        const float stripes = 0.5f + 0.5f * std::sin((x % bw) * 0.9f + grain * 9.0f);
        // Runs from 0.25 to 1. A board with Rand 0.5 on a full stripe gets 0.25 + 0.25 + 0.25 =
        // 0.75, three quarters of the way from dark to light.
        const float tone = 0.25f + 0.5f * Rand(b, 1, seed) + 0.25f * stripes;
        Rgb c = Mix(dark, light, std::clamp(tone, 0.0f, 1.0f));
        if (x % bw == 0 || yy == 0)
            c = Scale(dark, 0.6f);
        return c;
    });
}

// Tiles of `count` per side with a grout line and a slight shade per tile.
QImage Tiles(Rgb face, Rgb grout, int count, float vary, int seed, float veins = 0) {
    const int t = N / count;
    return Paint([=](int x, int y) {
        // Grout covers the first two pixels of a tile on its left and top; the neighbouring tiles'
        // grout closes the other two sides.
        if (x % t < 2 || y % t < 2)
            return grout;
        const int i = x / t, j = y / t;
        // One random value darkens the whole tile, and noise lightens it locally by up to half of
        // vary. With vary 0.25 the factor lies between 0.75 and 1.125.
        const float k = 1.0f - vary * Rand(i, j, seed) + vary * 0.5f * Noise(x, y, 16, seed);
        Rgb c = Scale(face, k);
        if (veins > 0) {
            const float v = std::fabs(std::sin((x + y) * 0.05f + Fractal(x, y, 4, seed) * 12.0f));
            // The eighth power keeps veins thin: full strength where the sine crosses zero, about
            // 0.43 at v = 0.1 and almost nothing at 0.5. Since v comes from picture coordinates, a
            // vein runs on across tiles.
            c = Mix(c, Scale(face, 0.72f), veins * std::pow(1.0f - v, 8.0f));
        }
        return c;
    });
}

// A weave: warp and weft threads crossing in a twill or plain pattern.
QImage Weave(Rgb warp, Rgb weft, int thread, bool twill, int seed) {
    return Paint([=](int x, int y) {
        const int i = x / thread, j = y / thread;
        // Twill shows two warp crossings then two weft, moved by one each row, which makes the
        // diagonal; plain weave alternates like a chessboard.
        const bool over = twill ? ((i + j) % 4 < 2) : ((i + j) % 2 == 0);
        const float along = over ? float(y % thread) / thread : float(x % thread) / thread;
        // Darkens the thread to 0.75 where a crossing begins and brightens it to 1 in the middle,
        // so it looks rounded.
        const float round = 0.75f + 0.25f * std::sin(along * 3.14159f);
        const float fibre = 0.9f + 0.2f * Rand(x, y, seed);
        return Scale(over ? warp : weft, round * fibre);
    });
}

QImage Carpet(Rgb base, float loops, int seed) {
    return Paint([=](int x, int y) {
        float k = 0.8f + 0.3f * Fractal(x, y, 8, seed) + 0.15f * (Rand(x, y, seed) - 0.5f);
        // Darkens every other square of 4 by 4 pixels; CarpetLoop's 0.12 leaves those at 0.88 of
        // their brightness.
        if (loops > 0)
            k *= 1.0f - loops * (((x / 4) + (y / 4)) % 2);
        return Scale(base, k);
    });
}

QImage OakFloor() { return Boards({200, 160, 110}, {150, 110, 70}, 4, 1); }
QImage DarkFloor() { return Boards({115, 78, 52}, {70, 45, 30}, 4, 2); }
QImage MapleFloor() { return Boards({236, 214, 176}, {200, 172, 130}, 5, 3); }
QImage WalnutFloor() { return Boards({140, 96, 64}, {86, 56, 36}, 3, 4); }
QImage GreyOakFloor() { return Boards({178, 172, 160}, {128, 120, 110}, 4, 5); }

QImage HerringboneFloor() {
    const int L = N / 2, W = N / 8;
    return Paint([=](int x, int y) {
        // Blocks of L by W laid at right angles in a zig-zag, each a shade of its own.
        const int u = (x + y) % N, v = ((x - y) % N + N) % N;
        const int row = u / W, col = v / L;
        const bool turned = ((row / 2 + col) % 2) != 0;
        const int id = turned ? row * 7 + col * 3 : row * 5 + col * 11;
        const float tone = 0.55f + 0.35f * Rand(id, 0, 6) + 0.1f * Noise(x, y, 16, 6);
        Rgb c = Mix(Rgb{140, 98, 60}, Rgb{206, 162, 112}, std::clamp(tone, 0.0f, 1.0f));
        if (u % W == 0 || v % L == 0)
            c = {90, 62, 40};
        return c;
    });
}

QImage WhiteTile() { return Tiles({240, 240, 238}, {196, 196, 192}, 4, 0.05f, 7); }
QImage BlueTile() { return Tiles({110, 150, 210}, {225, 225, 225}, 8, 0.2f, 8); }
QImage TerracottaTile() { return Tiles({196, 104, 66}, {170, 160, 150}, 4, 0.25f, 9); }
QImage MarbleTile() { return Tiles({236, 234, 230}, {210, 208, 204}, 2, 0.04f, 10, 1.0f); }
QImage SlateTile() { return Tiles({78, 84, 90}, {50, 52, 56}, 4, 0.3f, 11, 0.4f); }

QImage DiamondTile() {
    return Paint([](int x, int y) {
        // Diamonds from the nearest of two offset lattices of centres.
        const float s = N / 4.0f, h = s * std::sqrt(3.0f);
        float best = 1e9f, second = 1e9f;
        int id = 0;
        for (int j = -1; j <= 4; ++j)
            for (int i = -1; i <= 3; ++i) {
                // Centres in a row stand 2s apart and odd rows shift by s. The test also holds for
                // row -1, whose remainder is -1 and not 0.
                const float cx = i * s * 1.5f * 2 / 1.5f + ((j % 2) ? s : 0);
                const float cy = j * h / 2;
                const float d = std::hypot(x - cx, y - cy);
                if (d < best) {
                    // The former nearest centre must move to second place before best is
                    // overwritten, or the joint test below would compare the wrong pair.
                    second = best;
                    best = d;
                    // Centres two columns apart lie 4s = N pixels apart, so taking i modulo 2
                    // gives the left and right edges the same shade.
                    id = (((i % 2) + 2) % 2) * 3 + (((j % 4) + 4) % 4);
                } else if (d < second) {
                    second = d;
                }
            }
        // The two distances are equal on the border between cells, so a small difference marks the
        // joint.
        if (second - best < 2.0f)
            return Rgb{205, 205, 200};
        const float k = 0.92f + 0.08f * Rand(id, 0, 12);
        return Scale(Rgb{232, 228, 218}, k);
    });
}

QImage CarpetBeige() { return Carpet({212, 196, 168}, 0, 13); }
QImage CarpetGrey() { return Carpet({130, 134, 140}, 0, 14); }
QImage CarpetLoop() { return Carpet({70, 96, 140}, 0.12f, 15); }

QImage Tatami() {
    return Paint([](int x, int y) {
        // Rush straw: fine rows across, each a little apart in shade.
        const float row = 0.85f + 0.15f * std::sin(y * 2.0f) + 0.08f * (Rand(0, y, 16) - 0.5f);
        const float fibre = 0.92f + 0.12f * Noise(x, y, 32, 17);
        return Scale(Rgb{196, 196, 132}, row * fibre);
    });
}

QImage Plaster() {
    return Paint([](int x, int y) {
        const float k = 0.93f + 0.07f * Fractal(x, y, 8, 18);
        return Scale(Rgb{240, 236, 226}, k);
    });
}

QImage Brick() {
    const int bh = N / 8, bl = N / 4;
    return Paint([=](int x, int y) {
        const int row = y / bh;
        // Odd rows slide by half a brick. The modulo lets a brick cut by the right edge continue
        // at the left with the same id, and so the same shade.
        const int xx = (x + (row % 2) * bl / 2) % N;
        if (y % bh < 2 || xx % bl < 2)
            return Rgb{200, 196, 186};
        // A row holds bricks 0 to 3, so steps of 16 keep ids apart: row 1, brick 3 is 19.
        const int id = row * 16 + xx / bl;
        const float k = 0.78f + 0.22f * Rand(id, 0, 19) + 0.1f * (Noise(x, y, 32, 19) - 0.5f);
        return Scale(Rgb{176, 78, 56}, k);
    });
}

QImage WallpaperStripe() {
    return Paint([](int x, int y) {
        const int band = x % (N / 4);
        Rgb c = band < N / 8 ? Rgb{232, 228, 216} : Rgb{214, 222, 214};
        if (band == N / 8 || band == 0)
            c = {196, 188, 160};
        return Scale(c, 0.97f + 0.03f * Noise(x, y, 32, 20));
    });
}

QImage WallpaperDots() {
    return Paint([](int x, int y) {
        const int g = N / 8;
        // Offsets are measured from the middle of the cell; odd columns are moved by half a cell
        // to stagger the dots.
        const int cx = (x % g) - g / 2, cy = ((y + ((x / g) % 2) * g / 2) % g) - g / 2;
        // Offsets 2, 2 give 8 and fall inside, 3, 0 give 9 and fall outside, so a dot is five
        // pixels across.
        const bool dot = cx * cx + cy * cy < 9;
        return dot ? Rgb{190, 150, 120} : Rgb{244, 238, 226};
    });
}

QImage WallpaperDamask() {
    return Paint([](int x, int y) {
        // A mirrored ornament of sine curves, drawn tone on tone.
        const float u = std::fabs(float(x % (N / 2)) - N / 4) / (N / 4);
        const float v = float(y % (N / 2)) / (N / 2);
        const float f = std::sin(u * 3.14159f * 2 + std::sin(v * 6.2832f) * 2) *
                        std::cos(v * 6.2832f + u * 3);
        const float k = f > 0.45f ? 0.86f : 1.0f;
        return Scale(Rgb{214, 204, 228}, k);
    });
}

QImage WallpaperLinen() { return Weave({236, 232, 222}, {224, 218, 204}, 2, false, 21); }

QImage StoneWall() {
    return Paint([](int x, int y) {
        // Irregular stones from a cellular pattern with joints where two cells meet.
        const int cells = 4;
        float best = 1e9f, second = 1e9f;
        int id = 0;
        for (int j = -1; j <= cells; ++j)
            for (int i = -1; i <= cells; ++i) {
                // Random offsets come from the wrapped cell but positions from the unwrapped one,
                // so the ring outside the picture repeats the stones of the opposite side and
                // joints meet across the edge.
                const int wi = (i + cells) % cells, wj = (j + cells) % cells;
                const float cx = (i + 0.2f + 0.6f * Rand(wi, wj, 22)) * N / cells;
                const float cy = (j + 0.2f + 0.6f * Rand(wi, wj, 23)) * N / cells;
                const float d = std::hypot(x - cx, y - cy);
                if (d < best) {
                    second = best;
                    best = d;
                    id = wj * cells + wi;
                } else if (d < second) {
                    second = d;
                }
            }
        if (second - best < 3.0f)
            return Rgb{96, 92, 86};
        const float k = 0.75f + 0.25f * Rand(id, 0, 24) + 0.15f * (Noise(x, y, 16, 25) - 0.5f);
        return Scale(Rgb{178, 168, 150}, k);
    });
}

QImage Concrete() {
    return Paint([](int x, int y) {
        float k = 0.86f + 0.14f * Fractal(x, y, 8, 26);
        // About one pixel in 200 passes this test.
        if (Rand(x, y, 27) > 0.995f)
            k *= 0.7f; // air holes
        return Scale(Rgb{176, 176, 172}, k);
    });
}

QImage WoodPanel() { return Boards({186, 140, 96}, {128, 88, 56}, 2, 28); }

QImage SubwayTile() {
    const int th = N / 8, tl = N / 4;
    return Paint([=](int x, int y) {
        const int row = y / th;
        const int xx = (x + (row % 2) * tl / 2) % N;
        if (y % th < 2 || xx % tl < 2)
            return Rgb{180, 180, 176};
        const float edge = std::min({float(y % th), float(th - y % th), float(xx % tl),
                                     float(tl - xx % tl)});
        // A bevel: 0.925 one pixel from the side, 0.95 at two, reaching 1 at four, so it meets the
        // flat face without a step.
        const float k = edge < 4 ? 0.9f + 0.025f * edge : 1.0f;
        return Scale(Rgb{236, 240, 238}, k);
    });
}

QImage FabricLinen() { return Weave({214, 204, 180}, {196, 186, 162}, 2, false, 29); }
QImage FabricDenim() { return Weave({58, 84, 130}, {196, 200, 210}, 2, true, 30); }
QImage FabricTweed() { return Weave({132, 112, 88}, {96, 84, 70}, 4, true, 31); }
QImage FabricCheck() {
    const QImage base = Weave({236, 232, 224}, {236, 232, 224}, 2, false, 32);
    QImage img = base;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const bool bx = (x / 16) % 2, by = (y / 16) % 2;
            const QColor c = base.pixelColor(x, y);
            // Where one band lies k is 0.7, which leaves about 0.49 of the red, 0.7 of the green
            // and 0.85 of the blue, so the cloth turns blue as it darkens.
            const float k = bx && by ? 0.45f : (bx || by) ? 0.7f : 1.0f;
            // Navy bands across and down: darker where they cross.
            img.setPixelColor(x, y, QColor(int(c.red() * k * k), int(c.green() * k),
                                           int(c.blue() * (0.5f + 0.5f * k))));
        }
    return img;
}
QImage FabricStripe() {
    const QImage base = Weave({230, 226, 214}, {224, 220, 208}, 2, false, 33);
    QImage img = base;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if ((x / 8) % 4 == 0) {
                const QColor c = base.pixelColor(x, y);
                // Multiplying before dividing matters in whole numbers: 230 * 40 / 255 is 36,
                // while 40 / 255 first would be 0.
                img.setPixelColor(x, y, QColor(c.red() * 40 / 255, c.green() * 70 / 255,
                                               c.blue() * 120 / 255));
            }
    return img;
}
QImage FabricVelvet() {
    return Paint([](int x, int y) {
        const float k = 0.75f + 0.3f * Fractal(x, y, 4, 34) + 0.05f * Rand(x, y, 35);
        return Scale(Rgb{150, 30, 44}, k);
    });
}

// The finishes the navigation's material entries look for, each on a tab of its own.
QImage CeilingBoard() { return Tiles({238, 236, 230}, {214, 212, 206}, 2, 0.03f, 40); }
QImage CeilingBoards() { return Boards({214, 182, 138}, {166, 130, 90}, 3, 41); }
QImage Siding() { return Boards({204, 202, 194}, {150, 148, 140}, 8, 42); }
QImage Stucco() {
    return Paint([](int x, int y) {
        const float k = 0.84f + 0.12f * Fractal(x, y, 16, 43) + 0.06f * Rand(x, y, 44);
        return Scale(Rgb{226, 210, 180}, k);
    });
}
QImage RoofTile() { return Tiles({92, 98, 108}, {58, 60, 68}, 4, 0.15f, 45); }
QImage ClayRoofTile() { return Tiles({192, 98, 62}, {140, 72, 50}, 4, 0.2f, 46); }
QImage Lawn() {
    return Paint([](int x, int y) {
        const float k = 0.7f + 0.3f * Fractal(x, y, 32, 47) + 0.15f * (Rand(x, y, 48) - 0.5f);
        return Scale(Rgb{86, 150, 64}, k);
    });
}
QImage Gravel() {
    return Paint([](int x, int y) {
        const float k = 0.6f + 0.4f * Noise(x, y, 48, 49) + 0.2f * (Rand(x, y, 50) - 0.5f);
        return Scale(Rgb{170, 164, 152}, k);
    });
}

} // namespace

// A tab's caption is its folder's name less the order number: the navigation's material entries
// (wallpaper, floors, ceilings, outer walls, roofs, paving) each look for theirs by its beginning.
const std::vector<TextureEntry>& TextureCatalogue() {
    // Built once, on the first call, and kept until the program ends, so the reference stays
    // valid. Some painters serve several entries: a change to Brick shows on wallpaper, outer wall
    // and paving alike. The library test rejects names with Latin letters or underscores and names
    // the system code page cannot hold.
    static const std::vector<TextureEntry> all = {
        {"01床材/01フローリング", "オーク", OakFloor},
        {"01床材/01フローリング", "ダークオーク", DarkFloor},
        {"01床材/01フローリング", "メープル", MapleFloor},
        {"01床材/01フローリング", "ウォールナット", WalnutFloor},
        {"01床材/01フローリング", "グレーオーク", GreyOakFloor},
        {"01床材/01フローリング", "ヘリンボーン", HerringboneFloor},
        {"01床材/02タイル", "白タイル", WhiteTile},
        {"01床材/02タイル", "青タイル", BlueTile},
        {"01床材/02タイル", "テラコッタ", TerracottaTile},
        {"01床材/02タイル", "大理石", MarbleTile},
        {"01床材/02タイル", "スレート", SlateTile},
        {"01床材/02タイル", "ダイヤ貼り", DiamondTile},
        {"01床材/03カーペット", "ベージュ", CarpetBeige},
        {"01床材/03カーペット", "グレー", CarpetGrey},
        {"01床材/03カーペット", "ループ", CarpetLoop},
        {"01床材/03カーペット", "畳", Tatami},
        {"02壁紙", "漆喰", Plaster},
        {"02壁紙", "レンガ", Brick},
        {"02壁紙/01クロス", "ストライプ", WallpaperStripe},
        {"02壁紙/01クロス", "ドット", WallpaperDots},
        {"02壁紙/01クロス", "ダマスク", WallpaperDamask},
        {"02壁紙/01クロス", "布目", WallpaperLinen},
        {"02壁紙/02石・木", "石積み", StoneWall},
        {"02壁紙/02石・木", "コンクリート", Concrete},
        {"02壁紙/02石・木", "板張り", WoodPanel},
        {"02壁紙/02石・木", "ボーダータイル", SubwayTile},
        {"03ファブリック", "リネン", FabricLinen, "布", "ナチュラル"},
        {"03ファブリック", "デニム", FabricDenim, "布", "カジュアル"},
        {"03ファブリック", "ツイード", FabricTweed, "布", "ナチュラル"},
        {"03ファブリック", "チェック", FabricCheck, "布", "カジュアル"},
        {"03ファブリック", "マリンストライプ", FabricStripe, "布", "カジュアル"},
        {"03ファブリック", "ベルベット", FabricVelvet, "布", "クラシック"},
        {"04天井材", "化粧ボード", CeilingBoard},
        {"04天井材", "板張り天井", CeilingBoards},
        {"04天井材", "漆喰天井", Plaster},
        {"05外壁材", "サイディング", Siding},
        {"05外壁材", "吹付け", Stucco},
        {"05外壁材", "外壁レンガ", Brick},
        {"06屋根材", "平板瓦", RoofTile},
        {"06屋根材", "洋瓦", ClayRoofTile},
        {"06屋根材", "スレート屋根", SlateTile},
        {"07敷材", "芝生", Lawn},
        {"07敷材", "砂利", Gravel},
        {"07敷材", "石畳", StoneWall},
        {"07敷材", "レンガ敷き", Brick},
    };
    return all;
}

const std::vector<std::pair<std::string, std::string>>& TextureTabCaptions() {
    // Keys must match the first part of the catalogue's folder strings exactly; a new top folder
    // there needs its caption here.
    static const std::vector<std::pair<std::string, std::string>> captions = {
        {"01床材", "床材"},     {"02壁紙", "壁紙"},     {"03ファブリック", "ファブリック"},
        {"04天井材", "天井材"}, {"05外壁材", "外壁材"}, {"06屋根材", "屋根材"},
        {"07敷材", "敷材"}};
    return captions;
}

} // namespace libmaker

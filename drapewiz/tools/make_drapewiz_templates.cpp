// Writes the curtain wizard's template parts and the two default windows into a data folder:
// "Wizard/Drapewiz/Template", "Box", "Lace", "Others" and "PARTS/Window".
#include "drapewiz/CrtDataList.h"
#include "drapewiz/CrtTemplates.h"

#include <kx3d/kx3d.h>
#include <tlos/paths.h>

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace drapewiz;

namespace {

struct Rgb {
    float r, g, b;
    float opacity = 1.0f;
};

// Returns the handle of a new colour on each call. The ambient share is 40 percent of the diffuse
// one, so a red of 0.5 gives 0.2.
int32_t MakeColor(const char* name, Rgb c) {
    const int32_t color = Kxi_CreateColor();
    KxColorInfo info{};
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        info.diffuse[i] = v[i];
        info.ambient[i] = v[i] * 0.4f;
        info.specular[i] = 0.1f;
    }
    info.opacity = c.opacity;
    info.highlight = 4.0f;
    Kxi_SetColor(color, &info, name);
    return color;
}

// Boxes fill their size: x and y centred on the position, z from it up.
void AddBox(int32_t model, KxVec3 at, KxVec3 size, int32_t color,
            int32_t kind = KX_SHAPE_BOX) {
    const int32_t shape = Kxi_CreateShape(model, kind);
    const KxVec3 rot{0, 0, 0};
    Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
    Kxi_SetShapeColor(model, shape, color);
    Kxi_FixShape(model, shape);
}

// Gives part and model the same name. The model handle goes out through the reference, replacing
// what the caller held, so each later AddBox lands in the newest part.
int32_t MakePart(int32_t parent, const char* name, int32_t& model) {
    const int32_t part = Kxi_CreateChildParts(parent);
    Kxi_SetPartsName(part, name);
    model = Kxi_CreateModel();
    Kxi_SetModelName(model, name);
    Kxi_AddModel(part, model);
    return part;
}

// A pleated panel over x0..x1: folds alternating in depth.
void AddPleats(int32_t model, float x0, float x1, float z0, float z1, int32_t color) {
    constexpr int kFolds = 8;
    // Over -500..500 a fold is 125 wide with the first centred at -437.5; a half panel of 500 gets
    // folds of 62.5.
    const float step = (x1 - x0) / kFolds;
    // Even folds span y -50..-20 and odd ones -30..0, so neighbours overlap by 10 in depth and the
    // panel stays within 50.
    for (int i = 0; i < kFolds; ++i)
        AddBox(model, {x0 + step * (i + 0.5f), i % 2 ? -15.0f : -35.0f, z0},
               {step, 30, z1 - z0}, color);
}

// Builds the curtain of one kind in a space 1000 wide and 1000 high, between y -50 and 0. The
// colour handles must come from the scene that holds the top part. An unlisted kind adds nothing.
void Body(int kind, int32_t top, int32_t fabric, int32_t metal) {
    int32_t m = -1;
    switch (kind) {
    case 0:
    case 1:
        // Each half is a child part of its own: side 0 covers x -500..0, side 1 covers 0..500.
        for (int side = 0; side < 2; ++side) {
            MakePart(top, side ? "右ドレープ" : "左ドレープ", m);
            AddPleats(m, side ? 0.0f : -500.0f, side ? 500.0f : 0.0f, 0, 1000, fabric);
            if (kind == 1)
                AddBox(m, {side ? 420.0f : -420.0f, -25, 450}, {170, 50, 40}, metal);
        }
        break;
    case 2:
        MakePart(top, "スタイルカーテン", m);
        // The panel hangs from 1000 down to 300, leaving the lowest 300 open.
        AddPleats(m, -500, 500, 300, 1000, fabric);
        break;
    case 10:
        // Each slat is a separate part at a pitch of 50; the last one starts at z 950.
        for (int i = 0; i < 20; ++i) {
            MakePart(top, "スラット", m);
            AddBox(m, {0, -25, i * 50.0f}, {1000, 50, 5}, fabric);
        }
        break;
    case 11:
        // The pitch is 1000 / 12, about 83.3, so louvres 70 wide leave gaps of about 13.3. The
        // half step centres the row on x 0.
        for (int i = 0; i < 12; ++i) {
            MakePart(top, "ルーバー", m);
            AddBox(m, {-500 + (i + 0.5f) * 1000 / 12.0f, -25, 0}, {70, 5, 1000}, fabric);
        }
        break;
    case 20:
    case 21:
        MakePart(top, "シェード", m);
        AddBox(m, {0, -10, 0}, {1000, 20, 1000}, fabric);
        // Counting from 1 keeps the bottom edge free: the bands start at z 180, 360, 540 and 720.
        // Kind 21 sets them 15 further out than kind 20.
        for (int i = 1; i < 5; ++i)
            AddBox(m, {0, kind == 21 ? -45.0f : -30.0f, i * 180.0f}, {1000, 10, 40}, fabric);
        break;
    case 30:
        MakePart(top, "スクリーン", m);
        // The cloth ends at 940, where the roller of 60 begins, for a total height of 1000.
        AddBox(m, {0, -25, 0}, {1000, 5, 940}, fabric);
        MakePart(top, "ローラー", m);
        AddBox(m, {0, -25, 940}, {1000, 50, 60}, metal);
        break;
    case 31:
        MakePart(top, "プリーツスクリーン", m);
        // Forty strips of 25 fill the 1000; their depths alternate and meet at y -25.
        for (int i = 0; i < 40; ++i)
            AddBox(m, {0, i % 2 ? -20.0f : -30.0f, i * 25.0f}, {1000, 10, 25}, fabric);
        break;
    default:
        break;
    }
}

// The default serves kind 31, so a new code needs a case here as well as in Body, or it is saved
// under that name.
const char* KindName(int kind) {
    switch (kind) {
    case 0: return "プリーツカーテン";
    case 1: return "プリーツカーテン(タッセル付き)";
    case 2: return "スタイルカーテン";
    case 10: return "ベネシャンブラインド";
    case 11: return "バーチカルブラインド";
    case 20: return "プレーンシェード";
    case 21: return "シャープシェード";
    case 30: return "ロールスクリーン";
    default: return "プリーツスクリーン";
    }
}

// One scene, one top part, written to `path`; false when the file cannot be written.
bool Write(const std::string& path, const char* name, const std::function<void(int32_t)>& fill) {
    // Each file gets its own engine session, and `fill` runs inside it. Create parts and colours
    // there and don't carry their handles over to another call.
    Kxi_Initialize();
    const int32_t top = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(top, name);
    fill(top);
    // The result is not checked here; a folder that could not be made shows up when saving fails.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    // The outcome is kept until after Kxi_Terminate, so the session is closed on failure too.
    const bool ok = Kxi_SaveFile(top, path.c_str(), "", 0, 3) >= 0;
    Kxi_Terminate();
    if (!ok)
        std::fprintf(stderr, "make_drapewiz_templates: cannot write %s\n", path.c_str());
    return ok;
}

// Makes a new colour in the current session, so call it from within a `fill` function.
int32_t Fabric() { return MakeColor("ファブリック", {0.78f, 0.70f, 0.58f}); }
int32_t Metal() { return MakeColor("アルミ", {0.75f, 0.75f, 0.78f}); }

bool WriteAll(const std::string& folder) {
    const std::string wizard = platform::JoinPath(folder, "Wizard/Drapewiz");
    bool ok = true;
    // `&=` does not short-circuit: after a failed file the remaining ones are still written, and
    // the result stays false.
    for (int kind : kKindCodes)
        ok &= Write(platform::JoinPath(wizard, TemplateFile(kind)), KindName(kind),
                    [kind](int32_t top) { Body(kind, top, Fabric(), Metal()); });
    ok &= Write(platform::JoinPath(wizard, kDefaultBoxFile), "カーテンボックス", [](int32_t top) {
        int32_t m = -1;
        MakePart(top, "ボックス", m);
        AddBox(m, {0, -25, 0}, {1000, 50, 1000}, MakeColor("白木", {0.86f, 0.80f, 0.68f}));
    });
    ok &= Write(platform::JoinPath(wizard, kDefaultRailFile), "カーテンレール", [](int32_t top) {
        int32_t m = -1;
        MakePart(top, "レール", m);
        AddBox(m, {0, -25, 0}, {1000, 50, 1000}, MakeColor("レール", {0.75f, 0.75f, 0.78f}),
               KX_SHAPE_CYLINDER);
    });
    ok &= Write(platform::JoinPath(wizard, kDefaultLaceFile), "レース", [](int32_t top) {
        int32_t m = -1;
        MakePart(top, "レース", m);
        AddPleats(m, -500, 500, 0, 1000, MakeColor("レース", {0.97f, 0.97f, 0.95f, 0.6f}));
    });
    ok &= Write(platform::JoinPath(wizard, kDefaultOthersFile), "操作コード", [](int32_t top) {
        int32_t m = -1;
        MakePart(top, "コード", m);
        AddBox(m, {0, -25, 0}, {1000, 50, 1000}, MakeColor("コード", {0.9f, 0.9f, 0.9f}),
               KX_SHAPE_CYLINDER);
    });
    // The default windows: a frame with two panes, 1000 by 1000 by 100.
    for (const char* window : {kFloorWindow, kWaistWindow})
        ok &= Write(platform::JoinPath(folder, std::string("PARTS/") + window), "窓",
                    [](int32_t top) {
                        int32_t m = -1;
                        MakePart(top, "サッシ", m);
                        const int32_t frame = MakeColor("サッシ", {0.55f, 0.56f, 0.58f});
                        const int32_t glass = MakeColor("ガラス", {0.7f, 0.85f, 0.9f, 0.3f});
                        // The frame spans y 0..100, on the other side of y 0 from the curtains.
                        // Bottom and top rails take z 0..40 and 960..1000 over the full width.
                        AddBox(m, {0, 50, 0}, {1000, 100, 40}, frame);
                        AddBox(m, {0, 50, 960}, {1000, 100, 40}, frame);
                        // The side posts stand between the rails, 40 + 920 = 960, and cover x
                        // -500..-460 and 460..500.
                        AddBox(m, {-480, 50, 40}, {40, 100, 920}, frame);
                        AddBox(m, {480, 50, 40}, {40, 100, 920}, frame);
                        // One thin sheet fills the opening of 920 by 920, centred in the frame's
                        // depth at y 46..54.
                        AddBox(m, {0, 50, 40}, {920, 8, 920}, glass);
                    });
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::printf("usage: make_drapewiz_templates DATA-FOLDER\n");
        return 0;
    }
    // The count is tested first, so argv[1] is read only when it exists. A folder name starting
    // with "-" is refused as an option.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make_drapewiz_templates DATA-FOLDER\n");
        return 2;
    }
    // Exit code 1 means at least one file could not be written; 2 is kept for wrong usage.
    return WriteAll(argv[1]) ? 0 : 1;
}

// The model builder on the shipped template parts: where the parts go for a window, and the
// colour undo list across rebuilds.
#include "drapewiz/AppState.h"
#include "drapewiz/CrtModelBuilder.h"
#include "drapewiz/CrtTemplates.h"
#include "drapewiz/EngineOps.h"

#include <kx3d/kx3d.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <string>

namespace drapewiz {
namespace {

struct Scene {
    Scene() {
        ResetApp();
        App().dataFolder = DRAPEWIZ_DATA;
        Kxi_Initialize();
    }
    ~Scene() {
        Kxi_Terminate();
        ResetApp();
    }
};

CrtBox Placed(int32_t part) {
    KxVec3 lo{}, hi{};
    EXPECT_GE(Kxi_GetPartsBoundary(part, 0, &lo), 0);
    EXPECT_GE(Kxi_GetPartsBoundary(part, 1, &hi), 0);
    return CrtBox{{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
}

void ExpectBox(const CrtBox& got, const CrtBox& want, const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.min[i], want.min[i], 0.5f) << "axis " << i;
        EXPECT_NEAR(got.max[i], want.max[i], 0.5f) << "axis " << i;
    }
}

void SetWindow(CCrtDataList& record, const char* window, double h, double w, double sill,
               double ceiling, double embed, int kind) {
    CCrtBaseData& set = record.sets[0];
    set.windowPath = window;
    set.height = h;
    set.width = w;
    set.depth = 100;
    set.sillHeight = sill;
    set.ceilingHeight = ceiling;
    set.embedDepth = embed;
    set.kindCode = kind;
}

// Every shipped file loads in this engine; a failure here means the file format moved on.
TEST(DrapewizTemplates, ShippedFilesLoad) {
    Scene scene;
    std::vector<std::string> files{kDefaultBoxFile, kDefaultLaceFile, kDefaultOthersFile};
    for (int kind : kKindCodes)
        files.push_back(TemplateFile(kind));
    for (const std::string& f : files) {
        const std::string path = GetWizardPath(f);
        EXPECT_GT(Kxi_LoadFile(0, path.c_str(), nullptr, 0, nullptr), 0)
            << path << ": regenerate with scripts/make-drapewiz-templates.sh";
    }
    EXPECT_EQ(TemplateFile(3), "");
    EXPECT_EQ(TemplateFile(21), "Template/Kind21.k3d");
}

TEST(DrapewizBuilder, PartsArePlacedToTheWindow) {
    struct Case {
        const char* name;
        double h, w, sill, ceiling, embed;
        int kind, mounting;
        bool box, lace, others;
        CrtBox body, window;
        float top;
    } cases[] = {
        // A floor window: the hem 10 off the floor, the top 100 above the frame.
        {"floor window", 2000, 1690, 0, 2400, 0, 0, 0, false, false, false,
         {{-995, -150, 10}, {995, -100, 2100}}, {{-845, 0, 0}, {845, 100, 2000}}, 2100},
        // Embedded into the ceiling: the top 150 above it.
        {"embedded", 2000, 1690, 0, 2400, 150, 1, 0, false, false, false,
         {{-995, -150, 10}, {995, -100, 2550}}, {{-845, 0, 0}, {845, 100, 2000}}, 2550},
        // The box takes the top 120; the body hangs under it.
        {"box", 2000, 1690, 0, 2400, 150, 0, 0, true, true, true,
         {{-995, -150, 10}, {995, -100, 2430}}, {{-845, 0, 0}, {845, 100, 2000}}, 2550},
        // A waist window: the curtain 150 below the sill, at most up to the ceiling.
        {"waist", 1100, 1690, 900, 2050, 0, 2, 0, false, false, false,
         {{-995, -150, 750}, {995, -100, 2050}}, {{-845, 0, 900}, {845, 100, 2000}}, 2050},
        // Ceiling mounting of a blind: sill to ceiling, 50 wide of the frame.
        {"ceiling blind", 1100, 1000, 900, 2400, 0, 10, 1, false, false, false,
         {{-550, -100, 900}, {550, -50, 2400}}, {{-500, 0, 900}, {500, 100, 2000}}, 2400},
        {"screen", 600, 500, 1200, 2400, 0, 30, 0, false, false, false,
         {{-300, -100, 1200}, {300, -50, 1850}}, {{-250, 0, 1200}, {250, 100, 1800}}, 1850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        CCrtDataList record;
        SetWindow(record, kWaistWindow, c.h, c.w, c.sill, c.ceiling, c.embed, c.kind);
        CCrtBaseData& set = record.sets[0];
        set.mounting = c.mounting;
        set.box = {c.box, -1, {-1, -1}, kDefaultBoxFile};
        set.lace = {c.lace, -1, kDefaultLaceFile};
        set.others = {c.others, {}, kDefaultOthersFile};
        CCrtModelBuilder builder(record);
        ASSERT_TRUE(builder.LoadWindowPart());
        builder.LoadTemplateParts(0);
        builder.BuildPreviewRoom(0);
        ASSERT_GT(builder.BodyPart(), 0);
        ExpectBox(Placed(builder.BodyPart()), c.body, "body");
        ExpectBox(Placed(builder.windowPart()), c.window, "window");
        const CrtLayout layout = LayoutCurtain(set, c.box, c.lace, c.others);
        EXPECT_FLOAT_EQ(layout.top, c.top);
        EXPECT_EQ(set.box.part > 0, c.box);
        EXPECT_EQ(set.lace.part > 0, c.lace);
        EXPECT_EQ(set.others.parts.size(), c.others ? 1u : 0u);
        if (c.box)
            ExpectBox(Placed(set.box.part), {{-1045, -200, 2430}, {1045, 0, 2550}}, "box");
        if (c.lace)
            ExpectBox(Placed(set.lace.part), {{-995, -90, 10}, {995, -80, 2430}}, "lace");
        // The room: floor under, ceiling over, the wall around the window's opening.
        for (int i = 1; i <= 3; ++i)
            EXPECT_GT(set.previewParts[i], 0);
        EXPECT_EQ(set.previewParts[0], builder.windowPart());
        EXPECT_NEAR(Placed(set.previewParts[1]).max[2], 0, 0.5f);
        EXPECT_NEAR(Placed(set.previewParts[2]).min[2], c.ceiling, 0.5f);
        EXPECT_NEAR(Placed(set.previewParts[3]).max[2], c.ceiling, 0.5f);
        // The curtain part holds everything that is saved.
        for (int32_t part : {builder.BodyPart(), set.box.part, set.lace.part})
            if (part > 0) {
                EXPECT_EQ(Kxi_GetParentPartsIndex(part), builder.CurtainPart());
            }
    }
}

// Removing an option part and re-sizing gives the body its room back; a new window size moves
// everything without a rebuild.
TEST(DrapewizBuilder, RecalcSizesRescales) {
    Scene scene;
    CCrtDataList record;
    SetWindow(record, kFloorWindow, 2000, 1690, 0, 2400, 150, 0);
    CCrtBaseData& set = record.sets[0];
    set.box = {true, -1, {-1, -1}, kDefaultBoxFile};
    CCrtModelBuilder builder(record);
    ASSERT_TRUE(builder.LoadWindowPart());
    builder.LoadTemplateParts(0);
    EXPECT_NEAR(Placed(builder.BodyPart()).max[2], 2430, 0.5f);
    Kxi_DeleteParts(set.box.part);
    set.box.part = -1;
    builder.RecalcSizes();
    EXPECT_NEAR(Placed(builder.BodyPart()).max[2], 2550, 0.5f);
    set.width = 2600;
    builder.RecalcSizes();
    ExpectBox(Placed(builder.BodyPart()), {{-1450, -150, 10}, {1450, -100, 2550}}, "wider");
    ExpectBox(Placed(builder.windowPart()), {{-1300, 0, 0}, {1300, 100, 2000}}, "window");
    // Stage 1 builds the box again once it is wanted.
    builder.BuildBodyStage1();
    EXPECT_GT(set.box.part, 0);
    EXPECT_NEAR(Placed(builder.BodyPart()).max[2], 2430, 0.5f);
}

std::string ColorFile(const std::string& name, float red) {
    const std::string path = platform::JoinPath(tltest::SandboxDir(), name + ".qwc");
    KxColorInfo info{};
    info.diffuse[0] = red;
    info.opacity = 1;
    EXPECT_GE(Kxi_SaveColorFile(path.c_str(), 0, &info, name.c_str()), 0);
    return path;
}

std::string ColorNameOf(int32_t part) {
    char name[260] = {};
    Kxi_GetColor(Kxi_GetPartsColor(part), nullptr, name);
    return name;
}

TEST(DrapewizBuilder, ColourUndoRedoAcrossRebuilds) {
    Scene scene;
    const std::string red = ColorFile("赤", 1), blue = ColorFile("青", 0.2f),
                      green = ColorFile("緑", 0.1f);
    CCrtDataList record;
    SetWindow(record, kFloorWindow, 2000, 1690, 0, 2400, 0, 0);
    CCrtBaseData& set = record.sets[0];
    CCrtModelBuilder builder(record);
    ASSERT_TRUE(builder.LoadWindowPart());
    builder.LoadTemplateParts(0);
    auto left = [&] { return Kxi_GetChildPartsIndex(builder.BodyPart(), 0); };
    auto right = [&] { return Kxi_GetChildPartsIndex(builder.BodyPart(), 1); };
    const std::string rightDefault = ColorNameOf(right());

    EXPECT_EQ(builder.ComponentOf(left()), 0);
    EXPECT_EQ(builder.ComponentOf(right()), 1);
    EXPECT_EQ(builder.ComponentOf(builder.windowPart()), -1);
    EXPECT_EQ(builder.ApplyColorAtPick(left(), 0, nullptr, {0, red}, 1), 1);
    EXPECT_EQ(builder.ApplyColorAtPick(left(), 0, nullptr, {0, blue}, 1), 1);
    EXPECT_EQ(ColorNameOf(left()), "青");
    EXPECT_EQ(ColorNameOf(right()), rightDefault);
    EXPECT_TRUE(CanUndoColor(set));
    EXPECT_FALSE(CanRedoColor(set));

    // What the colour page does for undo and redo: move the position, rebuild.
    --set.colUndoPos;
    builder.LoadTemplateParts(1);
    EXPECT_EQ(ColorNameOf(left()), "赤");
    EXPECT_TRUE(CanRedoColor(set));
    ++set.colUndoPos;
    builder.LoadTemplateParts(1);
    EXPECT_EQ(ColorNameOf(left()), "青");

    // A new colour after an undo drops the undone entry.
    --set.colUndoPos;
    builder.LoadTemplateParts(1);
    EXPECT_EQ(builder.ApplyColorAtPick(right(), 0, nullptr, {0, green}, 1), 1);
    ASSERT_EQ(set.colUndo.size(), 2u);
    EXPECT_EQ(set.colUndo[1].material.path, green);
    EXPECT_FALSE(CanRedoColor(set));
    builder.LoadTemplateParts(1);
    EXPECT_EQ(ColorNameOf(left()), "赤");
    EXPECT_EQ(ColorNameOf(right()), "緑");

    // Nothing applicable: a missing texture, a part outside the curtain; the list stays.
    EXPECT_EQ(builder.ApplyColorAtPick(left(), 0, nullptr, {1, "/no/such.jpg"}, 1), 1);
    EXPECT_EQ(builder.ApplyColorAtPick(builder.windowPart(), 0, nullptr, {0, red}, 1), 1);
    EXPECT_EQ(set.colUndo.size(), 2u);

    // Undo to the start gives the template's own colours back.
    set.colUndoPos = 0;
    builder.LoadTemplateParts(1);
    EXPECT_EQ(ColorNameOf(left()), rightDefault);
    EXPECT_FALSE(CanUndoColor(set));
}

TEST(DrapewizBuilder, CheckFunctionsBindOnce) {
    ASSERT_TRUE(BindEngineCheckFunctions());
    EXPECT_TRUE(BindEngineCheckFunctions());
    const EngineCheckFunctions& f = CheckFunctions();
    EXPECT_NE(f.Kxi_GetFileAttribute, nullptr);
    EXPECT_NE(f.Kxi_Terminate, nullptr);
    EXPECT_NE(f.Kxi_GetBoundaryFromFileEx, nullptr);
}

} // namespace
} // namespace drapewiz

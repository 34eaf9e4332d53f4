// Pictures on screen: decoded pixels behind the perspective pane, the background's fit modes,
// textures with their modulation bits, face-group textures and reflection maps.
#include "file_util.h"
#include "image_files.h"
#include "render_fixture.h"

#include <cstdlib>
#include <functional>

namespace {

using kxtest::BmpKind;
using kxtest::Picture;

Rgb RgbOf(uint32_t c) {
    return {(int)(c >> 16 & 0xFF), (int)(c >> 8 & 0xFF), (int)(c & 0xFF)};
}
// Compares each channel on its own, limit included, so a tolerance of 0 asks for equal colours.
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class Pictures : public Render {
protected:
    void SetUp() override {
        Render::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // here. dir then stays empty.
        if (IsSkipped())
            return;
        dir = kxtest::TestDir();
    }
    void TearDown() override {
        // The background is cleared while the base fixture has not yet been torn down. This runs
        // after a skipped SetUp too.
        Kxi_ClearBackImage();
        Render::TearDown();
    }
    // Returns the full path, ready to hand to the engine. It relies on dir from SetUp.
    std::string Write(const std::string& name, const std::string& data) {
        std::string path = dir + "/" + name;
        kxtest::Spit(path, data);
        return path;
    }
    // Green has to lead both other channels by more than 30, so shaded greens such as (0, 60, 0)
    // pass while white and greys fail.
    static bool IsGreenish(Rgb c) { return c.g > 50 && c.g > c.r + 30 && c.g > c.b + 30; }
    // A 1 m box with the picture laid on its front and back (projected along Y, once across).
    int32_t TexturedBox(const std::string& picture, int32_t modulation, int32_t colour) {
        int32_t part = ColouredBox(colour, {1000, 1000, 1000}, {0, 0, 0});
        // The texture goes on shape 0 of the part's model. Its settings and the assignment come
        // before the calculation that lays it on the shape. The caller deletes the returned part.
        int32_t m = Kxi_GetPartsModelIndex(part);
        int32_t t = Kxi_CreateTexture(picture.c_str());
        Kxi_SetTextureInfo(t, 0, 1, 1, 1, modulation, 0, 0);
        Kxi_SetShapeTexture(m, 0, t);
        Kxi_CalcShapeTexture(m, 0);
        return part;
    }
    std::string dir;
};

TEST_F(Pictures, EveryFormatShowsItsPixelsAtTheirOwnSize) {
    // Stripes wide enough that the lossy format keeps their middles.
    const Picture p = kxtest::Stripes(64, 16, {0xFF0000, 0x00FF00, 0x0000FF, 0x808080});
    struct Case {
        const char* name;
        std::string data;
        // Lossless files must match exactly. The 16 bit bitmap drops low bits: grey 128 is stored
        // as 16 of 31, which spreads back to about 132. The JPEG files get 12 for their lossy
        // coding.
        int tolerance;
    } cases[] = {
        {"a.bmp", kxtest::Bmp(p, BmpKind::Rgb24), 0},
        {"b.bmp", kxtest::Bmp(p, BmpKind::TopDown24), 0},
        {"c.bmp", kxtest::Bmp(p, BmpKind::Indexed8), 0},
        {"d.bmp", kxtest::Bmp(p, BmpKind::Indexed4), 0},
        {"e.bmp", kxtest::Bmp(p, BmpKind::Rle8), 0},
        {"f.bmp", kxtest::Bmp(p, BmpKind::Rgb565), 8},
        {"g.bmp", kxtest::Bmp(p, BmpKind::Argb32), 0},
        {"h.png", kxtest::Png(p), 0},
        {"i.jpg", kxtest::Jpeg(p), 12},
        {"progressive.jpg", kxtest::Jpeg(p, true), 12},
        {"j.gif", kxtest::Gif(p, false), 0},
        {"k.gif", kxtest::Gif(p, true), 0},
        {"l.ktb", kxtest::Ktb(p), 0},
    };
    // The pane is exactly as large as the picture, so in fit mode 0 picture pixel (x, y) is pane
    // pixel (x, y).
    ASSERT_EQ(Kxi_SetScreenSize(3, p.w, p.h), 0);
    // White is none of the stripe colours, so a picture that fails to appear cannot pass.
    Kxi_SetBackColor(3, 0xFFFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.data);
        ASSERT_EQ(Kxi_SetBackImage(path.c_str()), 0);
        ASSERT_EQ(Kxi_SetBackInfo(1, 0, path.c_str()), 0);
        ASSERT_EQ(Kxi_Draw(3), 0);
        int bad = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                // Each stripe is 64 / 4 = 16 pixels wide. With a tolerance, only its columns 3 to
                // 12 are compared, which includes the 16 bit bitmap.
                int inStripe = x % 16; // the lossy formats blur the stripe edges
                if (c.tolerance > 0 && (inStripe < 3 || inStripe > 12))
                    continue;
                // bad goes up only on a mismatch. All mismatches are counted, but just the first
                // three are printed.
                if (!Near(Pixel(3, x, y), RgbOf(p.At(x, y)), c.tolerance) && bad++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << Pixel(3, x, y);
            }
        EXPECT_EQ(bad, 0);
    }
}

TEST_F(Pictures, BackImageAppearsAtItsFit) {
    // Four stripes red, green, blue, yellow in a 40 x 20 picture, behind a 160 x 160 pane.
    std::string path = Write(
        "back.bmp", kxtest::Bmp(kxtest::Stripes(40, 20, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00}),
                                BmpKind::Rgb24));
    const uint32_t bg = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, Y = 0xFFFF00;
    // This size gives whole scales: 160 / 40 = 4 across and 160 / 20 = 8 down. Fitting takes the
    // smaller, covering the larger.
    ASSERT_EQ(Kxi_SetScreenSize(3, 160, 160), 0);
    Kxi_SetBackColor(3, (int32_t)bg);
    struct Spot {
        int x, y;
        uint32_t want;
    };
    // The probes keep clear of the stripe seams. When covering, 80 pixels are cut off on each
    // side, so pane x 75 is picture column 155 / 8 = 19.4, still green, and x 85 is column 20.6,
    // already blue.
    struct Case {
        int mode;
        std::vector<Spot> probes;
    } cases[] = {
        // as it is, in the middle: x 60..99, y 70..89
        {0, {{5, 5, bg}, {65, 80, R}, {75, 80, G}, {95, 80, Y}, {80, 65, bg}, {80, 95, bg}}},
        // stretched over the pane
        {1, {{5, 5, R}, {155, 5, Y}, {5, 155, R}, {155, 155, Y}, {70, 80, G}}},
        // as large as fits: 160 x 80 at y 40..119
        {2, {{5, 5, bg}, {5, 80, R}, {155, 80, Y}, {5, 155, bg}, {70, 45, G}}},
        // covering: 320 x 160, so only the green and blue middle shows
        {3, {{5, 5, G}, {155, 155, B}, {75, 80, G}, {85, 80, B}}},
    };
    // The picture is set once; the cases then change only the fit, passing the same path.
    ASSERT_EQ(Kxi_SetBackImage(path.c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(Kxi_SetBackInfo(1, c.mode, path.c_str()), 0);
        ASSERT_EQ(Kxi_Draw(3), 0);
        for (const Spot& p : c.probes)
            EXPECT_TRUE(Near(Pixel(3, p.x, p.y), RgbOf(p.want), 2))
                << "at " << p.x << "," << p.y << ": " << Pixel(3, p.x, p.y);
    }
    // Only the perspective pane has the picture, and kind 0 shows the colour again.
    ASSERT_EQ(Kxi_Draw(0), 0);
    // The last fit was the covering one, so a picture in this pane would reach its corner too.
    EXPECT_TRUE(IsWhite(Probe(0, 0.02, 0.02)));
    // Fit 1 would put red at (5, 5), as its probes above show, so the background colour there
    // proves the picture is off.
    Kxi_SetBackInfo(0, 1, path.c_str());
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_TRUE(Near(Pixel(3, 5, 5), RgbOf(bg), 2));
}

TEST_F(Pictures, TexturedBoxShowsThePictureByItsModulation) {
    // Left half red and right half blue; a black and white one for the clear pixels.
    const std::string redBlue =
        Write("rb.bmp", kxtest::Bmp(kxtest::Stripes(8, 8, {0xFF0000, 0x0000FF}), BmpKind::Rgb24));
    const std::string blackWhite =
        Write("bw.bmp", kxtest::Bmp(kxtest::Stripes(8, 8, {0x000000, 0xFFFFFF}), BmpKind::Rgb24));
    struct Case {
        const char* what;
        // Refers to the strings above, which outlive the table.
        const std::string& picture;
        int32_t modulation, textureMode;
        // Each case brings its own test, as some want an exact colour and others only a hue.
        std::function<bool(Rgb)> left, right;
    } cases[] = {
        {"unlit: the picture's own colours", redBlue, 0, 1,
         [](Rgb c) {
             return Near(c, {255, 0, 0}, 3);
         },
         [](Rgb c) {
             return Near(c, {0, 0, 255}, 3);
         }},
        {"lit: shaded, still red and blue", redBlue, 1, 1,
         [](Rgb c) {
             // Being exactly full red is ruled out, since that is what the unlit case gives. Blue
             // is judged likewise.
             return IsRed(c) && !Near(c, {255, 0, 0}, 3);
         },
         [](Rgb c) {
             return IsBlue(c) && !Near(c, {0, 0, 255}, 3);
         }},
        {"textures off: the box's colour", redBlue, 0, 0, [&](Rgb c) { return IsGreenish(c); },
         [&](Rgb c) { return IsGreenish(c); }},
        {"black is clear: the background shows", blackWhite, 2, 1,
         [](Rgb c) {
             // Magenta is the pane's background, set in the loop. Neither the box nor the pictures
             // have it, so seeing it means looking through the box.
             return Near(c, {255, 0, 255}, 3);
         },
         [](Rgb c) {
             return Near(c, {255, 255, 255}, 3);
         }},
        {"sticker: the box's colour shows", blackWhite, 6, 1, [&](Rgb c) { return IsGreenish(c); },
         [](Rgb c) {
             return Near(c, {255, 255, 255}, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_SetBackColor(0, 0xFF00FF);
        Kxi_SetTextureMode(c.textureMode);
        // The box itself is green, so a greenish probe means its own colour shows instead of the
        // picture.
        int32_t box = TexturedBox(c.picture, c.modulation, Colour(0, 1, 0));
        ASSERT_EQ(Kxi_Draw(0), 0);
        // Deleted straight after drawing, so that the next case has only its own box. The probes
        // below still look at the image drawn with it.
        Kxi_DeleteParts(box);
        // The box spans x 50..149 of the 200-pixel front pane.
        Rgb l = Probe(0, 0.4, 0.5), r = Probe(0, 0.6, 0.5);
        // The probes lie at x 80 and 120, on either side of the box's middle at 100, one in each
        // stripe.
        EXPECT_TRUE(c.left(l)) << l;
        EXPECT_TRUE(c.right(r)) << r;
    }
    // The texture mode outlasts a case, so it is put back after the last one.
    Kxi_SetTextureMode(1);
}

TEST_F(Pictures, LitTexturesGlowWithTheTexturesEmission) {
    const std::string redBlue = Write(
        "rb.bmp", kxtest::Bmp(kxtest::Stripes(8, 8, {0xFF0000, 0x0000FF}), BmpKind::Rgb24));
    Kxi_TurnLights(0); // only the glow lights the box
    // With the lights off, emission 0 must leave the box black and emission 1 must give the
    // picture's own colours.
    struct Case {
        float emission;
        Rgb left, right;
    } cases[] = {{0, {0, 0, 0}, {0, 0, 0}}, {1, {255, 0, 0}, {0, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emission);
        int32_t box = TexturedBox(redBlue, 1, Colour(0, 1, 0));
        // TexturedBox returns only the part, so the texture is looked up through shape 0 of its
        // model.
        int32_t t = Kxi_GetShapeTexture(Kxi_GetPartsModelIndex(box), 0);
        const float zero[3] = {0, 0, 0}, glow[3] = {c.emission, c.emission, c.emission};
        // Specular is zero, which leaves emission as the only value that differs between the
        // cases.
        Kxi_SetTextureSpecularEmission(t, zero, glow, 0.3f);
        ASSERT_EQ(Kxi_Draw(0), 0);
        Kxi_DeleteParts(box);
        EXPECT_TRUE(Near(Probe(0, 0.4, 0.5), c.left, 3)) << Probe(0, 0.4, 0.5);
        EXPECT_TRUE(Near(Probe(0, 0.6, 0.5), c.right, 3)) << Probe(0, 0.6, 0.5);
    }
    Kxi_TurnLights(1);
}

TEST_F(Pictures, FaceGroupTexturesOverrideTheShapes) {
    // One colour fills the whole picture, so the probe does not depend on how it is laid on a
    // face.
    const std::string red =
        Write("r.bmp", kxtest::Bmp(kxtest::Stripes(4, 4, {0xFF0000}), BmpKind::Rgb24));
    const std::string blue =
        Write("b.bmp", kxtest::Bmp(kxtest::Stripes(4, 4, {0x0000FF}), BmpKind::Rgb24));
    int32_t part = ColouredBox(Colour(1, 1, 1), {1000, 1000, 1000}, {0, 0, 0});
    int32_t m = Kxi_GetPartsModelIndex(part);
    int32_t tr = Kxi_CreateTexture(red.c_str()), tb = Kxi_CreateTexture(blue.c_str());
    // Modulation 0 is the unlit kind, which allows checking for nearly exact colours.
    for (int32_t t : {tr, tb})
        Kxi_SetTextureInfo(t, 0, 1, 1, 1, 0, 0, 0);
    Kxi_SetShapeTexture(m, 0, tr);
    Kxi_CalcShapeTexture(m, 0);
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_TRUE(Near(Probe(0, 0.5, 0.5), {255, 0, 0}, 3));
    // Only the face groups that face the front pane turn blue.
    int32_t groups = Kxi_GetPrimitiveListNum(m, 0);
    // With a single group, a group's texture could not be told from one on the whole shape.
    ASSERT_GT(groups, 1);
    int blueGroups = 0;
    for (int32_t g = 0; g < groups; ++g) {
        Kxi_SetPrimitiveTexture(m, 0, g, tb);
        Kxi_CalcPrimitiveTexture(m, 0, g);
        ASSERT_EQ(Kxi_Draw(0), 0);
        if (Near(Probe(0, 0.5, 0.5), {0, 0, 255}, 3))
            ++blueGroups;
        // Takes the blue off again and lays the shape's red anew. Otherwise the front group would
        // stay blue and be counted again for the groups after it.
        Kxi_RemovePrimitiveTexture(m, 0, g);
        Kxi_CalcShapeTexture(m, 0);
    }
    // The probe sees one point in the middle of the front pane, and just one group covers it.
    EXPECT_EQ(blueGroups, 1);
}

TEST_F(Pictures, ReflectionMapShowsOnMirrorsInThePerspectiveView) {
    const std::string green =
        Write("env.bmp", kxtest::Bmp(kxtest::Stripes(16, 8, {0x00FF00}), BmpKind::Rgb24));
    // The first case has everything a reflection needs; each other case takes one thing away.
    struct Case {
        float reflection;
        bool withMap;
        int pane;
        bool greenish;
    } cases[] = {
        {1.0f, true, 3, true},
        {0.0f, true, 3, false},  // no mirror, no reflection
        {1.0f, false, 3, false}, // no map
        {1.0f, true, 0, false},  // the elevations show none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reflection << c.withMap << c.pane);
        KxColorInfo info{};
        // The colour is grey, with equal channels, so a lead of green does not come from the box
        // itself.
        for (int i = 0; i < 3; ++i)
            info.diffuse[i] = info.ambient[i] = 0.8f;
        info.opacity = 1;
        info.reflection = c.reflection;
        // The flag follows the amount, so the case without reflection turns both off.
        info.mirrorFlag = c.reflection > 0;
        int32_t colour = Kxi_CreateColor();
        Kxi_SetColor(colour, &info, "mirror");
        int32_t part = ColouredBox(colour, {1000, 1000, 1000}, {0, 0, 0});
        // The map on the parent reaches the box below it.
        int32_t parent = Kxi_CreateChildParts(0);
        Kxi_MoveParts(part, parent);
        // The map is set on the parent, never on the box, so a green box shows that it is passed
        // down.
        if (c.withMap)
            Kxi_SetEnvironmentMap(parent, Kxi_CreateTexture(green.c_str()), 0);
        ASSERT_EQ(Kxi_Draw(c.pane), 0);
        Kxi_DeleteParts(parent);
        Rgb px = Probe(c.pane, 0.5, 0.5);
        EXPECT_EQ(IsGreenish(px), c.greenish) << px;
    }
}

} // namespace

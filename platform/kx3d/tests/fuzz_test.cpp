// Every file reader of the engine over mutated copies of valid files: a bad file gives a
// negative status and leaves the scene as it was; the sanitizers catch any overrun.
#include "file_util.h"
#include "image_files.h"
#include "kx3d_fixture.h"

#include "../src/files/files.h"
#include "scriptobj/scriptobj.h"

#include <functional>
#include <random>

namespace {

// Counted per reader, not per test: Pictures runs six readers and so tries 9000 mutated files.
constexpr int kIterations = 1500;

// Applies one to four random edits to a copy of the seed. All randomness comes from the caller's
// generator, so successive calls continue one sequence. The result can be empty, and it can still
// be a valid file.
std::string Mutate(const std::string& seed, std::mt19937& rng) {
    std::string s = seed;
    // Gives an index from 0 to n - 1, or 0 when n is 0.
    auto pick = [&](size_t n) {
        return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0;
    };
    int edits = 1 + (int)pick(4);
    // A cut or a removal can empty the string, and the edits below index into it, so the loop ends
    // there.
    for (int e = 0; e < edits && !s.empty(); ++e) {
        switch (pick(5)) {
        case 0: // flip a byte
            // The mask is 1 to 255, never 0, so this edit does change the byte.
            s[pick(s.size())] ^= (char)(1 + pick(255));
            break;
        case 1: // cut the file short
            s.resize(pick(s.size()));
            break;
        case 2: { // a length or count turned huge or negative
            // The four bytes are 0x7fffffff in little-endian order. They land at any offset, so a
            // field that starts one byte earlier gets ff as its three upper bytes and turns
            // negative.
            size_t at = pick(s.size());
            const char big[4] = {'\xff', '\xff', '\xff', '\x7f'};
            // Near the end fewer than four bytes are replaced but four are still written, so the
            // string can grow: with size 10 and at 8, two bytes go and the size becomes 12.
            s.replace(at, std::min<size_t>(4, s.size() - at), big, 4);
            break;
        }
        case 3: // bytes inserted
            s.insert(pick(s.size()), std::string(1 + pick(8), (char)pick(256)));
            break;
        default: // a stretch removed
            // The start is inside the string, and erase clips a count that runs past the end.
            s.erase(pick(s.size()), 1 + pick(16));
            break;
        }
    }
    return s;
}

// One file reader under test. seed builds a valid file's bytes through the running engine where it
// needs to, and returns an empty string on failure. load reads the file at path and returns a
// negative status when it refuses it.
struct Reader {
    const char* name;
    std::function<std::string()> seed;
    std::function<int32_t(const std::string& path)> load;
};

class EngineFuzz : public Engine {
protected:
    // Checks that the valid file loads, then feeds the reader mutated copies, each in a freshly
    // started engine. A mutated file may load; only a refused one must leave the scene unchanged.
    // The engine is left initialised at the end, so the next Run in the same test can build its
    // seed. A failed ASSERT leaves this function only, not the calling test.
    void Run(const Reader& r) {
        SCOPED_TRACE(r.name);
        const std::string dir = kxtest::TestDir(), path = dir + "/input";
        // Many seeds call TestDir themselves, which empties this same folder, so the input file is
        // written only after the seed is built.
        const std::string seed = r.seed();
        ASSERT_FALSE(seed.empty());
        kxtest::Spit(path, seed);
        ASSERT_GE(r.load(path), 0) << "the valid file must load";
        // The fixed seed makes a failing iteration come back when the same build runs again.
        std::mt19937 rng(20261218);
        int failures = 0;
        for (int i = 0; i < kIterations; ++i) {
            // The restart drops what the previous file loaded, including the valid one before the
            // loop, so parts don't pile up from one iteration to the next.
            Kxi_Terminate();
            Kxi_Initialize();
            // The named part is the witness: after a refused file both the part count and this
            // name must be as they were here.
            int32_t keep = Kxi_CreateChildParts(0);
            Kxi_SetPartsName(keep, "keep");
            int32_t parts = Kxi_GetPartsNum();
            kxtest::Spit(path, Mutate(seed, rng));
            if (r.load(path) < 0) {
                ++failures;
                EXPECT_EQ(Kxi_GetPartsNum(), parts);
                EXPECT_EQ(PartName(keep), "keep");
            }
        }
        // A reader that accepted all the mutated files would never reach the checks above, and the
        // test would pass without testing anything.
        EXPECT_GT(failures, 0) << "mutations must be noticed";
    }
};

// Builds a small scene with two shapes, a data block, a texture and a view, and saves it over a
// picture file. The 70 given to the save equals the size of TinyBmp, and the model load passes the
// same number, so the three must change together.
std::string ModelSeed() {
    const std::string dir = kxtest::TestDir(), path = dir + "/seed.k3d";
    kxtest::Spit(path, kxtest::TinyBmp());
    int32_t m;
    int32_t p = Kxi_CreateChildParts(0);
    m = Kxi_CreateModel();
    Kxi_AddModel(p, m);
    Kxi_CreateShape(m, KX_SHAPE_SPHERE);
    Kxi_CreateShape(m, KX_SHAPE_EXTRUSION);
    Kxi_SetPartsExtendBlockDataEx(p, 321, "abc", 3);
    Kxi_CreateTexture((dir + "/wood.bmp").c_str());
    Kxi_CreateView(1);
    // The trailer added below would make even a failed save look non-empty, so the failure has to
    // be returned as an empty string here.
    if (Kxi_SaveFile(0, path.c_str(), "seed", 70, 3) != 0)
        return "";
    // The valid file must load with these extra bytes behind the saved data.
    return kxtest::Slurp(path) + "\x89PNG trailer";
}

// Writes the same scene as text or as binary, with at least one object of each kind used here, so
// that mutations reach many parts of the script reader.
std::string ScriptSeed(bool binary) {
    using namespace scriptobj;
    QWScene scene;
    QWFrame root, child;
    root.SetName("root");
    QWMesh mesh;
    for (int i = 0; i < 4; ++i) {
        // The four corners are (0,0,0), (1,0,1), (0,1,2) and (1,1,3). The triangles 0 1 2 and 1 3
        // 2 below share the edge between corners 1 and 2 and cover the square.
        mesh.AddVertex((float)(i & 1), (float)(i >> 1), (float)i);
        mesh.AddTexCoord((float)i, 0.5f);
    }
    mesh.SetTextureIndex(0);
    const uint16_t f[3] = {0, 1, 2}, g[3] = {1, 3, 2};
    mesh.AddNormal(0, 0, 1);
    mesh.AddPolygon(3, f, f);
    mesh.AddPolygon(3, g, g);
    root.AddShape(mesh);
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    pull.AddVertex(1, 0, 0);
    pull.AddVertex(1, 1, 1);
    child.AddShape(pull);
    // The pull goes in a second time with a texture index and a mapping kind, so the script holds
    // both a plain and a textured one.
    pull.SetTextureIndex(0);
    pull.mappingKind = 'C';
    child.AddShape(pull);
    child.SetBlock(300, "blk");
    QWActionUnit motion;
    QWActionParam key;
    motion.AddParam(key);
    motion.AddParam(key);
    motion.SetText(11, "s.wav");
    child.SetAction(&motion);
    root.AddChild(child);
    scene.SetRootFrame(root);
    QWMaterial c;
    scene.AddColor(c);
    QWTexture t;
    t.imageFile.SetText("t.bmp");
    scene.AddTexture(t);
    QWLight l;
    scene.AddLight(l);
    QWViewpoint v;
    scene.AddViewpoint(v);
    QWBackground b;
    b.imageFile.SetText("b.bmp");
    scene.AddBackground(b);
    QWWalkPath w;
    w.keys.resize(2);
    scene.AddWalkPath(w);
    QWSensorUnit sensor;
    scene.AddSensor(sensor);
    QWMemoryStream out(binary);
    scene.Write(out);
    return out.bytes();
}

// Creates no part itself: the script is loaded under the index that Kxi_GetTopPartsIndex returns
// at that moment.
int32_t LoadScriptUnderNewPart(const std::string& path) {
    return Kxi_LoadScript(Kxi_GetTopPartsIndex(), path.c_str(), 0);
}

} // namespace

TEST_F(EngineFuzz, ModelFiles) {
    Run({"model", ModelSeed,
         [](const std::string& p) { return Kxi_LoadFile(-1, p.c_str(), nullptr, 70, nullptr); }});
    // The header queries read the same bytes by another path.
    Run({"model header", ModelSeed, [](const std::string& p) {
             KxVec3 a, b, c, d;
             // The status is kept before the block is closed, so that Run sees the result of the
             // query and not of the close.
             int32_t rc = Kxi_GetBoundaryFromFileEx(p.c_str(), &a, &b, &c, &d);
             Kxi_CloseExtendBlock();
             return rc;
         }});
}

TEST_F(EngineFuzz, RenderScenes) {
    Run({"render scene",
         [] {
             const std::string path = kxtest::TestDir() + "/seed.qwb";
             int32_t level = Kxi_CreateChildParts(0);
             int32_t m = Kxi_CreateModel();
             Kxi_AddModel(Kxi_CreateChildParts(level), m);
             Kxi_CreateShape(m, KX_SHAPE_CYLINDER);
             return Kxi_RaytraceFileOut(level, path.c_str(), 64, 48) == 0 ? kxtest::Slurp(path)
                                                                          : std::string();
         },
         [](const std::string& p) {
             // The scene is read into a local object that is dropped after each try.
             kx::files::RenderScene scene;
             return kx::files::ReadRenderScene(p, scene);
         }});
}

TEST_F(EngineFuzz, Scripts) {
    Run({"text script", [] { return ScriptSeed(false); }, LoadScriptUnderNewPart});
    Run({"binary script", [] { return ScriptSeed(true); }, LoadScriptUnderNewPart});
}

TEST_F(EngineFuzz, LightSetsAndColourFiles) {
    Run({"light set",
         [] {
             const std::string path = kxtest::TestDir() + "/seed.klt";
             Kxi_CreateLight();
             return Kxi_SaveLightFile(path.c_str(), -1, 1) == 0 ? kxtest::Slurp(path)
                                                                : std::string();
         },
         [](const std::string& p) { return Kxi_LoadLightFile(p.c_str(), -1, 1); }});
    Run({"colour file",
         [] {
             const std::string path = kxtest::TestDir() + "/seed.qwc";
             // The picture comes first, as in ModelSeed: the 70 passed to the save and the load is
             // its size.
             kxtest::Spit(path, kxtest::TinyBmp());
             KxColorInfo c{};
             return Kxi_SaveColorFile(path.c_str(), 70, &c, "name") == 0 ? kxtest::Slurp(path)
                                                                         : std::string();
         },
         [](const std::string& p) {
             KxColorInfo c;
             char name[KX_TEXT_CAPACITY];
             return Kxi_LoadColorFile(p.c_str(), 70, &c, name);
         }});
}

TEST_F(EngineFuzz, Dxf) {
    Run({"dxf",
         [] {
             // The text is pairs of lines, a group code and its value. Block B holds a face and an
             // insert of B itself, so the reader has to end that recursion for the valid file to
             // load. Block C inserts B scaled, rotated by 30 degrees and in two columns 3 apart.
             // The entities add closed polylines with bulges and thickness, a polyface mesh whose
             // face has a negative index (-2, a hidden edge), and a 2 by 2 mesh with its four
             // vertices.
             return std::string("0\nSECTION\n2\nBLOCKS\n"
                                "0\nBLOCK\n2\nB\n10\n1\n20\n0\n30\n0\n"
                                "0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                                "12\n1\n22\n1\n32\n0\n"
                                "0\nINSERT\n2\nB\n10\n2\n0\nENDBLK\n"
                                "0\nBLOCK\n2\nC\n0\nINSERT\n2\nB\n41\n2\n50\n30\n70\n2\n"
                                "44\n3\n230\n-1\n0\nENDBLK\n0\nENDSEC\n"
                                "0\nSECTION\n2\nENTITIES\n"
                                "0\nINSERT\n2\nC\n10\n5\n"
                                "0\nLWPOLYLINE\n70\n1\n39\n1\n10\n0\n20\n0\n42\n0.5\n"
                                "10\n3\n20\n0\n42\n-2\n10\n3\n20\n3\n"
                                "0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                                "12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n"
                                "0\nPOLYLINE\n70\n64\n"
                                "0\nVERTEX\n10\n0\n20\n0\n30\n5\n70\n192\n"
                                "0\nVERTEX\n10\n1\n20\n0\n30\n5\n70\n192\n"
                                "0\nVERTEX\n10\n0\n20\n1\n30\n5\n70\n192\n"
                                "0\nVERTEX\n70\n128\n71\n1\n72\n-2\n73\n3\n0\nSEQEND\n"
                                "0\nPOLYLINE\n70\n16\n71\n2\n72\n2\n"
                                "0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n"
                                "0\nVERTEX\n10\n0\n20\n1\n0\nVERTEX\n10\n1\n20\n1\n30\n1\n"
                                "0\nSEQEND\n"
                                "0\nLWPOLYLINE\n70\n1\n39\n2\n10\n0\n20\n0\n10\n4\n20\n0\n"
                                "0\nENDSEC\n0\nEOF\n");
         },
         [](const std::string& p) {
             int32_t rc = Kxi_DXFRead(p.c_str(), 1, 1, 1, 0, 0);
             if (rc > 0)
                 Kxi_DeleteParts(rc); // a read that worked adds a part; the loop counts parts
             return rc;
         }});
}

TEST_F(EngineFuzz, Pictures) {
    using kxtest::BmpKind;
    const kxtest::Picture pic = kxtest::Stripes(24, 10, {0xFF0000, 0x00FF00, 0x0000FF, 0x202020});
    // Each try reads a file of its own: the cache tells files apart by name and time stamp.
    auto load = [n = 0](const std::string& p) mutable {
        Kxi_ClearUnloadedTexture(0);
        std::string copy = p + std::to_string(n++);
        kxtest::Spit(copy, kxtest::Slurp(p));
        // The status comes from the image lookup on the new texture, and the copy is deleted only
        // after that lookup.
        int32_t rc = Kxi_GetImageIndex(Kxi_CreateTexture(copy.c_str()));
        std::remove(copy.c_str());
        return rc;
    };
    struct Seed {
        const char* name;
        std::string data;
    } seeds[] = {
        {"bitmap", kxtest::Bmp(pic, BmpKind::Rgb24)},
        {"run-length bitmap", kxtest::Bmp(pic, BmpKind::Rle8)},
        {"masked bitmap", kxtest::Bmp(pic, BmpKind::Rgb565)},
        {"png", kxtest::Png(pic, true)},
        {"jpeg", kxtest::Jpeg(pic)},
        {"gif", kxtest::Gif(pic, true, 0x202020)},
    };
    for (const Seed& s : seeds)
        Run({s.name, [&] { return s.data; }, load});
}

// Files that end early or carry flipped bits, one table per reader: each is refused with the
// reader's error code and the scene stays as it was. Text formats notice what breaks their
// structure (a lost end, a missing record or key, a value that is no longer a number); a digit
// changed into another digit stays unnoticed there. The model body is checked by CRC-32, so
// every flipped bit of it is refused.
#include "file_util.h"
#include "kx3d_fixture.h"

#include "kx3d/kx3d_files.h"
#include "kx3d/kx3d_lights.h"

#include <cmath>
#include <cstring>
#include <vector>

using kxtest::Slurp;
using kxtest::Spit;

namespace {

struct Damaged {
    std::string what;
    std::string data;
    int32_t expected; // 0: any failure
};

// `seed` cut at every `step`th length from `from` up to `keep` bytes short of its end.
void AddTruncations(std::vector<Damaged>& cases, const std::string& seed, size_t keep,
                    size_t from = 0, int32_t expected = 0, size_t step = 1) {
    for (size_t n = from; n + keep < seed.size(); n += step)
        cases.push_back({"cut to " + std::to_string(n), seed.substr(0, n), expected});
}

// `seed` with bits `mask` flipped at `offset` into the `nth` occurrence of `anchor`.
Damaged Flip(const std::string& seed, const std::string& anchor, size_t offset, uint8_t mask,
             int nth = 0) {
    size_t at = seed.find(anchor);
    for (int i = 0; i < nth && at != std::string::npos; ++i)
        at = seed.find(anchor, at + 1);
    EXPECT_NE(at, std::string::npos) << anchor;
    std::string s = seed;
    if (at != std::string::npos)
        s[at + offset] = (char)(s[at + offset] ^ mask);
    return {"flip in " + anchor, s, KX_ERR_DAMAGED};
}

// What a refused load must leave: the lights with their names and places, the parts and their
// names.
std::string Scene() {
    std::string s;
    char name[KX_TEXT_CAPACITY];
    for (int32_t l = Kxi_GetTopLightIndex(name); l >= 0; l = Kxi_GetNextLightIndex(name)) {
        KxLightRecord r{};
        Kxi_GetLight(l, &r, nullptr);
        s += "light " + std::to_string(l) + " " + name + " " + std::to_string(r.location[2]) + "\n";
    }
    s += "parts " + std::to_string(Kxi_GetPartsNum()) + "\n";
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(0); ++i) {
        int32_t c = Kxi_GetChildPartsIndex(0, i);
        Kxi_GetPartsName(c, name);
        s += "part " + std::to_string(c) + " " + name + " model " +
             std::to_string(Kxi_GetPartsModelIndex(c)) + "\n";
    }
    return s;
}

class DamagedFiles : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        dir = kxtest::TestDir();
    }
    std::string dir;
    // A scene of its own to keep: two parts and a light beside the default one.
    void Keep() {
        Kxi_Terminate();
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
        Kxi_SetPartsName(BoxPart(0, {10, 10, 10}), "keep");
        Kxi_SetPartsName(Kxi_CreateChildParts(0), "keep too");
        int32_t l = Kxi_CreateLight();
        KxLightRecord r{};
        Kxi_GetLight(l, &r, nullptr);
        r.location[2] = 1234;
        Kxi_SetLight(l, &r, "kept");
    }
    void Run(const std::vector<Damaged>& cases, const std::string& ext,
             int32_t (*load)(const std::string&)) {
        const std::string path = dir + "/damaged" + ext;
        Keep();
        const std::string before = Scene();
        int refused = 0;
        for (const Damaged& c : cases) {
            SCOPED_TRACE(c.what);
            Spit(path, c.data);
            int32_t rc = load(path);
            if (c.expected)
                EXPECT_EQ(rc, c.expected);
            else
                EXPECT_LT(rc, 0);
            refused += rc < 0;
            ASSERT_EQ(Scene(), before);
        }
        EXPECT_EQ(refused, (int)cases.size());
    }
};

int32_t LoadLights(const std::string& p) {
    return Kxi_LoadLightFile(p.c_str(), -1, 1);
}
int32_t LoadDxf(const std::string& p) {
    return Kxi_DXFRead(p.c_str(), 1, 1, 1, KX_UNIT_MM, 0);
}
int32_t LoadModel(const std::string& p) {
    return Kxi_LoadFile(-1, p.c_str(), nullptr, 70, nullptr);
}

} // namespace

TEST_F(DamagedFiles, LightSets) {
    const std::string seedPath = dir + "/seed.klt";
    KxLightRecord r{};
    Kxi_GetLight(0, &r, nullptr);
    for (const char* name : {"sub", "spot"}) {
        r.location[2] += 100;
        Kxi_SetLight(Kxi_CreateLight(), &r, name);
    }
    ASSERT_EQ(Kxi_SaveLightFile(seedPath.c_str(), -1, 1), 0);
    const std::string seed = Slurp(seedPath);
    ASSERT_EQ(seed.substr(seed.size() - 2), "\r\n");

    std::vector<Damaged> cases;
    AddTruncations(cases, seed, 1); // losing only the final LF leaves every line whole
    cases.push_back(Flip(seed, "number=3", 7, 0x04));       // declares 7
    cases.push_back(Flip(seed, "number=3", 7, 0x02));       // declares 1, holds 3
    // Whole, but with more lights than a scene can hold.
    auto many = [&](int32_t n) {
        std::string s = seed, light2 = seed.substr(seed.find("[Light2]"));
        s.replace(s.find("number=3"), 8, "number=" + std::to_string(n));
        for (int32_t i = 3; i < n; ++i)
            s += "\r\n[Light" + std::to_string(i) + light2.substr(7);
        return s;
    };
    cases.push_back({"more lights than a scene holds", many(Kxi_GetMaxLightNum() + 1),
                     KX_ERR_DAMAGED});
    cases.push_back(Flip(seed, "[Light1]", 0, 0x01));       // a section header lost
    cases.push_back(Flip(seed, "Diffuse=", 0, 0x01, 2));    // a key name
    cases.push_back(Flip(seed, "Switch=", 6, 0x01));        // "=" turned into "<"
    cases.push_back(Flip(seed, "Location=", 9, 0x40));      // a digit into a letter
    cases.push_back(Flip(seed, "Attenuate=", 11, 0x01, 1)); // a comma into "-"
    Run(cases, ".klt", LoadLights);

    Spit(dir + "/full.klt", many(Kxi_GetMaxLightNum()));
    EXPECT_EQ(LoadLights(dir + "/full.klt"), 0) << "as many as a scene holds";

    // The whole set still loads, all three lights of it in place of the kept one.
    ASSERT_EQ(LoadLights(seedPath), 0);
    const std::string now = Scene();
    EXPECT_EQ(now.find(" kept "), std::string::npos);
    EXPECT_NE(now.find(" sub "), std::string::npos);
    EXPECT_NE(now.find(" spot "), std::string::npos);
}

TEST_F(DamagedFiles, Dxf) {
    const std::string seed =
        "0\nSECTION\n2\nBLOCKS\n"
        "0\nBLOCK\n2\nB\n10\n1\n20\n0\n30\n0\n"
        "0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n"
        "0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nINSERT\n2\nB\n10\n5\n"
        "0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n"
        "0\nLWPOLYLINE\n70\n1\n39\n2\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n3\n"
        "0\nENDSEC\n0\nEOF\n";
    std::vector<Damaged> cases;
    AddTruncations(cases, seed, 1, 0, KX_ERR_DAMAGED);
    cases.push_back(Flip(seed, "EOF", 0, 0x01));            // "DOF"
    cases.push_back(Flip(seed, "ENDSEC\n0\nEOF", 0, 0x01)); // the entities left open
    cases.push_back(Flip(seed, "\n21\n", 1, 0x40));         // a group code into a letter
    Run(cases, ".dxf", LoadDxf);

    const std::string path = dir + "/whole.dxf";
    Spit(path, seed);
    EXPECT_GT(LoadDxf(path), 0);
}

namespace {

// The same body as the version before the CRCs wrote it: no CRC behind each chunk, no end chunk.
std::string WithoutCrcs(const std::string& file, size_t at) {
    auto u32 = [&](size_t o) {
        uint32_t v;
        std::memcpy(&v, file.data() + o, 4);
        return v;
    };
    std::string body;
    size_t p = at + 16, end = p + u32(at + 12);
    while (p < end) {
        uint32_t n = u32(p + 4);
        if (file.compare(p, 4, "END ") != 0)
            body += file.substr(p, 8 + n);
        p += 8 + n + 4;
    }
    std::string head = file.substr(at, 16);
    const uint32_t version = 13, len = (uint32_t)body.size();
    std::memcpy(head.data() + 8, &version, 4);
    std::memcpy(head.data() + 12, &len, 4);
    return file.substr(0, at) + head + body + file.substr(end);
}

} // namespace

TEST_F(DamagedFiles, ModelFiles) {
    const std::string seedPath = dir + "/seed.k3d";
    Spit(dir + "/wood.bmp", kxtest::TinyBmp());
    int32_t m;
    int32_t p = PartWithModel(0, &m);
    Kxi_SetPartsName(p, "table");
    Kxi_CreateShape(m, KX_SHAPE_BOX);
    Kxi_SetShapeTexture(m, 0, Kxi_CreateTexture((dir + "/wood.bmp").c_str()));
    Kxi_SetLightName(Kxi_CreateLight(), "lamp");
    Kxi_CreateView(1);
    Spit(seedPath, kxtest::TinyBmp());
    ASSERT_EQ(Kxi_SaveFile(0, seedPath.c_str(), "seed", 70, 0), 0);
    const std::string file = Slurp(seedPath) + "\x89PNG appended picture";
    uint32_t version, len;
    std::memcpy(&version, file.data() + 70 + 8, 4);
    std::memcpy(&len, file.data() + 70 + 12, 4);
    ASSERT_EQ(version, (uint32_t)KX_MODEL_VERSION);
    const size_t bodyEnd = 70 + 16 + len;

    std::vector<Damaged> cases;
    // Cut in the body; the envelope itself cut short is no model at all.
    // Every third length and byte keeps the loop short; the bit flipped moves along the byte.
    AddTruncations(cases, file.substr(0, bodyEnd), 0, 70 + 16, KX_ERR_DAMAGED, 3);
    AddTruncations(cases, file.substr(0, 70 + 16), 0, 70);
    for (size_t at = 70; at < bodyEnd; at += at < 70 + 16 ? 1 : 3) {
        std::string s = file;
        s[at] = (char)(s[at] ^ (1 << (at % 8)));
        // The magic and version flipped are no model or a version this engine does not know.
        cases.push_back(
            {"bit flip at " + std::to_string(at), s, at < 70 + 12 ? 0 : KX_ERR_DAMAGED});
    }
    Run(cases, ".k3d", LoadModel);

    // The whole file loads, and so does a body of the version before, without its CRCs.
    const std::string older = WithoutCrcs(file, 70);
    for (const std::string* good : {&file, &older}) {
        Keep();
        Spit(seedPath, *good);
        ASSERT_EQ(LoadModel(seedPath), 0);
        EXPECT_EQ(Kxi_GetLastFileVersion(), good == &file ? KX_MODEL_VERSION : 13);
        EXPECT_NE(Scene().find(" table model "), std::string::npos);
        EXPECT_NE(Scene().find(" lamp "), std::string::npos);
    }
}

// A number that is NaN or infinite where the file holds a coordinate refuses the file, in a body
// of the version before the CRCs (which nothing checks but the reader): none reaches a model.
TEST_F(DamagedFiles, ModelNumbersThatAreNotFiniteRefuseTheFile) {
    const std::string seedPath = dir + "/seed.k3d";
    int32_t m;
    PartWithModel(0, &m);
    const int32_t shape = Kxi_CreateShape(m, KX_SHAPE_BOX);
    KxVec3 pos{}, rot{}, size{};
    ASSERT_EQ(Kxi_GetShapeOffset(m, shape, &pos, &rot, &size), 0);
    pos.x = 1234.5f;
    ASSERT_EQ(Kxi_SetShapeOffset(m, shape, &pos, &rot, &size), 0);
    Spit(seedPath, kxtest::TinyBmp());
    ASSERT_EQ(Kxi_SaveFile(0, seedPath.c_str(), "seed", 70, 0), 0);
    const std::string older = WithoutCrcs(Slurp(seedPath), 70);
    const double mark = 1234.5;
    const size_t at = older.find(std::string(reinterpret_cast<const char*>(&mark), 8));
    ASSERT_NE(at, std::string::npos);

    std::vector<Damaged> cases;
    for (double bad : {INFINITY, -INFINITY, NAN}) {
        std::string s = older;
        std::memcpy(s.data() + at, &bad, 8);
        cases.push_back({"shape position " + std::to_string(bad), s, KX_ERR_DAMAGED});
    }
    Run(cases, ".k3d", LoadModel);

    // A face group of many vertices: its arrays, most of the body, are read beside one another
    // once their chunk is parsed. A value in their middle that is no number, the file cut there,
    // or a bit flipped there under the CRCs refuses the file as well.
    int32_t round;
    PartWithModel(0, &round);
    const int32_t ball = Kxi_CreateShape(round, KX_SHAPE_SPHERE);
    ASSERT_EQ(Kxi_SetSphereParameter(round, ball, 64, 128, nullptr, nullptr, nullptr, nullptr, 0),
              0);
    Spit(seedPath, kxtest::TinyBmp());
    ASSERT_EQ(Kxi_SaveFile(0, seedPath.c_str(), "seed", 70, 0), 0);
    const std::string checked = Slurp(seedPath), unchecked = WithoutCrcs(checked, 70);
    ASSERT_GT(checked.size(), 1000000u);
    const size_t middle = checked.size() / 2;
    cases.clear();
    std::string noNumber = unchecked, flipped = checked;
    noNumber.replace(middle, 16, 16, '\xff');
    flipped[middle] ^= 0x08;
    cases.push_back({"no number amid the arrays", noNumber, KX_ERR_DAMAGED});
    cases.push_back({"cut amid the arrays", unchecked.substr(0, middle), KX_ERR_DAMAGED});
    cases.push_back({"cut amid the checked arrays", checked.substr(0, middle), KX_ERR_DAMAGED});
    cases.push_back({"bit flipped amid the checked arrays", flipped, KX_ERR_DAMAGED});
    Run(cases, ".k3d", LoadModel);
    for (const std::string* good : {&checked, &unchecked}) {
        Keep();
        Spit(seedPath, *good);
        EXPECT_EQ(LoadModel(seedPath), 0);
    }
    Keep();
    Spit(seedPath, older);
    EXPECT_EQ(LoadModel(seedPath), 0);
}

// A body whose parts do not make one tree is refused, in the version before the CRCs (where
// nothing else notices): a part id given twice, a part its parent does not list among its
// children, a child listed by a part that is not its parent.
TEST_F(DamagedFiles, ModelPartsThatMakeNoTreeRefuseTheFile) {
    const std::string seedPath = dir + "/seed.k3d";
    const int32_t first = Kxi_CreateChildParts(0), second = Kxi_CreateChildParts(0);
    const int32_t inner = Kxi_CreateChildParts(first);
    Kxi_SetPartsName(first, "first");
    Kxi_SetPartsName(second, "second");
    Spit(seedPath, kxtest::TinyBmp());
    ASSERT_EQ(Kxi_SaveFile(0, seedPath.c_str(), "seed", 70, 0), 0);
    const std::string older = WithoutCrcs(Slurp(seedPath), 70);
    auto ints = [](std::initializer_list<int32_t> v) {
        std::string s;
        for (int32_t i : v)
            s.append(reinterpret_cast<const char*>(&i), 4);
        return s;
    };
    auto replaced = [&](const std::string& what, const std::string& from, const std::string& to) {
        std::string s = older;
        const size_t at = s.find(from, s.find("PART"));
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos)
            s.replace(at, from.size(), to);
        return Damaged{what, s, KX_ERR_DAMAGED};
    };
    const std::string secondRecord = ints({second, 6}) + "second";
    std::vector<Damaged> cases = {
        replaced("an id twice", secondRecord, ints({first, 6}) + "second"),
        replaced("a child the parent does not list", ints({2, first, second}),
                 ints({2, first, first})),
        replaced("a child listed by another part", ints({1, inner}), ints({1, second})),
    };
    Run(cases, ".k3d", LoadModel);
    Keep();
    Spit(seedPath, older);
    EXPECT_EQ(LoadModel(seedPath), 0);
}

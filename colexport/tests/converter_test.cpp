// The conversion of whole models into "house.rmc", judged by the reader written from the file's
// layout: the sample room and a test model with every kind of item the converter makes.
#include "package_reader.h"
#include "test_models.h"

#include "colexport/C3DMatrix.h"
#include "colexport/Matrix44.h"
#include "colexport/PathHelpers.h"
#include "colexport/Scene.h"
#include "colexport/SceneConverter.h"
#include "colexport/VO3d2UZIZur.h"

#include <tltest/responders.h>
#include <tltest/sandbox.h>
#include <tlos/atomic_file.h>
#include <tlos/paths.h>

#include <QImage>

#include <cmath>

#include <gtest/gtest.h>

#include <functional>

using namespace colexport;

namespace {

// The path is built from the program's own folder, so the result does not depend on the working
// directory, but the samples folder must lie beside the test program.
std::string SamplePath() {
    return platform::JoinPath(platform::ProgramDir(), "samples/sample_room.k3d");
}

// Holds what one conversion leaves behind. When no package file can be read, package keeps its
// default, empty state, so a test has to look at job.converted before it indexes into the
// package's lists.
struct Converted {
    rmc::Package package;
    UploadJob job;
    std::vector<int> progress;
};

// Runs one conversion and reads the written file back into memory. Every call uses the same job
// folder below the sandbox, so a second call in a test writes over the first one's files; the
// parsed packages stay separate and can still be compared. The third host value is fixed at 12.5.
Converted Convert(const std::string& model, int appType, int hostClass, int mode = 0) {
    Converted out;
    out.job.SetPathsBelow(platform::JoinPath(tltest::SandboxDir(), "job"));
    out.job.modelPath = model;
    out.job.mode = mode;
    // The folder must exist before the converter runs, because the converter does not make it: the
    // writer failure test leaves this step out and gets an open error.
    platform::MakeDirs(platform::DirPart(out.job.packagePath));
    SceneConverter converter;
    converter.setHostValues(appType, hostClass, 12.5);
    converter.ConvertPackage(out.job);
    out.progress = converter.progressShown();
    std::string bytes;
    // A file that cannot be read is no error here. The package just stays empty and the calling
    // test decides what that means.
    if (platform::ReadFile(out.job.packagePath, bytes))
        out.package = rmc::Parse(bytes);
    return out;
}

// Searches depth first: a node is tested before its children, and its children before its next
// sibling, so the first match in that order wins. The pointer leads into the given list and is
// valid only while that list lives unchanged. An empty list or no match gives nullptr.
const rmc::Node* Find(const std::vector<rmc::Node>& nodes, const std::function<bool(const rmc::Node&)>& pred) {
    for (const rmc::Node& n : nodes) {
        if (pred(n))
            return &n;
        if (const rmc::Node* c = Find(n.children, pred))
            return c;
    }
    return nullptr;
}

// Names need not be unique in a package; with equal names the first one in depth-first order is
// returned.
const rmc::Node* ByName(const rmc::Package& p, const std::string& name) {
    return Find(p.roots, [&](const rmc::Node& n) { return n.name == name; });
}

// Checks that the numbers linking the package's parts stay in range, with -1 meaning no link. A
// material names its image by the plain index in the image list, while a geometry names its
// material in a numbering that counts the images first. With 1 image and 3 materials, a geometry
// may therefore name 1, 2 or 3.
void CheckReferences(const rmc::Package& p) {
    const int32_t items = int32_t(p.itemCount());
    for (const rmc::Material& m : p.materials)
        EXPECT_TRUE(m.image == -1 || (m.image >= 0 && m.image < int32_t(p.images.size())));
    const int32_t firstMaterial = int32_t(p.images.size());
    for (const rmc::Geometry& g : p.geometries)
        EXPECT_TRUE(g.material == -1 ||
                    (g.material >= firstMaterial && g.material < firstMaterial + int32_t(p.materials.size())));
    // The lambda is held in a std::function and captured by reference so that it can call itself
    // for the children.
    std::function<void(const rmc::Node&)> walk = [&](const rmc::Node& n) {
        EXPECT_TRUE(n.item >= -1 && n.item < items) << n.id;
        // Keys must rise strictly, so a key that appears twice fails as well as a wrong order.
        // Starting at 1 lets empty and single-entry lists pass without a comparison.
        for (size_t i = 1; i < n.extras.size(); ++i)
            EXPECT_LT(n.extras[i - 1].first, n.extras[i].first) << n.id;
        for (const rmc::Node& c : n.children)
            walk(c);
    };
    for (const rmc::Node& r : p.roots)
        walk(r);
}

} // namespace

TEST(ColexportConvert, SampleRoomMakesACompletePackage) {
    const Converted c = Convert(SamplePath(), 0, 4);
    ASSERT_TRUE(c.job.converted);
    const rmc::Package& p = c.package;
    EXPECT_EQ(p.options[0], 1);
    EXPECT_EQ(p.options[1], 0);
    EXPECT_GT(p.geometries.size(), 0u);
    EXPECT_GT(p.materials.size(), 0u);
    CheckReferences(p);
    ASSERT_NE(ByName(p, "全体表示"), nullptr);
    const rmc::Node* model = Find(p.roots, [](const rmc::Node& n) { return n.id == "Model"; });
    ASSERT_NE(model, nullptr);
    // The host class and the 12.5 passed by Convert come back as extras of the model node.
    EXPECT_EQ(model->extra("APP_CLASS_TYPE")->number, 4);
    EXPECT_EQ(model->extra("NORTH_DIRECTION")->number, 12.5);
    // The package holds image names relative to its own folder, so each one is looked up beside
    // the package file.
    for (const rmc::Image& i : p.images)
        EXPECT_TRUE(platform::FileExists(
            platform::JoinPath(platform::DirPart(c.job.packagePath), i.file)))
            << i.file;
    // Progress: 9 after loading, 27 at the conversion text, never past 97.
    ASSERT_GE(c.progress.size(), 3u);
    // The values 9 and 27 are looked for anywhere in the list, as the number of steps shown
    // between them is not fixed by this test. Only the last value is tied to a position, and it
    // has to be 96 or 97.
    EXPECT_NE(std::find(c.progress.begin(), c.progress.end(), 9), c.progress.end());
    EXPECT_NE(std::find(c.progress.begin(), c.progress.end(), 27), c.progress.end());
    EXPECT_LE(c.progress.back(), 97);
    EXPECT_GE(c.progress.back(), 96);
    // The lower corner comes first in the extent and the upper corner three places later. The
    // strict comparison also rejects a room without width or depth.
    EXPECT_LT(p.extent[0], p.extent[3]);
    EXPECT_LT(p.extent[1], p.extent[4]);
}

TEST(ColexportConvert, TestModelCarriesCamerasLightsMaterialsAndWalls) {
    // This object is not handed to the converter, yet the floor numbers expected below rest on its
    // levels, so they must be filled in before Convert runs.
    VO3d2UZIZur app;
    // Each pair is a floor number and the height where it begins. A height belongs to the highest
    // floor that begins at or below it, so 3000 gives floor 2.
    app.floorLevels = {{0, -500}, {1, 0}, {2, 2400}, {3, 4800}};
    const cxtest::TestModel m = cxtest::BuildTestModel(tltest::SandboxDir());
    const Converted c = Convert(m.path, 0, 4);
    ASSERT_TRUE(c.job.converted);
    const rmc::Package& p = c.package;
    CheckReferences(p);

    // Cameras: DefaultCamera (0), the overall view (2), the current viewpoint (1), the bird's-eye
    // views of floors 1 and 2 from the view above, the model's own views, then the walk-through.
    std::vector<std::string> names, ids;
    // Both lists grow in the same step, so one index means the same camera in names and in ids.
    for (const rmc::Camera& cam : p.cameras)
        names.push_back(cam.name), ids.push_back(cam.id);
    const std::vector<std::string> want{"DefaultCamera", "全体表示", "現在の視点", "1階　鳥瞰図",
                                        "2階　鳥瞰図", "真上から", "north view", "外観ウォークスルー"};
    // Comparing the whole list checks the count and the order at once, and the fixed indexes used
    // below depend on both.
    EXPECT_EQ(names, want);
    EXPECT_EQ(ids[0], "cameraShape0");
    EXPECT_EQ(ids[1], "cameraShape2");
    EXPECT_EQ(ids[2], "cameraShape1");
    // The walk-through has the same id as DefaultCamera, so a camera's id is not a unique key; the
    // position in the list tells the two apart.
    EXPECT_EQ(ids[7], "cameraShape0");
    EXPECT_FLOAT_EQ(p.cameras[0].nearClip, 1);
    EXPECT_FLOAT_EQ(p.cameras[0].farClip, 10000);
    const rmc::Node* overall = ByName(p, "全体表示");
    EXPECT_EQ(overall->extra("INTERIOR_FLAG")->number, 0);
    // A missing extra reads as nullptr. The overall view is an outside view, so it has no floor
    // entry at all instead of one with a zero.
    EXPECT_EQ(overall->extra("FLOOR_NO"), nullptr);
    const rmc::Node* birds = ByName(p, "2階　鳥瞰図");
    EXPECT_EQ(birds->extra("SHOW_FLOOR_NO")->number, 2);
    const rmc::Node* own = ByName(p, "north view");
    EXPECT_EQ(own->extra("INTERIOR_FLAG")->number, 1);
    // The two floor extras of one view are independent: 5 is not among the levels set above, so it
    // cannot come from a search by height, while FLOOR_NO does.
    EXPECT_EQ(own->extra("SHOW_FLOOR_NO")->number, 5);
    EXPECT_EQ(own->extra("FLOOR_NO")->number, 2); // 3000 lies between 2400 and 4800
    const rmc::Node* above = ByName(p, "真上から");
    // Matrices are stored row by row with four entries to a row, so m[10] is row 2, column 2, and
    // the translation sits in m[3], m[7] and m[11].
    EXPECT_NEAR(above->m[10], 1, 1e-6); // looking straight down: z column (0, 0, 1)
    EXPECT_NEAR(above->m[0], 0, 1e-6);  // x column from the up vector (1, 0, 0)

    // Lights: the engine's default light and the sun (indexes 0 and 1) at their negated
    // directions; the switched-off light 2 is left out; the lamp's light, numbered past the
    // scene lights, hangs below its part.
    ASSERT_EQ(p.lights.size(), 3u);
    // The light's own id pads the number to three digits, while the node that places it uses the
    // plain number, as in Light_1 below.
    EXPECT_EQ(p.lights[1].id, "Light_001");
    EXPECT_EQ(p.lights[1].name, "sun");
    EXPECT_EQ(p.lights[1].type, 1);
    EXPECT_FLOAT_EQ(p.lights[1].cutoff, 180);
    const rmc::Node* sun = Find(p.roots, [](const rmc::Node& n) { return n.id == "Light_1"; });
    ASSERT_NE(sun, nullptr);
    // The node stands at the negated direction, so a z of 1 here means a sun whose direction has a
    // z of -1.
    EXPECT_FLOAT_EQ(sun->m[11], 1);
    EXPECT_EQ(p.lights[2].id, "Light_102");
    EXPECT_EQ(p.lights[2].type, 3);
    EXPECT_FLOAT_EQ(p.lights[2].cutoff, 45);
    EXPECT_FLOAT_EQ(p.lights[2].ambient.r, 0.25f);
    // The lamp's colour and spot direction as the part-light dialog stored them.
    EXPECT_FLOAT_EQ(p.lights[2].diffuse.g, 0.9f);
    EXPECT_FLOAT_EQ(p.lights[2].diffuse.b, 0.8f);
    // For a vector of length 1 the absolute parts add up to 1 only if it lies along an axis; (0.6,
    // 0.8, 0) would give 1.4. The check thus leaves open which axis and which sign it is.
    EXPECT_NEAR(std::abs(p.lights[2].spot.x) + std::abs(p.lights[2].spot.y) +
                    std::abs(p.lights[2].spot.z),
                1, 1e-5);
    const rmc::Node* lampNode = ByName(p, "lamp");
    ASSERT_NE(lampNode, nullptr);
    // The search starts at the lamp's children and not at the roots, which proves that the light
    // hangs below its part.
    const rmc::Node* partsLight = Find(lampNode->children, [](const rmc::Node& n) {
        return n.id == "Light_102";
    });
    ASSERT_NE(partsLight, nullptr);
    // The prefix is 11 characters long; whatever follows it in the name is left open.
    EXPECT_EQ(partsLight->name.substr(0, 11), "PartsLight_");

    // Textures and materials: one PNG whose pure black pixel took the colour's diffuse bytes.
    ASSERT_EQ(p.images.size(), 1u);
    EXPECT_EQ(p.images[0].id, "texture0-image");
    EXPECT_EQ(p.images[0].file, "house_texture0.png");
    const QImage png(QString::fromStdString(
        platform::JoinPath(platform::DirPart(c.job.packagePath), p.images[0].file)));
    ASSERT_FALSE(png.isNull());
    // The colour itself (red 0.2, green 0.4, blue 0.6), not with red and blue exchanged.
    EXPECT_EQ(png.pixel(0, 0), qRgba(51, 102, 153, 255));
    EXPECT_EQ(qAlpha(png.pixel(1, 0)), 255);
    // The neighbouring pixel keeps its red of 1, so only exact black is replaced and a colour one
    // step away from it is left alone.
    EXPECT_EQ(qRed(png.pixel(1, 0)), 1);
    // The flags are needed because the checks inside the loop run only for a matching material;
    // without them, a package lacking both materials would pass.
    bool textureMaterial = false, colourMaterial = false;
    for (const rmc::Material& mat : p.materials) {
        if (mat.id == "texture0material")
            textureMaterial = mat.image == 0;
        // rfind with position 0 tests for the prefix alone. The blue value then picks the test
        // model's colour out of the others, with a tolerance because it is a float.
        if (mat.name.rfind("color", 0) == 0 && std::abs(mat.diffuse.b - 0.6f) < 1e-6) {
            colourMaterial = true;
            EXPECT_FLOAT_EQ(mat.diffuse.a, 0.5f);
            EXPECT_FLOAT_EQ(mat.shininess, 64);
        }
    }
    EXPECT_TRUE(textureMaterial);
    EXPECT_TRUE(colourMaterial);

    // Floors and walls.
    const rmc::Node* wall = ByName(p, "1階外壁");
    ASSERT_NE(wall, nullptr);
    // The geometry hangs in a node below the named part, and the wall and floor extras sit on that
    // node, so the checks look there and not at the part itself.
    const rmc::Node* wallPrim = Find(wall->children, [](const rmc::Node& n) {
        return n.id.find("_primitive") != std::string::npos;
    });
    ASSERT_NE(wallPrim, nullptr);
    EXPECT_EQ(wallPrim->extra("FLOOR_NO")->number, 1);
    EXPECT_EQ(wallPrim->extra("WALL_FLAG")->number, 1);
    EXPECT_FLOAT_EQ(float(wallPrim->extra("WALL_DIRECTION_Y")->number), -1); // kind 21: negated
    const rmc::Node* doorNode = ByName(p, "door");
    const rmc::Node* doorPrim = Find(doorNode->children, [](const rmc::Node& n) {
        return n.id.find("_primitive") != std::string::npos;
    });
    ASSERT_NE(doorPrim, nullptr);
    EXPECT_EQ(doorPrim->extra("FLOOR_NO")->number, 2);
    EXPECT_EQ(doorPrim->extra("WALL_FLAG")->number, 1); // on wall 77 through block 302
    EXPECT_FLOAT_EQ(float(doorPrim->extra("WALL_DIRECTION_Y")->number), -1);
    const rmc::Node* lampPrim = Find(lampNode->children, [](const rmc::Node& n) {
        return n.id.find("_primitive") != std::string::npos;
    });
    EXPECT_EQ(lampPrim->extra("FLOOR_NO")->number, 3); // the ceiling raises floor 2 by one
    // A primitive that is no wall has no WALL_FLAG entry at all, so its absence carries the
    // meaning, not a zero.
    EXPECT_EQ(lampPrim->extra("WALL_FLAG"), nullptr);
    const rmc::Node* floor2 = ByName(p, "2階外壁");
    EXPECT_NEAR(floor2->m[11], 2400, 1e-3); // translation z
    // Row 0, column 1 of a turn about z is minus the sine of the angle, which is -1 at 90 degrees.
    EXPECT_NEAR(floor2->m[1], -1, 1e-6);    // turned 90 degrees about z
    // Every primitive node's geometry has the same number in its id.
    for (const rmc::Geometry& g : p.geometries)
        EXPECT_NE(Find(p.roots, [&](const rmc::Node& n) { return n.id == g.id + "_primitive"; }),
                  nullptr);
}

TEST(ColexportConvert, HostKindsMoveCamerasAndAddNodes) {
    const cxtest::TestModel m = cxtest::BuildTestModel(tltest::SandboxDir());
    // appType 1 with a house-design host of class 0: camera nodes and the model move by the
    // centre, lights do not; the list keeps the current viewpoint second.
    const Converted one = Convert(m.path, 1, 0);
    // With appType 0 and host class 4, as in the test above, the overall view holds this place and
    // the current viewpoint comes third.
    EXPECT_EQ(one.package.cameras[1].name, "現在の視点");
    const Converted zero = Convert(m.path, 0, 0);
    const rmc::Node* a = ByName(one.package, "north view");
    const rmc::Node* b = ByName(zero.package, "north view");
    // Entries 3 and 7 are the x and y of the translation. The test asks only that they differ,
    // since it does not work out the centre itself.
    EXPECT_NE(a->m[3], b->m[3]);
    EXPECT_NE(a->m[7], b->m[7]);
    const rmc::Node* la = Find(one.package.roots, [](const rmc::Node& n) { return n.id == "Light_0"; });
    const rmc::Node* lb = Find(zero.package.roots, [](const rmc::Node& n) { return n.id == "Light_0"; });
    // The comparison is exact because nothing may be added to a light's position in either kind.
    EXPECT_EQ(la->m[3], lb->m[3]);
    // appType 2: two further camera nodes after the model, with the ids of indexes 0 and 1.
    const Converted two = Convert(m.path, 2, 2);
    const auto& roots = two.package.roots;
    // The size is unsigned, so subtracting 3 from a shorter list would wrap to a huge index; this
    // must stop the test first.
    ASSERT_GE(roots.size(), 3u);
    EXPECT_EQ(roots[roots.size() - 3].id, "Model");
    EXPECT_EQ(roots[roots.size() - 2].id, "camera0");
    EXPECT_EQ(roots[roots.size() - 1].id, "camera1");
    EXPECT_EQ(roots[roots.size() - 1].name, "全体表示");
}

TEST(ColexportConvert, CancelWritesNoPackageAndPicturesOnlyForProModes) {
    const cxtest::TestModel m = cxtest::BuildTestModel(tltest::SandboxDir());
    UploadJob job;
    job.SetPathsBelow(platform::JoinPath(tltest::SandboxDir(), "cancel"));
    job.modelPath = m.path;
    platform::MakeDirs(platform::DirPart(job.packagePath));
    SceneConverter converter;
    converter.setHostValues(0, 4, 0);
    // The event is set before the conversion starts, so the outcome does not depend on timing:
    // Convert has to notice it, return false and leave no package.
    converter.cancelEvent().Set();
    EXPECT_FALSE(converter.Convert(job));
    EXPECT_FALSE(job.converted);
    EXPECT_FALSE(platform::FileExists(job.packagePath));

    VO3d2UZIZur app;
    const std::string picture = platform::JoinPath(tltest::SandboxDir(), "Vidivi_1.png");
    // The pixels are never looked at; the picture only has to exist as a valid PNG file.
    QImage(4, 4, QImage::Format_ARGB32).save(QString::fromStdString(picture));
    // The key 1 is the number that comes back beside the file name in the package's floor plans.
    app.floorPlanPictures[1] = picture;
    const Converted free = Convert(m.path, 0, 4, 0);
    EXPECT_TRUE(free.package.floorPlans.empty());
    const Converted pro = Convert(m.path, 0, 4, 1);
    ASSERT_EQ(pro.package.floorPlans.size(), 1u);
    // The package keeps the bare file name, not the sandbox path, and the picture itself must lie
    // next to the package.
    EXPECT_EQ(pro.package.floorPlans[0].first, "Vidivi_1.png");
    EXPECT_EQ(pro.package.floorPlans[0].second, 1);
    EXPECT_TRUE(platform::FileExists(
        platform::JoinPath(platform::DirPart(pro.job.packagePath), "Vidivi_1.png")));
}

TEST(ColexportConvert, WriterFailureTellsTheJob) {
    // The script has an answer for one message box ready and records what was asked, so it has to
    // exist before the conversion fails.
    tltest::MessageBoxScript boxes({1});
    UploadJob job;
    job.SetPathsBelow(platform::JoinPath(tltest::SandboxDir(), "nowhere"));
    job.modelPath = SamplePath(); // the package folder is never made
    SceneConverter converter;
    converter.setHostValues(0, 4, 0);
    converter.ConvertPackage(job);
    EXPECT_FALSE(job.converted);
    // Exactly one box is expected: a failure is told once, not again by a later step.
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].title, "ConvertError");
    // Only the phrase saying that opening failed is searched for, so the rest of the message is
    // free to vary.
    EXPECT_NE(boxes.requests()[0].text.find("のオープンに失敗しました"), std::string::npos);
}

TEST(ColexportConvert, ShapeBlockReadersTakeOnlyWholeBlocks) {
    Kxi_Initialize();
    const int32_t model = Kxi_CreateModel();
    // Shape 0 gets a good block of both kinds, shape 1 a 300 block that is too short, shape 2 a
    // 301 block whose count is wrong, shape 3 a 301 block that is cut off, and shape 4 nothing.
    int32_t shapes[5];
    for (int32_t& s : shapes)
        s = Kxi_CreateShape(model, KX_SHAPE_BOX);
    // The block is 6 bytes longer than the 24-byte record. The reader must report all 30 bytes but
    // copy only the first 24, so the x in the last byte must not reach the record.
    std::string b300(30, '\0');
    cxtest::PutI32(b300, 8, 20);
    b300[29] = 'x';
    Kxi_SetShapeExtendBlockData(model, shapes[0], 300, b300.data(), 30, 0);
    // At 23 bytes the block is one short of the record, the largest size that must still be
    // refused.
    Kxi_SetShapeExtendBlockData(model, shapes[1], 300, b300.data(), 23, 0);
    const std::string whole = cxtest::Block301(0.5, -1, 2, 21, {7, 8});
    Kxi_SetShapeExtendBlockData(model, shapes[0], 301, whole.data(), int32_t(whole.size()), 0);
    std::string counted = cxtest::Block301(1, 0, 0, 20, {9});
    // The count stands at byte 48 of the 56-byte header. Two ids would need 56 + 8 = 64 bytes, but
    // with one id there are only 60, so none is taken.
    cxtest::PutI32(counted, 48, 2); // two entries named, one there
    Kxi_SetShapeExtendBlockData(model, shapes[2], 301, counted.data(), int32_t(counted.size()), 0);
    // One byte less than the header, so not even the header can be read.
    Kxi_SetShapeExtendBlockData(model, shapes[3], 301, whole.data(), 55, 0);

    SceneConverter converter;
    struct Case300 {
        int shape;
        int32_t size;
    } cases300[] = {{0, 30}, {1, 0}, {4, 0}};
    for (const Case300& c : cases300) {
        uint8_t record[24];
        // The fill pattern makes a byte the reader failed to write show up in the comparison.
        std::memset(record, 0xAB, sizeof record);
        EXPECT_EQ(converter.ReadPartsExtendBlock300(model, shapes[c.shape], record), c.size)
            << c.shape;
        // The record is zeroed first, so a missing or short block leaves no old bytes behind.
        const std::string want = c.size ? b300.substr(0, 24) : std::string(24, '\0');
        EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 24), want) << c.shape;
    }
    struct Case301 {
        int shape;
        int32_t size;
        std::vector<int32_t> ids;
    } cases301[] = {{0, int32_t(whole.size()), {7, 8}},
                    {2, int32_t(counted.size()), {}}, // the list must end at the block's end
                    {3, 0, {}},                         // shorter than 56
                    {4, 0, {}}};                        // none
    for (const Case301& c : cases301) {
        uint8_t header[56];
        std::memset(header, 0xCD, sizeof header);
        std::vector<int32_t> ids = {1}; // appended to, never cleared
        EXPECT_EQ(converter.ReadPartsExtendBlock301(model, shapes[c.shape], header, ids), c.size)
            << c.shape;
        std::vector<int32_t> want = {1};
        want.insert(want.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(ids, want) << c.shape;
        // The choice matters only for shapes 0 and 2. For the refused blocks the expected header
        // is the untouched pattern: unlike the 300 reader, this one does not zero its output, so
        // the return value must be checked before the header is used.
        const std::string& block = c.shape == 0 ? whole : counted;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 56),
                  c.size ? block.substr(0, 56) : std::string(56, '\xCD'))
            << c.shape;
    }
    Kxi_Terminate();
}

TEST(ColexportConvert, PartBlocksOfOtherSizes) {
    // A wall id block of 8 bytes names no wall; a light block of 10 bytes is on and reads zeros.
    Kxi_Initialize();
    const int32_t root = Kxi_GetTopPartsIndex();
    const int32_t part = Kxi_CreateChildParts(root);
    Kxi_SetPartsName(part, "odd blocks");
    const int32_t model = Kxi_CreateModel();
    const int32_t box = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 zero{0, 0, 0}, size{500, 500, 500};
    Kxi_SetShapeOffset(model, box, &zero, &zero, &size);
    const std::string b301 = cxtest::Block301(1, 0, 0, 5, {9});
    Kxi_SetShapeExtendBlockData(model, box, 301, b301.data(), int32_t(b301.size()), 0);
    Kxi_AddModel(part, model);
    const int32_t other = Kxi_CreateChildParts(root);
    const int32_t ids[2] = {9, 9};
    Kxi_SetPartsExtendBlockDataEx(other, 302, ids, 8);
    const char shortLight[10] = {};
    Kxi_SetPartsExtendBlockDataEx(other, 330, shortLight, 10);
    // Both parts share one model, so the box and its blocks are set up once and appear under each
    // part.
    Kxi_AddModel(other, model);
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "odd.k3d");
    Kxi_SaveFile(0, path.c_str(), "", 0, 0);
    // The engine is shut down before the conversion, so the converter sees only what was saved to
    // the file.
    Kxi_Terminate();

    const Converted c = Convert(path, 0, 4);
    ASSERT_TRUE(c.job.converted);
    const rmc::Package& p = c.package;
    // Kind 5: the shape's walls are undirected; its own primitives carry only the flag.
    const rmc::Node* odd = ByName(p, "odd blocks");
    ASSERT_NE(odd, nullptr);
    const rmc::Node* prim = Find(odd->children, [](const rmc::Node& n) {
        return n.id.find("_primitive") != std::string::npos;
    });
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(prim->extra("WALL_FLAG")->number, 1);
    // The block does hold a direction, (1, 0, 0), but kind 5 makes the converter leave it out,
    // unlike kind 21 in the test model.
    EXPECT_EQ(prim->extra("WALL_DIRECTION_X"), nullptr);
    // The light is found by the start of its name because its id depends on how the lights are
    // numbered.
    const rmc::Node* light = Find(p.roots, [](const rmc::Node& n) {
        return n.name.rfind("PartsLight_", 0) == 0;
    });
    ASSERT_NE(light, nullptr);
    // Lights of parts come after the scene lights in the list, so the last entry is this one.
    EXPECT_EQ(p.lights.back().type, 1); // kind 0 read from the zeros
}

TEST(ColexportConvert, PartTurnsFollowTheDegreeHelper) {
    // A part turned 10 degrees about z with a lamp pointing along x: its placement and the lamp's
    // direction turn by the degree helper's angle, to the last bit.
    Kxi_Initialize();
    const int32_t part = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
    Kxi_SetPartsName(part, "turned lamp");
    const int32_t model = Kxi_CreateModel();
    const int32_t box = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1}, size{300, 300, 300}, turn{0, 0, 10};
    Kxi_SetShapeOffset(model, box, &zero, &zero, &size);
    Kxi_AddModel(part, model);
    Kxi_SetPartsOffset(part, &zero, &turn, &one);
    KxExtendLightInfo info{};
    info.version = 2;
    info.light.kind = 2;
    info.light.spotAngle = 45;
    info.light.direction[0] = 1;
    info.lightSwitch = 1;
    Kxi_SetExtendLightInfoEx(part, &info);
    const std::string path = platform::JoinPath(tltest::SandboxDir(), "turned.k3d");
    Kxi_SaveFile(0, path.c_str(), "", 0, 0);
    Kxi_Terminate();

    const Converted c = Convert(path, 0, 4);
    ASSERT_TRUE(c.job.converted);
    const rmc::Node* node = ByName(c.package, "turned lamp");
    ASSERT_NE(node, nullptr);
    // The expected angle has to come from the same helper, since the comparisons below are exact
    // and another way to turn degrees into radians could differ in the last bit.
    const float angle = DegToRad(10);
    vardello::C3DMatrix rz;
    rz.SetRotation(angle, vardello::C3DVector(0, 0, 1, 1));
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(node->m[4 * r + col], rz.GetElement(col, r)) << r << "," << col;
    const vardello::Vector3 d = vardello::Matrix44::rotationZ(angle).rotate({1, 0, 0});
    ASSERT_FALSE(c.package.lights.empty());
    EXPECT_EQ(c.package.lights.back().spot.x, d.x);
    EXPECT_EQ(c.package.lights.back().spot.y, d.y);
}

// The scene lights are the engine's lights of no part, each under its own id: a deleted light
// leaves a gap in the ids, and a part's light may take an id below the user's own light.
TEST(ColexportConvert, SceneLightsAreTheOwnLightsUnderTheirIds) {
    // Both rounds build the same three lights in a freshly started engine; only the fate of the
    // middle one differs.
    for (const bool partLight : {false, true}) {
        SCOPED_TRACE(partLight ? "a part's light between" : "a deleted light between");
        Kxi_Initialize();
        // The three lights share one record, so nothing but the name and the id tells them apart
        // in the package.
        KxLightRecord r{};
        r.diffuse[0] = r.diffuse[1] = r.diffuse[2] = 1;
        r.direction[2] = -1;
        const int32_t first = Kxi_CreateLight();
        Kxi_SetLight(first, &r, "first");
        const int32_t between = Kxi_CreateLight();
        Kxi_SetLight(between, &r, "between");
        const int32_t last = Kxi_CreateLight();
        Kxi_SetLight(last, &r, "last");
        // Lights that are switched off are left out of the package, so without this step the test
        // would find none of them.
        for (const int32_t l : {first, between, last})
            Kxi_SetLightSwitch(l, 1);
        if (partLight) {
            const int32_t lamp = Kxi_CreateChildParts(Kxi_GetTopPartsIndex());
            Kxi_SetPartsName(lamp, "lamp");
            // The light now belongs to the lamp and is no longer a scene light, though its id
            // still lies between the other two.
            Kxi_SetLightParts(between, lamp);
        } else {
            Kxi_DelLight(between);
        }
        const std::string path = platform::JoinPath(tltest::SandboxDir(), "lights.k3d");
        Kxi_SaveFile(0, path.c_str(), "", 0, 0);
        Kxi_Terminate();

        const Converted c = Convert(path, 0, 4);
        ASSERT_TRUE(c.job.converted);
        // Find also goes down into the children, so a nullptr from here means that no node at any
        // depth has this id, not only that no root has it.
        auto root = [&](int32_t id) {
            const std::string want = "Light_" + std::to_string(id);
            return Find(c.package.roots, [&](const rmc::Node& n) { return n.id == want; });
        };
        ASSERT_NE(root(first), nullptr);
        EXPECT_EQ(root(first)->name, "first");
        // Counting ids up to the number of lights would fail here: with ids 0 and 2 left, a count
        // of two reaches 0 and 1 and misses the last light.
        ASSERT_NE(root(last), nullptr) << "the light after the gap is missing";
        EXPECT_EQ(root(last)->name, "last");
        // This holds in both rounds: the deleted light is gone, and the lamp's light appears under
        // a different number, past the scene lights.
        EXPECT_EQ(root(between), nullptr);
    }
}

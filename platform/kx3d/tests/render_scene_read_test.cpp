// Reading a render scene back as the image renderer does: into a document of its own, with the
// loaded scene left as it was.
#include "file_util.h"
#include "kx3d_fixture.h"

#include "../src/files/files.h"

class RenderSceneRead : public Engine {};

TEST_F(RenderSceneRead, IntoADocumentOfItsOwn) {
    const std::string path = kxtest::TestDir() + "/scene.qwb";
    int32_t m;
    int32_t level = PartWithModel(0, &m);
    Kxi_CreateShape(m, KX_SHAPE_BOX);
    Kxi_SetShapeAttribute(m, 0, 103 | 1 << 29);
    Kxi_SetCurrentDispMode(2);
    Kxi_SetExtEnv(13, (int32_t)0xFE000000);
    Kxi_SetRaytraceFileVersion(3);
    KxVec3 eye{1, -5000, 1600}, dir{0, 1, 0};
    Kxi_SetView(0, 0, &eye, &dir, 70, 0, 5000, nullptr);
    ASSERT_EQ(Kxi_RaytraceFileOut(level, path.c_str(), 320, 200), 0);
    Kxi_SetRaytraceFileVersion(2);

    // Another scene is loaded while the file is read.
    Kxi_Terminate();
    Kxi_Initialize();
    int32_t kept = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(kept, "kept");
    int32_t parts = Kxi_GetPartsNum();
    kx::files::RenderScene scene;
    ASSERT_EQ(kx::files::ReadRenderScene(path, scene), 0);
    EXPECT_EQ(Kxi_GetPartsNum(), parts);
    EXPECT_EQ(PartName(kept), "kept");

    const auto& r = scene.settings;
    EXPECT_EQ(r.version, 3u);
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 200);
    EXPECT_EQ(r.dispMode, 2);
    EXPECT_EQ(r.wallMask, (int32_t)0xFE000000);
    ASSERT_TRUE(scene.doc.parts.Has(r.level));
    const kx::Model* model = scene.doc.models.Get(scene.doc.parts.Get(r.level)->model);
    ASSERT_TRUE(model && model->shapes.size() == 1);
    EXPECT_EQ(model->shapes[0].attribute, 103 | 1 << 29);
    EXPECT_NEAR(scene.camera.eye.y, -5000, 1e-3);
    EXPECT_NEAR(scene.camera.fov, 70, 1e-4);

    // A model file is no render scene; a missing file cannot be read.
    const std::string plain = kxtest::TestDir() + "/plain.k3d";
    ASSERT_EQ(Kxi_SaveFile(0, plain.c_str(), "", 0, 3), 0);
    EXPECT_EQ(kx::files::ReadRenderScene(plain, scene), KX_ERR_NOT_MODEL);
    EXPECT_EQ(kx::files::ReadRenderScene(plain + ".none", scene), KX_ERR_NO_FILE);
}

/*
 * Checks how scene objects behave in memory: default names, copying and ownership, small setters
 * and the lifetime of the error chain. Most cases change or destroy an object after handing it
 * over and then look at what its owner kept. The error chain is shared by all script objects, so
 * the last test depends on no object being alive when it starts.
 */
#include "script_test_util.h"

using namespace scriptobj;
using scripttest::U;

namespace {

TEST(ScriptModel, AddingUnnamedObjectsNamesTheCallersObject) {
    QWScene scene;
    QWFrame frame;
    scene.AddFrame(frame);
    // The frame got its name in the first call, and part names carry no number, so both copies are
    // called the same.
    scene.AddFrame(frame);
    EXPECT_EQ(U(frame.name().bytes()), "新規パーツ");
    ASSERT_EQ(scene.frames.size(), 2u);
    EXPECT_EQ(U(scene.frames[1]->name().bytes()), "新規パーツ");

    QWLight a, b, c;
    a.SetName("sun");
    EXPECT_EQ(scene.AddLight(a), 0);
    // The number follows the place in the list, not the count of unnamed lights: "sun" holds place
    // 1, so this one becomes 2.
    EXPECT_EQ(scene.AddLight(b), 1);
    EXPECT_EQ(U(b.name().bytes()), "新規光源2");
    EXPECT_EQ(scene.AddLight(c), 2);
    EXPECT_EQ(U(c.name().bytes()), "新規光源3");

    QWTexture t;
    EXPECT_EQ(scene.AddTexture(t), 0);
    EXPECT_EQ(t.name().GetLength(), 0u); // textures get no default name
    QWSensorUnit sensor;
    EXPECT_EQ(scene.AddSensor(sensor), 0);
    EXPECT_EQ(U(sensor.name().bytes()), "新規センサー1");
}

TEST(ScriptModel, ClearingFramesKeepsTheRootPart) {
    QWScene scene;
    QWFrame root, further;
    root.SetName("R");
    further.SetName("F");
    scene.SetRootFrame(root);
    scene.AddFrame(further);
    scene.AddFrame(further);
    scene.ClearFrames();
    EXPECT_TRUE(scene.frames.empty());
    ASSERT_NE(scene.rootFrame, nullptr);
    EXPECT_EQ(scene.rootFrame->name().bytes(), "R");
    // The scene still saves: its root part is there.
    EXPECT_EQ(scene.SaveToFile("cleared.qws", 1), 1);
}

// Everything hung under the root is changed or cleared at the caller's side before the root is
// cloned. The clone must still show the state at the time of AddChild.
TEST(ScriptModel, CopiesAreDeepAndOwned) {
    QWFrame root;
    root.SetName("R");
    QWFrame child;
    child.SetName("C");
    QWPull pull;
    pull.AddVertex(1, 2, 1);
    child.AddShape(pull);
    child.SetBlock(300, "\x01\x02");
    QWActionUnit action;
    QWActionParam key;
    key.SetParameter(2.5f);
    action.AddParam(key);
    child.SetAction(&action);
    root.AddChild(child);
    root.AddChild(root); // a frame is never its own child
    ASSERT_EQ(root.children.size(), 1u);

    child.SetName("changed");
    child.shapes.clear();
    auto copy = root.Clone();
    const QWFrame& c = *copy->children[0];
    EXPECT_EQ(c.name().bytes(), "C");
    ASSERT_EQ(c.shapes.size(), 1u);
    // The cast to a reference throws if the clone lost the shape's concrete type.
    EXPECT_EQ(dynamic_cast<QWPull&>(*c.shapes[0]).sectionVertices.size(), 1u);
    EXPECT_EQ(c.blocks.at(300), "\x01\x02");
    EXPECT_FLOAT_EQ(c.action->params[0].parameter, 2.5f);

    QWScene scene;
    QWFrame first, second;
    first.SetName("first");
    second.SetName("second");
    scene.SetRootFrame(first);
    scene.SetRootFrame(second);
    EXPECT_EQ(scene.rootFrame->name().bytes(), "second");
}

TEST(ScriptModel, SmallOperations) {
    QWFrame f;
    f.AddSprmValue2(7);
    f.ClearSprmValues();
    EXPECT_TRUE(f.sprmValues1.empty() && f.sprmValues2.empty());

    QWActionUnit a;
    // Text numbers 10 to 13 map to slots 0 to 3. Numbers outside that range, such as 9 and 14, are
    // ignored.
    a.SetText(9, "x");
    a.SetText(14, "x");
    for (const auto& t : a.texts) EXPECT_EQ(t.GetLength(), 0u);
    a.SetText(13, "fourth");
    EXPECT_EQ(a.texts[3].bytes(), "fourth");

    QWString s("abc");
    QWString empty;
    s.Assign(empty); // an empty source changes nothing
    EXPECT_EQ(s.bytes(), "abc");
    s.SetText(nullptr);
    EXPECT_EQ(s.GetLength(), 0u);

    // A vector this short is left as it is instead of being scaled up to unit length. The ordinary
    // one has length 5, so 4 / 5 gives 0.8.
    QWCoord tiny(1e-10f, 0, 0);
    tiny.Normalize();
    EXPECT_FLOAT_EQ(tiny.x, 1e-10f);
    QWCoord v(3, 0, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

// The inner scope matters: the scene's destruction takes the living count to 0, and that empties
// the chain. Within the scope the two failed saves pile up in one chain.
TEST(ScriptModel, LastObjectDestroyedFreesTheErrorChain) {
    ASSERT_EQ(QWScriptObject::LivingCount(), 0);
    {
        QWScene scene;
        scene.SetErrorLog(1);
        EXPECT_EQ(scene.SaveToFile("a.qws", 0), 0); // no root part
        EXPECT_FALSE(ScriptErrorText().empty());
        EXPECT_EQ(scene.SaveToFile("a.qws", 0), 0);
        // A second failed save adds to the same chain while objects live.
        EXPECT_EQ(U(ScriptErrorText()),
                  "ルートのパーツ階層がない-> パーツセクション-> シーン-> "
                  "ルートのパーツ階層がない-> パーツセクション-> シーン");
    }
    EXPECT_EQ(QWScriptObject::LivingCount(), 0);
    EXPECT_TRUE(ScriptErrorText().empty());
}

} // namespace

// A texture carried from the palette and dropped on the tree: the paste level of the settings
// window decides between the node's part, the selected shape and a face group; the replace mode
// puts the new picture into the shape's present texture; nodes that hold no geometry and other
// palette items change nothing.
#include "../documents/DocsFixture.h"
#include "ui/MainWindow_palette_mode.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteItems.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <limits>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class TreeTexture : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        for (int i = 0; i < 10; ++i)
            SetRegLong("Environment", ("LevItemVisible" + std::to_string(i)).c_str(), i == 8 ? -1 : 0);
        ASSERT_TRUE(dir.isValid());
        oldPicture = Picture("old.bmp", Qt::red);
        newPicture = Picture("new.bmp", Qt::blue);
        a = AddBoxPart("A");
        b = AddBoxPart("B");
        ma = Kxi_GetPartsModelIndex(a);
        mb = Kxi_GetPartsModelIndex(b);
        // Face group 0 of B's box carries a texture, so its texture nodes are listed.
        faceTexture = Kxi_CreateTexture(oldPicture.constData());
        ASSERT_GE(Kxi_GetPrimitiveListNum(mb, 0), 1);
        ASSERT_EQ(Kxi_SetPrimitiveTexture(mb, 0, 0, faceTexture), 0);
        MainWindow::RunMenuCommand(QStringLiteral("PartsLevelViewMenu"));
        ASSERT_TRUE(Lev_WindowForm::IsLoaded());
        // A click on a model node lists its shapes.
        for (int32_t p : {a, b}) {
            QTreeWidgetItem* part = PartNode(p);
            ASSERT_NE(part, nullptr);
            for (int i = 0; i < part->childCount(); ++i)
                if (LEV_PRT::NodeKey(part->child(i)).startsWith(u'M'))
                    Lev_WindowForm::Instance().TV_NodeClick(part->child(i));
        }
        // The palette carries new.bmp as a texture; over this fixture's empty library only the
        // colour palette has a tab to carry it.
        MainWindow::SelectPaletteMode(PaletteRequest::Colours);
        PaletteClass& m = MainWindow::PaletteModel();
        m.SetCurFileNum(1);
        m.SetCurFilePathNo(0, -1);
        m.SetCurAbsolutePath(0, dir.path());
        m.SetCurFileName(0, QStringLiteral("new.bmp"));
        Materials().PalSelFile = 0;
        Materials().PaletteFileType = 2;
        Materials().Pal_UseDefalut = 0;
        Shell().Edit3DFlag = 0;
    }
    void TearDown() override {
        Materials().Pal_UseDefalut = 0;
        Materials().Pal_ObjectIndex = 2;
        Materials().PaletteFileType = 0;
        Materials().PalSelFile = -1;
        Lev_WindowForm::CloseWindow();
        Documents::TearDown();
    }
    QByteArray Picture(const char* name, Qt::GlobalColor colour) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(img.save(path, "BMP"));
        return QFile::encodeName(path);
    }
    static QTreeWidgetItem* NodeStarting(const QString& prefix, int32_t model) {
        for (QTreeWidgetItemIterator it(Lev_WindowForm::Instance().TV); *it; ++it) {
            const QString k = LEV_PRT::NodeKey(*it);
            if (k.startsWith(prefix) && k.contains(QStringLiteral("_M%1_").arg(model)))
                return *it;
        }
        return nullptr;
    }
    static QTreeWidgetItem* PartNode(int32_t p) { return LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(p)); }
    // The palette's drop on a node the user pressed last.
    static void DropOn(QTreeWidgetItem* node) {
        ASSERT_NE(node, nullptr);
        Lev_WindowForm& t = Lev_WindowForm::Instance();
        t.SetDropHighlight(node);
        t.TV_DragDrop(true, 0, 0);
        EXPECT_EQ(Parts().TreeNodeDragActive, 0);
    }
    // A's box without a texture, nothing selected, and the paste level of the settings.
    void TakeATexturesOff(int16_t level) {
        ASSERT_EQ(Kxi_RemovePartsTexture(a), 0);
        ASSERT_EQ(Kxi_GetShapeTexture(ma, 0), -1);
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        Materials().Pal_ObjectIndex = level;
    }
    static void PutTheSettingsBack() {
        Materials().Pal_method = 0;
        Materials().Pal_UseDefalut = 0;
        Materials().Pal_MethodIndex = 3;
        Materials().Pal_HDiv = Materials().Pal_VDiv = 1;
    }
    static QString FileOf(int32_t texture) {
        char path[KX_TEXT_CAPACITY] = {};
        if (texture < 0 || Kxi_GetTextureFilename(texture, path) < 0)
            return {};
        return QFileInfo(QString::fromUtf8(path)).fileName();
    }

    QTemporaryDir dir;
    QByteArray oldPicture, newPicture;
    int32_t a = -1, b = -1, ma = -1, mb = -1, faceTexture = -1;
};

TEST_F(TreeTexture, ThePasteLevelChoosesPartShapeOrFaceGroup) {
    struct Case {
        const char* what;
        int16_t level;
        int node; // 0 A's part node, 1 B's shape node, 2 B's face group 1 node, 3 B's own texture node
        bool shapeSelected; // B's shape selected before the drop
        const char* aShape;  // texture file on A's shape afterwards ("" none)
        const char* bShape;
        const char* bFace0;
    } cases[] = {
        {"part node, level 0: the part", 0, 0, false, "new.bmp", "", "old.bmp"},
        {"part node, level 2: the selected shape", 2, 0, true, "", "new.bmp", "old.bmp"},
        {"part node, level 2, no shape selected", 2, 0, false, "", "", "old.bmp"},
        {"shape node, level 2", 2, 1, false, "", "new.bmp", "old.bmp"},
        // Without a texture node's number the first face group takes the paste.
        {"shape node, level 3: face group 0", 3, 1, false, "", "", "new.bmp"},
        {"part node, level 3: face group 0 of the selected shape", 3, 0, true, "", "", "new.bmp"},
        {"part node, level 3, no shape selected", 3, 0, false, "", "", "old.bmp"},
        {"face group node, level 3", 3, 2, false, "", "", "new.bmp"},
        {"own texture node, level 3", 3, 3, false, "", "", "old.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the model as it was set up.
        Kxi_RemovePartsTexture(a);
        Kxi_RemovePartsTexture(b);
        Kxi_SetPrimitiveTexture(mb, 0, 0, faceTexture);
        auto& sel = CurrentSelection();
        sel = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        if (c.shapeSelected) {
            sel.ShapeModel = mb;
            sel.ShapeNumber = 0;
        }
        Materials().Pal_ObjectIndex = c.level;
        Shell().Edit3DFlag = 0;
        QTreeWidgetItem* nodes[4] = {PartNode(a), NodeStarting(QStringLiteral("SH0_"), mb),
                                     NodeStarting(QStringLiteral("ST1SH0_"), mb),
                                     NodeStarting(QStringLiteral("ST0SH0_"), mb)};
        DropOn(nodes[c.node]);
        EXPECT_EQ(FileOf(Kxi_GetShapeTexture(ma, 0)), QString::fromLatin1(c.aShape));
        EXPECT_EQ(FileOf(Kxi_GetShapeTexture(mb, 0)), QString::fromLatin1(c.bShape));
        EXPECT_EQ(FileOf(Kxi_GetPrimitiveTexture(mb, 0, 0)), QString::fromLatin1(c.bFace0));
        const bool changed = std::string(c.aShape) == "new.bmp" || std::string(c.bShape) == "new.bmp" ||
                             std::string(c.bFace0) == "new.bmp";
        EXPECT_EQ(Shell().Edit3DFlag, changed ? 1 : 0) << "a paste marks the model";
    }
    // What the drop wrote stays in the selection: the part of a part node, the shape of a
    // texture node.
    EXPECT_EQ(CurrentSelection().ShapeModel, mb);
    EXPECT_EQ(CurrentSelection().ShapeNumber, 0);
}

// A row pressed, then the palette's drag over the plan: the pane's pick lists the model's shapes
// again, and the drop on the tree still pastes on the row pressed.
TEST_F(TreeTexture, ARowPressedBeforeTheDragCrossedThePlanStillTakesTheDrop) {
    struct Case {
        const char* what;
        int16_t level;
        const char* prefix; // the shape row's key, before its model
        const char* bShape; // texture file on B's shape afterwards ("" none)
        const char* bFace0;
    } cases[] = {
        {"shape row, level 2", 2, "SH0_", "new.bmp", "old.bmp"},
        // Without a texture row's number the first face group takes the paste.
        {"shape row, level 3: face group 0", 3, "SH0_", "", "new.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_RemovePartsTexture(b);
        Kxi_SetPrimitiveTexture(mb, 0, 0, faceTexture);
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        Materials().Pal_ObjectIndex = c.level;
        Lev_WindowForm& t = Lev_WindowForm::Instance();
        const QString prefix = QString::fromLatin1(c.prefix);
        ASSERT_NE(NodeStarting(prefix, mb), nullptr);
        t.TV_NodeClick(NodeStarting(prefix, mb));
        QTreeWidgetItem* pressed = NodeStarting(prefix, mb);
        ASSERT_NE(pressed, nullptr);
        t.SetDropHighlight(pressed);
        LEV_PRT::SelectFromTreeNode();
        t.TV_DragDrop(true, 0, 0);
        EXPECT_EQ(FileOf(Kxi_GetShapeTexture(mb, 0)), QString::fromLatin1(c.bShape));
        EXPECT_EQ(FileOf(Kxi_GetPrimitiveTexture(mb, 0, 0)), QString::fromLatin1(c.bFace0));
    }
}

// A backup the texture dialog took of the part, or the tree took of a shape whose own texture
// row was taken off, is not brought back by the paste: the dropped texture stays.
TEST_F(TreeTexture, AnEarlierBackupDoesNotTakeTheDropBack) {
    struct Case {
        const char* what;
        int16_t level;
        bool onPart; // A's part row, else B's shape row
    } cases[] = {
        {"part row after the part's backup", 0, true},
        {"shape row after the shape texture's backup", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_RemovePartsTexture(a);
        Kxi_RemovePartsTexture(b);
        ASSERT_EQ(Kxi_BackupParts(a), 0);
        ASSERT_EQ(Kxi_BackupShapeTexture(mb, 0), 0);
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        Materials().Pal_ObjectIndex = c.level;
        DropOn(c.onPart ? PartNode(a) : NodeStarting(QStringLiteral("SH0_"), mb));
        EXPECT_EQ(FileOf(Kxi_GetShapeTexture(c.onPart ? ma : mb, 0)), QStringLiteral("new.bmp"));
    }
}

TEST_F(TreeTexture, TheReplaceModeChangesThePictureOfThePresentTexture) {
    Materials().Pal_ObjectIndex = 2;
    Materials().Pal_UseDefalut = 1;
    const int32_t own = Kxi_CreateTexture(oldPicture.constData());
    ASSERT_EQ(Kxi_SetShapeTexture(mb, 0, own), 0);
    DropOn(NodeStarting(QStringLiteral("SH0_"), mb));
    EXPECT_EQ(Kxi_GetShapeTexture(mb, 0), own) << "no new texture";
    EXPECT_EQ(FileOf(own), QStringLiteral("new.bmp"));
    // A shape without a texture gets a new one with the window's mapping.
    ASSERT_EQ(Kxi_RemovePartsTexture(a), 0);
    Materials().Pal_MethodIndex = 1;
    Materials().Pal_method = 4;
    Materials().Pal_HDiv = 2;
    Materials().Pal_VDiv = 3;
    Materials().Pal_rotate = 90;
    DropOn(NodeStarting(QStringLiteral("SH0_"), ma));
    const int32_t made = Kxi_GetShapeTexture(ma, 0);
    EXPECT_EQ(FileOf(made), QStringLiteral("new.bmp"));
    int32_t method = 0, direction = 0, modulation = 0, reverse = 0;
    float h = 0, v = 0, rotate = 0;
    ASSERT_EQ(Kxi_GetTextureInfo(made, &method, &direction, &h, &v, &modulation, &reverse, &rotate), 0);
    EXPECT_EQ(method, 5) << "kinds from 4 shift the method by 4";
    EXPECT_FLOAT_EQ(h, 3) << "turned by 90 degrees, the extents change places";
    EXPECT_FLOAT_EQ(v, 2);
    EXPECT_FLOAT_EQ(rotate, 90);
    Materials().Pal_method = 0;
    Materials().Pal_rotate = 0;
    Materials().Pal_MethodIndex = 3;
    Materials().Pal_HDiv = Materials().Pal_VDiv = 1;
}

// "入替え" keeps the mapping of a texture that is there; a shape or part without one gets the box
// method, with repeat counts or sizes as the settings give them, as a drop on the panes does.
TEST_F(TreeTexture, TheReplaceModeGivesATargetWithoutATextureTheBoxMethod) {
    const struct {
        const char* what;
        int16_t level;
        bool partNode;
        int32_t kind, method;
    } cases[] = {
        {"on the shape, repeat counts", 2, false, 0, 3},
        {"on the shape, sizes", 2, false, 4, 7},
        {"on the part, repeat counts", 0, true, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(TakeATexturesOff(c.level));
        Materials().Pal_UseDefalut = 1;
        Materials().Pal_MethodIndex = 4;
        Materials().Pal_method = c.kind;
        Materials().Pal_HDiv = 2;
        Materials().Pal_VDiv = 3;
        DropOn(c.partNode ? PartNode(a) : NodeStarting(QStringLiteral("SH0_"), ma));
        const int32_t made = Kxi_GetShapeTexture(ma, 0);
        ASSERT_EQ(FileOf(made), QStringLiteral("new.bmp"));
        int32_t method = -1, direction = 0, modulation = 0, reverse = 0;
        float h = 0, v = 0, rotate = 0;
        ASSERT_EQ(Kxi_GetTextureInfo(made, &method, &direction, &h, &v, &modulation, &reverse,
                                     &rotate),
                  0);
        EXPECT_EQ(method, c.method);
        EXPECT_FLOAT_EQ(h, 2);
        EXPECT_FLOAT_EQ(v, 3);
    }
    PutTheSettingsBack();
}

TEST_F(TreeTexture, AMappingTheEngineRefusesStillLetsThePasteDecide) {
    // The drop hands the window's values on as they are; where the engine refuses them as a
    // mapping, the new texture is pasted with the mapping it was made with.
    struct Case {
        const char* what;
        int16_t level;
        bool partNode; // A's part node, else the node of A's shape
        int16_t methodIndex, methodKind, useDefault;
        float hDiv;
    } cases[] = {
        {"入替え with the size kind, on the shape: method 8", 2, false, 4, 4, 1, 1},
        {"入替え with the size kind, on the part: method 8", 0, true, 4, 4, 1, 1},
        {"a repeat count that is no number", 2, false, 1, 0, 0,
         std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(TakeATexturesOff(c.level));
        Materials().Pal_MethodIndex = c.methodIndex;
        Materials().Pal_method = c.methodKind;
        Materials().Pal_UseDefalut = c.useDefault;
        Materials().Pal_HDiv = c.hDiv;
        Materials().Pal_VDiv = 1;
        // The engine does refuse these values.
        const int32_t probe = Kxi_CreateTexture(newPicture.constData());
        ASSERT_GE(probe, 0);
        ASSERT_LT(Kxi_SetTextureInfo(probe, c.methodIndex + (c.methodKind >= 4 ? 4 : 0), 0, c.hDiv,
                                     1, 0, 0, 0),
                  0);
        Kxi_DeleteTexture(probe);
        Shell().Edit3DFlag = 0;
        DropOn(c.partNode ? PartNode(a) : NodeStarting(QStringLiteral("SH0_"), ma));
        EXPECT_EQ(FileOf(Kxi_GetShapeTexture(ma, 0)), QStringLiteral("new.bmp"));
        EXPECT_EQ(Shell().Edit3DFlag, 1);
    }
    PutTheSettingsBack();
}

TEST_F(TreeTexture, OtherNodesAndOtherItemsChangeNothing) {
    Materials().Pal_ObjectIndex = 0;
    CurrentSelection().SelectedPart = b;
    // The root's view and light groups hold no geometry.
    for (const char* key : {"LP", "LT", "WP"})
        if (QTreeWidgetItem* n = LEV_PRT::NodeByKey(QString::fromLatin1(key)))
            DropOn(n);
    EXPECT_EQ(Kxi_GetShapeTexture(mb, 0), -1);
    // A part or a colour carried from the palette is no texture.
    for (int16_t kind : {int16_t(1), int16_t(3)}) {
        Materials().PaletteFileType = kind;
        DropOn(PartNode(a));
        EXPECT_EQ(Kxi_GetShapeTexture(ma, 0), -1) << kind;
    }
    // Nothing carried at all.
    Materials().PaletteFileType = 2;
    Materials().PalSelFile = -1;
    DropOn(PartNode(a));
    EXPECT_EQ(Kxi_GetShapeTexture(ma, 0), -1);
    EXPECT_EQ(Shell().Edit3DFlag, 0);
}

} // namespace

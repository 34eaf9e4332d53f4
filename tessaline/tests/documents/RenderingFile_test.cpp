// "レンダリング用ファイル出力(&R)...": the render classes and lighting switches every shape is
// labelled with, over a small tree of floor-plan parts, and the written scene file with the
// overwrite and read-only answers of the save.
#include "DocsFixture.h"

#include "documents/MainWindow_outside.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewPanes.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/dynlib.h>
#include <tltest/responders.h>

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

int32_t Attribute(int32_t part) {
    static auto get = reinterpret_cast<int32_t (*)(int32_t, int32_t)>(
        platform::GetProcAddressByOrdinal(platform::LoadLibrary("kx3d.dll"), 1480));
    return get ? get(Kxi_GetPartsModelIndex(part), 0) : -999;
}

int32_t Child(int32_t parent, const char* name, int32_t workId, int32_t info, bool withId = true) {
    const int32_t part = Kxi_CreateChildParts(parent);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateShape(model, 2);
    Kxi_SetPartsName(part, name);
    if (withId)
        Kxi_SetWorkPartsID(part, workId, info);
    return part;
}

constexpr int32_t kHidden = 1 << 29;
constexpr int32_t kNoId = int32_t(0x80000000u);
int32_t Group(int32_t g, int32_t kind) {
    return (g << 28) | kind;
}

TEST_F(Documents, RenderClassesFollowTheFloorPlanKindsDownTheTree) {
    const int32_t special = Child(0, "特別", Group(0, 0), 8);
    const int32_t under501 = Child(special, "中", 0, 0, false);
    const int32_t wall = Child(0, "壁", Group(1, 4), 0);
    const int32_t ceiling = Child(wall, "天井A", Group(2, 0), 0);
    const int32_t ceilingChild = Child(ceiling, "付属", Group(0, 0), 0);
    const int32_t loose = Child(ceiling, "なし", 0, 0, false);
    const int32_t door = Child(0, "ドア", Group(1, 7), 0);
    const int32_t hidden = Child(0, "隠し", Group(1, 6), 0);
    Kxi_SetPartsDisp(hidden, 0);
    const int32_t belowHidden = Child(hidden, "下", Group(1, 5), 0);
    const int32_t marked = Child(0, "印", Group(0, 0), 0x10000);
    MainWindow::SetRenderClasses(0, 0, true);
    struct Case {
        int32_t part;
        int32_t attribute;
        const char* why;
    } cases[] = {
        {special, 501, "information bit 3"},
        {under501, 501, "no identifier under 501 keeps it, without the bit"},
        {wall, 102, "group 1 kind 4"},
        {ceiling, 303, "a ceiling of group 2"},
        {ceilingChild, 303, "inherits the ceiling"},
        {loose, kNoId, "no identifier: class 0 and the bit"},
        {door, 101, "group 1 kind 7"},
        {hidden, kHidden | 104, "hidden"},
        {belowHidden, kHidden | 105, "below a hidden part"},
        {marked, 300, "group 0 with high information bits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Attribute(c.part), c.attribute) << c.why;
}

TEST_F(Documents, TheSceneFileIsWrittenAfterTheOverwriteAndReadOnlyAnswers) {
    AddBoxPart("箱");
    const QString path = File(QStringLiteral("scene.qwb"));
    // Each answer of the save dialog names the file, or cancels when none is left.
    std::vector<QString> answers, proposed;
    int dialogs = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++dialogs;
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        if (name)
            proposed.push_back(name->text());
        if (!name || answers.empty())
            return 0;
        name->setText(answers.front());
        answers.erase(answers.begin());
        d.accept();
        return d.result();
    });
    const CommandMode mode = Shell().CommandMode;
    answers = {path};
    MainWindow::WriteRenderingFile();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(Shell().CommandMode, mode);
    const qint64 first = QFileInfo(path).size();
    EXPECT_GT(first, 0);

    // No to the overwrite question brings the dialog back, proposing the name refused; the
    // second time it is cancelled.
    {
        tltest::MessageBoxScript boxes({platform::IDNO});
        dialogs = 0;
        proposed.clear();
        answers = {path};
        MainWindow::WriteRenderingFile();
        EXPECT_EQ(dialogs, 2);
        EXPECT_EQ(proposed, (std::vector<QString>{QStringLiteral("無題.qwb"),
                                                  QStringLiteral("scene.qwb")}));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "同名ファイルが存在します。上書きしますか？");
        EXPECT_EQ(boxes.requests()[0].title, "確認");
    }
    // A read-only file is refused with its own box and the dialog comes back.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    {
        tltest::MessageBoxScript boxes({2});
        dialogs = 0;
        answers = {path};
        MainWindow::WriteRenderingFile();
        EXPECT_EQ(dialogs, 2);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].style, 54);
        EXPECT_NE(boxes.requests()[0].text.find("読み取り専用ファイルのため保存ができません。"),
                  std::string::npos);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Shell().CommandMode, mode);
}

// The scene is to be rendered at the perspective pane's size when it is written, also when the
// pane changed while the save dialog was open.
TEST_F(Documents, TheSceneTakesThePerspectivePanesSizeAtTheOutput) {
    AddBoxPart("箱");
    const QString path = File(QStringLiteral("resized.qwb"));
    PictureBox* pane = view::Pane(3);
    ASSERT_NE(pane, nullptr);
    const QSize resized = pane->size() + QSize(37, 21);
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
        if (!name)
            return 0;
        pane->resize(resized);
        name->setText(path);
        d.accept();
        return d.result();
    });
    MainWindow::WriteRenderingFile();
    const QByteArray scene = ReadAll(path);
    const qsizetype at = scene.indexOf("RNDR");
    ASSERT_GE(at, 0);
    ASSERT_GE(scene.size(), at + 24);
    int32_t size[2] = {};
    // The settings chunk: version, level, width, height, ...
    std::memcpy(size, scene.constData() + at + 8 + 8, sizeof size);
    EXPECT_EQ(QSize(size[0], size[1]), resized);
}


// The program folder the window looks in, for one test: read again from the registry, and put
// back at the end.
struct ScopedProgramDir {
    explicit ScopedProgramDir(const QString& dir) : before(KxRegist().ProgramDir()) { Set(dir); }
    ~ScopedProgramDir() { Set(before); }
    static void Set(const QString& dir) {
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "ProgramDir", dir.toUtf8().constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        KxRegist().SetRegPath(KxRegist().RegPath()); // the folders are kept once read
    }
    const QString before;
};

// Asked to show the result, the save runs the local renderer of the program folder on the file
// just written, at the perspective pane's size. The file name is the user's own: blanks, quotes
// and backslashes in it reach the renderer as one argument, the file's path as it stands.
TEST_F(Documents, TheRendererGetsTheWrittenFilesPathWholeAndThePaneSize) {
    AddBoxPart("箱");
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString argsFile = File(QStringLiteral("renderer-args.txt"));
    {
        QFile f(program.filePath(QStringLiteral("zezavazu.exe")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n")
                    .arg(argsFile)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const ScopedProgramDir programDir(program.path() + u'/');
    const char* const names[] = {"scene.qwb", "居間 A.qwb", "居間 \"A\".qwb", "a\\\"b\\.qwb",
                                 "\"\".qwb"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString path = File(QString::fromUtf8(name));
        QFile::remove(argsFile);
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* file = d.findChild<QLineEdit*>(QStringLiteral("FileName"));
            auto* show = d.findChild<QCheckBox*>(QStringLiteral("ShowResult"));
            if (!file || !show)
                return 0;
            file->setText(path);
            show->setChecked(true);
            d.accept();
            return d.result();
        });
        const std::vector<std::string> expected = {path.toStdString(), "-w",
                                                   std::to_string(view::PaneWidth(3)), "-h",
                                                   std::to_string(view::PaneHeight(3))};
        MainWindow::WriteRenderingFile();
        ASSERT_TRUE(QFile::exists(path));
        std::vector<std::string> args;
        for (const QString& a :
             QString::fromUtf8(ReadAll(argsFile)).split(u'\n', Qt::SkipEmptyParts))
            args.push_back(a.toStdString());
        EXPECT_EQ(args, expected);
        QFile::remove(path);
    }
}

} // namespace

// The model, image, DXF, movie and render-data dialog procedures over the kxfile dialogs.
#include "ui/QW_UICTL.h"
#include "DocsFixture.h"

#include "documents/DocumentsState.h"
#include "documents/qw_main_docs.h"
#include "shell/Etc_File.h"
#include "shell/qw_main/settings.h"
#include "FileDialogAnswer.h"

#include <qtforms/RunModal.h>
#include <tltest/responders.h>
#include <tlos/registry.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>
#include <functional>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {
// Answers every kxfile dialog: fills "FileName" (empty: cancel) and lets a hook look around.
struct KxAnswer {
    QString path;
    std::function<void(QDialog&)> look;
    int shown = 0;
    ui::ScopedModalRunner runner{[this](QDialog& d) {
        ++shown;
        if (look)
            look(d);
        return tessaline::testing::AnswerWithFile(d, path);
    }};
};
QStringList Items(QComboBox* c) {
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}
} // namespace

TEST_F(Documents, ImageDialogListsTheRenderersAndKeepsItsOptions) {
    struct Case {
        int32_t kind, width, height, leastW, leastH;
        QStringList renderers;
        int maxW, maxH; // allowed by the first entry
    } cases[] = {
        {1, 640, 480, 0, 0, {"OpenGL"}, 3200, 3200},
        {3, 640, 480, 800, 600, {"DirectX", "OpenGL"}, 1024, 768},
        {2, 640, 480, 1920, 1080, {"DirectX", "OpenGL"}, 1920, 1080},
    };
    for (const Case& c : cases) {
        QStringList listed;
        int maxW = 0, maxH = 0;
        KxAnswer answer;
        answer.path = File(QStringLiteral("view.png"));
        answer.look = [&](QDialog& d) {
            auto* r = d.findChild<QComboBox*>(QStringLiteral("Renderer"));
            listed = Items(r);
            auto* w = d.findChild<QSpinBox*>(QStringLiteral("ImageWidth"));
            auto* h = d.findChild<QSpinBox*>(QStringLiteral("ImageHeight"));
            w->setValue(5000);
            h->setValue(5000);
            d.findChild<QCheckBox*>(QStringLiteral("AlwaysOpenGL"))->setChecked(true);
        };
        QString path;
        int32_t kind = c.kind, w = c.width, h = c.height;
        ASSERT_EQ(Etc_File::SaveImageAs(0, path, QString(), kind, w, h, c.leastW, c.leastH), 1);
        EXPECT_EQ(listed, c.renderers) << c.kind;
        maxW = w;
        maxH = h;
        EXPECT_EQ(maxW, c.maxW) << c.kind; // the first entry bounds the size
        EXPECT_EQ(maxH, c.maxH) << c.kind;
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(path, File(QStringLiteral("view.png")));
        EXPECT_EQ(RegLong("Environment", "PrnAlwaysOpenGL"), 1);
        EXPECT_EQ(RegText("Directories", "ImageDir"), work);
    }
}

TEST_F(Documents, ImageDialogCreatesItsOptionBeforeItOpens) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegDeleteValue(key, "PrnAlwaysOpenGL");
    Kxi_RegCloseKey(key);
    bool present = true;
    RegLong("Environment", "PrnAlwaysOpenGL", &present);
    ASSERT_FALSE(present);
    KxAnswer cancel;
    cancel.look = [&](QDialog&) {
        RegLong("Environment", "PrnAlwaysOpenGL", &present);
    };
    QString path;
    int32_t kind = 1, w = 100, h = 100;
    EXPECT_EQ(Etc_File::SaveImageAs(0, path, QString(), kind, w, h, 0, 0), 0);
    EXPECT_TRUE(present);
    EXPECT_EQ(RegLong("Environment", "PrnAlwaysOpenGL"), 0);
}

TEST_F(Documents, DxfDialogKeepsOptionsOnlyWhenConfirmed) {
    const QString dxf = File(QStringLiteral("plan.dxf"));
    QFile(dxf).open(QIODevice::WriteOnly);
    int32_t face = 0, poly = 0, mesh = 0, unit = 0;
    QString path = QStringLiteral("kept");
    {
        KxAnswer cancel;
        EXPECT_EQ(Etc_File::GetDxfOpenFileName(0, path, face, poly, mesh, unit), 0);
    }
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(face, 1); // the defaults were written and read
    EXPECT_EQ(RegLong("Environment", "DxfMesh"), 1);
    KxAnswer answer;
    answer.path = dxf;
    answer.look = [](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("DxfMesh"))->setChecked(false);
        d.findChild<QComboBox*>(QStringLiteral("DxfUnit"))->setCurrentIndex(2);
    };
    int32_t ext[7] = {5, 5, 5, 5, 5, 5, 5};
    ASSERT_EQ(Etc_File::GetDxfOpenFileNameEx(0, path, face, poly, mesh, unit, ext), 1);
    EXPECT_EQ(path, dxf);
    EXPECT_EQ(mesh, 0);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(RegLong("Environment", "DxfMesh"), 0);
    EXPECT_EQ(RegLong("Environment", "DxfUnit"), 2);
    EXPECT_EQ(ext[1], 90);
    EXPECT_EQ(ext[6], 1);
    EXPECT_EQ(RegText("Directories", "3DDXFDir"), work);
}

// With no folder remembered the dialog starts in the user's documents, whatever path the caller
// handed in: a bare name typed there is taken in that folder.
TEST_F(Documents, DxfDialogStartsInTheDocumentsWhenNoFolderIsRemembered) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegDeleteValue(key, "3DDXFDir");
    Kxi_RegCloseKey(key);
    Shell().PersonalDir = work;
    QFile(File(QStringLiteral("plan.dxf"))).open(QIODevice::WriteOnly);
    int32_t face = 0, poly = 0, mesh = 0, unit = 0;
    QString path = QDir::temp().filePath(QStringLiteral("docs_elsewhere"));
    KxAnswer answer;
    answer.path = QStringLiteral("plan.dxf");
    ASSERT_EQ(Etc_File::GetDxfOpenFileName(0, path, face, poly, mesh, unit), 1);
    EXPECT_EQ(path, File(QStringLiteral("plan.dxf")));
}

TEST_F(Documents, ModelDialogTitlesAndTheFavouritesFolder) {
    struct Case {
        int16_t mode;
        const char* title;
        bool favourites;
    } cases[] = {
        {3, "お気に入りに登録", true}, {2, "現在の階層を保存", false}, {1, "名前を付けて保存", false}};
    for (const Case& c : cases) {
        QString title, name;
        KxAnswer cancel;
        cancel.look = [&](QDialog& d) {
            title = d.windowTitle();
            name = d.findChild<QLineEdit*>(QStringLiteral("FileName"))->text();
        };
        QString path = File(QStringLiteral("x.k3d")), comment = QStringLiteral("c");
        EXPECT_EQ(Etc_File::GetSaveModelFileName(c.mode, 0, QString(), path, comment), 0);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(path, File(QStringLiteral("x.k3d"))); // a cancel changes nothing
        EXPECT_EQ(name, QStringLiteral("x.k3d"));
    }
    // The favourites folder is where a bare name lands in mode 3.
    KxAnswer answer;
    answer.path = QStringLiteral("chair.k3d");
    QString path = File(QStringLiteral("x.k3d")), comment;
    ASSERT_EQ(Etc_File::GetSaveModelFileName(3, 0, QString(), path, comment), 1);
    EXPECT_EQ(path, QDir::cleanPath(KxRegist().DataDir() + QStringLiteral("PARTS/Zore/99MYPRTS/chair.k3d")));
}

// The dialogs hand back the path the user chose, letter for letter, and start in the folder
// they were given, whatever characters the two hold: a wave dash typed by an input method, a
// minus sign and letters the system code page has no room for.
TEST_F(Documents, FileDialogsHandBackThePathAsChosen) {
    const QString folder = File(QString::fromUtf8("Küche \u301C \u2212 \u00E9"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString names[] = {QString::fromUtf8("間取り\u301C案"), QString::fromUtf8("K\u00FCche"),
                             QString::fromUtf8("\u2212 2")};
    for (const QString& stem : names) {
        const QString chosen = QDir(folder).filePath(stem + QStringLiteral(".k3d"));
        {
            // A bare name is taken in the starting folder, the folder of the proposed path.
            KxAnswer answer;
            answer.path = stem + QStringLiteral(".k3d");
            QString path = QDir(folder).filePath(QStringLiteral("x.k3d")), comment = stem;
            ASSERT_EQ(Etc_File::GetSaveModelFileName(1, 0, QString(), path, comment), 1)
                << stem.toStdString();
            EXPECT_EQ(path, chosen);
            EXPECT_EQ(comment, stem);
        }
        // The other dialogs are answered with the whole path; each remembers its folder.
        struct Chosen {
            const char* suffix;
            const char* folderValue; // where the folder is remembered, or null
            std::function<int16_t(QString&)> run;
        } dialogs[] = {
            {".dxf", "3DDXFDir",
             [](QString& path) {
                 int32_t face = 0, poly = 0, mesh = 0, unit = 0;
                 return Etc_File::GetDxfOpenFileName(0, path, face, poly, mesh, unit);
             }},
            {".qwb", "QWBDir",
             [](QString& path) {
                 int32_t show = 0;
                 return Etc_File::GetQwbSaveFileName(0, path, show);
             }},
            {".png", "ImageDir",
             [](QString& path) {
                 int32_t kind = 1, w = 100, h = 100;
                 return static_cast<int16_t>(
                     Etc_File::SaveImageAs(0, path, QString(), kind, w, h, 0, 0));
             }},
        };
        for (const Chosen& d : dialogs) {
            const QString file = QDir(folder).filePath(stem + QLatin1String(d.suffix));
            QFile(file).open(QIODevice::WriteOnly); // the DXF dialog opens an existing file
            KxAnswer answer;
            answer.path = file;
            QString path;
            ASSERT_EQ(d.run(path), 1) << d.suffix;
            EXPECT_EQ(path, file);
            EXPECT_EQ(RegText("Directories", d.folderValue), folder) << d.suffix;
        }
    }
}

// The name's limit counts the bytes of the system code page (two for a kanji), not those of its
// text inside the program (three): a path of 255 such bytes is taken, one of 256 is not.
TEST_F(Documents, ModelDialogNameLimitCountsCodePageBytes) {
    const QString base = QStringLiteral("/tmp/");
    struct Case {
        int bytes; // of the path in the code page
        int expected;
    } cases[] = {{255, 1}, {256, 0}};
    for (const Case& c : cases) {
        // base, kanji of two bytes each, an ASCII letter where the count is odd, ".k3d".
        const int kanji = (c.bytes - int(base.size()) - 4) / 2;
        QString chosen = base + QString(kanji, QChar(u'間'));
        if ((c.bytes - int(base.size()) - 4) % 2 != 0)
            chosen += u'a';
        chosen += QStringLiteral(".k3d");
        ASSERT_GT(chosen.toUtf8().size(), 256);
        KxAnswer answer;
        answer.path = chosen;
        QString path = File(QStringLiteral("x.k3d")), comment;
        EXPECT_EQ(Etc_File::GetSaveModelFileName(1, 0, QString(), path, comment), c.expected)
            << c.bytes;
        EXPECT_EQ(path, c.expected == 1 ? chosen : File(QStringLiteral("x.k3d"))) << c.bytes;
    }
}

TEST_F(Documents, MovieDialogNeedsAWalkPathAndRoundsAviSizes) {
    // The window's load makes the walk round the house; this model is to have no walk path.
    QW_UICTL::DeleteLocusPath();
    QString path;
    int16_t walk = -1, w = 321, h = 241;
    float start = 0, end = 0;
    int32_t fps = 0, output = 0;
    {
        tltest::MessageBoxScript boxes({11});
        EXPECT_EQ(Etc_File::GetMovieSaveFileName(0, path, walk, start, end, fps, w, h, output), 0);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "軌跡が定義されていないので、ビデオ出力できません。");
    }
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 eye{0, 0, 1500}, dir{0, 1, 0};
    // A path of 1.56 s: the proposed end is cut to 1.5 s, never rounded up past the path.
    for (double duration : {1.56, 1.0})
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, duration);
    double total = 0;
    Kxi_GetPathTime(lead, &total);
    ASSERT_NEAR(total, 1.56, 1e-9);
    struct Case {
        const char* file;
        int type; // 0 the first entry (1), 1 the second (2)
        int16_t w, h;
        int16_t result;
    } cases[] = {{"walk.avi", 1, 324, 244, 3}, {"walk.wmv", 0, 321, 241, 2}};
    for (const Case& c : cases) {
        QStringList options;
        KxAnswer answer;
        answer.path = File(QString::fromLatin1(c.file));
        answer.look = [&](QDialog& d) {
            options = Items(d.findChild<QComboBox*>(QStringLiteral("VideoOption")));
            d.findChild<QComboBox*>(QStringLiteral("VideoType"))->setCurrentIndex(c.type);
        };
        walk = -1;
        w = 321;
        h = 241;
        EXPECT_EQ(Etc_File::GetMovieSaveFileName(0, path, walk, start, end, fps, w, h, output),
                  c.result)
            << c.file;
        EXPECT_EQ(options.size(), 5);
        EXPECT_EQ(w, c.w) << c.file;
        EXPECT_EQ(h, c.h) << c.file;
        EXPECT_EQ(fps, 15);
        EXPECT_FLOAT_EQ(end, 1.5f);
        EXPECT_EQ(RegLong("Environment", "VideoSaveType"), c.type + 1);
    }
}

TEST_F(Documents, RenderDataDialog) {
    KxAnswer answer;
    answer.path = File(QStringLiteral("scene.qwb"));
    answer.look = [](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("ShowResult"))->setChecked(true);
    };
    QString path;
    int32_t show = 0;
    EXPECT_EQ(Etc_File::GetQwbSaveFileName(0, path, show), 1);
    EXPECT_EQ(path, File(QStringLiteral("scene.qwb")));
    EXPECT_EQ(show, 1);
    EXPECT_EQ(RegText("Directories", "QWBDir"), work);
}

TEST_F(Documents, AssociatedProgramsBySavedExtension) {
    SetRegText("RunObject", ".bmp", QStringLiteral("  /opt/paint/bin/paint  "));
    struct Started {
        QString program;
        QStringList args;
    };
    std::vector<Started> started;
    std::vector<QString> opened;
    bool startWorks = true, openWorks = true;
    Docs().StartProgram = [&](const QString& p, const QStringList& a) {
        started.push_back({p, a});
        return startWorks;
    };
    Docs().ShellOpen = [&](const QString& d) {
        opened.push_back(d);
        return openWorks;
    };
    struct Case {
        const char* path;
        const char* program; // "" for the shell
        bool asProgram;
    } cases[] = {
        {"/d/pic.bmp", "/opt/paint/bin/paint", false},
        {"/d/PIC.BMP", "", false}, // the value name is looked up as written
        {"/d/tool.exe", "/d/tool.exe", true},
        {"/d/tool.Exe", "", false},
        {"/d/.hidden", "", false},
        {"/d/readme", "", false},
    };
    for (const Case& c : cases) {
        started.clear();
        opened.clear();
        QW_MAIN::OpenWithAssociatedApp(QString::fromUtf8(c.path));
        if (*c.program) {
            ASSERT_EQ(started.size(), 1u) << c.path;
            EXPECT_EQ(started[0].program, QString::fromUtf8(c.program));
            EXPECT_EQ(started[0].args,
                      c.asProgram ? QStringList() : QStringList{QString::fromUtf8(c.path)});
            EXPECT_TRUE(opened.empty());
        } else {
            EXPECT_TRUE(started.empty()) << c.path;
            ASSERT_EQ(opened.size(), 1u) << c.path;
        }
    }
    // Both failing routes show the one message; a failing program file stays silent.
    startWorks = openWorks = false;
    tltest::MessageBoxScript boxes({1, 1});
    QW_MAIN::OpenWithAssociatedApp(QStringLiteral("/d/pic.bmp"));
    QW_MAIN::OpenWithAssociatedApp(QStringLiteral("/d/readme"));
    QW_MAIN::OpenWithAssociatedApp(QStringLiteral("/d/tool.exe"));
    ASSERT_EQ(boxes.requests().size(), 2u);
    // An extension listed without a program gets the message and never the desktop's opener.
    startWorks = openWorks = true;
    opened.clear();
    started.clear();
    SetRegText("RunObject", ".txt", QString());
    boxes.Push(1);
    QW_MAIN::OpenWithAssociatedApp(QStringLiteral("/d/notes.txt"));
    EXPECT_EQ(boxes.requests().size(), 3u);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(boxes.requests()[0].text, "関連付けられたアプリケーションが起動できません。\n"
                                        "環境設定のアプリケーションとの関連付けを確認してください。");
    // Only blanks are trimmed from the program and the file: a full-width space or a tab at
    // either end belongs to the name.
    SetRegText("RunObject", ".png", QStringLiteral(" \u3000/opt/view\t "));
    started.clear();
    QW_MAIN::OpenWithAssociatedApp(QStringLiteral(" \u3000/d/a.png"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, QStringLiteral("\u3000/opt/view\t"));
    EXPECT_EQ(started[0].args, QStringList{QStringLiteral("\u3000/d/a.png")});
    Docs().StartProgram = nullptr;
    Docs().ShellOpen = nullptr;
}

TEST_F(Documents, AnUnlistedExtensionOpensWithTheClassRootsCommandBeforeTheDesktops) {
    using namespace platform;
    auto classType = [](const char* ext, const char* type, const char* command) {
        RegSetString(HKEY_CLASSES_ROOT, ext, "", type);
        RegSetString(HKEY_CLASSES_ROOT, std::string(type) + "\\shell\\open\\command", "",
                     command);
    };
    classType(".pdf", "pdffile", "\"/opt/view er/view\" --page 1 \"%1\"");
    classType(".odt", "odtfile", "/usr/bin/writer --open");
    classType(".bmp", "bmpfile", "/usr/bin/otherpaint %1");
    classType(".xyz", "xyzfile", ""); // a type without a command
    SetRegText("RunObject", ".bmp", QStringLiteral("/opt/paint/bin/paint"));
    std::vector<QStringList> started;
    std::vector<QString> opened;
    Docs().StartProgram = [&](const QString& p, const QStringList& a) {
        started.push_back(QStringList{p} + a);
        return true;
    };
    Docs().ShellOpen = [&](const QString& d) {
        opened.push_back(d);
        return true;
    };
    const struct {
        const char* path;
        QStringList command; // empty: the desktop's opener
    } cases[] = {
        {"/d/a b.pdf", {"/opt/view er/view", "--page", "1", "/d/a b.pdf"}},
        {"/d/letter.odt", {"/usr/bin/writer", "--open", "/d/letter.odt"}},
        {"/d/pic.bmp", {"/opt/paint/bin/paint", "/d/pic.bmp"}}, // the program's own list first
        {"/d/thing.xyz", {}},
        {"/d/plain.txt", {}},
    };
    for (const auto& c : cases) {
        started.clear();
        opened.clear();
        QW_MAIN::OpenWithAssociatedApp(QString::fromUtf8(c.path));
        if (c.command.isEmpty()) {
            EXPECT_TRUE(started.empty()) << c.path;
            EXPECT_EQ(opened, std::vector<QString>{QString::fromUtf8(c.path)}) << c.path;
        } else {
            EXPECT_EQ(started, std::vector<QStringList>{c.command}) << c.path;
            EXPECT_TRUE(opened.empty()) << c.path;
        }
    }
    Docs().StartProgram = nullptr;
    Docs().ShellOpen = nullptr;
}

TEST_F(Documents, SearchPathsFromTheRegistry) {
    Kxi_RegSetDefaultRoot(1);
    Kxi_RegDeleteKey("Directories");
    QW_MAIN::LoadSearchPaths();
    EXPECT_EQ(Kxi_GetSearchPathNum(1), 0);
    bool present = false;
    EXPECT_EQ(RegLong("Directories", "SearchPathNum", &present), 0);
    EXPECT_TRUE(present);
    SetRegLong("Directories", "SearchPathNum", 3);
    SetRegText("Directories", "SearchPath0", QStringLiteral("  /lib/tex  "));
    SetRegText("Directories", "SearchPath1", QStringLiteral("/lib/parts"));
    SetRegText("Directories", "SearchPath2", QStringLiteral(" /lib/3d\u3000\t"));
    QW_MAIN::LoadSearchPaths();
    ASSERT_EQ(Kxi_GetSearchPathNum(1), 3);
    char path[1024] = {};
    Kxi_GetSearchPath(1, 0, path);
    EXPECT_STREQ(path, "/lib/tex");
    Kxi_GetSearchPath(1, 1, path);
    EXPECT_STREQ(path, "/lib/parts");
    Kxi_GetSearchPath(1, 2, path); // only blanks are trimmed
    EXPECT_EQ(QFile::decodeName(path), QStringLiteral("/lib/3d\u3000\t"));
}

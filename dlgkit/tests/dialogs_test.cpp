// The dialogs themselves, run modeless: the own open dialog's fills and commands, the folder
// tree's look-ups and the sample dialog's condition buttons.
#include "fixtures.h"

#include "dlgkit/CDirectoryTreeCtrl.h"
#include "dlgkit/CDlgkitpreDlg.h"
#include "dlgkit/CFileMoveDialog.h"
#include "dlgkit/DlgkitApp.h"
#include "dlgkit/CSampleVidiviDlg.h"
#include "dlgkit/CThumbnailView.h"
#include "dlgkit/CustomControls.h"
#include "dlgkit/helpers.h"

#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QFontMetrics>
#include <QScreen>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

using namespace dlgkit;
using dlgtest::Spit;

namespace {
constexpr const char* kEnv = "Software\\Vardello\\3D Tessalux\\Environment";

QStringList Captions(CThumbnailView* v) {
    QStringList c;
    for (int i = 0; i < v->GetCount(); ++i)
        c << v->GetCaption(i);
    return c;
}
// Opens the dialog on a folder, shown as the active window.
void OpenActive(CDlgkitpreDlg& d, const QString& folder) {
    d.m_InitialFolder = folder;
    ASSERT_TRUE(d.Create());
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}
} // namespace

TEST(DlgkitOwnOpen, AClickOnTheLargeRadioStoresTheLargeSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dlgtest::MakeModel(dir.path() + "/a.k3d", "a"));
    // An out-of-range stored size shows large and is kept while the radios are not touched;
    // a click on "大" takes the radio's state, 2, and the close stores it.
    struct Case {
        bool click;
        int stored;
    };
    for (const Case c : {Case{false, 7}, Case{true, 2}}) {
        platform::RegSetDword(platform::HKEY_CURRENT_USER, kEnv, "DlgThumbnailSize", 7);
        CDlgkitpreDlg d;
        d.m_InitialFolder = dir.path();
        ASSERT_TRUE(d.Create());
        auto* large = d.findChild<QRadioButton*>("1003");
        ASSERT_TRUE(large);
        ASSERT_TRUE(large->isChecked());
        if (c.click)
            large->click();
        d.findChild<QPushButton*>("2")->click();
        EXPECT_EQ(platform::RegGetDword(platform::HKEY_CURRENT_USER, kEnv, "DlgThumbnailSize", -1),
                  c.stored)
            << c.click;
    }
}

// The own open dialog's path and comment boxes and the sample dialog's comment box.
TEST(DlgkitOwnOpen, ThePathAndCommentBoxesAreWhiteUnderADarkTheme) {
    QTemporaryDir dir;
    ASSERT_TRUE(dlgtest::MakeModel(dir.path() + "/a.k3d", "a"));
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Base, QColor(40, 40, 40));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    auto white = [](QDialog& d, std::initializer_list<const char*> ids) {
        d.show();
        for (const char* id : ids) {
            QWidget* box = d.findChild<QWidget*>(id);
            ASSERT_TRUE(box) << id;
            const QImage shot = box->grab().toImage();
            // A point well inside the box, clear of its frame and of any text.
            EXPECT_EQ(QColor(shot.pixel(shot.width() - 6, shot.height() / 2)), QColor(Qt::white))
                << d.objectName().toStdString() << " " << id;
        }
    };
    {
        CDlgkitpreDlg d;
        d.m_InitialFolder = dir.path();
        ASSERT_TRUE(d.Create());
        white(d, {"1004", "1005"});
        d.findChild<QPushButton*>("2")->click();
    }
    {
        CSampleVidiviDlg d;
        d.m_InitialFolder = dir.path();
        ASSERT_TRUE(d.Create());
        white(d, {"1005"});
    }
    QApplication::setPalette(saved);
}

TEST(DlgkitOwnOpen, SizeChangeDeleteAndRenameKeepTheSelectionInView) {
    QTemporaryDir dir;
    for (const char* name : {"a.k3d", "b.k3d", "c.k3d", "d.qwm"})
        ASSERT_TRUE(dlgtest::MakeModel(dir.path() + "/" + name, name));
    platform::RegSetDword(platform::HKEY_CURRENT_USER, kEnv, "DlgThumbnailSize", 7);
    CDlgkitpreDlg d;
    d.m_InitialFolder = dir.path();
    ASSERT_TRUE(d.Create());
    CThumbnailView* v = d.View();
    EXPECT_EQ(d.m_ThumbnailSize, 7); // shown large, kept as stored
    EXPECT_EQ(Captions(v), (QStringList{"a", "b", "c", "d"}));
    v->SetCurSel(2);
    d.CheckRadioButton(1001, 1003, 1001);
    d.OnSizeRadio();
    EXPECT_EQ(d.m_ThumbnailSize, 0);
    EXPECT_EQ(v->GetCurSel(), 2);
    EXPECT_EQ(v->GetImageWidth(2), 64);
    // Deleting the last file selects the new last one.
    v->SetCurSel(3);
    {
        platform::ScopedMessageBoxResponder yes([](const platform::MessageBoxRequest&) { return platform::IDYES; });
        d.OnDelete();
    }
    EXPECT_EQ(Captions(v), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(v->GetCurSel(), 2);
    // A new letter case is a new name; the extension stays.
    v->SetCurSel(0);
    {
        ui::ScopedModalRunner rename([](QDialog& r) {
            r.findChild<QLineEdit*>("1008")->setText("A");
            r.findChild<QPushButton*>("1")->click();
            return 0;
        });
        d.OnRename();
    }
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/A.k3d"));
    EXPECT_EQ(Captions(v), (QStringList{"A", "b", "c"}));
    EXPECT_EQ(d.GetItemText(1004), dir.path() + "/A.k3d");
    // Read-only files are neither renamed nor deleted.
    QFile::setPermissions(dir.path() + "/b.k3d", QFileDevice::ReadOwner);
    v->SetCurSel(1);
    std::vector<std::string> texts;
    platform::ScopedMessageBoxResponder record([&](const platform::MessageBoxRequest& r) {
        texts.push_back(r.title + ":" + r.text);
        return platform::IDOK;
    });
    d.OnDelete();
    d.OnRename();
    const std::string b = (dir.path() + "/b.k3d").toStdString();
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "削除:'" + b + "'は読み取り専用です。\r\n削除することはできません。",
                         "名前の変更:'" + b + "'は読み取り専用です。\r\n名前を変更することはできません。"}));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/b.k3d"));
}

// The Delete key deletes the selected file when the dialog itself has the focus; with the focus
// on one of its controls (the tree here) the key is the control's and nothing is deleted.
TEST(DlgkitOwnOpen, TheDeleteKeyOfTheDialogItselfDeletesTheSelectedFile) {
    QTemporaryDir dir;
    for (const char* name : {"a.k3d", "b.k3d"})
        ASSERT_TRUE(dlgtest::MakeModel(dir.path() + "/" + name, name));
    CDlgkitpreDlg d;
    ASSERT_NO_FATAL_FAILURE(OpenActive(d, dir.path()));
    CThumbnailView* v = d.View();
    platform::ScopedMessageBoxResponder yes([](const platform::MessageBoxRequest&) { return platform::IDYES; });
    v->SetCurSel(0);
    d.Tree()->setFocus();
    QTest::keyClick(d.Tree(), Qt::Key_Delete);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/a.k3d"));
    d.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &d);
    QTest::keyClick(&d, Qt::Key_Delete);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/a.k3d"));
    EXPECT_EQ(Captions(v), (QStringList{"b"}));
}

TEST(DlgkitOwnOpen, AMissingStartFolderStartsInTheDocuments) {
    QTemporaryDir dir;
    CDlgkitpreDlg d;
    d.m_InitialFolder = dir.path() + "/nowhere";
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(QDir::cleanPath(d.CurrentFolder()), QDir::cleanPath(DocumentsFolder()));
}

// The tree, the template's first control, has the focus when the dialog opens and follows the
// last control in the tab order; a pointer moving over it takes the focus back from the path box.
TEST(DlgkitFolderTree, TheTreeHasTheFocusAtOpenAndAPointerOverItTakesItFromThePathBox) {
    QTemporaryDir dir;
    CDlgkitpreDlg d;
    ASSERT_NO_FATAL_FAILURE(OpenActive(d, dir.path()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), d.Tree()) << QApplication::focusWidget()->objectName().toStdString();
    // Tab goes round the template's controls; the thumbnail grid is no tab stop.
    d.findChild<QPushButton*>("2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.Tree()) << QApplication::focusWidget()->objectName().toStdString();
    auto* path = d.findChild<QLineEdit*>("1004");
    ASSERT_TRUE(path);
    path->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), path);
    CDirectoryTreeCtrl* tree = d.Tree();
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), tree->viewport()->mapToGlobal(QPointF(10, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    EXPECT_EQ(QApplication::focusWidget(), tree);
}

TEST(DlgkitFolderTree, PathsAreFoundWhereTheyLieAndReadOnDemand) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/leaf");
    QDir().mkpath(dir.path() + "/branch/twig");
    QDir().mkpath(DocumentsFolder() + "/plans/old");
    CDirectoryTreeCtrl tree;
    tree.Build();
    ASSERT_NE(tree.ComputerItem(), nullptr);
    EXPECT_EQ(tree.SelectPath(""), 0);
    EXPECT_EQ(tree.SelectPath("\\\\server\\share"), 0); // no network here
    EXPECT_EQ(tree.SelectPath(dir.path() + "/missing"), 0);
    ASSERT_EQ(tree.SelectPath(DocumentsFolder() + "/plans/old/"), 1);
    QTreeWidgetItem* found = tree.currentItem();
    EXPECT_EQ(tree.GetItemPath(found), DocumentsFolder() + "/plans/old");
    QTreeWidgetItem* up = found;
    while (up->parent() && up != tree.DocumentsItem())
        up = up->parent();
    EXPECT_EQ(up, tree.DocumentsItem()); // below the documents, not below the computer
    ASSERT_EQ(tree.SelectPath(dir.path() + "/leaf"), 1);
    QTreeWidgetItem* leaf = tree.currentItem();
    EXPECT_EQ(tree.GetChildren(leaf), nullptr);
    EXPECT_EQ(leaf->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // Before any expansion, only a folder with sub-folders offers the expand button.
    QTreeWidgetItem* branch = nullptr;
    for (int i = 0; i < leaf->parent()->childCount(); ++i)
        if (leaf->parent()->child(i)->text(0) == "branch")
            branch = leaf->parent()->child(i);
    ASSERT_NE(branch, nullptr);
    EXPECT_FALSE(tree.WasExpanded(branch));
    EXPECT_EQ(branch->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QTreeWidgetItem* twig = tree.GetChildren(branch);
    ASSERT_NE(twig, nullptr);
    EXPECT_FALSE(tree.WasExpanded(twig));
    EXPECT_EQ(twig->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    std::vector<std::pair<int, QString>> told;
    tree.OnFolder = [&](int kind, const QString& text) { told.emplace_back(kind, text); };
    tree.SelectAndExpand(found, 2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, CDirectoryTreeCtrl::kFileSystemFolder);
    EXPECT_EQ(told[0].second, DocumentsFolder() + "/plans/old");
}

TEST(DlgkitFolderTree, LongNamesScrollSidewaysAndTheBuildShowsTheEndOfTheBar) {
    const QString desktop =
        QString::fromStdString(platform::GetSpecialFolderPath(platform::CSIDL_DESKTOPDIRECTORY));
    const QString longName = QString(60, u'長');
    ASSERT_TRUE(QDir().mkpath(desktop + "/" + longName));
    CDirectoryTreeCtrl tree;
    tree.resize(150, 200);
    tree.show();
    tree.Build();
    QScrollBar* bar = tree.horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0) << "the name is cut instead of scrolled to";
    EXPECT_EQ(bar->value(), bar->maximum());
    QDir(desktop + "/" + longName).removeRecursively();
}

// Where the move dialog's lists start: the source's own category and large group when it lies
// two or three levels deep in the first library, else for such a source the "zore" category;
// a source less deep starts at the first category.
TEST(DlgkitMoveDialog, TheListsStartAtTheSourcesPlace) {
    QTemporaryDir dir;
    const QString lib = dir.path() + "/lib", other = dir.path() + "/other";
    for (const char* f : {"/01Chairs/10Dining/20Small", "/02Sofas/10Two", "/zore/05Misc"})
        QDir().mkpath(lib + f);
    QDir().mkpath(other + "/01Beds/10Double/20Big");
    const std::string dirs = std::string(kDefaultRegistryKey) + "\\Directories";
    platform::RegSetString(platform::HKEY_CURRENT_USER, dirs, "PartsLibDir0", lib.toStdString());
    platform::RegSetString(platform::HKEY_CURRENT_USER, dirs, "PartsLibDir1", other.toStdString());
    struct Case {
        QString source;
        int levels;
        QString category, large, small; // empty: the list is hidden
    } cases[] = {
        {lib + "/a.k3d", 0, "Chairs", "Dining", "Small"},
        {lib + "/02Sofas/a.k3d", 1, "Chairs", "Dining", "Small"},
        {lib + "/02Sofas/10Two/a.k3d", 2, "Sofas", "Two", ""},
        {lib + "/01Chairs/10Dining/20Small/a.k3d", 3, "Chairs", "Dining", "Small"},
        {other + "/01Beds/10Double/20Big/a.k3d", 3, "zore", "Misc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        Spit(c.source, "part");
        CFileMoveDialog d;
        d.SetCopyMode(1);
        d.m_SourcePath = c.source;
        ASSERT_TRUE(d.Create());
        EXPECT_EQ(d.m_LevelCount, c.levels);
        const std::pair<int, QString> lists[] = {{1022, c.category}, {1024, c.large}, {1025, c.small}};
        for (const auto& [id, wanted] : lists) {
            auto* list = d.findChild<QListWidget*>(QString::number(id));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->isHidden(), wanted.isEmpty()) << id;
            if (!wanted.isEmpty()) {
                ASSERT_NE(list->currentItem(), nullptr) << id;
                EXPECT_EQ(list->currentItem()->text(), wanted) << id;
            }
        }
        QFile::remove(c.source);
    }
}

// A combo section without items makes no combo box but keeps its place: the next section's
// box is the third and filters the sample list's third field.
TEST(DlgkitSampleDialog, ASectionWithoutItemsKeepsTheNextComboOnItsOwnField) {
    QTemporaryDir dir;
    const QString samples = dir.path() + "/samples";
    ASSERT_TRUE(dlgtest::MakeModel(samples + "/one.k3d", "一つ目"));
    ASSERT_TRUE(dlgtest::MakeModel(samples + "/two.k3d", "二つ目"));
    std::string csv;
    for (const char* row : {"one.k3d,0,0,1", "two.k3d,0,0,2"}) {
        csv += row;
        for (int i = 3; i < 23; ++i)
            csv += ",0";
        csv += "\n";
    }
    Spit(samples + "/Sample.csv", csv);
    Spit(samples + "/SampleCombo.ini",
         "[Combo.Rooms]\nItems=-,a\n\n[Combo.Unused]\nx=1\n\n[Combo.Size]\nItems=-,one,two\n");
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                           std::string(kDefaultRegistryKey) + "\\Directories", "SampleDir",
                           samples.toStdString());
    CSampleVidiviDlg d;
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.Combo(1), nullptr);
    ASSERT_NE(d.Combo(2), nullptr);
    EXPECT_EQ(d.Combo(2)->objectName(), "1079");
    d.Combo(2)->setCurrentIndex(1);
    EXPECT_EQ(d.Paths(), QStringList{samples + "/one.k3d"});
    d.Combo(2)->setCurrentIndex(2);
    EXPECT_EQ(d.Paths(), QStringList{samples + "/two.k3d"});
    platform::RegDeleteTree(platform::HKEY_LOCAL_MACHINE, (std::string(kDefaultRegistryKey) + "\\Directories").c_str());
}

// The two count labels' font is 11 points as a cell height at the screen's resolution: the
// largest size whose ascent and descent fit 220 × dpi / 1440 pixels.
TEST(DlgkitSampleDialog, TheCountLabelsTakeElevenPointsAsACellHeight) {
    CSampleVidiviDlg d;
    ASSERT_TRUE(d.Create());
    const int dpi = d.screen() ? qRound(d.screen()->logicalDotsPerInchX()) : 96;
    const int cell = 220 * dpi / 1440;
    for (const char* id : {"1037", "1061"}) {
        SCOPED_TRACE(id);
        auto* label = d.findChild<QWidget*>(id);
        ASSERT_NE(label, nullptr);
        QFont font = label->font();
        EXPECT_EQ(font.family(), "ＭＳ Ｐゴシック");
        EXPECT_LE(QFontMetrics(font).height(), cell);
        font.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(font).height(), cell);
    }
}

TEST(DlgkitSampleDialog, StoredConditionsPressTheirButtons) {
    QTemporaryDir dir;
    platform::RegSetDword(platform::HKEY_CURRENT_USER, kEnv, "SampleHouseType", 1);
    platform::RegSetDword(platform::HKEY_CURRENT_USER, kEnv, "SampleMansionArea", 1);
    platform::RegSetDword(platform::HKEY_CURRENT_USER, kEnv, "SampleHouseArea", 9);
    // No sample folder: nothing is read (not the root folder).
    platform::RegDeleteTree(platform::HKEY_LOCAL_MACHINE, "Software\\Vardello\\3D Tessalux\\Directories");
    Spit(dir.path() + "/マンション/a.k3d", "x");
    Spit(dir.path() + "/一戸建て住宅/20坪未満/b.k3d", "x");
    CSampleVidiviDlg d;
    d.m_InitialFolder = dir.path();
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.Page(), 1);
    EXPECT_EQ(d.SampleFolder(), "");
    EXPECT_EQ(d.FoundCount(), 0);
    EXPECT_EQ(d.Condition(0), "マンション");
    EXPECT_EQ(d.Condition(1), "2LDK");
    for (int id : {1057, 1058, 1059, 1060})
        EXPECT_FALSE(d.Button(id)->IsChecked()) << id;
    EXPECT_TRUE(d.Button(1055)->IsChecked());
    EXPECT_FALSE(d.Button(1042)->isEnabled());
    d.OnButton(1065); // back to the condition page
    EXPECT_EQ(d.Page(), 0);
    d.OnButton(1057); // any flat size
    EXPECT_EQ(d.Paths(), QStringList{dir.path() + "/マンション/a.k3d"});
    d.OnButton(1040); // house, with the stored area out of range: any area
    EXPECT_TRUE(d.Button(1042)->IsChecked());
    EXPECT_EQ(d.Condition(1), "");
    d.OnButton(1043);
    EXPECT_EQ(d.Paths(), QStringList{dir.path() + "/一戸建て住宅/20坪未満/b.k3d"});
}

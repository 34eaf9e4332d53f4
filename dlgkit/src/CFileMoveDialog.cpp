/*
 * Lets the user choose a category folder, up to three levels deep, as the target for moving or
 * copying one file, and works out a destination path for it. On opening, the source is checked and
 * made absolute, the library folders are read from the registry, and the source's place below one
 * of them decides which labels and first selections appear. Each list box has a string list of
 * folder paths with the same indexes, and a new selection rebuilds the lists below it. OK only
 * stores the result in m_DestinationPath; the file is not touched here.
 */
#include "dlgkit/CFileMoveDialog.h"

#include "dlgkit/DlgkitApp.h"
#include "dlgkit/FolderItems.h"
#include "dlgkit/helpers.h"
#include "dlgkit/resources.h"

#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/name_order.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

namespace dlgkit {

using namespace classlib;

bool IsReadOnlyFile(const QString& path) {
    // The read-only attribute: no write permission for the owner (whoever runs us).
    const QFileInfo info(path);
    // A missing file counts as not read-only, so existence has to be tested separately, as
    // CheckMoveSource does before it calls this.
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

// The exact spelling is tried first. Otherwise the path is resolved without regard to case, so on
// a case-sensitive file system "Plan.zrd" counts as taken when "plan.zrd" is there.
bool ExistsAnyCase(const QString& path) {
    if (QFileInfo::exists(path))
        return true;
    const QString onDisk = QString::fromStdString(platform::ResolveCase(path.toStdString()));
    return onDisk != path && QFileInfo::exists(onDisk);
}

// Returns folder + fileName when that is free, else the first free numbered name: "a.zrd" becomes
// "a_01.zrd", then "a_02.zrd". The folder must end in a separator because the name is simply
// appended. The optional range receives 0 for the plain name, the digit count 2, 3 or 4 for a
// numbered one, and -1 when all 9999 numbers are taken; the path returned with -1 is the plain
// one, which exists.
QString MakeFreeFileName(const QString& folder, const QString& fileName, const QString& sourcePath,
                         int* range) {
    const QString candidate = folder + fileName;
    if (range)
        *range = 0;
    if (!ExistsAnyCase(candidate))
        return candidate;
    // The last dot splits the name: "a.b.zrd" gives the title "a.b" and the extension ".zrd".
    // Without a dot the whole name is the title and the number goes at its end.
    const int dot = int(fileName.lastIndexOf(u'.'));
    const QString title = dot < 0 ? fileName : fileName.left(dot);
    const QString ext = dot < 0 ? QString() : fileName.mid(dot);
    QString partner;
    // A file of a left/right pair keeps its side letter last, with the number in front of it:
    // title "deskL" with side 1 gives the stem "desk" and the name "desk_01L". Both the source's
    // title and the new one must have a side, and GetPartnerFile must return 1; otherwise the
    // title is used whole.
    const bool pair = SideOfTitle(GetFileTitle(sourcePath)) != 0 && SideOfTitle(title) != 0 &&
                      GetPartnerFile(sourcePath, partner) == 1;
    const QChar side = SideOfTitle(title) == 1 ? u'L' : u'R';
    const QString stem = pair ? title.left(title.size() - 1) : title;
    for (int n = 1; n <= 9999; ++n) {
        // The number has at least two digits and widens as it grows: 7 gives "07", 100 gives
        // "100", 1000 gives "1000".
        const int digits = n < 100 ? 2 : n < 1000 ? 3 : 4;
        QString name = stem + u'_' + QStringLiteral("%1").arg(n, digits, 10, QChar(u'0'));
        if (pair)
            name += side;
        const QString path = folder + name + ext;
        if (!ExistsAnyCase(path)) {
            if (range)
                *range = digits;
            return path;
        }
    }
    if (range)
        *range = -1;
    return candidate;
}

// Returns the direct subfolders of parent in display order, each with its path and the text that
// the name callback gives for it. Hidden folders and one called "expired" in any case are left
// out.
std::vector<FolderEntry> ListCategoryFolders(const QString& parent,
                                             const std::function<QString(const QString&)>& name) {
    CFolderItemArray items;
    const QString base = WithTrailingSeparator(parent);
    QFileInfoList entries =
        QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    // A folder the sort leaves in place (one without a display name) stays where the listing
    // put it: the listing comes in the suite's folder order.
    platform::SortFolderEntries(entries, [](const QFileInfo& e) { return e.fileName(); });
    for (const QFileInfo& e : entries) {
        if (e.isHidden() || e.fileName().compare(QStringLiteral("expired"), Qt::CaseInsensitive) == 0)
            continue;
        // The closing slash matters: file names are appended straight to these paths, and the
        // dialog compares them with source folders that also end in a separator.
        const QString path = base + e.fileName() + u'/';
        items.Add(CFolderItem(path, name(path)));
    }
    items.Sort();
    std::vector<FolderEntry> out;
    for (int i = 0; i < items.GetCount(); ++i)
        out.push_back({items.GetAt(i).m_Path, items.GetAt(i).m_Name});
    return out;
}

// A non-empty callerTitle replaces the window title alone; the verb, group and button texts still
// follow the mode.
MoveModeTexts ModeTexts(int copyMode, const QString& callerTitle) {
    MoveModeTexts t;
    if (copyMode) {
        t = {QStringLiteral("コピー"), QStringLiteral("他の分類へコピー"), QStringLiteral("コピー元"),
             QStringLiteral("コピー先"), QStringLiteral("コピー(&C)")};
    } else {
        t = {QStringLiteral("移動"), QStringLiteral("他の分類へ移動"), QStringLiteral("移動元"),
             QStringLiteral("移動先"), QStringLiteral("移動(&M)")};
    }
    if (!callerTitle.isEmpty())
        t.title = callerTitle;
    return t;
}

// Tells the user why the source cannot be used and returns false. A read-only file stops a move
// but not a copy, since copying leaves the source as it is. The title in t heads the message
// boxes, so ModeTexts has to run first.
bool CheckMoveSource(const QString& source, int copyMode, const MoveModeTexts& t) {
    const QFileInfo info(source);
    if (source.isEmpty() || !info.exists()) {
        platform::ShowMessageBox(
            QStringLiteral("'%1'は存在しないため%2できません").arg(source, t.verb).toStdString(),
            platform::MB_OK | platform::MB_ICONEXCLAMATION, t.title.toStdString());
        return false;
    }
    if (!copyMode && IsReadOnlyFile(source)) {
        platform::ShowMessageBox(
            QStringLiteral("'%1'は読み取り専用です。\r\n移動することはできません。").arg(source).toStdString(),
            platform::MB_OK | platform::MB_ICONEXCLAMATION, t.title.toStdString());
        return false;
    }
    return true;
}

// Common start of a move dialog. Both title and source are changed for the caller: an empty title
// becomes the mode's own, and source becomes an absolute path. When the source is refused, it
// returns false before any control has been set, and the caller has to end the dialog.
bool StartMoveDialog(TemplateDialog& d, int copyMode, QString& title, QString& source, int arrowId) {
    const MoveModeTexts t = ModeTexts(copyMode, title);
    title = t.title;
    if (!CheckMoveSource(source, copyMode, t))
        return false;
    d.setWindowTitle(title);
    d.SetItemText(1019, t.sourceGroup);
    d.SetItemText(1027, t.destGroup);
    d.SetItemText(IDOK, t.okText);
    // arrowId names both the frame control and the icon resource. The label is a child of the
    // frame and is destroyed with it; if the control is not a QFrame, the dialog goes on without
    // the icon.
    if (auto* arrow = qobject_cast<QFrame*>(d.Item(arrowId))) {
        auto* icon = new QLabel(arrow);
        icon->setPixmap(QPixmap::fromImage(LoadIconResource(arrowId)));
        icon->resize(arrow->size());
    }
    // The caller's file operations after OK use this form of the path.
    source = QFileInfo(source).absoluteFilePath();
    d.SetItemText(1026, GetFileName(source));
    return true;
}

namespace {
// The rest of the class finds the controls by these numbers. In the source group 1028, 1029 and
// 1030 are the captions of 1020, 1021 and 1023; in the destination group 1031, 1032 and 1033
// belong to the lists 1022, 1024 and 1025.
DialogTemplate MoveTemplate() {
    DialogTemplate t;
    t.id = CFileMoveDialog::IDD;
    t.caption = QStringLiteral("他の分類へ移動");
    t.size = QSize(210, 251);
    const QString sample = QStringLiteral("サンプル");
    t.controls = {
        {1019, ControlKind::GroupBox, QStringLiteral("移動元"), QRect(4, 4, 200, 64)},
        {IDC_STATIC, ControlKind::Static, QStringLiteral("ファイル名:"), QRect(12, 16, 44, 8)},
        {1026, ControlKind::Static, sample, QRect(16, 28, 180, 8)},
        {1028, ControlKind::Static, QStringLiteral("カテゴリ:"), QRect(12, 40, 28, 8)},
        {1020, ControlKind::Static, sample, QRect(16, 52, 36, 8)},
        {1029, ControlKind::Static, QStringLiteral("大分類:"), QRect(56, 40, 28, 8)},
        {1021, ControlKind::Static, sample, QRect(60, 52, 56, 8)},
        {1030, ControlKind::Static, QStringLiteral("小分類:"), QRect(120, 40, 28, 8)},
        {1023, ControlKind::Static, sample, QRect(124, 52, 72, 8)},
        {136, ControlKind::Frame, QString(), QRect(95, 72, 20, 20)},
        {1027, ControlKind::GroupBox, QStringLiteral("移動先"), QRect(4, 92, 200, 132)},
        {1031, ControlKind::Static, QStringLiteral("カテゴリ:"), QRect(12, 104, 28, 8)},
        {1022, ControlKind::ListBox, QString(), QRect(12, 116, 40, 100)},
        {1032, ControlKind::Static, QStringLiteral("大分類:"), QRect(56, 104, 28, 8)},
        {1024, ControlKind::ListBox, QString(), QRect(56, 116, 60, 100)},
        {1033, ControlKind::Static, QStringLiteral("小分類:"), QRect(120, 104, 28, 8)},
        {1025, ControlKind::ListBox, QString(), QRect(120, 116, 76, 100)},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(44, 232, 50, 14)},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), QRect(112, 232, 50, 14)},
    };
    return t;
}
} // namespace

CFileMoveDialog::CFileMoveDialog() : TemplateDialog(MoveTemplate()) {
    m_RegistryKey = QString::fromUtf8(kDefaultRegistryKey);
}

QListWidget* CFileMoveDialog::List(int id) const {
    return ItemAs<QListWidget>(id);
}

// Caption and list are switched together. Hiding a list also takes it out of the choice of
// destination, because GetDestinationFolder passes over hidden lists.
void CFileMoveDialog::ShowList(int label, int list, bool show) {
    ShowItem(label, show);
    EnableItem(label, show);
    ShowItem(list, show);
    EnableItem(list, show);
}

// The order of the first steps matters: StartMoveDialog makes the source absolute,
// LoadLibraryFolders fills the folders to compare it with, and only then can FindSourceLevels
// match the two.
bool CFileMoveDialog::OnInitDialog() {
    if (!StartMoveDialog(*this, m_CopyMode, m_Title, m_SourcePath, 136)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_FileName = GetFileName(m_SourcePath);
    LoadLibraryFolders();
    FindSourceLevels();
    const int hide0[] = {1028, 1020, 1029, 1021, 1030, 1023};
    // A source with a single level shows it in the middle field 1021, one with two levels uses
    // 1020 and 1021, and one with three fills all the fields. Unused captions are hidden with
    // their values.
    if (m_LevelCount == 0) {
        for (int id : hide0)
            ShowItem(id, false);
    } else if (m_LevelCount == 1) {
        for (int id : {1028, 1020, 1030, 1023})
            ShowItem(id, false);
        SetItemText(1021, m_LevelNames[0]);
    } else if (m_LevelCount == 2) {
        ShowItem(1030, false);
        ShowItem(1023, false);
        SetItemText(1020, m_LevelNames[0]);
        SetItemText(1021, m_LevelNames[1]);
    } else {
        SetItemText(1020, m_LevelNames[0]);
        SetItemText(1021, m_LevelNames[1]);
        SetItemText(1023, m_LevelNames[2]);
    }

    // Initial lists and selections.
    QListWidget* cat = List(1022);
    // The categories offered come from the first library folder, while the source may lie below
    // any of those loaded.
    BuildList(cat, m_CategoryFolders,
              m_LibraryFolders.isEmpty() ? QString() : m_LibraryFolders.front());
    int sel = -1;
    // Gives the row of a folder, or -1 if it is not listed. Case is ignored, but both paths must
    // end in the separator to match.
    auto find = [](const QStringList& folders, const QString& f) {
        for (int i = 0; i < folders.size(); ++i)
            if (folders[i].compare(f, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // A source two or three levels deep starts at its own category, else at "zore"; a less
    // deep one at the first category.
    if (m_LevelCount >= 2) {
        sel = find(m_CategoryFolders, m_LevelFolders[0]);
        for (int i = 0; i < m_CategoryFolders.size() && sel < 0; ++i)
            if (m_CategoryFolders[i].endsWith(QStringLiteral("/zore/"), Qt::CaseInsensitive))
                sel = i;
    }
    if (sel < 0)
        sel = 0;
    QSignalBlocker b1(cat), b2(List(1024)), b3(List(1025));
    if (cat->count() > 0)
        cat->setCurrentRow(sel);
    const int large = cat->count() > 0
                          ? BuildList(List(1024), m_LargeFolders, m_CategoryFolders[cat->currentRow()])
                          : 0;
    if (large == 0) {
        ShowList(1032, 1024, false);
        ShowList(1033, 1025, false);
    } else {
        ShowList(1032, 1024, true);
        // With two or three levels the large folder is the second one; with one level the only
        // folder found is looked up instead. No match selects the first row.
        int ls = -1;
        if (m_LevelCount >= 2)
            ls = find(m_LargeFolders, m_LevelFolders[1]);
        else if (m_LevelCount == 1)
            ls = find(m_LargeFolders, m_LevelFolders[0]);
        List(1024)->setCurrentRow(ls < 0 ? 0 : ls);
        const int small =
            BuildList(List(1025), m_SmallFolders, m_LargeFolders[List(1024)->currentRow()]);
        if (small > 0) {
            ShowList(1033, 1025, true);
            int ss = m_LevelCount == 3 ? find(m_SmallFolders, m_LevelFolders[2]) : 0;
            List(1025)->setCurrentRow(ss < 0 ? 0 : ss);
        } else {
            ShowList(1033, 1025, false);
        }
    }
    // The handlers are connected after the first selections are made, so filling the lists does
    // not trigger them. List 1025 needs no handler: nothing depends on it, and its row is read
    // when OK is pressed.
    rt::Connect(cat, &QListWidget::currentRowChanged, this,
                QStringLiteral("CFileMoveDialog.OnSelChangeCategory"),
                [this] { OnSelChangeCategory(); });
    rt::Connect(List(1024), &QListWidget::currentRowChanged, this,
                QStringLiteral("CFileMoveDialog.OnSelChangeLarge"), [this] { OnSelChangeLarge(); });
    return true;
}

// Rebuilds both lower lists for the new category and selects their first rows. If the category has
// no subfolders, both are hidden; the old rows of the small list remain, but a hidden list is not
// read.
void CFileMoveDialog::OnSelChangeCategory() {
    const int row = List(1022)->currentRow();
    if (row < 0)
        return;
    // Without this, setCurrentRow(0) below would run OnSelChangeLarge and build the small list a
    // second time. The block inside BuildList ends with that call, so it does not cover the
    // selection.
    QSignalBlocker b(List(1024));
    if (BuildList(List(1024), m_LargeFolders, m_CategoryFolders[row]) == 0) {
        ShowList(1032, 1024, false);
        ShowList(1033, 1025, false);
        return;
    }
    ShowList(1032, 1024, true);
    List(1024)->setCurrentRow(0);
    if (BuildList(List(1025), m_SmallFolders, m_LargeFolders[0]) > 0) {
        ShowList(1033, 1025, true);
        List(1025)->setCurrentRow(0);
    } else {
        ShowList(1033, 1025, false);
    }
}

void CFileMoveDialog::OnSelChangeLarge() {
    const int row = List(1024)->currentRow();
    // The current row is -1 when a list has no selection, and -1 must not be used as an index into
    // the folder list.
    if (row < 0)
        return;
    if (BuildList(List(1025), m_SmallFolders, m_LargeFolders[row]) > 0) {
        ShowList(1033, 1025, true);
        List(1025)->setCurrentRow(0);
    } else {
        ShowList(1033, 1025, false);
    }
}

// Fills the list box and its folder list in one pass, so that row i belongs to folders[i], and
// returns the number of rows. An empty parent leaves both empty. No row is selected; the caller
// does that.
int CFileMoveDialog::BuildList(QListWidget* list, QStringList& folders, const QString& parent) {
    // Clearing the box changes its current row, which would run the selection handlers while list
    // box and folder list do not match.
    QSignalBlocker block(list);
    list->clear();
    folders.clear();
    if (parent.isEmpty())
        return 0;
    for (const FolderEntry& e : ListCategoryFolders(parent, FolderDisplayName)) {
        list->addItem(e.name);
        folders.append(e.path);
    }
    return int(folders.size());
}

// Reads PartsLibDir0 to PartsLibDir9 up to the first empty value: with 0, 1 and 3 set, two folders
// are loaded. If the keys cannot be opened, the list stays empty, the dialog has no folders to
// offer, and the destination falls back to the source's own folder.
void CFileMoveDialog::LoadLibraryFolders() {
    m_LibraryFolders.clear();
    uint32_t key = 0, dirs = 0;
    if (!RegOpenSubKeyRead(platform::HKEY_CURRENT_USER, m_RegistryKey, key, 1))
        return;
    if (RegOpenSubKeyRead(key, QStringLiteral("Directories"), dirs, 1)) {
        for (int n = 0; n <= 9; ++n) {
            QString v = RegReadText(dirs, QStringLiteral("PartsLibDir%1").arg(n), QString(), 512, 1);
            if (v.isEmpty())
                break;
            v = QString::fromStdString(platform::NormalizeForeignPath(v.toStdString()));
            // FindSourceLevels compares by prefix. The closing separator keeps a library "/parts"
            // from matching a source in "/parts2".
            m_LibraryFolders.append(WithTrailingSeparator(QFileInfo(v).absoluteFilePath()));
        }
        platform::RegCloseKey(dirs);
    }
    platform::RegCloseKey(key);
}

// Records the folders between the library and the source file, from the top down. For the library
// "/parts/" and the source "/parts/a/b/x.zrd" the scan starts at index 7 and finds "/parts/a/" and
// "/parts/a/b/", so m_LevelCount is 2. Deeper folders than three are ignored. The first library
// that matches ends the search; a file directly in it gives 0, as does a file outside all of them.
void CFileMoveDialog::FindSourceLevels() {
    m_LevelCount = 0;
    for (const QString& lib : m_LibraryFolders) {
        if (!m_SourcePath.startsWith(lib, Qt::CaseInsensitive))
            continue;
        for (int i = int(lib.size()); i < m_SourcePath.size() && m_LevelCount < 3; ++i) {
            if (!IsSeparator(m_SourcePath[i]))
                continue;
            const QString folder = m_SourcePath.left(i + 1);
            m_LevelFolders[m_LevelCount] = folder;
            m_LevelNames[m_LevelCount] = FolderDisplayName(folder);
            ++m_LevelCount;
        }
        return;
    }
}

// The lists are tried from the smallest level up, so the deepest selected folder wins. With no
// usable selection the source's own folder is returned; there the source itself takes up the name,
// and MakeFreeFileName moves on to a number.
QString CFileMoveDialog::GetDestinationFolder() const {
    const std::pair<int, const QStringList*> lists[] = {
        {1025, &m_SmallFolders}, {1024, &m_LargeFolders}, {1022, &m_CategoryFolders}};
    for (const auto& [id, folders] : lists) {
        QListWidget* l = List(id);
        // isHidden tells whether the list itself was hidden by ShowList; isVisible would also
        // depend on the dialog being on screen.
        if (l && !l->isHidden() && l->currentRow() >= 0 && l->currentRow() < folders->size())
            return (*folders)[l->currentRow()];
    }
    return WithTrailingSeparator(GetFolder(m_SourcePath));
}

void CFileMoveDialog::OnOK() {
    WriteLog(QStringLiteral("CFileMoveDialog::OnOK"));
    const QString folder = GetDestinationFolder();
    WriteLog(QStringLiteral("CFileMoveDialog::OnOK 1"));
    const QString candidate = folder + m_FileName;
    WriteLog(QStringLiteral("CFileMoveDialog::OnOK 2"));
    WriteLog(candidate);
    int range = 0;
    m_DestinationPath = MakeFreeFileName(folder, m_FileName, m_SourcePath, &range);
    // The number logged is 3, 4 or 5 for a name with two, three or four digits, and 6 for the
    // other results.
    if (range == 2 || range == 3 || range == 4)
        WriteLog(QStringLiteral("CFileMoveDialog::OnOK %1").arg(range + 1));
    else
        WriteLog(QStringLiteral("CFileMoveDialog::OnOK 6"));
    WriteLog(m_DestinationPath);
    EndDialog(IDOK);
}

} // namespace dlgkit

/*
 * Runs a dialog for choosing a model or floor-plan file: a folder tree on the left, thumbnails of
 * the chosen folder on the right, and boxes for the path and the file's comment. A selection in
 * the tree reaches OnFolderNotify, which calls Fill. Fill collects sub-folders and files, sorts
 * them, and lets AddThumbnails load the view and paths_ side by side. From then on an index in the
 * view is also an index in paths_, and ShowSelection, OnOK, OnDelete and OnRename depend on that.
 * The thumbnail size is read from the registry on opening and written back by OnOK and OnCancel.
 */
#include "dlgkit/CDlgkitpreDlg.h"

#include "dlgkit/CDirectoryTreeCtrl.h"
#include "dlgkit/CFileMoveDialog.h"
#include "dlgkit/CThumbnailView.h"
#include "dlgkit/DlgkitApp.h"
#include "dlgkit/FolderItems.h"
#include "dlgkit/helpers.h"

#include <qtforms/PopupMenu.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>
#include <tlos/name_order.h>
#include <tlos/registry.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace dlgkit {

using namespace classlib;

namespace {
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Frames 1000 and 1007 only reserve the places of the tree and the thumbnail view, which
// OnInitDialog creates at their geometry. The radio ids 1001 to 1003 must stay consecutive,
// because OnSizeRadio gets the size by subtracting 1001.
DialogTemplate PreTemplate() {
    DialogTemplate t;
    t.id = CDlgkitpreDlg::IDD;
    t.caption = QStringLiteral("開く");
    t.size = QSize(420, 266);
    t.controls = {
        {1000, ControlKind::Frame, QString(), QRect(4, 4, 120, 240)},
        {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("表示"), QRect(130, 2, 150, 24)},
        {1001, ControlKind::RadioButton, QStringLiteral("小(&S)"), QRect(138, 12, 40, 10), kGroup},
        {1002, ControlKind::RadioButton, QStringLiteral("中(&M)"), QRect(182, 12, 40, 10)},
        {1003, ControlKind::RadioButton, QStringLiteral("大(&L)"), QRect(226, 12, 40, 10)},
        {1004, ControlKind::Edit, QString(), QRect(130, 30, 286, 12)},
        {1007, ControlKind::Frame, QString(), QRect(130, 46, 286, 154), kHidden},
        {1005, ControlKind::Edit, QString(), QRect(130, 204, 286, 40), kMultiline | kReadOnly},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("開く(&O)"), QRect(310, 248, 50, 14)},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), QRect(366, 248, 50, 14)},
    };
    return t;
}

// Folders, unknown kinds and files that have vanished since the list was filled give an empty
// comment.
QString CommentOf(unsigned kind, const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    if (kind == kKindModel || kind == kKindD3u)
        return ReadModelComment(path);
    if (kind == kKindPlan)
        return QString::fromStdString(ReadZrdComment(QFile::encodeName(path).toStdString()));
    return {};
}
} // namespace

// Any value other than 0 and 1 counts as large: a stored 7 gives 128, in line with the radio
// OnInitDialog checks.
int ThumbnailEdge(int size) {
    return size == 0 ? 64 : size == 1 ? 96 : 128;
}

CFileItemList CollectModelFiles(const QString& folder) {
    CFileItemList out;
    // QDir would take an empty path for the current directory and list that.
    if (folder.isEmpty())
        return out;
    QFileInfoList all =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    platform::SortFolderEntries(all, [](const QFileInfo& f) { return f.fileName(); });
    // "*.k3d", "*.qwm", "*.zrd", "*.d3u" in that order; Windows patterns match any letter case.
    const std::pair<const char*, int> kinds[] = {
        {".k3d", kKindModel}, {".qwm", kKindModel}, {".zrd", kKindPlan}, {".d3u", kKindD3u}};
    // The extension is the outer loop, so all .k3d files come before the first .qwm file, each
    // group in name order. The four endings exclude one another, so no file is listed twice.
    for (const auto& [ext, kind] : kinds)
        for (const QFileInfo& f : all)
            if (f.fileName().endsWith(QLatin1String(ext), Qt::CaseInsensitive))
                out.push_back({kind, mdFileFind::GetFilePath(folder, f.fileName()), nullptr});
    return out;
}

// Keeps paths in step with the view: each item either goes into both or is skipped in both. With
// deferred set, the view receives file paths and no pictures are made here. The tree is used only
// for folder icons and may be null.
void AddThumbnails(CThumbnailView& view, const CFileItemList& items, int edge, QStringList& paths,
                   bool deferred, CDirectoryTreeCtrl* tree) {
    static const QFileIconProvider icons;
    for (const CFileItem& it : items) {
        if (it.m_Kind == kKindFolder) {
            // The folder's own icon as the tree shows it.
            QImage icon = tree && it.m_Tag ? tree->GetItemIcon(it.m_Tag) : QImage();
            if (icon.isNull())
                icon = icons.icon(QFileIconProvider::Folder).pixmap(32, 32).toImage();
            const QString caption = it.m_Tag ? it.m_Tag->text(0) : GetFileName(it.m_Path);
            view.AddBitmap(IconPicture(icon, edge, edge), caption, kKindFolder, edge, edge);
            paths.append(it.m_Path);
            continue;
        }
        QFile f(it.m_Path);
        // A file that cannot be opened for reading is left out of the list, whatever its kind.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString caption = GetFileTitle(it.m_Path);
        if (it.m_Kind == kKindPlan) {
            if (deferred) {
                view.AddFile(it.m_Path, caption, kKindPlan, CThumbnailView::kPlanFile);
            } else {
                f.close();
                const QByteArray dib = ReadZrdThumbnail(QFile::encodeName(it.m_Path).toStdString());
                int w = 0, h = 0;
                const QImage pic = dib.isEmpty() ? QImage() : MakeThumbnail(dib, edge, edge, w, h);
                // A plan without a usable thumbnail still gets an empty 64 by 43 entry, so it can
                // be chosen.
                if (pic.isNull())
                    view.AddBitmap(QImage(), caption, kKindPlan, 64, 43);
                else
                    view.AddBitmap(pic, caption, kKindPlan, w, h);
            }
            paths.append(it.m_Path);
            continue;
        }
        if (deferred) {
            // Model files, unlike plans, are listed only when they hold a bitmap. This check
            // stands in for the decoding that the other branch does.
            if (!IsBitmapFile(f))
                continue;
            view.AddFile(it.m_Path, caption, unsigned(it.m_Kind), CThumbnailView::kModelFile);
        } else {
            const QByteArray dib = ReadBitmapFile(f);
            int w = 0, h = 0;
            const QImage pic = dib.isEmpty() ? QImage() : MakeThumbnail(dib, edge, edge, w, h);
            // No picture means no entry, and the path below must then be skipped as well.
            if (pic.isNull())
                continue;
            view.AddBitmap(pic, caption, unsigned(it.m_Kind), w, h);
        }
        paths.append(it.m_Path);
    }
}

CDlgkitpreDlg::CDlgkitpreDlg() : TemplateDialog(PreTemplate()) {
    SetRegistryKey(QString::fromUtf8(kDefaultRegistryKey));
}

CDlgkitpreDlg::~CDlgkitpreDlg() = default;

// Takes effect only before OnInitDialog, which reads the size from settingsKey_. The key "A\B"
// gives "A\B\Environment".
void CDlgkitpreDlg::SetRegistryKey(const QString& key) {
    registryKey_ = key;
    settingsKey_ = key + QStringLiteral("\\Environment");
}

bool CDlgkitpreDlg::OnInitDialog() {
    RegReadDwordUnder(platform::HKEY_CURRENT_USER, settingsKey_, QStringLiteral("DlgThumbnailSize"),
                      m_ThumbnailSize, 2);
    CheckRadioButton(1001, 1003,
                     m_ThumbnailSize == 0 ? 1001 : m_ThumbnailSize == 1 ? 1002 : 1003);
    if (!m_Title.isEmpty())
        setWindowTitle(m_Title);
    tempFolder_ = TempFolder();
    const QRect frame = Item(1007)->geometry();
    view_ = new CThumbnailView(this);
    view_->SetTextFormat(0x2811);
    const int edge = ThumbnailEdge(m_ThumbnailSize);
    view_->SetCellSize(edge, edge);
    view_->Create(frame, this, 32771);
    view_->OnNotify = [this](int code) { OnViewNotify(code); };
    tree_ = new CDirectoryTreeCtrl(this);
    tree_->setObjectName(QStringLiteral("1000"));
    tree_->setGeometry(Item(1000)->geometry());
    Item(1000)->hide();
    tree_->show();
    QString start = m_InitialFolder;
    // A missing or vanished start folder falls back to the documents folder.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = DocumentsFolder();
    currentFolder_ = start;
    {
        WaitCursor wait;
        tree_->Build();
        tree_->OnFolder = [this](int kind, const QString& text) { OnFolderNotify(kind, text); };
        // This can call back into OnFolderNotify. When the tree reports exactly the start path,
        // that returns at once, since currentFolder_ already holds it.
        tree_->SelectPath(start);
        // Set again because the tree may have reported another spelling of the path. If the tree
        // cannot find the folder at all, its files are still listed.
        currentFolder_ = start;
        Fill(0);
    }
    // editingFinished comes on Enter and on loss of focus. Moving the mouse over the tree takes
    // the focus, so that also submits a typed path.
    if (auto* edit = ItemAs<QLineEdit>(1004))
        rt::Connect(edit, &QLineEdit::editingFinished, this,
                    QStringLiteral("CDlgkitpreDlg.OnKillFocusPath"), [this] { OnTypedFolder(); });
    // The tree takes the place of the template's first control: first in the tab order and
    // the one with the focus when the dialog opens.
    QWidget* order[] = {tree_,   Item(1001), Item(1002), Item(1003),
                        Item(1004), Item(1005), Item(IDOK), Item(IDCANCEL)};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        if (order[i] && order[i + 1])
            QWidget::setTabOrder(order[i], order[i + 1]);
    tree_->setFocus();
    SetClassicLook(view_);
    SetClassicLook(tree_);
    // The path and comment boxes are white whatever the desktop's theme; the labels keep no
    // background of their own, so the dialog's face shows through them.
    for (int id : {1004, 1005})
        SetWhiteBox(findChild<QWidget*>(QString::number(id)));
    return true;
}

// Selecting the folder already shown does not read it again; the strings are compared exactly.
void CDlgkitpreDlg::OnFolderNotify(int, const QString& text) {
    if (text == currentFolder_)
        return;
    currentFolder_ = text;
    WaitCursor wait;
    Fill(0);
}

// Rebuilds the list from disk. The options are tested in the order keep scroll, show selection,
// select path, and the first one set decides the scrolling; with none of them the list starts at
// the top.
void CDlgkitpreDlg::Fill(int options, const QString& selectPath) {
    // Both positions must be read before RemoveAll empties the view.
    const int oldSel = view_->GetCurSel();
    const int oldFirst = view_->GetFirstVisibleIndex();
    working_.clear();
    view_->SetCurSel(-1);
    view_->RemoveAll();
    paths_.clear();
    const int edge = ThumbnailEdge(m_ThumbnailSize);
    view_->SetImageSize(edge, edge);
    // Sub-folders, as the tree holds them under its selected item.
    QTreeWidgetItem* selected =
        tree_->selectedItems().isEmpty() ? nullptr : tree_->selectedItems().front();
    // The tree's selection can differ from currentFolder_, for instance when the start folder was
    // not found in the tree. Its children would then be the wrong sub-folders, so none are listed.
    if (selected && SamePathForFill(tree_->GetItemPath(selected))) {
        // GetChildren reads the level if needed and returns null for a folder without sub-folders,
        // which skips the loop. The step to the next sibling goes through the parent's index.
        for (QTreeWidgetItem* c = tree_->GetChildren(selected); c;) {
            working_.push_back({kKindFolder, tree_->GetItemPath(c), c});
            QTreeWidgetItem* parent = c->parent();
            const int i = parent->indexOfChild(c);
            c = i + 1 < parent->childCount() ? parent->child(i + 1) : nullptr;
        }
    }
    for (CFileItem& f : CollectModelFiles(currentFolder_))
        working_.push_back(f);
    SortFileItems(working_);
    AddThumbnails(*view_, working_, edge, paths_, App().deferredThumbnails, tree_);
    // The folder entries point at tree items; clearing the list keeps none of those pointers
    // beyond the fill.
    working_.clear();
    // The selection is kept by position, not by path. After the second of three files is deleted,
    // index 1 holds the former third.
    if (view_->GetCount() > 0)
        view_->SetCurSel((options & kKeepSelection) ? oldSel : 0);
    if (options & kKeepScroll) {
        view_->ScrollToItem(oldFirst);
    } else if (options & kShowSelection) {
        view_->EnsureVisible(view_->GetCurSel());
    } else if (options & kSelectPath) {
        // When the path is not in the new list, the first item is selected.
        int found = 0;
        for (int i = 0; i < paths_.size(); ++i)
            if (paths_[i].compare(selectPath, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        view_->SetCurSel(found);
        view_->ScrollToItem(oldFirst);
        view_->EnsureVisible(found);
    } else {
        view_->ScrollToItem(0);
    }
    ShowSelection();
    view_->viewport()->update();
}

// Cleaning both sides makes /a/b/ and /a/b equal; letter case still counts.
bool CDlgkitpreDlg::SamePathForFill(const QString& path) const {
    return QDir::cleanPath(path) == QDir::cleanPath(currentFolder_);
}

// Both boxes are emptied first, so an empty list or no selection leaves no old text behind.
// m_ChosenPath keeps its last value in that case.
void CDlgkitpreDlg::ShowSelection() {
    SetItemText(1004, QString());
    SetItemText(1005, QString());
    const int sel = view_->GetCurSel();
    if (sel < 0 || sel >= view_->GetCount() || sel >= paths_.size())
        return;
    m_ChosenPath = paths_[sel];
    SetItemText(1004, m_ChosenPath);
    SetItemText(1005, CommentOf(view_->GetUserValue(sel), m_ChosenPath));
}

void CDlgkitpreDlg::OnViewNotify(int code) {
    switch (code) {
    case 3:
        ShowSelection();
        break;
    case 2:
        OnOK();
        break;
    case 8:
        ContextMenu();
        break;
    case 11:
        OnDelete();
        break;
    default:
        break;
    }
}

// A file ends the dialog with its path. A folder keeps it open and moves the tree into that
// folder, so the Open button also serves to go down a level.
void CDlgkitpreDlg::OnOK() {
    const int sel = view_ ? view_->GetCurSel() : -1;
    if (sel < 0 || sel >= paths_.size())
        return;
    if (view_->GetUserValue(sel) != kKindFolder) {
        m_ChosenPath = paths_[sel];
        SaveSettings();
        EndDialog(IDOK);
        return;
    }
    QTreeWidgetItem* selected =
        tree_->selectedItems().isEmpty() ? nullptr : tree_->selectedItems().front();
    if (!selected)
        return;
    // The folder is found again by its caption. That is unambiguous, as the tree refuses two
    // siblings with the same text.
    const QString caption = view_->GetCaption(sel);
    for (QTreeWidgetItem* c = tree_->GetChildren(selected); c;) {
        if (c->text(0) == caption) {
            // The new selection makes the tree report the folder, and the refill then replaces
            // paths_. The index sel no longer describes the list, so the method ends here.
            tree_->SelectAndExpand(c, 2);
            return;
        }
        QTreeWidgetItem* parent = c->parent();
        const int i = parent->indexOfChild(c);
        c = i + 1 < parent->childCount() ? parent->child(i + 1) : nullptr;
    }
}

// Cancelling keeps the chosen thumbnail size too.
void CDlgkitpreDlg::OnCancel() {
    SaveSettings();
    EndDialog(IDCANCEL);
}

void CDlgkitpreDlg::SaveSettings() {
    RegWriteDwordUnder(platform::HKEY_CURRENT_USER, settingsKey_,
                       QStringLiteral("DlgThumbnailSize"), m_ThumbnailSize);
}

void CDlgkitpreDlg::OnCommand(int id) {
    switch (id) {
    case 1001:
    case 1002:
    case 1003:
        OnSizeRadio();
        return;
    case ID_RENAME:
        OnRename();
        return;
    case ID_DELETE:
        OnDelete();
        return;
    default:
        // OK, Cancel and any other id are left to the base class.
        TemplateDialog::OnCommand(id);
    }
}

void CDlgkitpreDlg::OnSizeRadio() {
    const int checked = GetCheckedRadioButton(1001, 1003);
    if (checked == 0)
        return;
    // The radios' state becomes the size: a stored value outside 0 to 2 shows large, and a
    // click on "大" then stores 2.
    const int size = checked - 1001;
    // Clicking the radio that is already checked does not reload the folder.
    if (size == m_ThumbnailSize)
        return;
    m_ThumbnailSize = size;
    const int edge = ThumbnailEdge(size);
    // The cell size has to change here, because Fill sets only the image size.
    view_->SetCellSize(edge, edge);
    WaitCursor wait;
    Fill(kKeepSelection | kShowSelection);
}

void CDlgkitpreDlg::OnTypedFolder() {
    const QString typed = GetItemText(1004);
    // ShowSelection puts m_ChosenPath in the box, so equal text means nothing was typed. An
    // emptied box does nothing either, as SelectPath refuses text shorter than two characters.
    if (typed == m_ChosenPath)
        return;
    tree_->SelectPath(typed);
}

void CDlgkitpreDlg::ContextMenu() {
    const int sel = view_->GetCurSel();
    // Folders and files that have disappeared since the last fill get no menu.
    if (sel < 0 || sel >= paths_.size() || view_->GetUserValue(sel) == kKindFolder ||
        !QFileInfo(paths_[sel]).isFile())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("130"));
    QAction* rename = menu.addAction(QStringLiteral("名前の変更(&R)..."));
    rename->setObjectName(QString::number(ID_RENAME));
    QAction* del = menu.addAction(QStringLiteral("削除(&D)..."));
    del->setObjectName(QString::number(ID_DELETE));
    QAction* chosen = ui::RunPopupMenu(menu, QCursor::pos());
    if (chosen == rename)
        OnRename();
    else if (chosen == del)
        OnDelete();
}

void CDlgkitpreDlg::keyPressEvent(QKeyEvent* e) {
    // Only the dialog's own key: one its controls passed on, or one pressed while nothing had the
    // focus, deletes nothing.
    if (e->key() == Qt::Key_Delete && QApplication::focusWidget() == this) {
        OnDelete();
        return;
    }
    TemplateDialog::keyPressEvent(e);
}

void CDlgkitpreDlg::OnDelete() {
    const int sel = view_->GetCurSel();
    if (sel < 0 || sel >= paths_.size() || view_->GetUserValue(sel) == kKindFolder)
        return;
    // A copy, because message boxes run their own event loop and Fill empties paths_.
    const QString path = paths_[sel];
    if (!QFileInfo(path).isFile())
        return;
    // On POSIX systems deleting depends on the folder's permissions, not the file's, so a
    // read-only file would go without this check.
    if (IsReadOnlyFile(path)) {
        platform::ShowMessageBox(
            QStringLiteral("'%1'は読み取り専用です。\r\n削除することはできません。").arg(path).toStdString(),
            platform::MB_OK | platform::MB_ICONEXCLAMATION, "削除");
        return;
    }
    // The desktop's trash unless Shift is held; the user confirms either way.
    const bool permanent = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    const QString ask = permanent ? QStringLiteral("'%1'を完全に削除しますか?")
                                  : QStringLiteral("'%1'をごみ箱に移動しますか?");
    if (platform::ShowMessageBox(ask.arg(GetFileName(path)).toStdString(),
                                 platform::MB_YESNO | platform::MB_ICONEXCLAMATION,
                                 "ファイルの削除") != platform::IDYES)
        return;
    const bool done = permanent ? QFile::remove(path) : QFile::moveToTrash(path);
    if (!done)
        platform::ShowMessageBox(
            QStringLiteral("'%1'を削除できませんでした。").arg(GetFileName(path)).toStdString(),
            platform::MB_OK | platform::MB_ICONSTOP, "ファイルの削除");
    WaitCursor wait;
    // Runs after a failed removal as well, so the list shows what is really on disk.
    Fill(kKeepSelection | kKeepScroll);
}

void CDlgkitpreDlg::OnRename() {
    const int sel = view_->GetCurSel();
    if (sel < 0 || sel >= paths_.size() || view_->GetUserValue(sel) == kKindFolder)
        return;
    const QString path = paths_[sel];
    if (!QFileInfo(path).isFile())
        return;
    if (IsReadOnlyFile(path)) {
        platform::ShowMessageBox(
            QStringLiteral("'%1'は読み取り専用です。\r\n名前を変更することはできません。").arg(path).toStdString(),
            platform::MB_OK | platform::MB_ICONEXCLAMATION, "名前の変更");
        return;
    }
    CRenameDialog d(this);
    d.m_CurrentName = GetFileTitle(path);
    d.m_NewName = d.m_CurrentName;
    if (d.DoModal() != IDOK || d.m_NewName == d.m_CurrentName)
        return;
    // The extension comes from the old path, so a rename cannot change the file's kind: plan.zrd
    // renamed to house becomes house.zrd.
    const QString target = GetFolder(path) + u'/' + d.m_NewName + GetExtension(path);
    // A name is a name: one that would climb into another folder, or an existing file, is
    // refused as the file system's own rename refuses it.
    const bool bad = d.m_NewName.isEmpty() || d.m_NewName.contains(u'/') ||
                     d.m_NewName.contains(u'\\') || d.m_NewName == QStringLiteral(".") ||
                     d.m_NewName == QStringLiteral("..");
    // A change of case only, plan to Plan, must pass the test for an existing file, since a file
    // system that ignores case would find the file itself there.
    const bool sameFile = target.compare(path, Qt::CaseInsensitive) == 0;
    // The checks run from left to right, so the disk is touched only when the name is acceptable.
    // QFile::rename does not overwrite an existing file.
    if (bad || (!sameFile && QFileInfo::exists(target)) || !QFile::rename(path, target)) {
        platform::ShowMessageBox(
            QStringLiteral("'%1'の名前を変更できませんでした。").arg(GetFileName(path)).toStdString(),
            platform::MB_OK | platform::MB_ICONSTOP, "名前の変更");
        return;
    }
    WaitCursor wait;
    // The new name may sort to another place, so the file is selected again by path, not by its
    // old index.
    Fill(kSelectPath, target);
}

} // namespace dlgkit

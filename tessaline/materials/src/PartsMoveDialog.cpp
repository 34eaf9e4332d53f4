/*
 * Moves or copies one file into another category folder that the user picks from two lists.
 * ClearDialog has to run first, then addPartsGruop once per category, then InitDialog, which
 * searches the categories added so far and preselects the file's own. List clicks refill the
 * second list and record a destination; OK copies the file under a free name, deletes the source
 * for a move and registers the result. Two numberings meet here: all_ holds each added category,
 * while offered_ holds those with a row in the first list and points back into all_.
 */
#include "materials/PartsMoveDialog.h"

#include "materials/LibraryNames.h"
#include "materials/ObjForm.h"

#include <qtforms/ListIndex.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <shell/KxRegistClass.h>
#include <shell/QW_PROC.h>
#include <shell/qw_main/pictures.h>
#include <tlos/msgbox.h>
#include <ui/SRCH_MAIN.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryFile>

#include <unistd.h>

namespace tessaline {

namespace {
constexpr int32_t kNotice = platform::MB_CANCELTRYCONTINUE;

// Accepts either slash as an ending and leaves an empty path empty, because a lone slash would
// turn "no folder" into the root folder.
QString WithSlash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder
                                                                               : folder + u'/';
}

// Stops at one character so that the root "/" survives; "/a//" becomes "/a".
QString WithoutSlash(QString folder) {
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

struct ModeTexts {
    const char16_t* title;
    const char16_t* source;
    const char16_t* target;
};
// Read with mode_ - 1, so mode 3 takes the third row. Modes 1 and 2 are for parts, 3 and 4 for
// textures, 5 and 6 for colours, with the move before the copy in each pair. The order must agree
// with the mode numbers tested in InitDialog and OKButton_Click.
constexpr ModeTexts kModes[] = {
    {u"パーツを他の分類へ移動", u"移動元", u"移動先"},
    {u"パーツを他の分類へコピー", u"コピー元", u"コピー先"},
    {u"テクスチャを他の分類へ移動", u"移動元", u"移動先"},
    {u"テクスチャを他の分類へコピー", u"コピー元", u"コピー先"},
    {u"色を他の分類へ移動", u"移動元", u"移動先"},
    {u"色を他の分類へコピー", u"コピー元", u"コピー先"},
};
} // namespace

PartsMoveDialog::PartsMoveDialog() : Form(QStringLiteral("PartsMoveDialog")) {}

void PartsMoveDialog::CreateControls() {
    setFixedSize(470, 250);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 8, 200, 190);
    // The parent passed in owns the label, so callers may drop the returned pointer when the text
    // never changes.
    auto label = [](QWidget* parent, const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(x, y, w, 18);
        return l;
    };
    label(Frame1, QStringLiteral("大分類："), 8, 20, 184);
    TopText = label(Frame1, QString(), 16, 40, 176);
    TopText->setObjectName(QStringLiteral("TopText"));
    label(Frame1, QStringLiteral("小分類："), 8, 70, 184);
    SubText = label(Frame1, QString(), 16, 90, 176);
    SubText->setObjectName(QStringLiteral("SubText"));
    label(Frame1, QStringLiteral("ファイル名："), 8, 120, 184);
    FileText = label(Frame1, QString(), 16, 140, 176);
    FileText->setObjectName(QStringLiteral("FileText"));

    Arrow = new QLabel(this);
    Arrow->setObjectName(QStringLiteral("Arrow"));
    const QPixmap arrow =
        QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() + QStringLiteral("bitmap/movearow.ico"));
    // Without the icon a text arrow takes its place, so the space between the frames is not left
    // blank.
    if (arrow.isNull())
        Arrow->setText(QStringLiteral("→"));
    else
        Arrow->setPixmap(arrow);
    Arrow->setAlignment(Qt::AlignCenter);
    // Centres the 32-pixel label on the middle of the frames: 8 + 95 - 16 = 87, so it spans 87 to
    // 119 around 103.
    Arrow->setGeometry(210, 8 + 190 / 2 - 16, 40, 32);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(252, 8, 210, 190);
    GroupLabel0 = label(Frame2, QStringLiteral("大分類："), 8, 18, 194);
    GroupList0 = new QListWidget(Frame2);
    GroupList0->setObjectName(QStringLiteral("GroupList(0)"));
    GroupList0->setGeometry(8, 36, 194, 60);
    GroupLabel1 = label(Frame2, QStringLiteral("小分類："), 8, 100, 194);
    GroupList1 = new QListWidget(Frame2);
    GroupList1->setObjectName(QStringLiteral("GroupList(1)"));
    GroupList1->setGeometry(8, 118, 194, 64);
    // A category is chosen when its row is selected: the focus reaching a list with no row
    // chosen only makes its first row current.
    for (int16_t index : {int16_t(0), int16_t(1)}) {
        QListWidget* list = index == 0 ? GroupList0 : GroupList1;
        rt::Connect(list, &QListWidget::itemSelectionChanged, this,
                    QStringLiteral("PartsMoveDialog.GroupList_Click"), [this, list, index] {
                        // listing_ is set while code fills or selects rows, so only the user's own
                        // choices get through. A selection that has just become empty gives a
                        // negative index and is dropped too.
                        if (!listing_ && rt::ListIndex(*list) >= 0)
                            GroupList_Click(index);
                    });
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(252, 210, 100, 28);
    OKButton->setDefault(true);
    rt::Connect(OKButton, &QPushButton::clicked, this,
                QStringLiteral("PartsMoveDialog.OKButton_Click"), [this] { OKButton_Click(); });
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(362, 210, 100, 28);
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("PartsMoveDialog.CancelButton_Click"),
                [this] { CancelButton_Click(); });
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
}

// Forgets the previous run, since an index kept from it could point at a different category once
// the tables are filled again.
void PartsMoveDialog::ClearDialog(const QString& folder) {
    Load();
    all_.clear();
    offered_.clear();
    subFolders_.clear();
    listing_ = true;
    GroupList0->clear();
    GroupList1->clear();
    listing_ = false;
    sourceFolder_ = folder;
    // In all four indexes -1 means that nothing is chosen. The source folder is kept separately
    // because the file may come from a place that is not among the categories.
    sourceCategory_ = sourceSub_ = destCategory_ = destSub_ = -1;
}

// A folder can be a destination if it holds a tabname.txt, does not lie on a read-only mount and
// is not read-only itself. The empty path is refused first, as it would otherwise make the test
// look for tabname.txt in the current directory.
bool PartsMoveDialog::CanReceive(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo::exists(WithSlash(folder) + QStringLiteral("tabname.txt")))
        return false;
    if (IsOnReadOnlyMount(folder))
        return false;
    return !IsReadOnlyFile(WithoutSlash(folder));
}

// Stores the category in all_ in any case, but gives it a row only if it can receive files. With A
// and C writable and B read-only, all_ numbers them 0, 1, 2, while C gets offered row 1 with
// category 2.
void PartsMoveDialog::addPartsGruop(const QString& caption, const QString& folder) {
    Load();
    Category c{folder, caption, -1};
    if (CanReceive(folder)) {
        c.offered = int16_t(offered_.size());
        // all_.size() is the index that this category is about to get, so the push into all_ has
        // to come after this line.
        offered_.push_back({caption, int16_t(all_.size())});
        listing_ = true;
        GroupList0->addItem(caption);
        listing_ = false;
    }
    all_.push_back(c);
}

QStringList PartsMoveDialog::OfferedCaptions() const {
    QStringList list;
    for (const Offer& o : offered_)
        list << o.caption;
    return list;
}

// Fills the second list for a row of the first one. The result is -1 if the row is out of range or
// the folder cannot be listed, 0 if the category has no subfolders and 1 if it has. The argument
// counts rows of offered_, not entries of all_.
int16_t PartsMoveDialog::ListSubGroups(int16_t offered) {
    if (offered < 0 || offered >= int16_t(offered_.size()))
        return -1;
    const QString folder = all_[size_t(offered_[size_t(offered)].category)].folder;
    ObjForm& lister = ObjForm::Instance();
    if (folder.isEmpty() || !lister.SetPalettePath(WithoutSlash(folder), true))
        return -1;
    listing_ = true;
    GroupList1->clear();
    subFolders_.clear();
    int16_t result = 0;
    // With no subfolders the list gets the folder's own caption as its single row and subFolders_
    // stays empty. OKButton_Click takes that emptiness as the sign to use the category's own
    // folder.
    if (lister.GetPalDirCount() == 0) {
        const QString caption = ObjForm::GetTabName(WithoutSlash(folder));
        if (!caption.isEmpty())
            GroupList1->addItem(caption);
    } else {
        subFolders_ = lister.PalDir();
        // Row i must stay paired with subFolders_[i], as OKButton_Click turns the selected row
        // into a folder by that index. If there are fewer captions than folders, the rest are
        // looked up folder by folder.
        for (int i = 0; i < lister.GetPalDirCount(); ++i)
            GroupList1->addItem(i < lister.TabNameList().size()
                                    ? lister.TabNameList()[i]
                                    : ObjForm::GetTabName(subFolders_[i]));
        result = 1;
    }
    listing_ = false;
    return result;
}

void PartsMoveDialog::SetSubListVisible(bool on) {
    GroupList1->setVisible(on);
    GroupLabel1->setVisible(on);
}

// Selects a row with the click handler silenced, so it does the handler's work itself: it records
// the destination and enables OK.
void PartsMoveDialog::SelectSub(int row) {
    listing_ = true;
    GroupList1->setCurrentRow(row);
    listing_ = false;
    destSub_ = int16_t(row);
    OKButton->setEnabled(true);
}

// Index 0 means the category list and 1 the subcategory list. A new category refills the second
// list and takes its first row, while a new subcategory is only recorded.
void PartsMoveDialog::GroupList_Click(int16_t Index) {
    if (Index == 1) {
        if (GroupList1->currentRow() >= 0) {
            destSub_ = int16_t(GroupList1->currentRow());
            OKButton->setEnabled(true);
        }
        return;
    }
    destCategory_ = int16_t(GroupList0->currentRow());
    destSub_ = 0;
    const int16_t r = ListSubGroups(destCategory_);
    if (r < 0) {
        SetSubListVisible(false);
        destSub_ = -1;
        return;
    }
    // A category without subfolders keeps its second list hidden, although that list still has its
    // one row selected below.
    SetSubListVisible(r == 1);
    if (GroupList1->count() > 0)
        SelectSub(0);
}

// Sets the texts for the mode and then looks for the file's present place by its two captions, so
// that the dialog opens on it. Where that place is found, the first destination equals the source.
void PartsMoveDialog::InitDialog(int16_t mode, const QString& fileName, const QString& topCaption,
                                 const QString& subCaption) {
    Load();
    // A mode outside 1 to 6 becomes 4, the texture copy, which also keeps the kModes index in
    // range.
    mode_ = mode >= 1 && mode <= 6 ? mode : 4;
    fileName_ = fileName;
    const ModeTexts& t = kModes[mode_ - 1];
    setWindowTitle(QString::fromUtf16(t.title));
    Frame1->setTitle(QString::fromUtf16(t.source));
    Frame2->setTitle(QString::fromUtf16(t.target));
    TopText->setText(topCaption);
    SubText->setText(subCaption);
    FileText->setText(fileName);
    sourceCategory_ = sourceSub_ = -1;

    int16_t r = -1;
    // Captions are the only key here, so with two equal captions the first offered one is taken.
    for (size_t i = 0; i < offered_.size(); ++i)
        if (offered_[i].caption == topCaption) {
            sourceCategory_ = int16_t(i);
            listing_ = true;
            GroupList0->setCurrentRow(int(i));
            listing_ = false;
            // The row was selected with the handler silenced, so it is called by hand.
            GroupList_Click(0);
            // The handler has listed this category already but returns nothing, so the listing is
            // repeated for its result. That empties the second list and its selection, which is
            // why a row is selected again below.
            r = ListSubGroups(sourceCategory_);
            break;
        }
    if (r == 0) {
        sourceSub_ = 0;
        SelectSub(0);
    } else if (r == 1) {
        // If no caption matches, sourceSub_ stays -1 and OK ends up disabled until the user picks
        // a subcategory.
        for (int i = 0; i < GroupList1->count(); ++i)
            if (GroupList1->item(i)->text() == subCaption) {
                sourceSub_ = int16_t(i);
                SelectSub(i);
                break;
            }
    }
    // The history and in-use tabs are not places of their own, so in the texture modes the first
    // offered category is preselected for them. Setting sourceSub_ to 0 lets OK be enabled, while
    // sourceCategory_ stays -1 if the tab was not offered, so OKButton_Click does not take the
    // destination for the source.
    if ((mode_ == 3 || mode_ == 4) && !offered_.empty() &&
        (topCaption == QStringLiteral("履歴") || topCaption == QStringLiteral("使用中"))) {
        listing_ = true;
        GroupList0->setCurrentRow(0);
        listing_ = false;
        GroupList_Click(0);
        r = ListSubGroups(0);
        sourceSub_ = 0;
        if (GroupList1->count() > 0)
            SelectSub(0);
    }
    SetSubListVisible(r == 1);
    // These lines must follow the SelectSub calls, which enable OK and overwrite destSub_
    // themselves.
    OKButton->setEnabled(sourceSub_ != -1);
    destCategory_ = sourceCategory_;
    destSub_ = sourceSub_;
}

bool PartsMoveDialog::FreeTargetName(const QString& folder, const QString& name, QString& target) {
    const QString dir = WithSlash(folder);
    if (!QFileInfo::exists(dir + name)) {
        target = dir + name;
        return true;
    }
    // The limits cover names shorter than four characters: "ab" has an empty base and the ending
    // "ab", which gives "_00ab".
    const QString base = name.left(std::max<qsizetype>(0, name.size() - 4));
    const QString ending = name.right(std::min<qsizetype>(4, name.size()));
    for (int n = 0; n < 100; ++n) {
        const QString candidate =
            dir + base + u'_' + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + ending;
        if (!QFileInfo::exists(candidate)) {
            target = candidate;
            return true;
        }
    }
    return false;
}

// Writes to a temporary file first and gives it the target name once the whole content is there,
// so a failed read or write leaves no partial file under that name.
bool PartsMoveDialog::CopyFileSafely(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // It has to lie in the target's own folder, because neither a link nor a plain rename can
    // cross file systems. On an early return the object deletes its file.
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.~copyXXXXXX"));
    if (!out.open())
        return false;
    char buf[1 << 16];
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buf, n) != n)
            return false;
    }
    // Buffered bytes must reach the file before it gets its final name, and a full disk may not
    // show until now.
    if (!out.flush())
        return false;
    // A temporary file starts out readable by its owner alone; the copy should be readable by
    // others as well.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
    // A plain rename would replace a file that appeared meanwhile; a link never does.
    if (::link(QFile::encodeName(out.fileName()).constData(),
               QFile::encodeName(target).constData()) == 0)
        return true;
    // File systems without links: the free name was checked just before.
    if (QFileInfo::exists(target) || !out.rename(target))
        return false;
    // After the rename the object refers to the target itself and would delete it when destroyed.
    // In the link case automatic removal stays on, since it takes away just the temporary name and
    // the linked file remains.
    out.setAutoRemove(false);
    return true;
}

void PartsMoveDialog::OKButton_Click() {
    const bool move = IsMove();
    // The destination is where the file already lies, so the dialog closes without making a
    // numbered duplicate.
    if (sourceCategory_ >= 0 && destCategory_ == sourceCategory_ && destSub_ == sourceSub_) {
        hide();
        UnloadWithMode(vbFormCode, false);
        return;
    }
    // The files go where the lists' selections point: from the history or in-use tab the first
    // category is chosen for the user while the remembered destination is still the unoffered
    // source. A row that only holds the focus chooses nothing.
    const int16_t category = int16_t(rt::ListIndex(*GroupList0));
    const int sub = rt::ListIndex(*GroupList1);
    if (category < 0 || category >= int16_t(offered_.size()) || !IsPlainName(fileName_))
        return;
    // A category with small categories takes files only into one of them: its own folder is
    // none of them, and with none selected nothing is chosen.
    if (!subFolders_.isEmpty() && (sub < 0 || sub >= subFolders_.size()))
        return;
    // The selected subfolder wins; otherwise the category's own folder is found through offered_
    // and then all_. Using the list row directly on all_ would pick a wrong folder as soon as one
    // category was not offered.
    QString folder;
    if (sub >= 0 && sub < subFolders_.size())
        folder = subFolders_[sub];
    if (folder.isEmpty())
        folder = all_[size_t(offered_[size_t(category)].category)].folder;
    folder = WithSlash(folder);
    const QString source = WithSlash(sourceFolder_) + fileName_;
    QString target;
    if (!FreeTargetName(folder, fileName_, target)) {
        rt::MsgBox(QStringLiteral("同じファイルが大量にあるため、これ以上") +
                       (move ? QStringLiteral("移動") : QStringLiteral("コピー")) +
                       QStringLiteral("できません"),
                   kNotice, QStringLiteral("確認"));
        return;
    }
    if (!CopyFileSafely(source, target)) {
        rt::MsgBox(QStringLiteral("「") + source + QStringLiteral("」を") +
                       (move ? QStringLiteral("移動") : QStringLiteral("コピー")) +
                       QStringLiteral("できませんでした。"),
                   platform::MB_ICONEXCLAMATION, QStringLiteral("確認"));
        return;
    }
    // A move is a copy followed by a delete, and the delete waits until both files are seen on
    // disk. With a read-only source the new copy stays, the source stays too, and the user is told
    // so.
    if (move && QW_PROC::FileExists(target) && QW_PROC::FileExists(source)) {
        if (IsReadOnlyFile(source))
            rt::MsgBox(QStringLiteral("「") + source + QStringLiteral("」は、\n") +
                           QStringLiteral("読み取り専用ファイルのため移動元を削除できません。"),
                       kNotice, QStringLiteral("確認"));
        else
            QFile::remove(source);
    }
    // Parts and textures, modes 1 to 4, enter the catalogue under their final name, number
    // included; colours do not.
    if (mode_ <= 4)
        SRCH_MAIN::AddToCatalogue(target);
    hide();
    UnloadWithMode(vbFormCode, false);
}

void PartsMoveDialog::CancelButton_Click() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

} // namespace tessaline

/*
 * Fills the palette tab strips together with the palette model, and turns the choice of a tab or
 * popup entry into a new item list. MakePaletteTabs adds the special tabs, then the library
 * folders through Pal_AddLibraryTabs, then each tab's popup entries through Pal_MakePopupItems,
 * and tab n of the strip has to remain tab n of the model. Selections from Pal_SelectTab and from
 * clicks meet in Pal_TabChanged, which reaches Pal_RefreshItems directly or through
 * TabStrip2_PopupItemClick. PaletteModel and Materials carry the state between these calls, so
 * their order matters.
 */
#include "materials/PaletteTabs.h"

#include "animation/AnimationState.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/ObjForm.h"
#include "materials/Pal_Custom.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <controls/SCL3DCR.h>
#include <qtforms/PictureBox.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_trap.h>
#include <shell/KxRegistClass.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/MainWindow_menus.h>
#include <shell/UserStore.h>
#include <shell/WindowFrame.h>
#include <shell/globals.h>
#include <view/qw_main/drag_state.h>
#include <animation/MainWindow_walk.h>
#include <documents/qw_main_docs.h>
#include <shell/qw_main/app_log.h>
#include <shell/qw_main/pictures.h>
#include <shell/MainWindow_state.h>
#include <ui/QW_UICTL.h>
#include <viewpoints/Viw_LinePath.h>
#include <ui/MainWindow_palette_mode.h>
#include <ui/PaletteClass.h>
#include <ui/QW_UICTL_floorlists.h>

#include <kx3d/kx3d.h>

#include <QDir>
#include <QStorageInfo>
#include <QFileInfo>
#include <QLineEdit>

#include <array>

namespace tessaline::MainWindow {

namespace {
// The colour file of the listed colours offered.
void EnableMakeColorFileItem(bool on) {
    if (HasMenu(QStringLiteral("MakeColorFileMenu")))
        Menu(QStringLiteral("MakeColorFileMenu")).SetEnabled(on);
}

const QString kAll = QStringLiteral("すべて");

// Tab strip index of a palette type given to the builders (6, 7 and 12 are the style and
// lights-and-backgrounds palettes).
int16_t StripOfPaltype(int16_t paltype) {
    // Type 7 gives strip 4 and type 12 gives strip 5. Values 0 to 5 pass through, so a number that
    // is already a strip index can be given too.
    if (paltype == 6 || paltype == 7)
        return int16_t(paltype - 3);
    if (paltype == 12)
        return 5;
    return paltype;
}

// Strip index of the stored type shown, -1 when it has none.
int16_t StripOfType(PaletteKind type) {
    return Traits(type).index;
}

// Null for a negative index or a strip the window does not have, so callers test the pointer
// before they use it.
controls::Tab3DCR3* Strip(int16_t k) {
    auto& strips = Controls().TabStrip2;
    return k >= 0 && strips.Exists(k) ? &strips(k) : nullptr;
}

QString Joined(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Case, a trailing slash and doubled slashes make no difference: "C:/Lib/" and "c:/lib" are the
// same path.
bool SamePath(const QString& a, const QString& b) {
    // A list file that is not set matches nothing, not another one that is not set.
    return !a.isEmpty() && !b.isEmpty() &&
           QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// Empty when the data folder is not set, so no tab names a folder relative to nowhere.
QString DataFolder(const QString& sub) {
    // The two parts are joined without a separator, so the data folder has to end in a slash for
    // the result to name a folder inside it.
    const QString data = KxRegist().DataDir();
    return data.isEmpty() ? QString() : data + sub;
}

// A list file of the texture (1) or parts (2) palette: "HISTORY.DAT", "SEARCH.DAT" or
// "SEARCH_DC.DAT".
QString ListFile(int16_t kind, const char* name) {
    // The selectors are the ones MakePaletteTabs uses for its tabs: 1 for the history, -1 for the
    // search result and 3 for the remaining list. Both places must agree, or a tab's path is no
    // longer recognised as a list file.
    const std::string n = name;
    return GetSpecialFolder(kind, n == "HISTORY.DAT" ? 1 : n == "SEARCH.DAT" ? -1 : 3);
}

// The stem is completed with a number by the readers below, so kind 1 leads to TextureLibDir0,
// TextureLibDir1 and so on. Kinds without a numbered list get an empty stem.
const char* LibraryStem(int16_t kind) {
    static const char* stems[] = {"ColorLibDir", "TextureLibDir", "PartsLibDir"};
    return kind >= 0 && kind <= 2 ? stems[kind] : "";
}

// The installer's first library folder of a palette kind: read from the machine-wide settings,
// or from the user's when the machine has no library folders at all; empty when there is none.
QString DefaultLibraryFolder(const QString& stem) {
    // The root chosen here stays in force for later registry calls, which is why it is set back to
    // 1 before the return.
    Kxi_RegSetDefaultRoot(0);
    if (Kxi_RegCheckKey("Directories") != 0)
        Kxi_RegSetDefaultRoot(1);
    QString folder;
    const int32_t key = Kxi_RegOpenKey("Directories");
    const QByteArray name = (stem + u'0').toUtf8();
    if (Kxi_RegCheckValue(key, name.constData()) == 0) {
        QString text;
        if (EngineRegistry::GetValueText(key, name.constData(), text) == 0)
            folder = text;
    }
    Kxi_RegCloseKey(key);
    Kxi_RegSetDefaultRoot(1);
    return folder;
}

// Library folder number n of the user's list open under key. The installer's first folder
// becomes the user's own when the user has none. False ends the list.
bool ReadLibraryFolder(int32_t key, const QString& stem, int16_t n, const QString& fallback,
                       QString& folder) {
    const QByteArray name = (stem + QString::number(n)).toUtf8();
    // A missing value ends the list, so with values 0, 1 and 3 present the walk stops at 2. Number
    // 0 is the exception: a fallback folder is first written to the user's settings and then read
    // back below like any stored value.
    if (Kxi_RegCheckValue(key, name.constData()) != 0) {
        if (n != 0 || fallback.isEmpty())
            return false;
        Kxi_RegSetValueString(key, name.constData(), fallback.toUtf8().constData());
    }
    QString text;
    if (EngineRegistry::GetValueText(key, name.constData(), text) != 0)
        return false;
    folder = QDir::cleanPath(text);
    return true;
}

// Keeps model and strip in step: the model grows to pos + 1 tabs, the strip gains one caption, and
// pos moves to the next free number. An empty path is allowed and gives a tab with no file behind
// it, as the in-use tabs have.
void AddSpecialListTab(PaletteClass& m, controls::Tab3DCR3& strip, int16_t& pos,
                       const QString& caption, const QString& path, bool titled = false) {
    m.SetTabNum(int16_t(pos + 1));
    strip.AddTab(caption);
    m.SetTabPath(pos, 0, path);
    // A result list names its search on its first line; the tab carries it as its second text.
    if (titled)
        if (const QString title = ReadListFileTitle(path); !title.isEmpty())
            strip.SetDescription(pos, title);
    ++pos;
}

// A tab of the merged folders of one name from every parts category ("99MYPRTS", "98STYLE").
void AddUserFolderTab(PaletteClass& m, int16_t pos, const QString& name) {
    // Only the model is filled here; the caller adds the strip's tab and advances pos. The folders
    // found are gathered between BeginAddTabPath and EndAddTabPath, so one tab can hold a path
    // from several categories.
    ObjForm& lister = ObjForm::Instance();
    if (!lister.SetPalettePath(DataFolder(QStringLiteral("PARTS")), false))
        return;
    const QStringList categories = lister.PalDir();
    m.BeginAddTabPath(pos);
    for (const QString& c : categories) {
        if (IsHiddenPartsFolder(c))
            continue;
        const QString folder = UserFolderOf(Joined(c, name));
        if (QFileInfo(folder).isDir())
            m.AddTabPath(folder, pos);
    }
    m.EndAddTabPath(pos);
}
} // namespace

// Takes a strip index or a palette type. The stages share pos, the next free tab number, so their
// order fixes the tab numbers that other methods test. For textures with both search lists
// present, favourites is tab 2, in use 3, history 4, and the first library folder 5. Without a
// strip nothing is touched; otherwise the built mark is set only when the last stage has been
// reached.
void MakePaletteTabs(int16_t kind) {
    const int16_t k = StripOfPaltype(kind);
    controls::Tab3DCR3* strip = Strip(k);
    if (!strip)
        return;
    PaletteClass& m = PaletteModel();
    // The palette's own folder and its list files.
    const QString ownFolder = k <= 4 ? GetSpecialFolder(k, 0) : QString();
    const QString searchList = k == 1 || k == 2 ? GetSpecialFolder(k, -1) : QString();
    const QString historyList = k == 1 || k == 2 ? GetSpecialFolder(k, 1) : QString();
    const QString stem = QString::fromLatin1(LibraryStem(k));
    const QString defaultFolder = DefaultLibraryFolder(stem);
    const QString program = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
    const auto picture = [&](const char* name) {
        return QW_MAIN::LoadPictureIfExists(program + QString::fromLatin1(name));
    };
    strip->ClearTabs();
    strip->Reset();
    const QPixmap checkOff = picture("check1.bmp"), checkOn = picture("check2.bmp");
    int16_t pos = 0;
    m.SetPalPos(k);
    // Read before the popup entries are made, because Pal_MakePopupItems moves the model's tab
    // position to each tab it handles. The value is put back at the end of the build.
    const int16_t keptTab = m.TabPos();
    // The builder's steps in the application log, which takes them only while logging is on.
    auto log = [](const char* step) { QW_MAIN::AppLog(QString::fromUtf8(step)); };
    // One trap for the whole build. An error while the latest library folder lies on a read-only
    // medium is passed over and the build goes on with its next step; any other error ends the
    // build with one more tab named after that folder, and the kind is built again next time.
    QString latestFolder;
    // False until the first library folder is reached, so any error while the special tabs are
    // made ends the build. After the folder walk it keeps the last folder's answer, which then
    // also covers the drawing and popup steps.
    bool latestReadOnly = false;
    bool ended = false;
    const auto step = [&](const auto& fn) {
        if (ended)
            return;
        rt::TrapAndReport(fn, [&](const rt::Error&) {
            if (latestReadOnly)
                return;
            // The extra tab goes into both strip and model so that their counts agree. Its path is
            // just the folder's name in capitals, not a full path.
            const QString caption = QW_UTIL::GetFileNamePart(latestFolder).toUpper();
            strip->AddTab(caption);
            m.SetTabNum(strip->TabCount());
            if (pos < m.TabNum())
                m.SetTabPath(pos, 0, caption);
            ended = true;
        });
    };
    step([&] {
        if (k == 1 || k == 2) {
            log("特殊tabを作成");
            // A result list has a tab only while its file exists, so the numbers of all later tabs
            // shift by up to two. Code that needs one of them has to work out its place and not
            // assume it.
            if (QFileInfo(searchList).isFile())
                AddSpecialListTab(m, *strip, pos, QStringLiteral("検索結果"), searchList, true);
            const QString net = GetSpecialFolder(k, 3);
            if (QFileInfo(net).isFile())
                AddSpecialListTab(m, *strip, pos, QStringLiteral("ｲﾝﾀｰﾈｯﾄ検索"), net, true);
        }
    });
    step([&] {
        log("お気に入りtab作成");
        // Parts merge the 99MYPRTS folders of their categories, while kinds 0, 1, 3 and 4 use
        // their own folder. Kind 5 has no favourites tab, so pos stays 0 and its library begins at
        // the first tab.
        if (k == 2) {
            AddUserFolderTab(m, pos, QStringLiteral("99MYPRTS"));
            // Without a favourites folder in any category no tab was added at pos.
            if (m.TabNum() > pos)
                m.SetUseDB(pos, true);
        } else if (k != 5) {
            m.SetTabNum(int16_t(pos + 1));
            m.SetTabPath(pos, 0, ownFolder);
            m.SetUseDB(pos, true);
        }
        if (k != 5) {
            strip->AddTab(QStringLiteral("お気に入り"));
            ++pos;
        }
    });
    step([&] {
        // Must directly follow the favourites tab: Pal_RefreshItems looks for the used textures at
        // GetMyTabPos(1) + 1.
        if (k == 1)
            AddSpecialListTab(m, *strip, pos, QStringLiteral("使用中"), QString());
    });
    step([&] {
        log("ヒストリタブ作成");
        if (k == 1 || k == 2)
            AddSpecialListTab(m, *strip, pos, QStringLiteral("履歴"), historyList);
    });
    step([&] {
        const bool style = HasStyleFolder();
        if (style)
            log("スタイルタブ作成");
        if (k == 2 && style) {
            AddUserFolderTab(m, pos, QStringLiteral("98STYLE"));
            m.SetUseDB(pos, true);
            strip->AddTab(QStringLiteral("ｽﾀｲﾙ別"));
            ++pos;
        }
    });
    step([&] {
        log("色パレットの「使用中」タブ作成");
        // For colours only the favourites tab comes before this one, so it is tab 1.
        // Pal_MakePopupItems, Pal_SelectTab, Pal_RefreshItems and TabStrip2_TabClick rely on that
        // number.
        if (k == 0)
            AddSpecialListTab(m, *strip, pos, QStringLiteral("使用中"), QString());
    });

    // The reverse of StripOfPaltype: strip 4 gives type 7 and strip 5 gives type 12. The helpers
    // called below take the type and convert it back themselves.
    const int16_t paltype = k == 3 ? 6 : k == 4 ? 7 : k == 5 ? 12 : k;
    const auto addFolder = [&](const QString& folder) {
        // The folder and its medium are noted before its tabs are added, so an error from there on
        // is judged by this folder and not by the one before. pos then moves on by the tabs added:
        // from 5, a root with three tabs leaves the next root to start at 8.
        latestFolder = QW_UTIL::GetLongPathName(folder);
        latestReadOnly = LibraryMediumIsReadOnly(latestFolder);
        pos = int16_t(pos + Pal_AddLibraryTabs(paltype, latestFolder, pos));
    };
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    if (k >= 3) {
        // Kinds 3 to 5 have one fixed folder below the data folder, while kinds 0 to 2 walk the
        // user's numbered list.
        const char* single = k == 3 ? "Changer/外装" : k == 4 ? "Changer/内装" : "LightAndBack";
        step([&] { addFolder(DataFolder(QString::fromUtf8(single))); });
    } else {
        // An error in addFolder leaves this true. On a read-only medium the walk therefore goes on
        // with the next number, while any other error sets ended and stops the loop.
        bool more = true;
        // The list runs to its first missing value, however long it is.
        for (int16_t n = 0; more && !ended; ++n)
            step([&] {
                QString folder;
                more = ReadLibraryFolder(key, stem, n, defaultFolder, folder);
                if (more)
                    addFolder(folder);
            });
    }
    Kxi_RegCloseKey(key);
    int16_t count = 0;
    step([&] {
        if (k != 2)
            m.SetTabNum(strip->TabCount());
        log("チェックイメージをロード");
        count = strip->TabCount();
    });
    // Tab states: 0 normal and 3 greyed take the normal pieces, 1 the selected, 2 and 4 the
    // marked ones.
    const std::array<QPixmap, 4> sPieces{picture("ptab/s_left.bmp"), picture("ptab/s_center.bmp"),
                                         picture("ptab/s_right.bmp"), picture("ptab/s_bottom.bmp")};
    const std::array<QPixmap, 4> rPieces{picture("ptab/r_left.bmp"), picture("ptab/r_center.bmp"),
                                         picture("ptab/r_right.bmp"), picture("ptab/r_bottom.bmp")};
    const std::array<QPixmap, 4> dPieces{picture("ptab/d_left.bmp"), picture("ptab/d_center.bmp"),
                                         picture("ptab/d_right.bmp"), picture("ptab/d_bottom.bmp")};
    const std::array<const std::array<QPixmap, 4>*, 5> byState{&dPieces, &sPieces, &rPieces,
                                                               &dPieces, &rPieces};
    // Each tab is a step of its own, so an error that is passed over at one tab does not keep the
    // following tabs from getting their look and popup entries.
    for (int16_t t = 0; !ended && t < count; ++t)
        step([&] {
            strip->SetTabDrawSetting(t, false, 0xFFFFFF, 0);
            for (int16_t state = 0; state < 5; ++state) {
                const auto& p = *byState[size_t(state)];
                strip->SetTabPieces(t, state, p[0], p[1], p[2], p[3]);
            }
            strip->SetTabColours(t, 0, {0xCCCCCC, 0xFFFFFF, 0xC8AA8C, 0xFFFFFF});
            strip->SetColour(0, 0x6F6F6F);
            strip->SetColour(1, 0xFFFFFF);
            strip->SetColour(2, 0xAAAAAA);
            strip->SetColour(3, 0xFFFFFF);
            Pal_MakePopupItems(paltype, t);
            m.SetCurPopupItemPos(0);
        });
    if (ended)
        return;
    strip->SetCheckPictures(-1, checkOff, checkOn, 0x000000);
    log("チェックイメージをロード終了");
    m.SetTabPos(keptTab);
    Materials().TabsBuilt[size_t(k)] = true;
}

namespace {
// Holds the replacement for the storage query; while it is empty, LibraryMediumIsReadOnly asks the
// system.
PaletteTabsMediumProbe& MediumProbe() {
    static PaletteTabsMediumProbe probe;
    return probe;
}
} // namespace

void SetLibraryMediumProbe(PaletteTabsMediumProbe probe) {
    MediumProbe() = std::move(probe);
}

// A probe that is set answers alone. Without one, a folder whose volume cannot be determined
// counts as writable, so an error on it ends the tab build.
bool LibraryMediumIsReadOnly(const QString& folder) {
    if (MediumProbe())
        return MediumProbe()(folder);
    const QStorageInfo medium(folder);
    return medium.isValid() && medium.isReadOnly();
}

// True for the PARTS and TEXTURE folders of the data folder and for whatever lies below them. The
// slash added before the prefix test keeps a neighbour such as PARTS2 from passing as PARTS. With
// no data folder set the answer is false.
bool IsDataLibraryFolder(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    for (const char* sub : {"PARTS", "TEXTURE"}) {
        const QString root = DataFolder(QString::fromLatin1(sub));
        if (root.isEmpty())
            continue;
        const QString r = QDir::cleanPath(root);
        if (path.compare(r, Qt::CaseInsensitive) == 0 ||
            path.startsWith(r + u'/', Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Adds tabs for the folders below root, starting at tab number first, and returns how many there
// are so that the caller can advance. The result is 0 when the strip is missing or the root cannot
// be listed. Errors do not leave this method.
int16_t Pal_AddLibraryTabs(int16_t paltype, const QString& root, int16_t first) {
    int16_t added = 0;
    rt::IgnoreErrors([&] {
        const int16_t k = StripOfPaltype(paltype);
        controls::Tab3DCR3* strip = Strip(k);
        ObjForm& lister = ObjForm::Instance();
        if (!strip || !lister.SetPalettePath(root, false))
            return;
        PaletteClass& m = PaletteModel();
        // Set only for the data folder's own TEXTURE or PARTS root, matched with the right type; a
        // library folder elsewhere gets false.
        const bool useDB = (paltype == 1 && SamePath(root, DataFolder(QStringLiteral("TEXTURE")))) ||
                           (paltype == 2 && SamePath(root, DataFolder(QStringLiteral("PARTS"))));
        const QStringList folders = lister.PalDir();
        if (!(paltype == 2 && SamePath(root, DataFolder(QStringLiteral("PARTS"))))) {
            // Room is made for all folders first, and the count is cut back after the loop to
            // those kept. With first at 5 and six folders, one of them special, it goes to 11 and
            // then to 10.
            m.SetTabNum(int16_t(first + folders.size()));
            int16_t n = 0;
            for (const QString& f : folders) {
                // Folders that ChkSpecialFolder recognises are left out, and n does not advance
                // for them, so the numbering has no gaps. Types above 2 are not checked and keep
                // all their folders.
                if (paltype <= 2 && ChkSpecialFolder(paltype, f) >= 0)
                    continue;
                m.SetTabPath(int16_t(first + n), 0, f);
                m.SetUseDB(int16_t(first + n), useDB);
                strip->AddTab(Pal_Custom::GetTabCaption(Pal_Custom::MainRecord(), f));
                ++n;
            }
            m.SetTabNum(int16_t(first + n));
            added = n;
            return;
        }
        // The parts data folder has one more level: each category is a root, and same-named
        // tab folders of different categories make one tab.
        m.InitTabs(first);
        for (const QString& f : folders)
            if (!IsHiddenPartsFolder(f))
                m.AddRootPath(f);
        m.BeginAddTabPath(first);
        // A category that cannot be listed is passed over, and the others are still merged.
        for (int16_t r = 0; r < m.RootNum(); ++r) {
            if (!lister.SetPalettePath(m.RootPath(r), false))
                continue;
            for (const QString& f : lister.PalDir())
                if (ChkSpecialFolder(paltype, f) < 0)
                    m.AddTabPath(f, first);
        }
        m.EndAddTabPath(first);
        // The strip follows only now, because the number of tabs is not known until same-named
        // folders have been merged. A merged tab takes its caption from its first folder. With
        // first at 4 and nine tabs in the model, tabs 4 to 8 are added and 5 is returned.
        for (int16_t t = first; t < m.TabNum(); ++t) {
            strip->AddTab(Pal_Custom::GetTabCaption(Pal_Custom::MainRecord(), m.TabPath(t, 0)));
            m.SetUseDB(t, useDB);
        }
        added = int16_t(m.TabNum() - first);
    });
    return added;
}

// Makes the popup entries of one tab in model and strip. Entry 0 stands for the whole tab and
// entries from 1 for its subfolders. The model's tab position is left at this tab, so a caller
// that needs the earlier one has to restore it. Tabs of list files and the in-use colours get a
// single entry and return before the strip's popup is touched.
void Pal_MakePopupItems(int16_t paltype, int16_t tab) {
    const int16_t k = StripOfPaltype(paltype);
    PaletteClass& m = PaletteModel();
    controls::Tab3DCR3* strip = Strip(k);
    m.SetTabPos(tab);
    const QString p = m.TabPath(tab, 0);
    // Strip items are numbered (tab + 1) * 100 + entry, so entry 3 of tab 2 is 303.
    // TabStrip2_PopupItemClick splits the number again, which leaves each tab the entries 0 to 99.
    const int16_t number = int16_t((tab + 1) * 100);
    auto single = [&](const QString& path) {
        m.SetPopupItemNum(1);
        m.SetPopupItemPath(0, 0, path);
    };
    // History and search-result tabs stand for their list file.
    if (paltype == 1 || paltype == 2) {
        for (const char* name : {"SEARCH.DAT", "HISTORY.DAT", "SEARCH_DC.DAT"})
            if (!p.isEmpty() && SamePath(p, ListFile(paltype, name))) {
                single(p);
                return;
            }
    }
    ObjForm& lister = ObjForm::Instance();
    // The lister is shared and keeps the folder it was last given, so SetPalettePath must succeed
    // here before its folder count and PalDir are read below. For a merged tab only the first
    // folder decides whether it counts as listed.
    const bool listed = !p.isEmpty() && QFileInfo(p).isDir() && lister.SetPalettePath(p, false);
    if (paltype == 0 && tab == 1 && m.CurPopupItemPos() == 0) {
        single(p);
        return;
    }
    const int16_t paths = m.TabPathNum(tab);
    // A tab with one folder stores it straight in entry 0; a merged tab collects all its folders
    // under entry 0, so that choosing it covers every category.
    if (paths <= 1) {
        if (m.PopupItemNum() <= 0)
            m.SetPopupItemNum(1);
        m.SetPopupItemPath(0, 0, p);
    } else {
        m.BeginAddItemPAth(tab, 0);
        for (int16_t i = 0; i < paths; ++i)
            m.AddItemPath(tab, m.TabPath(tab, i), 0);
        m.EndAddItemPath(tab, 0);
    }
    if (strip) {
        strip->RemovePopupItems(tab);
        // The entry for everything is offered only when there are subfolders to choose from.
        if (listed && lister.GetPalDirCount() > 0)
            strip->AddPopupItem(tab, number, kAll);
    }
    if (!listed) {
        if (!p.isEmpty()) {
            // A tab folder gone or unreadable since the root was listed: the tab keeps one
            // empty item for the folder, so a later look finds what is there then.
            single(p);
            if (strip)
                strip->AddPopupItem(tab, number, kAll);
            m.SetCurFileNum(0);
        } else if (m.PopupItemNum() <= 0) {
            single(p);
        }
        return;
    }
    if (paths <= 1) {
        const QStringList subs = lister.PalDir();
        // One more than the subfolders, to leave entry 0 for the tab itself. Four subfolders of
        // tab 2 give entries 0 to 4, and in the strip the items 301 to 304 follow 300.
        m.SetPopupItemNum(int32_t(subs.size()) + 1);
        if (subs.isEmpty())
            return;
        for (int i = 0; i < subs.size(); ++i) {
            m.SetPopupItemPath(int16_t(i + 1), 0, subs[i]);
            if (strip)
                strip->AddPopupItem(tab, number + i + 1, ObjForm::GetTabName(subs[i]));
        }
    } else {
        // Subfolders are gathered from all folders of the tab, starting at entry 1. The strip's
        // items are added after EndAddItemPath, when the final number of entries is known, and
        // each takes its name from the entry's first path.
        m.BeginAddItemPAth(tab, 1);
        for (int16_t i = 0; i < paths; ++i) {
            if (!lister.SetPalettePath(m.TabPath(tab, i), false))
                continue;
            for (const QString& s : lister.PalDir())
                m.AddItemPath(tab, s, 1);
        }
        m.EndAddItemPath(tab, 1);
        if (strip)
            for (int32_t i = 1; i < m.PopupItemNum(); ++i)
                strip->AddPopupItem(tab, number + i, ObjForm::GetTabName(m.PopupItemPath(int16_t(i), 0)));
    }
    // A newly made popup starts with entry 0 checked.
    if (strip && m.TabPos() >= 0)
        strip->SetPopupItemCheck(m.TabPos(), 0, 1);
}

// Selects a tab from code in the palette now shown. A negative tab is ignored, but the upper limit
// is the caller's to keep, as RebuildTabs does by clamping.
void Pal_SelectTab(int16_t tab) {
    if (Shell().PaletteType == PaletteKind::None || tab < 0)
        return;
    Viw_LinePath::EndLinePathMode();
    EnableMakeColorFileItem(tab == 1 && Shell().PaletteType == PaletteKind::Colours);
    const int16_t k = StripOfType(Shell().PaletteType);
    controls::Tab3DCR3* strip = Strip(k);
    // The walk palette shares strip 3 with the exterior pack: its selection is taken there too.
    if (k < 0 || !strip)
        return;
    PaletteClass& m = PaletteModel();
    m.SetTabPos(tab);
    // While the tag is 0, TabStrip2_TabClick returns early, so a click reported by SelectTab is
    // not handled there. The change is then handled once, by the direct call to Pal_TabChanged.
    strip->SetTag(QStringLiteral("0"));
    strip->SelectTab(tab);
    strip->SetTag(QStringLiteral("1"));
    Pal_TabChanged(k);
    if (m.PalPos() == 0)
        UpdateColorEditButtons();
}

// Gives -1 when the palette shown has no strip.
int16_t Pal_ShownTab() {
    const controls::Tab3DCR3* strip = Strip(StripOfType(Shell().PaletteType));
    return strip ? strip->SelectedTab() : int16_t(-1);
}

// Brings model, header texts and item list in line with the tab selected in the strip. The tab
// position has to be taken over first, since the caption and the popup item number below are
// worked out from it.
void Pal_TabChanged(int16_t index) {
    // A step that needs a control the window does not have is passed over; any other failure
    // ends the change where it stands.
    bool ended = false;
    const auto step = [&](const auto& fn) {
        if (ended)
            return;
        rt::TrapAndReport(fn, [&](const rt::Error& e) {
            ended = e.Number() != rt::ErrNoSuchElement;
            rt::Err.Clear();
        });
    };
    PaletteClass& m = PaletteModel();
    MainWindowControls& c = Controls();
    step([] {
        Viw_LinePath::EndLinePathMode();
        ClosePropWindow();
    });
    step([&] {
        controls::Tab3DCR3& strip = c.TabStrip2(index);
        // A strip without a selected tab reports a negative number, and the model then keeps its
        // position.
        if (strip.SelectedTab() >= 0 && strip.SelectedTab() != m.TabPos())
            m.SetTabPos(strip.SelectedTab());
        strip.update();
    });
    step([&] {
        const QString caption = c.TabStrip2(index).TabCaption(m.TabPos());
        QLineEdit* top = m.PalPos() == 2 ? c.PartsTopText : m.PalPos() == 1 ? c.TexTopText
                       : m.PalPos() == 0 ? c.ColTopText : nullptr;
        if (top)
            top->setText(caption);
    });
    step([&] {
        // With a single entry there is nothing to pick, so the list is refreshed at once.
        // Otherwise the popup handler is run as if the current entry had been clicked, for example
        // with 301 for entry 1 of tab 2; it sets the check mark and the sub text and refreshes the
        // list itself.
        if (m.PopupItemNum() == 1) {
            m.SetCurPopupItemPos(0);
            QLineEdit* sub = m.PalPos() == 2 ? c.PartsSubText : m.PalPos() == 1 ? c.TexSubText : nullptr;
            if (sub)
                sub->setText(kAll);
            Pal_RefreshItems();
        } else {
            TabStrip2_PopupItemClick(index, (m.TabPos() + 1) * 100 + m.CurPopupItemPos());
        }
    });
    step([&] {
        if (m.PalPos() == 0)
            UpdateColorEditButtons();
    });
    if (!ended)
        Materials().PalScrollBusy = false;
}

// Lists the current popup entry anew. The palette kind decides cell size and file type, then the
// tab decides the source: used colours or textures, a list file, or a folder. The old items are
// cleared before the kind is looked at, so a palette without items ends up with an empty list.
void Pal_RefreshItems() {
    QW_MAIN::Kxb_AutoSave();
    // A tile size set for the texture of the last list would tile what the new list drops.
    QW_UICTL::EnableTextureTiling(false);
    ClearPaletteItems();
    PaletteClass& m = PaletteModel();
    int16_t listMode = 0;
    bool fromFile = false;
    switch (Shell().PaletteType) {
    case PaletteKind::Colours:
        Materials().PalImgWidth = 64;
        Materials().PalImgHeight = 64;
        Materials().PaletteFileType = 3;
        break;
    case PaletteKind::Textures:
        Materials().PalImgWidth = 64;
        Materials().PalImgHeight = 64;
        Materials().PaletteFileType = 2;
        break;
    case PaletteKind::Parts:
        Materials().PalImgWidth = 102;
        Materials().PalImgHeight = 64;
        Materials().PaletteFileType = 1;
        break;
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
    case PaletteKind::LightAndBackPack:
        Materials().PalImgWidth = 102;
        Materials().PalImgHeight = 64;
        Materials().PaletteFileType = 2;
        break;
    case PaletteKind::None:
    case PaletteKind::Walk:
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
    case PaletteKind::Lights:
    case PaletteKind::Diagnosis:
    case PaletteKind::Daylight:
    case PaletteKind::SetbackCheck:
    case PaletteKind::Arrangement:
        // A palette without items has nothing to list, and its tabs are ready as they stand.
        Materials().PaletteTabsReady = 1;
        return;
    }
    if (IsLibraryPalette(Shell().PaletteType)) {
        // A tab made for a list file holds that file's path as its entry, so comparing paths tells
        // which list is meant. The history is read by ListFilesFromListFile, while the two search
        // results go through ListPalFiles with mode 1 or 2. The in-use tabs have an empty path and
        // match none of them.
        const QString p = m.CurPopupItemPath(0);
        const int16_t k = GetPaletteKindIndex(Shell().PaletteType);
        if (SamePath(p, ListFile(k, "HISTORY.DAT")))
            fromFile = true;
        else if (SamePath(p, ListFile(k, "SEARCH.DAT")))
            listMode = 1;
        else if (SamePath(p, ListFile(k, "SEARCH_DC.DAT")))
            listMode = 2;
    }
    // The lights-and-backgrounds palette with a single tab shows larger cells.
    const bool bigCells = Shell().PaletteType == PaletteKind::LightAndBackPack && m.TabNum() == 1;
    // Overrides the size set in the switch above, so it has to come after it and before the items
    // are laid out.
    if (bigCells) {
        Materials().PalImgWidth = 140;
        Materials().PalImgHeight = 90;
    }
    // The in-use tabs have neither folder nor file and can be told only by their position, so they
    // are tested before the path-based sources. The popup position must be 0 as well.
    if (Shell().PaletteType == PaletteKind::Colours && m.TabPos() == 1 &&
        m.CurPopupItemPos() == 0) {
        Pal_ListUsingColors();
        DispSelect(int16_t(Materials().PalSelFile - Materials().PalFilePt));
    } else if (Shell().PaletteType == PaletteKind::Textures && m.TabPos() == GetMyTabPos(1) + 1 &&
               m.CurPopupItemPos() == 0) {
        ListUsedTextures();
        DispSelect(int16_t(Materials().PalSelFile - Materials().PalFilePt));
    } else if (fromFile) {
        ListFilesFromListFile(m.CurPopupItemPath(0));
    } else {
        ListPalFiles(m.CurPopupItemPos(), listMode);
    }
    PalImgRecalc();
    // The colour samples are drawn when the main window takes the palette's redraw message.
    if (Shell().PaletteType == PaletteKind::Colours)
        FrmMinMax::PostPaletteRedraw();
    else
        DispPalImage();
    ScrollSet();
    MainWindowControls& c = Controls();
    if (bigCells && c.VScroll1 && c.Picture1) {
        // For the larger cells the scroll bar is placed by hand against the right edge of the
        // picture and takes its height: a picture at x 4 with width 300 puts the bar at x 304.
        const QRect area = c.Picture1->geometry();
        c.VScroll1->setGeometry(area.x() + area.width(), 2, c.VScroll1->width(), area.height());
    } else {
        LayoutPaletteScrollBar();
    }
    if (Shell().PaletteType == PaletteKind::Colours) {
        // The colour file commands wait for a colour of the new list to be chosen.
        const char* pictures[] = {"bitmap/palcolef.bmp", "bitmap/palcoldf.bmp"};
        for (int16_t i = 1; i <= 2; ++i)
            if (c.CmdColMak.Exists(i)) {
                c.CmdColMak(i).setEnabled(false);
                c.CmdColMak(i).setPixmap(QW_MAIN::LoadPictureIfExists(
                    KxRegist().ProgramDir() + QString::fromLatin1(pictures[i - 1])));
            }
    } else if (Shell().PaletteType == PaletteKind::Textures) {
        Mai_SetTextureComboStatus(0);
        Mai_UpdateTexComboList();
    }
    Materials().PaletteTabsReady = 1;
}

// The drag state is reset even when the click is then dropped because a walk is being recorded.
void TabStrip1_Click(int16_t Index) {
    QW_MAIN::ResetDragState(true);
    if (Animation().WalkRecording != 0)
        return;
    // The kind pictures are numbered as the requests are.
    SelectPaletteMode(PaletteRequestOfNumber(Index));
    Materials().PalScrollBusy = false;
}

void TabStrip2_TabClick(int16_t Index, int16_t Tab) {
    QW_MAIN::ResetDragState(true);
    SetCtrlKedDownMode(0);
    controls::Tab3DCR3* strip = Strip(Index);
    if (!strip || strip->Tag() == QLatin1String("0"))
        return;
    Pal_TabChanged(Index);
    // The floor placement remembers the parts tab the user went to for its next start.
    PaletteClass& m = PaletteModel();
    // The stored name is replaced only when there already is one; an empty FloorNaviTab stays
    // empty here.
    if (m.PalPos() == 2 && Mai_IsCurrentNavi({QStringLiteral("PRTS_FLOR")}) != 0 &&
        !Materials().FloorNaviTab.isEmpty())
        Materials().FloorNaviTab = strip->TabCaption(m.TabPos());
    EnableMakeColorFileItem(Index == 0 && Tab == 1);
}

// Makes a popup entry the current one and lists its items. Index may be a strip index or palette
// type 6 or 7, which stand for strips 3 and 4.
void TabStrip2_PopupItemClick(int16_t Index, int32_t Item) {
    const int16_t k = Index == 6 || Index == 7 ? int16_t(Index - 3) : Index;
    controls::Tab3DCR3* strip = Strip(k);
    PaletteClass& m = PaletteModel();
    // Item 304 gives tab 304 / 100 - 1 = 2 and entry 4, the reverse of the numbering in
    // Pal_MakePopupItems.
    const int16_t tab = int16_t(Item / 100 - 1);
    const int16_t item = int16_t(Item % 100);
    if (strip) {
        // The old check mark goes before the new one is set, so choosing the entry that is already
        // current leaves it checked. It also has to happen while the model still holds the old
        // entry.
        if (m.CurPopupItemPos() >= 0)
            strip->SetPopupItemCheck(m.TabPos(), m.CurPopupItemPos(), 0);
        strip->SetPopupItemCheck(tab, item, 1);
    }
    MainWindowControls& c = Controls();
    QLineEdit* sub = m.PalPos() == 2 ? c.PartsSubText : m.PalPos() == 1 ? c.TexSubText : nullptr;
    if (sub && strip)
        sub->setText(strip->PopupItemCaption(Item));
    // Must precede the refresh, which reads the entry to list from the model.
    m.SetCurPopupItemPos(item);
    Pal_RefreshItems();
}

// Connects the palette's controls to their handlers. The lambdas capture the index by value,
// because the loop variable is gone by the time an event arrives.
void ConnectPaletteEvents() {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    // A press taken off the picture before its release picks no palette.
    for (int16_t i : c.TabStrip1.Indexes())
        rt::Connect(&c.TabStrip1(i), &ImageControl::Click, &w,
                    QStringLiteral("MainWindow.TabStrip1_Click"), [i] { TabStrip1_Click(i); });
    for (int16_t i : c.TabStrip1.Indexes())
        rt::Connect(&c.TabStrip1(i), &ImageControl::MouseMove, &w,
                    QStringLiteral("MainWindow.TabStrip1_MouseMove"),
                    [](int16_t, int16_t, float, float) { ResetNaviHoverImages(-1); });
    for (int16_t i : c.TabStrip2.Indexes()) {
        controls::Tab3DCR3* strip = &c.TabStrip2(i);
        rt::Connect(strip, &controls::Tab3DCR3::TabClick, &w,
                    QStringLiteral("MainWindow.TabStrip2_TabClick"),
                    [i](int16_t tab) { TabStrip2_TabClick(i, tab); });
        rt::Connect(strip, &controls::Tab3DCR3::PopupItemClick, &w,
                    QStringLiteral("MainWindow.TabStrip2_PopupItemClick"),
                    [i](int32_t item) { TabStrip2_PopupItemClick(i, item); });
    }
    for (int16_t i = 0; i < kPaletteCells; ++i)
        ConnectPaletteCell(i);
    rt::Connect(c.FloorTab, &controls::Tab3DCR3::TabClick, &w,
                QStringLiteral("MainWindow.FloorTab_TabClick"), [](int16_t tab) { FloorTab_TabClick(tab); });
    rt::Connect(c.VScroll1, &controls::SCL3DCR::Change, &w, QStringLiteral("MainWindow.VScroll1_Change"),
                [] { VScroll1_Change(); });
    rt::Connect(c.VScroll1, &controls::SCL3DCR::Scroll, &w, QStringLiteral("MainWindow.VScroll1_Scroll"),
                [] { VScroll1_Scroll(); });
}

// Clears the built mark of all kinds without touching the strips, which keep their present tabs
// until MakePaletteTabs runs for them again.
void ForgetBuiltPaletteTabs() {
    Materials().TabsBuilt.fill(false);
}

} // namespace tessaline::MainWindow

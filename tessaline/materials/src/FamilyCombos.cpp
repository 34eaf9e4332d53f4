/*
 * Fills the family combos of the palettes, turns a picked entry into a stored choice and refreshes
 * what the palette shows for it. The functions share one numbering: entry 0 is everyone, then come
 * the members, a separator with the filters if there are filters, and last a separator and two
 * action entries. FillFamilyCombo reloads the database and builds that list, FamilyComboChanged
 * decodes a pick by the same arithmetic, and the choice is kept as text in the registry.
 * Materials().familyEntry holds the entry in force, and the combo's tag marks changes made by the
 * program.
 */
#include "materials/FamilyCombos.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteTabs.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/PreferenceDB.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/SRCH_MAIN.h"
#include "view/qw_main/drag_state.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>
#include <tlos/dynlib.h>

#include <QRadioButton>

#include <vector>

namespace tessaline::MainWindow {

namespace {

// Stored in the registry for entry 0. FamilyEntries compares it like other text, and when no name
// or filter matches, the selection stays at 0.
const QString kEveryone = QStringLiteral("すべて");

QStringList Members(const PreferenceDB& db) {
    QStringList list;
    for (int32_t i = 0; i < db.Count(); ++i)
        list << db.PersonName(i);
    return list;
}

QStringList Filters(const PreferenceDB& db) {
    QStringList list;
    for (int32_t i = 0; i < db.FilterCount(); ++i)
        list << db.Filter(i);
    return list;
}

// Tag "1" tells FamilyComboChanged that the program moves the selection, so nothing is saved or
// refreshed for it. The tag has to be back at "0" afterwards, or the user's picks would be
// ignored.
void SelectByProgram(controls::CMB3DCR3& combo, int32_t n) {
    combo.SetTag(QStringLiteral("1"));
    combo.SetListIndex(int16_t(n));
    combo.SetTag(QStringLiteral("0"));
}

// These are the kinds FillFamilyCombo takes, with 7 and 8 sharing one combo. FamilyComboChanged is
// given 3 for that same combo, a number that finds nothing here.
controls::CMB3DCR3* ComboOf(int16_t kind) {
    MainWindowControls& c = Controls();
    switch (kind) {
    case 1: return c.FamilyComboPrt;
    case 2: return c.FamilyComboTex;
    case 7:
    case 8: return c.FamilyComboChg;
    default: return nullptr;
    }
}

} // namespace

// The result leaves out entry 0, which FillFamilyCombo adds itself, but selected counts it. With 2
// members and 1 filter the combo reads 0 everyone, 1 and 2 members, 3 separator, 4 filter, 5
// separator, 6 add, 7 edit, so a stored text equal to the filter gives 2 + 0 + 2 = 4.
QStringList FamilyEntries(const QStringList& members, const QStringList& filters,
                          const QString& stored, int32_t& selected) {
    QStringList entries;
    selected = 0;
    for (int i = 0; i < members.size(); ++i) {
        const QString& name = members[i];
        entries << name + (name.endsWith(QStringLiteral("さん")) ? QStringLiteral("へのおすすめを表示")
                                                               : QStringLiteral("さんへのおすすめを表示"));
        // The bare name is compared, not the caption. The search goes on after a match, so of
        // equal texts the last wins, a filter over a member.
        if (name == stored)
            selected = i + 1;
    }
    if (!filters.isEmpty()) {
        entries << kFamilySeparator;
        for (int j = 0; j < filters.size(); ++j) {
            entries << filters[j];
            if (filters[j] == stored)
                selected = int32_t(members.size()) + j + 2;
        }
    }
    entries << kFamilySeparator << QStringLiteral("１人追加...") << QStringLiteral("変更・削除...");
    return entries;
}

void AddFamilyComboItems(controls::CMB3DCR3& list) {
    const PreferenceDB& db = Preferences();
    int32_t selected = 0;
    const QStringList entries = FamilyEntries(Members(db), Filters(db), LoadSelectedFamily(), selected);
    for (const QString& e : entries)
        list.AddItem(e);
    Materials().familyEntry = selected;
    SelectByProgram(list, selected);
}

// The database is read anew before the list is built, so the entries and the later index
// arithmetic rest on the same counts. This happens even for a kind without a combo.
void FillFamilyCombo(int16_t kind) {
    PreferenceDB& db = Preferences();
    db.Clear();
    db.Load();
    controls::CMB3DCR3* combo = ComboOf(kind);
    if (!combo)
        return;
    const QString first = kind == 1   ? QStringLiteral("すべてのパーツを表示")
                          : kind == 2 ? QStringLiteral("すべてのテクスチャを表示")
                                      : QStringLiteral("(選択しておすすめを表示)");
    combo->SetTag(QStringLiteral("1"));
    combo->Clear();
    combo->AddItem(first);
    combo->SetTag(QStringLiteral("0"));
    AddFamilyComboItems(*combo);
    if (kind == 7 || kind == 8) {
        MainWindowControls& c = Controls();
        for (QWidget* w : {static_cast<QWidget*>(c.InterChgTargetOptionAll),
                           static_cast<QWidget*>(c.InterChgTargetOptionRoom),
                           static_cast<QWidget*>(c.InterChgTargetOptionLabelAll),
                           static_cast<QWidget*>(c.InterChgTargetOptionLabelRoom)})
            if (w)
                w->setVisible(kind == 8);
    }
}

// Turns an entry number back into the text to search by: with 2 members and 1 filter, entry 2 is
// PersonName(1) and entry 4 is word 0 of filter 0. Entry 0 and those from the closing separator
// on, here 5, give an empty string.
QString GetFamilyEntryText(int32_t n) {
    const PreferenceDB& db = Preferences();
    const int32_t p = db.Count(), f = db.FilterCount();
    if (n <= 0 || n >= p + f + 2)
        return QString();
    if (n <= p)
        return db.PersonName(n - 1);
    return db.FilterWord(n - p - 2, 0);
}

QString LoadSelectedFamily() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    // A missing value is written as everyone first, so the read below finds one on a first run
    // too.
    if (Kxi_RegCheckValue(key, "SelectedFamily") != 0)
        Kxi_RegSetValueString(key, "SelectedFamily", kEveryone.toUtf8().constData());
    const QString stored =
        QW_UTIL::GetRegString(key, QStringLiteral("SelectedFamily"), QString(), false);
    Kxi_RegCloseKey(key);
    return stored;
}

// Writes the text that FamilyEntries compares, which is Filter and not the FilterWord used for
// searching, so the choice is found again when the list is rebuilt. Text also survives the shift
// of numbers that an added member causes.
void SaveSelectedFamily(int32_t n) {
    const PreferenceDB& db = Preferences();
    const int32_t p = db.Count(), f = db.FilterCount();
    QString text;
    if (n == 0)
        text = kEveryone;
    else if (n <= p)
        text = db.PersonName(n - 1);
    else if (f > 0)
        text = db.Filter(std::max(n - p - 2, 0));
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Others");
    Kxi_RegSetValueString(key, "SelectedFamily", text.toUtf8().constData());
    Kxi_RegCloseKey(key);
}

void FocusFirstVisiblePane() {
    MainWindowForm& w = form();
    for (int16_t i = 0; i <= 3; ++i)
        if (w.DrawAreaPicture.Exists(i) && w.DrawAreaPicture(i).isVisible()) {
            w.DrawAreaPicture(i).setFocus();
            return;
        }
}

void FamilyComboChanged(int16_t kind, controls::CMB3DCR3& combo, int32_t n) {
    if (combo.Tag().toInt() == 1)
        return;
    const PreferenceDB& db = Preferences();
    const int32_t p = db.Count(), f = db.FilterCount();
    const int32_t count = combo.ListCount();
    // The action entries are counted from the end of the list and return before anything is saved,
    // so opening the dialog leaves the stored choice alone.
    if (n > 0) {
        if (n == count - 1) {
            EditFamilyProfiles(0);
            return;
        }
        if (n == count - 2) {
            EditFamilyProfiles(1);
            return;
        }
        // Separators cannot be chosen. With 2 members and 1 filter, 3 is caught by n <= p + 1 and
        // 5 by n >= p + f + 2; without filters, 3 is the only separator. The combo goes back to
        // the entry in force.
        if (n > p && (n >= p + f + 2 || n <= p + 1)) {
            SelectByProgram(combo, Materials().familyEntry);
            return;
        }
    }
    SaveSelectedFamily(n);
    Materials().familyEntry = n;
    if (kind == 1 || kind == 2)
        Pal_RefreshItems();
    else if (kind == 3)
        MarkRecommendedStyleTabs(n);
    FocusFirstVisiblePane();
}

void FamilyComboPrt_Change(int16_t n) {
    ClearNetResultCache();
    QW_MAIN::ResetDragState(true);
    if (controls::CMB3DCR3* combo = Controls().FamilyComboPrt)
        FamilyComboChanged(1, *combo, n);
}

void FamilyComboTex_Change(int16_t n) {
    ClearNetResultCache();
    if (controls::CMB3DCR3* combo = Controls().FamilyComboTex)
        FamilyComboChanged(2, *combo, n);
}

void FamilyComboChg_Change(int16_t n) {
    if (controls::CMB3DCR3* combo = Controls().FamilyComboChg)
        FamilyComboChanged(3, *combo, n);
}

// Mode 0 comes from the last entry of the combo, 1 from the one before it. The dialog's result is
// not looked at; the list is refilled either way.
void EditFamilyProfiles(int32_t mode) {
    if (mode != 0 && mode != 1)
        return;
    RunKinwizDialog(mode);
    switch (Shell().PaletteType) {
    case PaletteKind::Textures:
        FillFamilyCombo(2);
        Pal_RefreshItems();
        break;
    case PaletteKind::Parts:
        FillFamilyCombo(1);
        Pal_RefreshItems();
        break;
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
        // The shared combo is refilled only if this number is 7 or 8. The refill also sets
        // familyEntry, which the next line reads.
        FillFamilyCombo(StoredNumber(Shell().PaletteType));
        MarkRecommendedStyleTabs(Materials().familyEntry);
        break;
    case PaletteKind::None:
    case PaletteKind::Colours:
    case PaletteKind::Walk:
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
    case PaletteKind::Lights:
    case PaletteKind::Diagnosis:
    case PaletteKind::Daylight:
    case PaletteKind::LightAndBackPack:
    case PaletteKind::SetbackCheck:
    case PaletteKind::Arrangement:
        break;
    }
}

// Marks the style tabs whose captions are among the results for the entry. Old marks go first, so
// an entry without hits leaves the strip unmarked and the current tab as it is.
void MarkRecommendedStyleTabs(int32_t n) {
    const QString family = GetFamilyEntryText(n);
    const int32_t hits = SRCH_MAIN::SelectResultList(
        Shell().PaletteType == PaletteKind::ExteriorPack ? QStringLiteral("外装")
                                                         : QStringLiteral("内装"),
        QString(), 2, 0, family, 0);
    ForgetLastResultQuery();
    MainWindowControls& c = Controls();
    const int16_t index = Shell().PaletteType == PaletteKind::ExteriorPack ? 3 : 4;
    if (!c.TabStrip2.Exists(index))
        return;
    controls::Tab3DCR3& strip = c.TabStrip2(index);
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        strip.SetMarkState(t, 0);
    if (hits > 0) {
        QStringList names;
        for (int32_t j = 0; j < hits; ++j) {
            int32_t number = 0;
            QString name, folder;
            SRCH_MAIN::GetResultAt(j, number, name, folder, 2);
            names << name;
        }
        int16_t first = -1;
        const int16_t current = PaletteModel().TabPos();
        for (int16_t t = 0; t < strip.TabCount(); ++t)
            if (names.contains(strip.TabCaption(t))) {
                strip.SetMarkState(t, 2);
                // The first match is taken unless the current tab matches too: with matches at 1
                // and 3, current 3 stays, while current 2 moves to 1.
                if (first == -1 || t == current)
                    first = t;
            }
        if (first >= 0)
            Pal_SelectTab(first);
    }
    strip.update();
}

// The filter goes back to everything as if the user had chosen entry 0. The window may be
// disabled meanwhile (a fetch into the palette keeps it so until the new item is selected), so
// the change is handled here rather than through the control, which ignores picks then.
void ResetFamilyFilter(PaletteKind paltype) {
    controls::CMB3DCR3* combo = paltype == PaletteKind::Textures ? Controls().FamilyComboTex
                                : paltype == PaletteKind::Parts  ? Controls().FamilyComboPrt
                                                                 : nullptr;
    if (!combo || combo->ListIndex() == 0)
        return;
    combo->SetListIndex(0);
    // Going through the handler also saves everyone as the stored choice.
    if (paltype == PaletteKind::Textures)
        FamilyComboTex_Change(0);
    else
        FamilyComboPrt_Change(0);
}

void ConnectFamilyCombos() {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    if (c.FamilyComboPrt)
        rt::Connect(c.FamilyComboPrt, &controls::CMB3DCR3::Change, &w,
                    QStringLiteral("MainWindow.FamilyComboPrt_Change"),
                    [](int16_t n) { FamilyComboPrt_Change(n); });
    if (c.FamilyComboTex)
        rt::Connect(c.FamilyComboTex, &controls::CMB3DCR3::Change, &w,
                    QStringLiteral("MainWindow.FamilyComboTex_Change"),
                    [](int16_t n) { FamilyComboTex_Change(n); });
    if (c.FamilyComboChg)
        rt::Connect(c.FamilyComboChg, &controls::CMB3DCR3::Change, &w,
                    QStringLiteral("MainWindow.FamilyComboChg_Change"),
                    [](int16_t n) { FamilyComboChg_Change(n); });
}

} // namespace tessaline::MainWindow

namespace tessaline {

// The library is loaded for this one call and released after the dialog has returned. A result of
// 0 may also mean that the library or its entry point was not found.
int32_t RunKinwizDialog(int32_t mode) {
    platform::HMODULE lib = platform::LoadLibrary("Kinwiz.dll");
    if (!lib)
        return 0;
    int32_t result = 0;
    if (auto dialog = platform::GetProc<int32_t (*)(int32_t)>(lib, "KinwizDialog"))
        result = dialog(mode);
    platform::FreeLibrary(lib);
    return result;
}

} // namespace tessaline

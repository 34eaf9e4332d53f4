// The family combos of the parts, texture and bulk-change palettes: the household's members and
// style filters of the family preference profiles, with the commands that run the wizard. A
// choice narrows the parts and texture listings to that member's or filter's recommendations
// and marks the recommended style tabs of the bulk-change palettes; it is kept in
// "Others\SelectedFamily", which the interior-style diagnosis shares.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace controls {
class CMB3DCR3;
}

namespace tessaline::MainWindow {

// Kept in the materials folder's state (materials/MaterialsState.h).
struct FamilyCombosValues {
    // The entry chosen last, in the combo filled last (selectedFamilyIndex, familyEntry).
    int32_t familyEntry = 0;
    int32_t& selectedFamilyIndex = familyEntry;
};

inline const QString kFamilySeparator = QString(27, QLatin1Char('-'));

// The entries after the first for members and filters, and the entry the stored name selects.
QStringList FamilyEntries(const QStringList& members, const QStringList& filters,
                          const QString& stored, int32_t& selected);
// Reloads the profiles and fills the combo of a kind: 1 parts, 2 textures, 7 or 8 the exterior or
// interior styles (which also shows the target options for 8 only).
void FillFamilyCombo(int16_t kind);
// Adds the member, filter and command entries to a combo holding its first entry, and selects
// the stored choice without running the change handling (AddFamilyEntries).
void AddFamilyComboItems(controls::CMB3DCR3& list);
inline void AddFamilyEntries(controls::CMB3DCR3& list) { AddFamilyComboItems(list); }

// kind 1 parts, 2 textures, 3 bulk change; n the new entry.
void FamilyComboChanged(int16_t kind, controls::CMB3DCR3& combo, int32_t n);
void FamilyComboPrt_Change(int16_t n);
void FamilyComboTex_Change(int16_t n);
void FamilyComboChg_Change(int16_t n);
// The text handed to the catalogue for entry n: a member's name, a filter's first word, else
// empty.
QString GetFamilyEntryText(int32_t n);
// Marks the bulk-change style tabs recommended for entry n and selects one.
void MarkRecommendedStyleTabs(int32_t n);
inline void MarkRecommendedTabs(int32_t n) { MarkRecommendedStyleTabs(n); }
// Runs the wizard (0 change and delete, 1 add) and fills the shown palette's combo again.
void EditFamilyProfiles(int32_t mode);
QString LoadSelectedFamily();
inline QString GetSelectedFamily() { return LoadSelectedFamily(); }
void SaveSelectedFamily(int32_t n);
void FocusFirstVisiblePane();
// Connects the three combos.
void ConnectFamilyCombos();

} // namespace tessaline::MainWindow

namespace tessaline {
// The family preference wizard's page (mode 0 change and delete, 1 add); its result, 0 when the
// wizard's library is missing. The palettes' family commands and the interior-style diagnosis
// both run it.
int32_t RunKinwizDialog(int32_t mode);
} // namespace tessaline

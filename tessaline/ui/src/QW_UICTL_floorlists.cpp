/*
 * Builds the level list and the floor list from the model's parts and keeps the tab strip, the
 * hidden combo boxes and the current selection in step with them. A refresh walks the parts, fills
 * the lists and floor tables, rebuilds the tabs and then reselects the remembered part.
 * FloorTabMap translates between tab numbers and list indexes, which differ in floor mode. Tab
 * clicks and combo clicks come in at the end and go through the same selection functions, while
 * LayerSelectBusy and FloorTabSelecting tell program changes from the user's own.
 */
#include "ui/QW_UICTL_floorlists.h"
#include "ui/FeatureSteps.h"

#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/NaviInfoClass.h"
#include "view/ViewState.h"
#include "shell/ShellState.h"
#include "ui/UiState.h"
#include <shell/MainWindowForm.h>
#include <qtforms/PictureBox.h>
#include <ui/QW_UICTL_modes.h>

#include <shell/AppHooks.h>
#include <shell/globals.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include "ui/CurrentSelection.h"
#include <shell/MainWindow_controls.h>
#include <shell/KxRegistClass.h>
#include <shell/qw_main/pictures.h>
#include <view/qw_main/redraw.h>

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace tessaline::QW_UICTL {

namespace {
// Caption of the first tab in floor mode. The marking functions find that tab by comparing this
// text, so the wide spaces are part of it.
const QString kWhole = QStringLiteral("　全体　");
} // namespace

// One state per tab, indexed by tab number, including the spacer tabs.
struct FloorListValues {
    std::vector<int16_t> savedStates;
};

namespace {
FloorListValues& Lists() {
    return Made(Ui().FloorLists);
}

controls::Tab3DCR3* Strip() { return MainWindow::Controls().FloorTab; }

bool FloorMode() { return Ui().PartsLayerMode == 1; }
PartList& Active() { return FloorMode() ? Ui().AllocateCombo : Ui().PartsLayerCombo; }

QString PartName(int32_t part) {
    // The zeroed buffer makes the name empty if the call writes nothing.
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    return QString::fromUtf8(name);
}

bool Listed(int32_t part) {
    int32_t flag = 0;
    return Kxi_GetPartsLayerDispSW(part, &flag) >= 0 && flag == 1;
}

// "*" stands for any run of characters, everything else for itself.
bool Like(const QString& text, const QString& pattern) {
    const QString rx = QRegularExpression::anchoredPattern(
        QRegularExpression::escape(pattern).replace(QStringLiteral("\\*"), QStringLiteral(".*")));
    return QRegularExpression(rx).match(text).hasMatch();
}

// Where a part belongs: either table with entry, or site, or neither when the part is only listed
// by name. Entry 0 is the basement and 1 to 4 are the storeys.
struct Floor {
    QString display;
    std::array<int32_t, 5>* table = nullptr;
    int entry = 0;
    int32_t* site = nullptr;
};

// The display name of a floor part and the table entry it fills.
Floor Classify(const QString& name) {
    static const QString full = QStringLiteral("１２３４");
    const QChar first = name.isEmpty() ? QChar() : name[0];
    // Only a leading half-width digit from 1 to 4 counts. "2階外壁" gives storey 2, is shown as
    // "２階外壁" and fills FloorExteriorParts[2]; "5階外壁" gives 0, keeps its name and fills no table.
    const int storey = first >= u'1' && first <= u'4' ? first.unicode() - u'0' : 0;
    if (name == QStringLiteral("基礎"))
        return {QStringLiteral("　敷地　"), nullptr, 0, &Ui().SitePart};
    if (name.contains(QStringLiteral("階外壁")))
        return storey ? Floor{full[storey - 1] + QStringLiteral("階外壁"), &Ui().FloorExteriorParts, storey}
                      : Floor{name};
    if (name.contains(QStringLiteral("階屋根")))
        return storey ? Floor{full[storey - 1] + QStringLiteral("階屋根"), &Ui().FloorRoofParts, storey}
                      : Floor{name};
    if (name.contains(QStringLiteral("階インテリア")))
        return storey ? Floor{QStringLiteral("　") + full[storey - 1] + QStringLiteral("階　"),
                              &Ui().FloorInteriorParts, storey}
                      : Floor{name};
    if (name.contains(QStringLiteral("地下インテリア")))
        return {QStringLiteral("　地下　"), &Ui().FloorInteriorParts, 0};
    if (name.contains(QStringLiteral("地下外壁")))
        return {QStringLiteral("地下外壁"), &Ui().FloorExteriorParts, 0};
    return {name};
}

// The main window's hidden combo boxes stand for the two lists: the same entries, each with its
// part as item data, and the same current entry. Filled by code, so no event of theirs fires.
void Mirror(const PartList& list, QComboBox* combo) {
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    // The box is refilled only if a text or part differs, so repeated mirroring of an unchanged
    // list costs just the comparison.
    bool same = combo->count() == int(list.entries.size());
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == list.entries[size_t(i)].text &&
               combo->itemData(i).toInt() == list.entries[size_t(i)].part;
    if (!same) {
        combo->clear();
        for (const auto& e : list.entries)
            combo->addItem(e.text, QVariant(e.part));
    }
    // A current index outside the entries leaves the box with nothing chosen.
    combo->setCurrentIndex(list.current >= 0 && list.current < combo->count() ? list.current : -1);
}

// Brings the hidden combo boxes in line with the lists when the function that changed them ends.
struct MirrorOnExit {
    // Being a destructor, this runs on every return path, early ones included. Functions that call
    // each other mirror more than once.
    ~MirrorOnExit() { MirrorHiddenCombos(); }
};

// A strip greyed for a mode still moves with the lists (needEnabled false): enabled again, it
// must name the level or floor that is current, not the one left.
void SelectStripTab(int16_t tab, bool needEnabled) {
    controls::Tab3DCR3* strip = Strip();
    // A tab that is already selected is left alone, so a click that comes back here through the
    // lists does not select it again.
    if (!strip || strip->SelectedTab() == tab || strip->TabCount() < 1)
        return;
    if (needEnabled && !strip->isEnabled())
        return;
    strip->SelectTab(tab);
}
} // namespace

// Returns the first match, or -1 if the part is not listed. The fixed first entry has part 0, so
// Find(0) gives 0 once a list has been filled.
int PartList::Find(int32_t part) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].part == part)
            return int(i);
    return -1;
}

int ChosenEntry(const QComboBox* box, const PartList& list) {
    // While a click is handled the box already shows the user's choice and the list does not yet,
    // so the box is asked first.
    return box ? box->currentIndex() : list.current;
}

void MirrorHiddenCombos() {
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded()) {
        Mirror(Ui().PartsLayerCombo, w->PartsLayerCombo);
        Mirror(Ui().AllocateCombo, w->AllocateCombo);
    }
}

bool IsMarkedWorkParts(int32_t part) {
    // The id starts at -1, so a call that leaves it untouched reads as no work part.
    int32_t id = -1, flags = 0;
    Kxi_GetWorkPartsID(part, &id, &flags);
    // Parts that are no work parts answer an id of -1, all of whose bits are set; the mark is
    // bit 28 whatever the id's other bits.
    return id != -1 && (id & 0x10000000) != 0;
}

void RefreshFloorCombo() {
    const MirrorOnExit mirror;
    if (Ui().LayerControlsLocked)
        return;
    // The tables are emptied first, so a floor that has gone from the model leaves no stale part
    // number behind.
    Ui().FloorExteriorParts.fill(-1);
    Ui().FloorRoofParts.fill(-1);
    Ui().FloorInteriorParts.fill(-1);
    Ui().SitePart = -1;
    Ui().ControlEventsEnabled = 0;
    Ui().AllocateCombo.entries = {{QStringLiteral("▼エクステリア"), 0}};
    // No entry is current after the refill; the caller has to choose one.
    Ui().AllocateCombo.current = -1;
    // Kxi_GetNextPartsIndex takes no argument, so the position of the walk lies in the library.
    // The loop body must not start a walk of its own.
    for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex()) {
        if (!Listed(p))
            continue;
        QString name = PartName(p);
        // Names that begin with a wide space are left out unless the part carries the work parts
        // mark.
        if (name.startsWith(u'　') && !IsMarkedWorkParts(p))
            continue;
        // The mark has to go before Classify, which reads the storey from the first character:
        // "▼1階外壁" would otherwise yield no storey.
        if (name.startsWith(u'▼'))
            name.remove(0, 1);
        const Floor f = Classify(name);
        // If two parts classify to the same entry, the later one stays in the table, while both
        // get a line in the list.
        if (f.table)
            (*f.table)[size_t(f.entry)] = p;
        if (f.site)
            *f.site = p;
        Ui().AllocateCombo.entries.push_back({f.display, p});
    }
    Ui().ControlEventsEnabled = -1;
}

void RefreshLayerCombo() {
    const MirrorOnExit mirror;
    if (Ui().LayerControlsLocked)
        return;
    Ui().ControlEventsEnabled = 0;
    PartList& active = Active();
    // Without a current entry the level or layer of the window stands for it: the parts tree
    // can make a part the current level without the lists.
    const int32_t remembered =
        active.current >= 0 && active.current < int(active.entries.size())
            ? active.entries[size_t(active.current)].part
            : FloorMode() ? CurrentSelection().LayerPart : CurrentSelection().LevelPart;
    Ui().PartsLayerCombo.entries = {{QStringLiteral("最上層"), 0}};
    Ui().PartsLayerCombo.current = -1;
    for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex())
        if (Listed(p))
            Ui().PartsLayerCombo.entries.push_back({PartName(p), p});
    Ui().ControlEventsEnabled = -1;
    // Needed before the search below, because in floor mode the active list is the one this call
    // refills. It runs in level mode too, so the floor tables are kept in both.
    RefreshFloorCombo();
    // The part is remembered rather than its index, because indexes shift when parts come or go:
    // part 7 may move from entry 2 to entry 3 and is still found.
    const int found = Active().Find(remembered);
    if (found < 0 && remembered > 0) {
        // A level that is not in the list stays as it is; the tabs show no entry.
        RebuildFloorTabs(-1);
        return;
    }
    // Reached with found below 0 only when nothing positive was remembered, for example a layer of
    // -1; the first entry is then taken.
    const int16_t index = int16_t(found < 0 ? 0 : found);
    // The emptied lists have no current entry, so choosing the remembered one would count as a
    // change and drop the selection inside a level that stays as it was. An entry still in
    // effect is current again at once; only an entry that differs is applied.
    CurrentSelectionState& s = CurrentSelection();
    const int32_t part = Active().entries[size_t(index)].part;
    // In floor mode the level must be 0 as well, because choosing a floor resets it; otherwise the
    // entry is not fully in effect and has to be applied.
    if (FloorMode() ? part == s.LayerPart && s.LevelPart == 0 : part == s.LevelPart) {
        Active().current = index;
        if (!FloorMode())
            Ui().AllocateCombo.current = Ui().AllocateCombo.Find(s.LayerPart);
    }
    // The tabs come first: SelectLayerComboItem translates the index through FloorTabMap, which
    // this call fills.
    RebuildFloorTabs(index);
    SelectLayerComboItem(index);
}

void ForgetLayerLists() {
    Ui().PartsLayerCombo = PartList{};
    Ui().AllocateCombo = PartList{};
    Ui().FloorExteriorParts.fill(-1);
    Ui().FloorRoofParts.fill(-1);
    Ui().FloorInteriorParts.fill(-1);
    Ui().SitePart = -1;
    // The map goes together with the lists it points into; until a rebuild, any tab number from 0
    // up translates to -1.
    Ui().FloorTabMap.clear();
    Ui().LastFloorTabPattern.clear();
    Lists().savedStates.clear();
    MirrorHiddenCombos();
}

void RefreshLayerComboQuiet() {
    Ui().ControlEventsEnabled = 0;
    RefreshLayerCombo();
    Ui().ControlEventsEnabled = -1;
}

void RefreshLayerComboWithoutRedraw() {
    Ui().g_LoadPartsLayer_Redraw = false;
    RefreshLayerCombo();
    // The flag ends as true whatever it was before the call. PartsLayerCombo_Click reads it to
    // decide whether to redraw.
    Ui().g_LoadPartsLayer_Redraw = true;
}

void SetLoadPartsLayerRedraw(bool redraw) {
    Ui().g_LoadPartsLayer_Redraw = redraw;
}

void SetWalkFloorPart(int32_t part) {
    Ui().WalkFloorPart = part;
}

void SetLayerComboEnabled(bool on) {
    // Only the list of the current mode is switched; the other keeps its enabled state.
    const bool floors = FloorMode();
    (floors ? Ui().AllocateCombo : Ui().PartsLayerCombo).enabled = on;
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        if (QComboBox* combo = floors ? w->AllocateCombo : w->PartsLayerCombo)
            combo->setEnabled(on);
}

// Makes an entry current in the list, the selection and the model, then moves the strip. Returns 1
// only if the entry changed, which callers use to skip clearing the selection and redrawing; an
// index out of range changes nothing.
int16_t SelectLayerComboItem(int16_t index) {
    const MirrorOnExit mirror;
    if (Ui().LayerControlsLocked || Ui().LayerSelectBusy)
        return 0;
    // Moving the strip can raise a tab click, and FloorTab_TabClick returns at once while this is
    // set. It also stops this function from entering itself.
    Ui().LayerSelectBusy = true;
    bool changed = false;
    int16_t tab = index;
    CurrentSelectionState& s = CurrentSelection();
    if (FloorMode()) {
        if (index != Ui().AllocateCombo.current && index >= 0 && index < int(Ui().AllocateCombo.entries.size())) {
            Ui().AllocateCombo.current = index;
            s.LayerPart = Ui().AllocateCombo.entries[size_t(index)].part;
            Kxi_SetAllocateLayer(s.LayerPart);
            s.LevelPart = 0;
            Kxi_SetCurrentParts(0);
            changed = true;
        }
        // In floor mode tabs run in reverse order with spacers between, so the index needs
        // translating. Entry 0 is always tab 0, and in level mode index and tab are equal.
        if (index != 0)
            tab = ComboIndexToFloorTab(index);
    } else if (index != Ui().PartsLayerCombo.current && index >= 0 &&
               index < int(Ui().PartsLayerCombo.entries.size())) {
        Ui().PartsLayerCombo.current = index;
        s.LevelPart = Ui().PartsLayerCombo.entries[size_t(index)].part;
        // A new level drops the part selected inside the old one.
        s.SelectedPart = -1;
        s.LayerPart = s.LevelPart;
        Kxi_SetCurrentParts(s.LevelPart);
        Kxi_SetAllocateLayer(s.LayerPart);
        // The floor list follows if it holds the same part; if not, it keeps its current entry.
        const int floor = Ui().AllocateCombo.Find(s.LayerPart);
        if (floor >= 0)
            Ui().AllocateCombo.current = floor;
        changed = true;
    }
    // Done even when nothing changed, so a strip that has fallen behind catches up with the list.
    SelectStripTab(tab, false);
    if (changed && Ui().TreeWindowOpen != 0 &&
        MainWindow::ModeChangeStepsTable().MarkCurrentLevelNodes)
        MainWindow::ModeChangeStepsTable().MarkCurrentLevelNodes(s.LevelPart, s.SelectedPart);
    Ui().LayerSelectBusy = false;
    return changed ? 1 : 0;
}

// The walk-through's counterpart of SelectLayerComboItem: it compares with WalkFloorPart and
// leaves the list's current entry and the layer part as they are. Returns 1 only if the walker's
// floor changed.
int16_t SelectFloorComboItem(int16_t index) {
    const MirrorOnExit mirror;
    if (Ui().LayerControlsLocked || Kxi_GetWizardPartsNumEx(2) <= 0 || !FloorMode())
        return 0;
    if (index < 0 || index >= int(Ui().AllocateCombo.entries.size()))
        return 0;
    const int32_t part = Ui().AllocateCombo.entries[size_t(index)].part;
    if (part == Ui().WalkFloorPart)
        return 0;
    Ui().WalkFloorPart = part;
    CurrentSelection().LevelPart = 0;
    Kxi_SetCurrentParts(0);
    SelectStripTab(index != 0 ? ComboIndexToFloorTab(index) : index, true);
    return 1;
}

int16_t FloorTabToComboIndex(int32_t tab) {
    // A negative tab means the first entry, while a spacer or a tab beyond the map gives -1, which
    // FloorTab_TabClick takes as nothing to choose.
    if (tab < 0)
        return 0;
    return tab < int32_t(Ui().FloorTabMap.size()) ? Ui().FloorTabMap[size_t(tab)] : int16_t(-1);
}

int16_t ComboIndexToFloorTab(int16_t index) {
    // Spacers are stored as -1, so negative indexes must not reach the search or they would match
    // a spacer.
    if (index < 0)
        return 0;
    for (size_t t = 0; t < Ui().FloorTabMap.size(); ++t)
        if (Ui().FloorTabMap[t] == index)
            return int16_t(t);
    // An entry without a tab falls back to the first tab.
    return 0;
}

void ClearFloorTabs() {
    if (controls::Tab3DCR3* strip = Strip())
        strip->ClearTabs();
    // The map describes the strip tab by tab, so both are emptied together.
    Ui().FloorTabMap.clear();
    Ui().LastFloorTabPattern.clear();
}

// Refills the strip from the list of the current mode and then restores its marks. An index below
// 0 asks for no tab to be selected.
void RebuildFloorTabs(int16_t index) {
    controls::Tab3DCR3* strip = Strip();
    if (Ui().LayerControlsLocked || !strip)
        return;
    // Set after the early return, so it cannot stay on, and held until the marks are done, so that
    // tab changes during the rebuild are not taken for the user's clicks.
    Ui().LayerSelectBusy = true;
    std::vector<QString> captions;
    const bool floors = FloorMode();
    const int n = int(Ui().AllocateCombo.entries.size());
    if (floors) {
        captions.push_back(kWhole);
        // Floors are shown in reverse list order after the whole-house tab: with n = 4 the tabs
        // take entries 3, 2 and 1. The first list entry is shown under kWhole instead of its own
        // text.
        for (int k = 1; k < n; ++k)
            captions.push_back(Ui().AllocateCombo.entries[size_t(n - k)].text);
    } else {
        for (const auto& e : Ui().PartsLayerCombo.entries)
            captions.push_back(e.text);
    }
    strip->ClearTabs();
    Ui().FloorTabMap.clear();
    QPixmap sL, rL, dL, sC, rC, dC, sR, rR, dR, sB, rB, dB;
    LoadFloorTabPictures(sL, rL, dL, sC, rC, dC, sR, rR, dR, sB, rB, dB);
    for (int k = 0; k < int(captions.size()); ++k) {
        // A narrow gap before each storey sets the storeys apart.
        if (floors && Like(captions[size_t(k)], QStringLiteral("*階　"))) {
            strip->AddSpacer(5);
            strip->SetTabDrawSetting(int16_t(strip->TabCount() - 1), false, 0xFFFFFF, 0);
            // A spacer counts as a tab of the strip, so it needs a place in the map, or every
            // later tab would translate to the wrong entry.
            Ui().FloorTabMap.push_back(-1);
        }
        strip->AddTab(captions[size_t(k)]);
        strip->SetTabDrawSetting(int16_t(strip->TabCount() - 1), false, 0xFFFFFF, 0);
        // With n = 4 and a spacer before the first floor tab only, the map reads 0, -1, 3, 2, 1.
        Ui().FloorTabMap.push_back(int16_t(floors && k > 0 ? n - k : k));
    }
    // States 0 and 3 take the normal pieces, 1 the selected, 2 and 4 the marked ones.
    for (int16_t t = 0; t < strip->TabCount(); ++t) {
        for (int16_t state : {int16_t(0), int16_t(3)})
            strip->SetTabPieces(t, state, dL, dC, dR, dB);
        strip->SetTabPieces(t, 1, sL, sC, sR, sB);
        for (int16_t state : {int16_t(2), int16_t(4)})
            strip->SetTabPieces(t, state, rL, rC, rR, rB);
        strip->SetTabColours(t, 0, {0xFFFFFF, 0x9B6554, 0x646464, 0xFFFFFF});
        strip->SetTabColours(t, 1, {0x9B6554, 0x9B6554, 0x9B6554, 0xFFFFFF});
    }
    if (index >= 0)
        strip->SelectTab(ComboIndexToFloorTab(index));
    SetAllFloorTabStates(false);
    SaveFloorTabStates();
    // The last pattern outlives the rebuild, so the new tabs get the same marks. Without one, the
    // text of the selected floor serves as the pattern.
    if (!Ui().LastFloorTabPattern.isEmpty()) {
        MarkFloorTabs(Ui().LastFloorTabPattern, false);
    } else {
        const int16_t entry = FloorTabToComboIndex(strip->SelectedTab());
        if (entry >= 0 && entry < n && floors)
            MarkFloorTabs(Ui().AllocateCombo.entries[size_t(entry)].text, false);
    }
    Ui().LayerSelectBusy = false;
}

void LoadFloorTabPictures(QPixmap& sLeft, QPixmap& rLeft, QPixmap& dLeft, QPixmap& sCenter,
                          QPixmap& rCenter, QPixmap& dCenter, QPixmap& sRight, QPixmap& rRight,
                          QPixmap& dRight, QPixmap& sBottom, QPixmap& rBottom, QPixmap& dBottom) {
    const QString folder = KxRegist().ProgramDir() +
                           (NaviInfo().NaviTypeNo() == 1 ? QStringLiteral("bitmap/tabmini/")
                                                         : QStringLiteral("bitmap/tab/"));
    // All twelve parameters have the same type, so a swapped argument still compiles. The order is
    // selected, marked and normal for each of left, centre, right and bottom, as in the call from
    // RebuildFloorTabs.
    const std::pair<QPixmap*, const char*> files[] = {
        {&sLeft, "s_left"},     {&rLeft, "r_left"},     {&dLeft, "d_left"},
        {&sCenter, "s_center"}, {&rCenter, "r_center"}, {&dCenter, "d_center"},
        {&sRight, "s_right"},   {&rRight, "r_right"},   {&dRight, "d_right"},
        {&sBottom, "s_bottom"}, {&rBottom, "r_bottom"}, {&dBottom, "d_bottom"}};
    for (const auto& [picture, name] : files)
        *picture = QW_MAIN::LoadPictureIfExists(folder + QLatin1String(name) + QStringLiteral(".bmp"));
}

void SetAllFloorTabStates(bool disabled) {
    controls::Tab3DCR3* strip = Strip();
    if (!strip)
        return;
    // State 3 greys the tabs. Otherwise floor mode starts with unmarked tabs, and level mode shows
    // all of them marked.
    for (int16_t t = 0; t < strip->TabCount(); ++t)
        strip->SetItemState(t, disabled ? 3 : FloorMode() ? 0 : 2);
    strip->update();
}

// Marks the tabs whose captions match the pattern and clears the rest. With select it also chooses
// the best match, preferring the storey that is selected now. If no candidate turns up, a second
// round tries a fallback pattern.
void MarkFloorTabs(const QString& pattern, bool select) {
    controls::Tab3DCR3* strip = Strip();
    if (!FloorMode() || !strip)
        return;
    // The pattern as given is kept, not the fallback, so the next rebuild goes through both rounds
    // again.
    Ui().LastFloorTabPattern = pattern;
    QString p = pattern;
    for (int round = 0; round < 2; ++round) {
        const QString current = strip->TabCaption(strip->SelectedTab());
        // The storey pattern also takes in the basement tab, whose caption lacks the character the
        // pattern looks for.
        const QString extra = p == QStringLiteral("*階　") ? QStringLiteral("　地下　") : QStringLiteral("＠");
        int16_t best = -1, roof = -1;
        for (int16_t i = 0; i < strip->TabCount(); ++i) {
            const QString c = strip->TabCaption(i);
            if (!(c == extra || Like(c, p))) {
                strip->SetItemState(i, 0);
                continue;
            }
            strip->SetItemState(i, 2);
            static const char* groups[] = {"*１階*", "*２階*", "*３階*", "*４階*"};
            int group = 0;
            // A plain outer wall or interior without a storey number counts as the first storey.
            if (c == QStringLiteral("外壁") || Like(c, QStringLiteral("*インテリア*")) ||
                Like(c, QStringLiteral("*１階*")))
                group = 1;
            else
                for (int g = 2; g <= 4 && !group; ++g)
                    if (Like(c, QString::fromUtf8(groups[g - 1])))
                        group = g;
            if (group) {
                if (best == -1)
                    best = i;
                if (Like(current, QString::fromUtf8(groups[group - 1])))
                    best = i;
            } else if (c == QStringLiteral("　地下　")) {
                // The basement is a candidate only if a basement tab is selected now, so marking
                // alone never leads there from a storey.
                if (Like(current, QStringLiteral("*地下*")))
                    best = i;
            } else if (c == QStringLiteral("　敷地　") || c == kWhole) {
                best = i;
            }
            if (Like(c, QStringLiteral("*屋根*")) && Like(p, QStringLiteral("*屋根*")) && i > roof)
                roof = i;
        }
        // For a roof pattern the last matching roof tab wins over the storey preference.
        if (roof >= 0)
            best = roof;
        if (select && best >= 0)
            SelectFloorTab(best);
        strip->update();
        if (best != -1)
            return;
        // These fallbacks serve models whose parts carry no storey number in their names.
        if (p == QStringLiteral("*階　"))
            p = QStringLiteral("*インテリア*");
        else if (p == QStringLiteral("*階外壁"))
            p = QStringLiteral("外壁");
        else
            return;
    }
}

void MarkAllFloorTabs() {
    controls::Tab3DCR3* strip = Strip();
    if (!FloorMode() || !strip)
        return;
    MarkFloorTabs(QStringLiteral("*階　"), false);
    for (int16_t i = 0; i < strip->TabCount(); ++i)
        if (strip->TabCaption(i) == kWhole) {
            // Has to follow MarkFloorTabs, which clears this tab because its caption does not
            // match the storey pattern.
            strip->SetItemState(i, 2);
            break;
        }
    strip->update();
}

void SelectFloorTab(int16_t tab) {
    if (Ui().LayerControlsLocked)
        return;
    SelectLayerComboItem(FloorTabToComboIndex(tab));
}

int16_t CurrentFloorTab() {
    controls::Tab3DCR3* strip = Strip();
    return strip ? strip->SelectedTab() : int16_t(-1);
}

void EnableFloorTabs(bool on) {
    controls::Tab3DCR3* strip = Strip();
    if (Ui().LayerControlsLocked || !strip)
        return;
    if (!on) {
        // States are saved only while the strip is enabled; a second call to disable it would
        // otherwise save the grey states over the real ones.
        if (strip->isEnabled())
            SaveFloorTabStates();
        strip->setEnabled(false);
        SetAllFloorTabStates(true);
    } else if (!strip->isEnabled()) {
        strip->setEnabled(true);
        RestoreFloorTabStates();
        // The callers that want marks set them again afterwards.
        for (int16_t t = 0; t < strip->TabCount(); ++t)
            strip->SetItemState(t, 0);
        strip->update();
    }
}

void SaveFloorTabStates() {
    controls::Tab3DCR3* strip = Strip();
    if (!strip)
        return;
    Lists().savedStates.assign(size_t(strip->TabCount()), 0);
    for (int16_t t = 0; t < strip->TabCount(); ++t)
        Lists().savedStates[size_t(t)] = strip->ItemState(t);
}

void RestoreFloorTabStates() {
    controls::Tab3DCR3* strip = Strip();
    if (!strip)
        return;
    // The strip may have a different number of tabs than when the states were saved, so both
    // counts limit the loop.
    for (int16_t t = 0; t < strip->TabCount() && t < int16_t(Lists().savedStates.size()); ++t)
        strip->SetItemState(t, Lists().savedStates[size_t(t)]);
    strip->update();
}

void SelectAllocateLayer(int32_t part) {
    const MirrorOnExit mirror;
    if (Ui().LayerControlsLocked)
        return;
    if (FloorMode()) {
        SelectAllocateFloor(part);
        return;
    }
    Ui().ControlEventsEnabled = 0;
    // A part that is not in the level list sets the layer to -1 in both the selection and the
    // model.
    const int i = Ui().PartsLayerCombo.Find(part);
    Ui().PartsLayerCombo.current = i;
    CurrentSelection().LayerPart = i >= 0 ? part : -1;
    Kxi_SetAllocateLayer(i >= 0 ? part : -1);
    Ui().ControlEventsEnabled = -1;
}

// Moves the floor list and the strip to a part without touching the selection or the model, which
// the caller sets. A part that is not listed leaves no current entry and the strip where it is.
void SelectAllocateFloor(int32_t part) {
    const MirrorOnExit mirror;
    if (Ui().LayerControlsLocked)
        return;
    Ui().ControlEventsEnabled = 0;
    const int i = Ui().AllocateCombo.Find(part);
    // Set before the strip moves, so that a tab click raised by the move finds the entry already
    // current and SelectLayerComboItem reports no change.
    Ui().AllocateCombo.current = i;
    controls::Tab3DCR3* strip = Strip();
    if (i >= 0 && strip) {
        // Tells FloorTab_TabClick that the program picked the tab, so perspective correction is
        // left alone.
        Ui().FloorTabSelecting = true;
        strip->SelectTab(i == 0 ? int16_t(0) : ComboIndexToFloorTab(int16_t(i)));
        Ui().FloorTabSelecting = false;
    }
    Ui().ControlEventsEnabled = -1;
}

void RenameLayerComboItem(int32_t part) {
    const MirrorOnExit mirror;
    const int i = Ui().PartsLayerCombo.Find(part);
    if (i < 0)
        return;
    // Only the text changes, so list indexes and the tab map stay valid.
    const QString name = PartName(part);
    if (Ui().PartsLayerCombo.entries[size_t(i)].text != name)
        Ui().PartsLayerCombo.entries[size_t(i)].text = name;
}

void AddLayerComboItem(int32_t part) {
    const MirrorOnExit mirror;
    Ui().ControlEventsEnabled = 0;
    // Appending at the end keeps the current index valid. While the controls are locked
    // RefreshLayerCombo returns at once and these entries stay; otherwise it rebuilds both lists
    // from the model.
    Ui().PartsLayerCombo.entries.push_back({PartName(part), part});
    Ui().AllocateCombo.entries.push_back({PartName(part), part});
    RefreshLayerCombo();
    Ui().ControlEventsEnabled = -1;
}

} // namespace tessaline::QW_UICTL

namespace tessaline::MainWindow {

void FloorTab_TabClick(int16_t tab) {
    // A tab chosen by the lists' own selection or by a rebuild of the strip after the model's
    // parts changed is no tab the user chose: it neither switches perspective correction off
    // (with an undo step of its own) nor carries the walker to another floor.
    if (Ui().LayerSelectBusy)
        return;
    Viw_LinePath::ResetCursorCache();
    const int16_t index = QW_UICTL::FloorTabToComboIndex(tab);
    // The floor the program makes current again after an edit (a drop, a deletion, an undo) is
    // no floor the user chose either: the view's perspective correction stays as it is.
    if (!Ui().FloorTabSelecting)
        PersModeSelect_CB(0, -1);
    UpdateReCalcWireFlag();
    // A spacer or an unmapped tab ends here.
    if (index < 0)
        return;
    if (Kxi_GetWizardPartsNumEx(2) > 0 && Ui().PartsLayerMode == 1 &&
        Shell().CommandMode == CommandMode::WalkThrough) {
        // In the floor-plan house the walker is carried onto the chosen floor.
        if (QW_UICTL::SelectFloorComboItem(index) == 0)
            return;
        if (MainWindow::ModeChangeStepsTable().ClearSelection)
            MainWindow::ModeChangeStepsTable().ClearSelection();
        QW_UICTL::SetCommandMode(Shell().CommandMode);
        // The walk takes the floor's path again, resets its profile and panning and glides.
        if (MainWindow::ModeChangeStepsTable().WalkFloorTabPicked)
            MainWindow::ModeChangeStepsTable().WalkFloorTabPicked();
        return;
    }
    // No change means the selection, the command mode and the views are left as they are.
    if (QW_UICTL::SelectLayerComboItem(index) == 0)
        return;
    if (MainWindow::ModeChangeStepsTable().ClearSelection)
        MainWindow::ModeChangeStepsTable().ClearSelection();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    const auto* c = MainWindowForm::IsLoaded() ? &Controls() : nullptr;
    // The navigation pane counts as shown only if the main window is loaded, since its controls
    // are not asked for before that.
    const bool naviShown = c && c->NaviBase && c->NaviBase->isVisible();
    // The views are fitted whole only when the navigation view is unchanged, linked and visible;
    // in any other case they are just redrawn.
    if (NaviInfo().NaviViewChanged() || NaviInfo().LinkWithNavi(1) != 1 || !naviShown)
        QW_MAIN::RedrawViewsByKind(5);
    else
        ViewWholeAllPanes();
}

void PartsLayerCombo_Click() {
    const MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    const int index = QW_UICTL::ChosenEntry(w ? w->PartsLayerCombo : nullptr, Ui().PartsLayerCombo);
    if (index < 0 || index >= int(Ui().PartsLayerCombo.entries.size()))
        return;
    // The result is not used: the steps below also run when the entry was already current.
    QW_UICTL::SelectLayerComboItem(int16_t(index));
    if (MainWindow::ModeChangeStepsTable().Mai_DispSelectLevel)
        MainWindow::ModeChangeStepsTable().Mai_DispSelectLevel(
            Ui().PartsLayerCombo.entries[size_t(index)].part, 1);
    // Reads the level that SelectLayerComboItem has just stored, so it must come after it.
    QW_UICTL::SelectAllocateLayer(CurrentSelection().LevelPart);
    if (Ui().g_LoadPartsLayer_Redraw)
        QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow

// Defined here because the struct is complete only in this file, and delete needs the full type to
// destroy the vector.
template <>
void tessaline::StateDeleter<tessaline::QW_UICTL::FloorListValues>::operator()(
    tessaline::QW_UICTL::FloorListValues* p) const {
    delete p;
}

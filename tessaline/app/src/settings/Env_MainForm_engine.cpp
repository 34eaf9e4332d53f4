// The environment dialog's engine pages: grid and unit, size base, view range, fog, and the
// folder lists (palette folders in the registry, search paths in the engine).
#include "app/Env_MainForm.h"
#include "parts/MenuItemStates.h"
#include "view/MenuItemStates.h"

#include "Env_MainForm_detail.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"

#include "documents/qw_main_docs.h"
#include "materials/PaletteEyedropper.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsLayers.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL_lists.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/DirSelectForm.h"
#include "ui/PaletteClass.h"
#include "ui/UiState.h"

#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <tlos/paths.h>
#include <qtforms/ListIndex.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>

#include <cmath>

namespace tessaline {

using env_detail::S;

namespace {
// Moves grid, unit, view range, fog and folder settings between the dialog's controls, the engine
// and the registry. The Load methods copy the current state into members and boxes, the click and
// focus handlers follow the user's edits, and the Update methods hand the results over on OK.
// Search paths differ: their buttons edit the engine's list at once, and OK merely stores it.
// Env_UpdateGrid leaves the unit ratio that UpdateBaseSize needs, so it has to run first. The
// flags in changed_ keep untouched folder lists and several other values from being written again.
struct UnitRow {
    const char* label;
    const char* format;
    float step;
    float centimetres;
};
// The row index is the engine's unit number, and the unit radio buttons use the same order
// starting at 8. The step doubles as the smallest length the boxes accept, and the centimetres
// give the ratio between two units.
constexpr UnitRow kUnits[4] = {{"mm", "####0.0", 0.1f, 0.1f},
                               {"cm", "####0.00", 0.01f, 1.0f},
                               {"m", "####0.0000", 0.0001f, 100.0f},
                               {"inch", "####0.00", 0.01f, 2.54f}};
// The unit is kept as a float in the dialog. A number outside 0 to 3 gives the mm row, so the
// table is not read past its ends.
const UnitRow& Unit(float u) {
    const int i = static_cast<int>(u);
    return kUnits[i >= 0 && i <= 3 ? i : 0];
}
// A digit is appended to make the value name, so the first parts folder is PartsLibDir0. The order
// is that of the combo entries and of the PalList indexes.
const char* const kPalBases[3] = {"PartsLibDir", "ColorLibDir", "TextureLibDir"};
// The stored DownloadInterval is the position plus one: 1 for a day, 3 for a week, 5 for a month.
const char16_t* const kIntervals[5] = {u"1日", u"3日", u"1週間", u"2週間", u"1ヶ月"};

// ok is false when the name is absent or its text cannot be read, which lets a caller tell a
// missing folder from an empty one.
QString ReadText(int32_t key, const QByteArray& name, bool& ok) {
    QString text;
    ok = Kxi_RegCheckValue(key, name.constData()) == 0 &&
         EngineRegistry::GetValueText(key, name.constData(), text) == 0;
    return ok ? text : QString();
}

// The engine's search path at the index in lower case, as the registry keeps it: lowered as the
// engine's name matching lowers names, so that the folder is found again at the next start.
QString EnginePath(int32_t index) {
    // Zero-filled and one longer than the engine's text capacity, so the text ends properly and an
    // index that yields nothing reads as empty.
    char buf[KX_TEXT_CAPACITY + 1] = {};
    Kxi_GetSearchPath(1, index, buf);
    return QFile::decodeName(QByteArray::fromStdString(platform::LowerCaseText(buf)));
}


// The target is the row after the item has been taken out. Moving row 2 to 1 or 1 to 2 therefore
// swaps the two neighbours, and the selection follows the moved item. takeItem hands over
// ownership and insertItem gives it back to the list.
void Move(QListWidget& list, int from, int to) {
    QListWidgetItem* item = list.takeItem(from);
    list.insertItem(to, item);
    list.setCurrentRow(to);
}
} // namespace

namespace env_detail {
float Number(const QString& text, float fallback) {
    return MDL_MAIN::StringToFloat(text, fallback);
}
void ReloadSearchPaths() { QW_MAIN::LoadSearchPaths(); }
} // namespace env_detail

// ---- grid, unit, size base ----

void Env_MainForm::Env_LoadGrid() {
    int32_t u = 0;
    Kxi_GetUnit(&u);
    // An unknown unit number is treated as 0, and the format and step have to follow before Length
    // fills the boxes below.
    unit_ = static_cast<float>(u >= 0 && u <= 3 ? u : 0);
    format_ = QString::fromLatin1(Unit(unit_).format);
    step_ = Unit(unit_).step;
    // unit_ is already set here, so UnitOption_Click for this button finds no difference and does
    // not mark the unit as changed.
    UnitOption(static_cast<int16_t>(unit_) + 8).setChecked(true);
    gridMode_ = Kxi_GetGridMode();
    Kxi_GetGridInterval(&gridInterval_);
    Kxi_GetUnitDegree(&rotationStep_);
    IntervalText->setText(Length(gridInterval_));
    DegreeText->setText(Length(rotationStep_));
    AxisCheck->setChecked(View().AxisDisplay == 1);
    PartsLayerCheck->setChecked(Ui().PartsLayerMode == 1);
    // Cleared last, after the boxes and buttons have been filled, so that loading does not count
    // as an edit.
    changed_.unit = changed_.gridInterval = changed_.rotationStep = false;
}

void Env_MainForm::LoadBaseSize() {
    int32_t u = 0;
    Kxi_GetUnit(&u);
    Kxi_GetBaseSize(&baseSize_);
    baseSizeMode_ = Kxi_GetBaseSizeMode();
    // A mode other than 0 means that the size base follows the grid interval, so the engine's own
    // number is replaced. gridInterval_ must have been loaded by Env_LoadGrid before this.
    if (baseSizeMode_ != 0)
        baseSize_ = gridInterval_;
    changed_.unit = false;
}

void Env_MainForm::UnitOption_Click(int16_t index) {
    const float u = static_cast<float>(index - 8);
    // A click on the unit already chosen must not set changed_.unit. Going to another unit and
    // back leaves the flag set, which does no harm to lengths because the ratio then comes out as
    // 1.
    if (u == unit_)
        return;
    changed_.unit = true;
    unit_ = u;
    for (int16_t i = 0; i < 3; ++i)
        ClipUnitLabel(i).setText(QString::fromLatin1(Unit(u).label));
    format_ = QString::fromLatin1(Unit(u).format);
    step_ = Unit(u).step;
    // The numbers stay as they are: OK hands them to the engine before the new unit.
    IntervalText->setText(Length(gridInterval_));
    NearText->setText(Length(near_));
    FarText->setText(Length(far_));
    LowerText->setText(Length(lower_));
}

// The dialog going (its close box, Escape) takes the focus from a box too: that is no leaving
// of the box, and what was typed there is thrown away unchecked.
void Env_MainForm::IntervalText_LostFocus() {
    if (closing_)
        return;
    // The unit's step is the lower limit, 0.1 for mm and 0.0001 for m. A size base that follows
    // the grid is moved along with it.
    gridInterval_ = CheckLength(*IntervalText, gridInterval_, step_);
    if (baseSizeMode_ != 0)
        baseSize_ = gridInterval_;
    changed_.gridInterval = true;
    // Typing in a length box takes the default button away, so leaving the box has to give it
    // back, or Enter would no longer reach OK.
    SetDefaultButton(OKCmd);
}

void Env_MainForm::DegreeText_LostFocus() {
    if (closing_)
        return;
    rotationStep_ = CheckLength(*DegreeText, rotationStep_, step_);
    changed_.rotationStep = true;
}

void Env_MainForm::Env_UpdateGrid() {
    // The two low bits are the dialog's: 1 for snapping to the grid, 2 for showing it. Bit 8 is
    // taken from the engine as it stands now, so with an engine mode of 10 and dialog bits of 3
    // the result is 8 + 3 = 11.
    const int32_t snapDisplay = gridMode_ & 3;
    const int32_t mode = (Kxi_GetGridMode() & 8) + snapDisplay;
    MainWindow::CheckAlignToGridItem((snapDisplay & 1) != 0);
    MainWindow::CheckGridModeItem((snapDisplay & 2) != 0);
    SetAxisDisplay(AxisCheck->isChecked() ? 1 : 0);
    // Read before Kxi_SetUnit below; afterwards the old unit would be gone and the ratio would
    // come out as 1.
    int32_t oldUnit = 0;
    Kxi_GetUnit(&oldUnit);
    Kxi_SetGridMode(mode);
    // Interval and rotation step go in before the new unit because the dialog still holds them as
    // numbers of the old one.
    Kxi_SetGridInterval(gridInterval_);
    Kxi_SetUnitDegree(rotationStep_);
    Kxi_SetUnit(static_cast<int32_t>(unit_));
    MainWindow::Mai_PrintGridInterval();
    if (changed_.unit) {
        // The factor that turns a number in the old unit into the new one: from mm to cm it is 0.1
        // / 1 = 0.1, from cm to mm 1 / 0.1 = 10. It is kept in unitRatio_ for UpdateBaseSize.
        const float ratio = Unit(static_cast<float>(oldUnit)).centimetres / Unit(unit_).centimetres;
        unitRatio_ = ratio;
        MDL_MAIN::ScaleCreationDefaults(ratio);
        QW_MAIN::SetUnitFormat(format_, step_);
    }
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (changed_.unit)
        Kxi_RegSetValueLong(key, "Unit", static_cast<int32_t>(unit_));
    // The start-up reads the stored interval in the stored unit: after a change of unit it is
    // stored as the engine now holds it, in the new unit (the number shown in the dialog is in
    // the unit left, and would make the grid ten times as wide or narrow at the next start).
    if (changed_.unit) {
        // An interval of 100 mm changed to cm is thus stored as 10, not as the 100 still shown in
        // the box.
        float interval = gridInterval_;
        Kxi_GetGridInterval(&interval);
        Kxi_RegSetValueString(key, "GridInterval", rt::Format(interval).toUtf8().constData());
    } else if (changed_.gridInterval) {
        Kxi_RegSetValueString(key, "GridInterval", rt::Format(gridInterval_).toUtf8().constData());
    }
    if (changed_.rotationStep)
        Kxi_RegSetValueString(key, "UnitDegree", rt::Format(rotationStep_).toUtf8().constData());
    const int16_t layerMode = PartsLayerCheck->isChecked() ? 1 : 0;
    // Switching the mode clears the selection, so it is done only when the check box differs from
    // the mode in force.
    if (layerMode != Ui().PartsLayerMode) {
        // The selection belongs to the level list of the mode left: cleared with the lists'
        // events still off, before the level part and layer go to the whole model.
        // The viewpoint combo is drawn in its plain state again too.
        QW_MAIN::SetPartsLayerMode(layerMode, [] {
            if (MainWindowForm::IsLoaded() && MainWindow::form().ShellControls)
                if (auto* bar = MainWindow::Controls().MainToolBar)
                    bar->SetButtonState(MainWindow::kViewComboItem, 0);
            PRT_ALOC::ClearSelection();
        });
        Kxi_RegSetValueLong(key, "PartsLayerMode", layerMode);
        QW_UICTL::EnableFloorTabs(true);
        QW_UICTL::SetCommandMode(Shell().CommandMode);
    }
    Kxi_RegCloseKey(key);
}

// Relies on Env_UpdateGrid having run in the same OK, since changed_.unit alone says whether
// unitRatio_ applies.
void Env_MainForm::UpdateBaseSize() {
    Kxi_SetUnit(static_cast<int32_t>(unit_));
    Kxi_SetBaseSizeMode(baseSizeMode_);
    // The numbers are in the unit the dialog opened with and reach the engine after the new
    // one: taken over into it, so that the size base keeps its length (and stays the grid
    // interval while it follows it).
    const float size = baseSizeMode_ != 0 ? gridInterval_ : baseSize_;
    // A size of 50 opened in mm and closed in cm goes in as 50 * 0.1 = 5. Without a change of unit
    // the number passes through untouched.
    Kxi_SetBaseSize(changed_.unit ? static_cast<float>(double(size) * unitRatio_) : size);
    MainWindow::Mai_PrintBaseSize();
    MainWindow::Mai_PrintGridInterval();
    if (changed_.unit) {
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegSetValueLong(key, "Unit", static_cast<int32_t>(unit_));
        Kxi_RegCloseKey(key);
    }
}

// ---- view range ----

void Env_MainForm::Env_LoadClip() {
    int32_t u = 0;
    Kxi_GetUnit(&u);
    for (int16_t i = 0; i < 3; ++i)
        ClipUnitLabel(i).setText(QString::fromLatin1(Unit(static_cast<float>(u)).label));
    // On OK's load order this runs before Env_LoadGrid, so the format may still be empty, and
    // Length would have nothing to print the clip distances with.
    if (format_.isEmpty()) {
        format_ = QString::fromLatin1(Unit(static_cast<float>(u)).format);
        step_ = Unit(static_cast<float>(u)).step;
    }
    if (Kxi_GetClippingMode() == 1) {
        Kxi_GetFarClip(1, &far_);
        Kxi_GetNearClip(1, &near_);
        // The boxes must be filled before FixOption_Click(0), because that handler reads near_ and
        // far_ back out of their text.
        NearText->setText(Length(near_));
        FarText->setText(Length(far_));
        FixOption(0).setChecked(true);
        FixOption_Click(0);
    } else {
        FixOption(1).setChecked(true);
        FixOption_Click(1);
    }
    ViewAreaCheck->setChecked(Shell().DisplayViewArea);
}

// Index 1 lets the engine choose the range: its current distances are shown but locked, and the
// lower limit can be edited. Index 0 opens the near and far boxes and takes over what they show,
// keeping the old number where the text is none.
void Env_MainForm::FixOption_Click(int16_t index) {
    if (index == 1) {
        Kxi_GetFarClip(0, &far_);
        Kxi_GetNearClip(0, &near_);
        FarText->setText(Length(far_));
        NearText->setText(Length(near_));
        NearText->setEnabled(false);
        FarText->setEnabled(false);
        LowerText->setEnabled(true);
    } else {
        NearText->setEnabled(true);
        FarText->setEnabled(true);
        far_ = env_detail::Number(FarText->text(), far_);
        near_ = env_detail::Number(NearText->text(), near_);
        LowerText->setEnabled(false);
    }
    // Both choices read the lower limit afresh from the engine's fixed near distance, the same
    // value Env_UpdateClip stores it in.
    Kxi_GetNearClip(1, &lower_);
    LowerText->setText(Length(lower_));
}

void Env_MainForm::NearText_LostFocus() {
    if (closing_)
        return;
    near_ = CheckLength(*NearText, near_, step_);
    SetDefaultButton(OKCmd);
}

void Env_MainForm::FarText_LostFocus() {
    if (closing_)
        return;
    // The near distance is the lower limit here: with 10 in the near box, CheckLength gets 10 as
    // the minimum for far. The box's text is used, with near_ as fallback.
    far_ = CheckLength(*FarText, far_, env_detail::Number(NearText->text(), near_));
    SetDefaultButton(OKCmd);
}

void Env_MainForm::LowerText_LostFocus() {
    if (closing_)
        return;
    lower_ = CheckLength(*LowerText, lower_, step_);
    SetDefaultButton(OKCmd);
}

void Env_MainForm::Env_UpdateClip() {
    // An active section view is handled first, so that its menu action does not come after the
    // clipping values set below.
    if (MainWindow::GetSectionViewMode())
        MainWindow::SectionModeMenu_ClickIF();
    if (FixOption(0).isChecked()) {
        Kxi_SetFixedFarClip(far_);
        Kxi_SetFixedNearClip(near_);
        Kxi_SetClippingMode(1);
    } else {
        // With the automatic range, the fixed near distance serves as the lower limit. The far
        // distance is not passed on, since the one shown came from the engine.
        Kxi_SetFixedNearClip(lower_);
        Kxi_SetClippingMode(0);
    }
    SetDisplayViewArea(ViewAreaCheck->isChecked());
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "DisplayViewArea", Shell().DisplayViewArea ? -1 : 0);
    Kxi_RegCloseKey(key);
}

// ---- fog ----

void Env_MainForm::Env_LoadFog() {
    fogMode_ = static_cast<int16_t>(Kxi_GetFogMode());
    // The mode indexes the four option buttons and pictures, so a number outside 0 to 3 becomes 0
    // before it is used.
    if (fogMode_ < 0 || fogMode_ > 3)
        fogMode_ = 0;
    for (int16_t i = 0; i < 4; ++i)
        FogOption(i).setChecked(false);
    FogOption(fogMode_).setChecked(true);
    Kxi_GetFogDensity(&fogDensity_);
    FogDensityText->setText(rt::Format(fogDensity_, QStringLiteral("0.00")));
    // The slider works in hundredths: a density of 0.35 puts it at 35, and FogSlider_Click turns
    // 35 back into 0.35.
    FogSlider->setValue(rt::CLng(fogDensity_ * 100.0));
    FogOption_Click(fogMode_);
    Kxi_SetFogExpParam(3.5f, 0.05f);
    // Modes 2 and 3 can be chosen with library 1 alone, and PerspectiveLibrary also gives 1 for a
    // pane that has not started yet.
    if (PerspectiveLibrary() != 1) {
        FogOption(2).setEnabled(false);
        FogOption(3).setEnabled(false);
    }
}

// Modes 2 and 3 use a density, so its box, slider and labels are enabled for them. The chosen
// mode's picture is brought to the front of the four.
void Env_MainForm::FogOption_Click(int16_t index) {
    const bool density = index == 2 || index == 3;
    FogDensityText->setEnabled(density);
    FogSlider->setEnabled(density);
    for (int16_t i = 0; i < 3; ++i)
        FogLabel(i).setEnabled(density);
    FogPicture(index).raise();
}

void Env_MainForm::FogSlider_Click() {
    // While the thumb is dragged the slider tells of its new place before its value follows.
    FogDensityText->setText(
        rt::Format(FogSlider->sliderPosition() / 100.0f, QStringLiteral("0.00")));
}

void Env_MainForm::FogDensityText_LostFocus() {
    if (closing_)
        return;
    // The typed number itself serves as the previous value while it lies within 0 to 1. For 1.5 or
    // -1 the density from loading is used instead, so the check is not handed a fallback outside
    // its own range.
    float prev = env_detail::Number(FogDensityText->text(), fogDensity_), min = 0, max = 1;
    if (prev < 0 || prev > 1)
        prev = fogDensity_;
    QString fmt = QStringLiteral("####0.00");
    uint32_t owner = 0;
    const float d = QW_MAIN::CheckSingleInput(*FogDensityText, prev, min, max, fmt, owner);
    FogSlider->setValue(rt::CLng(d * 100.0));
}

void Env_MainForm::Env_UpdateFog() {
    int32_t mode = 0;
    for (int16_t i = 0; i < 4; ++i)
        if (FogOption(i).isChecked())
            mode = i;
    Kxi_SetFogMode(mode);
    // The density is taken from the box and not from fogDensity_, which still holds the value from
    // loading. Text that is no number counts as 0.
    Kxi_SetFogDensity(MDL_MAIN::StringToFloat(FogDensityText->text(), 0));
}

// ---- palette folders ----

void Env_MainForm::Env_LoadPalPath() {
    changed_.paletteFolders = false;
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Directories");
    for (int16_t k = 0; k < 3; ++k) {
        QListWidget& list = PalList(k);
        list.clear();
        const QByteArray first = QByteArray(kPalBases[k]) + '0';
        if (Kxi_RegCheckValue(key, first.constData()) != 0) {
            // A user without the kind's own folder takes the machine-wide one.
            Kxi_RegSetDefaultRoot(0);
            // Without a machine-wide Directories key the root goes back to the user's, so that the
            // key opened next is one that exists in the machine root or belongs to the user.
            if (Kxi_RegCheckKey("Directories") != 0)
                Kxi_RegSetDefaultRoot(1);
            const int32_t machine = Kxi_RegOpenKey("Directories");
            bool ok = false;
            const QString v = ReadText(machine, first, ok);
            Kxi_RegCloseKey(machine);
            // The user root must be in force again before the next kind is looked up, whether or
            // not a folder was found. The copy goes through key, which was opened under the user
            // root.
            Kxi_RegSetDefaultRoot(1);
            if (ok)
                Kxi_RegSetValueString(key, first.constData(), v.toUtf8().constData());
        }
        for (int i = 0; i <= 9; ++i) {
            bool ok = false;
            const QString v = ReadText(key, QByteArray(kPalBases[k]) + QByteArray::number(i), ok);
            // The numbering has to be without gaps: with names 0, 1 and 3 stored, the list ends
            // after 1.
            if (!ok)
                break;
            list.addItem(v);
        }
    }
    Kxi_RegCloseKey(key);
    PalCombo->setCurrentIndex(0);
    PalCombo_Click();
    QW_UTIL::SetListBoxHorizontalExtent(PalList(0));
    key = Kxi_RegOpenKey("Environment");
    const int32_t upload = GetRegLongDefault(key, QStringLiteral("UploadPopularity"), 0, true);
    const int32_t interval = GetRegLongDefault(key, QStringLiteral("DownloadInterval"), 1, false);
    Kxi_RegCloseKey(key);
    PartsPopULAcceptCheck->setChecked(upload != 0);
    PartsPopDLIntervalList->clear();
    for (const char16_t* t : kIntervals)
        PartsPopDLIntervalList->addItem(S(t));
    // A stored 3 selects entry 2, one week. Values outside 1 to 5, such as 0 or 9, leave the list
    // without a choice.
    PartsPopDLIntervalList->setCurrentIndex(interval >= 1 && interval <= 5 ? interval - 1 : -1);
    changed_.paletteFolders = false;
}

void Env_MainForm::PalCombo_Click() {
    const int k = std::max(PalCombo->currentIndex(), 0);
    PalStack->setCurrentWidget(&PalList(static_cast<int16_t>(k)));
    PalList_Click();
    QW_UTIL::SetListBoxHorizontalExtent(PalList(static_cast<int16_t>(k)));
    // The popularity controls are hidden for entry 1, the colour folders, and shown for the other
    // two kinds.
    const bool popularity = k != 1;
    PartsPopDLIntervalLabel->setVisible(popularity);
    PartsPopDLIntervalList->setVisible(popularity);
    PartsPopULAcceptCheck->setVisible(popularity);
}

void Env_MainForm::PalList_Click() {
    const QListWidget& list = PalList(static_cast<int16_t>(std::max(PalCombo->currentIndex(), 0)));
    const int n = list.count(), i = rt::ListIndex(list);
    // Row 0 is the kind's own folder and stays fixed: it cannot be changed, removed or moved, and
    // row 1 cannot move above it. With three rows, row 1 can go down only and row 2 up only.
    const bool movable = n > 1 && i > 0;
    PalPathCommand(1).setEnabled(movable);
    PalPathCommand(2).setEnabled(movable);
    PalPathCommand(3).setEnabled(movable && i != 1);
    PalPathCommand(4).setEnabled(movable && i + 1 != n);
}

void Env_MainForm::PalPathCommand_Click(int16_t index) {
    QListWidget& list = PalList(static_cast<int16_t>(std::max(PalCombo->currentIndex(), 0)));
    const int i = rt::ListIndex(list), n = list.count();
    QString path;
    switch (index) {
    case 0:
        // Nine folders are the limit, so the tenth is refused before the folder dialog opens.
        if (n > 8) {
            rt::MsgBox(S(u"設定できるフォルダ数は9個です。"), 0, Shell().AppProductName);
            return;
        }
        if (DirSelectForm::GetDir(path, 0) == 1) {
            list.addItem(path);
            changed_.paletteFolders = true;
            QW_UTIL::SetListBoxHorizontalExtent(list);
        }
        break;
    case 1:
        if (i < 0)
            break;
        path = list.item(i)->text();
        if (DirSelectForm::GetSaveDir(path, 0) == 1) {
            list.item(i)->setText(path);
            list.setCurrentRow(i);
            changed_.paletteFolders = true;
        }
        QW_UTIL::SetListBoxHorizontalExtent(list);
        break;
    case 2:
        if (i < 0)
            break;
        // takeItem leaves the item to the caller, so it is deleted here.
        delete list.takeItem(i);
        changed_.paletteFolders = true;
        break;
    case 3:
        if (i >= 1) {
            Move(list, i, i - 1);
            changed_.paletteFolders = true;
        }
        break;
    case 4:
        if (i >= 0 && i < n - 1) {
            Move(list, i, i + 1);
            changed_.paletteFolders = true;
        }
        break;
    default:
        break;
    }
    // Adding, removing or moving a row changes which buttons make sense, so their state is worked
    // out anew.
    PalList_Click();
}

void Env_MainForm::Env_UpdatePalPath() {
    if (changed_.paletteFolders) {
        const int32_t key = Kxi_RegOpenKey("Directories");
        for (int16_t k = 0; k < 3; ++k) {
            const QListWidget& list = PalList(k);
            // Rows are written as names 0 upwards and the names after them deleted. If five
            // folders shrink to three, 0 to 2 are rewritten, then 3 and 4 removed, which keeps the
            // reader from finding old entries. A result other than 0 ends this kind and goes on
            // with the next.
            for (int i = 0; i <= 9; ++i) {
                const QByteArray name = QByteArray(kPalBases[k]) + QByteArray::number(i);
                const int32_t r =
                    i < list.count()
                        ? Kxi_RegSetValueString(key, name.constData(),
                                                list.item(i)->text().toUtf8().constData())
                        : Kxi_RegDeleteValue(key, name.constData());
                if (r != 0)
                    break;
            }
        }
        Kxi_RegCloseKey(key);
        MainWindow::Mai_UpdateTab();
    }
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "UploadPopularity", PartsPopULAcceptCheck->isChecked() ? 1 : 0);
    // No interval chosen (a stored value out of range) keeps the daily download.
    const int entry = PartsPopDLIntervalList->currentIndex();
    Kxi_RegSetValueLong(key, "DownloadInterval", entry >= 0 ? entry + 1 : 1);
    Kxi_RegCloseKey(key);
}

// ---- search paths ----

void Env_MainForm::Env_LoadSearchPath() {
    changed_.searchPaths = false;
    // A negative count from the engine is taken as 0. From here on, row i of the list is path i of
    // the engine, and searchPathCount_ is the number of both.
    searchPathCount_ = static_cast<int16_t>(std::max(Kxi_GetSearchPathNum(1), 0));
    PathList->clear();
    for (int32_t i = 0; i < searchPathCount_; ++i)
        PathList->addItem(EngineRegistry::TrimBlanks(EnginePath(i)));
    QW_UTIL::SetListBoxHorizontalExtent(*PathList);
}

void Env_MainForm::PathList_Click() {
    const int i = rt::ListIndex(*PathList);
    const bool any = i >= 0;
    PathCommand(1).setEnabled(any);
    PathCommand(2).setEnabled(any);
    PathCommand(3).setEnabled(any && i != 0);
    // Unlike the palette folders, the first row can be edited too. Moving up stops at row 0,
    // moving down at the last path.
    PathCommand(4).setEnabled(any && i + 1 != searchPathCount_);
}

void Env_MainForm::PathCommand_Click(int16_t index) {
    const int i = rt::ListIndex(*PathList);
    QString path;
    switch (index) {
    case 0:
        if (DirSelectForm::GetDir(path, 0) != 1)
            break;
        // The engine gets the same index as the list: the new path goes in before the selected
        // row, or at the end of the list when i is -1. Later edits address paths by row, so the
        // two orders must stay equal.
        Kxi_SetSearchPath(1, i, QFile::encodeName(path).constData());
        if (i < 0) {
            PathList->addItem(path);
            PathList->setCurrentRow(PathList->count() - 1);
        } else {
            PathList->insertItem(i, path);
            PathList->setCurrentRow(i);
        }
        ++searchPathCount_;
        changed_.searchPaths = true;
        QW_UTIL::SetListBoxHorizontalExtent(*PathList);
        break;
    case 1:
        if (i < 0)
            break;
        path = PathList->item(i)->text();
        if (DirSelectForm::GetDir(path, 0) != 1)
            break;
        Kxi_ChangeSearchPath(1, i, QFile::encodeName(path).constData());
        PathList->item(i)->setText(path);
        PathList->setCurrentRow(i);
        changed_.searchPaths = true;
        QW_UTIL::SetListBoxHorizontalExtent(*PathList);
        break;
    case 2:
        if (i < 0)
            break;
        Kxi_DeleteSearchPath(1, i);
        delete PathList->takeItem(i);
        --searchPathCount_;
        changed_.searchPaths = true;
        break;
    case 3:
    case 4: {
        const int j = index == 3 ? i - 1 : i + 1;
        // Row 0 has no neighbour above (j = -1) and the last row none below (j = count), so
        // nothing is swapped there.
        if (i < 0 || j < 0 || j >= searchPathCount_)
            break;
        Kxi_SwapSearchPath(1, i, j);
        Move(*PathList, i, j);
        changed_.searchPaths = true;
        break;
    }
    default:
        break;
    }
    PathList_Click();
}

// Stores the list as the engine holds it, not the text of the rows, so each path is written in the
// lower case EnginePath gives it. The count is stored beside the numbered names.
void Env_MainForm::SaveSearchPaths() {
    if (!changed_.searchPaths)
        return;
    const int32_t key = Kxi_RegOpenKey("Directories");
    Kxi_RegSetValueLong(key, "SearchPathNum", Kxi_GetSearchPathNum(1));
    for (int32_t i = 0; i < searchPathCount_; ++i) {
        const QByteArray name = "SearchPath" + QByteArray::number(i);
        Kxi_RegSetValueString(key, name.constData(), EnginePath(i).toUtf8().constData());
    }
    Kxi_RegCloseKey(key);
}

} // namespace tessaline

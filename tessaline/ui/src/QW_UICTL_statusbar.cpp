/*
 * Writes the main window's status panels: the current part and the selection for a command mode,
 * and the base size and grid interval with their unit. The mode update reads the shared current
 * selection, resets the selection panel and then picks an icon and a name from it. Panels are
 * found by object name in the main status bar, and a missing one raises an error that the public
 * entry point traps and logs. The two print functions read their values from the engine on each
 * call and keep nothing.
 */
#include "ui/QW_UICTL_modes.h"

#include "materials/ObjForm.h"
#include "ui/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/app_log.h"
#include "ui/QW_UICTL.h"

#include <controls/CommonControls.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>

#include <QStatusBar>

namespace tessaline::QW_UICTL {

namespace {
using controls::StatusPanel;

// Part 12 named "Door" reads "(12)Door". The buffer starts zeroed, so a name that is not filled in
// leaves just "(12)".
QString PartText(int32_t part) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    return u'(' + QString::number(part) + u')' + QString::fromUtf8(name);
}

// A panel the bar does not have is the runtime's "element not found", as for a missing key.
StatusPanel& PanelByKey(const QString& key) {
    MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    StatusPanel* p = w && w->MainStatusBar ? w->MainStatusBar->findChild<StatusPanel*>(key) : nullptr;
    if (!p)
        throw rt::Error(controls::ImageList::kElementNotFound, QStringLiteral("Element not found"));
    return *p;
}

// ShapeIcon hands the address of this image on, so the result has to stay a reference to an image
// the list keeps.
const QImage& SelectionIcon(const char* key) {
    return ObjForm::Instance().BarIcon(1).ListImage(QString::fromLatin1(key));
}

// The icon of a shape kind; null for the kinds that have none (the plug-in shape among them).
const QImage* ShapeIcon(int32_t kind) {
    static const std::pair<int32_t, const char*> keys[] = {
        {1, "sphere"}, {2, "cube"},  {3, "cylindr"}, {4, "pole"}, {5, "ring"},  {6, "revolve"},
        {7, "pull"},   {8, "sweep"}, {9, "wall"},    {10, "roof"}, {99, "floor"}};
    // Kind 0 takes its icon from the form's bar icons, the kinds in the table take theirs from the
    // main window's ImageList1.
    if (kind == 0)
        return &SelectionIcon("polygon");
    for (const auto& [k, key] : keys) {
        if (k != kind)
            continue;
        const auto* w = MainWindowForm::InstanceIfLoaded();
        if (!w || !w->ShellControls || !w->ShellControls->ImageList1)
            throw rt::Error(controls::ImageList::kElementNotFound, QStringLiteral("Element not found"));
        return &w->ShellControls->ImageList1->ListImage(QString::fromLatin1(key));
    }
    return nullptr;
}

void ShowName(StatusPanel& panel, const QString& text) {
    panel.SetAutoSize(StatusPanel::kContents);
    panel.setText(text);
}

void ChangeStatusbar(CommandMode mode) {
    const auto& s = CurrentSelection();
    StatusPanel& current = PanelByKey(QStringLiteral("CurrentParts"));
    ShowName(current, PartText(s.LevelPart));
    StatusPanel& status = PanelByKey(QStringLiteral("Status2"));
    // Size and text are reset before the mode is looked at, so a branch that sets only a picture
    // does not keep the name of the selection before.
    status.SetAutoSize(StatusPanel::kNoAutoSize);
    status.setText(QString());
    switch (mode) {
    case CommandMode::Select:
    case CommandMode::ShapeDrawing:
        status.SetPicture(SelectionIcon("null"));
        break;
    case CommandMode::PartSelected:
    case CommandMode::PartSheet:
    case CommandMode::MultipleSelection:
        // The group is tested first: with GroupPart 5 and SelectedPart 3 the panel shows the text
        // for a multiple selection, not part 3.
        if (s.GroupPart != -1) {
            status.SetPicture(SelectionIcon("parts_m"));
            ShowName(status, QStringLiteral("複数選択"));
        } else if (s.SelectedPart == -1) {
            status.SetPicture(SelectionIcon("null"));
        } else {
            status.SetPicture(SelectionIcon("parts_m"));
            ShowName(status, PartText(s.SelectedPart));
        }
        break;
    case CommandMode::ShapeSelected:
    case CommandMode::ShapeDialog:
        // A shape needs both its model and its number; -1 in either counts as no selection.
        if (s.ShapeModel == -1 || s.ShapeNumber == -1) {
            status.SetPicture(SelectionIcon("null"));
        } else {
            // A kind without an icon leaves the picture alone, and the name is still shown.
            if (const QImage* icon = ShapeIcon(s.ShapeKind))
                status.SetPicture(*icon);
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetShapeName(s.ShapeModel, s.ShapeNumber, name);
            ShowName(status, QString::fromUtf8(name));
        }
        break;
    default:
        break;
    }
}
} // namespace

void Kxb_ChangeStatusbar(CommandMode mode) {
    // The panels only inform: a failure is logged, and what was changed stays.
    rt::TrapAndReport([&] { ChangeStatusbar(mode); },
                      [](const rt::Error& e) {
                          QW_MAIN::AppLog(QStringLiteral("Kxb_ChangeStatusbar Err!->") + e.Description());
                      });
}

} // namespace tessaline::QW_UICTL

namespace tessaline::MainWindow {

QString UnitText(int32_t unit) {
    // The position is the engine's unit number: 0 gives "mm", 3 gives "inch", and a number outside
    // 0 to 4 gives an empty text.
    static const char16_t* kUnits[] = {u"mm", u"cm", u"m", u"inch", u"尺"};
    return unit >= 0 && unit <= 4 ? QString::fromUtf16(kUnits[unit]) : QString();
}

void Mai_PrintBaseSize() {
    float size = 0;
    // Starting from -1 means that a unit the engine does not fill in prints the bare number
    // instead of a wrong "mm".
    int32_t unit = -1;
    Kxi_GetBaseSize(&size);
    Kxi_GetUnit(&unit);
    QW_UICTL::SetStatusPanelText(QStringLiteral("BaseSize"), rt::Format(size) + UnitText(unit));
}

void Mai_PrintGridInterval() {
    float interval = 0;
    int32_t unit = -1;
    Kxi_GetGridInterval(&interval);
    Kxi_GetUnit(&unit);
    QW_UICTL::SetStatusPanelText(QStringLiteral("GridInterval"), rt::Format(interval) + UnitText(unit));
}

} // namespace tessaline::MainWindow

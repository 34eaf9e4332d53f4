/*
 * Asks for a viewpoint name and saves a camera under it, either as a new registered view or over
 * an existing one. Parts().OpenViewDialogKind decides whether the camera comes from the numeric
 * dialog, the simple dialog or the current view. Form_Load starts an undo recording and lowers the
 * windows that would cover the form, and Form_QueryUnload raises them again. While the user types,
 * the name is looked up among the registered views to decide which buttons are available. The
 * functions at the end open the form from the main window and select entries in its view list.
 */
#include "viewpoints/Viw_NameForm.h"

#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/Viw_EasyForm.h"
#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/UndoInfo.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"
#include "view/qw_main_camera.h"
#include "viewpoints/Viw_NumericForm.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_trap.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

namespace {
const QString kCurrentView = QStringLiteral("現在の視点");

void LevelWindowTopmost(bool on) {
    if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
        tree->SetWindowPos(on ? -1 : -2);
}

// The viewpoint dialog that opened the naming dialog stays on top of the main window; it
// steps down while the naming dialog is up, which would otherwise open underneath it.
void ViewpointDialogTopmost(bool on) {
    // Stays null when no viewpoint dialog opened the form or that dialog is no longer loaded;
    // nothing is moved then.
    QWidget* dialog = nullptr;
    if (Parts().OpenViewDialogKind == 1)
        dialog = Viw_NumericForm::InstanceIfLoaded();
    else if (Parts().OpenViewDialogKind == 2)
        dialog = Viw_EasyForm::InstanceIfLoaded();
    if (dialog)
        QW_MAIN::SetWindowZOrder(dialog, on ? QW_MAIN::kHwndTopmost : QW_MAIN::kHwndNoTopmost);
}
} // namespace

Viw_NameForm::Viw_NameForm() : Form(QStringLiteral("Viw_NameForm")) {}

// Compares the whole name, case included, so a standard view's name without its .bmp ending is not
// reserved.
bool Viw_NameForm::IsReservedName(const QString& name) {
    static const QStringList reserved{"上面図.bmp", "左側面図.bmp", "右側面図.bmp",
                                      "背面図.bmp", "正面図.bmp",   "現在の視点"};
    return reserved.contains(name);
}

void Viw_NameForm::CreateControls() {
    setWindowTitle(QStringLiteral("視点登録"));
    auto* layout = new QVBoxLayout(this);
    CaptionLabel = new QLabel(QStringLiteral("視点名を入力してください"), this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    layout->addWidget(CaptionLabel);
    NameText = new QLineEdit(this);
    NameText->setObjectName(QStringLiteral("NameText"));
    layout->addWidget(NameText);
    auto* row = new QHBoxLayout;
    // Fills the member pointer through the reference. The name serves both as the object name and
    // as the label of the click handler.
    auto button = [&](QPushButton*& b, const char* name, const QString& text,
                      void (Viw_NameForm::*handler)()) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter follows the default button that NameText_Change chooses.
        b->setAutoDefault(false);
        row->addWidget(b);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Viw_NameForm.%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    button(NewCmd, "NewCmd", QStringLiteral("追加"), &Viw_NameForm::NewCmd_Click);
    button(OverwriteCmd, "OverwriteCmd", QStringLiteral("上書き"),
           &Viw_NameForm::OverwriteCmd_Click);
    button(CancelCmd, "CancelCmd", QStringLiteral("キャンセル"), &Viw_NameForm::CancelCmd_Click);
    layout->addLayout(row);
    NewCmd->setEnabled(false);
    SetCancelButton(CancelCmd);
    // Also fires when code changes the text, so it is connected after the buttons its handler
    // touches exist.
    rt::Connect(NameText, &QLineEdit::textChanged, this,
                QStringLiteral("Viw_NameForm.NameText_Change"), [this] { NameText_Change(); });
}

void Viw_NameForm::Form_Load() {
    LevelWindowTopmost(false);
    ViewpointDialogTopmost(false);
    // Begun before a view is created or changed, so that Cancel has a recording to drop.
    Undo().BeginRecording(30, QStringLiteral("視点登録"),
                          QStringLiteral("視点登録:Viw_NameForm.Form_Load"));
}

// Decides whether a name that no view has may be used for overwriting. That needs an opening
// dialog, whose list supplies the view to rename, and a text other than the current view's name.
// NameText_Change reads the flag, so this must run before it.
void Viw_NameForm::Form_Activate() {
    if (NameText->text() != kCurrentView && Parts().OpenViewDialogKind != 0) {
        needsExistingName_ = false;
        OverwriteCmd->setEnabled(true);
    } else {
        needsExistingName_ = true;
        NewCmd->setEnabled(false);
        OverwriteCmd->setEnabled(false);
    }
}

// Walks the registered views until a negative index and compares UTF-8 bytes exactly. Returns the
// first match, or -1 when there is none.
int32_t Viw_NameForm::FindViewByName() const {
    const QByteArray wanted = NameText->text().toUtf8();
    char name[KX_TEXT_CAPACITY + 4] = {};
    for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0; v = Kxi_GetViewNameNext(1, name))
        if (wanted == QByteArray(name))
            return v;
    return -1;
}

void Viw_NameForm::NameText_Change() {
    auto setDefault = [this](bool on) {
        NewCmd->setDefault(on);
        SetDefaultButton(on ? NewCmd : nullptr);
    };
    // An empty name allows neither button and a registered one only overwriting. A new name allows
    // adding unless it is reserved, and overwriting only when needsExistingName_ is false.
    const QString name = NameText->text();
    if (name.isEmpty()) {
        OverwriteCmd->setEnabled(false);
        NewCmd->setEnabled(false);
        setDefault(false);
    } else if (FindViewByName() >= 0) {
        OverwriteCmd->setEnabled(true);
        NewCmd->setEnabled(false);
        setDefault(false);
    } else {
        OverwriteCmd->setEnabled(!needsExistingName_);
        const bool allowed = !IsReservedName(name);
        NewCmd->setEnabled(allowed);
        setDefault(allowed);
    }
}

// The camera of the opening dialog (the simple viewpoint dialog), else the current camera.
void Viw_NameForm::WriteCamera(int32_t index, const QString& name) {
    // The dialog must be loaded and also be the one that opened the form; a loaded dialog of the
    // other kind is ignored.
    if (Viw_NumericForm* numeric = Viw_NumericForm::InstanceIfLoaded();
        numeric && Parts().OpenViewDialogKind == 1) {
        float ex = 0, ey = 0, ez = 0, dx = 0, dy = 0, dz = 0, fov = 0, bank = 0, dist = 0;
        numeric->getViewData(ex, ey, ez, dx, dy, dz, fov, bank, dist);
        QW_UTIL::Vector3D e{ex, ey, ez}, d{dx, dy, dz};
        QW_UTIL::SetViewByDirection(1, index, e, d, fov, bank, dist, name.toStdString());
        return;
    }
    Viw_EasyForm* easy = Viw_EasyForm::InstanceIfLoaded();
    if (Parts().OpenViewDialogKind == 2 && easy) {
        // The simple dialog describes its camera by angles and a target point, so it needs a
        // different setter from the eye and direction used in the other two branches.
        QW_MAIN::CameraAngles s;
        easy->getViewData(s.Elevation, s.Direction, s.Target.x, s.Target.y, s.Target.z, s.Fov,
                          s.Bank, s.Distance);
        QW_UTIL::SetViewByAngles(1, index, s.Elevation, s.Direction, s.Target, s.Fov, s.Bank,
                                 s.Distance, name.toStdString());
        return;
    }
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char current[KX_TEXT_CAPACITY + 4] = {};
    // The name that comes back with the current camera is not used; the view is stored under the
    // name typed in the form.
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, current);
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    QW_UTIL::SetViewByDirection(1, index, e, d, fov, bank, dist, name.toStdString());
}

void Viw_NameForm::SelectInCombo(const QString& name) {
    // Registered views follow the fixed entries and the clsVidiviViews ones, in the same order as
    // this walk. With a count of 3 the first registered view is entry 12 and the second is 13.
    int16_t p = static_cast<int16_t>(9 + clsVidiviViews::Count());
    const QByteArray wanted = name.toUtf8();
    char text[KX_TEXT_CAPACITY + 4] = {};
    for (int32_t v = Kxi_GetViewNameTop(1, text); v >= 0; v = Kxi_GetViewNameNext(1, text), ++p)
        if (wanted == QByteArray(text))
            MainWindow::SelectViewComboEntry(p);
    if (auto* bar = MainWindow::Controls().MainToolBar) {
        bar->SetButtonState(MainWindow::kViewComboItem, 2);
        bar->SetButtonState(MainWindow::kViewComboItem, 0);
    }
}

void Viw_NameForm::NewCmd_Click() {
    const QString name = NameText->text();
    // The view must exist before WriteCamera can fill it, as the camera is written by index.
    const int32_t index = Kxi_CreateView(1);
    WriteCamera(index, name);
    // The opening dialog's list gets the new view with its index as item data, which
    // OverwriteCmd_Click reads back when a view is chosen there.
    if (Viw_NumericForm* numeric = Viw_NumericForm::InstanceIfLoaded();
        numeric && Parts().OpenViewDialogKind == 1)
        numeric->ViewNameCombo->addItem(name, index);
    if (Viw_EasyForm* easy = Viw_EasyForm::InstanceIfLoaded();
        easy && Parts().OpenViewDialogKind == 2)
        easy->ViewNameCombo->addItem(name, index);
    done_ = true;
    hide();
    Unload();
    MainWindow::Mai_ViewPointToMenu();
    // The list must hold the new view before SelectInCombo runs, because SelectViewComboEntry
    // ignores an entry beyond its end.
    VIW_MAIN::RebuildViewpointCombo();
    SelectInCombo(name);
    // Ended after the view has been created and written, so that both belong to one undo step.
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
    MarkModified();
}

void Viw_NameForm::OverwriteCmd_Click() {
    const QString name = NameText->text();
    // A registered view with this name takes precedence over the one chosen in the dialog's list.
    int32_t index = FindViewByName();
    // A name that no view has yet renames the view chosen in the open dialog's list. The
    // list's first line is the current camera, no registered view: with it chosen there is
    // nothing to overwrite, and the dialog stays for another name or Cancel.
    Viw_NumericForm* numeric = Viw_NumericForm::InstanceIfLoaded();
    Viw_EasyForm* easy = Viw_EasyForm::InstanceIfLoaded();
    auto chosen = [](const QComboBox& list) {
        return list.currentIndex() >= 1 ? list.currentData().toInt() : -1;
    };
    if (index == -1 && Parts().OpenViewDialogKind == 1 && numeric)
        index = chosen(*numeric->ViewNameCombo);
    else if (index == -1 && Parts().OpenViewDialogKind == 2 && easy)
        index = chosen(*easy->ViewNameCombo);
    if (index < 0)
        return;
    // WriteCamera stores the name together with the camera, and this is what renames a view taken
    // from the list.
    WriteCamera(index, name);
    done_ = true;
    hide();
    SelectInCombo(name);
    Unload();
    MarkModified();
}

void Viw_NameForm::CancelCmd_Click() {
    Undo().CancelRecording();
    QW_UICTL::UpdateUndoMenus();
    // Tells Form_QueryUnload that the recording has already been dealt with, so it is not
    // cancelled twice.
    done_ = true;
    hide();
    Unload();
}

// Cancel is left alone, so closing is not refused. The windows are raised again for every unload
// mode, but the recording is dropped only when the title bar closes the form before a button has
// finished it.
void Viw_NameForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    (void)Cancel;
    LevelWindowTopmost(true);
    ViewpointDialogTopmost(true);
    if (UnloadMode == vbFormControlMenu && !done_) {
        Undo().CancelRecording();
        QW_UICTL::UpdateUndoMenus();
    }
}

void Viw_NameForm::Execute(const QString& proposedName) {
    Viw_NameForm& f = Instance();
    f.Load();
    f.NameText->setText(proposedName);
    // setText may already have run NameText_Change with the old flag. Form_Activate now sets the
    // flag, and the explicit call after it works out the buttons again, even if the text did not
    // change.
    f.Form_Activate();
    f.NameText_Change();
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
}

} // namespace tessaline

namespace tessaline::MainWindow {

// The flag stays set for as long as the modal form is up, so a second click meanwhile does
// nothing.
void RegisterView_Click() {
    if (View().NameForm.bOpened)
        return;
    QW_UICTL::EnableTextureTiling(false);
    Viw_NameForm& f = Viw_NameForm::Instance();
    f.Load();
    f.OverwriteCmd->setEnabled(false);
    View().NameForm.bOpened = true;
    f.NameText->clear();
    // With the text empty and no viewpoint dialog open, this leaves both buttons disabled until a
    // name is typed.
    f.Form_Activate();
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    View().NameForm.bOpened = false;
    QW_UICTL::SyncToolbarsWithMenus();
}

void SelectViewComboEntry(int16_t entry) {
    auto* bar = Controls().MainToolBar;
    // A missing toolbar or an entry outside the list is ignored, so callers may pass a computed
    // position unchecked.
    if (!bar || entry < 0 || entry >= bar->ComboListCount(kViewComboItem))
        return;
    bar->SetComboListIndex(kViewComboItem, entry);
    // The click handler is called directly, so that the selection also takes effect as a user's
    // choice would.
    view::StartupRequestsTable().MainToolBar_ComboClick(kViewComboItem, entry);
}

void ViewData_Click(int16_t index) {
    // The index counts from 1: with a clsVidiviViews count of 3, index 1 gives entry 12, the same
    // first registered view as in SelectInCombo.
    SelectViewComboEntry(static_cast<int16_t>(8 + clsVidiviViews::Count() + index));
}

} // namespace tessaline::MainWindow

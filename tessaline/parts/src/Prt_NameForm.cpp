/*
 * Asks for a name in a small modal dialog and, in the second of the two forms, builds a new part
 * from it. Lev_NameEditForm just hands text back: its buttons note the outcome and hide the form,
 * and Ask reads the controls before unloading it. Prt_NameForm does its work in the OK handler,
 * which creates a child part, names and places it, makes it the level part and then brings tree,
 * layer and toolbar into line. Both drop a leftover instance before opening, so a run does not
 * inherit the previous one's state.
 */
#include "parts/Prt_NameForm.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartsState.h"
#include "parts/PartServices.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
using rt::Twips;

// The trap name joins the form's object name and the button's, so a form called Prt_NameForm with
// a button OKCmd gives Prt_NameForm.OKCmd_Click. The form is the button's Qt parent and therefore
// owns it.
template <class F>
QPushButton* Button(F* form, const char* name, const char* caption, QRect at,
                    void (F::*handler)()) {
    auto* b = new QPushButton(QString::fromUtf8(caption), form);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    rt::Connect(b, &QPushButton::clicked, form,
                QStringLiteral("%1.%2_Click").arg(form->objectName(), QLatin1String(name)),
                [form, handler] { (form->*handler)(); });
    return b;
}
} // namespace

Lev_NameEditForm::Lev_NameEditForm() : Form(QStringLiteral("Lev_NameEditForm")) {}

void Lev_NameEditForm::CreateControls() {
    setWindowTitle(QStringLiteral("名前の編集"));
    setFixedSize(4500 / rt::TwipsPerPixel, 1500 / rt::TwipsPerPixel);
    NameText = new QLineEdit(this);
    NameText->setObjectName(QStringLiteral("NameText"));
    NameText->setGeometry(Twips(120, 150, 4200, 300));
    NameText->installEventFilter(this);
    TmpLabel = new QLabel(this);
    TmpLabel->setObjectName(QStringLiteral("TmpLabel"));
    TmpLabel->hide();
    // Hiding instead of unloading keeps the controls alive for Ask, which reads the outcome from
    // the invisible label: 1 for OK, 0 for Cancel.
    auto ok = [this] {
        TmpLabel->setText(QStringLiteral("1"));
        hide();
    };
    auto cancel = [this] {
        TmpLabel->setText(QStringLiteral("0"));
        hide();
    };
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(Twips(1560, 720, 1320, 360));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(Twips(3000, 720, 1320, 360));
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("Lev_NameEditForm.OKCmd_Click"), ok);
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("Lev_NameEditForm.CancelCmd_Click"), cancel);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void Lev_NameEditForm::Form_Load() {
    NameText->setText(initial_);
    QW_MAIN::SetWindowZOrder(this, -1);
}

bool Lev_NameEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Selecting the whole text on focus lets typing replace the old name. The event still goes on
    // to the base class, so the box takes the focus as usual.
    if (watched == NameText && event->type() == QEvent::FocusIn)
        NameText->selectAll();
    return Form::eventFilter(watched, event);
}

bool Lev_NameEditForm::Ask(const QString& text, QString& name, QWidget* owner) {
    if (Lev_NameEditForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Lev_NameEditForm& f = Instance();
    // This has to be set before the dialog is shown, because Form_Load copies initial_ into the
    // text box.
    f.initial_ = text;
    f.ShowModal(owner);
    // Closed from its frame, the dialog is gone and counts as Cancel.
    Lev_NameEditForm* after = InstanceIfLoaded();
    if (!after)
        return false;
    const bool ok = after->TmpLabel->text() == QStringLiteral("1");
    // The text is copied out after Cancel too, so callers must go by the return value. name keeps
    // its old content when the form was closed from its frame.
    name = after->NameText->text();
    after->UnloadWithMode(vbFormCode, false);
    return ok;
}

Prt_NameForm::Prt_NameForm() : Form(QStringLiteral("Prt_NameForm")) {}

void Prt_NameForm::CreateControls() {
    setWindowTitle(QStringLiteral("新規パーツの作成"));
    setFixedSize(4800 / rt::TwipsPerPixel, 1500 / rt::TwipsPerPixel);
    NewNameLabel = new QLabel(QStringLiteral("新規パーツ名"), this);
    NewNameLabel->setObjectName(QStringLiteral("NewNameLabel"));
    NewNameLabel->setGeometry(Twips(120, 180, 1200, 270));
    NewNameText = new QLineEdit(QStringLiteral("PartsName"), this);
    NewNameText->setObjectName(QStringLiteral("NewNameText"));
    NewNameText->setGeometry(Twips(1380, 150, 3240, 300));
    OKCmd = Button(this, "OKCmd", "OK", Twips(1860, 720, 1320, 360), &Prt_NameForm::OKCmd_Click);
    CancelCmd = Button(this, "CancelCmd", "キャンセル", Twips(3300, 720, 1320, 360),
                       &Prt_NameForm::CancelCmd_Click);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void Prt_NameForm::Form_Load() {
    Lev_WindowForm::SetWindowPosWhileOpen(-2);
    NewNameText->setText(QStringLiteral("新規パーツ"));
}

// Form_Load passes -2 and this passes -1, so the two calls must stay paired. The command mode is
// reset here just for the close box, since CancelCmd_Click does it itself and OKCmd_Click follows
// its own path.
void Prt_NameForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
    if (UnloadMode == vbFormControlMenu) {
        QW_UICTL::SetCommandMode(CommandMode::Select);
        QW_MAIN::RedrawAllViews();
    }
}

// With mode -1 the given parent is used; with another mode OKCmd_Click asks for the allocate
// layer, so the -1 that createLevel passes as parent is not read. The button handlers may already
// have unloaded the form when ShowModal returns, hence the second lookup.
void Prt_NameForm::Open(int16_t mode, int32_t parent) {
    if (Prt_NameForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Prt_NameForm& f = Instance();
    f.mode_ = mode;
    f.parent_ = parent;
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    if (Prt_NameForm* after = InstanceIfLoaded())
        after->UnloadWithMode(vbFormCode, false);
}

void Prt_NameForm::createLevel() {
    Open(0, -1);
}
void Prt_NameForm::createLevelIn(int32_t& parent) {
    Open(-1, parent);
}

void Prt_NameForm::CancelCmd_Click() {
    hide();
    UnloadWithMode(vbFormCode);
    QW_UICTL::SetCommandMode(CommandMode::Select);
    QW_MAIN::RedrawAllViews();
}

void Prt_NameForm::OKCmd_Click() {
    const auto& sel = CurrentSelection();
    const int32_t p = mode_ == -1 ? parent_ : MDL_MAIN::GetAllocateLayer();
    const QString name = NewNameText->text();
    // Without a parent there is nothing to attach a part to, so the dialog closes and the model
    // stays as it was.
    if (p == -1) {
        hide();
        UnloadWithMode(vbFormCode);
        return;
    }
    const int32_t n = Kxi_CreateChildParts(p);
    SetLevelPart(n);
    if (parts::FloorPlanLinkTable().SetNewNWID)
        parts::FloorPlanLinkTable().SetNewNWID(n, -1);
    Kxi_SetPartsVisibleGroup(n, 2);
    Kxi_SetPartsName(n, name.toUtf8().constData());
    // The new part starts at the centre the library reports, unturned and with scale 1 on each
    // axis.
    KxVec3 centre{}, rotation{0, 0, 0}, size{1, 1, 1};
    Kxi_GetTheCenter(&centre);
    Kxi_SetPartsOffset(n, &centre, &rotation, &size);
    if (Kxi_SetCurrentParts(n) == 0) {
        Kxi_ViewInitialize();
        Kxi_ViewWholeOrthogonal(1);
        Kxi_ViewWholePerspective(1, 0, 1.0f);
    }
    // The dialog stays up until the new level stands with its name, place and views.
    hide();
    // Parent, part number and name are held in locals by now, so nothing after the unload reads
    // the form's members.
    UnloadWithMode(vbFormCode);
    QW_MAIN::RedrawAllViews();
    if (Parts().TreeWindowOpen == -1) {
        LEV_PRT::AddChildPartsNode(p, n, name);
        LEV_PRT::MarkCurrentLevelNodes(n, sel.SelectedPart);
    }
    if (Ui().PartsLayerMode == 1) {
        SetLayerPart(n);
        Kxi_SetAllocateLayer(n);
    }
    QW_UICTL::SelectAllocateLayer(-1);
    MainWindow::Mai_PrintGridInterval();
    MainWindow::Mai_PrintBaseSize();
    if (Parts().TreeWindowOpen != -1)
        QW_UICTL::SetCommandMode(CommandMode::Idle);
    if (MainWindowForm::InstanceIfLoaded() && MainWindow::Controls().MainToolBar) {
        // Combo events are off just while the index is set from code; they must be allowed again
        // afterwards or later picks would stay blocked.
        SetComboEventsAllowed(false);
        MainWindow::Controls().MainToolBar->SetComboListIndex(MainWindow::kViewComboItem, 0);
        SetComboEventsAllowed(true);
    }
}

} // namespace tessaline

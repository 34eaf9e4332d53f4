/*
 * Asks in a modal dialog for the name of the walk path held in Animation().RecordingLead, then
 * either names the path or deletes it. showViewWalkNameForm runs the dialog and reports whether a
 * name was given. Registering sets Named; the ways out without a name go through Discard, which
 * may be reached more than once and uses Result to act only the first time.
 */
#include "viewpoints/Viw_WalkNameForm.h"

#include "animation/AnimationState.h"
#include "parts/Lev_WindowForm.h"
#include "shell/MainWindowForm.h"
#include "view/MainWindow_mouse.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <qtforms/Form.h>
#include <qtforms/rt_trap.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

// "軌跡名称": the name of the walk path just recorded; a walk path is known by the name of its
// first key. Cancel, and a close from the title bar, throw the path away.
class Viw_WalkNameDialog : public Form, public DefaultInstance<Viw_WalkNameDialog> {
public:
    Viw_WalkNameDialog() : Form(QStringLiteral("Viw_WalkNameForm")) {}

    // The three controls are null until CreateControls has run, and belong to the dialog as their
    // Qt parent.
    QLineEdit* NameText = nullptr;
    QPushButton* RegisterCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    // Stays true until the path has been discarded; it does not tell whether a name was given,
    // which is what Named is for.
    bool Result = true;

    // The text is not trimmed, so a single space counts as a name. With an empty field the dialog
    // has no default button.
    void NameText_Change() {
        const bool any = !NameText->text().isEmpty();
        RegisterCmd->setEnabled(any);
        RegisterCmd->setDefault(any);
        SetDefaultButton(any ? RegisterCmd : nullptr);
    }
    void RegisterCmd_Click() {
        const QString text = NameText->text();
        const int32_t lead = Animation().RecordingLead;
        if (text.isEmpty())
            return;
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        char old[KX_TEXT_CAPACITY + 4] = {};
        // Key 0 is read and written back with the same camera values, so only its name changes.
        // The old name lands in a buffer that is not used further.
        Kxi_GetView(lead, 0, &eye, &dir, &fov, &bank, &dist, old);
        QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
        QW_UTIL::SetViewByDirection(lead, 0, e, d, fov, bank, dist, text.toStdString());
        MarkModified();
        // Set before hiding and unloading, because Form_QueryUnload and showViewWalkNameForm both
        // decide by it whether to discard.
        Named = true;
        hide();
        Unload();
    }
    void CancelCmd_Click() {
        Discard();
        hide();
        Unload();
    }

protected:
    void CreateControls() override {
        setWindowTitle(QStringLiteral("軌跡名称"));
        auto* layout = new QVBoxLayout(this);
        NameText = new QLineEdit(this);
        NameText->setObjectName(QStringLiteral("NameText"));
        layout->addWidget(NameText);
        auto* row = new QHBoxLayout;
        RegisterCmd = new QPushButton(QStringLiteral("登録"), this);
        RegisterCmd->setObjectName(QStringLiteral("RegisterCmd"));
        CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
        CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
        row->addStretch();
        row->addWidget(RegisterCmd);
        row->addWidget(CancelCmd);
        layout->addLayout(row);
        SetCancelButton(CancelCmd);
        // The field starts empty and textChanged has not fired yet, so the button's first state
        // has to be set by hand.
        RegisterCmd->setEnabled(false);
        rt::Connect(NameText, &QLineEdit::textChanged, this,
                    QStringLiteral("Viw_WalkNameForm.NameText_Change"), [this] { NameText_Change(); });
        rt::Connect(RegisterCmd, &QPushButton::clicked, this,
                    QStringLiteral("Viw_WalkNameForm.RegisterCmd_Click"), [this] { RegisterCmd_Click(); });
        rt::Connect(CancelCmd, &QPushButton::clicked, this,
                    QStringLiteral("Viw_WalkNameForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
    }
    // Both flags start afresh with each load, so the outcome of an earlier showing does not carry
    // over.
    void Form_Load() override {
        Result = true;
        Named = false;
        // The parts tree stays on top of the main window; it steps down while the name is asked.
        if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
            tree->SetWindowPos(-2);
    }
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override {
        (void)Cancel;
        // Only a close from the title bar discards here; CancelCmd_Click has already done so
        // before it unloads.
        if (UnloadMode == vbFormControlMenu && !Named)
            Discard();
        if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
            tree->SetWindowPos(-1);
    }

public:
    // Clearing Result first makes later calls return at once, so the same lead number is not
    // deleted twice. Leads below 2 are kept: 1 stays, 2 is deleted.
    void Discard() {
        if (!Result)
            return;
        Result = false;
        if (Animation().RecordingLead >= 2)
            Kxi_DeleteLead(Animation().RecordingLead);
    }
    bool Named = false;
};

} // namespace tessaline

namespace tessaline::Viw_WalkNameForm {

bool showViewWalkNameForm() {
    Viw_WalkNameDialog& f = Viw_WalkNameDialog::Instance();
    f.Load();
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    // A showing that ended without "登録" throws the path away as well.
    if (!f.Named)
        f.Discard();
    // Copied out before the unload, so the returned answer does not depend on the form's state
    // afterwards.
    const bool named = f.Named;
    if (f.Loaded())
        f.Unload();
    return named;
}

} // namespace tessaline::Viw_WalkNameForm

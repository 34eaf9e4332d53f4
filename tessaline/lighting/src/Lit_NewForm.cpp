/*
 * Modal dialog that asks for a light's name, for a new light or for a rename. Execute stores the
 * mode and the given name, shows the form and hands back the outcome, while Form_Load words the
 * dialog to suit the mode. OKCmd_Click does the work itself: mode 0 creates the light, mode 1
 * renames the current entry, and mode 2 only returns the typed text.
 */
#include "lighting/Lit_NewForm.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/LightingState.h"
#include "lighting/Lit_MainForm2.h"

#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tessaline {

namespace {
Lit_NewFormValues& Values() {
    return Lighting().NewLight;
}
} // namespace

Lit_NewForm::Lit_NewForm() : Form(QStringLiteral("Lit_NewForm")) {
    setWindowTitle(QStringLiteral("新規作成"));
}

void Lit_NewForm::CreateControls() {
    auto* g = new QGridLayout(this);
    NameLabel = new QLabel(QStringLiteral("新規光源名："), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NewLightName = new QLineEdit(QStringLiteral("新規光源"), this);
    NewLightName->setObjectName(QStringLiteral("NewLightName"));
    OkCmd = new QPushButton(QStringLiteral("OK"), this);
    OkCmd->setObjectName(QStringLiteral("OkCmd"));
    CancelCmd = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    g->addWidget(NameLabel, 0, 0, 1, 2);
    g->addWidget(NewLightName, 1, 0, 1, 2);
    g->addWidget(OkCmd, 2, 0);
    g->addWidget(CancelCmd, 2, 1);
    SetDefaultButton(OkCmd);
    SetCancelButton(CancelCmd);
    rt::Connect(OkCmd, &QPushButton::clicked, this, QStringLiteral("Lit_NewForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("Lit_NewForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

void Lit_NewForm::Form_Load() {
    if (Values().mode_ == 0) {
        setWindowTitle(QStringLiteral("新規作成"));
        NewLightName->setText(QStringLiteral("新規光源"));
        NameLabel->setText(QStringLiteral("新規光源名："));
    } else if (Values().mode_ == 1 || Values().mode_ == 2) {
        setWindowTitle(QStringLiteral("名称変更"));
        NewLightName->setText(resultName_);
        NameLabel->setText(QStringLiteral("光源名："));
    }
    NewLightName->selectAll();
}

bool Lit_NewForm::Execute(int32_t mode, QString& name, int32_t& light) {
    Lit_NewForm& f = Instance();
    // The name and the mode must be in place before ShowModal, since Form_Load reads both to fill
    // the box. resultLight_ stays -1 unless mode 0 creates a light, so `light` comes back as -1
    // after Cancel or a rename.
    f.resultLight_ = -1;
    f.resultName_ = name;
    f.ok_ = false;
    Values().mode_ = mode;
    f.ShowModal();
    light = f.resultLight_;
    const bool ok = f.ok_;
    // On Cancel the caller's name is left as it was, though `light` has already been overwritten.
    if (ok)
        name = f.resultName_;
    if (f.Loaded())
        f.Unload();
    return ok;
}

void Lit_NewForm::setLightNameMode(int32_t& mode) {
    Values().mode_ = mode;
}

void Lit_NewForm::OKCmd_Click() {
    QString name = NewLightName->text();
    // An empty name keeps the dialog open with ok_ still false. A name made of blanks is not empty
    // and passes.
    if (name.isEmpty()) {
        rt::MsgBox(QStringLiteral("光源名を入力してください"), 48, QStringLiteral("エラー"));
        return;
    }
    ok_ = true;
    if (Values().mode_ == 0) {
        resultLight_ = LIT_MAIN::CreateNewLight(name);
        resultName_ = name;
    } else if (Values().mode_ == 1) {
        auto& s = LIT_MAIN::state();
        // The list row has the same index as the light entry. An index outside the table renames
        // nothing, yet the typed name is still returned.
        if (s.CurrentLightEntry >= 0 && s.CurrentLightEntry < s.LightEntryCount) {
            s.LightEntries[static_cast<size_t>(s.CurrentLightEntry)].name = name;
            if (Lit_MainForm2* d = Lit_MainForm2::InstanceIfLoaded())
                if (QListWidgetItem* item = d->LightList->item(s.CurrentLightEntry))
                    item->setText(name);
        }
        resultName_ = name;
    } else if (Values().mode_ == 2) {
        resultName_ = name;
    }
    // Any other mode hands back the name it was given.
    done(1);
}

// Execute goes by ok_, which is still false here, and not by the number given to done.
void Lit_NewForm::CancelCmd_Click() { done(2); }

} // namespace tessaline

/*
 * Asks for the name of a new colour in a small modal dialog and creates a palette entry from it.
 * ShowNewColorForm drives one run: it drops any loaded instance, loads a new one and shows it.
 * Each button handler hides and unloads the form itself, and only the OK path with a non-empty
 * name reaches COL_MAIN::CreatePalette and MarkModified.
 */
#include "materials/Col_NewForm.h"

#include "materials/COL_MAIN.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>
#include <tlos/msgbox.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
using rt::Twips;
} // namespace

Col_NewForm::Col_NewForm() : Form(QStringLiteral("Col_NewForm")) {}

void Col_NewForm::CreateControls() {
    setWindowTitle(QStringLiteral("新規作成"));
    setFixedSize(Twips(0, 0, 4200, 1500).size());
    Label1 = new QLabel(QStringLiteral("新規色名："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips(120, 180, 1100, 255));
    NewColorName = new QLineEdit(this);
    NewColorName->setObjectName(QStringLiteral("NewColorName"));
    NewColorName->setGeometry(Twips(1260, 135, 2760, 330));
    Label1->setBuddy(NewColorName);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(Twips(1260, 780, 1300, 400));
    OKButton->setDefault(true);
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("Col_NewForm.OKButton_Click"),
                [this] { OKButton_Click(); });
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Ends flush with the name field: 2720 + 1300 = 4020 and 1260 + 2760 = 4020, so moving one
    // means moving the other.
    CancelButton->setGeometry(Twips(2720, 780, 1300, 400));
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Col_NewForm.CancelButton_Click"), [this] { CancelButton_Click(); });
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
}

void Col_NewForm::Form_Load() {
    NewColorName->setText(QStringLiteral("新規色"));
    // Must follow setText, which clears the selection; with all the text selected, the first key
    // typed replaces the proposed name.
    NewColorName->selectAll();
}

void Col_NewForm::OKButton_Click() {
    const QString name = NewColorName->text();
    // Only zero-length text is refused, and the form stays open for another try. The text is not
    // trimmed, so a single space counts as a name.
    if (name.isEmpty()) {
        rt::MsgBox(QStringLiteral("新規色名を入力してください"), platform::MB_ICONEXCLAMATION,
                   QStringLiteral("エラー"));
        NewColorName->setFocus();
        return;
    }
    COL_MAIN::CreatePalette(name, 0);
    hide();
    UnloadWithMode(vbFormCode, false);
    MarkModified();
}

void Col_NewForm::CancelButton_Click() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

void Col_NewForm::ShowNewColorForm(QWidget* owner) {
    // A dialog left loaded by an earlier run starts afresh, so the proposed name is back.
    if (Col_NewForm* old = InstanceIfLoaded())
        old->UnloadWithMode(vbFormCode, false);
    Col_NewForm& f = Instance();
    f.Load();
    // Either button may have unloaded the form by the time this returns, so f is not used again
    // and the instance is looked up afresh.
    f.ShowModal(owner);
    // A run that ended without either button (the close box) creates nothing.
    if (Col_NewForm* after = InstanceIfLoaded())
        after->UnloadWithMode(vbFormControlMenu, true);
}

} // namespace tessaline

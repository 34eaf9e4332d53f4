/*
 * Lets the user edit three lists of library folders kept in the registry, and shows comment text
 * in a small window that closes when it loses focus. SetPaletteDir runs the folder dialog:
 * Form_Load fills the lists through LoadFolders, the buttons change the list widgets alone, and
 * OKCmd_Click writes all three back through SaveFolders. One number, 0 to 2, selects the registry
 * value name, the combo box row and the list widget, so their orders must stay the same. The
 * comment window lowers the parts tree window while it is open and raises it again on unloading.
 */
#include "materials/Pal_FileForm.h"
#include "shell/KxRegistClass.h"
#include "parts/PartsState.h"

#include <kx3d/kx3d.h>
#include <parts/LEV_PRT.h>
#include <parts/Lev_WindowForm.h>
#include <qtforms/ListIndex.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <shell/MainWindowForm.h>
#include <tlos/msgbox.h>
#include <ui/DirSelectForm.h>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessaline {

namespace {
// Indexed by kind, in the order of the items put into Combo1: colours, textures, parts.
const char* const kStems[] = {"ColorLibDir", "TextureLibDir", "PartsLibDir"};

// Kind 1 and number 0 give "TextureLibDir0". The kind is not checked here; both callers refuse one
// outside 0 to 2 first.
QByteArray ValueName(int16_t kind, int n) {
    return QByteArray(kStems[kind]) + QByteArray::number(n);
}
} // namespace

// Reads numbered values from 0 up and stops at the first gap, so a folder stored after a missing
// number is not seen. An unknown kind or a key that won't open gives an empty list.
QStringList Pal_FileForm::LoadFolders(int16_t kind) {
    QStringList list;
    if (kind < 0 || kind > 2)
        return list;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    if (key == 0)
        return list;
    for (int n = 0; n <= kMaxFolders; ++n) {
        QString folder;
        // A value of another type, or none, ends the list.
        if (Kxi_RegCheckValue(key, ValueName(kind, n).constData()) != 0 ||
            EngineRegistry::GetValueText(key, ValueName(kind, n).constData(), folder) != 0)
            break;
        list << folder;
    }
    Kxi_RegCloseKey(key);
    return list;
}

void Pal_FileForm::SaveFolders(int16_t kind, const QStringList& folders) {
    if (kind < 0 || kind > 2)
        return;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    if (key == 0)
        return;
    // The loop runs past the end of the list to remove values left from a longer one: saving three
    // folders over five writes 0 to 2 and deletes 3 and 4. Without the deletions LoadFolders would
    // bring the old folders back. The first call that returns nonzero ends the loop, and the key
    // is still closed.
    for (int n = 0; n <= kMaxFolders; ++n) {
        const QByteArray name = ValueName(kind, n);
        const int32_t r = n < folders.size()
                              ? Kxi_RegSetValueString(key, name.constData(), folders[n].toUtf8().constData())
                              : Kxi_RegDeleteValue(key, name.constData());
        if (r != 0)
            break;
    }
    Kxi_RegCloseKey(key);
}

Pal_FileForm::Pal_FileForm() : Form(QStringLiteral("Pal_FileForm")) {}

void Pal_FileForm::CreateControls() {
    setWindowTitle(QStringLiteral("パレット設定"));
    setFixedSize(420, 230);
    auto* label = new QLabel(QStringLiteral("種別："), this);
    label->setGeometry(8, 10, 50, 20);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(60, 8, 150, 22);
    Combo1->addItems({QStringLiteral("色"), QStringLiteral("テクスチャ"), QStringLiteral("パーツ")});
    for (int i = 0; i < 3; ++i) {
        List1[size_t(i)] = new QListWidget(this);
        List1[size_t(i)]->setObjectName(QStringLiteral("List1(%1)").arg(i));
        // The three lists lie on the same spot; Combo1_Click makes the chosen one visible and
        // hides the others.
        List1[size_t(i)]->setGeometry(8, 38, 300, 184);
    }
    auto button = [this](QPushButton*& b, const QString& text, const char* name, int y,
                         void (Pal_FileForm::*handler)()) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(316, y, 96, 26);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Pal_FileForm.") + QString::fromLatin1(name) + QStringLiteral("_Click"),
                    [this, handler] { (this->*handler)(); });
    };
    button(AddCmd, QStringLiteral("追加"), "AddCmd", 38, &Pal_FileForm::AddCmd_Click);
    button(ChangeCmd, QStringLiteral("変更"), "ChangeCmd", 70, &Pal_FileForm::ChangeCmd_Click);
    button(DeleteCmd, QStringLiteral("削除"), "DeleteCmd", 102, &Pal_FileForm::DeleteCmd_Click);
    button(OKCmd, QStringLiteral("ＯＫ"), "OKCmd", 164, &Pal_FileForm::OKCmd_Click);
    button(CancelCmd, QStringLiteral("ｷｬﾝｾﾙ"), "CancelCmd", 196, &Pal_FileForm::CancelCmd_Click);
    // Connected last, after the items are added: filling an empty combo box already changes its
    // current index, and the handler would run during construction.
    rt::Connect(Combo1, &QComboBox::currentIndexChanged, this,
                QStringLiteral("Pal_FileForm.Combo1_Click"), [this](int) { Combo1_Click(); });
    SetCancelButton(CancelCmd);
}

void Pal_FileForm::Form_Load() {
    changed_ = false;
    result_ = 0;
    // OK stays disabled until Changed is called, so an untouched dialog can't rewrite the
    // registry.
    OKCmd->setEnabled(false);
    for (int16_t k = 0; k < 3; ++k) {
        List1[size_t(k)]->clear();
        List1[size_t(k)]->addItems(LoadFolders(k));
    }
}

// Null when the combo box has no current row, so callers test the result before using it.
QListWidget* Pal_FileForm::Shown() const {
    const int k = Combo1->currentIndex();
    return k >= 0 && k < 3 ? List1[size_t(k)] : nullptr;
}

// The row the user selected; a list that only has the keyboard's focus on a row selects none.
int Pal_FileForm::SelectedRow() const {
    QListWidget* l = Shown();
    return l ? rt::ListIndex(*l) : -1;
}

void Pal_FileForm::Changed() {
    changed_ = true;
    OKCmd->setEnabled(true);
}

void Pal_FileForm::Combo1_Click() {
    for (int i = 0; i < 3; ++i)
        List1[size_t(i)]->setVisible(i == Combo1->currentIndex());
    if (QListWidget* l = Shown())
        l->raise();
}

void Pal_FileForm::AddCmd_Click() {
    QListWidget* l = Shown();
    if (!l)
        return;
    // The limit applies to the list on show; each kind has its own. It is tested before the folder
    // dialog opens, so the user isn't asked for a folder that can't be added.
    if (l->count() >= kMaxFolders) {
        rt::MsgBox(QStringLiteral("設定できるフォルダ数は9個です。"), platform::MB_OK);
        return;
    }
    QString folder;
    if (DirSelectForm::GetDir(folder, 0) != 1)
        return;
    l->addItem(folder);
    Changed();
}

void Pal_FileForm::ChangeCmd_Click() {
    QListWidget* l = Shown();
    // A row of 0 or more also proves that l is not null, because SelectedRow gives -1 when no list
    // is shown.
    if (SelectedRow() < 0)
        return;
    QString folder = l->currentItem()->text();
    if (DirSelectForm::GetDir(folder, 0) != 1)
        return;
    // Changing the text in place keeps the row's position, and with it the number the folder is
    // saved under.
    l->currentItem()->setText(folder);
    Changed();
}

void Pal_FileForm::DeleteCmd_Click() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete Shown()->takeItem(row);
    Changed();
}

// Saves every kind, not just the one on show, since the user may have switched lists between
// edits.
void Pal_FileForm::OKCmd_Click() {
    for (int16_t k = 0; k < 3; ++k) {
        QStringList folders;
        for (int i = 0; i < List1[size_t(k)]->count(); ++i)
            folders << List1[size_t(k)]->item(i)->text();
        SaveFolders(k, folders);
    }
    result_ = 1;
    hide();
}

void Pal_FileForm::CancelCmd_Click() {
    result_ = 0;
    hide();
}

// Returns 1 after OK and 0 otherwise. A kind outside 0 to 2 opens the dialog on the first list.
int16_t Pal_FileForm::SetPaletteDir(int16_t kind) {
    Pal_FileForm& f = Instance();
    f.Load();
    f.Combo1->setCurrentIndex(kind >= 0 && kind < 3 ? kind : 0);
    // Called directly because setCurrentIndex sends no signal when the index is already the right
    // one, and the lists would then keep their old visibility.
    f.Combo1_Click();
    f.result_ = 0;
    f.ShowModal(MainWindowForm::IsLoaded() ? &MainWindowForm::Instance() : nullptr);
    // The result is copied out before the form is unloaded.
    const int16_t result = f.result_;
    if (Pal_FileForm* loaded = InstanceIfLoaded())
        loaded->UnloadWithMode(vbFormCode, false);
    return result;
}

// ---- Pal_ComViewForm ----

Pal_ComViewForm::Pal_ComViewForm() : FormT<QWidget>(QStringLiteral("Pal_ComViewForm")) {}

void Pal_ComViewForm::CreateControls() {
    setWindowTitle(QStringLiteral("コメント"));
    setWindowFlag(Qt::Tool, true);
    resize(320, 160);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setGeometry(0, 0, 320, 160);
}

bool Pal_ComViewForm::event(QEvent* e) {
    // A click anywhere else closes the window.
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        // Hiding first makes the isVisible test above fail for any further deactivation, so the
        // unload is not started twice. After it the form is not touched again.
        hide();
        UnloadWithMode(vbFormCode, false);
        return true;
    }
    return FormT<QWidget>::event(e);
}

void Pal_ComViewForm::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    // However the window goes (left, or closed by its box), the parts tree window gets its
    // topmost place back.
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

// Replaces the text if the window is already open.
void Pal_ComViewForm::ShowText(const QString& text) {
    Pal_ComViewForm& f = Instance();
    f.Load();
    // Over the parts tree window, which is kept above the others while it is open.
    Lev_WindowForm::SetWindowPosWhileOpen(-2);
    f.Text1->setPlainText(text);
    f.Show(MainWindowForm::IsLoaded() ? &MainWindowForm::Instance() : nullptr);
    // The window has to become active, as it is closed by the event of losing that state.
    f.activateWindow();
}

} // namespace tessaline
